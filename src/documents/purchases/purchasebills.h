#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/tradingwindowparts.h"

class QLabel;
class QLineEdit;

namespace meridex {

namespace PurchaseBill {
struct Values;
}

// The purchase bill window with sales tax (kind 21): a sale invoice's trading window turned
// round. Lines bring stock in, the party is the vendor with the vendor's invoice number, and
// the save debits a purchase account and writes the vendor's open item.
class PurchaseBills : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    explicit PurchaseBills(QWidget *parent = nullptr);
    ~PurchaseBills() override;

    static DocumentDescriptor billDescriptor();

    // ---- Controls (the shared ones are TradingControls') ----
    QLabel *Label2 = nullptr; // "PURCHASES"

    // The bill on screen as plain values.
    PurchaseBill::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    std::optional<Refusal> kindHeaderCheck() override;
    QString kindDeleteRefusal() override;
    DocumentRows documentRows() override;
    void runAfterSave(int afterSave) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildItemPanels();
    void buildAmounts();
    void buildButtons();
    void vendorChanged();
    void purchaseAccountChanged();
    void orderNumberLeft();
    void showVendorBalance();
    void printBill();
    void find();

    bool mTotalsRunning = false;
};

} // namespace meridex

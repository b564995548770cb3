#pragma once

#include "documents/common/documentwindow.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

class DocumentLines;
class ItemGrid;
class LineGrid;
class PickList;

namespace PurchaseBill {
struct Values;
}

// The purchase bill window with sales tax (kind 21): a sale invoice's trading window turned
// round. Lines bring stock in, the party is the vendor with the vendor's invoice number, and
// the save debits a purchase account and writes the vendor's open item.
class PurchaseBills : public DocumentWindow
{
    Q_OBJECT

public:
    explicit PurchaseBills(QWidget *parent = nullptr);
    ~PurchaseBills() override;

    static DocumentDescriptor billDescriptor();

    // ---- Controls ----
    QLabel *Label2 = nullptr; // "PURCHASES"
    QPushButton *CA = nullptr; // "New Vendor"
    QPushButton *CI = nullptr; // "New Item"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    QLineEdit *D1 = nullptr;   // vendor invoice number
    QLineEdit *D1Dt = nullptr;
    QLineEdit *D2 = nullptr;   // purchase order number
    QLineEdit *D2Dt = nullptr;
    QLineEdit *Terms = nullptr;
    QLineEdit *ExpCode = nullptr; // the purchase account debited
    QLineEdit *ExpAcc = nullptr;
    QFrame *PartyFrame = nullptr;
    QLineEdit *PartyCodeTxt = nullptr;
    QLineEdit *PartyBal = nullptr;
    QLineEdit *PartyNameTxt = nullptr;
    QLineEdit *PartyAddress = nullptr;
    QLineEdit *PartyTel = nullptr;
    QLineEdit *PartyGST = nullptr;
    QLineEdit *PartyNTN = nullptr;
    QComboBox *LocationList = nullptr;
    QLineEdit *AddTaxRate = nullptr;
    QLineEdit *AddTax = nullptr;
    QLineEdit *Carriage = nullptr;
    QLineEdit *NetTotal = nullptr;
    QLineEdit *Received = nullptr;
    QLineEdit *Balance = nullptr;
    QLineEdit *Discount = nullptr; // never shown
    QLineEdit *GrTot = nullptr;
    QLineEdit *GST = nullptr;
    QLineEdit *TInc = nullptr;
    ItemGrid *Items = nullptr;
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *PartyList = nullptr;

    // The bill on screen as plain values.
    PurchaseBill::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    std::optional<Refusal> kindHeaderCheck() override;
    QString kindDeleteRefusal() override;
    DocumentRows documentRows() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildAmounts();
    void buildButtons();
    void vendorChanged();
    void purchaseAccountChanged();
    void orderNumberLeft();
    void showVendorBalance();
    void find();

    bool mTotalsRunning = false;
};

} // namespace meridex

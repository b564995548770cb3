#pragma once

#include "documents/common/tradingwindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

namespace PurchaseOrder {
struct Values;
}

// The purchase order window (kind 92): header (number up to 8 digits, date, delivery date
// text, terms of payment, employee, remarks, terms and conditions with the company's default),
// the vendor panel with its pick list and balance, the item grid at purchase prices showing
// code, description, quantity, bonus, unit, rate and amount (the items' taxes kept on hidden
// columns), the order's total before taxes and its words; Save, Print, browse (right 54),
// Delete, the cancel mark, "Print Settings" and three Convert buttons, each saving the order
// together with the document made from it: a bill without tax (right 58), a tax bill (right
// 56) and an inward gate pass (right 152). No Post button: every order is stored posted and
// out of stock. Its entry hooks call PurchaseOrder's core entry.
class PurchaseOrders : public TradingWindow
{
    Q_OBJECT

public:
    explicit PurchaseOrders(QWidget *parent = nullptr);
    ~PurchaseOrders() override;

    // The after-save steps (AfterSaveAction): 0 new, 1 print, 2 to 4 the conversions.
    enum SaveMode { SaveAndBillNonTax = 2, SaveAndBillTax = 3, SaveAndGatePass = 4 };

    static DocumentDescriptor orderDescriptor();
    static TradingSetup orderSetup();

    // ---- Controls (the shared ones are TradingControls') ----
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr;
    QPushButton *SetBttn = nullptr;
    QLineEdit *SED = nullptr;            // hidden
    QLabel *ConvLbl = nullptr;           // "Converted To:"
    QLabel *ConvLbl1 = nullptr;          // text9: the gate pass
    QLabel *ConvLbl2 = nullptr;          // text10: the bill
    QPushButton *ConvertBttn = nullptr;  // "Convert Purchase (Tax)"
    QPushButton *ConvertBttn2 = nullptr; // "Convert I.G.P."
    QPushButton *ConvertBttn3 = nullptr; // "Convert Purchase"
    QTimer *ConvertTimer = nullptr;
    QTimer *ConvertTimer2 = nullptr;
    QTimer *ConvertTimerIGP = nullptr;

    // The order on screen as plain values.
    PurchaseOrder::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void afterNewDocument() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    QWidget *boxNamedBy(const QString &refusal) const override;
    void printDocument() override;
    void find() override;

private:
    void buildOrderHeader();
    void buildOrderTotals();
    void buildOrderButtons();
    void setAsDefault();
    void openPrintSettings();
};

} // namespace meridex

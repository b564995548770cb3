#pragma once

#include "documents/common/tradingwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

namespace SaleInvoice {
struct Values;
}

// The sale invoice window: customer and income account, up to 500 item lines with batches, the
// invoice amounts, and the save that writes the stock lines, the sale voucher and the open item;
// posting, cancelling, deleting, printing (the invoice and the voucher) and the conversions into
// a delivery challan or an outward gate pass, saved together with the invoice. SaleInvoices is
// the window of the sales tax invoices (kind 31, Invoice3 / Invoice4); SaleInvoicesSimple
// (saleinvoicessimple.h) the same window configured for the invoices without tax (kind 32).
class SaleInvoices : public TradingWindow
{
    Q_OBJECT

public:
    // What differs between the invoices with sales tax and without, besides the descriptor, the
    // trading setup and the print-outs.
    struct InvoiceSetup
    {
        DocumentDescriptor descriptor;
        TradingSetup trading;
        QString footerColumn;   // the Companies column of the default invoice footer
        QString settingsWindow; // the print settings window "Print Settings" opens
    };

    explicit SaleInvoices(QWidget *parent = nullptr);
    ~SaleInvoices() override;

    static InvoiceSetup taxSetup();

    // The after-save steps (SaveMode): SaveAndNew 0, SaveAndPrint 1 ("Print"), SaveAndVoucher 2
    // ("Voucher") as every trading window, and the conversions.
    enum SaveMode { SaveAndChallan = 4, SaveAndGatePass = 5 };

    // ---- Controls (the shared ones are TradingControls') ----
    QPushButton *ConvertBttn2 = nullptr; // "Convert D.C."
    QPushButton *ConvertBttn3 = nullptr; // "Convert O.G.P."
    QPushButton *SetBttn = nullptr;      // "Print Settings"
    QLabel *ConvLbl = nullptr;
    QLabel *ConvLbl2 = nullptr;
    QComboBox *InvTypeList = nullptr;
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr;  // "Set as Default"
    QLineEdit *GTotal = nullptr;      // never shown
    QLineEdit *SED = nullptr;         // never shown
    PickList *ItemCodeList = nullptr; // the item pick list of the grid
    PickList *BatchList = nullptr;
    // After a conversion has been saved with the invoice: start a new invoice and open the
    // challan or gate pass in its own window (the window's Convert command).
    QTimer *ConvertTimerDC = nullptr;
    QTimer *ConvertTimerOGP = nullptr;

    // ---- Window state ----
    double PartyCreditLimit = 0;

    // The invoice on screen as plain values.
    SaleInvoice::Values values() const;

protected:
    SaleInvoices(const InvoiceSetup &setup, QWidget *parent);

    void showKindTotals(const InvoiceTotals &totals) override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    // The party and account refusals of the kind's checks name the party and account boxes.
    QWidget *boxNamedBy(const QString &refusal) const override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
    void partyShown(const RecordSet *account) override;
    void orderReferenceLeft(QLineEdit *reference) override;
    void printDocument() override;
    void find() override;

private:
    void buildInvoiceHeader();
    void buildInvoiceAmounts();
    void setAsDefault();

    InvoiceSetup mInvoiceSetup;
};

} // namespace meridex

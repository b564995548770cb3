#pragma once

#include "documents/common/documentwindow.h"
#include "documents/sales/saleinvoicechecks.h"
#include "documents/common/tradingwindowparts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

namespace SaleInvoice {
struct Values;
}

// The sales tax invoice window (kind 31): customer and income account, up to 500 item lines
// with batches, the invoice amounts, and the save that writes the stock lines, the sale voucher
// and the open item; posting, cancelling, deleting, printing (Invoice3 / Invoice4 and the
// voucher) and the conversions into a delivery challan or an outward gate pass.
class SaleInvoices : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    explicit SaleInvoices(QWidget *parent = nullptr);
    ~SaleInvoices() override;

    static DocumentDescriptor invoiceDescriptor();

    // Grid positions of the item grid, 0 to 21.
    enum Column {
        ItemCodeCol, FlowIdCol, ItemNameCol, BatchNoCol, ExpiryCol, PacksCol, PackPcsCol,
        StockOutCol, UnitCol, RateCol, GrossAmtCol, DiscRateCol, DiscAmtCol, ItemValueCol,
        Tax1TypeCol, Tax1RateCol, Tax1AmtCol, Tax2TypeCol, Tax2RateCol, Tax2AmtCol,
        TotalInclTaxCol, PackingCol
    };

    // ---- Controls (the shared ones are TradingControls') ----
    QLabel *Label2 = nullptr; // "SALES TAX INVOICES"
    QPushButton *ConvertBttn2 = nullptr; // "Convert D.C."
    QPushButton *ConvertBttn3 = nullptr; // "Convert O.G.P."
    QPushButton *SetBttn = nullptr;      // "Print Settings"
    QLabel *ConvLbl = nullptr;
    QLabel *ConvLbl2 = nullptr;
    QComboBox *InvTypeList = nullptr;
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr; // "Set as Default"
    QLineEdit *GTotal = nullptr;   // never shown
    QLineEdit *Disc = nullptr; // never shown
    QLineEdit *SED = nullptr;  // never shown
    QLineEdit *TExc = nullptr; // never shown
    PickList *ItemCodeList = nullptr; // the item pick list of the grid
    QListWidget *BatchList = nullptr;
    QTimer *ConvertTimerDC = nullptr;
    QTimer *ConvertTimerOGP = nullptr;

    // ---- Window state ----
    double PartyCreditLimit = 0;
    double PartyBalanceValue = 0;

    // The invoice on screen as plain values.
    SaleInvoice::Values values() const;

protected:
    void DocumentTotals() override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    std::optional<Refusal> kindNumberCheck(qint64 docNo, bool taken) override;
    std::optional<Refusal> kindHeaderCheck() override;
    std::optional<Refusal> kindAmountCheck() override;
    bool confirmSave() override;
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
    CountingRules::Scope scope() const;
    std::optional<SaleInvoiceChecks::Stored> stored() const;


    void customerChanged();
    void incomeChanged();
    void AccountBalanceOfParty();
    void orderReferenceLeft();
    void setAsDefault();

    void convertCommand(int afterSave);
    void convert(int afterSave);
    void printInvoice();
    void find();

    bool mTotalsRunning = false;
};

} // namespace meridex

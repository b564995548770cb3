#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/saleinvoicechecks.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace meridex {

class DocumentLines;
class ItemGrid;
class ItemPanel;
class SerialPanel;
class LineGrid;
class PickList;

namespace SaleInvoice {
struct Values;
}

// The sales tax invoice window (kind 31): customer and income account, up to 500 item lines
// with batches, the invoice amounts, and the save that writes the stock lines, the sale voucher
// and the open item; posting, cancelling, deleting, printing (Invoice3 / Invoice4 and the
// voucher) and the conversions into a delivery challan or an outward gate pass.
class SaleInvoices : public DocumentWindow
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

    // ---- Controls ----
    QLabel *Label2 = nullptr; // "SALES TAX INVOICES"
    QPushButton *CA = nullptr; // "New Customer"
    QPushButton *CI = nullptr; // "New Item"
    QPushButton *ConvertBttn2 = nullptr; // "Convert D.C."
    QPushButton *ConvertBttn3 = nullptr; // "Convert O.G.P."
    QPushButton *SetBttn = nullptr;      // "Print Settings"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    QLabel *ConvLbl = nullptr;
    QLabel *ConvLbl2 = nullptr;
    QComboBox *InvTypeList = nullptr;
    QLineEdit *D1 = nullptr;
    QLineEdit *D1Dt = nullptr;
    QLineEdit *D2 = nullptr;
    QLineEdit *D2Dt = nullptr;
    QLineEdit *Terms = nullptr;
    QLineEdit *IncomeCode = nullptr;
    QLineEdit *IncomeAcc = nullptr;
    QFrame *PartyFrame = nullptr;
    QLineEdit *PartyCodeTxt = nullptr;
    QLineEdit *PartyBal = nullptr;
    QLineEdit *PartyNameTxt = nullptr;
    QLineEdit *PartyAddress = nullptr;
    QLineEdit *PartyTel = nullptr;
    QLineEdit *PartyGST = nullptr;
    QLineEdit *PartyNTN = nullptr;
    QComboBox *LocationList = nullptr;
    QPlainTextEdit *Conditions = nullptr;
    QPushButton *TermsDef = nullptr; // "Set as Default"
    QLineEdit *AddTaxRate = nullptr;
    QLineEdit *AddTax = nullptr;
    QLineEdit *Carriage = nullptr;
    QLineEdit *NetTotal = nullptr;
    QLineEdit *Received = nullptr;
    QLineEdit *Balance = nullptr;
    QLineEdit *Discount = nullptr; // never shown
    QLineEdit *GTotal = nullptr;   // never shown
    QLineEdit *GrTot = nullptr;
    QLineEdit *GST = nullptr;
    QLineEdit *TInc = nullptr;
    QLineEdit *Disc = nullptr; // never shown
    QLineEdit *SED = nullptr;  // never shown
    QLineEdit *TExc = nullptr; // never shown
    QLabel *AmtWords = nullptr; // never shown; the print-outs read it
    ItemGrid *Items = nullptr;        // the item grid with its pick lists and cell rules
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *ItemCodeList = nullptr; // the item pick list of the grid
    PickList *PartyList = nullptr;    // the account pick list of the customer and income boxes
    QListWidget *BatchList = nullptr;
    ItemPanel *StockBox = nullptr;  // the item of the current line or of the item pick list
    SerialPanel *SerialTxt = nullptr; // "Product Serials" of the current line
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

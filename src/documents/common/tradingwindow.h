#pragma once

#include "documents/common/documentwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/common/itempanel.h"
#include "documents/common/tradingdocument.h"
#include "documents/common/tradingwindowparts.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace meridex {

class RecordSet;
class ReportData;

// What a trading window (sale invoices, purchase bills) shows and does differently: its side,
// captions, accounts, grid and item panel. Everything else both do alike in TradingWindow.
struct TradingSetup
{
    TradeSide side = TradeSide::Sale;
    QString heading;              // the bold title at the top left
    bool highlightNumber = false; // the number box larger and blue
    int referencesTop = 1410;     // the two references, then the terms, from here down
    QString d1Caption, d2Caption; // the references' captions
    int accountTop = 2490;        // the account box
    QString accountCaption;       // "Income Account", "Expense Account"
    int accountLevel1 = 0;        // the accounts the account box picks from (Level1ID)
    int accountListTop = 3240;    // where its pick list opens
    qint64 defaultAccount = 0;    // the account of a new document
    QString partyCaption;         // "Customer", "Vendor"
    QString newPartyCaption;      // "New Customer", "New Vendor"
    QString partyEditor;          // the window the party button opens
    qint64 cashParty = 0;         // the walk-in customer or the cash vendor: pays in full
    QString receivedCaption;      // "Amount Received ", "Amount Paid "
    // False for a document without sales tax (kinds 32, 22): its items fill with tax rates 0,
    // the grid hides the tax columns and shows the discounts and the net amount, the line
    // totals under it are gross amount, discount and net amount, the party's registration
    // numbers are kept but hidden, and the document discount is typed ("Additonal Discount ").
    bool taxColumns = true;
    // Leaving the carriage box with a text that is no number sets it to 0.00 and says so
    // ("Numeric Carriage"); otherwise the box only shows its amount again.
    bool carriageMessage = false;
    ItemGrid::Setup grid;       // the item grid's stock direction and price
    ItemPanel::Setup itemPanel; // the item panel's price and captions (its history is the
                                // item's lines on documents of the window's kind)
};

// A trading document window: the shared controls of TradingControls on a DocumentWindow, built
// and driven the same way for both sides: header and party panel, item grid with its panels,
// totals, the party and account look-ups, the party's balance, new and loaded documents, the
// buttons "New Customer"/"New Vendor", "New Item", "Print" and "Voucher", and the Print step
// after a save. A window configures it with a TradingSetup, adds its own controls and supplies
// its values, its core entry and its print-out.
class TradingWindow : public DocumentWindow, public TradingControls
{
    Q_OBJECT

public:
    // After a save (the windows' SaveMode or PrintKind): the Save button starts a new document,
    // "Print" shows the printed document first, "Voucher" prints the voucher from PrintTimer.
    enum SaveStep { SaveAndNew = 0, SaveAndPrint = 1, SaveAndVoucher = 2 };

    // Grid positions of the item grid (ItemGrid's).
    using Column = ItemGrid::Column;
    using enum ItemGrid::Column;

    QLabel *Label2 = nullptr; // the heading

protected:
    TradingWindow(const DocumentDescriptor &descriptor, const TradingSetup &setup,
                  QWidget *parent = nullptr);
    ~TradingWindow() override;

    const TradingSetup &setup() const { return mSetup; }
    // How far (twips) the controls under the grid stand from their places in a window with
    // sales tax: a typed document discount takes a row of the totals panel, so the grid is
    // shorter without sales tax.
    int belowGridShift() const { return mSetup.taxColumns ? 0 : -300; }

    // The parts of the window in their building order; a window calls them in its constructor
    // around its own controls, then buildButtons() with its own command buttons (placed after
    // the Post button and after "Retrieve Last Saved"), then load().
    void buildHeader();
    void buildGrid();
    void buildItemPanels();
    // The line totals, location, employee and remarks, the totals panel and the typed amounts.
    void buildAmounts();
    void buildButtons(const QList<QPushButton *> &afterPost,
                      const QList<QPushButton *> &afterRetrieve);

    // The shared values of the document on screen, and its lines in the side's direction.
    void readValues(TradingValues &values) const;
    // ---- DocumentWindow ----
    void DocumentTotals() override;
    void clearKindHeader() override;
    void fillKindHeader(const QSqlRecord &header) override;
    void runAfterSave(int afterSave) override;
    QWidget *partyBox() const override;
    QWidget *locationBox() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- Hooks of the window ----
    // The window's own totals boxes, after the shared ones.
    virtual void showKindTotals(const InvoiceTotals &totals) { Q_UNUSED(totals) }
    // The party's account was found (account set) or the party was cleared (nullptr).
    virtual void partyShown(const RecordSet *account) { Q_UNUSED(account) }
    // A reference box (D1 or D2) lost the focus: a window looks up its order's date.
    virtual void orderReferenceLeft(QLineEdit *reference) { Q_UNUSED(reference) }
    // Shows the printed document of the document just saved (the boxes still hold it).
    virtual void printDocument() = 0;
    // Opens the window's search window.
    virtual void find() = 0;

    // The party code typed or loaded: its boxes, its balance and the totals.
    void partyChanged();
    // A customer's boxes beyond its account's: the employee of its account (none without an
    // account), and the name open to typing only for the walk-in customer (setup's cash party).
    void showCustomerDetails(const RecordSet *account);
    // Hands the saved document's lines over to its print-out (Parent::DocType and VoucherRst);
    // false, with the message shown under title, when they could not be read.
    bool handOverLines(QSharedPointer<ReportData> &lines, std::function<void()> &onEnd,
                       const QString &title);
    // The company's default text (companyDefaultText) in box; one that cannot be read leaves the
    // box empty and says so.
    void showCompanyDefault(QPlainTextEdit *box, const QString &column, const QString &what);

private:
    void accountChanged();
    void showPartyBalance();
    void carriageLeft();

    TradingSetup mSetup;
    bool mTotalsRunning = false;
    bool mPartyBalanceShown = false; // showPartyBalance ran since a load began
};

} // namespace meridex

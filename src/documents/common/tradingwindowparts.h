#pragma once

#include "documents/common/itempanel.h"
#include "documents/common/referencedate.h"
#include "documents/common/tradinglines.h"
#include "platform/ui/picklist.h"

#include <QSharedPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;
class QDate;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlRecord;
class QWidget;

namespace meridex {

class Connection;
class DocumentLines;
class DocumentWindow;
class ItemGrid;
class LineGrid;
class Parent;
class RecordSet;
class ReportData;
class SerialPanel;
struct InvoiceAmountsTyped;
struct InvoiceTotals;
struct PartyDocumentValues;
struct TradingValues;
namespace TradingPrintParts {
struct Document;
}

// The controls the trading windows (sale invoices, purchase bills) show under the same names,
// and what they do alike with them; TradingWindow (tradingwindow.h) derives from it beside
// DocumentWindow.
class TradingControls
{
public:
    QPushButton *CA = nullptr;                // "New Customer" / "New Vendor"
    QPushButton *CI = nullptr;                // "New Item"
    std::array<QPushButton *, 2> PrintBill{}; // "Print", "Voucher"
    QLineEdit *D1 = nullptr;
    ReferenceDate *D1Dt = nullptr;
    QLineEdit *D2 = nullptr;
    ReferenceDate *D2Dt = nullptr;
    QLineEdit *Terms = nullptr;
    QLineEdit *IncomeCode = nullptr; // the income (sale) or expense (purchase) account
    QLineEdit *IncomeAcc = nullptr;  // its name, read-only
    QFrame *PartyFrame = nullptr;
    QLineEdit *PartyCodeTxt = nullptr;
    QLineEdit *PartyBal = nullptr;
    QLineEdit *PartyNameTxt = nullptr;
    QPlainTextEdit *PartyAddress = nullptr; // several lines, at most 250 characters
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
    QLineEdit *Discount = nullptr; // "Additonal Discount ": typed without sales tax, else hidden
    QLineEdit *GrTot = nullptr;
    QLineEdit *Disc = nullptr;  // the lines' discounts: shown without sales tax
    QLineEdit *TExc = nullptr;  // the lines' net amounts: shown without sales tax
    QLineEdit *GST = nullptr;   // shown with sales tax
    QLineEdit *TInc = nullptr;  // shown with sales tax
    QLabel *AmtWords = nullptr; // the net total in words; the printed document reads it
    ItemGrid *Items = nullptr;  // the item grid with its pick lists and cell rules
    DocumentLines *SubTran = nullptr;
    LineGrid *Grid = nullptr;
    PickList *PartyList = nullptr;    // the account pick list of the party and account boxes
    ItemPanel *StockBox = nullptr;    // the item of the current line or of the item pick list
    SerialPanel *SerialTxt = nullptr; // "Product Serials" of the current line

protected:
    static const QString TotalsFormat; // what the totals write
    static const QString LoadedFormat; // how a loaded document shows its typed amounts

    // Places the document window's number (bold; also larger and blue when highlighted),
    // browse buttons, cancel box, date and posted stamp.
    static void placeDocumentHeader(DocumentWindow *window, bool highlightNumber);
    // The serial and date captions, and the two references (each a number and a date), one row
    // apart from referencesTop down, with the terms of payment in the row below them. Without a
    // d2Caption the second reference's boxes are hidden and the terms take its row. Without
    // termsShown the terms box is kept (filled and saved) but never shown.
    void buildReferences(QWidget *window, int referencesTop, const QString &d1Caption,
                         const QString &d2Caption, bool termsShown = true);
    // The account box IncomeCode (8 characters, centred, bold) with its read-only name box
    // IncomeAcc, captioned accountCaption, at top.
    void buildIncomeAccount(QWidget *window, int top, const QString &accountCaption);
    // The party panel titled partyTitle ("Customer", "Vendor") with its code, balance, name,
    // address, telephone and registration boxes; the name, address, telephone and
    // registration boxes select their whole text on focus. The registration boxes are filled
    // and saved but shown only with registrationShown; the balance only with balanceShown.
    void buildPartyPanel(QWidget *window, const QString &partyTitle, bool registrationShown = true,
                         bool balanceShown = true);
    // The party panel's pick list and the look-up of its code among customers and vendors.
    void buildPartyEntry(QWidget *window, Connection &db);
    // The buttons CA (captioned partyCaption: "New Customer", "New Vendor") and CI ("New
    // Item"), which open the party's master editor partyEditor and the inventory catalogue
    // modally, each after its right.
    void buildNewPartyAndItem(QWidget *window, const QString &partyCaption,
                              const QString &partyEditor);
    // The inventory location list LocationList, captioned "Inventory Location", at top (the
    // caption at the left edge, the list from 1800 twips, width wide); a list that cannot be
    // read says so.
    void buildLocationList(DocumentWindow *window, Connection &db, int top, int width);
    // The line totals under the grid, each under its column, and under them the inventory
    // location list, the employee list and the remarks; shift (twips) moves them up or down.
    // With taxColumns the totals are gross, sales tax and including tax; without, gross,
    // discount and net amount.
    void buildLineTotalsAndLocation(DocumentWindow *window, Connection &db, int shift = 0,
                                    bool taxColumns = true);
    // The item panel beside the grid's item pick list, with the window's history, price and
    // captions (setup's party comes from the party panel), and the product-serials panel of a
    // line. Builds on the grid.
    void buildItemPanels(QWidget *window, Connection &db, ItemPanel::Setup setup);
    // The product-serials panel alone, for a window without the item panel. Builds on the grid.
    void buildSerialPanel(QWidget *window);
    // The totals panel: the advance tax rate and its amount side by side, then (with
    // discountTyped) the typed document discount, carriage, net total, the amount received or
    // paid (receivedCaption) and the balance, one per row from top, captions from captionLeft
    // and boxes ending at the window's right edge. The typed boxes take at most 14 characters.
    // Without discountTyped the document discount is a hidden box.
    void buildTotalsPanel(QWidget *window, int captionLeft, int top, const QString &receivedCaption,
                          bool discountTyped = false);
    // The typed amount boxes' key filters and event filter (the window), every change
    // recomputing the totals, and the rate's lock of the advance tax amount.
    void setUpAmountBoxes(QWidget *window, const std::function<void()> &totals);

    // The party's boxes from its account row, or all cleared.
    void showPartyAccount(const RecordSet &account);
    void clearParty();
    // Follows the typed party code: an account of the cached list fills the party's boxes
    // (Found, the account in *account); a code that is no number, or that the loaded list does
    // not hold, clears them (Cleared); a list that is not loaded leaves them (Unchanged).
    enum class PartyShown { Found, Cleared, Unchanged };
    PartyShown showTypedParty(RecordSet *account);
    // The party's name is typed only for the buyer of the walk-in party (cashParty) once its
    // account is found, and locked again when the code is no number.
    void lockPartyName(bool found, qint64 cashParty);
    // Shows an order's date looked up for a reference in dateBox (no order: unchanged); a
    // look-up that failed says so.
    static void showOrderDate(DocumentWindow *window, ReferenceDate *dateBox,
                              const std::optional<QDate> &date, const QString &error);
    // The references, the party (its code from partyCodeColumn), its terms and the location of
    // a stored header.
    void fillPartyHeader(const QSqlRecord &header, const QString &partyCodeColumn);
    // The shared boxes of a stored header: fillPartyHeader's (the party's code from
    // PartyCode2), the employee and the typed amounts.
    // The employee comes after the party, whose account may have proposed another.
    void fillTradingHeader(const QSqlRecord &header, QComboBox *employees);
    // The typed amounts as the boxes hold them.
    InvoiceAmountsTyped typedAmounts() const;
    // What the document window and these boxes hold under the names every document with a party
    // shares: key, number, date, terms, the party's address, telephone and registrations,
    // remarks, employee and cancelled.
    void readPartyValues(const DocumentWindow &window, PartyDocumentValues &values) const;
    // Stores the text of box as the company's default of column (the "Set as Default" buttons);
    // a failure says so under "Cannot Save".
    static void saveDefaultText(QWidget *window, const Connection &db, int companyId,
                                const QString &column, const QPlainTextEdit *box);
    // What the document window and these boxes hold under the names both trading kinds share:
    // key, number, date, terms, the party's details, remarks, employee, location, typed
    // amounts, posted and cancelled.
    void readTradingValues(const DocumentWindow &window, TradingValues &values) const;
    // What the printed document shows of the saved document on screen under the shared names,
    // with the signed-in company's heading values.
    void readPrintedValues(const DocumentWindow &window,
                           TradingPrintParts::Document &document) const;
    // Replaces a typed box that holds no number by 0 (the rate) or 0.00.
    void settleTypedBoxes();
    // Writes a total into its box in the totals format (unchanged text is left alone).
    static void showTotal(QLineEdit *box, double value);
    // The totals both kinds show (line totals, advance tax of a given rate, net total and its
    // words after the currency name, balance); a cash party has paid the net total in full.
    void showTotals(const InvoiceTotals &totals, bool cashParty, const QString &currencyName);
    // The amount boxes' shared focus and key handling (the carriage's focus loss is the
    // window's); the window passes the event on.
    void amountBoxEvent(QObject *watched, QEvent *event);
};

// The small pieces the trading windows (sale invoices, purchase bills) build their headers and
// totals from.
namespace TradingWindowParts {

// Chains the Tab order through widgets in the order given.
void setFocusOrder(std::initializer_list<QWidget *> widgets);

// A caption placed in twips, one box high.
QLabel *caption(QWidget *window, const QString &text, int left, int top, int width);
// A text box placed in twips, holding at most maxLength characters.
QLineEdit *box(QWidget *window, int left, int top, int width, int maxLength = 100);
// A reference's "Dated" box (a text box until it is made a picker) placed in twips.
ReferenceDate *dateBox(QWidget *window, int left, int top, int width);
// A read-only, right-aligned box for a figure the window computes.
QLineEdit *lockedBox(QWidget *window, int left, int top, int width, bool shown = true);

// The print hand-over of a trading document just saved: the saved lines in grid order.
struct SavedLines
{
    QSharedPointer<ReportData> lines; // what the print-out's detail reads
    std::function<void()> onEnd;      // releases the hand-over when the print-out ends
};
// "New Item": the item editor, after the chart of inventory right.
void openItemEditor();

// The grid's lines as the core reads them, in grid order; cells are read as numbers.
QList<TradingLine> gridLines(const DocumentLines *lines,
                             StockDirection direction = StockDirection::Out);

// Fills Parent::DocType with kind and Parent::VoucherRst with the StockFlow lines of tranNo
// (only those meeting condition, a constant text on StockFlow's columns, when one is given).
// A failed read shows its message under title and hands nothing over.
std::optional<SavedLines> handOverSavedLines(QWidget *window, Parent *parent, Connection &db,
                                             int kind, qint64 tranNo, const QString &title,
                                             const QString &condition = {});

} // namespace TradingWindowParts
} // namespace meridex

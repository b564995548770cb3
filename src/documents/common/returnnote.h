#pragma once

#include "documents/common/tradingdocument.h"
#include "domain/countingrules.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// A return or rate adjustment against one invoice or bill, and its core entry (documententry.h):
// a sale return (credit note, kind 35) takes goods back from a customer against a sale invoice,
// a purchase return (debit note, kind 25) sends goods back to a vendor against a purchase bill.
// One entry serves both, configured by the side of the returned document. A save writes the
// `Transactions` header, the `StockFlow` lines (stock in on a sale return, out on a purchase
// return; a rate adjustment's lines are kept out of stock by the header's InvLedger), the
// voucher (the mirror of the returned document's) and, unless the note is cancelled, one
// settlement row in `AgingDr` or `AgingCr` under the returned document's number and date, by
// which the return counts as a payment against that document's open item; that document alone
// is the one the note returns, whose first save its stock mark weighs.
// SaleReturns and PurchaseReturns call it with the note on screen; the tests call it.
namespace ReturnNote {

// What the two sides' notes differ in besides their accounts' side.
struct Side
{
    TradeSide side;           // of the returned document
    int kind;                 // the note's Transactions.TranType
    QList<int> returnedKinds; // the kinds of the documents it returns, with and without tax
    qint64 defaultAccount;    // the return account of a new note
    qint64 cashParty;         // the walk-in customer or the retail / cash vendor
    // The refusals that name the side's own things, in the order the checks run them.
    QString returnedNumberRefusal;
    QString vendorInvoiceRefusal; // empty: the side names no vendor invoice
    QString accountRefusal;
    QString partyRefusal;
    QString cashPartyRefusal;
    QString amountRefusal;
};
const Side &sideOf(TradeSide side);

// The kind of a note (text7): a return moves stock back, a rate adjustment only amounts.
enum NoteType { Return = 0, RateAdjustment = 1 };

// Whether a new note's lines are kept out of stock (the header's InvLedger), from the company's
// stock movement at purchase bills (Session::StockMovement) and the note's kind: always when
// purchase bills do not move stock; else for a rate adjustment only. A stored return keeps the
// mark its first save as a return wrote, whatever the setting says since, and a new return of a
// document that counts its goods, first saved while returns moved stock, takes them back
// (StockMark::ofReturn); its save then tells so (save()'s notice).
bool keptOutOfStock(bool purchaseBillsMoveStock, int noteType);

// The note on screen: the shared trading values and the note's own.
struct Values : TradingValues
{
    TradeSide side = TradeSide::Sale; // the returned document's side
    int noteType = Return;
    QString returnedNo;        // the returned invoice's (D1) or bill's (D2) number as typed
    QDate returnedDate;        // its date (D1Date of a sale return, D2Date of a purchase return)
    QString vendorInvoiceNo;   // a purchase return's D1: the vendor's number of the bill
    QString vendorInvoiceDate; // a purchase return's D1Date, free text
    qint64 accountCode = 0;    // PartyCode: the return (income or expense) account
    QString accountName;
    qint64 partyCode = 0; // PartyCode2: the customer or vendor
    QString partyName;    // text1

    const Side &config() const { return sideOf(side); }
    InvoiceTotals totals() const;
    // The note as the shared voucher and row builders read it (tradingdocument.h): a sale
    // return's voucher debits the return account, the taxes and the carriage and credits the
    // customer (less the cash paid back, credited to cash); a purchase return's debits cash and
    // the vendor and credits the rest.
    TradingDocument document() const;
};

// invLedger: the company's setting for purchase bills kept out (InvPB); stockSetting: its whole
// setting, which tells whether the setting moved since the returned document was saved.
using Context = SaveContext;

// Every row the save writes, as plain data for writeDocument(): the 47 header columns (an edit
// keeps the creator), the kept lines renumbered 1..n at the note's location, the voucher
// rewritten, and the settlement row rewritten unless the note is cancelled.
DocumentRows rows(const Values &note, const Context &context);

// What the window states besides the note's values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
};

// The checks in their one order, stopping at the first refusal: the number free among the side's
// notes of the year and company (asked only of a numeric number), date not before and not after the
// year, number numeric, the returned document's number numeric, on a purchase return the vendor's
// invoice number, the return account, the party, the cash party's balance, location, employee, a
// return's lines in batches their items have had unless the note is saved cancelled
// (TradingChecks::lineBatches), the amount paid or
// received back not above the net total; then the balance the note settles (net total less that
// amount) within the returned document's open balance (this note's own row left out; a cancelled
// note settles nothing), and the voucher balancing. A read that fails refuses with its error.
SaveCheck check(const Connection &connection, const Values &note, const Inputs &inputs);

// Writes the note's rows in one transaction (joining the caller's open Transaction if there is
// one); an unbalanced voucher is refused. nullopt when nothing was written, *error says why.
// *notice: what the window tells once it is written, where a return's goods go otherwise than
// the company's setting for returns (context.invLedger) has a new return's go: back in stock
// (out of it) while returns are kept out, by its own earlier save or by the first save of the
// document it returns, so that no document is typed for them; or kept out while returns move
// goods, and what counts them then. Empty where they go as the setting says.
std::optional<SavedDocument> save(Connection &connection, const Values &note,
                                  const Context &context, QString *error = nullptr,
                                  QString *notice = nullptr);

// Nothing settles against a note: it may always be deleted.
QString deleteRefusal(const Connection &connection, qint64 tranNo);
// Deletes a stored note with its lines, voucher and settlement row (one transaction).
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

// A date kept as text (the returned document's date stored as ISO text, a vendor's invoice date
// as typed): ISO, or day first with "-", "/" or "."; invalid for any other text.
QDate dateOfText(const QString &text);

// The posted, uncancelled invoice (sale: kinds 31, 32) or bill (purchase: 21, 22) of the year
// and company with the typed number, as the note takes it over: its date and, of a bill, the
// vendor's invoice number and date. When documents of both kinds carry the number, the one of
// the note's party is taken (then the first stored). nullopt when the text is not a whole
// number, when none is found, or on a failed read (*error set then); the text goes into no
// query before it is known to be a number.
struct ReturnedDocument
{
    qint64 tranNo = 0;
    QDate date;
    QString vendorInvoiceNo;
    QString vendorInvoiceDate;
};
std::optional<ReturnedDocument> returnedDocument(const Connection &connection,
                                                 const CountingRules::Scope &scope, TradeSide side,
                                                 const QString &numberText, qint64 partyCode,
                                                 QString *error = nullptr);

} // namespace ReturnNote
} // namespace meridex

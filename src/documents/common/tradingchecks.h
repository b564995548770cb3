#pragma once

#include "documents/common/tradingdocument.h"
#include "domain/countingrules.h"
#include "domain/documentchecks.h"
#include "domain/documententry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace meridex {

class Connection;

// The check steps that a sale invoice and a purchase bill share: the settlements other
// documents keep against their open item, and the delete guard.
namespace TradingChecks {

// The first refusal of checks run in order, or an empty text when all pass.
QString firstRefusal(std::initializer_list<QString> refusals);
// message when refused, else an empty text.
QString refusedIf(bool refused, const QString &message);
// message when the amount received or paid exceeds the net total (in whole cents); a negative
// net total counts as 0.
QString amountAboveTotal(double amount, double netTotal, const QString &message);
QString location(bool locationValid);

// An item document none of whose lines (blank rows aside) has a quantity or a bonus moves and
// bills nothing: "Transaction must have an item with some quantity or bonus.". Any quantity
// that is not 0 counts (0.001 does; a return's negative one too).
QString someQuantity(const QList<TradingLine> &lines);
// A document whose lines carry amounts without quantities (a rate adjustment): refused as a
// voucher with nothing in it is (DocumentChecks::someAmount) when every line's value including
// tax comes to 0.00.
QString someLineAmount(const QList<TradingLine> &lines);

// Every kept line's batch number is one a batch may be stored as: a text a new batch may take
// (ItemGridRules::isBatchText: no control or invisible character, no space at either end), or one
// that names exactly a batch the line's item has had in the company, this year or an earlier one
// (KnownBatches), whatever its characters, so that goods brought in under a batch stored before the
// rule still go out, and the document that brought them in is saved again. A text the item has not
// had may not read as a batch the item has had that it is not (KnownBatches::lookAlike: one
// differing in invisible characters, spaces at an end, the kind or number of blanks inside, the
// form of an accent or letter case beyond ASCII): it would make a second batch that shows as that
// one. The first kept line of lines (the grid's rows, blank ones included) whose batch is none of
// these is refused with its row and its batch cell (LineRefusal::field "BatchNo"):
// lookAlikeBatchMessage where the text reads as a batch the item has had (one a new batch could not
// take too, as "LK" + U+200B beside LK), else batchTextMessage. The texts a new batch could not
// take are looked up in one statement, the items of the batches the texts may read as in another; a
// read that fails refuses with its error.
DocumentChecks::LineRefusal batchText(const Connection &connection,
                                      const CountingRules::Scope &scope,
                                      const QList<TradingLine> &lines);
// "Line 2: the batch number of item MED010001 (Widget) holds a control or invisible character (a
// tab, a line break, a space other than the plain space, or a character that does not show).
// Give it without one." (the item as unknownBatchMessage names it); for a batch number that
// begins or ends with a space, "Line 2: the batch number of item MED010001 (Widget) begins or
// ends with a space. Give it without one.".
QString batchTextMessage(int line, const QString &itemCode, const QString &itemName,
                         const QString &batchNo);
// "Line 2: batch "LK" of item MED010001 (Widget) is not the batch "LK" + U+034F it has had in
// this company, though it reads the same: the two differ in characters that do not show. Give
// that batch as it is stored, or another." (the line's batch and the stored one as
// ItemGridRules::batchAsStored shows them, "LK" + U+200B for a line's batch with a zero-width
// space; how they differ as ItemGridRules::batchDifference words it, "in the number of blanks
// inside" for "N  B" beside "N B"; the item as unknownBatchMessage names it).
QString lookAlikeBatchMessage(int line, const QString &itemCode, const QString &itemName,
                              const QString &batchNo, const QString &stored);
// A line of a question or a refusal: its number (from 1) and its item.
struct LineItem
{
    int line = 0;
    QString itemCode;
    QString itemName;
    bool neverCameIn = false; // the item has not come in yet (intakeLinesWithoutBatch)
};
// The lines of lines (the grid's rows, blank ones included) that bring goods in (quantity and
// bonus above 0) without a batch, of an item kept in batches: one that has come in only in named
// batches in the company, this year or an earlier one (no batch is not one it has had:
// KnownBatches). An item that came in without a batch before is not kept in batches, nor is one
// that never came in, unless newItemsToo: then its lines are among them too (LineItem::
// neverCameIn), as where a conversion brings it in (AwaitingBatches). Every line's item is read
// in one statement (KnownBatches::readAll, and a new item's one seek, cameIn); nullopt with
// *error when they cannot be read.
std::optional<QList<LineItem>> intakeLinesWithoutBatch(const Connection &connection,
                                                       const CountingRules::Scope &scope,
                                                       const QList<TradingLine> &lines,
                                                       QString *error = nullptr,
                                                       bool newItemsToo = false);
// A typed line that brings goods in without a batch, of an item kept in batches
// (intakeLinesWithoutBatch, of a new item too where newItemsToo), would make no batch one the
// item has had, after which every kind takes the item without one: the save asks first, and the
// operator may go on. When there is something to ask, *question is set to
// intakeWithoutBatchQuestion of those lines, whose No returns to the first one's batch cell in
// lineSet (the window's grid of lines). Returns the error of a read that fails, else an empty
// text.
QString intakeWithoutBatch(const Connection &connection, const CountingRules::Scope &scope,
                           const QList<TradingLine> &lines, int lineSet,
                           std::optional<SaveQuestion> *question, bool newItemsToo = false);
// Titled "No Batch Given": "Line 2: item MED010001 (Widget) comes in without a batch, though it
// has come in only in named batches so far." for each line ("..., and it has not come in before."
// for an item that never came in; the first ten, then "5 more lines do the same."), then what
// Yes does beyond the save, "Once you answer Yes, the item can also go out
// with no batch from then on: a sale of it typed without a batch will be saved." (of several
// items: "these items ... a sale of them ..."), then "Do you want to save without a batch?". No
// is the default answer (SaveQuestion::noByDefault), as Yes cannot be taken back.
SaveQuestion intakeWithoutBatchQuestion(const QList<LineItem> &lines);

// A line that takes goods out or returns them carries a batch its item has had in the company
// (KnownBatches, itemqueries.h): a batch number in which counted lines of this year or an
// earlier one brought the item in (a year's opening lines that name it whatever their
// quantity), or no batch where they brought it in above 0 without one or not at all. A new
// batch text that cannot be stored is refused first (batchText); then the first kept line of lines
// (the grid's rows, blank ones included) that does not carry such a batch is refused with its
// row and its batch cell (LineRefusal::field "BatchNo"): unknownBatchMessage. Every line's batch
// is read in one statement (KnownBatches::readAll); a read that fails refuses with its error,
// at the first kept line.
DocumentChecks::LineRefusal unknownBatch(const Connection &connection,
                                         const CountingRules::Scope &scope,
                                         const QList<TradingLine> &lines);
// "Line 2: item MED010001 (Widget) has had no batch "KE" in this company. ..." (line counts
// from 1; the item as the grid shows it, its code and, when the line has one, its description);
// without a batch number: "Line 2: item MED010001 (Widget) is kept in batches. ...".
QString unknownBatchMessage(int line, const QString &itemCode, const QString &itemName,
                            const QString &batchNo);
// A line that brings goods in without a batch of an item kept in batches, refused where its
// document waits for its batches: "Line 2: item MED010001 (Widget) is kept in batches. Type the
// batch it comes in, with its expiry where it has one." (the item as unknownBatchMessage names
// it). A batch may come in without an expiry, as any typed intake's may.
QString intakeBatchMessage(int line, const QString &itemCode, const QString &itemName);
// The batch step of a save of item lines: unknownBatch where the lines take goods out or return
// them (takesOut) and the document is saved uncancelled, else batchText alone. A cancelled
// document moves nothing, so its lines' batches are weighed only when a save un-cancels it.
DocumentChecks::LineRefusal lineBatches(const Connection &connection,
                                        const CountingRules::Scope &scope,
                                        const QList<TradingLine> &lines, bool takesOut,
                                        bool cancelled);

// Settlement rows that other documents keep against the stored document's open item in the
// side's table (settlementCount of tradinglines.h). nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const StoredHeader &stored,
                                   TradeSide side, QString *error = nullptr);

// An invoice's or bill's open item as a save would leave it: its key, whether it counts
// (posted, not cancelled), its net total and what the document itself receives or pays.
struct OpenItemOutcome
{
    qint64 docNo = 0;
    QDate date;
    qint64 partyCode = 0;
    QString vendorInvoiceNo = {}; // a bill's
    bool posted = true;
    bool cancel = false;
    double netTotal = 0;
    double paid = 0; // received or paid at once
};

// What a refusal of a settled invoice or bill names as refused, in its first words.
enum class SettledAct {
    Delete,        // "This invoice cannot be deleted."
    Remove,        // an opening item removed with its opening balances
    RemoveOrReKey, // an opening item no row keeps: removed, or given another number or date
    Cancel,        // "This invoice cannot be cancelled."
    Unpost,        // "This invoice cannot be un-posted."
    ReKey,         // "This edit cannot be saved: it changes the invoice's date."
    BelowSettled,  // "This edit cannot be saved: it takes the invoice below what is settled ..."
};

// The refusal of a settled invoice or bill, opening ones included (side: the receipts' or the
// payments' wording): the act refused, then why ("Receipts or returns have been settled against
// this invoice. Its serial no., date and customer cannot be changed, and it cannot be
// cancelled, while those settlements stand."). changed names what a re-keying edit changes
// ("serial no.", "date", "customer", "vendor", "vendor invoice number"), for SettledAct::ReKey.
QString settledMessage(TradeSide side, SettledAct act, const QStringList &changed = {});

// The one guard of a document with settlements against it. stored is its open item's key as
// stored (number, date, party, a bill's vendor invoice number, year and company) and tranNo the
// document that wrote it. While settlements of other documents (receipts, payments, returns
// that are not cancelled) stand against that item, the document can be neither deleted
// (outcome unset: whenGone names the act) nor saved cancelled, un-posted, re-keyed (number,
// date, party, vendor invoice number; letter case aside) or with a net total that, less what it
// receives or pays at once, is below what those settlements take. settledMessage(side, the act
// refused) then, the first of those in that order; a read that fails refuses with its error;
// empty: allowed.
QString settledRefusal(const Connection &connection, TradeSide side, const OpenItemRow &stored,
                       qint64 tranNo, const std::optional<OpenItemOutcome> &outcome,
                       SettledAct whenGone = SettledAct::Delete);
// The same for a stored document header; one stored cancelled holds no open item, so that it
// may be deleted or saved cancelled whatever stands settled against its key.
QString settledRefusal(const Connection &connection, TradeSide side, const StoredHeader &stored,
                       const std::optional<OpenItemOutcome> &outcome);

// The delete guard of an invoice or bill: settledRefusal without an outcome; a document no
// longer stored or a read that fails refuses with its error. Empty: it may be deleted.
QString deleteRefusal(const Connection &connection, qint64 tranNo, TradeSide side);

// Deletes a stored invoice or bill with its stock lines, voucher and open item in one transaction,
// unless settlements stand against it: then nothing is deleted and *refusal is settledMessage(side,
// SettledAct::Delete). A document no longer stored or a database failure sets *error. True when
// deleted.
bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side, QString *refusal,
                         QString *error);

} // namespace TradingChecks
} // namespace meridex

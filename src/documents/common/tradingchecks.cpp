/*
 * Decides whether a trading document may be saved, changed or deleted, and words the reason when
 * it may not. Most checks return a text, empty when the document passes, so a failed read has to
 * come back as a text too. The batch checks gather the lines they care about, read the answers
 * through KnownBatches in one go and then judge line by line, stopping at the first refusal. The
 * settlement checks all end in guardRefusal, which weighs what the document would become against
 * what is settled on its stored key; removeUnlessSettled runs that guard and the delete in one
 * transaction.
 */
#include "documents/common/tradingchecks.h"

#include "documents/common/itemgridrules.h"
#include "documents/common/itemqueries.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace meridex::TradingChecks {

// The order of the list is the order of importance, as the first text that is not empty wins. The
// texts are all worked out before the call, so a later check runs even when an earlier one has
// refused.
QString firstRefusal(std::initializer_list<QString> refusals)
{
    for (const QString &refusal : refusals) {
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

QString refusedIf(bool refused, const QString &message)
{
    return refused ? message : QString();
}

// Equality passes: against a net total of 100.00 an amount of 100.00 is let through and 100.01 is
// refused. With a net total of -20 the limit is 0, so 0 passes and 5 does not.
QString amountAboveTotal(double amount, double netTotal, const QString &message)
{
    // A negative net total reads as 0 here (the box shows it in parentheses): nothing received
    // passes, and the voucher check then names the negative total.
    return refusedIf(!std::is_lteq(Money::compare(amount, std::max(0.0, netTotal))), message);
}

QString location(bool locationValid)
{
    return refusedIf(!locationValid, QStringLiteral("Select a correct location of inventory."));
}

QString someQuantity(const QList<TradingLine> &lines)
{
    // Quantities are compared as they are stored, to 4 places: binary noise is no quantity.
    const auto moves = [](const std::optional<double> &quantity) {
        // A missing quantity counts as 0. 0.00004 rounds to 0 and moves nothing, while 0.0001
        // does; a negative quantity moves goods as well, since only zero is ruled out.
        return Money::roundStored(quantity.value_or(0)) != 0.0;
    };
    // Quantity and bonus are tested apart, not summed, so one line with a bonus alone is enough.
    // Blank lines never count.
    const bool any = std::any_of(lines.begin(), lines.end(), [&](const TradingLine &line) {
        return !line.isBlank() && (moves(line.amounts.quantity) || moves(line.amounts.bonus));
    });
    return any ? QString()
               : QStringLiteral("Transaction must have an item with some quantity or bonus.");
}

QString someLineAmount(const QList<TradingLine> &lines)
{
    // One entry for each line that is not blank, 0 where the line has no total yet; with only
    // blank lines the list goes on empty.
    QList<double> amounts;
    for (const TradingLine &line : lines) {
        if (!line.isBlank())
            amounts << line.amounts.totalInclTax.value_or(0);
    }
    return DocumentChecks::someAmount(amounts);
}

namespace {

// batchText with the answers of known, read for the lines whose text a new batch could not take
// and, for every line of a batch, the batches its item has had that the text may read as (none
// read where no line names a batch).
DocumentChecks::LineRefusal batchTextOf(KnownBatches &known, const QList<TradingLine> &lines)
{
    const QString field = QStringLiteral("BatchNo");
    // Three lists from one pass: rows holds the lines that name a batch, texts their item and
    // batch, and asked only those whose text breaks the rule for new batches and so must already
    // be known.
    QList<int> rows;
    QList<KnownBatches::ItemBatch> asked;
    QList<KnownBatches::ItemBatch> texts;
    for (int row = 0; row < lines.size(); ++row) {
        const TradingLine &line = lines.at(row);
        const QString batch = line.batchNo.toString();
        if (line.isBlank() || batch.isEmpty())
            continue;
        rows << row;
        texts.append({line.itemCode.toString(), batch});
        if (!ItemGridRules::isBatchText(batch))
            asked.append({line.itemCode.toString(), batch});
    }
    if (rows.isEmpty())
        return {};
    QString error;
    // Both reads serve many lines at once, so a failure belongs to no single line; it is reported
    // on the first line that names a batch.
    if (!known.readAll(asked, &error) || !known.readLookAlikes(texts, &error))
        return {error, rows.first(), field};
    for (const int row : std::as_const(rows)) {
        const TradingLine &line = lines.at(row);
        const QString item = line.itemCode.toString();
        const QString batch = line.batchNo.toString();
        // A text that reads as a batch the item has had names it, whatever else it lacks.
        const std::optional<QString> stored = known.lookAlike(item, batch, &error);
        // No value means the look-up failed, an empty one that nothing reads the same. Only a text
        // found here refuses the line.
        if (!stored)
            return {error, row, field};
        if (!stored->isEmpty())
            return {lookAlikeBatchMessage(row + 1, item, line.itemName.toString(), batch, *stored),
                    row, field};
        // A well-formed text that resembles no earlier batch is free to be new, so it needs no
        // further look.
        if (ItemGridRules::isBatchText(batch))
            continue;
        const std::optional<bool> had = known.has(item, batch, &error);
        if (!had)
            return {error, row, field};
        // A text that breaks the rule still passes when the item has had exactly that batch, so
        // goods already stored under it can be handled.
        if (!*had)
            return {batchTextMessage(row + 1, item, line.itemName.toString(), batch), row, field};
    }
    return {};
}

} // namespace

DocumentChecks::LineRefusal batchText(const Connection &connection,
                                      const CountingRules::Scope &scope,
                                      const QList<TradingLine> &lines)
{
    // Starts with no answers read, unlike unknownBatch, which hands batchTextOf the ones it
    // already has.
    KnownBatches known(connection, scope);
    return batchTextOf(known, lines);
}

namespace {

// The item as its line shows it: the code, and the description beside it.
QString itemAsShown(const QString &itemCode, const QString &itemName)
{
    return itemName.isEmpty() ? itemCode : itemCode + QStringLiteral(" (") + itemName + u')';
}

} // namespace

// Expects a text that isBatchText has turned down: whatever is not an edge space gets the second
// message, without a further test.
QString batchTextMessage(int line, const QString &itemCode, const QString &itemName,
                         const QString &batchNo)
{
    if (ItemGridRules::batchTextFault(batchNo) == ItemGridRules::BatchTextFault::EdgeSpace)
        return QStringLiteral("Line %1: the batch number of item %2 begins or ends with a space. "
                              "Give it without one.")
            .arg(QString::number(line), itemAsShown(itemCode, itemName));
    return QStringLiteral("Line %1: the batch number of item %2 holds a control or invisible "
                          "character (a tab, a line break, a space other than the plain space, or "
                          "a character that does not show). Give it without one.")
        .arg(QString::number(line), itemAsShown(itemCode, itemName));
}

QString lookAlikeBatchMessage(int line, const QString &itemCode, const QString &itemName,
                              const QString &batchNo, const QString &stored)
{
    // All five values go in through one arg call, so a "%1" typed in a batch or an item name is
    // printed as it is and not taken for a place to fill.
    return QStringLiteral("Line %1: batch %2 of item %3 is not the batch %4 it has had in this "
                          "company, though it reads the same: the two differ %5. Give that batch "
                          "as it is stored, or another.")
        .arg(QString::number(line), ItemGridRules::batchAsStored(batchNo),
             itemAsShown(itemCode, itemName), ItemGridRules::batchAsStored(stored),
             ItemGridRules::batchDifference(batchNo, stored));
}

DocumentChecks::LineRefusal lineBatches(const Connection &connection,
                                        const CountingRules::Scope &scope,
                                        const QList<TradingLine> &lines, bool takesOut,
                                        bool cancelled)
{
    // Goods going out must come from a batch the item has had. Goods coming in may open a new
    // batch, and a cancelled document is held only to the text rule; unknownBatch applies that
    // rule as well.
    return takesOut && !cancelled ? unknownBatch(connection, scope, lines)
                                  : batchText(connection, scope, lines);
}

// An empty list means there is nothing to ask, nullopt that a read failed and *error says why.
// Callers must tell the two apart, or a failed read would pass for a clear answer.
std::optional<QList<LineItem>> intakeLinesWithoutBatch(const Connection &connection,
                                                       const CountingRules::Scope &scope,
                                                       const QList<TradingLine> &lines,
                                                       QString *error, bool newItemsToo)
{
    // The lines that bring goods in without a batch; whether their items had no batch, at once.
    QList<int> rows;
    QList<KnownBatches::ItemBatch> asked;
    for (int row = 0; row < lines.size(); ++row) {
        const TradingLine &line = lines.at(row);
        const double in =
            totalQuantity(line.amounts.quantity.value_or(0), line.amounts.bonus.value_or(0));
        // Only a line that brings goods in and names no batch is of interest. Quantity and bonus
        // are weighed together and rounded as stored, so a line that comes to zero or less is left
        // out.
        if (line.isBlank() || !line.batchNo.toString().isEmpty() || Money::roundStored(in) <= 0)
            continue;
        rows << row;
        // The empty batch stands for "no batch", and is looked up like a named one.
        asked.append({line.itemCode.toString(), QString()});
    }
    QList<LineItem> kept;
    if (rows.isEmpty())
        return kept;
    KnownBatches known(connection, scope);
    if (!known.readAll(asked, error))
        return std::nullopt;
    for (const int row : std::as_const(rows)) {
        const TradingLine &line = lines.at(row);
        const std::optional<bool> had = known.has(line.itemCode.toString(), QString(), error);
        if (!had)
            return std::nullopt;
        // The item has had batches but not the empty one, so this line is asked about whatever
        // newItemsToo says; the look at cameIn below is only for the items that pass here.
        if (!*had) {
            kept.append({row + 1, line.itemCode.toString(), line.itemName.toString()});
            continue;
        }
        if (!newItemsToo)
            continue;
        const std::optional<bool> cameIn = known.cameIn(line.itemCode.toString(), error);
        if (!cameIn)
            return std::nullopt;
        // The last value sets neverCameIn, which picks the other wording in
        // intakeWithoutBatchQuestion.
        if (!*cameIn)
            kept.append({row + 1, line.itemCode.toString(), line.itemName.toString(), true});
    }
    return kept;
}

// Two ways out: the returned text is a read failure, while a question for the user goes into
// *question with an empty text returned. question must therefore point to something; it is written
// without a test and left alone when there is nothing to ask.
QString intakeWithoutBatch(const Connection &connection, const CountingRules::Scope &scope,
                           const QList<TradingLine> &lines, int lineSet,
                           std::optional<SaveQuestion> *question, bool newItemsToo)
{
    QString error;
    const std::optional<QList<LineItem>> asking =
        intakeLinesWithoutBatch(connection, scope, lines, &error, newItemsToo);
    if (!asking)
        return error;
    if (asking->isEmpty())
        return {};
    SaveQuestion ask = intakeWithoutBatchQuestion(*asking);
    ask.focusLine = asking->first().line - 1;
    ask.focusField = QStringLiteral("BatchNo");
    ask.focusLineSet = lineSet;
    *question = ask;
    return {};
}

SaveQuestion intakeWithoutBatchQuestion(const QList<LineItem> &lines)
{
    constexpr qsizetype named = 10; // a long list would hide the question
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < named; ++i) {
        const LineItem &l = lines.at(i);
        text += (l.neverCameIn ? QStringLiteral("Line %1: item %2 comes in without a batch, and "
                                                "it has not come in before.\n")
                               : QStringLiteral("Line %1: item %2 comes in without a batch, though "
                                                "it has come in only in named batches so far.\n"))
                    .arg(QString::number(l.line), itemAsShown(l.itemCode, l.itemName));
    }
    // With 12 lines the first ten are named and the text goes on with "2 more lines do the same."
    if (lines.size() > named)
        text += QStringLiteral("%1 more lines do the same.\n").arg(lines.size() - named);
    // Yes makes no batch one the items have had, which every kind then takes for them.
    const bool oneItem = std::all_of(lines.begin(), lines.end(), [&lines](const LineItem &l) {
        return l.itemCode.compare(lines.first().itemCode, Qt::CaseInsensitive) == 0;
    });
    text += oneItem ? QStringLiteral("Once you answer Yes, the item can also go out with no batch "
                                     "from then on: a sale of it typed without a batch will be "
                                     "saved.\n")
                    : QStringLiteral("Once you answer Yes, these items can also go out with no "
                                     "batch from then on: a sale of them typed without a batch "
                                     "will be saved.\n");
    SaveQuestion question{text + QStringLiteral("Do you want to save without a batch?"),
                          QStringLiteral("No Batch Given")};
    // Yes cannot be taken back: Enter, pressed through the messages, answers No.
    question.noByDefault = true;
    return question;
}

DocumentChecks::LineRefusal unknownBatch(const Connection &connection,
                                         const CountingRules::Scope &scope,
                                         const QList<TradingLine> &lines)
{
    const QString field = QStringLiteral("BatchNo");
    // Every line's batch read at once.
    QList<KnownBatches::ItemBatch> asked;
    // The first line that is not blank, used to place a read failure that concerns them all. It
    // stays -1 when every line is blank.
    int firstKept = -1;
    for (int row = 0; row < lines.size(); ++row) {
        const TradingLine &line = lines.at(row);
        if (line.isBlank())
            continue;
        // Lines without a batch are asked about too: an item kept in batches may not go out with
        // none.
        asked.append({line.itemCode.toString(), line.batchNo.toString()});
        if (firstKept < 0)
            firstKept = row;
    }
    // One KnownBatches serves both passes, so the text check below can use what has been read
    // here.
    KnownBatches known(connection, scope);
    QString error;
    if (!known.readAll(asked, &error))
        return {error, firstKept, field};
    // A new batch text that cannot be stored is refused before any batch that is not had.
    DocumentChecks::LineRefusal text = batchTextOf(known, lines);
    if (!text.refusal.isEmpty())
        return text;
    for (int row = 0; row < lines.size(); ++row) {
        const TradingLine &line = lines.at(row);
        if (line.isBlank())
            continue;
        const QString item = line.itemCode.toString();
        const QString batch = line.batchNo.toString();
        const std::optional<bool> had = known.has(item, batch, &error);
        if (!had)
            return {error, row, field};
        // An empty batch ends up here as well when the item has never had it, and
        // unknownBatchMessage words that case differently.
        if (!*had)
            return {unknownBatchMessage(row + 1, item, line.itemName.toString(), batch), row,
                    field};
    }
    return {};
}

QString unknownBatchMessage(int line, const QString &itemCode, const QString &itemName,
                            const QString &batchNo)
{
    const QString item = itemAsShown(itemCode, itemName);
    // A line without a batch reads "item X is kept in batches.", one with batch B7 reads "item X
    // has had no batch "B7" in this company."; both end with the same advice.
    const QString what = batchNo.isEmpty() ? QStringLiteral("is kept in batches.")
                                           : QStringLiteral("has had no batch \"") + batchNo
                                                 + QStringLiteral("\" in this company.");
    return QStringLiteral("Line %1: item %2 %3 Give one of the batches it has had.")
        .arg(QString::number(line), item, what);
}

QString intakeBatchMessage(int line, const QString &itemCode, const QString &itemName)
{
    return QStringLiteral("Line %1: item %2 is kept in batches. Type the batch it comes in, with "
                          "its expiry where it has one.")
        .arg(QString::number(line), itemAsShown(itemCode, itemName));
}

std::optional<int> settlementCount(const Connection &connection, const StoredHeader &stored,
                                   TradeSide side, QString *error)
{
    // The key is made from the header as stored, since settlements are held against those values
    // and not against what an open window may show now.
    return meridex::settlementCount(connection,
                                    openItemKey(side, stored.docNo, stored.vendorInvoiceNo,
                                                stored.date, stored.partyCode, stored.fyId,
                                                stored.companyId),
                                    stored.tranNo, error);
}

QString settledMessage(TradeSide side, SettledAct act, const QStringList &changed)
{
    // The side settles the nouns and the closing reason: a purchase that is to be deleted gives
    // "This bill cannot be deleted.", a sale "This invoice cannot be deleted."
    const bool bill = side == TradeSide::Purchase;
    const QString noun = bill ? QStringLiteral("bill") : QStringLiteral("invoice");
    QString lead;
    switch (act) {
    case SettledAct::Delete: lead = QStringLiteral("This %1 cannot be deleted."); break;
    case SettledAct::Remove: lead = QStringLiteral("This opening %1 cannot be removed."); break;
    case SettledAct::RemoveOrReKey:
        lead = bill ? QStringLiteral("This opening %1 cannot be removed or given another vendor "
                                     "invoice number or date.")
                    : QStringLiteral("This opening %1 cannot be removed or given another number "
                                     "or date.");
        break;
    case SettledAct::Cancel: lead = QStringLiteral("This %1 cannot be cancelled."); break;
    case SettledAct::Unpost: lead = QStringLiteral("This %1 cannot be un-posted."); break;
    case SettledAct::ReKey: {
        // Only ReKey reads changed; for the other acts the list is ignored and may stay empty.
        QString fields = Formats::listed(changed);
        if (!fields.endsWith(u'.')) // "serial no." ends the sentence as it is
            fields += u'.';
        lead = QStringLiteral("This edit cannot be saved: it changes the %1's ") + fields;
        break;
    }
    case SettledAct::BelowSettled:
        lead = QStringLiteral(
            "This edit cannot be saved: it takes the %1 below what is settled against it.");
        break;
    }
    const QString why =
        bill ? QStringLiteral("Payments or returns have been settled against this bill. Its serial "
                              "no., date, vendor and vendor invoice number cannot be changed, and "
                              "it cannot be cancelled, while those settlements stand.")
             : QStringLiteral("Receipts or returns have been settled against this invoice. Its "
                              "serial no., date and customer cannot be changed, and it cannot be "
                              "cancelled, while those settlements stand.");
    // Each lead keeps its %1 until here, so the noun is filled in at one place for all the acts.
    return lead.arg(noun) + u' ' + why;
}

namespace {

// The guard's refusal (empty: allowed); nullopt with *error when the settlements could not be
// read.
std::optional<QString> guardRefusal(const Connection &connection, TradeSide side,
                                    const OpenItemRow &stored, qint64 tranNo,
                                    const std::optional<OpenItemOutcome> &outcome,
                                    SettledAct whenGone, QString *error)
{
    const std::optional<Settlements> settled =
        settlementsAgainst(connection, stored, tranNo, error);
    if (!settled)
        return std::nullopt;
    // With nothing settled every change is allowed, and the outcome is not even looked at.
    if (settled->count == 0)
        return QString();
    // No outcome means the document goes away altogether; whenGone then chooses between the
    // wordings, such as Delete or Remove.
    if (!outcome)
        return settledMessage(side, whenGone);
    const OpenItemOutcome &o = *outcome;
    // Cancelling and un-posting are tested before the fields, so an edit that does several things
    // is refused for the weightiest one.
    if (o.cancel)
        return settledMessage(side, SettledAct::Cancel);
    if (!o.posted)
        return settledMessage(side, SettledAct::Unpost);
    const bool bill = side == TradeSide::Purchase;
    QStringList changed;
    if (o.docNo != stored.docNo)
        changed << QStringLiteral("serial no.");
    if (o.date != stored.date)
        changed << QStringLiteral("date");
    if (o.partyCode != stored.partyCode)
        changed << (bill ? QStringLiteral("vendor") : QStringLiteral("customer"));
    // Case does not matter here: "inv-7" retyped as "INV-7" is the same vendor invoice number. A
    // sale skips this test, as its key does not turn on that number.
    if (bill && o.vendorInvoiceNo.compare(stored.vendorInvNo, Qt::CaseInsensitive) != 0)
        changed << QStringLiteral("vendor invoice number");
    if (!changed.isEmpty())
        return settledMessage(side, SettledAct::ReKey, changed);
    // A figure beyond what cents hold cannot be weighed against the settlements: the guard
    // refuses it.
    const std::optional<qint64> net = Money::toCents(o.netTotal);
    const std::optional<qint64> paid = Money::toCents(o.paid);
    const std::optional<qint64> settledCents = Money::toCents(settled->amount);
    // What is left open must still cover the settlements. With a net total of 1000.00 and 200.00
    // paid, 80000 cents remain: settlements of 800.00 pass and 800.01 are refused. Whole cents
    // keep binary fractions out of the comparison.
    if (!net || !paid || !settledCents || *net - *paid < *settledCents)
        return settledMessage(side, SettledAct::BelowSettled);
    return QString();
}

// Uses the stored values on purpose: after an edit of the number or date, the settlements are
// still found under the old key.
OpenItemRow storedKey(TradeSide side, const StoredHeader &stored)
{
    return openItemKey(side, stored.docNo, stored.vendorInvoiceNo, stored.date, stored.partyCode,
                       stored.fyId, stored.companyId);
}

// guardRefusal over a stored document. One stored cancelled holds no open item: what stands
// settled against its key is another's written under it since (the other kind's invoice of its
// number, day and customer), which keeping it cancelled or deleting it leaves as it is.
std::optional<QString> storedGuardRefusal(const Connection &connection, TradeSide side,
                                          const StoredHeader &stored,
                                          const std::optional<OpenItemOutcome> &outcome,
                                          QString *error)
{
    // Only a document that stays cancelled or is deleted skips the guard. One that is brought back
    // would claim its key again, so it goes through the full test.
    if (stored.cancel && (!outcome || outcome->cancel))
        return QString();
    return guardRefusal(connection, side, storedKey(side, stored), stored.tranNo, outcome,
                        SettledAct::Delete, error);
}

// Never returns an empty text for a failure, because the callers pass it on as a refusal and an
// empty refusal means "allowed".
QString readFailure(const QString &error)
{
    return error.isEmpty() ? QStringLiteral("The settlements against this document could not be "
                                            "read.")
                           : error;
}

} // namespace

// For callers that hold an open item row and not a stored header; they also choose the wording for
// when it goes. The guard's three answers become one text: empty allows, and a failed read
// refuses.
QString settledRefusal(const Connection &connection, TradeSide side, const OpenItemRow &stored,
                       qint64 tranNo, const std::optional<OpenItemOutcome> &outcome,
                       SettledAct whenGone)
{
    QString error;
    const std::optional<QString> refusal =
        guardRefusal(connection, side, stored, tranNo, outcome, whenGone, &error);
    return refusal ? *refusal : readFailure(error);
}

// The same for a stored document, with the exception for cancelled ones that storedGuardRefusal
// makes.
QString settledRefusal(const Connection &connection, TradeSide side, const StoredHeader &stored,
                       const std::optional<OpenItemOutcome> &outcome)
{
    QString error;
    const std::optional<QString> refusal =
        storedGuardRefusal(connection, side, stored, outcome, &error);
    return refusal ? *refusal : readFailure(error);
}

QString deleteRefusal(const Connection &connection, qint64 tranNo, TradeSide side)
{
    QString error;
    const std::optional<StoredHeader> stored = loadStoredHeader(connection, tranNo, &error);
    if (!stored)
        return error;
    // Passing no outcome tells the guard that the document would be gone. This is an early answer
    // only; removeUnlessSettled asks again when it deletes.
    return settledRefusal(connection, side, *stored, std::nullopt);
}

bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side, QString *refusal,
                         QString *error)
{
    // Opened before the header is read, so that the check and the delete belong to one
    // transaction. Every return before the last line leaves it uncommitted.
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    const std::optional<StoredHeader> stored = loadStoredHeader(connection, tranNo, error);
    if (!stored)
        return false;
    QString failure;
    const std::optional<QString> refused =
        storedGuardRefusal(connection, side, *stored, std::nullopt, &failure);
    if (!refused)
        return setDocumentError(error, readFailure(failure));
    // A refusal is not an error: it goes to *refusal, which may be null, and *error is left as it
    // was. Both cases return false, so the caller tells them apart by which text is filled.
    if (!refused->isEmpty()) {
        if (refusal)
            *refusal = *refused;
        return false;
    }
    // The commit is reached only when the delete succeeded, and true is returned only when both
    // did.
    return deleteDocument(connection, tranNo, error) && transaction.commit(error);
}

} // namespace meridex::TradingChecks

#include "documents/common/awaitingbatches.h"

#include "base/documentkinds.h"
#include "documents/common/itemqueries.h"
#include "documents/common/tradingchecks.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "domain/stockmark.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::AwaitingBatches {

namespace {

// Whether each item has had its batch in scope; nullopt with *error when they cannot be read.
std::optional<bool> everyBatchHad(const Connection &connection, const CountingRules::Scope &scope,
                                  const QList<KnownBatches::ItemBatch> &lines, QString *error)
{
    KnownBatches known(connection, scope);
    if (!known.readAll(lines, error))
        return std::nullopt;
    for (const auto &[itemCode, batchNo] : lines) {
        const std::optional<bool> had = known.has(itemCode, batchNo, error);
        if (!had)
            return std::nullopt;
        if (!*had)
            return false;
    }
    return true;
}

// A stored document that a conversion wrote waiting for its batches and no save has finished
// since (WaitingDocuments).
struct Stored
{
    CountingRules::Scope scope;
    StockDirection direction = StockDirection::Out;
    bool cancelled = false;
    bool keptOut = false; // its stock mark keeps it out of stock
};

// Reads the stored document tranNo where a conversion wrote it waiting and no save finished it
// since: *stored unset for any other; false with *error when the file cannot be read.
bool readStored(const Connection &connection, qint64 tranNo, std::optional<Stored> *stored,
                QString *error)
{
    QString failure;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT T.FYID, T.CompanyID, EXISTS (SELECT 1 FROM StockFlow AS S "
                       "WHERE S.TranNo = T.TranNo AND S.StockOut > 0), T.Cancel, T.InvLedger "
                       "FROM Transactions AS T WHERE T.TranNo = ? AND EXISTS (SELECT 1 FROM "
                       "WaitingDocuments AS W WHERE W.TranNo = T.TranNo)"),
        {tranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return false;
    }
    stored->reset();
    if (!header.next())
        return true;
    Stored found;
    found.scope = {header.value(0).toInt(), header.value(1).toInt()};
    found.direction = header.value(2).toBool() ? StockDirection::Out : StockDirection::In;
    found.cancelled = header.value(3).toBool();
    found.keptOut = header.value(4).toBool();
    *stored = found;
    return true;
}

// Whether the stored document tranNo waits, and as what (*stored: remembered waiting). A
// remembered document waits until a save finishes it, whether its lines still wait or stopped
// waiting through another document that brought their batches in: its conversion left it
// unposted only because it waited, and the save its message asks for finishes it. Shown to the
// operator (awaits), one stored cancelled or kept out of stock waits for nothing while it stays
// so; weighed by a save (whateverMarks), it waits whatever its marks, so that the save that
// un-cancels it or keeps it out of stock finishes it.
std::optional<bool> storedWaits(const Connection &connection, qint64 tranNo, bool whateverMarks,
                                std::optional<Stored> *stored, QString *error)
{
    if (!readStored(connection, tranNo, stored, error))
        return std::nullopt;
    if (!*stored)
        return false;
    return whateverMarks || (!(*stored)->cancelled && !(*stored)->keptOut);
}

// linesWait, bringing in goods of an item that never came in as waiting only where newItemsToo.
std::optional<bool> linesWaitFor(const Connection &connection, const CountingRules::Scope &scope,
                                 StockDirection direction, const QList<TradingLine> &lines,
                                 bool newItemsToo, QString *error)
{
    if (direction == StockDirection::In) {
        const std::optional<QList<TradingChecks::LineItem>> unbatched =
            TradingChecks::intakeLinesWithoutBatch(connection, scope, lines, error, newItemsToo);
        if (!unbatched)
            return std::nullopt;
        return !unbatched->isEmpty();
    }
    QList<KnownBatches::ItemBatch> named;
    for (const TradingLine &line : lines) {
        if (!line.isBlank())
            named.append({line.itemCode.toString(), line.batchNo.toString()});
    }
    const std::optional<bool> had = everyBatchHad(connection, scope, named, error);
    if (!had)
        return std::nullopt;
    return !*had;
}

} // namespace

std::optional<bool> linesWait(const Connection &connection, const CountingRules::Scope &scope,
                              StockDirection direction, const QList<TradingLine> &lines,
                              QString *error)
{
    return linesWaitFor(connection, scope, direction, lines, true, error);
}

std::optional<bool> awaits(const Connection &connection, qint64 tranNo, QString *error)
{
    std::optional<Stored> stored;
    return storedWaits(connection, tranNo, false, &stored, error);
}

namespace {

// bySave, and where withPosting is false the mark alone: what the check weighs, which reads
// whether the stored document waits only where the mark's question needs it.
std::optional<Saved> weighSave(const Connection &connection, const Saving &saving,
                               const SaveContext &context, bool withPosting, QString *error)
{
    // Read once, and only when asked: whether the stored document waits.
    std::optional<Stored> stored;
    std::optional<std::optional<bool>> waitedRead;
    const auto waited = [&]() -> std::optional<bool> {
        if (!waitedRead)
            waitedRead = saving.tranNo
                             ? storedWaits(connection, *saving.tranNo, true, &stored, error)
                             : std::optional(false);
        return *waitedRead;
    };
    // The Posted mark the save stores, and whether it finishes the document, under a mark.
    const auto under = [&](bool keptOut) -> std::optional<Saved> {
        const std::optional<bool> waits = waited();
        if (!waits)
            return std::nullopt;
        if (!*waits)
            return Saved{keptOut, saving.posted, false, {}};
        if (!keptOut) {
            // An uncancelled save's check asked "No Batch Given" of a new item's line without a
            // batch (intakeBatches): its Yes takes the blank batch for it.
            const std::optional<bool> linesWait =
                linesWaitFor(connection, {context.fyId, context.companyId}, stored->direction,
                             saving.lines, saving.cancel, error);
            if (!linesWait)
                return std::nullopt;
            if (*linesWait)
                return Saved{keptOut, false, false, {}};
        }
        // A cancelled save finishes nothing: the save that un-cancels it does.
        if (saving.cancel)
            return Saved{keptOut, saving.posted, false, {}};
        return Saved{keptOut, saving.posted || saving.postsFinished, true, {}};
    };
    std::optional<std::optional<Saved>> counting;
    const auto countingNow = [&]() -> const std::optional<Saved> & {
        if (!counting)
            counting = under(false);
        return *counting;
    };
    const std::optional<StockMark::Mark> mark = StockMark::bySave(
        connection,
        {saving.tranNo.value_or(0), saving.cancel,
         [&]() -> std::optional<bool> {
             const std::optional<Saved> &moving = countingNow();
             if (!moving)
                 return std::nullopt;
             return !saving.cancel && moving->posted;
         },
         context.invLedger, context.stockSetting, context.goodsMove, !saving.posted},
        error);
    if (!mark)
        return std::nullopt;
    std::optional<Saved> saved = !withPosting
                                     ? std::optional(Saved{mark->keptOut, false, false, {}})
                                 : mark->keptOut ? under(true)
                                                 : countingNow();
    if (saved)
        saved->mark = *mark;
    return saved;
}

} // namespace

std::optional<Saved> bySave(const Connection &connection, const Saving &saving,
                            const SaveContext &context, QString *error)
{
    return weighSave(connection, saving, context, true, error);
}

std::optional<bool> markStep(const Connection &connection, DocumentChecks::Steps &steps,
                             const Saving &saving, const DocumentInputs &inputs,
                             bool settingKeptOut)
{
    SaveContext context;
    context.fyId = inputs.scope.fyid;
    context.companyId = inputs.scope.companyId;
    context.invLedger = settingKeptOut;
    context.autoPost = inputs.autoPost;
    context.stockSetting = inputs.stockSetting;
    context.goodsMove = inputs.goodsMove;
    QString error;
    const std::optional<Saved> saved = weighSave(connection, saving, context, false, &error);
    if (!saved) {
        steps.check.refuse(error);
        return std::nullopt;
    }
    if (steps.own(saved->mark.refusal))
        return std::nullopt;
    if (!saved->mark.question.isEmpty()) {
        SaveQuestion question{saved->mark.question, StockMark::questionTitle()};
        question.noByDefault = true;
        steps.check.stockQuestion = question;
        return std::nullopt;
    }
    return saved->keptOut;
}

bool beforeRows(Connection &connection, std::optional<qint64> stored, const Saved &saved,
                QString *error)
{
    return !StockMark::stops(saved.mark, error)
           && (!stored || StockMark::keep(connection, *stored, saved.mark, error));
}

bool afterRows(Connection &connection, std::optional<qint64> stored, qint64 tranNo,
               const Saved &saved, QString *error)
{
    return (stored || StockMark::keep(connection, tranNo, saved.mark, error))
           && StockMark::settle(connection, tranNo, saved.mark, error)
           && (!saved.finishes || finish(connection, tranNo, error));
}

bool finish(Connection &connection, qint64 tranNo, QString *error)
{
    return connection.exec(QStringLiteral("DELETE FROM WaitingDocuments WHERE TranNo = ?"),
                           {tranNo}, error);
}

bool markWaiting(Connection &connection, qint64 tranNo, QString *error)
{
    return connection.exec(QStringLiteral("INSERT INTO WaitingDocuments (TranNo) VALUES (?)"),
                           {tranNo}, error);
}

DocumentChecks::LineRefusal intakeBatches(const Connection &connection, qint64 tranNo,
                                          const CountingRules::Scope &scope,
                                          const QList<TradingLine> &lines,
                                          std::optional<SaveQuestion> *question)
{
    QString error;
    std::optional<Stored> stored;
    const std::optional<bool> waited =
        tranNo == 0 ? std::optional(false) : storedWaits(connection, tranNo, true, &stored, &error);
    if (!waited)
        return {error};
    const bool waits = *waited && stored->direction == StockDirection::In;
    if (waits) {
        const std::optional<QList<TradingChecks::LineItem>> unbatched =
            TradingChecks::intakeLinesWithoutBatch(connection, scope, lines, &error);
        if (!unbatched)
            return {error};
        if (!unbatched->isEmpty()) {
            const TradingChecks::LineItem &first = unbatched->first();
            return {TradingChecks::intakeBatchMessage(first.line, first.itemCode, first.itemName),
                    first.line - 1, QStringLiteral("BatchNo")};
        }
    }
    return {TradingChecks::intakeWithoutBatch(connection, scope, lines, 0, question, waits)};
}

namespace {

// "waits for its batches: its goods have not gone out and its customer is not billed", as
// closeQuestion says it of a document of kind.
QString waitsFor(int kind)
{
    const bool intake = DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn);
    const bool bills = DocKind::isOneOf(kind, DocKind::Bills);
    QString what = intake ? QStringLiteral("waits for its batches: its goods have not come in")
                          : QStringLiteral("waits for its batches: its goods have not gone out");
    if (bills)
        what += intake ? QStringLiteral(" and its vendor is not credited")
                       : QStringLiteral(" and its customer is not billed");
    return what;
}

} // namespace

QString closeQuestion(int kind, qint64 docNo)
{
    return documentName(kind, docNo) + QStringLiteral(" still ") + waitsFor(kind)
           + QStringLiteral(". Close it all the same?");
}

QString waitingNote(int kind)
{
    QString note = waitsFor(kind);
    note[0] = note[0].toUpper();
    return note + u'.';
}

} // namespace meridex::AwaitingBatches

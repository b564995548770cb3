/*
 * Checks a note and builds the rows it is saved as, for both kinds with the same code: a Kind
 * supplies the stock direction, rights and captions that differ. check() stops at the first
 * refusal and may leave a question for goods brought in. save() does not call check(); it builds
 * the rows afresh and passes them to the shared PlainEntry writer. The lines kept and the total
 * are both worked out from the same grid rows whenever they are asked for.
 */
#include "documents/notes/notedocument.h"
#include "documents/common/tradingchecks.h"

#include "documents/common/documentqueries.h"
#include "documents/common/lineamounts.h"
#include "base/documentkinds.h"
#include "base/money.h"
#include "base/rights.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"

namespace meridex::NoteDocument {

namespace {

// The refusal of an account box: the code must be one of the chart's accounts; a read that fails
// refuses with its error.
QString accountRefusal(const Connection &connection, qint64 code, const QString &refusal)
{
    // A box without a number gives 0, which is refused here without a query. After that there are
    // three outcomes: the error text when the read failed, the given refusal when no such account
    // exists, and an empty text when the account passes.
    if (code <= 0)
        return refusal;
    QString error;
    const std::optional<bool> found = isAccount(connection, code, &error);
    if (!found)
        return error;
    return *found ? QString() : refusal;
}

} // namespace

const Kind &materialIssue()
{
    // The values fill Kind by position: the three rights are open, browse and post in that order,
    // and since all are plain integers, a swapped pair would still compile.
    static const Kind kind{DocKind::MaterialIssueNote,
                           StockDirection::Out,
                           100,
                           Rights::MaterialIssueNotes,
                           Rights::BrowseMaterialIssueNotes,
                           Rights::PostMaterialIssueNotes,
                           QStringLiteral("Material Issue Notes"),
                           QStringLiteral("MATERIAL ISSUE NOTES"),
                           QStringLiteral("Requisition No.")};
    return kind;
}

const Kind &productionNote()
{
    static const Kind kind{DocKind::ProductionNote,
                           StockDirection::In,
                           500,
                           Rights::ProductionAndProductionNotes,
                           Rights::BrowseProductionAndProductionNotes,
                           Rights::PostProductionAndProductionNotes,
                           QStringLiteral("Production Notes"),
                           QStringLiteral("PRODUCTION NOTES"),
                           QStringLiteral("Reference No.")};
    return kind;
}

const Kind *kindOf(int tranType)
{
    // Both kinds are function statics, so the pointer returned stays valid after the call.
    return PlainEntry::kindAmong({&materialIssue(), &productionNote()}, tranType);
}

QList<TradingLine> Values::keptLines() const
{
    return PlainEntry::itemLines(lines);
}

double Values::total() const
{
    // The helper gets all the grid rows, blank ones included, and not the result of keptLines().
    return PlainEntry::grossTotal(lines);
}

std::optional<bool> isAccount(const Connection &connection, qint64 accCode, QString *error)
{
    const std::optional<QVariant> found = scalarOf(
        connection, QStringLiteral("SELECT 1 FROM AccLevel3 WHERE AccCode = ?"), {accCode}, error);
    if (!found)
        return std::nullopt;
    // Two levels of absence: no optional means the query failed, while an invalid QVariant inside
    // it means the query ran and found no row.
    return found->isValid();
}

SaveCheck check(const Kind &kind, const Connection &connection, const Values &values,
                const Inputs &inputs)
{
    // Each step returns true when it refuses, and || evaluates the next only if it did not. With
    // debitCode 0, for example, the debit refusal is returned and the credit account is never
    // looked up.
    DocumentChecks::Steps steps(connection, kind.kind, inputs);
    // The number goes into the duplicate query only once it is known to be a number.
    if (steps.storedDocument() || steps.numeric() || steps.duplicate()
        || steps.date(values.header.tranDate)
        || steps.location(inputs.locationValid
                              ? QString()
                              : QStringLiteral("Select a correct location of inventory."))
        || steps.employee()
        || steps.own(accountRefusal(connection, values.debitCode,
                                    QStringLiteral("Select a correct account to be debited.")))
        || steps.own(accountRefusal(connection, values.creditCode,
                                    QStringLiteral("Select a correct account to be credited.")))
        || steps.lines(TradingChecks::someQuantity(values.lines))
        // Goods issued are of batches the items have had.
        || steps.line(TradingChecks::lineBatches(connection, inputs.scope, values.lines,
                                                 kind.direction == StockDirection::Out,
                                                 values.header.cancel)))
        return steps.check;
    // Goods brought in (a production note) without a batch are asked about.
    if (kind.direction == StockDirection::In && !values.header.cancel)
        steps.own(TradingChecks::intakeWithoutBatch(connection, inputs.scope, values.lines, 0,
                                                    &steps.check.question));
    // The result of the last step needs no test, because nothing follows it: whatever it refuses
    // or asks is already in steps.check.
    return steps.check;
}

DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context)
{
    // A note's lines always move stock.
    DocumentRows rows =
        PlainEntry::stockFormRows(kind.kind, values.tranNo, values.header, values.total(),
                                  values.locationId, values.locationId, context);
    // stockFormRows() creates the header, so the two accounts can only be set after it. The single
    // location was passed to it twice, as the place the stock leaves and the place it reaches.
    rows.header.partyCode = values.debitCode;
    rows.header.partyCode2 = values.creditCode;
    rows.lineSets << stockLineSet(values.keptLines(), values.locationId, kind.direction);
    // No amount is passed, so the voucher has to take it from the rows as filled so far; keep this
    // call after the header is complete.
    PlainEntry::addVoucher(rows, values.debitCode, values.debitName, values.creditCode,
                           values.creditName);
    return rows;
}

std::optional<SavedDocument> save(const Kind &kind, Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    // The note's number in the data file is not passed here: it went into the rows through
    // stockFormRows().
    return PlainEntry::write(connection, rows(kind, values, context), error);
}

} // namespace meridex::NoteDocument

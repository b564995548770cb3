/*
 * Checks a stock document and turns it into the rows to be stored. A caller picks a Kind, passes
 * the values on screen through check(), then calls save(), which builds everything with rows() and
 * hands it to PlainEntry::write. The Kind steers each step: its direction picks the stock column,
 * and its transfer flag decides between a second set of lines and a voucher. Nothing is remembered
 * between calls, so the result depends on the arguments and, in check(), on what the database
 * holds.
 */
#include "documents/stock/stockdocument.h"
#include "documents/common/tradingchecks.h"

#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "base/money.h"

namespace meridex::StockDocument {

namespace {

constexpr qint64 PurchasesAccount = SystemAccount::Purchases;
constexpr qint64 AdjustedAccount = SystemAccount::InventoryAdjusted;
const QString PurchasesName = QStringLiteral("Purchases");
const QString AdjustedName = QStringLiteral("Cost of Inventory Adjusted");

// The rows a transfer's receiving lines are told apart by: their quantity stands in StockIn.
const QString ReceivingLines = QStringLiteral("StockIn IS NOT NULL");
// The exact opposite of ReceivingLines, so each stored line of a transfer falls under one of the
// two filters and neither line set touches the other's rows.
const QString IssuingLines = QStringLiteral("StockIn IS NULL");

} // namespace

// For an adjustment the argument to has no effect, as it has one location box.
QString locationRefusal(const Kind &kind, bool to)
{
    if (!kind.transfer)
        return QStringLiteral("Select a correct location of inventory.");
    return to ? QStringLiteral("Select a correct location of inventory to transfer to.")
              : QStringLiteral("Select a correct location of inventory to transfer from.");
}

QString sameLocationRefusal()
{
    return QStringLiteral("Select a location of inventory to transfer to other than the location "
                          "to transfer from.");
}

const Kind &addition()
{
    // Filled by position, so the order has to follow the members of Kind. It is built at the first
    // call from the name constants above, so that call must come after static initialisation; the
    // stock windows keep to this by calling it inside their factory lambda. Callers may keep the
    // address, as the object lives until the program ends.
    static const Kind kind{DocKind::InventoryAddition,
                           StockDirection::In,
                           false,
                           PurchasesAccount,
                           PurchasesName,
                           AdjustedAccount,
                           AdjustedName};
    return kind;
}

const Kind &reduction()
{
    static const Kind kind{DocKind::InventoryReduction,
                           StockDirection::Out,
                           false,
                           AdjustedAccount,
                           AdjustedName,
                           PurchasesAccount,
                           PurchasesName};
    return kind;
}

const Kind &transfer()
{
    // Account 0 and empty names are placeholders: rows() adds no voucher when the transfer flag is
    // set, so they are not read there.
    static const Kind kind{DocKind::InventoryTransfer, StockDirection::Out, true, 0, {}, 0, {}};
    return kind;
}

const Kind *kindOf(int tranType)
{
    return PlainEntry::kindAmong({&addition(), &reduction(), &transfer()}, tranType);
}

QList<TradingLine> Values::keptLines() const
{
    return PlainEntry::itemLines(lines);
}

// Worked out from the lines at each call and not stored, so the total rows() puts in the header
// follows the grid as it is at that moment.
double Values::total() const
{
    return PlainEntry::amountTotal(lines, &ItemLine::itemValue);
}

QString ownLinesFilter(const Kind &kind)
{
    return kind.transfer ? IssuingLines : QString();
}

// Each step returns true when it refuses, and the || chain then skips the rest, so the later
// arguments, among them the batch check that takes the connection, are not even evaluated. An
// empty string passes a step. The two locations are compared only after both boxes are known to be
// valid: a transfer from 3 to 3 gets that far and is refused there, while an adjustment skips the
// comparison.
SaveCheck check(const Kind &kind, const Connection &connection, const Values &values,
                const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, kind.kind, inputs);
    // The number goes into the duplicate query only once it is known to be a number; one that
    // is not is refused in its own place after the date.
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.header.tranDate)
        || steps.numeric()
        || steps.location(inputs.locationValid ? QString() : locationRefusal(kind, false))
        || steps.location(!kind.transfer || inputs.locationToValid ? QString()
                                                                   : locationRefusal(kind, true))
        || steps.own(kind.transfer && values.locationFrom == values.locationTo
                         ? sameLocationRefusal()
                         : QString())
        || steps.employee()
        || steps.lines(TradingChecks::someQuantity(values.lines))
        // Goods taken out (a reduction, a transfer's issue) are of batches the items have had.
        || steps.line(TradingChecks::lineBatches(connection, inputs.scope, values.lines,
                                                 kind.direction == StockDirection::Out,
                                                 values.header.cancel)))
        return steps.check;
    // Goods brought in (an addition) without a batch are asked about.
    if (kind.direction == StockDirection::In && !values.header.cancel)
        steps.own(TradingChecks::intakeWithoutBatch(connection, inputs.scope, values.lines, 0,
                                                    &steps.check.question));
    // The result of the last step needs no test: whatever it found already stands in steps.check,
    // which is returned either way.
    return steps.check;
}

// An adjustment stores its one location in both header fields and ignores values.locationTo.
// Example: a transfer of one line with quantity 5 and bonus 1 from location 2 to 3 gives two rows,
// 6 out at 2 and 6 in at 3.
DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context)
{
    // Stock documents always move stock.
    DocumentRows rows = PlainEntry::stockFormRows(
        kind.kind, values.tranNo, values.header, values.total(), values.locationFrom,
        kind.transfer ? values.locationTo : values.locationFrom, context);

    const QList<TradingLine> kept = values.keptLines();
    LineSet own = stockLineSet(kept, values.locationFrom, kind.direction);
    // Without this filter a transfer's stored receiving lines would count as the document's own
    // lines missing from the grid, and would be deleted as such.
    own.rowFilter = ownLinesFilter(kind);
    rows.lineSets << own;
    if (kind.transfer) {
        // The same lines at the location reached, as new rows at every save.
        LineSet receiving = stockLineSet(kept, values.locationTo, StockDirection::In);
        receiving.policy = LinePolicy::Rewrite;
        receiving.rowFilter = ReceivingLines;
        // The kept lines carry the keys of the stored issuing rows; cleared, they make the
        // receiving rows new ones and leave the issuing rows their keys.
        for (LineRow &row : receiving.rows)
            row.key = QVariant();
        rows.lineSets << receiving;
    } else {
        PlainEntry::addVoucher(rows, kind.debitAccount, kind.debitName, kind.creditAccount,
                               kind.creditName);
    }
    return rows;
}

// Does not call check() itself, so a caller has to run that first and act on its refusal or
// question.
std::optional<SavedDocument> save(const Kind &kind, Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error)
{
    return PlainEntry::write(connection, rows(kind, values, context), error);
}

// StockLocation is joined a second time and needs its own alias; StockSearch::descriptor selects
// StockLocation_1.LocationName, so the two must change together.
QString searchLocationJoins()
{
    return PlainEntry::searchLocationJoin()
           + QStringLiteral(" LEFT JOIN StockLocation AS StockLocation_1 ON "
                            "Transactions.LocationTo = StockLocation_1.LocationID");
}

} // namespace meridex::StockDocument

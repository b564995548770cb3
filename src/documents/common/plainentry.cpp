/*
 * Carries the shared save, delete and row-building steps for documents that no guard protects. A
 * kind starts its DocumentRows with headerRows() or stockFormRows(), adds its line sets and, where
 * it has one, a voucher, then hands the rows to write(). The totals and the kept lines come from
 * the same filter, itemLines(), so an amount on a dropped line never reaches a total.
 * Quantity-only forms use a matching pair: quantityOnlyLineSet() shapes the lines for storing and
 * quantityOnlyLinesSql() reads them back into the grid.
 */
#include "documents/common/plainentry.h"

#include "base/money.h"
#include "documents/common/documentqueries.h"
#include "documents/common/lineamounts.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"

namespace meridex::PlainEntry {

std::optional<SavedDocument> write(Connection &connection, const DocumentRows &rows, QString *error)
{
    const qint64 tranNo = writeDocument(connection, rows, error);
    // A key of zero or less means that writeDocument() stored nothing; it was given error, so the
    // reason is passed on from there.
    if (tranNo <= 0)
        return std::nullopt;
    return SavedDocument{tranNo, rows.header.docNo};
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

DocumentRows headerRows(int kind, const std::optional<qint64> &tranNo, qint64 docNo,
                        const QDate &date, qint64 empId, const QString &remarks)
{
    DocumentRows rows;
    rows.tranNo = tranNo;
    DocumentHeader &header = rows.header;
    header.tranType = kind;
    header.docNo = docNo;
    header.tranDate = date;
    header.empId = empId;
    header.desc = remarks;
    return rows;
}

DocumentRows stockFormRows(int kind, const std::optional<qint64> &tranNo,
                           const DocumentHeader &header, double total, int locationFrom,
                           int locationTo, const SaveContext &context)
{
    DocumentRows rows;
    rows.tranNo = tranNo;
    rows.header = header;
    // The window's header is copied first and overwritten after, so whatever it held in the fields
    // set below is replaced by the arguments.
    rows.header.tranType = kind;
    rows.header.trAmount = total;
    // Worded from the same total as the amount above, so figures and words cannot differ.
    rows.header.wordsAmt = storedWords(total);
    rows.header.locationFrom = locationFrom;
    rows.header.locationTo = locationTo;
    rows.header.stamp(context);
    // Set after the stamp, so that nothing the stamp takes from the context can change it.
    rows.header.invLedger = false;
    return rows;
}

// Reads the remarks and the amount from the header at the time of the call, so both must be set
// before it. The two lines carry the one amount, which keeps the voucher in balance.
void addVoucher(DocumentRows &rows, qint64 debitCode, const QString &debitName, qint64 creditCode,
                const QString &creditName)
{
    const QString &remarks = rows.header.desc;
    const double amount = rows.header.trAmount;
    rows.lineSets << accountLineSet({debitLine(debitCode, debitName, remarks, amount),
                                     creditLine(creditCode, creditName, remarks, amount)});
}

QString searchLocationJoin()
{
    // The text opens with a space, so it can be appended straight after other joins.
    return QStringLiteral(" LEFT JOIN StockLocation ON Transactions.LocationFrom = "
                          "StockLocation.LocationID");
}

// Filters twice: a line whose item code is null or empty text is dropped here, and keptLines()
// then decides on the rest.
QList<TradingLine> itemLines(const QList<TradingLine> &lines)
{
    QList<TradingLine> filled;
    for (const TradingLine &line : lines) {
        if (!line.itemCode.isNull() && !line.itemCode.toString().isEmpty())
            filled << line;
    }
    return keptLines(filled);
}

// The member pointer picks which amount of a line is summed; an unset amount counts as 0. The
// lines are filtered here, so a caller can pass the grid's lines as they are.
double amountTotal(const QList<TradingLine> &lines, std::optional<double> ItemLine::*amount)
{
    double sum = 0;
    for (const TradingLine &line : itemLines(lines))
        sum += (line.amounts.*amount).value_or(0);
    // Rounded once, after the sum: three lines of 0.004 make 0.012 and give 0.01, where rounding
    // each line first would give 0.00.
    return Money::roundCents(sum);
}

double grossTotal(const QList<TradingLine> &lines)
{
    return amountTotal(lines, &ItemLine::grossAmt);
}

LineSet quantityOnlyLineSet(const QList<TradingLine> &keptLines, int locationId,
                            StockDirection direction)
{
    LineSet lines = stockLineSet(keptLines, locationId, direction);
    // The positions are looked up by name, so the order of stockLineSet()'s columns may change,
    // but both names must stay among them: the positions index each row's values directly.
    const qsizetype packs = lines.columns.indexOf(QStringLiteral("Packs"));
    const qsizetype packPcs = lines.columns.indexOf(QStringLiteral("PackPcs"));
    for (LineRow &row : lines.rows) {
        row.values[packs] = 1;
        row.values[packPcs] = 1;
    }
    return lines;
}

QString quantityOnlyLinesSql(StockDirection direction)
{
    // The fields are listed in the grid's order, with aliases standing in for the two quantity
    // columns. A line of 12 coming in is stored as StockIn 12, Packs 1, PackPcs 1, and loads as
    // Packs 12 with PackPcs null; reading the stored columns instead would show a quantity of 1
    // and a bonus of 1.
    return stockLinesSql({QStringLiteral("FlowId"),
                          QStringLiteral("TranNo"),
                          QStringLiteral("Serial"),
                          QStringLiteral("ItemCode"),
                          QStringLiteral("ItemName"),
                          QStringLiteral("ProductSerials"),
                          QStringLiteral("BatchNo"),
                          QStringLiteral("Expiry"),
                          totalQuantityField(direction) + QStringLiteral(" AS Packs"),
                          QStringLiteral("NULL AS PackPcs"),
                          QStringLiteral("StockIn"),
                          QStringLiteral("StockOut"),
                          QStringLiteral("Unit"),
                          QStringLiteral("Rate"),
                          QStringLiteral("GrossAmt"),
                          QStringLiteral("DiscRate"),
                          QStringLiteral("DiscAmt"),
                          QStringLiteral("ItemValue"),
                          QStringLiteral("Tax1RateType"),
                          QStringLiteral("Tax1Rate"),
                          QStringLiteral("Tax1Amt"),
                          QStringLiteral("Tax2RateType"),
                          QStringLiteral("Tax2Rate"),
                          QStringLiteral("Tax2Amt"),
                          QStringLiteral("TotalInclTax"),
                          QStringLiteral("Packing"),
                          QStringLiteral("LocationID"),
                          QStringLiteral("Balance")});
}

} // namespace meridex::PlainEntry

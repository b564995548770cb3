/*
 * Builds the SQL that decides which documents and lines count, and runs it for stock on hand and
 * for the balances of invoices and bills. Small condition fragments are spliced into larger
 * statements while their values travel in a separate list bound by position, so text and list must
 * grow in the same order. Stock and account rows come from kept month totals, with the lines
 * themselves standing in for months that a date cuts through. Balances are grouped live from the
 * aging rows or read from a kept table; both give the same columns, which readItems turns into
 * OpenItem values.
 */
#include "domain/countingrules.h"
#include "domain/settledbalances.h"

#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "base/sqltext.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex::CountingRules {

namespace {

// A NULL in either column makes the condition NULL, so such a document does not count. The text
// has no parentheses of its own: join it with AND, and wrap it before putting NOT in front.
QString postedNotCancelled(const QString &alias)
{
    return alias + QStringLiteral(".Posted = 1 AND ") + alias + QStringLiteral(".Cancel = 0");
}

// What differs between the two sides; the SQL builders below take these values instead of testing
// the side themselves.
struct SideTables
{
    // Also the stem of the kept table's name: openItemsSql appends "Balances" to it.
    QString table;
    QString invoiceKinds; // the kinds whose row is the invoice's or bill's own
    // True when VendorInvNo is part of what identifies an item, and so belongs in the columns, the
    // grouping and the sort order.
    bool vendorInvoice;
};

SideTables tablesOf(Side side)
{
    // The kinds are written as a ready list because they are spliced straight into IN (...), not
    // bound.
    if (side == Side::Receivables)
        return {QStringLiteral("AgingDr"), QStringLiteral("11, 31, 32"), false};
    return {QStringLiteral("AgingCr"), QStringLiteral("11, 21, 22"), true};
}

} // namespace

QVariantList scopeParams(const Scope &scope)
{
    return {scope.fyid, scope.companyId};
}

QString documentCounts(const QString &alias)
{
    // Each use of this fragment in a statement needs its own FYID and CompanyID pair, which is why
    // the UNION ALL builders add scopeParams again for every month.
    return postedNotCancelled(alias) + QStringLiteral(" AND ") + alias
           + QStringLiteral(".FYID = ? AND ") + alias + QStringLiteral(".CompanyID = ?");
}

QString rowDocumentPosted(const QString &alias)
{
    // The NULL test is needed because NULL NOT IN an empty list is true in SQL, so a row without a
    // document would pass whenever nothing is unposted or cancelled. IS NOT 1 also catches
    // documents whose Posted or Cancel is NULL, where a plain NOT would give NULL and leave them
    // off the excluded list.
    return alias + QStringLiteral(".TranNo IS NOT NULL AND ") + alias
           + QStringLiteral(".TranNo NOT IN (SELECT W.TranNo FROM Transactions AS W WHERE "
                            "(W.Posted = 1 AND W.Cancel = 0) IS NOT 1)");
}

QString stockLinesCount(const QString &alias)
{
    return postedNotCancelled(alias) + QStringLiteral(" AND ") + alias
           + QStringLiteral(".InvLedger = 0 AND ") + alias + QStringLiteral(".FYID = ? AND ")
           + alias + QStringLiteral(".CompanyID = ?");
}

QString stockQuantity(const QString &alias)
{
    // Without IFNULL a line with an empty StockOut would give NULL for the whole difference, and a
    // sum would skip its StockIn too. The outer parentheses let callers multiply the result by a
    // cost.
    return QStringLiteral("(IFNULL(") + alias + QStringLiteral(".StockIn, 0) - IFNULL(") + alias
           + QStringLiteral(".StockOut, 0))");
}

std::optional<double> stockOnHand(const Connection &connection, const Scope &scope,
                                  const QString &itemCode, const StockFilter &filter,
                                  QString *error)
{
    // An invalid upTo means no date limit, so it does not stop the short route through the item
    // totals.
    const bool whole = !filter.locationId && !filter.batchNo && !filter.upTo.isValid();
    if (whole) {
        // The running totals hold the item's stock in hand over every location, batch and date
        // (platform/db/runningtotals.h).
        QString failure;
        // TOTAL gives 0.0 over no rows where SUM would give NULL, so an item without a kept row
        // comes out as 0 rather than as a failure.
        const QVariant value = connection.scalar(
            QStringLiteral("SELECT ROUND(TOTAL(Quantity), 4) FROM ItemStockTotals "
                           "WHERE FYID = ? AND CompanyID = ? AND ItemCode = ?"),
            scopeParams(scope) << itemCode, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        return value.toDouble() + 0.0;
    }
    // The kept totals by batch, location and month: the item's few kept rows, and the lines of
    // the date's month when the date falls inside it.
    QList<QDate> bounds;
    if (filter.upTo.isValid())
        bounds << filter.upTo;
    // Item and location narrow both the kept rows and the line rows at their source. The batch has
    // no place in KeptStockFilter and is tested on the combined rows below.
    const BoundQuery rows = keptStockRows(scope, {itemCode, filter.locationId}, bounds);
    // WHERE 1 lets each optional condition below be appended with AND, whichever of them comes
    // first. Their values must follow rows.params, since the subquery's placeholders come earlier
    // in the text.
    QString sql = QStringLiteral("SELECT ROUND(TOTAL(R.StockIn) - TOTAL(R.StockOut), 4) FROM (")
                  + rows.sql + QStringLiteral(") AS R WHERE 1");
    QVariantList params = rows.params;
    if (filter.batchNo) {
        // Rows without a batch carry '' here, so an empty batch number selects the stock that has
        // none.
        sql += QStringLiteral(" AND R.BatchNo = ?");
        params << *filter.batchNo;
    }
    if (filter.upTo.isValid()) {
        // For upTo 2024-03-15, March is read line by line and each line is tested by its own date;
        // February's total, with Day 2024-02-01, passes whole and April's, with 2024-04-01, drops
        // out. For 2024-03-31 nothing is split, and March's total passes as 2024-03-01.
        sql += QStringLiteral(" AND R.Day <= ?");
        params << sqlDate(filter.upTo);
    }
    QString failure;
    const QVariant value = connection.scalar(sql, params, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return value.toDouble() + 0.0; // + 0.0 turns a rounded -0 into 0
}

QList<QDate> splitMonths(const QList<QDate> &dates)
{
    QList<QDate> months;
    for (const QDate &date : dates) {
        // A bound on the last day takes in the whole month, so its total can be used: 2024-02-29
        // splits nothing, while 2024-02-28 splits February.
        if (!date.isValid() || date.day() == date.daysInMonth())
            continue;
        const QDate first(date.year(), date.month(), 1);
        // Two dates in one month must give one entry: a repeated month would add its lines twice
        // through UNION ALL in the functions below.
        if (!months.contains(first))
            months << first;
    }
    return months;
}

BoundQuery keptAccountRows(const Scope &scope, const QList<QDate> &splits)
{
    const QList<QDate> months = splitMonths(splits);
    // The kept half comes first and names the columns for the whole union. The first of the month
    // stands for all its lines, which is exact because no bound falls inside a month read from
    // here.
    BoundQuery rows{QStringLiteral("SELECT M.AccCode AS AccCode, M.Month || '-01' AS Day, "
                                   "M.Debit AS Debit, M.Credit AS Credit, M.Lines AS Lines "
                                   "FROM AccountMonthTotals AS M WHERE M.FYID = ? AND "
                                   "M.CompanyID = ?"),
                    scopeParams(scope)};
    // This loop must finish before the next one starts: its conditions belong to the first SELECT,
    // and after a UNION ALL they would attach to the wrong one. Leaving the split months out here
    // keeps their lines from counting twice.
    for (const QDate &first : std::as_const(months)) {
        rows.sql += QStringLiteral(" AND M.Month <> ?");
        rows.params << first.toString(QStringLiteral("yyyy-MM"));
    }
    for (const QDate &first : std::as_const(months)) {
        rows.sql += QStringLiteral(" UNION ALL SELECT s.AccCode, t.TranDate, IFNULL(s.Debit, 0), "
                                   "IFNULL(s.Credit, 0), 1 FROM Transactions t INNER JOIN "
                                   "SubTransactions s ON s.TranNo = t.TranNo WHERE ")
                    + documentCounts(QStringLiteral("t"))
                    + QStringLiteral(" AND t.TranDate >= ? AND t.TranDate < ?");
        // Same order as the text: the two values of documentCounts, then the month from its first
        // day up to but excluding the next month's first.
        rows.params << scopeParams(scope) << sqlDate(first) << sqlDate(first.addMonths(1));
    }
    return rows;
}

BoundQuery keptStockRows(const Scope &scope, const KeptStockFilter &filter,
                         const QList<QDate> &onOrBefore)
{
    const QList<QDate> split = splitMonths(onOrBefore);
    QVariantList narrowParams;
    // Writes the item test before the location test; narrowParams is filled in that same order, so
    // a new limit must be added to both at the same position.
    const auto limit = [&](const QString &alias) {
        QString sql;
        if (filter.itemCode)
            sql += QStringLiteral(" AND ") + alias + QStringLiteral(".ItemCode = ?");
        if (filter.locationId)
            sql += QStringLiteral(" AND ") + alias + QStringLiteral(".LocationID = ?");
        return sql;
    };
    if (filter.itemCode)
        narrowParams << *filter.itemCode;
    if (filter.locationId)
        narrowParams << *filter.locationId;

    QString sql =
        QStringLiteral("SELECT K.ItemCode AS ItemCode, K.BatchNo AS BatchNo, K.Expiry AS Expiry, "
                       "K.LocationID AS LocationID, K.Month || '-01' AS Day, K.StockIn AS StockIn, "
                       "K.StockOut AS StockOut, K.Lines AS Lines FROM BatchStockTotals AS K "
                       "WHERE K.FYID = ? AND K.CompanyID = ?")
        + limit(QStringLiteral("K"));
    QVariantList params = scopeParams(scope) + narrowParams;
    for (const QDate &first : std::as_const(split)) {
        sql += QStringLiteral(" AND K.Month <> ?");
        params << first.toString(QStringLiteral("yyyy-MM"));
    }
    for (const QDate &first : std::as_const(split)) {
        // Empty batch, expiry and location become '', '' and 0, the values the kept rows use, so
        // that lines and totals of one batch fall into the same group. Each line counts as 1 in
        // Lines.
        sql += QStringLiteral(
                   " UNION ALL SELECT S.ItemCode, IFNULL(S.BatchNo, ''), IFNULL(S.Expiry, ''), "
                   "IFNULL(S.LocationID, 0), T.TranDate, IFNULL(S.StockIn, 0), "
                   "IFNULL(S.StockOut, 0), 1 FROM Transactions AS T INNER JOIN StockFlow AS S "
                   "ON S.TranNo = T.TranNo WHERE ")
               + stockLinesCount(QStringLiteral("T"))
               + QStringLiteral(" AND T.TranDate >= ? AND T.TranDate < ?")
               + limit(QStringLiteral("S"));
        // The narrowing values come last for each month because limit stands after the date range
        // in the text; in the kept half they follow the scope directly.
        params += scopeParams(scope);
        params << sqlDate(first) << sqlDate(first.addMonths(1));
        params += narrowParams;
    }
    return {sql, params};
}

namespace {

// The groups of openBalancesSql; excluding leaves out one document's rows (one more
// placeholder, after the party's); numbers > 0 keeps the groups of that many invoice numbers
// (as many placeholders, last).
QString groupedBalancesSql(Side side, bool forOneParty, bool excluding, qsizetype numbers = 0)
{
    // The placeholders appear in the order FYID, CompanyID, party, excluded document, invoice
    // numbers, each of the last three present just when its argument asks for it. Callers must
    // bind exactly that set.
    const SideTables t = tablesOf(side);
    const QString vendorColumn =
        t.vendorInvoice ? QStringLiteral("A.VendorInvNo AS VendorInvNo, ") : QString();
    const QString vendorGroup = t.vendorInvoice ? QStringLiteral(", A.VendorInvNo") : QString();
    const QString vendorOuter =
        t.vendorInvoice ? QStringLiteral("G.VendorInvNo AS VendorInvNo, ") : QString();
    // Every row of a group carries the group's party, so one party's groups are those of its
    // rows (which the party index finds without reading the year's other rows).
    const QString partyFilter =
        (forOneParty ? QStringLiteral(" AND A.PartyCode = ?") : QString())
        + (excluding ? QStringLiteral(" AND A.TranNo <> ?") : QString())
        + (numbers > 0
               ? QStringLiteral(" AND A.DocNo IN (")
                     + QStringList(numbers, QStringLiteral("?")).join(QStringLiteral(", ")) + u')'
               : QString());
    // One party's rows are read by the party's index, named: the year's index holds every sum
    // the grouping takes, and the planner would read the year's rows through it instead.
    const QString rows = t.table
                         + (forOneParty ? QStringLiteral(" AS A INDEXED BY ")
                                              + Schema::agingPartyIndex(t.table, t.vendorInvoice)
                                        : QStringLiteral(" AS A"));
    // Rows with amounts 1000 and 0 and payments 0 and 400 form one group with BalAmt 600. TranNo
    // stays NULL when no row is of the invoice kinds, as when a group holds settlements alone.
    // Rounding the difference removes floating-point remainders that would make a settled item
    // look open.
    const QString grouped =
        QStringLiteral(
            "SELECT A.DocNo AS DocNo, A.TranDate AS TranDate, A.PartyCode AS PartyCode, ")
        + vendorColumn + QStringLiteral("MIN(CASE WHEN A.TranType IN (") + t.invoiceKinds
        + QStringLiteral(") THEN A.TranNo END) AS TranNo, "
                         "TOTAL(A.TrAmount) AS TrAmounts, "
                         "MAX(A.TrAmountExTax) AS TrAmountsExTax, "
                         "TOTAL(A.TotPayment) AS Payments, "
                         "ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS BalAmt, "
                         "TOTAL(A.\"Return\") AS Returns, TOTAL(A.Payment) AS NetPayments, "
                         "TOTAL(A.WHTax) AS WHTaxs, TOTAL(A.FloodTax) AS FloodTaxs, "
                         "TOTAL(A.STax) AS GSTaxs, TOTAL(A.AdvAdj) AS AdvAdjs, "
                         "TOTAL(A.Discount) AS Discounts "
                         "FROM ")
        + rows + QStringLiteral(" INNER JOIN Transactions AS T ON T.TranNo = A.TranNo WHERE ")
        + postedNotCancelled(QStringLiteral("T"))
        + QStringLiteral(" AND A.FYID = ? AND A.CompanyID = ?") + partyFilter
        + QStringLiteral(" GROUP BY A.DocNo, A.TranDate, A.PartyCode") + vendorGroup;
    // The kind is looked up afterwards from the TranNo the group settled on, since MIN gives the
    // number without the rest of its row. A NULL TranNo matches nothing, so TranType is then NULL
    // too.
    return QStringLiteral("SELECT G.DocNo AS DocNo, G.TranDate AS TranDate, "
                          "G.PartyCode AS PartyCode, ")
           + vendorOuter + QStringLiteral("G.TranNo AS TranNo, (SELECT K.TranType FROM ") + t.table
           + QStringLiteral(" AS K WHERE K.TranNo = G.TranNo AND K.TranType IN (") + t.invoiceKinds
           + QStringLiteral(
               ") LIMIT 1) AS TranType, G.TrAmounts AS TrAmounts, "
               "G.TrAmountsExTax AS TrAmountsExTax, G.Payments AS Payments, "
               "G.BalAmt AS BalAmt, G.Returns AS Returns, G.NetPayments AS NetPayments, "
               "G.WHTaxs AS WHTaxs, G.FloodTaxs AS FloodTaxs, G.GSTaxs AS GSTaxs, "
               "G.AdvAdjs AS AdvAdjs, G.Discounts AS Discounts FROM (")
           + grouped + QStringLiteral(") AS G");
}

} // namespace

QString openBalancesSql(Side side, bool forOneParty)
{
    return groupedBalancesSql(side, forOneParty, false);
}

QString openItemsSql(Side side, bool forOneParty)
{
    // The kept balances (platform/db/openitembalances.h) hold every group with its figures;
    // a partial index holds the open ones alone, in the year's list order or by party in date
    // order, so that only open items are read.
    const bool vendor = tablesOf(side).vendorInvoice;
    // Gives AgingDrBalances or AgingCrBalances.
    const QString kept = tablesOf(side).table + QStringLiteral("Balances");
    // DocNo and PartyCode break ties, so items of the same date keep a fixed order from one call
    // to the next.
    const QString order = vendor ? QStringLiteral("B.TranDate, B.VendorInvNo, B.DocNo, B.PartyCode")
                                 : QStringLiteral("B.TranDate, B.DocNo, B.PartyCode");
    // Column names must stay those of groupedBalancesSql, because openItemOf finds them by name.
    // Groups without an invoice row and those settled or overpaid are left out; SQLite can use a
    // partial index just when the query's own conditions imply the index's, so changing these two
    // tests can cost the index.
    return QStringLiteral(
               "SELECT B.DocNo AS DocNo, B.TranDate AS TranDate, B.PartyCode AS PartyCode, ")
           + (vendor ? QStringLiteral("B.VendorInvNo AS VendorInvNo, ") : QString())
           + QStringLiteral(
               "B.TranNo AS TranNo, B.TranType AS TranType, B.TrAmounts AS TrAmounts, "
               "B.TrAmountsExTax AS TrAmountsExTax, B.Payments AS Payments, B.BalAmt AS BalAmt, "
               "B.Returns AS Returns, B.NetPayments AS NetPayments, B.WHTaxs AS WHTaxs, "
               "B.FloodTaxs AS FloodTaxs, B.GSTaxs AS GSTaxs, B.AdvAdjs AS AdvAdjs, "
               "B.Discounts AS Discounts FROM ")
           + kept + QStringLiteral(" AS B WHERE B.FYID = ? AND B.CompanyID = ?")
           + (forOneParty ? QStringLiteral(" AND B.PartyCode = ?") : QString())
           + QStringLiteral(" AND B.TranNo IS NOT NULL AND B.BalAmt > 0 ORDER BY ") + order;
}

namespace {

// The items a query of openBalancesSql's columns gives; nullopt with *error when it fails.
std::optional<QList<OpenItem>> readItems(const Connection &connection, const QString &sql,
                                         const QVariantList &params, Side side, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    // An inactive query is a failed one; a query that ran and found nothing goes on and returns an
    // empty list.
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // The columns are looked up by name once: a lookup by name on the query rebuilds its
    // record each time.
    const QSqlRecord record = query.record();
    QHash<QString, int> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.insert(record.fieldName(i), i);
    QList<OpenItem> items;
    while (query.next())
        items << openItemOf(
            [&](const QString &column) { return query.value(columns.value(column, -1)); }, side);
    return items;
}

} // namespace

std::optional<QList<OpenItem>> partyBalances(const Connection &connection, const Scope &scope,
                                             Side side, qint64 partyCode, qint64 excludeTranNo,
                                             QString *error)
{
    // Grouped live, since the kept figures already include the rows of the document to be left
    // out.
    return readItems(connection, groupedBalancesSql(side, true, true),
                     scopeParams(scope) << partyCode << excludeTranNo, side, error);
}

std::optional<QList<OpenItem>> settledBalances(const Connection &connection, const Scope &scope,
                                               Side side, qint64 partyCode, qint64 excludeTranNo,
                                               const QList<qint64> &docNos, QString *error)
{
    // Needed because a count of 0 makes groupedBalancesSql drop the number filter, which would
    // return every item of the party instead of none.
    if (docNos.isEmpty())
        return QList<OpenItem>{};
    QVariantList params = scopeParams(scope) << partyCode << excludeTranNo;
    // One value per placeholder, after the excluded document. Filtering is by number alone, so
    // items sharing a number but differing in date all come back, and a number given twice does no
    // harm.
    for (qint64 docNo : docNos)
        params << docNo;
    return readItems(connection, groupedBalancesSql(side, true, true, docNos.size()), params, side,
                     error);
}

OpenItem openItemOf(const std::function<QVariant(const QString &)> &value, Side side)
{
    OpenItem item;
    item.docNo = value(QStringLiteral("DocNo")).toLongLong();
    // Keeps the yyyy-MM-dd part, so a stored date followed by a time still parses; text that is no
    // date gives an invalid QDate.
    item.tranDate =
        QDate::fromString(value(QStringLiteral("TranDate")).toString().left(10), Qt::ISODate);
    item.partyCode = value(QStringLiteral("PartyCode")).toLongLong();
    // The receivables statements have no such column, so it is not asked for.
    if (side == Side::Payables)
        item.vendorInvNo = value(QStringLiteral("VendorInvNo")).toString();
    // NULL reads as 0, so a tranNo of 0 marks an item without an invoice row of its own.
    item.tranNo = value(QStringLiteral("TranNo")).toLongLong();
    item.tranType = value(QStringLiteral("TranType")).toInt();
    item.amount = value(QStringLiteral("TrAmounts")).toDouble();
    item.baseExTax = value(QStringLiteral("TrAmountsExTax")).toDouble();
    item.settled = value(QStringLiteral("Payments")).toDouble();
    // Taken as SQL rounded it; recomputing it from amount and settled would bring the
    // floating-point remainder back.
    item.balance = value(QStringLiteral("BalAmt")).toDouble();
    item.returns = value(QStringLiteral("Returns")).toDouble();
    item.netPayments = value(QStringLiteral("NetPayments")).toDouble();
    item.whTaxes = value(QStringLiteral("WHTaxs")).toDouble();
    item.floodTaxes = value(QStringLiteral("FloodTaxs")).toDouble();
    item.salesTaxes = value(QStringLiteral("GSTaxs")).toDouble();
    item.advancesAdjusted = value(QStringLiteral("AdvAdjs")).toDouble();
    item.discounts = value(QStringLiteral("Discounts")).toDouble();
    return item;
}

std::optional<QList<OpenItem>> openItems(const Connection &connection, const Scope &scope,
                                         Side side, std::optional<qint64> partyCode, QString *error)
{
    // partyCode decides both the extra value and, through has_value below, the extra placeholder;
    // the two must stay in step.
    QVariantList params = scopeParams(scope);
    if (partyCode)
        params << *partyCode;
    return readItems(connection, openItemsSql(side, partyCode.has_value()), params, side, error);
}

} // namespace meridex::CountingRules

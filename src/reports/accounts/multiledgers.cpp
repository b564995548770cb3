#include "reports/accounts/multiledgers.h"

#include "base/sqltext.h"
#include "reports/accounts/balanceside.h"

namespace meridex {

namespace {

using CountingRules::documentCounts;

// %1: the WITH clause's CTEs before Acc (the split months' sums L), each followed by ", ";
// %2: the opening difference of account a; %3: its movement; %4: the account selection.
// Each account's figures are looked up through the account as its row is read, so that the
// first ledgers come before the later accounts are summed.
const QString AccountsSql =
    QStringLiteral("WITH %1Acc AS (SELECT a.AccCode AS AccCode, a.AccName AS AccountName, "
                   "%2 AS OpDiff, %3 AS ClDiff FROM AccLevel3 a WHERE %4) "
                   "SELECT AccCode, AccountName, ABS(OpDiff) AS OpBalance, %5 AS OpStatus, "
                   "ABS(ClDiff) AS ClBalance, %6 AS ClStatus FROM Acc ORDER BY AccCode");

// A sum of account a's counted lines: kept month totals of the months no date splits (their Day
// the month's first day), plus its sum in L (the split months' lines, by account) when a month
// is split. sumOf is over Day and Diff (debit less credit).
BoundQuery accountSum(const CountingRules::Scope &scope, const QList<QDate> &months,
                      const QString &name, const QString &sumOf, const QVariantList &values)
{
    BoundQuery sum{
        QStringLiteral("((SELECT TOTAL(") + sumOf
            + QStringLiteral(") FROM (SELECT m.Month || '-01' AS Day, m.Debit - m.Credit "
                             "AS Diff FROM AccountMonthTotals m WHERE m.FYID = ? AND "
                             "m.CompanyID = ? AND m.AccCode = a.AccCode"),
        values + CountingRules::scopeParams(scope)};
    for (const QDate &first : months) {
        sum.sql += QStringLiteral(" AND m.Month <> ?");
        sum.params << first.toString(QStringLiteral("yyyy-MM"));
    }
    sum.sql += QStringLiteral("))");
    if (!months.isEmpty())
        sum.sql += QStringLiteral(" + IFNULL((SELECT L.") + name
                   + QStringLiteral(" FROM L WHERE L.AccCode = a.AccCode), 0)");
    sum.sql += QLatin1Char(')');
    return sum;
}

// Account by account (the chosen accounts in code order, each one's lines in date order through
// the kept AccountLineDates), so that a ledger's first lines are read without sorting the year's
// lines, nor even its own: the busiest account's first page waits for no other line. LineDate is
// the document's TranDate and DocNo its number, so the order is the ledger's (date, number,
// document, then Serial) and the stored running balances' (storeRunningBalances). %1: the period on
// LineDate; %2: the account selection; %3: the counted documents. The unary + keeps a range of
// codes on the accounts: carried over to the lines, it would read them by the range instead of
// each account's own, and sort them.
const QString LinesSql = QStringLiteral(
    "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, "
    "IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS TranRefShort, "
    "s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, s.Credit AS Credit, "
    "s.Balance AS Balance, s.Status AS Status, s.Serial AS Serial, t.FYID AS FYID, "
    "t.CompanyID AS CompanyID, t.Posted AS Posted, t.Cancel AS Cancel "
    "FROM AccLevel3 a CROSS JOIN AccountLineDates d ON d.CompanyID = ? AND d.FYID = ? "
    "AND d.AccCode = +a.AccCode INNER JOIN SubTransactions s ON s.Serial = d.Serial "
    "INNER JOIN Transactions t ON t.TranNo = s.TranNo "
    "INNER JOIN TranType k ON k.TranType = t.TranType "
    "WHERE %1 AND (s.Debit <> 0 OR s.Credit <> 0) AND %2 AND %3 "
    "ORDER BY a.AccCode, d.LineDate, d.DocNo, d.TranNo, d.Serial");

} // namespace

ShapedQuery multiLedgersQuery(const CountingRules::Scope &scope, const MultiLedgerRequest &request)
{
    const QVariant from = sqlDate(request.from);
    const QVariant to = sqlDate(request.to);
    const QString period = request.period ? QStringLiteral("d.LineDate >= ? AND d.LineDate <= ?")
                                          : QStringLiteral("1");

    // Opening and closing from the kept month totals: before the from date, and up to the to
    // date with a period; the lines of a month a date splits are summed once for every account.
    const QDate beforeFrom = request.from.addDays(-1);
    QList<QDate> splits{beforeFrom};
    if (request.period)
        splits << request.to;
    const QList<QDate> months = CountingRules::splitMonths(splits);
    const QString opening = QStringLiteral("CASE WHEN Day <= ? THEN Diff END");
    const QString movement = request.period
                                 ? QStringLiteral("CASE WHEN Day > ? AND Day <= ? THEN Diff END")
                                 : QStringLiteral("Diff");
    QVariantList movementValues;
    if (request.period)
        movementValues << sqlDate(beforeFrom) << to;
    ShapedQuery parent;
    QString with;
    if (!months.isEmpty()) {
        with = QStringLiteral("L AS MATERIALIZED (SELECT AccCode, TOTAL(") + opening
               + QStringLiteral(") AS OpDiff, TOTAL(") + movement
               + QStringLiteral(") AS Movement FROM (SELECT s.AccCode AS AccCode, t.TranDate AS "
                                "Day, IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) AS Diff FROM "
                                "Transactions t INNER JOIN SubTransactions s ON s.TranNo = "
                                "t.TranNo WHERE ")
               + documentCounts(QStringLiteral("t")) + QStringLiteral(" AND (");
        parent.params << sqlDate(beforeFrom) << movementValues << CountingRules::scopeParams(scope);
        for (qsizetype i = 0; i < months.size(); ++i) {
            with += (i == 0 ? QString() : QStringLiteral(" OR "))
                    + QStringLiteral("(t.TranDate >= ? AND t.TranDate < ?)");
            parent.params << sqlDate(months.at(i)) << sqlDate(months.at(i).addMonths(1));
        }
        with += QStringLiteral(")) GROUP BY AccCode), ");
    }
    const BoundQuery openingSum =
        accountSum(scope, months, QStringLiteral("OpDiff"), opening, {sqlDate(beforeFrom)});
    const BoundQuery movementSum =
        accountSum(scope, months, QStringLiteral("Movement"), movement, movementValues);
    // Without a period the closing is the whole year's movement; with one, the opening and the
    // period's movement.
    const BoundQuery closing =
        request.period ? BoundQuery{openingSum.sql + QStringLiteral(" + ") + movementSum.sql,
                                    openingSum.params + movementSum.params}
                       : movementSum;
    QVariantList selectionParams;
    const QString selection =
        request.selection.condition(QStringLiteral("a"), selectionParams, false);
    parent.sql = AccountsSql.arg(with, openingSum.sql, closing.sql, selection,
                                 BalanceSide::sql(QStringLiteral("OpDiff")),
                                 BalanceSide::sql(QStringLiteral("ClDiff")));
    parent.params << openingSum.params << closing.params << selectionParams;

    ShapedQuery lines;
    QVariantList lineSelectionParams;
    lines.sql = LinesSql.arg(
        period, request.selection.condition(QStringLiteral("a"), lineSelectionParams, false),
        documentCounts(QStringLiteral("t")));
    lines.params << scope.companyId << scope.fyid;
    if (request.period)
        lines.params << from << to;
    lines.params << lineSelectionParams << CountingRules::scopeParams(scope);

    parent.chapters.append(
        {QStringLiteral("ChildCmd"), QStringLiteral("AccCode"), QStringLiteral("AccCode"), lines});
    return parent;
}

} // namespace meridex

#include "reports/accounts/multiledgers.h"

#include "base/sqltext.h"
#include "reports/accounts/balanceside.h"

namespace meridex {

namespace {

using CountingRules::documentCounts;

// The account rows of the year as kept by month: AccCode, Day (the month's first day) and Diff
// (debits less credits), for the months no date of splits splits (a month ending on its date is
// not split), and the counted lines of the months they split (Day their TranDate), so that
// "Day <= d" holds exactly for the lines dated on or before d. Placeholders in the text's order.
BoundQuery keptAccountRows(const CountingRules::Scope &scope, const QList<QDate> &splits)
{
    QList<QDate> months;
    for (const QDate &date : splits) {
        if (!date.isValid() || date.day() == date.daysInMonth())
            continue;
        const QDate first(date.year(), date.month(), 1);
        if (!months.contains(first))
            months << first;
    }
    BoundQuery rows{QStringLiteral("SELECT M.AccCode AS AccCode, M.Month || '-01' AS Day, "
                                   "M.Debit - M.Credit AS Diff FROM AccountMonthTotals AS M "
                                   "WHERE M.FYID = ? AND M.CompanyID = ?"),
                    CountingRules::scopeParams(scope)};
    for (const QDate &first : std::as_const(months)) {
        rows.sql += QStringLiteral(" AND M.Month <> ?");
        rows.params << first.toString(QStringLiteral("yyyy-MM"));
    }
    for (const QDate &first : std::as_const(months)) {
        rows.sql += QStringLiteral(" UNION ALL SELECT s.AccCode, t.TranDate, IFNULL(s.Debit, 0) - "
                                   "IFNULL(s.Credit, 0) FROM Transactions t INNER JOIN "
                                   "SubTransactions s ON s.TranNo = t.TranNo WHERE ")
                    + documentCounts(QStringLiteral("t"))
                    + QStringLiteral(" AND t.TranDate >= ? AND t.TranDate < ?");
        rows.params << CountingRules::scopeParams(scope) << sqlDate(first)
                    << sqlDate(first.addMonths(1));
    }
    return rows;
}

// %1: the kept rows; %2: the period condition on their Day ("1" for the whole year); %3: the
// account selection.
const QString AccountsSql =
    QStringLiteral("WITH Bal AS (SELECT r.AccCode AS AccCode, "
                   "TOTAL(CASE WHEN r.Day <= ? THEN r.Diff END) AS OpDiff, "
                   "TOTAL(CASE WHEN %2 THEN r.Diff END) AS Movement "
                   "FROM (%1) AS r GROUP BY r.AccCode), "
                   "Acc AS (SELECT a.AccCode AS AccCode, a.AccName AS AccountName, "
                   "IFNULL(b.OpDiff, 0) AS OpDiff, %4 + IFNULL(b.Movement, 0) AS ClDiff "
                   "FROM AccLevel3 a LEFT JOIN Bal b ON a.AccCode = b.AccCode WHERE %3) "
                   "SELECT AccCode, AccountName, ABS(OpDiff) AS OpBalance, %5 AS OpStatus, "
                   "ABS(ClDiff) AS ClBalance, %6 AS ClStatus FROM Acc ORDER BY AccCode");

// Account by account (the accounts in code order, each one's lines through the account index and
// ordered on their own), so that the first ledger is read without sorting the year's lines.
const QString LinesSql = QStringLiteral(
    "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, "
    "IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS TranRefShort, "
    "s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, s.Credit AS Credit, "
    "s.Balance AS Balance, s.Status AS Status, s.Serial AS Serial, t.FYID AS FYID, "
    "t.CompanyID AS CompanyID, t.Posted AS Posted, t.Cancel AS Cancel "
    "FROM AccLevel3 a CROSS JOIN SubTransactions s ON s.AccCode = a.AccCode "
    "INNER JOIN Transactions t ON t.TranNo = s.TranNo "
    "INNER JOIN TranType k ON k.TranType = t.TranType "
    "WHERE %1 AND (s.Debit <> 0 OR s.Credit <> 0) AND %2 AND %3 "
    "ORDER BY a.AccCode, t.TranDate, s.Serial");

} // namespace

ShapedQuery multiLedgersQuery(const CountingRules::Scope &scope, const MultiLedgerRequest &request)
{
    const QVariant from = sqlDate(request.from);
    const QVariant to = sqlDate(request.to);
    const QString period = request.period ? QStringLiteral("t.TranDate >= ? AND t.TranDate <= ?")
                                          : QStringLiteral("1");

    // Opening and closing from the kept month totals: before the from date, and up to the to
    // date with a period.
    const QDate beforeFrom = request.from.addDays(-1);
    QList<QDate> splits{beforeFrom};
    if (request.period)
        splits << request.to;
    const BoundQuery kept = keptAccountRows(scope, splits);
    ShapedQuery parent;
    QVariantList selectionParams;
    const QString selection =
        request.selection.condition(QStringLiteral("a"), selectionParams, false);
    parent.sql = AccountsSql.arg(
        kept.sql, request.period ? QStringLiteral("r.Day > ? AND r.Day <= ?") : QStringLiteral("1"),
        selection, request.period ? QStringLiteral("IFNULL(b.OpDiff, 0)") : QStringLiteral("0"),
        BalanceSide::sql(QStringLiteral("OpDiff")), BalanceSide::sql(QStringLiteral("ClDiff")));
    parent.params << sqlDate(beforeFrom);
    if (request.period)
        parent.params << sqlDate(beforeFrom) << to;
    parent.params << kept.params << selectionParams;

    ShapedQuery lines;
    QVariantList lineSelectionParams;
    lines.sql = LinesSql.arg(
        period, request.selection.condition(QStringLiteral("a"), lineSelectionParams, false),
        documentCounts(QStringLiteral("t")));
    if (request.period)
        lines.params << from << to;
    lines.params << lineSelectionParams << CountingRules::scopeParams(scope);

    parent.chapters.append(
        {QStringLiteral("ChildCmd"), QStringLiteral("AccCode"), QStringLiteral("AccCode"), lines});
    return parent;
}

} // namespace meridex

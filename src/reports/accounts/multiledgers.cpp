#include "reports/accounts/multiledgers.h"

#include "base/sqltext.h"
#include "reports/accounts/balanceside.h"

namespace meridex {

namespace {

using CountingRules::documentCounts;

// %1: the kept rows; %2: the period condition on their Day ("1" for the whole year); %3: the
// account selection.
const QString AccountsSql =
    QStringLiteral("WITH Bal AS (SELECT r.AccCode AS AccCode, "
                   "TOTAL(CASE WHEN r.Day <= ? THEN r.Debit - r.Credit END) AS OpDiff, "
                   "TOTAL(CASE WHEN %2 THEN r.Debit - r.Credit END) AS Movement "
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
    const BoundQuery kept = CountingRules::keptAccountRows(scope, splits);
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

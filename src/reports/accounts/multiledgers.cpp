#include "reports/accounts/multiledgers.h"

#include "base/sqltext.h"
#include "reports/accounts/balanceside.h"

namespace meridex {

namespace {

using CountingRules::documentCounts;

// %1: the lines' period condition ("1" for the whole year); %2: the account selection.
const QString AccountsSql = QStringLiteral(
    "WITH Bal AS (SELECT s.AccCode AS AccCode, "
    "TOTAL(CASE WHEN t.TranDate < ? THEN IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) END) AS OpDiff, "
    "TOTAL(CASE WHEN %1 THEN IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) END) AS Movement "
    "FROM Transactions t INNER JOIN SubTransactions s ON t.TranNo = s.TranNo "
    "WHERE %3 GROUP BY s.AccCode), "
    "Acc AS (SELECT a.AccCode AS AccCode, a.AccName AS AccountName, "
    "IFNULL(b.OpDiff, 0) AS OpDiff, %4 + IFNULL(b.Movement, 0) AS ClDiff "
    "FROM AccLevel3 a LEFT JOIN Bal b ON a.AccCode = b.AccCode WHERE %2) "
    "SELECT AccCode, AccountName, ABS(OpDiff) AS OpBalance, %5 AS OpStatus, "
    "ABS(ClDiff) AS ClBalance, %6 AS ClStatus FROM Acc ORDER BY AccCode");

const QString LinesSql = QStringLiteral(
    "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, "
    "IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS TranRefShort, "
    "s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, s.Credit AS Credit, "
    "s.Balance AS Balance, s.Status AS Status, s.Serial AS Serial, t.FYID AS FYID, "
    "t.CompanyID AS CompanyID, t.Posted AS Posted, t.Cancel AS Cancel "
    "FROM TranType k INNER JOIN Transactions t ON k.TranType = t.TranType "
    "INNER JOIN SubTransactions s ON t.TranNo = s.TranNo "
    "INNER JOIN AccLevel3 a ON a.AccCode = s.AccCode "
    "WHERE %1 AND (s.Debit <> 0 OR s.Credit <> 0) AND %2 AND %3 "
    "ORDER BY s.AccCode, t.TranDate, s.Serial");

} // namespace

ShapedQuery multiLedgersQuery(const CountingRules::Scope &scope, const MultiLedgerRequest &request)
{
    const QVariant from = sqlDate(request.from);
    const QVariant to = sqlDate(request.to);
    const QString period = request.period ? QStringLiteral("t.TranDate >= ? AND t.TranDate <= ?")
                                          : QStringLiteral("1");

    ShapedQuery parent;
    QVariantList selectionParams;
    const QString selection =
        request.selection.condition(QStringLiteral("a"), selectionParams, false);
    parent.sql = AccountsSql.arg(
        period, selection, documentCounts(QStringLiteral("t")),
        request.period ? QStringLiteral("IFNULL(b.OpDiff, 0)") : QStringLiteral("0"),
        BalanceSide::sql(QStringLiteral("OpDiff")), BalanceSide::sql(QStringLiteral("ClDiff")));
    parent.params << from;
    if (request.period)
        parent.params << from << to;
    parent.params << CountingRules::scopeParams(scope) << selectionParams;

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

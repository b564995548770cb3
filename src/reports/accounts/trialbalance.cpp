#include "reports/accounts/trialbalance.h"

#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "reports/accounts/balanceside.h"

namespace meridex::TrialBalance {

namespace {

// The year's account rows (CountingRules::keptAccountRows) split so that "Day <= first - 1"
// (before first) and "Day <= last" (up to last) hold exactly.
BoundQuery keptRows(const CountingRules::Scope &scope, const QDate &first, const QDate &last)
{
    return CountingRules::keptAccountRows(scope, {first.addDays(-1), last});
}

// Debits and credits per account code up to a date, also of a code missing from the chart (its
// "a" columns null), the codes with a counted line up to the date. %1: a condition on the account
// "a"; %2: the kept rows split at the date. Placeholders: %2's, %1's, then the date.
const QString AccountSumsCte =
    QStringLiteral("AccountSums AS (SELECT x.AccCode AS AccCode, TOTAL(x.Debit) AS Debit1, "
                   "TOTAL(x.Credit) AS Credit1 FROM (%2) x "
                   "LEFT JOIN AccLevel3 a ON a.AccCode = x.AccCode "
                   "WHERE %1 AND x.Day <= ? GROUP BY x.AccCode HAVING TOTAL(x.Lines) > 0)");

// AccountSums read from the stored sums: the codes with a line up to last. %1: a condition on
// the account "a". Placeholders: %1's.
const QString StoredAccountSumsCte =
    QStringLiteral("AccountSums AS (SELECT p.AccCode AS AccCode, p.CDebits AS Debit1, "
                   "p.CCredits AS Credit1 FROM temp.TrialBalanceSums p "
                   "LEFT JOIN AccLevel3 a ON a.AccCode = p.AccCode WHERE %1 AND p.CLines > 0)");

// Whether the account row under alias (null when the code is missing from the chart) stands
// in the chart under a main type.
QString placed(const QString &alias)
{
    return QStringLiteral("(") + alias
           + QStringLiteral(".AccCode IS NOT NULL AND EXISTS (SELECT 1 "
                            "FROM AccLevel1 pl WHERE pl.TypeID = ")
           + alias + QStringLiteral(".Level1ID))");
}

// The account's name; one not placed in the chart is marked so.
QString accountName(const QString &alias)
{
    return QStringLiteral("CASE WHEN ") + placed(alias) + QStringLiteral(" THEN ") + alias
           + QStringLiteral(".AccName ELSE IFNULL(") + alias
           + QStringLiteral(".AccName || ' ', '') || '") + TrialBalance::notInChart()
           + QStringLiteral("' END");
}

// Its main type and sub type; the group of the accounts not in the chart for one not placed.
QString groupColumns(const QString &alias)
{
    const QString group = QString::number(TrialBalance::NotInChartGroup);
    return QStringLiteral("CASE WHEN ") + placed(alias) + QStringLiteral(" THEN ") + alias
           + QStringLiteral(".Level1ID ELSE ") + group
           + QStringLiteral(" END AS Level1ID, CASE WHEN ") + placed(alias)
           + QStringLiteral(" THEN ") + alias + QStringLiteral(".Level2ID ELSE ") + group
           + QStringLiteral(" END AS Level2ID");
}

// The trial balances' condition: "All" is every counted line, in the chart or not.
QString balanceCondition(const AccountSelection &selection, QVariantList &params)
{
    if (selection.kind == AccountSelection::Kind::All)
        return QStringLiteral("1 = 1");
    return selection.condition(QStringLiteral("a"), params, true);
}

// One account's balance split into a debit and a credit column, from its sums Debit1, Credit1.
QString balanceColumns()
{
    const QString diff = QStringLiteral("(m.Debit1 - m.Credit1)");
    const QString debitSide = QStringLiteral("ROUND(") + diff + QStringLiteral(", 2) >= 0");
    return QStringLiteral("m.Debit1 AS Debit1, m.Credit1 AS Credit1, ") + diff
           + QStringLiteral(" AS Diff, CASE WHEN ") + debitSide + QStringLiteral(" THEN ") + diff
           + QStringLiteral(" END AS Debits, CASE WHEN NOT ") + debitSide
           + QStringLiteral(" THEN -") + diff + QStringLiteral(" END AS Credits, CASE WHEN ")
           + debitSide + QStringLiteral(" THEN ") + diff
           + QStringLiteral(" ELSE 0 END AS Debits2, CASE WHEN NOT ") + debitSide
           + QStringLiteral(" THEN -") + diff + QStringLiteral(" ELSE 0 END AS Credits2");
}

// The sums of a main type or sub type over its accounts' sums m.
QString typeSumColumns()
{
    const QString diff = QStringLiteral("(TOTAL(m.Debit1) - TOTAL(m.Credit1))");
    return QStringLiteral("TOTAL(m.Debit1) AS TDebits, TOTAL(m.Credit1) AS TCredits, ") + diff
           + QStringLiteral(" AS TDiff, ABS(") + diff + QStringLiteral(") AS TBalance, ")
           + BalanceSide::sql(diff) + QStringLiteral(" AS TStatus");
}

// The WITH clause of AccountSums up to date, with its parameters and conditionParams (those of
// accountCondition) in the text's order.
BoundQuery sumsCte(const CountingRules::Scope &scope, const QString &accountCondition,
                   const QVariantList &conditionParams, const QDate &date, Sums sums)
{
    if (sums == Sums::Stored)
        return {QStringLiteral("WITH ") + StoredAccountSumsCte.arg(accountCondition),
                conditionParams};
    const BoundQuery kept = CountingRules::keptAccountRows(scope, {date});
    return {QStringLiteral("WITH ") + AccountSumsCte.arg(accountCondition, kept.sql),
            kept.params + conditionParams + QVariantList{sqlDate(date)}};
}

// The row of the group of accounts not placed in the chart, after a level's rows (idColumn,
// nameColumn, and typeColumn when given): their sums over AccountSums, none when there are none.
QString notInChartGroup(const QString &idColumn, const QString &nameColumn,
                        const QString &typeColumn)
{
    const QString group = QString::number(TrialBalance::NotInChartGroup);
    return QStringLiteral(" UNION ALL SELECT ") + group + QStringLiteral(" AS ") + idColumn
           + QStringLiteral(", '") + TrialBalance::notInChart() + QStringLiteral("' AS ")
           + nameColumn + QStringLiteral(", ")
           + (typeColumn.isEmpty()
                  ? QString()
                  : group + QStringLiteral(" AS ") + typeColumn + QStringLiteral(", "))
           + typeSumColumns()
           + QStringLiteral(
               " FROM AccountSums m LEFT JOIN AccLevel3 a ON a.AccCode = m.AccCode WHERE NOT ")
           + placed(QStringLiteral("a")) + QStringLiteral(" GROUP BY 1");
}

// Level1 and level2 of the grouped print data: the types' closing sums up to date.
ShapedQuery typeLevels(const CountingRules::Scope &scope, const AccountSelection &selection,
                       const QDate &date, const ShapedQuery &accounts, Sums source)
{
    using Kind = AccountSelection::Kind;
    ShapedQuery level1;
    ShapedQuery level2;
    const BoundQuery sums = sumsCte(scope, QStringLiteral("1 = 1"), {}, date, source);
    if (selection.kind == Kind::SubType) {
        level1.sql = sums.sql + QStringLiteral(" SELECT l1.TypeID AS TypeID, l1.Type AS Type, ")
                     + typeSumColumns()
                     + QStringLiteral(
                         " FROM AccLevel1 l1 INNER JOIN AccLevel2 l2 ON l1.TypeID = l2.TypeID "
                         "INNER JOIN AccLevel3 a ON l2.Level2ID = a.Level2ID "
                         "LEFT JOIN AccountSums m ON m.AccCode = a.AccCode "
                         "WHERE l2.Level2ID = ? GROUP BY l1.TypeID, l1.Type ORDER BY l1.TypeID");
        level1.params = sums.params;
        level1.params << selection.level2Id;
    } else {
        level1.sql =
            sums.sql + QStringLiteral(" SELECT l1.TypeID AS TypeID, l1.Type AS Type, ")
            + typeSumColumns()
            + QStringLiteral(" FROM AccLevel1 l1 INNER JOIN AccLevel3 a ON l1.TypeID = a.Level1ID "
                             "LEFT JOIN AccountSums m ON m.AccCode = a.AccCode WHERE ")
            + (selection.kind == Kind::MainType ? QStringLiteral("l1.TypeID = ?")
                                                : QStringLiteral("1 = 1"))
            + QStringLiteral(" GROUP BY l1.TypeID, l1.Type")
            + (selection.kind == Kind::All
                   ? notInChartGroup(QStringLiteral("TypeID"), QStringLiteral("Type"), {})
                   : QString())
            + QStringLiteral(" ORDER BY TypeID");
        level1.params = sums.params;
        if (selection.kind == Kind::MainType)
            level1.params << selection.typeId;
    }

    level2.sql =
        sums.sql
        + QStringLiteral(" SELECT l2.Level2ID AS Level2ID, l2.L2AccName AS L2AccName, "
                         "l2.TypeID AS TypeID, ")
        + typeSumColumns()
        + QStringLiteral(" FROM AccLevel2 l2 INNER JOIN AccLevel3 a ON l2.Level2ID = a.Level2ID "
                         "LEFT JOIN AccountSums m ON m.AccCode = a.AccCode WHERE ")
        + placed(QStringLiteral("a")) + QStringLiteral(" AND ")
        + (selection.kind == Kind::SubType    ? QStringLiteral("l2.Level2ID = ?")
           : selection.kind == Kind::MainType ? QStringLiteral("l2.TypeID = ?")
                                              : QStringLiteral("1 = 1"))
        + QStringLiteral(" GROUP BY l2.Level2ID, l2.L2AccName, l2.TypeID")
        + (selection.kind == Kind::All ? notInChartGroup(
               QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID"))
                                       : QString())
        + QStringLiteral(" ORDER BY TypeID, Level2ID");
    level2.params = sums.params;
    if (selection.kind == Kind::SubType)
        level2.params << selection.level2Id;
    else if (selection.kind == Kind::MainType)
        level2.params << selection.typeId;

    level2.chapters.append({QStringLiteral("level3"), QStringLiteral("Level2ID"),
                            QStringLiteral("Level2ID"), accounts});
    level1.chapters.append(
        {QStringLiteral("level2"), QStringLiteral("TypeID"), QStringLiteral("TypeID"), level2});
    return level1;
}

// The accounts of a balance query ending in its ORDER BY as the chapter level3 of the grouped
// print data: by sub type first, so that the print-out streams them (shapedReportData).
ShapedQuery bySubType(const BoundQuery &rows)
{
    const QString order = QStringLiteral(" ORDER BY ");
    const qsizetype at = rows.sql.lastIndexOf(order) + order.size();
    return {rows.sql.left(at) + QStringLiteral("Level2ID, ") + rows.sql.mid(at), rows.params, {}};
}

// Per account: opening sums before first, closing sums up to last, the codes with a counted
// line in either. %1: the account condition on "a" and "e"; %2: the kept rows (keptRows).
// Placeholders: the day before first twice, last twice, %2's, %1's, the day before first and
// last.
const QString PeriodSumsCte =
    QStringLiteral("PeriodSums AS (SELECT x.AccCode AS AccCode, "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Debit END) AS ODebits, "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Credit END) AS OCredits, "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Debit END) AS CDebits, "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Credit END) AS CCredits FROM (%2) x "
                   "LEFT JOIN AccLevel3 a ON a.AccCode = x.AccCode "
                   "LEFT JOIN Employees e ON a.EmpID = e.EmpID "
                   "WHERE %1 AND (x.Day <= ? OR x.Day <= ?) GROUP BY x.AccCode "
                   "HAVING TOTAL(x.Lines) > 0)");

// PeriodSums read from the stored sums. %1: the account condition on "a" and "e". Placeholders:
// %1's.
const QString StoredPeriodSumsCte = QStringLiteral(
    "PeriodSums AS (SELECT p.AccCode AS AccCode, p.ODebits AS ODebits, p.OCredits AS OCredits, "
    "p.CDebits AS CDebits, p.CCredits AS CCredits FROM temp.TrialBalanceSums p "
    "LEFT JOIN AccLevel3 a ON a.AccCode = p.AccCode "
    "LEFT JOIN Employees e ON a.EmpID = e.EmpID WHERE %1)");

// %1: the PeriodSums CTE; %2: the account condition; %3, %4: the sides of ODiff and CDiff;
// %5: the extra condition on the closing balance; %6: the name, %7: the main and sub type.
// The codes are the chart's and those of the lines missing from it.
const QString PeriodBalancesSql = QStringLiteral(
    "WITH %1, "
    "Codes AS (SELECT AccCode FROM AccLevel3 UNION SELECT AccCode FROM PeriodSums), "
    "Bal AS (SELECT c.AccCode AS AccCode, %6 AS AccName, a.EmpID AS EmpID, "
    "IFNULL(p.ODebits, 0) - IFNULL(p.OCredits, 0) AS ODiff, "
    "IFNULL(p.CDebits, 0) - IFNULL(p.ODebits, 0) AS Debits, "
    "IFNULL(p.CCredits, 0) - IFNULL(p.OCredits, 0) AS Credits, "
    "IFNULL(p.CDebits, 0) - IFNULL(p.CCredits, 0) AS CDiff, "
    "%7, e.Department AS Department, "
    "a.SectorID AS SectorID, a.Region1ID AS Region1ID, a.Region2ID AS Region2ID "
    "FROM Codes c LEFT JOIN AccLevel3 a ON a.AccCode = c.AccCode "
    "LEFT JOIN PeriodSums p ON c.AccCode = p.AccCode "
    "LEFT JOIN Employees e ON a.EmpID = e.EmpID WHERE %2) "
    "SELECT AccCode, AccName, EmpID, ODiff, ABS(ODiff) AS OBalance, %3 AS OStatus, Debits, "
    "Credits, CDiff, ABS(CDiff) AS CBalance, %4 AS CStatus, Level1ID, Level2ID, Department, "
    "SectorID, Region1ID, Region2ID FROM Bal%5 ORDER BY AccCode");

} // namespace

QString notInChart()
{
    return QStringLiteral("(not in the chart of accounts)");
}

namespace {

BoundQuery asOnDate(const CountingRules::Scope &scope, const AccountSelection &selection,
                    const QDate &date, Sums sums)
{
    QVariantList conditionParams;
    const QString condition = balanceCondition(selection, conditionParams);
    BoundQuery query = sumsCte(scope, condition, conditionParams, date, sums);
    query.sql +=
        QStringLiteral(" SELECT m.AccCode AS AccCode, ") + accountName(QStringLiteral("a"))
        + QStringLiteral(" AS AccName, ") + groupColumns(QStringLiteral("a")) + QStringLiteral(", ")
        + balanceColumns()
        + QStringLiteral(" FROM AccountSums m LEFT JOIN AccLevel3 a ON a.AccCode = m.AccCode "
                         "WHERE NOT ")
        + BalanceSide::isZeroSql(QStringLiteral("m.Debit1 - m.Credit1"))
        + QStringLiteral(" ORDER BY m.AccCode");
    return query;
}

BoundQuery periodBalances(const CountingRules::Scope &scope, const QDate &first, const QDate &last,
                          const QString &accountCondition, const QVariantList &conditionParams,
                          bool nonZeroClosingOnly, Sums sums)
{
    const BoundQuery kept = keptRows(scope, first, last);
    const QVariant beforeFirst = sqlDate(first.addDays(-1));
    const QVariant to = sqlDate(last);
    BoundQuery query;
    query.sql = PeriodBalancesSql.arg(
        sums == Sums::Stored ? StoredPeriodSumsCte.arg(accountCondition)
                             : PeriodSumsCte.arg(accountCondition, kept.sql),
        accountCondition, BalanceSide::sql(QStringLiteral("ODiff")),
        BalanceSide::sql(QStringLiteral("CDiff")),
        nonZeroClosingOnly
            ? QStringLiteral(" WHERE NOT ") + BalanceSide::isZeroSql(QStringLiteral("CDiff"))
            : QString(),
        accountName(QStringLiteral("a")), groupColumns(QStringLiteral("a")));
    if (sums == Sums::Stored)
        query.params << conditionParams << conditionParams;
    else
        query.params << beforeFirst << beforeFirst << to << to << kept.params << conditionParams
                     << beforeFirst << to << conditionParams;
    return query;
}

} // namespace

bool storeSums(const Connection &connection, const CountingRules::Scope &scope, const QDate &first,
               const QDate &last, QString *error)
{
    // Per account code with a counted line dated before first or up to last: the debits and
    // credits before first and up to last and how many lines are dated up to last.
    const BoundQuery kept = keptRows(scope, first, last);
    const QVariant beforeFirst = sqlDate(first.addDays(-1));
    const QVariant to = sqlDate(last);
    return connection.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TrialBalanceSums "
                                          "(AccCode INTEGER, ODebits REAL, OCredits REAL, "
                                          "CDebits REAL, CCredits REAL, CLines INTEGER)"),
                           {}, error)
           && connection.exec(QStringLiteral("DELETE FROM temp.TrialBalanceSums"), {}, error)
           && connection.exec(
               QStringLiteral(
                   "INSERT INTO temp.TrialBalanceSums (AccCode, ODebits, OCredits, CDebits, "
                   "CCredits, CLines) SELECT x.AccCode, "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Debit END), "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Credit END), "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Debit END), "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Credit END), "
                   "TOTAL(CASE WHEN x.Day <= ? THEN x.Lines END) FROM (")
                   + kept.sql
                   + QStringLiteral(") x WHERE x.Day <= ? OR x.Day <= ? GROUP BY x.AccCode "
                                    "HAVING TOTAL(x.Lines) > 0"),
               QVariantList{beforeFirst, beforeFirst, to, to, to} + kept.params
                   + QVariantList{beforeFirst, to},
               error);
}

BoundQuery asOnDate(const CountingRules::Scope &scope, const AccountSelection &selection,
                    const QDate &date)
{
    return asOnDate(scope, selection, date, Sums::FromLines);
}

ShapedQuery groupedAsOnDate(const CountingRules::Scope &scope, const AccountSelection &selection,
                            const QDate &date, Sums sums)
{
    return typeLevels(scope, selection, date, bySubType(asOnDate(scope, selection, date, sums)),
                      sums);
}

BoundQuery periodBalances(const CountingRules::Scope &scope, const QDate &first, const QDate &last,
                          const QString &accountCondition, const QVariantList &conditionParams,
                          bool nonZeroClosingOnly)
{
    return periodBalances(scope, first, last, accountCondition, conditionParams, nonZeroClosingOnly,
                          Sums::FromLines);
}

BoundQuery forPeriod(const CountingRules::Scope &scope, const AccountSelection &selection,
                     const QDate &first, const QDate &last)
{
    QVariantList params;
    const QString condition = balanceCondition(selection, params);
    return periodBalances(scope, first, last, condition, params);
}

ShapedQuery groupedForPeriod(const CountingRules::Scope &scope, const AccountSelection &selection,
                             const QDate &first, const QDate &last, Sums sums)
{
    QVariantList params;
    // The accounts of a sub type, and under "All" those not placed in the chart.
    const QString condition = (selection.kind == AccountSelection::Kind::All
                                   ? QStringLiteral("(a.Level2ID > 0 OR NOT ")
                                         + placed(QStringLiteral("a")) + QStringLiteral(")")
                                   : QStringLiteral("a.Level2ID > 0"))
                              + QStringLiteral(" AND ")
                              + selection.condition(QStringLiteral("a"), params, false);
    return typeLevels(scope, selection, last,
                      bySubType(periodBalances(scope, first, last, condition, params, false, sums)),
                      sums);
}

} // namespace meridex::TrialBalance

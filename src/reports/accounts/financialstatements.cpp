/*
 * Prepares the figures of the balance sheet and the income statement from the kept account rows.
 * The balance sheet takes two steps: fillWorkTable stores its balances in TempBS, and printData
 * then describes queries that read them back, so the fill has to come first. The income statement
 * has no work table; its query sums the movements when it runs. Both share the credit less debit
 * sum per main type and return nested queries, each child linked to its parent by the column it is
 * ordered by first.
 */
#include "reports/accounts/financialstatements.h"

#include "base/formats.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex {

namespace {

using CountingRules::keptAccountRows;

const QString PeriodDate = QStringLiteral("mmmm dd, yyyy");

// The profit row reaches the print-out through its component: printData lists components from
// FSNature and attaches TempBS rows by NatureID, so component 30 must exist there on side 1 or 2.
constexpr int ProfitTypeId = 9999;
constexpr int ProfitComponent = 30;

// Credit less debit per main type over the kept account rows x (CountingRules::keptAccountRows).
// %1: the kept rows; %2: an extra condition on x.Day.
const QString TypeMovementsSql =
    QStringLiteral("SELECT a.Level1ID AS Level1ID, TOTAL(x.Credit) - TOTAL(x.Debit) AS Dif "
                   "FROM (%1) AS x INNER JOIN AccLevel3 a ON a.AccCode = x.AccCode WHERE 1 = 1%2 "
                   "GROUP BY a.Level1ID");

// Without a GROUP BY this gives exactly one row, and TOTAL makes it 0 rather than NULL when no
// line matches. Credits of 500 and debits of 300 give a profit of 200; a loss comes out negative.
const QString ProfitSql = QStringLiteral(
    "SELECT TOTAL(x.Credit) - TOTAL(x.Debit) FROM (%1) AS x "
    "INNER JOIN AccLevel3 a ON a.AccCode = x.AccCode "
    "INNER JOIN AccLevel1 l1 ON l1.TypeID = a.Level1ID "
    "INNER JOIN FSNature n ON n.NatureID = l1.NatureID INNER JOIN FS f ON f.FSID = n.FSID "
    "WHERE f.FSID >= 3%2");

// Dif is credit less debit, so side 1 turns the sign: debits of 800 and credits of 300 give Dif
// -500, stored as 500. The LEFT JOIN keeps main types without movement, at 0.
const QString MainTypeRowsSql =
    QStringLiteral("INSERT INTO TempBS (TypeID, NatureID, Type, Balance) "
                   "SELECT l1.TypeID, l1.NatureID, l1.Type, "
                   "CASE WHEN n.FSID = 1 THEN -IFNULL(b.Dif, 0) ELSE IFNULL(b.Dif, 0) END "
                   "FROM FSNature n INNER JOIN AccLevel1 l1 ON n.NatureID = l1.NatureID "
                   "LEFT JOIN (%1) AS b ON l1.TypeID = b.Level1ID "
                   "WHERE n.FSID = 1 OR n.FSID = 2 ORDER BY l1.TypeID");

// Lines on an account missing from the chart, or on one without a main type, listed on side 1
// (debit less credit) in a component of their own, a row per account code with a counted line:
// the sides still balance. %1: the kept rows; %2: an extra condition on x.Day.
constexpr int NotInChartComponent = 999999999;

// HAVING tests the number of lines and not the balance, so a code whose debits and credits cancel
// out is still listed, with 0. A missing name makes the whole inner concatenation NULL, which
// IFNULL turns into nothing, leaving no double space.
const QString NotInChartRowsSql =
    QStringLiteral("INSERT INTO TempBS (TypeID, NatureID, Type, Balance) "
                   "SELECT x.AccCode, %3, x.AccCode || ' ' || IFNULL(a.AccName || ' ', '') || "
                   "'(not in the chart of accounts)', TOTAL(x.Debit) - TOTAL(x.Credit) "
                   "FROM (%1) AS x LEFT JOIN AccLevel3 a ON a.AccCode = x.AccCode "
                   "WHERE (a.AccCode IS NULL OR NOT EXISTS (SELECT 1 FROM AccLevel1 l1 WHERE "
                   "l1.TypeID = a.Level1ID))%2 "
                   "GROUP BY x.AccCode HAVING TOTAL(x.Lines) > 0 ORDER BY x.AccCode");

// Returns false so that a caller can set the message and leave in one statement; a null error is
// allowed.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

namespace BalanceSheetReport {

QString dateLine(const QDate &date)
{
    return QStringLiteral("As On  ") + Formats::format(date, PeriodDate);
}

bool fillWorkTable(Connection &connection, const CountingRules::Scope &scope,
                   const std::optional<QDate> &onDate, QString *error, double *profit)
{
    // The kept month totals, and the lines of the month the date splits.
    const BoundQuery kept = keptAccountRows(scope, onDate ? QList<QDate>{*onDate} : QList<QDate>{});
    // Starts with AND because each template puts it after a complete WHERE condition; without a
    // date it vanishes and no value is bound for it.
    const QString dateCondition = onDate ? QStringLiteral(" AND x.Day <= ?") : QString();
    // The kept rows' values come first and the date last, the order of the placeholders in all
    // three sums, so one list serves them all.
    QVariantList params = kept.params;
    if (onDate)
        params << sqlDate(*onDate);

    // The delete and the inserts are committed together, so a failure part way does not leave a
    // half-filled TempBS.
    Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(error, QStringLiteral("Cannot begin a transaction on the data file."));
    // A local string is needed because error may be null, and a result of 0 is a valid profit that
    // cannot signal a failure.
    QString queryError;
    const QVariant result =
        connection.scalar(ProfitSql.arg(kept.sql, dateCondition), params, &queryError);
    if (!queryError.isEmpty())
        return fail(error, queryError);
    const double amount = result.toDouble();
    // The chain stops at the first failing statement, so its message is not overwritten by a later
    // one. The old rows must go before the first insert.
    const bool filled =
        connection.exec(QStringLiteral("DELETE FROM TempBS"), {}, error)
        && connection.exec(QStringLiteral("INSERT INTO TempBS (TypeID, NatureID, Type, Balance) "
                                          "VALUES (?, ?, ?, ?)"),
                           {ProfitTypeId, ProfitComponent,
                            QStringLiteral("Profit / (Loss) For The Period"), amount},
                           error)
        && connection.exec(MainTypeRowsSql.arg(TypeMovementsSql.arg(kept.sql, dateCondition)),
                           params, error)
        && connection.exec(
            NotInChartRowsSql.arg(kept.sql, dateCondition, QString::number(NotInChartComponent)),
            params, error);
    if (!filled || !transaction.commit(error))
        return false;
    // Set only after the commit, so on failure the caller's value stays as it was.
    if (profit)
        *profit = amount;
    return true;
}

ShapedQuery printData()
{
    ShapedQuery details;
    details.sql = QStringLiteral("SELECT * FROM TempBS ORDER BY NatureID, TypeID");
    ShapedQuery natures;
    // The second SELECT adds the heading for accounts outside the chart only when fillWorkTable
    // stored such rows. Its fixed FSID of 1 attaches it to side 1, and its large NatureID sorts it
    // after smaller ones.
    natures.sql =
        QStringLiteral(
            "SELECT NatureID, FSID, AccNatureTop FROM FSNature WHERE FSID = 1 OR FSID = 2 "
            "UNION ALL SELECT %1, 1, 'Accounts Not in the Chart' "
            "WHERE EXISTS (SELECT 1 FROM TempBS WHERE NatureID = %1) "
            "ORDER BY FSID, NatureID")
            .arg(NotInChartComponent);
    natures.chapters.append({QStringLiteral("DetailCmd"), QStringLiteral("NatureID"),
                             QStringLiteral("NatureID"), details});
    ShapedQuery sides;
    sides.sql = QStringLiteral("SELECT * FROM FS WHERE FSID = 1 OR FSID = 2 ORDER BY FSID");
    sides.chapters.append(
        {QStringLiteral("NatureCmd"), QStringLiteral("FSID"), QStringLiteral("FSID"), natures});
    return sides;
}

} // namespace BalanceSheetReport

namespace IncomeStatementReport {

Period period(PeriodOption option, const QDate &yearStart, const QDate &today, const QDate &upto,
              const QDate &from, const QDate &to)
{
    const auto endedOn = [](const QDate &end) -> QString {
        return QStringLiteral("For The Period Ended On  ") + Formats::format(end, PeriodDate);
    };
    switch (option) {
    case PeriodOption::ToDate: return {yearStart, today, endedOn(today)};
    case PeriodOption::Upto: return {yearStart, upto, endedOn(upto)};
    case PeriodOption::Range: break;
    }
    return {from, to,
            QStringLiteral("For The Period From  ") + Formats::format(from, PeriodDate)
                + QStringLiteral("  To  ") + Formats::format(to, PeriodDate)};
}

std::optional<QString> periodRefusal(PeriodOption option, const QDate &from, const QDate &to)
{
    // Only a range is checked, since the window passes its picker dates under every option and
    // unused ones must not block the others.
    if (option == PeriodOption::Range && from > to)
        return QStringLiteral("The ending date should be greater than the beginning date.");
    return std::nullopt;
}

ShapedQuery printData(const CountingRules::Scope &scope, const QDate &start, const QDate &end)
{
    // The kept month totals, and the lines of the months the period's bounds split: a row
    // counts when "Day <= start - 1" does not hold and "Day <= end" does.
    const QDate before = start.addDays(-1);
    const BoundQuery kept = keptAccountRows(scope, {before, end});
    ShapedQuery types;
    types.sql =
        QStringLiteral("SELECT l1.Type AS Type, l1.NatureID AS NatureID, "
                       "IFNULL(b.Dif, 0) AS Diff FROM AccLevel1 l1 LEFT JOIN (%1) AS b "
                       "ON l1.TypeID = b.Level1ID ORDER BY l1.NatureID, l1.TypeID")
            .arg(TypeMovementsSql.arg(kept.sql, QStringLiteral(" AND x.Day > ? AND x.Day <= ?")));
    // The values follow the placeholders: first those inside the kept rows, then the two bounds.
    // The lower bound is exclusive, so a start on the 10th is bound as the 9th and lines of the
    // 10th count.
    types.params = kept.params;
    types.params << sqlDate(before) << sqlDate(end);
    ShapedQuery heads;
    // Neither this query nor the one for main types filters by statement part; the links on FSID
    // and NatureID pick what belongs under parts 3 and 4.
    heads.sql = QStringLiteral("SELECT * FROM FSNature ORDER BY FSID, NatureID");
    heads.chapters.append({QStringLiteral("ChildCmd"), QStringLiteral("NatureID"),
                           QStringLiteral("NatureID"), types});
    ShapedQuery mainHeads;
    mainHeads.sql = QStringLiteral("SELECT * FROM FS WHERE FSID = 3 OR FSID = 4 ORDER BY FSID");
    mainHeads.chapters.append(
        {QStringLiteral("Heads"), QStringLiteral("FSID"), QStringLiteral("FSID"), heads});
    return mainHeads;
}

} // namespace IncomeStatementReport
} // namespace meridex

/*
 * Values the stock on hand at a date and stores the figure in the financial year's closing-stock
 * document. The value is quantity times a cost column kept on each item, so revalue() and
 * writeChange() refresh the average costs first, then call stockValue(), then write(), all inside
 * one transaction. stockValue() only reads, and takes the cheapest of three routes that gives the
 * right answer. Failures travel up as false or nullopt, with the text in *error.
 */
#include "domain/closingstock.h"

#include "base/accounttypes.h"
#include "domain/costing.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex::ClosingStock {

namespace {

// %1: the cost column; %2: the kept stock rows (CountingRules::keptStockRows).
const QString ValueSql =
    QStringLiteral("SELECT TOTAL(q.Bal * IFNULL(i.%1, 0)) FROM ("
                   "SELECT r.ItemCode AS ItemCode, TOTAL(r.StockIn - r.StockOut) AS Bal "
                   "FROM (%2) AS r WHERE r.Day <= ? GROUP BY r.ItemCode) AS q "
                   "INNER JOIN StockLevel3 i ON q.ItemCode = i.ItemCode "
                   "WHERE ")
    + ServiceCategory::outsideServices(QStringLiteral("i.CatID"));

// The same value from the year's kept quantities per item: what every counted line of the year
// adds up to. %1: the cost column.
const QString YearValueSql =
    QStringLiteral("SELECT TOTAL(q.Quantity * IFNULL(i.%1, 0)) FROM ItemStockTotals AS q "
                   "INNER JOIN StockLevel3 i ON q.ItemCode = i.ItemCode "
                   "WHERE q.CompanyID = ? AND q.FYID = ? AND ")
    + ServiceCategory::outsideServices(QStringLiteral("i.CatID"));

// Whether a counted document of the year with stock lines is dated after (%1 ">") or on or
// before (%1 "<=") the date: the date index finds the first such document, or none.
const QString CountedLineSql = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM Transactions AS T WHERE T.CompanyID = ? AND T.FYID = ? "
    "AND T.TranDate %1 ? AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
    "AND EXISTS (SELECT 1 FROM StockFlow AS S WHERE S.TranNo = T.TranNo))");

// Should a year hold several such documents, the lowest TranNo is the one used each time. The
// company is not part of the search; write() sets it on the document found.
const QString DocumentSql = QStringLiteral(
    "SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ? ORDER BY TranNo LIMIT 1");

// Gives back false so that a caller can report and leave in one statement. yearBounds() uses it
// for the text alone, as it has to return nullopt.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

struct YearBounds
{
    QDate start;
    QDate end;
};

// The year's first and last days; nullopt (*error) for a year that is not in the file.
std::optional<YearBounds> yearBounds(const Connection &connection, int fyid, QString *error)
{
    QString failure;
    QSqlQuery year = connection.query(QStringLiteral("SELECT FinancialYearStart, FinancialYearEnd "
                                                     "FROM FinancialYear WHERE FYID = ?"),
                                      {fyid}, &failure);
    // An inactive query means that the read failed; an active one without a row means that the
    // year is gone. The two get different texts.
    if (!year.isActive()) {
        fail(error, failure);
        return std::nullopt;
    }
    if (!year.next()) {
        fail(error, QStringLiteral("The financial year is no longer in the data file."));
        return std::nullopt;
    }
    return YearBounds{Formats::parseStoredDate(year.value(0).toString()).date(),
                      Formats::parseStoredDate(year.value(1).toString()).date()};
}

} // namespace

// Tries the year's kept quantities first, then the case of nothing on hand, and only then adds up
// stock rows to the date. With the last counted stock document on 20 March, a closing value for 31
// March comes from the kept quantities, while one for 10 March goes on to the later steps.
std::optional<double> stockValue(const Connection &connection, const CountingRules::Scope &scope,
                                 const QDate &date, Cost cost, QString *error)
{
    // Opening stock is what was there before the day began: for 1 July it counts lines up to 30
    // June, at ValuationCost1. Closing stock includes the day itself, at ValuationCost2.
    const QDate onOrBefore = cost == Cost::Opening ? date.addDays(-1) : date;
    const QString costColumn =
        cost == Cost::Opening ? QStringLiteral("ValuationCost1") : QStringLiteral("ValuationCost2");
    // One value read, or nullopt with the failure in *error.
    const auto read = [&](const QString &sql,
                          const QVariantList &params) -> std::optional<QVariant> {
        QString failure;
        // Success is judged by the failure text and not by the value, so that an empty result is
        // not taken for an error.
        const QVariant value = connection.scalar(sql, params, &failure);
        if (failure.isEmpty())
            return value;
        if (error)
            *error = failure;
        return std::nullopt;
    };
    // A date that no counted line comes after, as a report's date mostly is, takes the year's
    // kept quantities; a date that none comes on or before has nothing on hand.
    const QVariantList dated{scope.companyId, scope.fyid, sqlDate(onOrBefore)};
    const std::optional<QVariant> later = read(CountedLineSql.arg(QStringLiteral(">")), dated);
    if (!later)
        return std::nullopt;
    // Also the route for a year with no counted stock documents at all, since none is later then
    // either.
    if (later->toLongLong() == 0) {
        const std::optional<QVariant> value =
            read(YearValueSql.arg(costColumn), {scope.companyId, scope.fyid});
        return value ? std::optional<double>(value->toDouble()) : std::nullopt;
    }
    const std::optional<QVariant> earlier = read(CountedLineSql.arg(QStringLiteral("<=")), dated);
    if (!earlier)
        return std::nullopt;
    // Nothing on hand is a valid value of zero, unlike nullopt, which callers treat as a failure.
    if (earlier->toLongLong() == 0)
        return 0.0;
    // Otherwise the kept totals by month, and the lines of the month the date falls inside.
    const BoundQuery rows = CountingRules::keptStockRows(scope, {}, {onOrBefore});
    // Both places are filled in one arg() call, so a percent mark followed by a digit inside
    // rows.sql would not be replaced by mistake.
    const QString sql = ValueSql.arg(costColumn, rows.sql);
    QVariantList params = rows.params;
    // The date goes last because its placeholder stands after those of the inner stock rows in the
    // statement.
    params << sqlDate(onOrBefore);
    QSqlQuery query = connection.query(sql, params, error);
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return query.value(0).toDouble();
}

// Moves the closing-stock document to the date and company given and puts the amount on its lines.
// Inside revalue() and writeChange() this transaction is opened within theirs, so Transaction has
// to allow nesting.
bool write(Connection &connection, const CountingRules::Scope &scope, const QDate &date,
           double amount, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(error, QStringLiteral("Cannot begin a transaction on the data file."));
    QString queryError;
    const QVariant tranNo =
        connection.scalar(DocumentSql, {DocKind::ClosingStock, scope.fyid}, &queryError);
    // Checked before the missing document, as a failed read gives no TranNo either and would be
    // reported as the wrong cause.
    if (!queryError.isEmpty())
        return fail(error, queryError);
    if (!tranNo.isValid())
        return fail(error, QStringLiteral("The financial year has no closing-stock document, so "
                                          "the closing stock cannot be valued."));
    // The same amount goes to the debit of one account and the credit of the other, so the
    // document stays balanced: 1500 is written as debit 1500 and credit 1500. The statements are
    // chained so that the first failure stops the rest and the commit.
    return connection.exec(
               QStringLiteral(
                   "UPDATE Transactions SET TranDate = ?, CompanyID = ? WHERE TranNo = ?"),
               {sqlDate(date), scope.companyId, tranNo}, error)
           && connection.exec(QStringLiteral("UPDATE SubTransactions SET Debit = ? "
                                             "WHERE TranNo = ? AND AccCode = ?"),
                              {amount, tranNo, SystemAccount::ClosingInventory}, error)
           && connection.exec(QStringLiteral("UPDATE SubTransactions SET Credit = ? "
                                             "WHERE TranNo = ? AND AccCode = ?"),
                              {amount, tranNo, SystemAccount::ClosingInventoryCredit}, error)
           && transaction.commit(error);
}

bool revalue(Connection &connection, const CountingRules::Scope &scope, const QDate &costStart,
             const QDate &reportDate, QString *error, double *value)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(error, QStringLiteral("Cannot begin a transaction on the data file."));
    // Must come before stockValue(), which multiplies by the costs that this step brings up to
    // date.
    if (!refreshAverageCosts(connection, scope.fyid, scope.companyId, costStart, reportDate, error))
        return false;
    const std::optional<double> closing =
        stockValue(connection, scope, reportDate, Cost::Closing, error);
    if (!closing || !write(connection, scope, reportDate, *closing, error))
        return false;
    // Set before the commit, so a caller may rely on *value only when the result is true.
    if (value)
        *value = *closing;
    return transaction.commit(error);
}

bool revalueYear(Connection &connection, const CountingRules::Scope &scope, QString *error)
{
    const std::optional<YearBounds> year = yearBounds(connection, scope.fyid, error);
    // A year that could not be read has already put its text in *error, and nothing is revalued.
    return year && revalue(connection, scope, year->start, year->end, error);
}

// Updates the costs over the whole year without touching the closing-stock document.
bool refreshYearCosts(Connection &connection, const CountingRules::Scope &scope, QString *error)
{
    const std::optional<YearBounds> year = yearBounds(connection, scope.fyid, error);
    return year
           && refreshAverageCosts(connection, scope.fyid, scope.companyId, year->start, year->end,
                                  error);
}

// Stores the change in stock over a period in place of its closing value: with 1000 at the opening
// and 1400 at the close, 400 is written. A fall from 1000 to 700 gives -300, written with its
// sign. The document is dated at the end of the period.
bool writeChange(Connection &connection, const CountingRules::Scope &scope, const QDate &start,
                 const QDate &end, QString *error, double *change)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(error, QStringLiteral("Cannot begin a transaction on the data file."));
    if (!refreshAverageCosts(connection, scope.fyid, scope.companyId, start, end, error))
        return false;
    // Both values are read after the refresh and inside the same transaction, so they rest on the
    // same set of costs.
    const std::optional<double> opening =
        stockValue(connection, scope, start, Cost::Opening, error);
    if (!opening)
        return false;
    const std::optional<double> closing = stockValue(connection, scope, end, Cost::Closing, error);
    if (!closing || !write(connection, scope, end, *closing - *opening, error))
        return false;
    if (change)
        *change = *closing - *opening;
    return transaction.commit(error);
}

} // namespace meridex::ClosingStock

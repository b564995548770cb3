/*
 * Adds, re-dates and clears financial years, and supplies the number, list query and messages
 * those tasks need. The three writers share one shape: refuse bad input where there is a check,
 * open a transaction, then chain the writes with && so that the first failure skips the rest and
 * the commit comes last. Leaving early therefore leaves the transaction uncommitted. The number
 * from nextYearId is not reserved, so addYear checks the range of the number it is given again.
 */
#include "admin/yearoperations.h"

#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "platform/db/yeardocuments.h"

#include <QDateTime>

namespace meridex::YearOperations {

namespace {

bool startTransaction(const Transaction &transaction, QString *error)
{
    return transaction.isActive() || setDocumentError(error, transactionNotStarted());
}

} // namespace

QString dateRefusal(const QDate &start, const QDate &end)
{
    // An invalid date on either side gets the same refusal as a wrong order, so a default Year is
    // refused too. Equal dates also fail: 1 July to 1 July is refused, 1 July to 2 July passes.
    if (start.isValid() && end.isValid() && end > start)
        return {};
    return QStringLiteral("The ending date should be greater than the beginning date.");
}

QString dateTitle()
{
    return QStringLiteral("Invalid Date");
}

QString yearListSql()
{
    return QStringLiteral("SELECT FYID, FinancialYearStart, FinancialYearEnd, Abbreviation "
                          "FROM FinancialYear ORDER BY Abbreviation");
}

std::optional<int> nextYearId(const Connection &connection, QString *error)
{
    QString failure;
    const QVariant highest =
        connection.scalar(QStringLiteral("SELECT MAX(FYID) FROM FinancialYear"), {}, &failure);
    // Must come before the null test: MAX over an empty table is null as well, so a failed read
    // would otherwise number the new year 1.
    if (!failure.isEmpty()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // Gaps are not filled: stored years 1, 2 and 5 give 6. A highest of 254 gives 255, which still
    // passes; 255 gives 256, which is refused.
    const int next = highest.isNull() ? 1 : highest.toInt() + 1;
    if (next > HighestYearId) {
        setDocumentError(error, QStringLiteral("No more financial years can be added: the highest "
                                               "year number, %1, is taken.")
                                    .arg(HighestYearId));
        return std::nullopt;
    }
    return next;
}

bool addYear(Connection &connection, const Year &year, int userId, const QDateTime &now,
             QString *error)
{
    const QString refusal = dateRefusal(year.start, year.end);
    if (!refusal.isEmpty())
        return setDocumentError(error, refusal);
    if (year.fyid < 1 || year.fyid > HighestYearId)
        return setDocumentError(
            error, QStringLiteral("A financial year is numbered 1 to %1.").arg(HighestYearId));
    Transaction transaction(connection);
    if (!startTransaction(transaction, error))
        return false;
    return connection.exec(
               insertStatement(QStringLiteral("FinancialYear"),
                               {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"}),
               {year.fyid, sqlDate(year.start), sqlDate(year.end),
                financialYearAbbreviation(year.start, year.end)},
               error)
           && insertYearDocuments(connection.database(), year.fyid, year.start, year.end, userId,
                                  now, error)
           && transaction.commit(error);
}

bool changeYear(Connection &connection, const Year &year, int userId, const QDateTime &now,
                QString *error)
{
    // The number itself is not range-checked here; one that matches no stored year is caught by
    // the row count after the update.
    const QString refusal = dateRefusal(year.start, year.end);
    if (!refusal.isEmpty())
        return setDocumentError(error, refusal);
    Transaction transaction(connection);
    if (!startTransaction(transaction, error))
        return false;
    QString failure;
    QSqlQuery update = connection.query(
        QStringLiteral("UPDATE FinancialYear SET FinancialYearStart = ?, FinancialYearEnd = ?, "
                       "Abbreviation = ? WHERE FYID = ?"),
        {sqlDate(year.start), sqlDate(year.end), financialYearAbbreviation(year.start, year.end),
         year.fyid},
        &failure);
    if (!update.isActive())
        return setDocumentError(error, failure);
    // An UPDATE that matches no row still succeeds, so only the count shows that the year is gone.
    // Stopping here keeps its documents from being rewritten without a year row.
    if (update.numRowsAffected() != 1)
        return setDocumentError(error, QStringLiteral("The financial year is no longer in the "
                                                      "data file."));
    return rewriteYearDocuments(connection.database(), year.fyid, year.start, year.end, userId, now,
                                error)
           && transaction.commit(error);
}

QString clearQuestion()
{
    return QStringLiteral("Are you sure, you want to clear your transactions? This is an "
                          "irreversible process and you would not be able to recover your "
                          "transactions once cleared.");
}

bool clearTransactions(Connection &connection, const CountingRules::Scope &scope,
                       const QDate &fyStart, int userId, const QDateTime &now, QString *error)
{
    Transaction transaction(connection);
    if (!startTransaction(transaction, error))
        return false;
    const QVariantList year = CountingRules::scopeParams(scope);
    // The kind is bound ahead of the scope's values because its placeholder stands first. The
    // opening document is written after this delete, which spares only the closing-stock kind and
    // would remove it again.
    return connection.exec(QStringLiteral("DELETE FROM Transactions WHERE TranType <> ? AND "
                                          "FYID = ? AND CompanyID = ?"),
                           QVariantList{DocKind::ClosingStock} + year, error)
           && connection.exec(
               QStringLiteral("DELETE FROM AgingDr WHERE FYID = ? AND CompanyID = ?"), year, error)
           && connection.exec(
               QStringLiteral("DELETE FROM AgingCr WHERE FYID = ? AND CompanyID = ?"), year, error)
           && insertOpeningDocument(connection.database(), scope.fyid, scope.companyId, fyStart,
                                    userId, now, error)
           && transaction.commit(error);
}

} // namespace meridex::YearOperations

/*
 * Reads document numbers from the Transactions table: the next one a series would take, and
 * whether a given one is in use. Both lookups join a fixed statement with the series condition,
 * bind their values in placeholder order, and share one helper that turns a failed read into
 * nullopt. They only read, so asking for a number does not reserve it.
 */
#include "domain/documentnumbers.h"

#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex {

namespace {

QString seriesCondition(NumberSeries series)
{
    return series == NumberSeries::CompanyYear ? QStringLiteral(" AND CompanyID = ? AND FYID = ?")
                                               : QString();
}

// Must stay in step with seriesCondition: CompanyYear gives tranType, companyId and fyId for three
// placeholders, AllYears just tranType for one.
QVariantList seriesParams(int tranType, int companyId, int fyId, NumberSeries series)
{
    QVariantList params = {tranType};
    if (series == NumberSeries::CompanyYear)
        params << companyId << fyId;
    return params;
}

// The one row of a query that always returns one; nullopt with *error when it failed.
std::optional<QVariant> firstValue(const Connection &connection, const QString &sql,
                                   const QVariantList &params, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (!query.isActive() || !query.next()) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("The document numbers could not be read.")
                                       : failure;
        return std::nullopt;
    }
    return query.value(0);
}

} // namespace

std::optional<qint64> nextDocumentNumber(const Connection &connection, int tranType, int companyId,
                                         int fyId, NumberSeries series, QString *error)
{
    const auto highest =
        firstValue(connection,
                   QStringLiteral("SELECT MAX(DocNo) FROM Transactions WHERE TranType = ?")
                       + seriesCondition(series),
                   seriesParams(tranType, companyId, fyId, series), error);
    if (!highest)
        return std::nullopt;
    // MAX over no rows still returns a row, holding NULL, so an empty series gives 1; a highest of
    // 41 gives 42.
    return highest->isNull() ? 1 : highest->toLongLong() + 1;
}

std::optional<bool> documentNumberUsed(const Connection &connection, int tranType, qint64 docNo,
                                       int companyId, int fyId, NumberSeries series, QString *error)
{
    QVariantList params = seriesParams(tranType, companyId, fyId, series);
    // DocNo is the first placeholder of the statement below, ahead of TranType.
    params.prepend(docNo);
    const auto found = firstValue(
        connection,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Transactions WHERE DocNo = ? AND TranType = ?")
            + seriesCondition(series) + QStringLiteral(")"),
        params, error);
    if (!found)
        return std::nullopt;
    return found->toInt() != 0;
}

} // namespace meridex

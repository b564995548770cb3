#include "domain/documentnumbers.h"

#include "platform/db/connection.h"

namespace meridex {

namespace {

QString seriesCondition(NumberSeries series)
{
    return series == NumberSeries::CompanyYear
               ? QStringLiteral(" AND CompanyID = ? AND FYID = ?")
               : QString();
}

QVariantList seriesParams(int tranType, int companyId, int fyId, NumberSeries series)
{
    QVariantList params = {tranType};
    if (series == NumberSeries::CompanyYear)
        params << companyId << fyId;
    return params;
}

} // namespace

qint64 nextDocumentNumber(Connection &connection, int tranType, int companyId, int fyId,
                          NumberSeries series)
{
    const QVariant highest = connection.scalar(
        QStringLiteral("SELECT MAX(DocNo) FROM Transactions WHERE TranType = ?")
            + seriesCondition(series),
        seriesParams(tranType, companyId, fyId, series));
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

bool documentNumberUsed(Connection &connection, int tranType, qint64 docNo, int companyId,
                        int fyId, NumberSeries series)
{
    QVariantList params = seriesParams(tranType, companyId, fyId, series);
    params.prepend(docNo);
    return connection
        .scalar(QStringLiteral("SELECT 1 FROM Transactions WHERE DocNo = ? AND TranType = ?")
                    + seriesCondition(series) + QStringLiteral(" LIMIT 1"),
                params)
        .isValid();
}

} // namespace meridex

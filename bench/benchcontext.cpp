#include "benchcontext.h"

#include "platform/db/connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex::Bench {

QString answer(double value)
{
    return QString::number(value + 0.0, 'f', 2);
}

QString rows(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" rows");
}

qint64 rawNextDocNo(Connection &raw, int kind)
{
    return raw.scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions WHERE "
                                     "CompanyID = 1 AND FYID = 1 AND TranType = ?"),
                      {kind})
        .toLongLong();
}

QString rawRows(Connection &connection, const QString &sql, const QVariantList &params)
{
    QString error;
    QSqlQuery query = connection.query(sql, params, &error);
    if (!query.isActive())
        fail(error);
    const int columns = query.record().count();
    qsizetype count = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            query.value(i);
        ++count;
    }
    return rows(count);
}

QString rawValue(Connection &connection, const QString &sql, const QVariantList &params)
{
    QString error;
    const QVariant value = connection.scalar(sql, params, &error);
    if (!error.isEmpty())
        fail(error);
    return answer(value.toDouble());
}

} // namespace meridex::Bench

#include "documents/common/documentstestdata.h"

#include "platform/db/connection.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace meridex::TestData {

qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date)
{
    QString error;
    QSqlQuery query = connection.query(
        QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, CompanyID, "
                       "FYID, Posted, Cancel, InvLedger, UserAdded, UserEdited, EmpID) "
                       "VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0, 1, 1, 0)"),
        {docNo, docNo, date, tranType, companyId, fyId}, &error);
    EXPECT_TRUE(query.isActive()) << error.toStdString();
    return query.lastInsertId().toLongLong();
}

QStringList rowsOf(const Connection &connection, const QString &sql, const QVariantList &params)
{
    QStringList rows;
    QString error;
    QSqlQuery query = connection.query(sql, params, &error);
    EXPECT_TRUE(query.isActive()) << error.toStdString();
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace meridex::TestData

#pragma once

#include "platform/db/connection.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/execcounted.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace meridex {

// One statement prepared once and run for many rows (the lines of a document, the rows a
// carry-forward adds), each run with its values bound in the placeholders' order.
class PreparedStatement
{
public:
    PreparedStatement(Connection &connection, const QString &sql)
        : mQuery(connection.database()), mFilePath(connection.filePath())
    {
        mPrepared = mQuery.prepare(sql);
    }
    // Runs the statement with values bound in order; false with *error on failure.
    bool run(const QVariantList &values, QString *error)
    {
        if (mPrepared) {
            for (int i = 0; i < values.size(); ++i)
                mQuery.bindValue(i, values[i]);
            QString failure;
            if (execCounted(mQuery, &failure))
                return true;
            if (error)
                *error = engineFailure(failure, mFilePath);
            return false;
        }
        if (error)
            *error = engineFailure(mQuery.lastError(), mFilePath);
        return false;
    }
    int rowsAffected() const { return mQuery.numRowsAffected(); }

private:
    QSqlQuery mQuery;
    QString mFilePath;
    bool mPrepared = false;
};

} // namespace meridex

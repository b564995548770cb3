/*
 * Inserts one row by a prepared statement run through execCounted, and tells a caller's mismatched
 * lists apart from the engine's own failures.
 */
#include "platform/db/insertrow.h"

#include "base/sqltext.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/execcounted.h"

#include <QSqlError>
#include <QSqlQuery>

namespace meridex {

bool insertRow(QSqlDatabase db, const QString &table, const QStringList &columns,
               const QVariantList &values, QString *error, qint64 *newKey)
{
    QSqlQuery query(db);
    // The sizes are compared first, so a mismatch is never prepared or run.
    bool ok = columns.size() == values.size() && query.prepare(insertStatement(table, columns));
    // Keeps the text of a failed prepare; execCounted puts its own here when the run fails.
    QString failure = query.lastError().text();
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = execCounted(query, &failure);
    }
    if (!ok) {
        if (error)
            *error = columns.size() != values.size()
                         ? QStringLiteral("%1: %2 columns but %3 values.")
                               .arg(table)
                               .arg(columns.size())
                               .arg(values.size())
                         : engineFailure(failure, db.databaseName());
        return false;
    }
    // Read from the query that ran the insert; after a failure *newKey keeps its old value.
    if (newKey)
        *newKey = query.lastInsertId().toLongLong();
    return true;
}

} // namespace meridex

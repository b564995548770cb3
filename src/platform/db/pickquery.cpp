/*
 * Runs one of a pick list's two queries and turns its rows into maps keyed by lower-case field
 * name: empty typed text takes the full query without parameters, other text the filtering one
 * with its single bound pattern.
 */
#include "platform/db/pickquery.h"

#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

std::optional<QList<QVariantMap>> pickEntries(const Connection &connection, const PickQuery &query,
                                              const QString &typed, QString *error)
{
    const QString pattern = query.typedWildcards ? likeContainsPattern(typed) : likeContains(typed);
    QSqlQuery rows = typed.isEmpty() ? connection.query(query.fullSql, {}, error)
                                     : connection.query(query.filterSql, {pattern}, error);
    if (!rows.isActive())
        return std::nullopt;
    QList<QVariantMap> entries;
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QVariantMap entry;
        // Of two columns whose names differ only in case, the later one's value stays.
        for (int i = 0; i < record.count(); ++i)
            entry.insert(record.fieldName(i).toLower(), record.value(i));
        entries.append(entry);
    }
    return entries;
}

} // namespace meridex

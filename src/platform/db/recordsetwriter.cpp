// Writes record-set rows back to their update table with bound values.

#include "platform/db/connection.h"
#include "platform/db/recordsetdata.h"
#include "base/sqltext.h"

#include <QDateTime>
#include <QRegularExpression>

namespace meridex {

namespace {

// Dates and times go into the file as ISO text, yes/no as 0/1.
QVariant storageValue(const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDate: return sqlDate(value.toDate());
    case QMetaType::QDateTime: return sqlDateTime(value.toDateTime());
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    default: return value;
    }
}

bool differs(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    if (a.metaType() == b.metaType())
        return a != b;
    return a.toString() != b.toString();
}

// Reads the columns of the update table, and with them its key when none was given.
bool loadTableColumns(RecordSet::Data &data, bool takeKey, QString *error)
{
    if (data.table.isEmpty())
        return setError(error, QStringLiteral("The record set has no table to write to."));
    QString failure;
    QSqlQuery query = data.connection->query(
        QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {data.table}, &failure);
    if (!query.isActive())
        return setError(error, failure);
    QList<QPair<int, QString>> key;
    QString integerKey;
    data.tableColumns.clear();
    while (query.next()) {
        const QString name = query.value(0).toString();
        data.tableColumns.insert(name.toCaseFolded(), name);
        if (const int position = query.value(2).toInt(); position > 0) {
            key.append({position, name});
            if (query.value(1).toString().trimmed().compare(QLatin1String("integer"),
                                                            Qt::CaseInsensitive)
                == 0)
                integerKey = name;
        }
    }
    if (data.tableColumns.isEmpty())
        return setError(error, QStringLiteral("There is no table %1 to write to.").arg(data.table));
    if (takeKey) {
        std::sort(key.begin(), key.end());
        data.keyColumns.clear();
        for (const auto &column : std::as_const(key))
            data.keyColumns.append(column.second);
        // A single INTEGER PRIMARY KEY is the row id: the file assigns it when none is given.
        data.autoKey = key.size() == 1 ? integerKey : QString();
    }
    return true;
}

bool ensureTableColumns(RecordSet::Data &data, QString *error)
{
    return !data.tableColumns.isEmpty() || loadTableColumns(data, false, error);
}

// The table's own name of a record-set column, or empty when the table has no such column.
QString tableColumn(const RecordSet::Data &data, int field)
{
    return data.tableColumns.value(data.fields.at(field).toCaseFolded());
}

// "k1 = ? AND k2 = ?" with the key's stored values; false when the key cannot be read.
bool keyCondition(const RecordSet::Data &data, const RecordRow &row, QString *sql,
                  QVariantList *params, QString *error)
{
    if (data.keyColumns.isEmpty())
        return setError(error,
                        QStringLiteral("The table %1 has no key, so its rows cannot be changed.")
                            .arg(data.table));
    QStringList parts;
    for (const QString &key : data.keyColumns) {
        const int field = data.indexOf(key);
        if (field < 0)
            return setError(error,
                            QStringLiteral("The key column %1 is not in the record set.").arg(key));
        parts.append(quoteIdentifier(data.tableColumns.value(key.toCaseFolded(), key))
                     + QStringLiteral(" = ?"));
        params->append(storageValue(row.stored.at(field)));
    }
    *sql = parts.join(QStringLiteral(" AND "));
    return true;
}

} // namespace

namespace RecordWriter {

void detectUpdateTable(RecordSet::Data &data)
{
    // Only a plain "SELECT ... FROM <table> [alias] [WHERE ...] [ORDER BY ...]" is writable.
    static const QRegularExpression notPlain(
        QStringLiteral(R"(\b(JOIN|UNION|GROUP\s+BY|DISTINCT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(
        QStringLiteral(
            R"(^\s*SELECT\s.+?\sFROM\s+(\[[^\]]+\]|"[^"]+"|[A-Za-z_][A-Za-z0-9_]*))"
            R"((?:\s+(?:AS\s+)?[A-Za-z_][A-Za-z0-9_]*)?\s*(?:(?:WHERE|ORDER\s+BY)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (notPlain.match(data.sql).hasMatch())
        return;
    const QRegularExpressionMatch match = plain.match(data.sql);
    if (!match.hasMatch())
        return;
    QString table = match.captured(1);
    if (table.startsWith(QLatin1Char('[')) || table.startsWith(QLatin1Char('"')))
        table = table.mid(1, table.size() - 2);
    data.table = table;
    if (!loadTableColumns(data, true, nullptr))
        data.table.clear(); // a view or a missing table: nothing to write to
}

bool insertRow(RecordSet::Data &data, const RecordRow &row, QVariant *newKey, QString *error)
{
    if (!ensureTableColumns(data, error))
        return false;
    QStringList columns;
    QVariantList params;
    for (int i = 0; i < data.fields.size(); ++i) {
        const QString column = tableColumn(data, i);
        // Null values are left to the column's default (and the row id to the file).
        if (column.isEmpty() || row.values.at(i).isNull() || columns.contains(column))
            continue;
        columns.append(column);
        params.append(storageValue(row.values.at(i)));
    }
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(data.table))
            : insertStatement(data.table, columns);
    QString failure;
    QSqlQuery query = data.connection->query(sql, params, &failure);
    if (!query.isActive())
        return setError(error, failure);
    if (newKey)
        *newKey = query.lastInsertId();
    return true;
}

bool updateRow(RecordSet::Data &data, const RecordRow &row, QString *error)
{
    if (!ensureTableColumns(data, error))
        return false;
    QStringList assignments;
    QVariantList params;
    for (int i = 0; i < data.fields.size(); ++i) {
        const QString column = tableColumn(data, i);
        if (column.isEmpty() || !differs(row.stored.at(i), row.values.at(i)))
            continue;
        const QString assignment = quoteIdentifier(column) + QStringLiteral(" = ?");
        if (assignments.contains(assignment))
            continue;
        assignments.append(assignment);
        params.append(storageValue(row.values.at(i)));
    }
    if (assignments.isEmpty())
        return true;
    QString condition;
    if (!keyCondition(data, row, &condition, &params, error))
        return false;
    QString failure;
    QSqlQuery query = data.connection->query(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(quoteIdentifier(data.table), assignments.join(QStringLiteral(", ")), condition),
        params, &failure);
    if (!query.isActive())
        return setError(error, failure);
    // Not finding the row would lose the edit without a word.
    if (query.numRowsAffected() == 0)
        return setError(
            error,
            QStringLiteral("The row to update was not found in %1; it may have been changed or "
                           "deleted elsewhere.")
                .arg(data.table));
    return true;
}

bool deleteRow(RecordSet::Data &data, const RecordRow &row, QString *error)
{
    if (!ensureTableColumns(data, error))
        return false;
    QString condition;
    QVariantList params;
    if (!keyCondition(data, row, &condition, &params, error))
        return false;
    QString failure;
    // A row already gone (for instance by a delete cascade) counts as deleted.
    return data.connection->exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                                     .arg(quoteIdentifier(data.table), condition),
                                 params, &failure)
           || setError(error, failure);
}

} // namespace RecordWriter

} // namespace meridex

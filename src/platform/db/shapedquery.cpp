// Hierarchical record sets built from ordinary queries: every parent row is related to the
// child rows whose child column equals its parent column.

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetdata.h"

namespace meridex {

namespace {

bool holdsNumbers(const RecordSet::Data &data, int column)
{
    for (const RecordRow &row : data.rows) {
        if (isNumberType(row.values.at(column)))
            return true;
    }
    return false;
}

// The value under which a row is related. Numbers relate numerically (1 and 1.0 and '1' are one
// key) when either side holds numbers; otherwise texts relate without regard to case. A null
// relates to nothing.
QString relationKey(const QVariant &value, bool numeric)
{
    if (value.isNull())
        return {};
    if (numeric) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return QStringLiteral("n") + QString::number(number, 'g', 17);
    }
    return QStringLiteral("t") + value.toString().toCaseFolded();
}

} // namespace

QSharedPointer<RecordSet::Data> buildShapedData(Connection &connection, const ShapedQuery &query,
                                                QString *error)
{
    auto data = QSharedPointer<RecordSet::Data>::create();
    data->connection = &connection;
    data->sql = query.sql;
    data->params = query.params;
    if (!fetchRows(connection, query.sql, query.params, *data, error))
        return {};

    for (const ShapedQuery::Chapter &chapter : query.chapters) {
        const QSharedPointer<RecordSet::Data> child =
            buildShapedData(connection, chapter.child, error);
        if (!child)
            return {};
        const int parentColumn = data->indexOf(chapter.parentColumn);
        const int childColumn = child->indexOf(chapter.childColumn);
        if (parentColumn < 0 || childColumn < 0) {
            setError(error,
                     QStringLiteral(
                         "The chapter %1 relates %2 to %3, but the queries have no such column.")
                         .arg(chapter.name, chapter.parentColumn, chapter.childColumn));
            return {};
        }
        const bool numeric = holdsNumbers(*data, parentColumn) || holdsNumbers(*child, childColumn);

        QHash<QString, QList<int>> childRows; // in the child query's order
        for (int r = 0; r < child->rows.size(); ++r) {
            const QString key = relationKey(child->rows.at(r).values.at(childColumn), numeric);
            if (!key.isEmpty())
                childRows[key].append(r);
        }
        ChapterLink link;
        link.name = chapter.name;
        link.child = child;
        link.rowsOf.reserve(data->rows.size());
        for (const RecordRow &row : std::as_const(data->rows))
            link.rowsOf.append(childRows.value(relationKey(row.values.at(parentColumn), numeric)));
        data->chapters.append(std::move(link));
    }
    return data;
}

bool openShaped(RecordSet &target, Connection &connection, const ShapedQuery &query, QString *error)
{
    const QSharedPointer<RecordSet::Data> data = buildShapedData(connection, query, error);
    if (!data)
        return false;
    data->shape = query;
    target.mCursor->attach(data); // through the handle, so every copy of it sees the new rows
    return true;
}

} // namespace meridex

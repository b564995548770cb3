#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

namespace {

// A forward-only reader of one query: the row it stands on is the only one in memory.
class QueryCursor
{
public:
    QueryCursor(const Connection &connection, const ReportQuery &query)
        : mConnection(connection), mQuery(query)
    {
    }

    // Moves to row (from 0), reading forward, or from the start again for an earlier row.
    // False when there is no such row or the query failed (error()). Once the rows have run out,
    // asking for a row past them answers at once.
    bool seek(int row)
    {
        if (row < 0)
            return false;
        if (mEnded) {
            if (row >= mRow)
                return false;
            restart();
        } else if (!mRunning || row < mRow) {
            restart();
        }
        while (mRunning && mRow < row) {
            if (mRows.next()) {
                ++mRow;
            } else {
                mRows.finish(); // releases the statement at once
                mRunning = false;
                mEnded = true;
                ++mRow; // the row count
            }
        }
        return mRunning && mRow == row;
    }

    // The rows before it have been read past (the row count once they have run out).
    int position() const { return mRow; }
    // Whether the query has run once, so that its fields are known.
    bool started() const { return !mFields.isEmpty(); }
    int fieldIndex(const QString &name) const { return mFields.value(name.toLower(), -1); }
    QVariant value(int index) const { return index >= 0 ? mRows.value(index) : QVariant(); }
    QString error() const { return mError; }

private:
    void restart()
    {
        mRow = -1;
        mRunning = false;
        mEnded = false;
        mRows = mConnection.query(mQuery.text(), mQuery.params, &mError);
        if (!mRows.isActive())
            return;
        mError.clear();
        mRunning = true;
        if (mFields.isEmpty()) {
            const QSqlRecord record = mRows.record();
            for (int i = 0; i < record.count(); ++i)
                mFields.insert(record.fieldName(i).toLower(), i);
        }
    }

    const Connection &mConnection;
    ReportQuery mQuery;
    QSqlQuery mRows;
    QHash<QString, int> mFields; // lower-case name -> column
    int mRow = -1;               // the row it stands on; the row count once ended
    bool mRunning = false;
    bool mEnded = false;
    QString mError;
};

class QueryReportData : public ReportData
{
public:
    QueryReportData(const Connection &connection, const ReportQuery &query)
        : mCursor(connection, query)
    {
    }

    bool hasRow(int row) const override
    {
        mCurrent = mCursor.seek(row) ? row : -1;
        return mCurrent >= 0;
    }

    bool hasField(const QString &field) const override
    {
        if (mCurrent < 0 && !hasRow(0))
            return false;
        return mCursor.fieldIndex(field) >= 0;
    }

    QVariant value(int row, const QString &field) const override
    {
        if (row != mCurrent && !hasRow(row))
            return {};
        return mCursor.value(mCursor.fieldIndex(field));
    }

    QSharedPointer<ReportData> chapter(int, const QString &) const override { return {}; }

    QString error() const { return mCursor.error(); }

private:
    mutable QueryCursor mCursor;
    mutable int mCurrent = -1;
};

// Orders two relation values as SQLite orders a column of the schema: nulls, then numbers by
// value, then texts by their UTF-8 bytes with ASCII letter case ignored (COLLATE NOCASE), then
// anything else.
int typeClass(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool: return 1;
    case QMetaType::QString: return 2;
    default: return 3;
    }
}

int compareRelation(const QVariant &a, const QVariant &b)
{
    const int classA = typeClass(a);
    const int classB = typeClass(b);
    if (classA != classB)
        return classA < classB ? -1 : 1;
    if (classA == 1) {
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong();
            const qint64 y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (classA == 2) {
        return nocaseKey(a.toString()).compare(nocaseKey(b.toString()));
    }
    return classA == 0 ? 0 : a.toByteArray().compare(b.toByteArray());
}

// One query of a hierarchical query read forward once, shared by every slice of its rows: the
// rows of the top query, or the chapters of all the parent rows one after the other.
struct ShapedStream
{
    struct Chapter
    {
        QString name;
        QString parentColumn;
        QString childColumn;
        QSharedPointer<ShapedStream> child;
    };

    ShapedStream(const Connection &connection, const ShapedQuery &query)
        : cursor(connection, ReportQuery{query.sql, query.params})
    {
        for (const ShapedQuery::Chapter &chapter : query.chapters)
            chapters.append({chapter.name, chapter.parentColumn, chapter.childColumn,
                             QSharedPointer<ShapedStream>::create(connection, chapter.child)});
    }

    // The first row whose relation value in column is not below key. Parents asked for in their
    // order read on from where the last one stopped; an earlier parent reads from the start.
    int firstFrom(const QString &column, const QVariant &key)
    {
        int row = 0;
        if (mLastKey.isValid()) {
            const int order = compareRelation(key, mLastKey);
            if (order == 0)
                row = mLastFirst;
            else if (order > 0) // what lies before the cursor belongs to earlier parents
                row = qMax(mLastFirst, cursor.position());
        }
        while (cursor.seek(row)
               && compareRelation(cursor.value(cursor.fieldIndex(column)), key) < 0)
            ++row;
        mLastKey = key;
        mLastFirst = row;
        return row;
    }

    QueryCursor cursor;
    QList<Chapter> chapters;

private:
    QVariant mLastKey;
    int mLastFirst = 0;
};

// A slice of a stream: all its rows (the top query), or one parent row's chapter: the run of rows
// from first whose relation column equals key.
class ShapedSlice : public ReportData
{
public:
    ShapedSlice(QSharedPointer<ShapedStream> stream, int first = 0, QString column = {},
                QVariant key = {})
        : mStream(std::move(stream)), mFirst(first), mColumn(std::move(column)),
          mKey(std::move(key))
    {
    }

    bool hasRow(int row) const override
    {
        if (row < 0 || (!mColumn.isEmpty() && mKey.isNull()) || !mStream->cursor.seek(mFirst + row))
            return false;
        return mColumn.isEmpty()
               || compareRelation(mStream->cursor.value(mStream->cursor.fieldIndex(mColumn)), mKey)
                      == 0;
    }

    bool hasField(const QString &field) const override
    {
        if (!mStream->cursor.started())
            mStream->cursor.seek(mFirst);
        return mStream->cursor.fieldIndex(field) >= 0;
    }

    QVariant value(int row, const QString &field) const override
    {
        if (!hasRow(row))
            return {};
        return mStream->cursor.value(mStream->cursor.fieldIndex(field));
    }

    QSharedPointer<ReportData> chapter(int row, const QString &name) const override
    {
        for (const ShapedStream::Chapter &chapter : std::as_const(mStream->chapters)) {
            if (chapter.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (!hasRow(row))
                return {};
            const QVariant key =
                mStream->cursor.value(mStream->cursor.fieldIndex(chapter.parentColumn));
            if (key.isNull()) // relates to nothing: an empty chapter
                return QSharedPointer<ShapedSlice>::create(chapter.child, 0, chapter.childColumn,
                                                           QVariant());
            const int first = chapter.child->firstFrom(chapter.childColumn, key);
            return QSharedPointer<ShapedSlice>::create(chapter.child, first, chapter.childColumn,
                                                       key);
        }
        return {};
    }

private:
    QSharedPointer<ShapedStream> mStream;
    int mFirst;
    QString mColumn; // empty: every row of the stream
    QVariant mKey;
};

} // namespace

QSharedPointer<ReportData> shapedReportData(const Connection &connection, const ShapedQuery &query)
{
    return QSharedPointer<ShapedSlice>::create(
        QSharedPointer<ShapedStream>::create(connection, query));
}

bool shapedQueryRuns(const Connection &connection, const ShapedQuery &query, QString *error)
{
    // LIMIT 0 compiles and starts the statement but stops before its first row.
    QSqlQuery started = connection.query(QStringLiteral("SELECT * FROM (") + query.sql
                                             + QStringLiteral(") LIMIT 0"),
                                         query.params, error);
    if (!started.isActive())
        return false;
    started.finish();
    for (const ShapedQuery::Chapter &chapter : query.chapters) {
        if (!shapedQueryRuns(connection, chapter.child, error))
            return false;
    }
    return true;
}

QSharedPointer<ReportData> queryReportData(const Connection &connection, const ReportQuery &query)
{
    return QSharedPointer<QueryReportData>::create(connection, query);
}

QSharedPointer<ReportData> readQueryReportData(const Connection &connection,
                                               const ReportQuery &query, QString *error)
{
    auto data = QSharedPointer<QueryReportData>::create(connection, query);
    if (!data->hasRow(0) && !data->error().isEmpty()) {
        if (error)
            *error = data->error();
        return {};
    }
    return data;
}

ExportRowSource queryExportRows(const Connection &connection, const ReportQuery &query,
                                const QStringList &fields)
{
    auto cursor = QSharedPointer<QueryCursor>::create(connection, query);
    auto row = QSharedPointer<int>::create(0);
    return [cursor, row, fields](QVariantList &values, QString *error) {
        if (!cursor->seek((*row)++)) {
            if (error)
                *error = cursor->error();
            return false;
        }
        values.clear();
        for (const QString &field : fields)
            values.append(cursor->value(cursor->fieldIndex(field)));
        return true;
    };
}

std::optional<QList<QVariantList>> queryPage(const Connection &connection, const ReportQuery &query,
                                             qint64 offset, int size, QHash<QString, int> *fields)
{
    const ReportQuery paged = ReportQueries::page(query, offset, size);
    QSqlQuery rows = connection.query(paged.sql, paged.params);
    if (!rows.isActive())
        return std::nullopt;
    const QSqlRecord record = rows.record();
    if (fields && fields->isEmpty()) {
        for (int i = 0; i < record.count(); ++i)
            fields->insert(record.fieldName(i).toLower(), i);
    }
    QList<QVariantList> read;
    read.reserve(size);
    const int columns = record.count();
    while (rows.next()) {
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.append(rows.value(i));
        read.append(values);
    }
    return read;
}

} // namespace meridex

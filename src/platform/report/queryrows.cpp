#include "platform/report/queryrows.h"

#include "platform/db/connection.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"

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
    // False when there is no such row or the query failed (error()).
    bool seek(int row)
    {
        if (row < 0)
            return false;
        if (row < mRow || !mRunning)
            restart();
        while (mRunning && mRow < row) {
            if (mRows.next()) {
                ++mRow;
            } else {
                mRows.finish(); // releases the statement at once
                mRunning = false;
            }
        }
        return mRunning && mRow == row;
    }

    int fieldIndex(const QString &name) const { return mFields.value(name.toLower(), -1); }
    QVariant value(int index) const { return index >= 0 ? mRows.value(index) : QVariant(); }
    QString error() const { return mError; }

private:
    void restart()
    {
        mRow = -1;
        mRunning = false;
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
    int mRow = -1;
    bool mRunning = false;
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

private:
    mutable QueryCursor mCursor;
    mutable int mCurrent = -1;
};

} // namespace

QSharedPointer<ReportData> queryReportData(const Connection &connection, const ReportQuery &query)
{
    return QSharedPointer<QueryReportData>::create(connection, query);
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

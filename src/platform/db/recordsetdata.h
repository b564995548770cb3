#pragma once

// The shared row storage behind RecordSet handles and clones. Only the record-set sources use
// it; windows go through RecordSet.

#include "base/errortext.h"
#include "platform/db/recordset.h"

#include <QHash>
#include <optional>

namespace meridex {

struct RecordRow
{
    QVariantList stored; // as last read from or written to the file
    QVariantList values; // as edited
    RowState state = RowState::Unchanged;
    bool removed = false; // deleted in the file, or a new row dropped: never shown again
};

struct ChapterLink
{
    QString name;
    QSharedPointer<RecordSet::Data> child;
    QList<QList<int>> rowsOf; // per parent row: its child rows, in the child query's order
};

struct RecordSet::Data
{
    Connection *connection = nullptr; // must outlive the record set
    QString sql;
    QVariantList params;
    LockType lock = LockType::ReadOnly;
    std::optional<ShapedQuery> shape; // set for hierarchical sets, so requery() can rebuild

    QStringList fields;
    QHash<QString, int> fieldIndex; // case-folded name -> column
    QList<RecordRow> rows;          // a row's index is its bookmark
    QList<ChapterLink> chapters;
    // Bumped whenever rows appear or disappear, so that other cursors rebuild their views.
    quint64 generation = 0;

    // The update table; its columns (case-folded -> real name) are read on first write.
    QString table;
    QStringList keyColumns;
    QString autoKey;
    QHash<QString, QString> tableColumns;

    int indexOf(const QString &field) const { return fieldIndex.value(field.toCaseFolded(), -1); }
    QVariant valueOf(const RecordRow &row, const QString &field) const;
    void setFields(const QStringList &names);
};

// A cursor: the visible rows (after subset, filter and sort) in order, and a position in them.
struct RecordSet::Cursor
{
    QSharedPointer<Data> data;
    QList<int> view;
    int pos = 0;            // -1 is BOF, view.size() is EOF
    int deletedRow = -1;    // the current row was just deleted; pos already points past it
    quint64 generation = 0; // of data when view was last built
    QString sortText;
    QList<QPair<int, bool>> sortKeys; // column, descending
    Criteria filter;
    std::optional<QList<int>> subset; // the rows of one chapter

    int size() const { return int(view.size()); }
    int currentRow() const
    {
        if (deletedRow >= 0)
            return deletedRow;
        return pos >= 0 && pos < size() ? view.at(pos) : -1;
    }
    // The current row when it can be edited (not the row just deleted), else -1.
    int liveRow() const { return deletedRow >= 0 ? -1 : currentRow(); }
    // Shows every row of newData in the query's order, at the first row.
    void attach(QSharedPointer<Data> newData);
    void sync()
    {
        if (data && generation != data->generation)
            rebuild();
    }
    // Recomputes the view; the current row stays current while it is still visible.
    void rebuild();
    void applySort();
    void markSynced() { generation = data->generation; }
};

// Builds the rows of a hierarchical query with the chapters of every level.
QSharedPointer<RecordSet::Data> buildShapedData(Connection &connection, const ShapedQuery &query,
                                                QString *error);

// Orders two values: null first, numbers numerically (also a number against a text that reads
// as a number), dates as dates (ISO texts read as dates), other texts without regard to case.
int compareValues(const QVariant &a, const QVariant &b);
// Equality as compareValues() sees it; null equals nothing, not even null.
bool sameValue(const QVariant &a, const QVariant &b);
bool isNumberType(const QVariant &value);

// Runs sql and fills fields and rows of data. False with *error when the engine refuses it.
bool fetchRows(Connection &connection, const QString &sql, const QVariantList &params,
               RecordSet::Data &data, QString *error);

// Writing rows back to the update table (recordsetwriter.cpp). All take the values to write
// from the row and the key to locate it from its stored values.
namespace RecordWriter {
// Finds the update table of a plain single-table SELECT; leaves data.table empty otherwise.
void detectUpdateTable(RecordSet::Data &data);
bool insertRow(RecordSet::Data &data, const RecordRow &row, QVariant *newKey, QString *error);
bool updateRow(RecordSet::Data &data, const RecordRow &row, QString *error);
bool deleteRow(RecordSet::Data &data, const RecordRow &row, QString *error);
} // namespace RecordWriter

} // namespace meridex

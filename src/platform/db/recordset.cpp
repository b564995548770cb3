/*
 * Keeps query results in memory and moves cursors over them. fetchRows() fills a Data with rows; a
 * Cursor holds a view, the indexes into those rows that pass its subset and filter, in sort order.
 * The position is an index into that view, -1 before the first row and size() after the last.
 * Clones share the Data and copied handles share the Cursor too, so a change of rows must reach
 * cursors other than the one that made it. Methods that read or move the position therefore go
 * through cursor(), which brings the view up to date first.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/recordsetdata.h"

#include <QSqlRecord>
#include <QtDebug>
#include <algorithm>

namespace meridex {

namespace {

// "Table.Column" and "[Column]" name the record set's column "Column".
QString plainFieldName(QString name)
{
    // Brackets are tested before dots, so a dot inside "[a.b]" stays part of the name.
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    if (const int dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name = name.mid(dot + 1);
    return name;
}

} // namespace

void RecordSet::Data::setFields(const QStringList &names)
{
    // The list keeps repeated names so that its positions match the rows' values. For DocNo,
    // TranNo, docno the index holds docno at 0 and tranno at 1; the third column gets no entry and
    // is read by number.
    fields = names;
    fieldIndex.clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names.at(i).toCaseFolded();
        if (!fieldIndex.contains(key)) // a repeated name (from a join) reads the first one
            fieldIndex.insert(key, i);
    }
}

QVariant RecordSet::Data::valueOf(const RecordRow &row, const QString &field) const
{
    const int column = indexOf(field);
    // An unknown name yields an invalid QVariant, so a filter or search naming it goes on with a
    // null value.
    if (column < 0) {
        qWarning("RecordSet: no field \"%s\"", qPrintable(field));
        return {};
    }
    return row.values.at(column);
}

bool fetchRows(Connection &connection, const QString &sql, const QVariantList &params,
               RecordSet::Data &data, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    // A failed query returns before data is touched, so its former fields and rows survive.
    if (!query.isActive())
        return setError(error, failure);
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    data.setFields(names);
    data.rows.clear();
    while (query.next()) {
        RecordRow row;
        row.stored.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.stored.append(query.value(i));
        // Edits go to values alone; stored keeps what was fetched, for originalValue().
        row.values = row.stored;
        data.rows.append(std::move(row));
    }
    return true;
}

void RecordSet::Cursor::attach(QSharedPointer<Data> newData)
{
    data = std::move(newData);
    sortText.clear();
    sortKeys.clear();
    filter = Criteria();
    subset.reset();
    // At -1 there is no old row for rebuild() to look for among the new ones. The 0 set afterwards
    // selects the first row.
    pos = -1;
    rebuild();
    pos = 0;
}

void RecordSet::Cursor::rebuild()
{
    // These three are read from the old view before it is cleared. The cursor follows its row to
    // wherever the new order puts it. If that row is gone from the view, BOF and EOF stay what
    // they were and any other position is kept up to the new size: position 4 in a view cut to 3
    // rows becomes 3, which is EOF. After a delete, the following row is held by position only.
    const int keep = deletedRow >= 0 ? -1 : currentRow();
    const bool atEnd = pos >= size();
    const int oldPos = pos;
    deletedRow = -1;
    view.clear();
    if (!data)
        return;
    // Notes which state of the rows this view was built from; requery() raises the counter when it
    // replaces them.
    generation = data->generation;

    auto consider = [this](int r) {
        // Deleted rows are only left out of the view, not taken from the list, because views,
        // subsets and bookmarks are indexes into it.
        const RecordRow &row = data->rows.at(r);
        if (row.removed || row.state == RowState::Deleted)
            return;
        if (!filter.matches([&](const QString &field) { return data->valueOf(row, field); }))
            return;
        view.append(r);
    };
    // An empty subset shows no rows, whereas an absent one lets every row be considered.
    if (subset) {
        for (int r : *subset)
            consider(r);
    } else {
        for (int r = 0; r < data->rows.size(); ++r)
            consider(r);
    }
    applySort();

    if (keep >= 0 && view.contains(keep))
        pos = int(view.indexOf(keep));
    else if (oldPos < 0)
        pos = -1;
    else if (atEnd)
        pos = size();
    else
        pos = std::min(oldPos, size());
}

void RecordSet::Cursor::applySort()
{
    if (sortKeys.isEmpty()) {
        // The query's order; rows added later come after the fetched ones.
        std::stable_sort(view.begin(), view.end());
        return;
    }
    const QList<RecordRow> &rows = data->rows;
    std::stable_sort(view.begin(), view.end(), [&](int a, int b) {
        // The first key that differs decides. With "DocNo ASC, TranDate DESC", rows of equal DocNo
        // go on to TranDate, where the negated result puts the later date first. Rows equal in
        // every key keep their order in the view, as the sort is stable.
        for (const auto &[column, descending] : sortKeys) {
            int result = compareValues(rows.at(a).values.at(column), rows.at(b).values.at(column));
            if (descending)
                result = -result;
            if (result != 0)
                return result < 0;
        }
        return false;
    });
}

RecordSet::RecordSet() : mCursor(QSharedPointer<Cursor>::create()) {}

RecordSet::RecordSet(QSharedPointer<Data> data) : mCursor(QSharedPointer<Cursor>::create())
{
    mCursor->attach(std::move(data));
}

RecordSet::~RecordSet() = default;

QSharedPointer<RecordSet::Data> RecordSet::data() const
{
    return mCursor->data;
}

RecordSet::Cursor &RecordSet::cursor() const
{
    // The Cursor sits behind a pointer, so const readers can have their view refreshed here too.
    mCursor->sync();
    return *mCursor;
}

bool RecordSet::open(Connection &connection, const QString &sql, const QVariantList &params,
                     LockType lock, QString *error)
{
    // The result goes into a new Data, attached only once the fetch succeeded. Clones made earlier
    // have their own cursor and keep the old rows.
    auto data = QSharedPointer<Data>::create();
    data->connection = &connection;
    data->sql = sql;
    data->params = params;
    data->lock = lock;
    if (!fetchRows(connection, sql, params, *data, error))
        return false;
    if (lock != LockType::ReadOnly)
        RecordWriter::detectUpdateTable(*data);
    mCursor->attach(std::move(data));
    return true;
}

bool RecordSet::requery(QString *error)
{
    // Both branches fetch into a separate Data, so a failure leaves rows and pending edits alone.
    // The results then replace the contents of the existing Data, which gives clones the fresh
    // rows as well and preserves the update table, its keys and the lock type.
    const QSharedPointer<Data> data = mCursor->data;
    if (!data)
        return setError(error, QStringLiteral("The record set is not open."));
    if (data->shape) {
        const QSharedPointer<Data> fresh = buildShapedData(*data->connection, *data->shape, error);
        if (!fresh)
            return false;
        data->setFields(fresh->fields);
        data->rows = fresh->rows;
        data->chapters = fresh->chapters;
    } else {
        Data fresh;
        if (!fetchRows(*data->connection, data->sql, data->params, fresh, error))
            return false;
        data->setFields(fresh.fields);
        data->rows = std::move(fresh.rows);
    }
    ++data->generation;
    // Querying again drops this cursor's sort and filter, as a fresh open would.
    mCursor->attach(data);
    return true;
}

void RecordSet::close()
{
    mCursor->attach(nullptr);
}

bool RecordSet::isOpen() const
{
    return !mCursor->data.isNull();
}

LockType RecordSet::lockType() const
{
    return mCursor->data ? mCursor->data->lock : LockType::ReadOnly;
}

void RecordSet::setUpdateTable(const QString &table, const QStringList &keyColumns,
                               const QString &autoKey)
{
    if (!mCursor->data) {
        qWarning("RecordSet::setUpdateTable: the record set is not open");
        return;
    }
    Data &data = *mCursor->data;
    data.table = table;
    data.keyColumns = keyColumns;
    data.autoKey = autoKey;
    data.tableColumns.clear(); // read again on the next write
}

QStringList RecordSet::fieldNames() const
{
    return mCursor->data ? mCursor->data->fields : QStringList();
}

int RecordSet::fieldIndex(const QString &field) const
{
    return mCursor->data ? mCursor->data->indexOf(field) : -1;
}

int RecordSet::recordCount() const
{
    return cursor().size();
}

bool RecordSet::bof() const
{
    const Cursor &c = cursor();
    // The test for an empty view is needed because open() and setFilter() leave the position at 0
    // there, which alone would not count as BOF.
    return c.view.isEmpty() || c.pos < 0;
}

bool RecordSet::eof() const
{
    const Cursor &c = cursor();
    return c.view.isEmpty() || c.pos >= c.size();
}

void RecordSet::moveFirst()
{
    Cursor &c = cursor();
    c.deletedRow = -1;
    c.pos = 0;
}

void RecordSet::moveLast()
{
    Cursor &c = cursor();
    c.deletedRow = -1;
    c.pos = c.size() - 1;
}

void RecordSet::moveNext()
{
    Cursor &c = cursor();
    if (c.deletedRow >= 0) { // pos already is the row after the deleted one
        c.deletedRow = -1;
        return;
    }
    if (c.pos < c.size())
        ++c.pos;
}

void RecordSet::movePrevious()
{
    Cursor &c = cursor();
    if (c.deletedRow >= 0) {
        c.deletedRow = -1;
        // With the third of five rows deleted, the position is 2, now the former fourth row; one
        // step back gives 1, the row before the deleted one.
        --c.pos;
        return;
    }
    if (c.pos >= 0)
        --c.pos;
}

int RecordSet::absolutePosition() const
{
    const Cursor &c = cursor();
    // While a deleted row is current the answer is 0 as well, since the position then belongs to
    // the row after it.
    return c.deletedRow < 0 && c.pos >= 0 && c.pos < c.size() ? c.pos + 1 : 0;
}

void RecordSet::setAbsolutePosition(int position)
{
    Cursor &c = cursor();
    c.deletedRow = -1;
    // Out-of-range positions end at BOF or EOF: in a view of 5 rows, 9 gives min(8, 5) = 5, which
    // is EOF.
    c.pos = position < 1 ? -1 : std::min(position - 1, c.size());
}

RecordSet::Bookmark RecordSet::bookmark() const
{
    // This is the row's index in the shared rows, not its place in the view, so it also works in a
    // clone. Without a current row it is negative, which setBookmark() refuses.
    return cursor().currentRow();
}

bool RecordSet::setBookmark(Bookmark bookmark)
{
    Cursor &c = cursor();
    // A row that the filter hides is not found; the cursor then stays where it was.
    const qsizetype index = bookmark < 0 ? -1 : c.view.indexOf(int(bookmark));
    if (index < 0)
        return false;
    c.deletedRow = -1;
    c.pos = int(index);
    return true;
}

QVariant RecordSet::value(const QString &field) const
{
    const Cursor &c = cursor();
    const int row = c.currentRow();
    if (row < 0) {
        qWarning("RecordSet::value(\"%s\"): no current row", qPrintable(field));
        return {};
    }
    return c.data->valueOf(c.data->rows.at(row), field);
}

QVariant RecordSet::value(int column) const
{
    const Cursor &c = cursor();
    const int row = c.currentRow();
    if (row < 0 || column < 0 || column >= c.data->fields.size()) {
        qWarning("RecordSet::value(%d): no current row or no such column", column);
        return {};
    }
    return c.data->rows.at(row).values.at(column);
}

QVariant RecordSet::originalValue(const QString &field) const
{
    const Cursor &c = cursor();
    const int row = c.currentRow();
    const int column = c.data ? c.data->indexOf(field) : -1;
    if (row < 0 || column < 0) {
        qWarning("RecordSet::originalValue(\"%s\"): no current row or no such field",
                 qPrintable(field));
        return {};
    }
    return c.data->rows.at(row).stored.at(column);
}

void RecordSet::setValue(const QString &field, const QVariant &value)
{
    Cursor &c = cursor();
    const int row = c.currentRow();
    const int column = c.data ? c.data->indexOf(field) : -1;
    if (row < 0 || column < 0) {
        qWarning("RecordSet::setValue(\"%s\"): no current row or no such field", qPrintable(field));
        return;
    }
    RecordRow &target = c.data->rows[row];
    target.values[column] = value;
    // A New row must stay New, or it would be written as an update instead of an insert. Setting
    // an equal value marks the row as well.
    if (target.state == RowState::Unchanged)
        target.state = RowState::Changed;
}

RowState RecordSet::state() const
{
    const Cursor &c = cursor();
    const int row = c.currentRow();
    if (row < 0)
        return RowState::Unchanged;
    const RecordRow &current = c.data->rows.at(row);
    return current.removed ? RowState::Deleted : current.state;
}

bool RecordSet::find(const Criteria &criteria, int skip, bool forward)
{
    Cursor &c = cursor();
    const int n = c.size();
    skip = std::max(skip, 0);
    int start;
    // Stepping off BOF, EOF or a deleted row uses up one skip. From BOF, skips 0 and 1 both start
    // at index 0 and skip 2 at index 1; from a row at 2, skip 1 starts at 3. Backwards from EOF in
    // 5 rows, skips 0 and 1 start at 4.
    if (c.deletedRow >= 0) // the row after the deleted one counts as the first skipped
        start = forward ? c.pos + std::max(skip - 1, 0) : c.pos - 1 - std::max(skip - 1, 0);
    else if (forward)
        start = c.pos < 0 ? std::max(skip - 1, 0) : c.pos + skip;
    else
        start = c.pos >= n ? n - 1 - std::max(skip - 1, 0) : c.pos - skip;
    c.deletedRow = -1;

    const Data &data = *c.data;
    for (int i = start; i >= 0 && i < n; i += forward ? 1 : -1) {
        const RecordRow &row = data.rows.at(c.view.at(i));
        if (criteria.matches([&](const QString &field) { return data.valueOf(row, field); })) {
            c.pos = i;
            return true;
        }
    }
    // Another forward search from here finds nothing until the cursor is moved back.
    c.pos = forward ? n : -1;
    return false;
}

bool RecordSet::find(const QString &criteria, int skip, bool forward)
{
    QString error;
    // Text that does not parse matches nothing, so the search ends at EOF or BOF; the reason is
    // only logged.
    const Criteria parsed = Criteria::parse(criteria, &error);
    if (!error.isEmpty())
        qWarning("RecordSet::find: %s", qPrintable(error));
    return find(parsed, skip, forward);
}

void RecordSet::setSort(const QString &sort)
{
    Cursor &c = cursor();
    c.sortText = sort;
    c.sortKeys.clear();
    const QStringList parts = sort.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        bool descending = false;
        // A direction is looked for only after a field name, so a column called "Desc" can be
        // sorted by. "Due Date desc" loses its last word and is joined again to "Due Date".
        if (words.size() > 1) {
            const QString direction = words.last();
            if (direction.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
                descending = true;
            if (descending || direction.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0)
                words.removeLast();
        }
        const QString field = plainFieldName(words.join(QLatin1Char(' ')));
        const int column = c.data ? c.data->indexOf(field) : -1;
        // The remaining keys still apply; with none left, the rows return to the query's order.
        if (column < 0) {
            qWarning("RecordSet::setSort: no field \"%s\"", qPrintable(field));
            continue;
        }
        c.sortKeys.append({column, descending});
    }
    // The cursor stays on its row here, and the filter is tested again, so an edited row that no
    // longer matches drops out.
    c.rebuild();
}

QString RecordSet::sort() const
{
    return mCursor->sortText;
}

void RecordSet::setFilter(const Criteria &criteria)
{
    Cursor &c = cursor();
    c.filter = criteria;
    c.rebuild();
    // Overrides the position rebuild() kept, which may lie in the middle of the new view.
    c.pos = 0;
}

void RecordSet::clearFilter()
{
    setFilter(Criteria());
}

RecordSet RecordSet::clone() const
{
    // The Cursor's contents are copied, not the pointer to it: view, sort, filter and a chapter's
    // subset become the clone's own, while the data pointer inside still leads to the same rows.
    RecordSet copy;
    *copy.mCursor = cursor();
    copy.mCursor->deletedRow = -1;
    copy.mCursor->pos = 0;
    return copy;
}

QStringList RecordSet::chapterNames() const
{
    QStringList names;
    if (mCursor->data) {
        for (const ChapterLink &link : std::as_const(mCursor->data->chapters))
            names.append(link.name);
    }
    return names;
}

RecordSet RecordSet::chapter(const QString &name) const
{
    const Cursor &c = cursor();
    const int row = c.deletedRow >= 0 ? -1 : c.currentRow();
    if (row < 0)
        return RecordSet();
    for (const ChapterLink &link : std::as_const(c.data->chapters)) {
        if (link.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        RecordSet child;
        Cursor &childCursor = *child.mCursor;
        // Set directly because attach() would clear the subset, which has to be in place before
        // the view is built.
        childCursor.data = link.child;
        // The list is indexed by the parent's row index, so sorting or filtering the parent does
        // not disturb the links. A row beyond its end, such as one added later, gets an empty
        // subset and thus an open set without rows.
        childCursor.subset = row < link.rowsOf.size() ? link.rowsOf.at(row) : QList<int>();
        childCursor.rebuild();
        childCursor.pos = 0;
        return child;
    }
    return RecordSet();
}

} // namespace meridex

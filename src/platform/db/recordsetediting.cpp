// Editing a record set and writing its rows back (the RecordSet members that change rows).

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetdata.h"

#include <QtDebug>

namespace meridex {

namespace {

// Whether the set may write, and (when row is given) whether there is a row to write.
bool checkWritable(const RecordSet::Data *data, const int *row, QString *error)
{
    // The open check comes first because the lock is read from data, and a closed set also yields
    // row -1, which would otherwise be reported as a missing row.
    if (!data)
        return setError(error, QStringLiteral("The record set is not open."));
    if (data->lock == LockType::ReadOnly)
        return setError(error, QStringLiteral("The record set is read-only."));
    if (row && *row < 0)
        return setError(error, QStringLiteral("There is no current row."));
    return true;
}

// Every field must exist and there must be a value for each.
bool checkFields(const RecordSet::Data &data, const QStringList &fields, const QVariantList &values,
                 QList<int> *columns, QString *error)
{
    if (fields.size() != values.size())
        return setError(error, QStringLiteral("%1 fields were given with %2 values.")
                                   .arg(fields.size())
                                   .arg(values.size()));
    // Columns come out in the order of the fields, so columns[i] belongs to values[i]. A field
    // named twice gives the same column twice, and the callers' loops then leave its later value.
    for (const QString &field : fields) {
        const int column = data.indexOf(field);
        if (column < 0)
            return setError(error,
                            QStringLiteral("The record set has no field \"%1\".").arg(field));
        columns->append(column);
    }
    return true;
}

// Fills in the key the file assigned to an inserted row. A key the caller gave is kept, and
// nothing happens when the set has no automatic key or does not select that column.
void setKey(const RecordSet::Data &data, RecordRow &row, const QVariant &key)
{
    const int column = data.autoKey.isEmpty() ? -1 : data.indexOf(data.autoKey);
    if (column >= 0 && row.values.at(column).isNull() && key.isValid())
        row.values[column] = key;
}

// Must follow a successful write: the writer compares against stored to find changed columns and
// takes the key from it to locate the row.
void markStored(RecordRow &row)
{
    row.stored = row.values;
    row.state = RowState::Unchanged;
}

} // namespace

void RecordSet::addNew()
{
    Cursor &c = cursor();
    if (!c.data) {
        qWarning("RecordSet::addNew: the record set is not open");
        return;
    }
    RecordRow row;
    // One null per column, so values and stored can be indexed by column; insertRow() leaves out
    // the columns still null.
    row.values = QVariantList(c.data->fields.size());
    row.stored = row.values;
    row.state = RowState::New;
    c.data->rows.append(std::move(row));
    const int index = int(c.data->rows.size()) - 1;
    ++c.data->generation;
    // This cursor shows the new row last, whatever its sort and filter say, until they are set
    // again; other cursors place it when they next look.
    c.view.append(index);
    if (c.subset)
        c.subset->append(index);
    // Without this the raised generation would make the next sync() rebuild this cursor's view as
    // well.
    c.markSynced();
    // currentRow() prefers deletedRow over pos, so a leftover one would hide the new row.
    c.deletedRow = -1;
    c.pos = c.size() - 1;
}

bool RecordSet::addNew(const QStringList &fields, const QVariantList &values, QString *error)
{
    Cursor &c = cursor();
    if (!checkWritable(c.data.get(), nullptr, error))
        return false;
    QList<int> columns;
    if (!checkFields(*c.data, fields, values, &columns, error))
        return false;

    // addNew() below moves the cursor, so its place is noted for the failure path.
    const int oldPos = c.pos;
    const int oldDeleted = c.deletedRow;
    addNew();
    const int index = c.currentRow();
    for (int i = 0; i < columns.size(); ++i)
        c.data->rows[index].values[columns.at(i)] = values.at(i);
    // Under any lock but Optimistic the row stays New in memory until a later write.
    if (c.data->lock != LockType::Optimistic || writeCurrent(error))
        return true;

    // The row was not stored: take it away again and go back to where the cursor was.
    c.data->rows[index].removed = true;
    ++c.data->generation;
    // addNew() appended the row to both lists, so dropping the last entry of each restores them
    // and oldPos fits again: with 3 rows and position 1, the new row sat at 3 and the cursor
    // returns to 1.
    c.view.removeLast();
    if (c.subset)
        c.subset->removeLast();
    c.markSynced();
    c.pos = oldPos;
    c.deletedRow = oldDeleted;
    return false;
}

// Writes what the current row already holds, such as a row begun with addNew(). In batch mode it
// succeeds without writing, and an unchanged row is also a success.
bool RecordSet::update(QString *error)
{
    Cursor &c = cursor();
    const int index = c.liveRow();
    if (!checkWritable(c.data.get(), &index, error))
        return false;
    return c.data->lock == LockType::BatchOptimistic || writeCurrent(error);
}

bool RecordSet::update(const QStringList &fields, const QVariantList &values, QString *error)
{
    Cursor &c = cursor();
    const int index = c.liveRow();
    if (!checkWritable(c.data.get(), &index, error))
        return false;
    QList<int> columns;
    if (!checkFields(*c.data, fields, values, &columns, error))
        return false;

    RecordRow &row = c.data->rows[index];
    // The copy includes the state, so a failed write undoes the step to Changed along with the
    // values.
    const RecordRow before = row;
    for (int i = 0; i < columns.size(); ++i)
        row.values[columns.at(i)] = values.at(i);
    // A New row must stay New, since writeCurrent() chooses between INSERT and UPDATE by the
    // state.
    if (row.state == RowState::Unchanged)
        row.state = RowState::Changed;
    if (c.data->lock == LockType::BatchOptimistic || writeCurrent(error))
        return true;
    c.data->rows[index] = before;
    return false;
}

bool RecordSet::deleteCurrent(QString *error)
{
    Cursor &c = cursor();
    const int index = c.liveRow();
    if (!checkWritable(c.data.get(), &index, error))
        return false;

    RecordRow &row = c.data->rows[index];
    if (row.state == RowState::New) {
        row.removed = true; // never stored: nothing to delete in the file
    } else if (c.data->lock == LockType::Optimistic) {
        if (!RecordWriter::deleteRow(*c.data, row, error))
            return false;
        row.removed = true;
    } else {
        // The row stays in the list with its stored key, which updateBatch() needs to delete it
        // and cancelBatch() to bring it back.
        row.state = RowState::Deleted;
    }
    ++c.data->generation;
    // Removing the entry makes pos point at the following row. With view 4, 7, 9 and pos 1, the
    // view becomes 4, 9 and pos means row 9, while deletedRow keeps 7 as the current row that
    // liveRow() refuses.
    c.view.removeAt(c.pos);
    c.markSynced();
    c.deletedRow = index;
    return true;
}

// Callers must have made sure there is a current row, as the index is used unchecked. Unchanged
// and Deleted rows write nothing and succeed.
bool RecordSet::writeCurrent(QString *error)
{
    Cursor &c = cursor();
    const int index = c.currentRow();
    RecordRow &row = c.data->rows[index];
    if (row.state == RowState::New) {
        QVariant key;
        if (!RecordWriter::insertRow(*c.data, row, &key, error))
            return false;
        // The key goes in before markStored() copies the values. If the file assigns 41, stored
        // holds 41 too and the next update finds the row by it.
        setKey(*c.data, row, key);
        markStored(row);
    } else if (row.state == RowState::Changed) {
        if (!RecordWriter::updateRow(*c.data, row, error))
            return false;
        markStored(row);
    }
    return true;
}

// Goes through all rows of the shared data, not the cursor's view, so pending rows hidden by a
// filter or edited through another cursor are written too.
bool RecordSet::updateBatch(QString *error)
{
    Cursor &c = cursor();
    if (!c.data)
        return setError(error, QStringLiteral("The record set is not open."));
    Data &data = *c.data;
    QList<int> deletes, updates, inserts;
    for (int i = 0; i < data.rows.size(); ++i) {
        const RecordRow &row = data.rows.at(i);
        if (row.removed)
            continue;
        if (row.state == RowState::Deleted)
            deletes.append(i);
        else if (row.state == RowState::Changed)
            updates.append(i);
        else if (row.state == RowState::New)
            inserts.append(i);
    }
    // Comes before the lock check, so a read-only set with nothing pending succeeds.
    if (deletes.isEmpty() && updates.isEmpty() && inserts.isEmpty())
        return true;
    if (!checkWritable(&data, nullptr, error))
        return false;

    // Nothing in memory changes until the transaction has committed, so a failure leaves
    // every pending row as it was.
    Transaction transaction(*data.connection);
    if (!transaction.isActive())
        return setError(error, QStringLiteral("Cannot begin a transaction on the data file."));
    // Deletes run first, so a key or unique value they free can be taken by the updates and
    // inserts after them.
    for (int i : std::as_const(deletes)) {
        if (!RecordWriter::deleteRow(data, data.rows.at(i), error))
            return false;
    }
    for (int i : std::as_const(updates)) {
        if (!RecordWriter::updateRow(data, data.rows.at(i), error))
            return false;
    }
    // Holds one entry per insert, in the same order, so keys[n] belongs to inserts[n]; the rows
    // receive them only after the commit.
    QVariantList keys;
    for (int i : std::as_const(inserts)) {
        QVariant key;
        if (!RecordWriter::insertRow(data, data.rows.at(i), &key, error))
            return false;
        keys.append(key);
    }
    if (!transaction.commit(error))
        return false;

    // The state stays Deleted; the removed flag is what keeps later batches and
    // hasPendingChanges() from counting the row.
    for (int i : std::as_const(deletes))
        data.rows[i].removed = true;
    for (int i : std::as_const(updates))
        markStored(data.rows[i]);
    for (int n = 0; n < inserts.size(); ++n) {
        RecordRow &row = data.rows[inserts.at(n)];
        setKey(data, row, keys.at(n));
        markStored(row);
    }
    return true;
}

// Drops rows never stored and gives the others their stored values, so rows deleted but not yet
// written become Unchanged again. It covers every cursor's edits on the shared data.
void RecordSet::cancelBatch()
{
    Cursor &c = cursor();
    if (!c.data)
        return;
    for (RecordRow &row : c.data->rows) {
        if (row.removed)
            continue;
        if (row.state == RowState::New)
            row.removed = true;
        else
            row.values = row.stored;
        row.state = row.removed ? row.state : RowState::Unchanged;
    }
    ++c.data->generation;
    // Rows may have come back or gone, so the view is recomputed here instead of being marked as
    // synced.
    c.rebuild();
}

bool RecordSet::hasPendingChanges() const
{
    const Cursor &c = cursor();
    if (!c.data)
        return false;
    return std::any_of(c.data->rows.cbegin(), c.data->rows.cend(), [](const RecordRow &row) {
        return !row.removed && row.state != RowState::Unchanged;
    });
}

} // namespace meridex

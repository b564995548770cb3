/*
 * Feeds a grid from a clone of a record set, moving the clone's cursor to whichever row is asked
 * for. setRecordSet keeps the source, and reset takes a fresh clone and row count from it; reading
 * and writing a field both go through moveTo first. An edit passes from setData through mAccept to
 * setValue, which stores it and tells the views.
 */
#include "platform/ui/recordsetmodel.h"

namespace meridex {

RecordSetModel::RecordSetModel(const QList<GridColumn> &columns, QObject *parent)
    : GridModel(columns, parent)
{
}

void RecordSetModel::setRecordSet(const RecordSet &rows)
{
    mSource = rows;
    reset();
}

void RecordSetModel::reset()
{
    beginResetModel();
    mRows = mSource.isOpen() ? mSource.clone() : RecordSet();
    mCount = mRows.isOpen() ? mRows.recordCount() : 0;
    endResetModel();
}

bool RecordSetModel::moveTo(int row) const
{
    if (row < 0 || row >= mCount)
        return false;
    // Grid rows count from 0 and record positions from 1, so row 4 is position 5. The test spares
    // a move when the next cell read is in the same row.
    if (mRows.absolutePosition() != row + 1)
        mRows.setAbsolutePosition(row + 1);
    return true;
}

QVariant RecordSetModel::value(int row, const QString &field) const
{
    return moveTo(row) ? mRows.value(field) : QVariant();
}

void RecordSetModel::setEditable(const QList<int> &columns, Accept accept)
{
    mEditable = columns;
    mAccept = std::move(accept);
}

void RecordSetModel::setValue(int row, const QString &field, const QVariant &value)
{
    if (!moveTo(row))
        return;
    mRows.setValue(field, value);
    // A field may stand in several columns, and each of them has to be redrawn.
    for (int column = 0; column < mColumns.size(); ++column) {
        if (mColumns[column].field.compare(field, Qt::CaseInsensitive) == 0)
            Q_EMIT dataChanged(index(row, column), index(row, column));
    }
}

bool RecordSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !mEditable.contains(index.column()))
        return false;
    // Without an mAccept the value is stored as it came; a refusal with no message is silent.
    QString refusal;
    const std::optional<QVariant> accepted =
        mAccept ? mAccept(index.column(), value.toString(), &refusal)
                : std::optional<QVariant>(value);
    if (!accepted) {
        if (!refusal.isEmpty())
            Q_EMIT valueRefused(index, refusal);
        return false;
    }
    setValue(index.row(), mColumns[index.column()].field, *accepted);
    return true;
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = GridModel::flags(index);
    if (index.isValid() && mEditable.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mCount;
}

} // namespace meridex

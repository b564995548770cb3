#include "platform/ui/recordsetmodel.h"

#include "domain/formats.h"

namespace meridex {

QString cellText(const QVariant &value, const QString &format,
                 const std::function<QString(const QVariant &)> &formatter)
{
    if (formatter)
        return formatter(value);
    return format.isEmpty() ? value.toString() : Formats::format(value, format);
}

RecordSetModel::RecordSetModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , mColumns(columns)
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
    for (int column = 0; column < mColumns.size(); ++column) {
        if (mColumns[column].field.compare(field, Qt::CaseInsensitive) == 0)
            Q_EMIT dataChanged(index(row, column), index(row, column));
    }
}

bool RecordSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !mEditable.contains(index.column()))
        return false;
    const std::optional<QVariant> accepted =
        mAccept ? mAccept(index.column(), value.toString()) : std::optional<QVariant>(value);
    if (!accepted)
        return false;
    setValue(index.row(), mColumns[index.column()].field, *accepted);
    return true;
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && mEditable.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mCount;
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= mColumns.size())
        return {};
    const GridColumn &column = mColumns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(value(index.row(), column.field), column.format, column.formatter);
    case Qt::EditRole:
        return value(index.row(), column.field);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < mColumns.size())
        return mColumns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace meridex

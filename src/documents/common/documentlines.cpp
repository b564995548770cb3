/*
 * Holds a document's lines in memory as a Qt table model, so that a grid can show and edit them
 * before anything is saved. Each row is a list of values in the order of the field names given at
 * construction, while the grid's columns are set separately and refer to fields by name, so a
 * field can be held without being shown. Stored lines come in through a fetch that leaves the held
 * rows alone, then through a replacement that pads them with blank rows. Grid edits and edits made
 * by code both end in the same setter, which also tells the views.
 */
#include "documents/common/documentlines.h"

#include "platform/ui/recordsetmodel.h"
#include "documents/common/documentqueries.h"

namespace meridex {

DocumentLines::DocumentLines(const QStringList &fields, const QString &keyField, int blankRows,
                             QObject *parent)
    : QAbstractTableModel(parent), mFields(fields), mBlankRows(blankRows)
{
    // The key's position is looked up in the field list, so the list must be filled first; an
    // unknown key field gives -1, and key() then returns null for every row.
    mKeyIndex = fieldIndex(keyField);
    clear();
}

void DocumentLines::setColumns(const QList<LineColumn> &columns)
{
    beginResetModel();
    mColumns = columns;
    endResetModel();
}

int DocumentLines::columnOf(const QString &field) const
{
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DocumentLines::fieldIndex(const QString &field) const
{
    // Every total reads each field of every row: the names are asked as the fields are spelt,
    // so an exact match (most names differ at their length) is tried before the slower match
    // in any case.
    const qsizetype exact = mFields.indexOf(field);
    if (exact >= 0)
        return int(exact);
    // Reached only when no field is spelt exactly so; of two fields differing only in case, the
    // exact spelling therefore wins.
    for (int i = 0; i < mFields.size(); ++i) {
        if (mFields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariantList DocumentLines::blankRow() const
{
    QVariantList row;
    for (int i = 0; i < mFields.size(); ++i)
        row.append(QVariant());
    return row;
}

void DocumentLines::clear()
{
    setRows({});
}

std::optional<QList<QVariantList>> DocumentLines::fetch(Connection &connection, const QString &sql,
                                                        const QVariantList &params,
                                                        QString *error) const
{
    // The caller gets the rows back instead of having them shown, so a failed read leaves the
    // current grid intact.
    return lineRows(connection, sql, params, mFields, error);
}

void DocumentLines::setRows(const QList<QVariantList> &rows)
{
    replaceRows(rows);
    mStoredRows = mRows;
}

// Each row passed in must hold one value per field in field order, because value() and setValue()
// index it by field position.
void DocumentLines::replaceRows(const QList<QVariantList> &rows)
{
    beginResetModel();
    mRows = rows;
    // The blank-row count is a minimum total, not an addition: with a count of 5, 3 lines gain 2
    // blank rows and 8 lines gain none.
    while (mRows.size() < mBlankRows)
        mRows.append(blankRow());
    endResetModel();
}

QVariant DocumentLines::value(int row, const QString &field) const
{
    const int index = fieldIndex(field);
    if (row < 0 || row >= mRows.size() || index < 0)
        return {};
    return mRows[row][index];
}

void DocumentLines::setValue(int row, const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    if (row < 0 || row >= mRows.size() || index < 0)
        return;
    mRows[row][index] = value;
    // A field without a column is stored without a signal, as no cell shows it.
    const int column = columnOf(field);
    if (column >= 0)
        Q_EMIT dataChanged(this->index(row, column), this->index(row, column));
}

QVariant DocumentLines::key(int row) const
{
    return mKeyIndex >= 0 && row >= 0 && row < mRows.size() ? mRows[row][mKeyIndex] : QVariant();
}

bool DocumentLines::isBlank(int row) const
{
    if (row < 0 || row >= mRows.size())
        return true;
    for (const QVariant &value : mRows[row]) {
        // Only null counts as unfilled, so a 0 in one field makes the row filled.
        if (!value.isNull())
            return false;
    }
    return true;
}

int DocumentLines::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(mRows.size());
}

int DocumentLines::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

QVariant DocumentLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= mColumns.size())
        return {};
    const LineColumn &column = mColumns[index.column()];
    switch (role) {
    // Only the display text is formatted; the edit role gives the raw value, so an editor does not
    // start from rounded or decorated text.
    case Qt::DisplayRole: return cellText(value(index.row(), column.field), column.format);
    case Qt::EditRole: return value(index.row(), column.field);
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
    default: return {};
    }
}

bool DocumentLines::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= mColumns.size())
        return false;
    setValue(index.row(), mColumns[index.column()].field, value);
    return true;
}

Qt::ItemFlags DocumentLines::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (mColumns[index.column()].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DocumentLines::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The blanks of a caption aligned it in a header that drew every caption from its left
    // edge; the header aligns the caption as its column instead.
    if (orientation == Qt::Horizontal && section >= 0 && section < mColumns.size()) {
        if (role == Qt::DisplayRole)
            return mColumns[section].caption.trimmed();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(mColumns[section].alignment);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DocumentLines::removeRows(int row, int count, const QModelIndex &parent)
{
    // The whole range must lie within the rows: with 10 rows, removing 3 from row 8 is refused and
    // nothing changes.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > mRows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The rows are not padded again here, so the grid can fall below the blank-row count until
    // rows are next set.
    mRows.remove(row, count);
    endRemoveRows();
    return true;
}

} // namespace meridex

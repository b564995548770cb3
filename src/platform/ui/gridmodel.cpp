/*
 * Turns the values a subclass returns by row and field into what a table view asks for: a cell
 * request finds its column's declaration, which names the field to read and gives the formatting
 * and the alignment.
 */
#include "platform/ui/gridmodel.h"

#include "base/cellvalues.h"
#include "base/formats.h"

namespace meridex {

QString cellText(const QVariant &value, const QString &format,
                 const std::function<QString(const QVariant &)> &formatter)
{
    // The formatter comes before any other test, so it also receives null and invalid values.
    if (formatter)
        return formatter(value);
    return format.isEmpty() ? Formats::plainText(value) : Formats::format(value, format);
}

GridModel::GridModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), mColumns(columns)
{
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent has no columns.
    return parent.isValid() ? 0 : int(mColumns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= mColumns.size())
        return {};
    const GridColumn &column = mColumns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(value(index.row(), column.field), column.format, column.formatter);
    case Qt::EditRole: return value(index.row(), column.field);
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < mColumns.size())
        return mColumns[section].caption;
    // Row headers and other roles keep the base class's answer.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace meridex

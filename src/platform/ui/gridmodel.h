#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

namespace meridex {

// A column of a read-only grid.
struct GridColumn
{
    QString caption; // as shown, with its aligning blanks
    QString field;
    QString format; // Formats::format pattern; empty shows the value as it is
    std::function<QString(const QVariant &)> formatter; // when set, replaces format
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widthTwips = 1440;
};

// The text a grid cell shows for a value: the formatter's text when there is one, else the value
// formatted with the pattern (as it is for an empty pattern).
QString cellText(const QVariant &value, const QString &format,
                 const std::function<QString(const QVariant &)> &formatter = {});

// A table model whose columns are GridColumns over rows that a subclass reads by field:
// DisplayRole is the cell's text, EditRole the raw value, with the column's alignment and
// caption.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return mColumns; }
    // The value of a field in a grid row, whether or not a column shows it.
    virtual QVariant value(int row, const QString &field) const = 0;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    QList<GridColumn> mColumns;
};

} // namespace meridex

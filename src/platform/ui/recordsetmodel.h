#pragma once

#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace meridex {

// A column of a read-only grid over a record set.
struct GridColumn
{
    QString caption;  // as shown, with its aligning blanks
    QString field;
    QString format;   // Formats::format pattern; empty shows the value as it is
    std::function<QString(const QVariant &)> formatter; // when set, replaces format
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widthTwips = 1440;
};

// The text a grid cell shows for a value: the formatter's text when there is one, else the value
// formatted with the pattern (as it is for an empty pattern).
QString cellText(const QVariant &value, const QString &format,
                 const std::function<QString(const QVariant &)> &formatter = {});

// The rows of a record set shown in a grid, read-only, in the record set's current sort and
// filter. It reads through a clone, so the record set's own cursor does not move; call reset()
// after the record set was opened again, sorted or filtered. EditRole gives the raw value.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordSetModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    void setRecordSet(const RecordSet &rows); // a closed record set shows no rows
    void reset();                             // the record set changed: read it again
    const QList<GridColumn> &columns() const { return mColumns; }

    // The value of a field in a grid row, whether or not a column shows it.
    QVariant value(int row, const QString &field) const;

    // Editing, off unless asked for: the given columns become editable, and a typed cell text
    // goes through accept, which gives the value to store or refuses it (the cell keeps its
    // value). An accepted value is written to the record set's row in memory; the record set's
    // lock type decides when it reaches the table.
    using Accept = std::function<std::optional<QVariant>(int column, const QString &text)>;
    void setEditable(const QList<int> &columns, Accept accept);
    // Writes a field of a grid row in memory, as an accepted edit does.
    void setValue(int row, const QString &field, const QVariant &value);
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool moveTo(int row) const;

    QList<GridColumn> mColumns;
    RecordSet mSource;
    mutable RecordSet mRows; // a clone of mSource, moved to the row asked for
    int mCount = 0;
    QList<int> mEditable;
    Accept mAccept;
};

} // namespace meridex

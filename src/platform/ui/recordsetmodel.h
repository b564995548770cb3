#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/gridmodel.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace meridex {

// The rows of a record set shown in a grid, read-only, in the record set's current sort and
// filter. It reads through a clone, so the record set's own cursor does not move; call reset()
// after the record set was opened again, sorted or filtered. EditRole gives the raw value.
class RecordSetModel : public GridModel
{
    Q_OBJECT

public:
    explicit RecordSetModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    void setRecordSet(const RecordSet &rows); // a closed record set shows no rows
    void reset();                             // the record set changed: read it again

    QVariant value(int row, const QString &field) const override;

    // Editing, off unless asked for: the given columns become editable, and a typed cell text
    // goes through accept, which gives the value to store or refuses it (the cell keeps its
    // value; a message accept puts in *refusal comes with valueRefused). An accepted value is
    // written to the record set's row in memory; the record set's lock type decides when it
    // reaches the table.
    using Accept =
        std::function<std::optional<QVariant>(int column, const QString &text, QString *refusal)>;
    void setEditable(const QList<int> &columns, Accept accept);
    // Writes a field of a grid row in memory, as an accepted edit does.
    void setValue(int row, const QString &field, const QVariant &value);
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int rowCount(const QModelIndex &parent = {}) const override;

Q_SIGNALS:
    // A typed value was refused with a message: the cell keeps its value, and the grid's window
    // shows the message and keeps the operator in the cell.
    void valueRefused(const QModelIndex &cell, const QString &refusal);

private:
    bool moveTo(int row) const;

    RecordSet mSource;
    mutable RecordSet mRows; // a clone of mSource, moved to the row asked for
    int mCount = 0;
    QList<int> mEditable;
    Accept mAccept;
};

} // namespace meridex

#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// A column of a document's line grid.
struct LineColumn
{
    QString caption; // with its aligning blanks; the header shows it trimmed, aligned as the column
    QString field;   // the line field it shows and edits
    QString format;  // display pattern ("0.00;(0.00)"); empty shows the value as it is
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widthTwips = 1440;
    bool editable = true;
};

// The lines of the document in a window, edited in memory: one row per stored line followed by
// blank rows, so that the lines are padded to at least the blank-row count (a document with
// more stored lines loads all of them). A row holds a value per field (null kept apart from
// empty text); the key field holds the stored line's key and is null on a row not yet stored.
// Nothing is written here: the window's save turns the rows into line rows for the writer.
class DocumentLines : public QAbstractTableModel
{
    Q_OBJECT

public:
    DocumentLines(const QStringList &fields, const QString &keyField, int blankRows,
                  QObject *parent = nullptr);

    void setColumns(const QList<LineColumn> &columns);
    const QList<LineColumn> &columns() const { return mColumns; }
    int columnOf(const QString &field) const; // grid column showing field, -1 when none

    const QStringList &fields() const { return mFields; }
    int blankRows() const { return mBlankRows; }

    // All rows blank: a new document.
    void clear();
    // Reads the stored lines (sql selects the fields by name; params are bound) without
    // touching the rows held; nullopt with *error when the query fails.
    std::optional<QList<QVariantList>> fetch(Connection &connection, const QString &sql,
                                             const QVariantList &params,
                                             QString *error = nullptr) const;
    // Shows the fetched lines, padded with blank rows.
    void setRows(const QList<QVariantList> &rows);

    QVariant value(int row, const QString &field) const;
    void setValue(int row, const QString &field, const QVariant &value);
    QVariant key(int row) const;
    // Every field of the row is null: a row never filled.
    bool isBlank(int row) const;

    // QAbstractTableModel: the grid's columns; DisplayRole is the formatted value, EditRole the
    // value itself.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    int fieldIndex(const QString &field) const;
    QVariantList blankRow() const;

    QStringList mFields;
    int mKeyIndex = -1;
    int mBlankRows = 0;
    QList<LineColumn> mColumns;
    QList<QVariantList> mRows;
};

} // namespace meridex

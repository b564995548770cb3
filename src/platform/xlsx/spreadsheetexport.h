#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemModel;

namespace meridex {

struct ExportColumn
{
    // Typed: a value goes in as if typed into the cell: numbers and number texts ("1,234.50",
    // "(12.50)") as numbers, dates and ISO date texts as dates, other text as text. For what the
    // program itself writes: figures, dates, document numbers, account codes.
    // Text: always text, as it stands. For every column filled from a text the operator typed (a
    // name, a supplier's invoice number, a reference, a tax number, a unit, a remark, an item's
    // code, which starts with its typed category code): "0123" and a 13-digit number stay as the
    // window shows them, whatever they look like.
    // Amount: as Typed, but a number goes in as the windows show an amount: rounded to the cent
    // and shown with the amount format "#,##0.00;(#,##0.00)".
    // Quantity: as Typed, but a number goes in rounded to places decimals, those the window
    // shows the quantity with, so that the remainder of a difference of two running sums
    // (5.600000000000363 for 5.60) never reaches the sheet.
    // Unit rates and costs (which may hold more places than a cent) and account codes stay
    // Typed.
    enum class Kind { Typed, Text, Amount, Quantity };

    QString heading;  // row 4
    double width = 0; // in the spreadsheet's character units; 0 keeps its default
    Kind kind = Kind::Typed;
    int source = -1; // model column read by appendModelRows; -1: the column's own position
    int places = 2;  // Quantity: the decimals kept
};

// Rows read one at a time, for a sheet of any length: each call fills values (one per column)
// and returns true, or returns false after the last row, setting *error when reading failed.
using ExportRowSource = std::function<bool(QVariantList &values, QString *error)>;

// The layout every report export shares: the title in A1 and the period in A2 (bold, blue),
// the column headings on row 4 (bold), one row per data row from row 5 and, when there is at
// least one data row, the totals (bold) two rows below the last one. Cells without a value stay
// empty. A text longer than a cell holds (32767 characters) is cut to fit and ends in
// " [cut: a cell holds 32767 characters]".
struct ExportSheet
{
    QString title;
    QString periodRow;
    QList<ExportColumn> columns;
    QList<QVariantList> rows; // one value per column
    ExportRowSource moreRows; // when set, the rows it reads follow those of rows
    QVariantList totals;      // one value per column; empty: no totals row
};

// Writes the sheet as an .xlsx workbook at path, a row at a time: the workbook holds no more
// than one row in memory, however long the sheet. On failure (a row source that fails, more rows
// than a worksheet holds, a file that cannot be written) returns false with the reason in *error
// and leaves no promise about the file.
bool writeXlsx(const ExportSheet &sheet, const QString &path, QString *error);

// Appends one sheet row per model row; each sheet column takes the model column it names (its
// source), as the model's edit value (the raw value), or its display text when it has none.
void appendModelRows(ExportSheet &sheet, const QAbstractItemModel &model);

} // namespace meridex

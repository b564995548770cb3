#pragma once

#include "platform/xlsx/spreadsheetexport.h"

class QTableView;
class QWidget;

namespace meridex {

// Writes the sheet to a new workbook named after its title and the day ("Stock Ledger
// 2026-11-20.xlsx") in the "Meridex" folder of the operator's documents folder and opens it in
// the spreadsheet program (openInDesktop). While it runs
// the wait cursor is shown and, when given, the window's wait picture. Any failure is shown in
// a message box, a failure to open the workbook with where it was written, also when it comes
// after this returns; the window is left as it was. Returns true when the workbook was written.
bool exportToSpreadsheet(QWidget *parent, const ExportSheet &sheet, QWidget *waitPicture = nullptr);

// A sheet of the view's grid as it is shown: its visible columns in their shown order, with the
// header texts (without the blanks that align them) as headings, widths from the shown widths,
// and one row per model row. The window adds its totals.
ExportSheet sheetFromView(const QTableView &view, const QString &title, const QString &periodRow);

} // namespace meridex

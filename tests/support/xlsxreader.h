#pragma once

#include <QMap>
#include <QString>

// Reads back the first worksheet of an .xlsx file (through the "unzip" tool), so that tests can
// check an export's cells, their bold and colour marks, number formats and column widths.
class XlsxReader
{
public:
    struct Cell
    {
        QString text; // the shown text of a string, the stored text of a number
        bool isNumber = false;
        double number = 0;
        bool bold = false;
        QString colour; // the font colour as "RRGGBB", empty for the default
        int numberFormat = 0;
        QString numberFormatCode; // the code of a format of the workbook's own, else empty
    };

    bool load(const QString &path, QString *error = nullptr);

    const Cell *cell(const QString &reference) const; // "A1"; nullptr when the cell is empty
    QString text(const QString &reference) const;     // "" for an empty cell
    QList<int> rows() const;                          // the numbers of the rows that hold cells
    double columnWidth(int column) const;             // 1 = A; 0 when not set

private:
    QMap<QString, Cell> mCells;
    QMap<int, double> mWidths;
};

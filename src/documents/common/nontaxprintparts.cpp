/*
 * Lays out the line table of a printed document: a heading and a field for each column, then a
 * closing row of sums. The columns are one table of literal names, positions and formats, which
 * addLineColumns hands to addColumns; that turns each entry into a PrintParts::DetailColumn and
 * uses the finished list twice, for the heading band and for the detail band. addLineSums fills
 * the footer separately with positions of its own, so moving an amount column means changing both
 * places.
 */
#include "documents/common/nontaxprintparts.h"

#include "platform/report/printheading.h"
#include "platform/report/printparts.h"

namespace meridex::NonTaxPrintParts {

namespace {

// The part after the semicolon formats negative amounts: 1234.5 prints as 1,234.50 and -1234.5 as
// (1,234.50).
const QString LineMoney = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Quantity = QStringLiteral("#,##0.00");
constexpr int RowHeight = 285;

using PrintParts::font;
using PrintParts::label;

} // namespace

void addColumns(ReportBand &headings, int headingTop, const ReportFont &headingFont,
                ReportBand &detail, int fieldTop, const QList<LineColumn> &columns)
{
    QList<PrintParts::DetailColumn> table;
    for (const LineColumn &c : columns) {
        // The braces fill the members in declaration order, so this list depends on the layout of
        // DetailColumn. The field's own name and the heading's separate position are set by name
        // below.
        PrintParts::DetailColumn column{QString::fromLatin1(c.heading),
                                        QString::fromLatin1(c.headingText),
                                        QString::fromLatin1(c.column),
                                        c.fieldLeft,
                                        c.fieldWidth,
                                        c.fieldAlignment,
                                        c.format,
                                        c.grows};
        column.name = QString::fromLatin1(c.field);
        column.headingLeft = c.headingLeft;
        column.headingWidth = c.headingWidth;
        column.headingAlignment = c.headingAlignment;
        table.append(column);
    }
    PrintParts::addHeadings(headings, table, headingTop, RowHeight, headingFont);
    PrintParts::addFields(detail, table, fieldTop, RowHeight, font(8.25));
}

void addLineColumns(ReportBand &headings, int headingTop, ReportBand &detail, int fieldTop)
{
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    // Each entry gives both lefts (heading, field) before both widths. All four are plain ints, so
    // swapping two of them still compiles. Columns follow one another closely: Rate starts at
    // 5616, is 1005 wide and ends at 6621, just before Gr. Amount at 6624.
    addColumns(
        headings, headingTop, font(8.25, true), detail, fieldTop,
        {
            {"Label13",
             "Particulars",
             left,
             "Text18",
             "itemname",
             0,
             0,
             1860,
             2295,
             left,
             {},
             true},
            {"Label12",
             "Batch",
             centre,
             "Text4",
             "Batchno",
             2304,
             2304,
             876,
             876,
             centre,
             {},
             true},
            // An expiry date ("2027-02-28") prints on one line.
            {"Label2", "Expiry", centre, "Text3", "Expiry", 3168, 3168, 999, 999, centre, {}, true},
            {"Label3", "Quantity", centre, "Text2", "Packs", 4176, 4176, 720, 720, centre, Quantity,
             false},
            {"Label9", "Bonus", centre, "Text29", "PackPcs", 4896, 4896, 720, 720, centre, Quantity,
             false},
            {"Lbl5", "Rate", right, "Text30", "rate", 5616, 5616, 1005, 1005, right, LineMoney,
             false},
            {"Label4", "Gr. Amount", right, "Text1", "GrossAmt", 6624, 6624, 1140, 1170, right,
             LineMoney, false},
            {"Label18",
             "Disc %",
             centre,
             "Text32",
             "DiscRate",
             7776,
             7776,
             870,
             870,
             right,
             {},
             false},
            {"Lbl3", "Discount", right, "Text33", "DiscAmt", 8640, 8640, 855, 855, right, LineMoney,
             false},
            {"Lbl2", "Net Amount", right, "Text36", "ItemValue", 9504, 9504, 1290, 1305, right,
             LineMoney, false},
        });
}
void addLineSums(ReportBand &footer, const PrintHeading &heading)
{
    footer.addLine(QStringLiteral("Line2"), QRect(0, 288, 10800, 0));
    label(footer, QStringLiteral("TLbl"), QRect(4320, 288, 1440, RowHeight),
          withCurrency(QStringLiteral("Totals  "), heading), font(9, true, true), Alignment::Right);
    // A sum needs more room than a single line's amount, so the first two boxes start left of
    // their columns and end near the same right edge: the gross sum runs from 6192 to 7767, its
    // field from 6624 to 7794.
    const QList<std::tuple<const char *, const char *, QRect>> sums = {
        {"Function2", "grossamt", QRect(6192, 288, 1575, RowHeight)},
        {"Function3", "discamt", QRect(8496, 288, 1020, RowHeight)},
        {"Function1", "itemvalue", QRect(9504, 288, 1290, RowHeight)},
    };
    for (const auto &[name, column, rect] : sums)
        PrintParts::sum(footer, QString::fromLatin1(name), rect, QString::fromLatin1(column),
                        LineMoney);
}

} // namespace meridex::NonTaxPrintParts

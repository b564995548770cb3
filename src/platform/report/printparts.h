#pragma once

#include "platform/report/printheading.h"
#include "platform/report/report.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace meridex {

// The vocabulary every print-out is written in: fonts by role, the text controls (label, field,
// sum), bars and rules, a table of detail columns, the letterhead heading and the page footer.
// A print-out is its layout in these words (the company heading itself: printheading.h).
namespace PrintParts {

// The patterns of amounts and quantities the print-outs share.
inline const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");
inline const QString Quantity = QStringLiteral("#,##0.00");

// The grey of the document print-outs' bars, rules and frames.
inline const QColor Grey(128, 128, 128);

// Fonts by role. Every text is in the report face (ReportFont's family) at a point size; the
// company's name at the top of a document is in the letterhead face (Century, bold).
ReportFont font(qreal points, bool bold = false, bool italic = false);
ReportFont boldFont(qreal points = 9);
ReportFont letterheadFont(qreal points, bool italic = false);

// Text controls, added to band and returned for further settings (see ReportBand::addLabel).
ReportControl &label(ReportBand &band, const QString &name, const QRect &rect, const QString &text,
                     const ReportFont &font = {}, Alignment alignment = Alignment::Left);
ReportControl &field(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &column, const QString &format = {},
                     Alignment alignment = Alignment::Left, const ReportFont &font = {});
// A sum of column, right-aligned, in bold unless another font is given.
ReportControl &sum(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                   const QString &format, const ReportFont &font = boldFont());

// A bar: a box 45 twips high, filled and bordered in colour, across width at top from left.
ReportControl &bar(ReportBand &band, const QString &name, int top, int width, int left = 0,
                   const QColor &colour = Grey);
// A rule: a grey line across width at top from left.
ReportControl &rule(ReportBand &band, const QString &name, int top, int width, int left = 0);

// A column of a print-out's lines: its heading label and the field of its detail band.
struct DetailColumn
{
    QString headingName;
    QString heading;
    QString column; // the field's column
    int left = 0;
    int width = 0;
    Alignment alignment = Alignment::Left;
    QString format{};
    bool canGrow = false;
    QString name{};                              // the field's control; empty: the column
    int headingLeft = -1;                        // -1: where the field starts
    int headingWidth = 0;                        // 0: as wide as the field
    std::optional<Alignment> headingAlignment{}; // none: the field's
};

// The headings of columns, each height high at top.
void addHeadings(ReportBand &band, const QList<DetailColumn> &columns, int top, int height,
                 const ReportFont &font);
// The fields of columns, each height high at top.
void addFields(ReportBand &detail, const QList<DetailColumn> &columns, int top, int height,
               const ReportFont &font = {});

// The letterhead of the document print-outs: the logo in the top-left corner (2580 x 1575
// twips), the name right-aligned in name beside it, under the name from 432 the first `lines`
// heading lines in lineFont; without a readable logo all of it is centred across spanWidth.
HeadingStyle letterheadStyle(const QRect &name, const ReportFont &nameFont, int lines,
                             const ReportFont &lineFont, int spanWidth);

// Where the page footer puts its rule and texts. By default (the reports and lists) "Printed
// By: " and the user are on the left, the page in the middle and the date on the right, a third
// of the width each; with dateFirst (the ledgers, balances and stock lists) the date is on the
// left and the page in the middle, each 3000 wide, and the user on the right, printedByWidth
// wide.
struct PageFooterStyle
{
    int height = 420;
    int ruleTop = 60;
    int textTop = 120;
    int textHeight = 240;
    bool dateFirst = false;
    int printedByWidth = 0;
};

// The page footer: a rule across width (FooterLine), "Printed By: " and the user (PrintByLbl),
// "Page  %p  of  %P" (PageLbl) and "Date %d" (DateLbl), placed by style, left to right.
void addPageFooter(ReportBand &band, int width, const QString &userName,
                   const PageFooterStyle &style = {});

} // namespace PrintParts
} // namespace meridex

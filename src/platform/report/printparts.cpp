/*
 * Builds the parts of a print-out on top of the band's own add functions. Each control helper adds
 * one control, sets its look and returns that same control, so a caller can go on adjusting it.
 * The table helpers walk a list of DetailColumn through label() and field(), which keeps a heading
 * and its field on the same geometry unless the column says otherwise. letterheadStyle() adds
 * nothing itself: it only fills in the measurements that addCompanyHeading() works from.
 */
#include "platform/report/printparts.h"

namespace meridex::PrintParts {

ReportFont font(qreal points, bool bold, bool italic)
{
    ReportFont f;
    f.size = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

ReportFont boldFont(qreal points)
{
    return font(points, true);
}

ReportFont letterheadFont(qreal points, bool italic)
{
    // Bold is fixed here, so only the slant is the caller's choice; font() leaves the family at
    // its default, and this replaces it.
    ReportFont f = font(points, true, italic);
    f.family = QStringLiteral("Century");
    return f;
}

ReportControl &label(ReportBand &band, const QString &name, const QRect &rect, const QString &text,
                     const ReportFont &font, Alignment alignment)
{
    ReportControl &control = band.addLabel(name, rect, text);
    control.font = font;
    control.alignment = alignment;
    return control;
}

ReportControl &field(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &column, const QString &format, Alignment alignment,
                     const ReportFont &font)
{
    ReportControl &control = band.addField(name, rect, column, format);
    control.font = font;
    control.alignment = alignment;
    return control;
}

ReportControl &sum(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                   const QString &format, const ReportFont &font)
{
    ReportControl &control = band.addSum(name, rect, column, format);
    control.font = font;
    control.alignment = Alignment::Right;
    return control;
}

ReportControl &bar(ReportBand &band, const QString &name, int top, int width, int left,
                   const QColor &colour)
{
    ReportControl &box = band.addBox(name, QRect(left, top, width, 45));
    // Fill and border take the same colour, so no outline shows around the bar.
    box.backColor = colour;
    box.foreColor = colour;
    return box;
}

ReportControl &rule(ReportBand &band, const QString &name, int top, int width, int left)
{
    ReportControl &line = band.addLine(name, QRect(left, top, width, 0));
    line.foreColor = Grey;
    return line;
}

void addHeadings(ReportBand &band, const QList<DetailColumn> &columns, int top, int height,
                 const ReportFont &font)
{
    for (const DetailColumn &c : columns) {
        // Zero is a real left position, so only a negative headingLeft falls back to the field's,
        // whereas a zero headingWidth means none was given. With left 1200, width 900, headingLeft
        // -1 and headingWidth 1500, the heading starts at 1200 and is 1500 wide.
        const int left = c.headingLeft >= 0 ? c.headingLeft : c.left;
        const int width = c.headingWidth > 0 ? c.headingWidth : c.width;
        label(band, c.headingName, QRect(left, top, width, height), c.heading, font,
              c.headingAlignment.value_or(c.alignment));
    }
}

void addFields(ReportBand &detail, const QList<DetailColumn> &columns, int top, int height,
               const ReportFont &font)
{
    for (const DetailColumn &c : columns) {
        // Controls are looked up by name and the first match wins, so a column shown twice in a
        // band needs a name of its own to be reachable.
        field(detail, c.name.isEmpty() ? c.column : c.name, QRect(c.left, top, c.width, height),
              c.column, c.format, c.alignment, font)
            .canGrow = c.canGrow;
    }
}

HeadingStyle letterheadStyle(const QRect &name, const ReportFont &nameFont, int lines,
                             const ReportFont &lineFont, int spanWidth)
{
    HeadingStyle style;
    style.name = name;
    style.nameFont = nameFont;
    style.alignment = Alignment::Right;
    style.lines = lines;
    // Fixed, not derived from name, so the name's rectangle has to end by 432. At the default line
    // height of 240, four lines end at 1392, beside the logo, and five at 1632, just below its
    // edge at 1575.
    style.lineTop = 432;
    style.lineFont = lineFont;
    style.logo = QRect(0, 0, 2580, 1575);
    style.spanWidth = spanWidth;
    return style;
}

void addPageFooter(ReportBand &band, int width, const QString &userName,
                   const PageFooterStyle &style)
{
    band.height = style.height;
    band.addLine(QStringLiteral("FooterLine"), QRect(0, style.ruleTop, width, 0));
    const int top = style.textTop;
    const int height = style.textHeight;
    const QString printedBy = QStringLiteral("Printed By: ") + userName;
    const QString page = QStringLiteral("Page  %p  of  %P");
    const QString date = QStringLiteral("Date %d");
    // With a width of 10800 the date takes 0 to 3000 and the page 3900 to 6900, leaving 3900 for
    // the user. The date and page stay apart from a width of 9000 up. printedByWidth defaults to
    // 0, so a style that sets dateFirst must set it too.
    if (style.dateFirst) {
        band.addLabel(QStringLiteral("DateLbl"), QRect(0, top, 3000, height), date);
        band.addLabel(QStringLiteral("PageLbl"), QRect(width / 2 - 1500, top, 3000, height), page)
            .alignment = Alignment::Centre;
        band.addLabel(QStringLiteral("PrintByLbl"),
                      QRect(width - style.printedByWidth, top, style.printedByWidth, height),
                      printedBy)
            .alignment = Alignment::Right;
        return;
    }
    const int third = width / 3;
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, top, third, height), printedBy);
    band.addLabel(QStringLiteral("PageLbl"), QRect(third, top, third, height), page).alignment =
        Alignment::Centre;
    // The last third takes what the integer division drops: a width of 10000 gives 3333, 3333 and
    // 3334, so the date ends exactly at the right edge.
    band.addLabel(QStringLiteral("DateLbl"), QRect(2 * third, top, width - 2 * third, height), date)
        .alignment = Alignment::Right;
}

} // namespace meridex::PrintParts

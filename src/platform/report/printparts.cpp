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

ReportControl &field(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                     const QString &format, Alignment alignment, const ReportFont &font)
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
        field(detail, c.name.isEmpty() ? c.column : c.name, QRect(c.left, top, c.width, height), c.column,
              c.format, c.alignment, font)
            .canGrow = c.canGrow;
    }
}

} // namespace meridex::PrintParts

/*
 * Turns plain literals and sizes into the parameter look-ups, columns, bands and groups that
 * report definitions are put together from. The column helpers return finished values, while
 * addDetail, addGroup and addShade change the report or band they are given.
 */
#include "reports/reportparts.h"

#include "platform/report/report.h"

namespace meridex::ReportParts {

bool has(const ReportParameters &p, const char *name)
{
    // Tells a parameter that is absent from one present with an invalid value, which value() alone
    // cannot do.
    return p.contains(QString::fromLatin1(name));
}

QVariant value(const ReportParameters &p, const char *name)
{
    return p.value(QString::fromLatin1(name));
}

ReportColumn amountColumn(const char *caption, const char *field, int width)
{
    return reportColumn(caption, field, width, Alignment::Right, GridAmount);
}

ListPrintOut::Column printColumn(const char *caption, const char *field, int left, int width,
                                 Alignment alignment, const QString &format,
                                 const char *captionName)
{
    ListPrintOut::Column c;
    c.caption = QString::fromLatin1(caption);
    // Converting null would give an empty name and overwrite the one the column starts with.
    if (captionName)
        c.captionName = QString::fromLatin1(captionName);
    c.field = QString::fromLatin1(field);
    c.left = left;
    c.width = width;
    c.alignment = alignment;
    c.format = format;
    return c;
}

void addDetail(Report &report, const QString &member, const QString &name, int height,
               const QList<PrintParts::DetailColumn> &columns, int fieldHeight,
               const ReportFont &font)
{
    // A report has one detail band, so a second call would rename it and add more fields to it.
    report.detailMember = member;
    report.detail.name = name;
    report.detail.height = height;
    PrintParts::addFields(report.detail, columns, 0, fieldHeight, font);
}

ReportGroup &addGroup(Report &report, const QString &groupName, const QString &headerName,
                      int height)
{
    // Refers into report. The footer is left alone; a caller that wants one sets it through this
    // reference.
    ReportGroup &group = report.addGroup(groupName);
    group.header.name = headerName;
    group.header.height = height;
    group.header.keepTogether = true;
    return group;
}

ReportControl &addShade(ReportBand &band, const QString &name, const QRect &place,
                        const QColor &fill, const QColor &edge)
{
    ReportControl &box = band.addBox(name, place);
    box.backColor = fill;
    box.foreColor = edge;
    return box;
}

} // namespace meridex::ReportParts

/*
 * Turns a list layout and a run's rows into a report definition, band by band. Each column places
 * its caption and its field at the same left edge, so that the two line up down the page. Totals
 * are matched to columns by field name and take their place from them. The rows are attached at
 * the end as the data source; no page is laid out here.
 */
#include "platform/report/listprintout.h"

#include "base/formats.h"
#include "platform/report/printparts.h"

namespace meridex {

namespace {

const QColor Shading(224, 224, 224);

using PrintParts::boldFont;

// Field names match whatever their case, and the first match wins. The pointer goes into
// layout.columns and is good only while the layout lives unchanged; nullptr means that no column
// shows the field.
const ListPrintOut::Column *columnOf(const ListPrintOut &layout, const QString &field)
{
    for (const ListPrintOut::Column &column : layout.columns) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace

void addListHeading(ReportBand &header, int width, const PrintHeading &heading,
                    const QString &title, const QString &periodName, const QString &periodText)
{
    HeadingStyle style;
    // Three rows one under the other: the name ends at 360, the title runs from 390 to 690 and the
    // period line from 720 to 1005, which fits the 1080 that listPrintOut() gives the band.
    style.name = QRect(0, 0, width, 360);
    style.nameFont = boldFont(14);
    style.alignment = Alignment::Centre;
    addCompanyHeading(header, style, heading);
    ReportControl &label =
        header.addLabel(QStringLiteral("ReportLabel"), QRect(0, 390, width, 300), title);
    label.font = boldFont();
    label.alignment = Alignment::Centre;
    header.addLabel(periodName, QRect(0, 720, width, 285), periodText).alignment =
        Alignment::Centre;
}

std::unique_ptr<Report> listPrintOut(const ListPrintOut &layout, const ReportPrint &print)
{
    auto report = std::make_unique<Report>();
    report->title = layout.title;
    report->page.orientation = layout.orientation;
    const int width = layout.width > 0 ? layout.width : report->page.contentWidth();

    ReportBand &header = report->reportHeader;
    header.name = QStringLiteral("ReportHeader");
    header.height = 1080;
    addListHeading(header, width, print.heading, layout.reportLabel, layout.periodName,
                   layout.periodText);

    ReportBand &captions = report->pageHeader;
    captions.name = QStringLiteral("PageHeader");
    captions.height = 360;
    captions.shading = Shading;
    ReportBand &detail = report->detail;
    detail.name = QStringLiteral("Detail");
    detail.height = layout.detailHeight;
    for (const ListPrintOut::Column &column : layout.columns) {
        const QString name = column.captionName.isEmpty() ? column.field + QStringLiteral("Caption")
                                                          : column.captionName;
        const int captionWidth = column.captionWidth > 0 ? column.captionWidth : column.width;
        ReportControl &caption =
            captions.addLabel(name, QRect(column.left, 45, captionWidth, 270), column.caption);
        caption.font = boldFont();
        caption.alignment = column.alignment;
        ReportControl &field = detail.addField(
            column.field, QRect(column.left, 0, column.width, layout.detailHeight - 15),
            column.field, column.format);
        field.alignment = column.alignment;
        field.formatter = column.formatter;
        field.canGrow = column.canGrow;
    }

    addPageFooter(report->pageFooter, width, print.heading);
    report->pageFooter.name = QStringLiteral("PageFooter");

    ReportBand &footer = report->reportFooter;
    footer.name = QStringLiteral("ReportFooter");
    if (!layout.totals.isEmpty()) {
        footer.height = 420;
        footer.shading = Shading;
        // Tracks the left edge of the leftmost total, where the caption has to end. With totals
        // under columns at 7500 and 6000 it drops from the width to 6000, so TtlLbl spans 0 to
        // 6000; if no total finds a column, it spans the full width.
        int firstLeft = width;
        for (const ListPrintOut::Total &total : layout.totals) {
            const ListPrintOut::Column *column = columnOf(layout, total.field);
            // A total whose field has no column is left out and does not move the caption.
            if (!column)
                continue;
            firstLeft = qMin(firstLeft, column->left);
            // Summed by the layout as it walks the rows, so the first page needs no total.
            ReportControl &sum = footer.addSum(
                total.name, QRect(column->left, 60, column->width, 270), total.field, total.format);
            sum.font = boldFont();
            sum.alignment = Alignment::Right;
        }
        footer
            .addLabel(QStringLiteral("TtlLbl"), QRect(0, 60, firstLeft, 270), layout.totalsCaption)
            .font = boldFont();
        footer.control(QStringLiteral("TtlLbl"))->alignment = Alignment::Right;
    }
    report->setDataSource(print.rows);
    return report;
}

} // namespace meridex

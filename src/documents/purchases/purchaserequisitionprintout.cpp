#include "documents/purchases/purchaserequisitionprintout.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::PurchaseRequisitionPrintOut {

namespace {

constexpr int Width = 10080;
const QString Quantity = QStringLiteral("#,##0.00;(#,##0.00)");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);

using PrintParts::font;

void captionAndValue(ReportBand &band, const QString &caption, int captionLeft, const QString &name,
                     int valueLeft, int top, int valueWidth, const QString &value)
{
    band.addLabel(name + QStringLiteral("Caption"),
                  QRect(captionLeft, top, valueLeft - captionLeft, 255), caption)
        .font = font(9, true);
    band.addLabel(name, QRect(valueLeft, top, valueWidth, 255), value).font = font(9);
}

void addPageHeader(Report &report, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = 3585;

    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        form.heading);
    PrintParts::rule(band, QStringLiteral("TopRule"), 1584, Width).lineWidth = 45;
    ReportControl &title = band.addLabel(QStringLiteral("Title"), QRect(4320, 1800, 5760, 400),
                                         QStringLiteral("PURCHASE REQUISITION"));
    title.font = font(14, true);
    title.foreColor = Grey;
    title.alignment = Alignment::Centre;

    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"), 1008, 2448,
                    2000, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 3168, QStringLiteral("TranDate"), 3744, 2448,
                    1800, Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    captionAndValue(band, QStringLiteral("Location"), 5904, QStringLiteral("LocTxt"), 6768, 2448,
                    3312, form.location);
    captionAndValue(band, QStringLiteral("Required by Date"), 5904, QStringLiteral("D1"), 7488,
                    2736, 2592, form.requiredBy);
    ReportControl &cancelled = band.addLabel(QStringLiteral("CLbl"), QRect(0, 2160, Width, 720),
                                             QStringLiteral("CANCELLED"));
    cancelled.font = font(24, true);
    cancelled.foreColor = QColor(255, 0, 0);
    cancelled.alignment = Alignment::Centre;
    cancelled.visible = form.cancelled;

    band.addLine(QStringLiteral("HeadingRule"), QRect(0, 3024, Width, 0));
    const struct
    {
        QString caption;
        QRect rect;
        Alignment alignment;
    } headings[] = {
        {QStringLiteral("Serial"), QRect(0, 3168, 720, 255), Alignment::Centre},
        {QStringLiteral("Particulars"), QRect(864, 3168, 4176, 255), Alignment::Left},
        {QStringLiteral("Quantity"), QRect(5184, 3168, 1728, 255), Alignment::Centre},
        {QStringLiteral("Suggested Supplier"), QRect(7056, 3168, 3024, 255), Alignment::Left},
    };
    for (const auto &h : headings)
        PrintParts::label(band, QString(h.caption).remove(u' ') + QStringLiteral("Heading"), h.rect,
                          h.caption, font(9, true), h.alignment)
            .backColor = LightGrey;
    band.addLine(QStringLiteral("ColumnsLine"), QRect(0, 3456, Width, 0));
}

void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Section1");
    band.height = 285;
    PrintParts::addFields(
        band,
        {
            {{}, {}, QStringLiteral("serial"), 0, 720, Alignment::Centre},
            {{}, {}, QStringLiteral("itemname"), 864, 4176, Alignment::Left, {}, true},
            {{}, {}, QStringLiteral("stockin"), 5184, 1100, Alignment::Right, Quantity},
            {{}, {}, QStringLiteral("unit"), 6336, 576, Alignment::Centre},
            {{}, {}, QStringLiteral("packing"), 7056, 3024, Alignment::Left, {}, true},
        },
        15, 255, font(8.5));
}

void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("Section7");
    band.height = 2600;
    band.keepTogether = true;
    band.addLine(QStringLiteral("EndLine"), QRect(0, 240, Width, 0));
    band.addLabel(QStringLiteral("RemarksCaption"), QRect(0, 432, 1728, 255),
                  QStringLiteral("Remarks :"))
        .font = font(9, true);
    ReportControl &remarks =
        band.addLabel(QStringLiteral("RemLbl"), QRect(1728, 432, 8349, 255), form.remarks);
    remarks.font = font(9);
    remarks.canGrow = true;

    const std::pair<QString, int> signatures[] = {{QStringLiteral("Prepared By"), 0},
                                                  {QStringLiteral("Approved By"), 4176},
                                                  {QStringLiteral("Verified By"), 8352}};
    for (const auto &[text, left] : signatures) {
        const QString name = QString(text).remove(u' ');
        band.addLine(name + QStringLiteral("Line"), QRect(left, 1872, 1725, 0));
        ReportControl &label =
            band.addLabel(name + QStringLiteral("Lbl"), QRect(left, 1900, 1725, 255), text);
        label.font = font(9, true);
        label.alignment = Alignment::Centre;
    }
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2304, 5000, 255), form.heading.userName)
        .font = font(8);
}

} // namespace

std::unique_ptr<Report> PurchaseRequisition(const Form &form)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Purchase Requisition");
    report->reportHeader.name = QStringLiteral("Section6");
    addPageHeader(*report, form);
    addDetail(*report);
    report->pageFooter.name = QStringLiteral("Section3");
    addReportFooter(*report, form);
    setPrintData(*report, form.lines, form.onEnd);
    return report;
}

} // namespace meridex::PurchaseRequisitionPrintOut

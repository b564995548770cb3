#include "documents/stock/stockprintout.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::StockPrintOut {

namespace {

constexpr int Width = 10080;
const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);

// What the three forms print differently.
struct Variant
{
    QString previewCaption;
    QString title;
    QRect titleRect;
    QString quantityField; // stockin, stockout
    int numberTop;         // the number and date row
    int numberValueLeft;   // where the number stands after its caption
    bool transfer;
    QRect serialHeading;
    QRect quantityHeading;
};

using PrintParts::font;

void captionAndValue(ReportBand &band, const QString &caption, int captionLeft, const QString &name,
                     int valueLeft, int top, int valueWidth, const QString &value)
{
    band.addLabel(name + QStringLiteral("Caption"),
                  QRect(captionLeft, top, valueLeft - captionLeft, 255), caption)
        .font = font(9, true);
    band.addLabel(name, QRect(valueLeft, top, valueWidth, 255), value).font = font(9);
}

void addPageHeader(Report &report, const Variant &variant, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = 3585;

    // CoAdd, CoTel, CoEMail under the name
    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        form.heading);

    PrintParts::rule(band, QStringLiteral("TopRule"), 1584, Width).lineWidth = 45;
    ReportControl &title = band.addLabel(QStringLiteral("Title"), variant.titleRect, variant.title);
    title.font = font(14, true);
    title.foreColor = Grey;
    title.alignment = Alignment::Centre;

    const QString date = Formats::format(form.date, QStringLiteral("dd-mm-yyyy"));
    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"),
                    variant.numberValueLeft, variant.numberTop, 2000, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 3168, QStringLiteral("TranDate"), 3744,
                    variant.numberTop, 1800, date);
    if (variant.transfer) {
        captionAndValue(band, QStringLiteral("Transfer From"), 0, QStringLiteral("LocTxtFrom"),
                        1296, 2448, 3315, form.locationFrom);
        captionAndValue(band, QStringLiteral("Transfer To"), 5616, QStringLiteral("LocTxtTo"), 6768,
                        2448, 3315, form.locationTo);
    } else {
        captionAndValue(band, QStringLiteral("Location"), 5904, QStringLiteral("LocTxt"), 6768,
                        2448, 3312, form.location);
    }
    ReportControl &cancelled = band.addLabel(QStringLiteral("CLbl"), QRect(0, 2448, Width, 720),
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
        {QStringLiteral("Serial"), variant.serialHeading, Alignment::Centre},
        {QStringLiteral("Particulars"), QRect(864, 3168, 2886, 255), Alignment::Left},
        {QStringLiteral("Batch"), QRect(3888, 3168, 1020, 255), Alignment::Centre},
        {QStringLiteral("Expiry"), QRect(4896, 3168, 855, 255), Alignment::Centre},
        {QStringLiteral("Quantity"), variant.quantityHeading, Alignment::Right},
        {QStringLiteral("Rate"), QRect(7200, 3168, 1440, 255), Alignment::Right},
        {QStringLiteral("Amount"), QRect(8640, 3168, 1446, 255), Alignment::Right},
    };
    for (const auto &h : headings)
        PrintParts::label(band, h.caption + QStringLiteral("Heading"), h.rect, h.caption,
                          font(9, true), h.alignment)
            .backColor = LightGrey;
    band.addLine(QStringLiteral("ColumnsLine"), QRect(0, 3456, Width, 0));
}

void addDetail(Report &report, const Variant &variant)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Section1");
    band.height = 285;
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    PrintParts::addFields(
        band,
        {
            {{}, {}, QStringLiteral("serial"), 0, 720, centre},
            {{}, {}, QStringLiteral("itemname"), 864, 3024, Alignment::Left, {}, true},
            {{}, {}, QStringLiteral("Batchno"), 3888, 1020, centre},
            {{}, {}, QStringLiteral("Expiry"), 4896, 855, centre},
            {{}, {}, variant.quantityField, 5760, 867, right, Money},
            {{}, {}, QStringLiteral("unit"), 6624, 570, centre},
            {{}, {}, QStringLiteral("rate"), 7200, 1440, right, Money},
            {{}, {}, QStringLiteral("grossamt"), 8640, 1446, right, Money},
        },
        15, 255, font(8.5));
}

void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("Section7");
    band.height = 3200;
    band.keepTogether = true;
    band.addLine(QStringLiteral("TotalLine"), QRect(0, 240, Width, 0));
    ReportControl &caption = band.addLabel(QStringLiteral("TLbl"), QRect(6768, 288, 1440, 255),
                                           withCurrency(QStringLiteral("Total  "), form.heading));
    caption.font = font(9, true);
    caption.alignment = Alignment::Right;
    caption.backColor = LightGrey;
    ReportControl &total = band.addSum(QStringLiteral("TotalAmount"), QRect(8352, 288, 1725, 255),
                                       QStringLiteral("grossamt"), Money);
    total.font = font(9, true);
    total.alignment = Alignment::Right;
    band.addLine(QStringLiteral("TotalRule"), QRect(0, 576, Width, 0));

    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 864, 1728, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("WrdsLbl"), QRect(1728, 864, 8352, 510), form.amountInWords).font =
        font(9);
    band.addLabel(QStringLiteral("RemarksCaption"), QRect(0, 1440, 1728, 255),
                  QStringLiteral("Remarks :"))
        .font = font(9, true);
    ReportControl &remarks =
        band.addLabel(QStringLiteral("RemLbl"), QRect(1728, 1440, 8349, 255), form.remarks);
    remarks.font = font(9);
    remarks.canGrow = true;

    const std::pair<QString, int> signatures[] = {{QStringLiteral("Prepared By"), 0},
                                                  {QStringLiteral("Verified By"), 4176},
                                                  {QStringLiteral("Approved By"), 8352}};
    for (const auto &[text, left] : signatures) {
        const QString name = QString(text).remove(u' ');
        band.addLine(name + QStringLiteral("Line"), QRect(left, 2592, 1725, 0));
        ReportControl &label =
            band.addLabel(name + QStringLiteral("Lbl"), QRect(left, 2620, 1725, 255), text);
        label.font = font(9, true);
        label.alignment = Alignment::Centre;
    }
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2880, 5000, 255), form.heading.userName)
        .font = font(8);
}

std::unique_ptr<Report> build(const Variant &variant, const Form &form)
{
    auto report = std::make_unique<Report>();
    report->title = variant.previewCaption;
    report->reportHeader.name = QStringLiteral("ReportHeader");
    addPageHeader(*report, variant, form);
    addDetail(*report, variant);
    report->pageFooter.name = QStringLiteral("PageFooter");
    addReportFooter(*report, form);
    setPrintData(*report, form.lines, form.onEnd);
    return report;
}

Variant adjustment(const QString &caption, const QString &title, const QString &quantityField)
{
    return {caption,
            title,
            QRect(4320, 1800, 5760, 400),
            quantityField,
            2448,
            1008,
            false,
            QRect(0, 3168, 720, 255),
            QRect(5760, 3168, 1164, 255)};
}

} // namespace

std::unique_ptr<Report> AddInvAdjustment(const Form &form)
{
    return build(adjustment(QStringLiteral("Add Inventory Adjustment"),
                            QStringLiteral("ADD INVENTORY ADJUSTMENT"), QStringLiteral("stockin")),
                 form);
}

std::unique_ptr<Report> RedInvAdjustment(const Form &form)
{
    return build(adjustment(QStringLiteral("Reduce Inventory Adjustment"),
                            QStringLiteral("REDUCE INVENTORY ADJUSTMENT"),
                            QStringLiteral("stockout")),
                 form);
}

std::unique_ptr<Report> InvTransfer(const Form &form)
{
    const Variant transfer{QStringLiteral("Inventory Transfer"),
                           QStringLiteral("INVENTORY TRANSFER"),
                           QRect(5616, 1800, 4464, 400),
                           QStringLiteral("stockout"),
                           1872,
                           1296,
                           true,
                           QRect(0, 3168, 720, 255),
                           QRect(5904, 3168, 1020, 255)};
    return build(transfer, form);
}

std::unique_ptr<Report> formOf(int kind, const Form &form)
{
    switch (kind) {
    case DocKind::InventoryAddition: return AddInvAdjustment(form);
    case DocKind::InventoryReduction: return RedInvAdjustment(form);
    case DocKind::InventoryTransfer: return InvTransfer(form);
    default: return nullptr;
    }
}

} // namespace meridex::StockPrintOut

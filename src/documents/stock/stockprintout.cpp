#include "documents/stock/stockprintout.h"

#include "base/documentkinds.h"
#include "base/formats.h"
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

ReportFont font(qreal size, bool bold = false)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

void captionAndValue(ReportBand &band, const QString &caption, int captionLeft,
                     const QString &name, int valueLeft, int top, int valueWidth,
                     const QString &value)
{
    band.addLabel(name + QStringLiteral("Caption"), QRect(captionLeft, top, valueLeft - captionLeft, 255),
                  caption)
        .font = font(9, true);
    band.addLabel(name, QRect(valueLeft, top, valueWidth, 255), value).font = font(9);
}

void addPageHeader(Report &report, const Variant &variant, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = 3585;

    HeadingStyle heading;
    heading.name = QRect(2592, 0, 7485, 435);
    heading.nameFont = font(16, true);
    heading.alignment = Alignment::Right;
    heading.lines = 3; // CoAdd, CoTel, CoEMail
    heading.lineTop = 432;
    heading.lineHeight = 240;
    heading.lineFont = font(8.5);
    heading.logo = QRect(0, 0, 2580, 1575);
    heading.spanLeft = 0;
    heading.spanWidth = Width;
    addCompanyHeading(band, heading, form.heading);

    ReportControl &rule = band.addLine(QStringLiteral("TopRule"), QRect(0, 1584, Width, 0));
    rule.lineWidth = 45;
    rule.foreColor = Grey;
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
        captionAndValue(band, QStringLiteral("Transfer To"), 5616, QStringLiteral("LocTxtTo"),
                        6768, 2448, 3315, form.locationTo);
    } else {
        captionAndValue(band, QStringLiteral("Location"), 5904, QStringLiteral("LocTxt"), 6768,
                        2448, 3312, form.location);
    }
    ReportControl &cancelled =
        band.addLabel(QStringLiteral("CLbl"), QRect(0, 2448, Width, 720), QStringLiteral("CANCELLED"));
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
    for (const auto &h : headings) {
        ReportControl &label = band.addLabel(h.caption + QStringLiteral("Heading"), h.rect, h.caption);
        label.font = font(9, true);
        label.alignment = h.alignment;
        label.backColor = LightGrey;
    }
    band.addLine(QStringLiteral("ColumnsLine"), QRect(0, 3456, Width, 0));
}

void addDetail(Report &report, const Variant &variant)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Section1");
    band.height = 285;
    const struct
    {
        QString field;
        QRect rect;
        Alignment alignment;
        QString format;
    } fields[] = {
        {QStringLiteral("serial"), QRect(0, 15, 720, 255), Alignment::Centre, {}},
        {QStringLiteral("itemname"), QRect(864, 15, 3024, 255), Alignment::Left, {}},
        {QStringLiteral("Batchno"), QRect(3888, 15, 1020, 255), Alignment::Centre, {}},
        {QStringLiteral("Expiry"), QRect(4896, 15, 855, 255), Alignment::Centre, {}},
        {variant.quantityField, QRect(5760, 15, 867, 255), Alignment::Right, Money},
        {QStringLiteral("unit"), QRect(6624, 15, 570, 255), Alignment::Centre, {}},
        {QStringLiteral("rate"), QRect(7200, 15, 1440, 255), Alignment::Right, Money},
        {QStringLiteral("grossamt"), QRect(8640, 15, 1446, 255), Alignment::Right, Money},
    };
    for (const auto &f : fields) {
        ReportControl &field = band.addField(f.field, f.rect, f.field, f.format);
        field.font = font(8.5);
        field.alignment = f.alignment;
        field.canGrow = f.field == QStringLiteral("itemname");
    }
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
    ReportControl &total =
        band.addSum(QStringLiteral("TotalAmount"), QRect(8352, 288, 1725, 255),
                    QStringLiteral("grossamt"), Money);
    total.font = font(9, true);
    total.alignment = Alignment::Right;
    band.addLine(QStringLiteral("TotalRule"), QRect(0, 576, Width, 0));

    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 864, 1728, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("WrdsLbl"), QRect(1728, 864, 8352, 510), form.amountInWords)
        .font = font(9);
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
    return {caption,       title,
            QRect(4320, 1800, 5760, 400), quantityField,
            2448,          1008,
            false,         QRect(0, 3168, 720, 255),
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
    case DocKind::InventoryAddition:
        return AddInvAdjustment(form);
    case DocKind::InventoryReduction:
        return RedInvAdjustment(form);
    case DocKind::InventoryTransfer:
        return InvTransfer(form);
    default:
        return nullptr;
    }
}

} // namespace meridex::StockPrintOut

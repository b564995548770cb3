#include "documents/notes/noteprintout.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::NotePrintOut {

namespace {

constexpr int Width = 10080;
const QColor LightGrey(217, 217, 217);

using PrintParts::font;
using PrintParts::Money;

// What the two notes print differently.
struct Variant
{
    QString previewCaption;
    QString title;
    QString referenceCaption;
    QString quantityField; // stockout, stockin
};

void captionAndValue(ReportBand &band, const QString &caption, int captionLeft, const QString &name,
                     int valueLeft, int top, int valueWidth, const QString &value)
{
    PrintParts::label(band, name + QStringLiteral("Caption"),
                      QRect(captionLeft, top, valueLeft - captionLeft, 255), caption,
                      font(9, true));
    PrintParts::label(band, name, QRect(valueLeft, top, valueWidth, 255), value, font(9));
}

void addPageHeader(Report &report, const Variant &variant, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = 3600;

    // CoName, then CoAdd, CoTel and CoEMail under it
    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        form.heading);
    PrintParts::rule(band, QStringLiteral("TopRule"), 1584, Width).lineWidth = 45;

    captionAndValue(band, QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"), 1008, 1872,
                    1800, form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 2880, QStringLiteral("TranDate"), 3456, 1872,
                    1800, Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    ReportControl &title =
        PrintParts::label(band, QStringLiteral("VLabel"), QRect(5760, 1800, Width - 5760, 400),
                          variant.title, font(14, true), Alignment::Centre);
    title.foreColor = PrintParts::Grey;
    captionAndValue(band, variant.referenceCaption, 0, QStringLiteral("D1"), 1440, 2448, 4200,
                    form.reference);
    captionAndValue(band, QStringLiteral("Location"), 5760, QStringLiteral("LocTxt"), 6624, 2448,
                    Width - 6624, form.location);
    ReportControl &cancelled =
        PrintParts::label(band, QStringLiteral("CLbl"), QRect(0, 2592, Width, 720),
                          QStringLiteral("CANCELLED"), font(24, true), Alignment::Centre);
    cancelled.foreColor = QColor(255, 0, 0);
    cancelled.visible = form.cancelled;

    PrintParts::rule(band, QStringLiteral("HeadingRule"), 3024, Width);
    const struct
    {
        QString caption;
        QRect rect;
        Alignment alignment;
    } headings[] = {
        {QStringLiteral("Serial"), QRect(0, 3168, 720, 255), Alignment::Centre},
        {QStringLiteral("Particulars"), QRect(864, 3168, 4455, 255), Alignment::Left},
        {QStringLiteral("Quantity"), QRect(5328, 3168, 1722, 255), Alignment::Right},
        {QStringLiteral("Rate"), QRect(7056, 3168, 1440, 255), Alignment::Right},
        {QStringLiteral("Amount"), QRect(8496, 3168, 1590, 255), Alignment::Right},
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
    PrintParts::addFields(band,
                          {
                              {{}, {}, QStringLiteral("serial"), 0, 720, centre},
                              {{}, {}, QStringLiteral("itemname"), 864, 4455, Alignment::Left},
                              {{}, {}, variant.quantityField, 5328, 1155, right, Money},
                              {{}, {}, QStringLiteral("unit"), 6480, 570, centre},
                              {{}, {}, QStringLiteral("rate"), 7056, 1440, right, Money},
                              {{}, {}, QStringLiteral("grossamt"), 8496, 1590, right, Money},
                          },
                          15, 255, font(8.5));
}

void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("Section7");
    band.height = 3165;
    band.keepTogether = true;
    PrintParts::rule(band, QStringLiteral("TotalLine"), 288, Width);
    ReportControl &caption = PrintParts::label(
        band, QStringLiteral("TLbl"), QRect(6768, 288, 1584, 255),
        withCurrency(QStringLiteral("Total  "), form.heading), font(9, true), Alignment::Right);
    caption.backColor = LightGrey;
    PrintParts::sum(band, QStringLiteral("TotalAmount"), QRect(8352, 288, 1725, 255),
                    QStringLiteral("grossamt"), Money, font(9, true));
    PrintParts::rule(band, QStringLiteral("TotalRule"), 576, Width).lineWidth = 45;

    PrintParts::label(band, QStringLiteral("WordsCaption"), QRect(0, 864, 1728, 255),
                      QStringLiteral("Amount in Words :"), font(9, true));
    PrintParts::label(band, QStringLiteral("WrdsLbl"), QRect(1728, 864, 8355, 510),
                      form.amountInWords, font(9));
    PrintParts::label(band, QStringLiteral("RemarksCaption"), QRect(0, 1440, 1728, 255),
                      QStringLiteral("Remarks :"), font(9, true));
    PrintParts::label(band, QStringLiteral("RemLbl"), QRect(1728, 1440, 8340, 255), form.remarks,
                      font(9))
        .canGrow = true;

    const std::pair<QString, int> signatures[] = {{QStringLiteral("Prepared By"), 0},
                                                  {QStringLiteral("Verified By"), 4176},
                                                  {QStringLiteral("Approved By"), 8352}};
    for (const auto &[text, left] : signatures) {
        const QString name = QString(text).remove(u' ');
        band.addLine(name + QStringLiteral("Line"), QRect(left, 2592, 1725, 0));
        PrintParts::label(band, name + QStringLiteral("Lbl"), QRect(left, 2620, 1725, 255), text,
                          font(9, true), Alignment::Centre);
    }
    PrintParts::label(band, QStringLiteral("PrintByLbl"), QRect(0, 2880, 5000, 255),
                      form.heading.userName, font(8));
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

} // namespace

std::unique_ptr<Report> MaterialIssueNote(const Form &form)
{
    return build({QStringLiteral("Material Issue Note"), QStringLiteral("MATERIAL ISSUE NOTE"),
                  QStringLiteral("Requisition No."), QStringLiteral("stockout")},
                 form);
}

std::unique_ptr<Report> ProductionNote(const Form &form)
{
    return build({QStringLiteral("Production Note"), QStringLiteral("PRODUCTION NOTE"),
                  QStringLiteral("Reference No."), QStringLiteral("stockin")},
                 form);
}

std::unique_ptr<Report> formOf(int kind, const Form &form)
{
    switch (kind) {
    case DocKind::MaterialIssueNote: return MaterialIssueNote(form);
    case DocKind::ProductionNote: return ProductionNote(form);
    default: return nullptr;
    }
}

} // namespace meridex::NotePrintOut

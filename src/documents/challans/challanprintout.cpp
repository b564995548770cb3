/*
 * Builds the printed delivery challan and outward gate pass from one Form, with a gatePass flag
 * choosing the wording and blocks that differ. The page header carries the heading, the party and
 * order details and the column headings; the detail band carries one item line; the report footer
 * carries the remarks and signatures. The item lines are attached last. Columns are placed by
 * fixed positions repeated in the page header and the detail band, so a column moved in one must
 * be moved in the other.
 */
#include "documents/challans/challanprintout.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::ChallanPrintOut {

namespace {

// The right edge of the layout: the full rules run from 0 to here and the right-hand boxes end on
// it, for example 7200 + 2880 and 8100 + 1980.
constexpr int Width = 10080;
constexpr int DesignTopMargin = 720;
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);

using PrintParts::font;

// Places a bold caption and its value side by side. The caption fills the space from left to
// valueLeft, so valueLeft must be the greater: 5400 and 7200 give a caption 1800 wide. The value
// takes the bare name and the caption the same name with "Caption" added, so names must differ
// within a band.
void captionAndValue(ReportBand &band, const QString &caption, int left, int top,
                     const QString &name, int valueLeft, int valueWidth, const QString &value)
{
    band.addLabel(name + QStringLiteral("Caption"), QRect(left, top, valueLeft - left, 255),
                  caption)
        .font = font(9, true);
    ReportControl &label = band.addLabel(name, QRect(valueLeft, top, valueWidth, 255), value);
    label.font = font(9);
}

void addPageHeader(Report &report, const Form &form, bool gatePass)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = 4100;

    // The heading: printed, left for the letterhead, or (a format of neither kind) its empty
    // design captions beside the logo.
    const bool letterhead = !gatePass && form.format == OwnLetterhead;
    // A copy, so that the company can be blanked for a challan without a printed heading while the
    // form stays as given. A gate pass keeps its company heading whatever the format.
    PrintHeading heading = form.heading;
    if (!gatePass && form.format != PrintedHeading)
        heading.company = CompanyHeading();
    // CoAdd, CoTel, CoEMail under the name
    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        heading);
    PrintParts::rule(band, QStringLiteral("HeadLine"), 1584, Width).lineWidth = 45;
    // The heading controls are hidden, not left out, and the band keeps its fixed height, so the
    // details below stay at the same positions in every format. HeadLine has to exist before this
    // loop, and a name the band does not hold is skipped.
    if (letterhead) {
        for (const char *name : {"CoName", "CoAdd", "CoTel", "CoEMail", "Logo", "HeadLine"}) {
            if (ReportControl *control = band.control(QString::fromLatin1(name)))
                control->visible = false;
        }
    }

    ReportControl &title = band.addLabel(QStringLiteral("Title"), QRect(4320, 1700, 5760, 400),
                                         gatePass ? QStringLiteral("OUTWARDS GATE PASS")
                                                  : QStringLiteral("DELIVERY CHALLAN"));
    title.font = font(14, true);
    title.foreColor = Grey;
    title.alignment = Alignment::Right;

    // Five rows follow, 300 apart, with tops from 2200 to 3400. A sixth would start at 3700, below
    // the top of the column headings, so adding one means moving headingsTop and enlarging the
    // band.
    int top = 2200;
    captionAndValue(band, QStringLiteral("Serial No."), 0, top, QStringLiteral("DocNo"), 1800, 2000,
                    form.docNo);
    captionAndValue(band, QStringLiteral("Date"), 5400, top, QStringLiteral("TranDate"), 7200, 2880,
                    Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    top += 300;
    captionAndValue(band, QStringLiteral("To: M/s"), 0, top, QStringLiteral("PartyName"), 1800,
                    3500, form.partyName);
    captionAndValue(band, QStringLiteral("Purchase Order No."), 5400, top, QStringLiteral("D1Txt"),
                    7200, 2880, form.d1);
    top += 300;
    captionAndValue(band, QStringLiteral("Address"), 0, top, QStringLiteral("PartyAdd"), 1800, 3500,
                    form.address);
    captionAndValue(band, QStringLiteral("Purchase Order Date"), 5400, top,
                    QStringLiteral("D1DtTxt"), 7200, 2880, form.d1Date);
    top += 300;
    captionAndValue(band, QStringLiteral("Telephone"), 0, top, QStringLiteral("PartyTel"), 1800,
                    3500, form.telephone);
    captionAndValue(band, QStringLiteral("Time of Supply"), 5400, top, QStringLiteral("SupLbl"),
                    7200, 2880, form.supplyTime);
    top += 300;
    // The last row depends on the document: a gate pass names its challan here and prints vehicle
    // and driver in the report footer instead. VehLbl and DriverLbl are therefore created once in
    // either report.
    if (gatePass) {
        captionAndValue(band, QStringLiteral("Delivery Challan No."), 0, top,
                        QStringLiteral("D2Txt"), 1800, 3500, form.d2);
        captionAndValue(band, QStringLiteral("Delivery Challan Date"), 5400, top,
                        QStringLiteral("D2DtTxt"), 7200, 2880, form.d2Date);
    } else {
        captionAndValue(band, QStringLiteral("Vehicle Description"), 0, top,
                        QStringLiteral("VehLbl"), 1800, 3500, form.vehicle);
        captionAndValue(band, QStringLiteral("Driver Name"), 5400, top, QStringLiteral("DriverLbl"),
                        7200, 2880, form.driver);
    }

    // Added to every print and shown only for a cancelled document. It ends at 4000 across and
    // 2150 down, clear of the title starting at 4320 and the first row at 2200.
    ReportControl &cancelled = band.addLabel(QStringLiteral("CLbl"), QRect(0, 1700, 4000, 450),
                                             QStringLiteral("CANCELLED"));
    cancelled.font = font(20, true);
    cancelled.foreColor = QColor(255, 0, 0);
    cancelled.visible = form.cancelled;

    // The rule above and the line below are placed from this value, at 3590 and 3950. The lower
    // one must stay within the band's height of 4100.
    const int headingsTop = 3650;
    band.addLine(QStringLiteral("HeadingRule"), QRect(0, headingsTop - 60, Width, 0));
    const struct
    {
        QString caption;
        QRect rect;
        Alignment alignment;
    } headings[] = {
        {QStringLiteral("Serial"), QRect(0, headingsTop, 720, 255), Alignment::Centre},
        {QStringLiteral("Particulars"), QRect(864, headingsTop, 3400, 255), Alignment::Left},
        {QStringLiteral("Batch"), QRect(4300, headingsTop, 1100, 255), Alignment::Centre},
        {QStringLiteral("Expiry"), QRect(5400, headingsTop, 1000, 255), Alignment::Centre},
        {QStringLiteral("Quantity"), QRect(6400, headingsTop, 1600, 255), Alignment::Right},
        {QStringLiteral("Packing Detail"), QRect(8100, headingsTop, 1980, 255), Alignment::Centre},
    };
    for (const auto &h : headings)
        PrintParts::label(band, h.caption + QStringLiteral("Heading"), h.rect, h.caption,
                          font(9, true), h.alignment)
            .backColor = LightGrey;
    band.addLine(QStringLiteral("ColumnsLine"), QRect(0, headingsTop + 300, Width, 0));
}

// Lays out one item line, with its fields at the left positions of the page header's column
// headings.
void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Section1");
    band.height = 285;
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    // The Quantity heading, 1600 wide from 6400, stands over two fields: the stockout figure up to
    // 7400 and the unit from 7450.
    PrintParts::addFields(
        band,
        {
            {{}, {}, QStringLiteral("serial"), 0, 720, centre},
            {{}, {}, QStringLiteral("itemname"), 864, 3400, left, {}, true},
            {{}, {}, QStringLiteral("Batchno"), 4300, 1100, centre},
            {{}, {}, QStringLiteral("Expiry"), 5400, 1000, centre},
            {{}, {}, QStringLiteral("stockout"), 6400, 1000, Alignment::Right, PrintParts::Money},
            {{}, {}, QStringLiteral("unit"), 7450, 600, left},
            {{}, {}, QStringLiteral("packing"), 8100, 1980, centre, {}, true},
        },
        15, 255, font(8.5));
}

void addReportFooter(Report &report, const Form &form, bool gatePass)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("Section7");
    // The gate pass needs 600 more for its vehicle and driver rows. Its last label starts at 900 +
    // 1200 + 400 = 2500 and ends at 2755; on a challan the same label ends at 2155. Both leave 145
    // spare, so a new row here must raise the height too.
    band.height = gatePass ? 2900 : 2300;
    band.keepTogether = true;
    band.addLine(QStringLiteral("TotalLine"), QRect(0, 120, Width, 0));
    int top = 300;
    captionAndValue(band, QStringLiteral("Remarks :"), 0, top, QStringLiteral("RemLbl"), 1728, 8352,
                    form.remarks);
    if (gatePass) {
        top += 300;
        captionAndValue(band, QStringLiteral("Vehicle Description :"), 0, top,
                        QStringLiteral("VehLbl"), 2300, 7780, form.vehicle);
        top += 300;
        captionAndValue(band, QStringLiteral("Driver Name :"), 0, top, QStringLiteral("DriverLbl"),
                        2300, 7780, form.driver);
    }
    // Measured from the last text row, so the signatures move down with the gate pass's extra rows
    // and keep the same room for signing.
    const int signatureTop = top + 1200;
    const std::pair<QString, int> signatures[] = {{QStringLiteral("Authorized Signatures"), 0},
                                                  {QStringLiteral("Receiver's Signatures"), 7200}};
    int index = 0;
    for (const auto &[text, left] : signatures) {
        // The index is raised before use, giving Signature1Line and Signature1Lbl, then
        // Signature2Line and Signature2Lbl.
        const QString name = QStringLiteral("Signature%1").arg(++index);
        band.addLine(name + QStringLiteral("Line"), QRect(left, signatureTop, 2880, 0));
        ReportControl &label = band.addLabel(name + QStringLiteral("Lbl"),
                                             QRect(left, signatureTop + 30, 2880, 255), text);
        label.font = font(9, true);
        label.alignment = Alignment::Centre;
    }
    // The user's name comes from the form's own heading, so it prints even where the page header's
    // company heading was blanked.
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, signatureTop + 400, 5000, 255),
                  QStringLiteral("Prepared By: ") + form.heading.userName)
        .font = font(8);
}

// Assembles the report and hands its ownership to the caller. The report header and page footer
// are given only a name here and receive no controls.
std::unique_ptr<Report> build(const Form &form, bool gatePass)
{
    auto report = std::make_unique<Report>();
    report->title =
        gatePass ? QStringLiteral("Outwards Gate Pass") : QStringLiteral("Delivery Challan");
    // Only a challan on the company's own letterhead takes the form's margin, which leaves room
    // for the preprinted heading. A gate pass uses the design margin whatever the format.
    report->page.topMargin =
        !gatePass && form.format == OwnLetterhead ? form.topMargin : DesignTopMargin;
    report->reportHeader.name = QStringLiteral("ReportHeader");
    addPageHeader(*report, form, gatePass);
    addDetail(*report);
    report->pageFooter.name = QStringLiteral("PageFooter");
    addReportFooter(*report, form, gatePass);
    setPrintData(*report, form.lines, form.onEnd);
    return report;
}

} // namespace

// Prints neither d2 nor d2Date, which only the gate pass shows.
std::unique_ptr<Report> DeliveryChallan(const Form &form)
{
    return build(form, false);
}

std::unique_ptr<Report> OGP(const Form &form)
{
    return build(form, true);
}

} // namespace meridex::ChallanPrintOut

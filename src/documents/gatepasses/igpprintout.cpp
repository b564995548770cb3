/*
 * Lays out the printed inward gate pass as a report of three bands. IGP() hands the saved lines
 * and a builder to StockFormPrint::formReport, and the builder fills the page header, the detail
 * row and the report footer, each from its own function. Header and footer texts come straight
 * from the form, while the detail names fields of the lines. Positions are fixed numbers, so a
 * column moved in the header has to be moved in the detail as well.
 */
#include "documents/gatepasses/igpprintout.h"

#include "base/formats.h"
#include "documents/common/stockformprint.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::IgpPrintOut {

namespace {

// The full width of the layout, used for the rules and the centred mark. The reference values and
// the driver's name end exactly on it: 7920 + 2160 and 6480 + 3600 are both 10080.
constexpr int Width = 10080;

using PrintParts::font;

// A caption and its value beside it; the value grows with its text when it must.
void captionAndValue(ReportBand &band, const QString &caption, int left, int top, int captionWidth,
                     const QString &name, const QRect &value, const QString &text,
                     bool grows = true)
{
    // The caption's control is named after the value's, so DocNo gets DocNoCaption beside it. Only
    // the caption is placed from left and top; the value's rectangle is absolute and does not
    // follow when the caption is moved.
    PrintParts::label(band, name + QStringLiteral("Caption"), QRect(left, top, captionWidth, 255),
                      caption, font(9, true));
    PrintParts::label(band, name, value, text, font(9)).canGrow = grows;
}

void addPageHeader(Report &report, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("PageHeader");
    // Must reach below the lowest item of the band, the rule at 4752 under the column headings.
    band.height = 4900;
    // CoName, CoAdd, CoTel and CoEMail beside the logo, or centred across the page without it.
    addCompanyHeading(
        band,
        PrintParts::letterheadStyle(QRect(2592, 0, 7485, 435), font(16, true), 3, font(8.5), Width),
        form.heading);
    PrintParts::rule(band, QStringLiteral("HeadLine"), 1584, Width);

    // The number and the date are kept from growing, unlike the vendor and reference values
    // further down.
    captionAndValue(band, QStringLiteral("Serial No."), 0, 1872, 1000, QStringLiteral("DocNo"),
                    QRect(1008, 1872, 1560, 300), form.docNo, false);
    captionAndValue(band, QStringLiteral("Date"), 2880, 1872, 570, QStringLiteral("TranDate"),
                    QRect(3456, 1872, 2160, 300),
                    Formats::format(form.date, QStringLiteral("dd-mm-yyyy")), false);
    PrintParts::label(band, QStringLiteral("Title"), QRect(5904, 1872, 4170, 435),
                      QStringLiteral("INWARDS GATE PASS"), font(14, true), Alignment::Centre);

    // The box runs from 2448 to 4023. The address gets 720 of height for several lines and ends at
    // 3600, just where the telephone begins.
    band.addBox(QStringLiteral("VendorBox"), QRect(0, 2448, 5610, 1575));
    const int vendorCaption = 1245;
    captionAndValue(band, QStringLiteral("From: M/s"), 50, 2592, vendorCaption,
                    QStringLiteral("PartyName"), QRect(1296, 2592, 4170, 285), form.partyName);
    captionAndValue(band, QStringLiteral("Address"), 50, 2880, vendorCaption,
                    QStringLiteral("PartyAdd"), QRect(1296, 2880, 4170, 720), form.address);
    captionAndValue(band, QStringLiteral("Telephone"), 50, 3600, vendorCaption,
                    QStringLiteral("PartyTel"), QRect(1296, 3600, 4170, 285), form.telephone);

    band.addBox(QStringLiteral("ReferenceBox"), QRect(5904, 2448, 4170, 1575));
    const int referenceCaption = 1875;
    // The rows stand 288 apart, the first two level with the vendor's name and address. The text
    // members are references to the form's own strings, so the table holds no copies and is good
    // only while the form lives.
    const struct
    {
        const char *caption;
        const char *name;
        int top;
        const QString &text;
    } references[] = {
        {"Purchase Order No.", "D2Txt", 2592, form.d2},
        {"Purchase Order Date", "D2DtTxt", 2880, form.d2Date},
        {"Delivery Challan No.", "D1Txt", 3168, form.d1},
        {"Delivery Challan Date", "D1DtTxt", 3456, form.d1Date},
        {"Time of Supply", "SupLbl", 3744, form.supplyTime},
    };
    // Captions start at 6000 and are 1875 wide, so they end at 7875, short of the values at 7920.
    for (const auto &r : references)
        captionAndValue(band, QString::fromLatin1(r.caption), 6000, r.top, referenceCaption,
                        QString::fromLatin1(r.name), QRect(7920, r.top, 2160, 285), r.text);

    // The mark is put into every report and only its visibility depends on the pass. It spans the
    // whole width from 3600 to 4320, where the rule above the column headings lies.
    ReportControl &cancelled =
        PrintParts::label(band, QStringLiteral("CLbl"), QRect(0, 3600, Width, 720),
                          QStringLiteral("CANCELLED"), font(24, true), Alignment::Centre);
    cancelled.foreColor = QColor(255, 0, 0);
    cancelled.visible = form.cancelled;

    PrintParts::rule(band, QStringLiteral("HeadingRule"), 4320, Width);
    // Left edges and widths here go with the fields in addDetail(). One heading, Quantity, serves
    // two of them: it runs from 6192 to 7497, over the end of the quantity at 7188 and the start
    // of the unit at 7200.
    PrintParts::addHeadings(
        band,
        {
            {QStringLiteral("SerialHeading"),
             QStringLiteral("Serial"),
             {},
             0,
             1005,
             Alignment::Centre},
            {QStringLiteral("ParticularsHeading"), QStringLiteral("Particulars"), {}, 1152, 2880},
            {QStringLiteral("BatchHeading"),
             QStringLiteral("Batch"),
             {},
             4176,
             1020,
             Alignment::Centre},
            {QStringLiteral("ExpiryHeading"),
             QStringLiteral("Expiry"),
             {},
             5184,
             855,
             Alignment::Centre},
            {QStringLiteral("QuantityHeading"),
             QStringLiteral("Quantity"),
             {},
             6192,
             1305,
             Alignment::Right},
            {QStringLiteral("PackingHeading"),
             QStringLiteral("Packing Detail"),
             {},
             7776,
             2310,
             Alignment::Centre},
        },
        4464, 255, font(9, true));
    // The headings end at 4464 + 255 = 4719, so this rule clears them by 33.
    PrintParts::rule(band, QStringLiteral("ColumnsLine"), 4752, Width);
}

// Describes a single row, which the report repeats for each line of the pass. Fields are tied to
// the lines by name, so a name changed here must match the data in form.lines.
void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Detail");
    // The fields start at 15 and are 255 high, ending at 270; the remaining 35 separates one row
    // from the next.
    band.height = 305;
    const Alignment centre = Alignment::Centre;
    PrintParts::addFields(
        band,
        {
            {{}, {}, QStringLiteral("serial"), 0, 1005, centre},
            {{}, {}, QStringLiteral("itemname"), 1152, 3024, Alignment::Left, {}, true},
            {{}, {}, QStringLiteral("Batchno"), 4176, 1020, centre, {}, true},
            {{}, {}, QStringLiteral("Expiry"), 5184, 855, centre, {}, true},
            {{}, {}, QStringLiteral("stockin"), 6048, 1140, Alignment::Right, PrintParts::Money},
            {{}, {}, QStringLiteral("unit"), 7200, 570, centre},
            {{}, {}, QStringLiteral("packing"), 7776, 2310, centre, {}, true},
        },
        15, 255, font(8.5));
}

void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("ReportFooter");
    // Has to hold the lowest label, Prepared By, which ends at 2736 + 255 = 2991.
    band.height = 3021;
    // Keeps the vehicle, remarks and signatures on one page instead of letting a page break split
    // them.
    band.keepTogether = true;
    PrintParts::rule(band, QStringLiteral("FooterRule"), 288, Width);
    captionAndValue(band, QStringLiteral("Vehicle Description :"), 0, 432, 1860,
                    QStringLiteral("VehLbl"), QRect(1872, 432, 3030, 255), form.vehicle);
    captionAndValue(band, QStringLiteral("Driver Name :"), 5184, 432, 1290,
                    QStringLiteral("DriverLbl"), QRect(6480, 432, 3600, 255), form.driver);
    // The remarks may grow with their text. Their first line ends at 1119 and the signatures start
    // at 2304, which leaves 1185 between them.
    captionAndValue(band, QStringLiteral("Remarks :"), 0, 864, 1000, QStringLiteral("RemLbl"),
                    QRect(1008, 864, 9075, 255), form.remarks);
    const struct
    {
        const char *caption;
        int left;
        int lineLeft;
    } signatures[] = {{"Authorized Signatures", 0, 2016}, {"Receiver's Signatures", 5184, 7200}};
    // Raised before use, so the controls are named Signature1Lbl, Signature1Line, Signature2Lbl
    // and Signature2Line.
    int index = 0;
    for (const auto &s : signatures) {
        const QString name = QStringLiteral("Signature%1").arg(++index);
        PrintParts::label(band, name + QStringLiteral("Lbl"), QRect(s.left, 2304, 2000, 255),
                          QString::fromLatin1(s.caption), font(9, true));
        // A height of 0 makes the line horizontal. It starts 16 to the right of its caption's end:
        // 0 + 2000 against 2016, and 5184 + 2000 against 7200.
        band.addLine(name + QStringLiteral("Line"), QRect(s.lineLeft, 2592, 2880, 0));
    }
    PrintParts::label(band, QStringLiteral("PrintByLbl"), QRect(0, 2736, 5040, 255),
                      QStringLiteral("Prepared By: ") + form.heading.userName, font(8));
}

} // namespace

std::unique_ptr<Report> IGP(const Form &form)
{
    // The builder holds the form by reference, so it may run only while the caller's form still
    // exists. Each of the three functions fills a band of its own.
    return StockFormPrint::formReport(QStringLiteral("Inwards Gate Pass"), form.lines, form.onEnd,
                                      [&form](Report &report) {
                                          addPageHeader(report, form);
                                          addDetail(report);
                                          addReportFooter(report, form);
                                      });
}

} // namespace meridex::IgpPrintOut

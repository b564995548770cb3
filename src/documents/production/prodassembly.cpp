/*
 * Lays out the printed production and assembly note: materials used on the left, goods produced on
 * the right, then the costs, remarks and signature lines. build() passes the form's lines and a
 * layout callback to StockFormPrint::formReport; the callback sets up the page and fills the page
 * header, detail and report footer bands. Texts of the document come from the Form, while line
 * values and the two footer sums are read by field name from the lines. The bands share one set of
 * horizontal positions, so a column moved in one has to be moved in the others.
 */
#include "documents/production/prodassembly.h"

#include "base/formats.h"
#include "documents/common/stockformprint.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::ProdAssembly {

namespace {

// Used for the shaded total row only; the header controls end at 13245 and the right-hand rule
// stands at 13248.
constexpr int Width = 13251;
const QColor BandGrey(224, 224, 224);
const QColor BorderGrey(128, 128, 128);

using PrintParts::font;

// A cost box's text as "#,##0.00"; a text that is not a number prints as it is.
QString costText(const QString &text)
{
    // With "1500" read as 1500 the result is "1,500.00", while a text such as "as agreed" yields
    // no number and comes back unchanged.
    const std::optional<double> value = Formats::number(text);
    return value ? Formats::format(*value, PrintParts::Quantity) : text;
}

// Fills the band from the top down: company name, framed title, one row of document details, then
// two rows of column headings on a grey box. Positions are fixed, so a taller row means shifting
// those beneath it and the band height.
void addPageHeader(Report &report, const Form &form)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("PageHeader");
    band.height = 2736;
    PrintParts::label(band, QStringLiteral("CoName"), QRect(0, 0, 13245, 400),
                      form.heading.company.name, font(16, true), Alignment::Centre);
    ReportControl &title = PrintParts::label(
        band, QStringLiteral("VLabel"), QRect(3744, 576, 5760, 400),
        QStringLiteral("PRODUCTION & ASSEMBLY NOTE"), font(14, true), Alignment::Centre);
    title.foreColor = BorderGrey;
    // Same rectangle as the title label, so the frame encloses exactly that label; change both
    // together.
    band.addBox(QStringLiteral("VLabelFrame"), QRect(3744, 576, 5760, 400)).foreColor = BorderGrey;

    // The caption's width is the gap between the two left edges, so it ends where its value
    // starts. For the serial number that is 0 to 1008, with the value running on to 3008, short of
    // the Date caption at 3168.
    const auto captionAndValue = [&band](const QString &caption, int captionLeft,
                                         const QString &name, int valueLeft, int width,
                                         const QString &value) {
        PrintParts::label(band, name + QStringLiteral("Caption"),
                          QRect(captionLeft, 1296, valueLeft - captionLeft, 255), caption,
                          font(9, true));
        PrintParts::label(band, name, QRect(valueLeft, 1296, width, 255), value, font(9));
    };
    captionAndValue(QStringLiteral("Serial No."), 0, QStringLiteral("DocNo"), 1008, 2000,
                    form.docNo);
    captionAndValue(QStringLiteral("Date"), 3168, QStringLiteral("TranDate"), 3744, 1800,
                    Formats::format(form.date, QStringLiteral("dd-mm-yyyy")));
    captionAndValue(QStringLiteral("Location"), 8640, QStringLiteral("LocTxt"), 9504, 3741,
                    form.location);

    // The label is added to every note and form.cancelled only switches its visibility, so the
    // band has the same controls either way.
    ReportControl &cancelled =
        PrintParts::label(band, QStringLiteral("CLbl"), QRect(0, 1440, 13245, 720),
                          QStringLiteral("CANCELLED"), font(24, true), Alignment::Centre);
    cancelled.foreColor = QColor(255, 0, 0);
    cancelled.visible = form.cancelled;

    // Reaches from 2016 to 2601 and so lies behind both heading rows, the lower of which ends at
    // 2304 + 255 = 2559. It is added ahead of the headings that stand on it.
    ReportControl &shade = band.addBox(QStringLiteral("Shape5"), QRect(0, 2016, 13245, 585));
    shade.backColor = BandGrey;
    shade.foreColor = BorderGrey;
    // The row at 2016 names three groups that meet edge to edge: 0 to 4896, 4896 to 9072 and 9072
    // to 13248. The row at 2304 heads the single columns and follows the positions in addDetail().
    // The unit columns at 5904 and 10080 have no heading, which explains the gaps between Quantity
    // and Rate.
    const struct
    {
        const char *name;
        // Read with fromLatin1 below, so a caption has to keep to Latin-1 characters.
        const char *caption;
        QRect rect;
        Alignment alignment;
    } headings[] = {
        {"Label17", "PARTICULARS", QRect(0, 2016, 4896, 255), Alignment::Centre},
        {"Label1", "INPUTS", QRect(4896, 2016, 4176, 255), Alignment::Centre},
        {"Label2", "PRODUCTION OUTPUT", QRect(9072, 2016, 4176, 255), Alignment::Centre},
        {"Label10", "Item Code", QRect(0, 2304, 1296, 255), Alignment::Centre},
        {"Label11", "Item Name", QRect(1296, 2304, 3600, 255), Alignment::Left},
        {"Label12", "Quantity", QRect(4896, 2304, 1005, 255), Alignment::Right},
        {"RLbl1", "Rate", QRect(6480, 2304, 1155, 255), Alignment::Right},
        {"VLbl1", "Value", QRect(7632, 2304, 1400, 255), Alignment::Right},
        {"Label6", "Quantity", QRect(9072, 2304, 1005, 255), Alignment::Right},
        {"RLbl2", "Rate", QRect(10656, 2304, 1155, 255), Alignment::Right},
        {"VLbl2", "Value", QRect(11808, 2304, 1400, 255), Alignment::Right},
    };
    for (const auto &h : headings)
        PrintParts::label(band, QString::fromLatin1(h.name), h.rect, QString::fromLatin1(h.caption),
                          font(9, true), h.alignment);
    // Each rule starts at 2592 and is 144 long, ending at 2736, the band's height. It therefore
    // meets the detail rules at the same x, and the three columns look like unbroken lines down
    // the page.
    for (const int x : {0, 9072, 13248})
        band.addLine(QStringLiteral("HeaderRule%1").arg(x), QRect(x, 2592, 0, 144));
}

// Sets up one row that holds both sides: the plain field names fill the INPUTS columns and those
// ending in "out" fill PRODUCTION OUTPUT. The format named quantity serves rates and values as
// well as quantities.
void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Detail");
    band.height = 288;
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    const QString quantity = PrintParts::Quantity;
    // Entries are positional: the field name stands third, followed by left edge, width, alignment
    // and format, and the control's name comes last. The field names have to match those of the
    // lines given to build().
    PrintParts::addFields(band,
                          {
                              {{},
                               {},
                               QStringLiteral("itemcode"),
                               0,
                               1296,
                               centre,
                               {},
                               false,
                               QStringLiteral("Text6")},
                              {{},
                               {},
                               QStringLiteral("itemname"),
                               1296,
                               3600,
                               Alignment::Left,
                               {},
                               false,
                               QStringLiteral("Text18")},
                              {{},
                               {},
                               QStringLiteral("Qty"),
                               4896,
                               1005,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text20")},
                              {{},
                               {},
                               QStringLiteral("unit"),
                               5904,
                               570,
                               centre,
                               {},
                               false,
                               QStringLiteral("Text23")},
                              {{},
                               {},
                               QStringLiteral("Rate"),
                               6480,
                               1155,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text21")},
                              {{},
                               {},
                               QStringLiteral("grossamt"),
                               7632,
                               1400,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text22")},
                              {{},
                               {},
                               QStringLiteral("Qtyout"),
                               9072,
                               1005,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text24")},
                              {{},
                               {},
                               QStringLiteral("unitout"),
                               10080,
                               570,
                               centre,
                               {},
                               false,
                               QStringLiteral("Text27")},
                              {{},
                               {},
                               QStringLiteral("Rateout"),
                               10656,
                               1155,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text25")},
                              {{},
                               {},
                               QStringLiteral("grossamtout"),
                               11812,
                               1400,
                               right,
                               quantity,
                               false,
                               QStringLiteral("Text26")},
                          },
                          15, 255, font(8.5));
    // As long as the band is high (288), so the rules of successive rows join; a new row height
    // needs the same change here.
    for (const int x : {0, 9072, 13248})
        band.addLine(QStringLiteral("DetailRule%1").arg(x), QRect(x, 0, 0, 288));
}

// Prints the cost rows, the total value of goods, the remarks and the signatures. Labour,
// overheads and outsourcing are texts taken from the form, whereas material cost and the total are
// summed from the lines. The total is thus not an addition of the four cost rows above it.
void addReportFooter(Report &report, const Form &form)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("ReportFooter");
    band.height = 3741;
    // Keeps the costs, remarks and signature lines from being split over two pages.
    band.keepTogether = true;
    for (const int x : {0, 9072, 13248})
        band.addLine(QStringLiteral("FooterRule%1").arg(x), QRect(x, 0, 0, 144));
    PrintParts::rule(band, QStringLiteral("FooterTopRule"), 0, 13248);

    // Lays a caption and a right-aligned amount on one row, for labour and overheads. The amount
    // ends at 7200 + 1830 = 9030, under the input Value column, which ends at 9032. Rows follow at
    // steps of 288: 144, 432, 720 and 1008.
    const auto line = [&band](const QString &name, const QString &caption, int top,
                              const QString &amountName, const QString &amount) {
        PrintParts::label(band, name, QRect(1296, top, 4000, 255), caption, font(9, true));
        PrintParts::label(band, amountName, QRect(7200, top, 1830, 255), amount, font(9),
                          Alignment::Right);
    };
    PrintParts::label(band, QStringLiteral("MLbl"), QRect(1296, 144, 4000, 255),
                      QStringLiteral("Material Cost"), font(9, true));
    // Here "out" has the opposite sense to the detail fields: valueout adds up the materials used,
    // while Qtyout and grossamtout belong to the goods produced. The detail band shows neither
    // valueout nor valuein, so the lines must carry both besides the printed fields.
    PrintParts::sum(band, QStringLiteral("Function1"), QRect(7200, 144, 1830, 255),
                    QStringLiteral("valueout"), PrintParts::Money, font(9));
    line(QStringLiteral("LLbl"), QStringLiteral("Factory Labour"), 432, QStringLiteral("LabLbl"),
         costText(form.labour));
    line(QStringLiteral("FLbl"), QStringLiteral("Factory Overheads"), 720, QStringLiteral("FOHLbl"),
         costText(form.overhead));
    // Laid out by hand because the party's name stands between caption and amount: the caption
    // ends at 3024, where the name begins, and the name ends at 7124, before the amount at 7200.
    PrintParts::label(band, QStringLiteral("Label13"), QRect(1296, 1008, 1728, 255),
                      QStringLiteral("Outsourcing Party: "), font(9, true));
    PrintParts::label(band, QStringLiteral("OSParty"), QRect(3024, 1008, 4100, 255), form.party,
                      font(9));
    PrintParts::label(band, QStringLiteral("OSLbl"), QRect(7200, 1008, 1830, 255),
                      costText(form.outsourcing), font(9), Alignment::Right);

    // From 1404 to 1734, it leaves a margin above and below the total row, which takes up 1440 to
    // 1695.
    ReportControl &shade = band.addBox(QStringLiteral("Shape2"), QRect(0, 1404, Width, 330));
    shade.backColor = BandGrey;
    shade.foreColor = BandGrey;
    PrintParts::label(
        band, QStringLiteral("PLbl"), QRect(1296, 1440, 5800, 255),
        withCurrency(QStringLiteral("Total Value of Goods Manufactured  "), form.heading),
        font(9, true));
    PrintParts::sum(band, QStringLiteral("Function2"), QRect(7200, 1440, 1830, 255),
                    QStringLiteral("valuein"), PrintParts::Money, font(9, true));

    PrintParts::label(band, QStringLiteral("Label9"), QRect(0, 2016, 1008, 255),
                      QStringLiteral("Remarks :"), font(9, true));
    // Long remarks may take more than one line. Their box starts out ending at 2271, which leaves
    // 897 before the signature lines at 3168.
    PrintParts::label(band, QStringLiteral("RemLbl"), QRect(1008, 2016, 12240, 255), form.remarks,
                      font(9))
        .canGrow = true;

    // Left edges are 5760 apart; with a width of 1725 the last signature ends at 13245, the right
    // edge of the header controls.
    const std::pair<QString, int> signatures[] = {{QStringLiteral("Prepared By"), 0},
                                                  {QStringLiteral("Verified By"), 5760},
                                                  {QStringLiteral("Approved By"), 11520}};
    for (const auto &[text, left] : signatures) {
        // remove() changes the string in place, so it works on a copy and the printed text keeps
        // its space. "Prepared By" gives the control names PreparedByLine and PreparedByLbl.
        const QString name = QString(text).remove(u' ');
        band.addLine(name + QStringLiteral("Line"), QRect(left, 3168, 1725, 0));
        PrintParts::label(band, name + QStringLiteral("Lbl"), QRect(left, 3196, 1725, 255), text,
                          font(9, true), Alignment::Centre);
    }
    PrintParts::label(band, QStringLiteral("PrintByLbl"), QRect(0, 3456, 5000, 255),
                      form.heading.userName, font(8));
}

} // namespace

// Returns a report owned by the caller. The layout callback holds the form by reference, so it can
// run only while the caller's form is alive.
std::unique_ptr<Report> build(const Form &form)
{
    return StockFormPrint::formReport(QStringLiteral("Production and Assembly Note"), form.lines,
                                      form.onEnd, [&form](Report &report) {
                                          report.page.orientation =
                                              PageSetup::Orientation::Landscape;
                                          report.page.leftMargin = 1000;
                                          report.page.rightMargin = 1000;
                                          report.page.topMargin = 300;
                                          report.page.bottomMargin = 200;
                                          // Each of the three functions writes to its own band, so
                                          // none depends on another having run first.
                                          addPageHeader(report, form);
                                          addDetail(report);
                                          addReportFooter(report, form);
                                      });
}

} // namespace meridex::ProdAssembly

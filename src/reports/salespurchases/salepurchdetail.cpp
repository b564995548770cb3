/*
 * Lays out the printed register as a tree of bands: a title header, one group per document kind
 * with headings, lines and a gross total, and a report footer with the net total. One column list
 * drives the headings, the detail fields and the positions of both rows of totals, so they stay
 * aligned. printOut() hands defineReport() to the shared SalesPurchases::printOut(), which calls
 * it first and attaches the rows afterwards; the layout therefore names fields without seeing
 * data.
 */
#include "reports/salespurchases/salepurchdetail.h"

#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "reports/reportparts.h"

namespace meridex::SalePurchDetail {

namespace {

// The part after the semicolon formats negatives: -1234.5 shows as (1,234.50). The totals use this
// pattern, while the amount columns of the lines use the plain one below.
const QString Figure = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Amount = QStringLiteral("#,##0.00");
const QColor Band(224, 224, 224);
// The right edge of the last column, 13536 + 1299 = 14835. Bands and heading lines span the same
// width, so moving the last column means changing this too.
constexpr int Width = 14835;

} // namespace

void defineReport(Report &report, ReportRegister::Side side, const PrintHeading &heading,
                  const QString &periodText)
{
    using PrintParts::DetailColumn;
    using PrintParts::font;
    const bool sale = side == ReportRegister::Side::Sale;
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    const ReportFont bold = PrintParts::boldFont();
    // With 500 twips on each side the page has to be at least 14835 + 1000 = 15835 twips wide to
    // hold the layout.
    SalesPurchases::landscapePage(report, side, 500, 720);

    ReportBand &header = report.reportHeader;
    header.name = QStringLiteral("ReportHeader");
    // The height ends exactly under the period line, at 1440 + 285 = 1725. The lines above it
    // follow each other in steps of 288.
    header.height = 1725;
    ReportControl &frame = header.addBox(QStringLiteral("TitleBox"), {0, 0, Width, 420});
    frame.foreColor = PrintParts::Grey;
    PrintParts::label(
        header, QStringLiteral("ReportLabel"), {144, 72, 14544, 285},
        sale ? QStringLiteral("REGISTER OF SUPPLIES AND SALES    (Under Section 22(1)(a) of the "
                              "Sales Tax Act, 1990)")
             : QStringLiteral("REGISTER OF PURCHASES    (Under Section 22(1)(a) of the Sales Tax "
                              "Act, 1990)"),
        font(12, true));
    PrintParts::label(header, QStringLiteral("CoName"), {0, 576, Width, 285}, heading.company.name,
                      font(11, true));
    PrintParts::label(header, QStringLiteral("CoAdd"), {0, 864, Width, 285},
                      heading.company.address);
    PrintParts::label(header, QStringLiteral("CoGST"), {0, 1152, Width, 285}, heading.company.gst);
    PrintParts::label(header, QStringLiteral("ReportDate"), {0, 1440, Width, 285}, periodText,
                      bold);

    // The page header carries no controls; the column headings sit in the group header instead,
    // under the caption of each kind.
    report.pageHeader.name = QStringLiteral("PageHeader");
    report.pageHeader.height = 5;

    // The order matters beyond the printed sequence: both rows of totals address the amounts by
    // index, Gross Amt at 7, Disc at 8, Sales Tax at 9 and Amt. Incl. Tax at 10. A column inserted
    // before Gross Amt shifts these indexes, and the 7 in both loops has to follow.
    const QList<DetailColumn> columns = {
        {QStringLiteral("InvoiceLbl"), QStringLiteral("Invoice No."),
         sale ? QStringLiteral("DocNo") : QStringLiteral("D1"), 0, 1005, centre},
        {QStringLiteral("DateLbl"), QStringLiteral("Date"), QStringLiteral("TranDate"), 1008, 870,
         centre, QStringLiteral("dd-MM-yy")},
        {QStringLiteral("PartyLbl"),
         QStringLiteral("Party Name"),
         QStringLiteral("Text1"),
         1872,
         2592,
         left,
         {},
         true},
        {QStringLiteral("ItemLbl"),
         QStringLiteral("Item Description"),
         QStringLiteral("ItemName"),
         4464,
         3015,
         left,
         {},
         true,
         {},
         -1,
         2145},
        {QStringLiteral("QtyLbl"), QStringLiteral("Qty"), QStringLiteral("Packs"), 7488, 870,
         centre, QStringLiteral("0.00")},
        {QStringLiteral("BonusLbl"), QStringLiteral("Bonus"), QStringLiteral("PackPcs"), 8352, 870,
         centre, QStringLiteral("0.00")},
        {QStringLiteral("RateLbl"), QStringLiteral("Rate"), QStringLiteral("Rate"), 9216, 1005,
         right, Figure},
        {QStringLiteral("GrossLbl"), QStringLiteral("Gross Amt"), QStringLiteral("GrossAmt"), 10224,
         1305, right, Amount},
        {QStringLiteral("DiscLbl"), QStringLiteral("Disc"), QStringLiteral("DiscAmt"), 11520, 867,
         right, Amount},
        {QStringLiteral("TaxLbl"), QStringLiteral("Sales Tax"), QStringLiteral("Tax1Amt"), 12384,
         1158, right, Amount},
        {QStringLiteral("InclLbl"), QStringLiteral("Amt. Incl. Tax"),
         QStringLiteral("TotalInclTax"), 13536, 1299, right, Amount},
    };

    ReportGroup &types =
        ReportParts::addGroup(report, QStringLiteral("Types"), QStringLiteral("GroupHeader"), 970);
    ReportParts::addShade(types.header, QStringLiteral("TypeBand"), {0, 144, Width, 285}, Band,
                          PrintParts::Grey);
    PrintParts::field(types.header, QStringLiteral("TypeName"), {144, 144, 11520, 285},
                      QStringLiteral("TypeName"), {}, left, bold)
        .canGrow = true;
    PrintParts::addHeadings(types.header, columns, 576, 285, bold);

    // "Details" is the chapter name under which SalesPurchases::byKind() hangs the lines below
    // their kind; the two have to match for the lines to be found.
    ReportParts::addDetail(report, QStringLiteral("Details"), QStringLiteral("Detail"), 285,
                           columns, 285, font(8));

    types.footer.name = QStringLiteral("GroupFooter");
    types.footer.height = 561;
    ReportParts::addShade(types.footer, QStringLiteral("FooterBand"), {0, 144, Width, 285}, Band,
                          PrintParts::Grey);
    PrintParts::field(types.footer, QStringLiteral("TypeNameFoot"), {3744, 144, 4035, 285},
                      QStringLiteral("TypeName"), {}, right, bold)
        .canGrow = true;
    PrintParts::label(types.footer, QStringLiteral("Label11"), {8064, 144, 1584, 285},
                      withCurrency(QStringLiteral("-- Gross Total  "), heading), bold, right);
    // Starts at Gross Amt, so quantity, bonus and rate get no total. Each sum reads the same field
    // as the column above it and takes over its left edge and width.
    for (qsizetype i = 7; i < columns.size(); ++i) {
        const DetailColumn &c = columns.at(i);
        PrintParts::sum(types.footer, c.column + QStringLiteral("Sum"), {c.left, 144, c.width, 285},
                        c.column, Figure);
    }

    report.pageFooter.name = QStringLiteral("PageFooter");
    PrintParts::addPageFooter(report.pageFooter, Width, heading.userName,
                              {390, 144, 170, 220, true, 4320});

    // The net total sums the signed amounts of every printed line, under the stored ones.
    ReportBand &footer = report.reportFooter;
    footer.name = QStringLiteral("ReportFooter");
    footer.height = 435;
    ReportParts::addShade(footer, QStringLiteral("NetBand"), {0, 144, Width, 285}, Band,
                          PrintParts::Grey);
    PrintParts::label(footer, QStringLiteral("TLbl"), {7056, 144, 2592, 285},
                      withCurrency(QStringLiteral("Net Total  "), heading), bold, right);
    // Paired by position with columns 7 to 10. For sales of 100 and returns of 20, the two gross
    // totals show 100 and 20, while the net total adds 100 and -20 to 80.
    const QStringList signedFields{QStringLiteral("TotExAmt"), QStringLiteral("TotDisc"),
                                   QStringLiteral("TotGST"), QStringLiteral("TotInAmt")};
    for (qsizetype i = 0; i < signedFields.size(); ++i) {
        const DetailColumn &c = columns.at(7 + i);
        // The first sum starts 144 further left than its column, at 10080 instead of 10224, for a
        // wider figure. It ends at 10080 + 1440 = 11520, where the Disc column begins. This left
        // is a position and hides the alignment of the same name.
        const int left = i == 0 ? 10080 : c.left;
        const int width = i == 0 ? 1440 : c.width;
        PrintParts::sum(footer, signedFields.at(i) + QStringLiteral("Net"), {left, 144, width, 285},
                        signedFields.at(i), Figure);
    }
}

std::unique_ptr<Report> printOut(const ReportPrint &print)
{
    // defineReport is passed as a plain function pointer, so its signature has to stay that of
    // SalesPurchases::Layout.
    return SalesPurchases::printOut(print, defineReport);
}

} // namespace meridex::SalePurchDetail

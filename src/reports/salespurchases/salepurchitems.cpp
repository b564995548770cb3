/*
 * Lays out the item summary: a shared title header, then per category a band with the headings,
 * the item rows and a row of totals. The column list is the common source for the headings, the
 * rows and the totals. The side changes only the titles, since both sides print the same fields.
 * printOut() goes through SalesPurchases::printOut(), which runs defineReport() and then sets the
 * rows.
 */
#include "reports/salespurchases/salepurchitems.h"

#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "reports/reportparts.h"

#include <QColor>

namespace meridex::SalePurchItems {

namespace {

const QString Figure = QStringLiteral("#,##0.00;(#,##0.00)");
const QColor Band(224, 224, 224);
// The last column ends here, at 12240 + 1440 = 13680. With the side margins of 1000 the page needs
// 15680 twips.
constexpr int Width = 13680;

} // namespace

void defineReport(Report &report, ReportItem::Side side, const PrintHeading &heading,
                  const QString &periodText)
{
    using PrintParts::DetailColumn;
    using PrintParts::font;
    const bool sale = side == ReportItem::Side::Sale;
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    SalesPurchases::landscapePage(report, side, 1000, 300);

    // Only the height of the period line is set; the font sizes and the italics keep the defaults
    // of TitleStyle.
    SalesPurchases::addTitleHeader(report, heading,
                                   sale ? QStringLiteral("Sale Report - Item Details")
                                        : QStringLiteral("Purchase Report - Item Details"),
                                   periodText, Width, {.dateHeight = 285});

    // The two text columns come first and the figures start at index 2, which the loop over the
    // totals relies on. Item Name has two pairs of left edge and width, 1296 + 3744 and 1440 +
    // 3600; both end at 5040, where Quantity begins.
    const QList<DetailColumn> columns = {
        {QStringLiteral("ItemCodeLbl"),
         QStringLiteral("Item Code"),
         QStringLiteral("ItemCode"),
         0,
         1296,
         centre,
         {},
         false,
         {},
         0,
         1440},
        {QStringLiteral("ItemNameLbl"),
         QStringLiteral("Item Name"),
         QStringLiteral("ItemName"),
         1296,
         3744,
         left,
         {},
         false,
         {},
         1440,
         3600},
        {QStringLiteral("QuantityLbl"), QStringLiteral("Quantity"), QStringLiteral("Quantity"),
         5040, 1440, centre, Figure},
        {QStringLiteral("BonusLbl"), QStringLiteral("Bonus"), QStringLiteral("Bonus"), 6480, 1440,
         centre, Figure},
        {QStringLiteral("GrossLbl"), QStringLiteral("Gross Amount"), QStringLiteral("TotGrAmt"),
         7920, 1440, right, Figure},
        {QStringLiteral("DiscountLbl"), QStringLiteral("Discount"), QStringLiteral("TotDisc"), 9360,
         1440, right, Figure},
        {QStringLiteral("SalesTaxLbl"), QStringLiteral("Sales Tax"), QStringLiteral("TotGST"),
         10800, 1440, right, Figure},
        {QStringLiteral("NetAmountLbl"),
         QStringLiteral("Net Amount"),
         QStringLiteral("TotAmount"),
         12240,
         1440,
         right,
         Figure,
         false,
         {},
         12240,
         1425},
    };

    ReportGroup &categories =
        ReportParts::addGroup(report, QStringLiteral("Level1"), QStringLiteral("Section6"), 950);
    // The box fills the strip from 144 to 429 that the code and the name share: the code takes 0
    // to 1440, the name the remaining 12240.
    ReportControl &box = categories.header.addBox(QStringLiteral("CatBox"), {0, 144, Width, 285});
    box.backColor = Band;
    PrintParts::field(categories.header, QStringLiteral("CatID"), {0, 144, 1440, 285},
                      QStringLiteral("CatID"), {}, centre, font(11.25, true, true));
    PrintParts::field(categories.header, QStringLiteral("CatName"), {1440, 144, 12240, 285},
                      QStringLiteral("CatName"), {}, left, font(11.25, true, true))
        .canGrow = true;
    PrintParts::addHeadings(categories.header, columns, 576, 285, font(8.25, false, true));

    ReportParts::addDetail(report, QStringLiteral("level3"), QStringLiteral("Section1"), 288,
                           columns, 285, font(9));

    categories.footer.name = QStringLiteral("Section7");
    categories.footer.height = 429;
    PrintParts::label(categories.footer, QStringLiteral("TotalLbl"), {3168, 72, 1725, 285},
                      QStringLiteral("Total"), font(9, true, true), right);
    // Skips the code and the name, then adds one sum per figure column. The alignment is copied
    // from the column afterwards, so that the totals of Quantity and Bonus are centred like the
    // figures above them.
    for (qsizetype i = 2; i < columns.size(); ++i) {
        const DetailColumn &c = columns.at(i);
        const int width = c.column == QLatin1String("Bonus") ? 1434 : c.width;
        PrintParts::sum(categories.footer, c.column + QStringLiteral("Sum"),
                        {c.left, 72, width, 285}, c.column, Figure, font(9, true))
            .alignment = c.alignment;
    }

    report.pageFooter.name = QStringLiteral("Section3");
    PrintParts::addPageFooter(report.pageFooter, Width, heading.userName,
                              {384, 144, 150, 234, true, 4605});
    // Has to follow addPageFooter(), because it replaces the font of the controls which that call
    // has just created.
    for (ReportControl &control : report.pageFooter.controls)
        control.font = font(8.25, false, true);

    // The report footer has no height and no controls: the totals end with the categories, and no
    // grand total is printed.
    report.reportFooter.name = QStringLiteral("Section5");
    report.reportFooter.height = 0;
}

std::unique_ptr<Report> printOut(const ReportPrint &print)
{
    return SalesPurchases::printOut(print, defineReport);
}

} // namespace meridex::SalePurchItems

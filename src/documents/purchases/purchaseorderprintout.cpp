/*
 * Lays out the printed purchase order as a page header, a detail row and a closing footer, filled
 * from one Order value. PurchaseOrder creates the report, sets its margins, fills the bands and
 * last attaches the order's lines and its onEnd callback. The headings and the detail fields are
 * both placed from the list in orderColumns, so a change there moves them together. The order's
 * texts arrive ready to print; the total is added up by the report itself.
 */
#include "documents/purchases/purchaseorderprintout.h"

#include "documents/common/tradingprintparts.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::PurchaseOrderPrintOut {

namespace {

// The width shared by the rules, the bar and the cancelled banner; the last column ends at 8640 +
// 1440 = 10080, just inside it.
constexpr int OrderPageWidth = 10086;

// An entry ties a heading to a field of the order's lines: Quantity prints Packs and Bonus prints
// PackPcs, so those names must match the columns of the data handed over. Left edges and widths
// are set by hand, so widening a column means moving the ones after it: Particulars runs to 864 +
// 3744 = 4608, where Quantity begins.
const QList<PrintParts::DetailColumn> &orderColumns()
{
    using namespace PrintParts;
    static const QList<PrintParts::DetailColumn> list = {
        {QStringLiteral("SerialHdr"), QStringLiteral("Serial"), QStringLiteral("Serial"), 0, 720,
         Alignment::Centre},
        {QStringLiteral("ParticularsHdr"),
         QStringLiteral("Particulars"),
         QStringLiteral("ItemName"),
         864,
         3744,
         Alignment::Left,
         {},
         true},
        {QStringLiteral("QuantityHdr"), QStringLiteral("Quantity"), QStringLiteral("Packs"), 4608,
         1005, Alignment::Centre, PrintParts::Quantity},
        {QStringLiteral("BonusHdr"), QStringLiteral("Bonus"), QStringLiteral("PackPcs"), 5616, 1011,
         Alignment::Centre, PrintParts::Money},
        {QStringLiteral("UnitHdr"), QStringLiteral("Unit"), QStringLiteral("Unit"), 6624, 570,
         Alignment::Centre},
        {QStringLiteral("RateHdr"), QStringLiteral("Rate"), QStringLiteral("Rate"), 7200, 1440,
         Alignment::Right, PrintParts::Money},
        {QStringLiteral("AmountHdr"), QStringLiteral("Amount"), QStringLiteral("GrossAmt"), 8640,
         1440, Alignment::Right, PrintParts::Money},
    };
    return list;
}

// Positions are counted from the top of the band and do not depend on the layout. On a letterhead
// the company heading is left out, but the band keeps its height of 4800 and the title stays at
// 1800.
void orderPageHeader(ReportBand &band, const Order &order)
{
    using namespace PrintParts;
    band.name = QStringLiteral("PageHeader");
    band.height = 4800;
    if (!onLetterhead(order.layout)) {
        addCompanyHeading(band,
                          letterheadStyle(QRect(2592, 0, 7485, 435), letterheadFont(18), 4, font(9),
                                          OrderPageWidth),
                          order.heading);
        bar(band, QStringLiteral("HeadLine"), 1584, OrderPageWidth);
    }
    label(band, QStringLiteral("VLabel"), QRect(5904, 1800, 4170, 400),
          QStringLiteral("PURCHASE ORDER"), boldFont(16), Alignment::Centre);
    // Each value beside its caption; a box is drawn round the vendor's and the terms before
    // their first row.
    struct Captioned
    {
        // The rows below are filled by position, so the order of these members matters. A row that
        // stops after valueRect keeps a null boxName, which the loop takes as no box.
        const char *captionName, *caption, *valueName;
        QString value;
        QRect captionRect, valueRect;
        const char *boxName = nullptr;
        QRect box = {};
    };
    // The address is given 720 of height for several lines and ends at 2880 + 720 = 3600, exactly
    // where the telephone row starts.
    const Captioned captioned[] = {
        {"NoLbl", "P. O. No.", "DocNo", order.docNo, QRect(0, 1872, 1100, 255),
         QRect(1152, 1872, 1700, 255)},
        {"DateLbl", "P. O. Date", "TranDate",
         Formats::format(order.date, QStringLiteral("dd-mm-yyyy")), QRect(2880, 1872, 1000, 255),
         QRect(3888, 1872, 1700, 255)},
        {"PartyLbl", "To: M/s", "PartyName", order.partyName, QRect(144, 2592, 1008, 255),
         QRect(1152, 2592, 4320, 255), "VendorFrame", QRect(0, 2448, 5610, 1584)},
        {"AddressLbl", "Address", "PartyAdd", order.address, QRect(144, 2880, 1008, 255),
         QRect(1152, 2880, 4320, 720)},
        {"TelLbl", "Telephone", "PartyTel", order.telephone, QRect(144, 3600, 1008, 255),
         QRect(1152, 3600, 4320, 255)},
        {"TermsLbl2", "Terms of Payment", "Nature", order.terms, QRect(6048, 2736, 1725, 255),
         QRect(7776, 2736, 2160, 255), "TermsFrame", QRect(5904, 2448, 4170, 1581)},
        {"DeliveryLbl", "To Be Delivered on", "D1DtTxt", order.deliveryDate,
         QRect(6048, 3312, 1725, 255), QRect(7776, 3312, 2160, 255)},
    };
    for (const Captioned &c : captioned) {
        if (c.boxName)
            band.addBox(QString::fromLatin1(c.boxName), c.box).foreColor = Grey;
        TradingPrintParts::captioned(
            band, QString::fromLatin1(c.captionName), QString::fromLatin1(c.caption),
            QString::fromLatin1(c.valueName), c.value, c.captionRect, c.valueRect);
    }

    // The shared banner takes a trading document, so one is made just to carry the cancelled flag;
    // its other fields keep their defaults.
    TradingPrintParts::Document cancelled;
    cancelled.cancelled = order.cancelled;
    TradingPrintParts::addCancelledBanner(band, QRect(0, 3888, OrderPageWidth, 720), 27.75,
                                          cancelled);

    // The headings fill 4464 to 4719, between the rules at 4320 and 4752, and the band ends at
    // 4800 just below.
    rule(band, QStringLiteral("HeadsTop"), 4320, OrderPageWidth);
    addHeadings(band, orderColumns(), 4464, 255, boldFont(8.25));
    rule(band, QStringLiteral("HeadsBottom"), 4752, OrderPageWidth);
}

void orderFooter(ReportBand &band, const Order &order)
{
    using namespace PrintParts;
    band.name = QStringLiteral("ReportFooter");
    band.height = 3200;
    rule(band, QStringLiteral("TotalRule"), 288, OrderPageWidth);
    label(band, QStringLiteral("TLbl"), QRect(6768, 288, 1440, 255),
          withCurrency(QStringLiteral("Total  "), order.heading), boldFont(), Alignment::Right);
    // Summed from the same GrossAmt field the Amount column prints, and ending at the same edge,
    // 8352 + 1728 = 10080. The words below come from the caller, so they agree with this figure
    // only if the lines and the words belong to the same saved order.
    sum(band, QStringLiteral("Total"), QRect(8352, 288, 1728, 255), QStringLiteral("GrossAmt"),
        PrintParts::Money);
    label(band, QStringLiteral("WordsCaption"), QRect(0, 864, 1860, 255),
          QStringLiteral("Amount in Words :"), boldFont());
    label(band, QStringLiteral("WrdsLbl"), QRect(1872, 864, 8208, 570), order.amountInWords,
          font(9));
    label(band, QStringLiteral("ConditionsCaption"), QRect(0, 1440, 1860, 255),
          QStringLiteral("Terms & Condtions :"), boldFont());
    // The conditions are free text, so the box starts one line high and may grow.
    label(band, QStringLiteral("TermsLbl"), QRect(1872, 1440, 8205, 255), order.conditions, font(9))
        .canGrow = true;
    label(band, QStringLiteral("SignatureLbl"), QRect(0, 2448, 2160, 255),
          QStringLiteral("Authorized Signatures"), boldFont());
    rule(band, QStringLiteral("SignatureRule"), 2736, 2880, 2160);
    label(band, QStringLiteral("PrintByLbl"), QRect(0, 2880, 5040, 255),
          QStringLiteral("Prepared By: ") + order.heading.userName, font(9));
}

} // namespace

// Any number other than 2 prints the company heading. The page header and the top margin both ask
// here, so they cannot choose differently.
bool onLetterhead(int layout)
{
    return layout == 2;
}

std::unique_ptr<Report> PurchaseOrder(const Order &order)
{
    using namespace PrintParts;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Purchase Order");
    report->page.leftMargin = 500;
    report->page.rightMargin = 500;
    // With a letterhead margin of 1440 the title starts 1440 + 1800 = 3240 below the paper's edge;
    // with the printed heading it starts at 300 + 1800 = 2100.
    report->page.topMargin = onLetterhead(order.layout) ? order.letterheadTopMargin : 300;
    report->page.bottomMargin = 200;
    orderPageHeader(report->pageHeader, order);
    report->detail.name = QStringLiteral("Detail");
    report->detail.height = 330;
    addFields(report->detail, orderColumns(), 40, 255, font(9));
    orderFooter(report->reportFooter, order);
    setPrintData(*report, order.lines, order.onEnd);
    return report;
}

} // namespace meridex::PurchaseOrderPrintOut

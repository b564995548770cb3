/*
 * Builds the printed purchase invoice as a Report made of bands. PurchaseBill1 is the entry: it
 * takes one content width from the report's page, passes it with the bill to the functions that
 * fill the page header and the report footer, lays out the detail row, and attaches the bill's
 * lines last. The table in columns() is shared by the headings, the detail fields and the column
 * sums, so a column moved there moves in all three. Positions are otherwise fixed numbers, and the
 * blocks of a band must be kept from overlapping by hand.
 */
#include "documents/purchases/purchasebillprintout.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::PurchaseBillPrintOut {

namespace {

using namespace TradingPrintParts;

// The part after the semicolon is for negative values: -1250.5 prints as (1,250.50).
const QString LineMoney = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Quantity = QStringLiteral("#,##0.00");

constexpr int HeadingLeft = 2000; // the heading lines beside the logo
// The heading row, its two lines and the page header's height are all measured from here. The
// cancelled banner ends at 3760 + 480 = 4240 and has to stay above it.
constexpr int ColumnsTop = 4320;

using PrintParts::font;

// A detail column: its heading's and its field's left edge and width.
struct Column
{
    // Serves three ways: as the data field of the detail row, as that control's name and as the
    // key for column().
    QString field;
    QString heading;
    int left;
    int width;
    QString format;
    Alignment alignment;
};

// Each left edge is the previous left plus its width, so the columns join without gaps: 4300 + 850
// = 5150 for Bonus, and the last ends at 9550 + 916 = 10466. A changed width means shifting the
// columns after it.
const QList<Column> &columns()
{
    static const QList<Column> list = {
        {QStringLiteral("itemname"), QStringLiteral("Particulars"), 0, 2300, {}, Alignment::Left},
        {QStringLiteral("Batchno"), QStringLiteral("Batch"), 2300, 1000, {}, Alignment::Left},
        {QStringLiteral("Expiry"), QStringLiteral("Expiry"), 3300, 1000, {}, Alignment::Left},
        {QStringLiteral("Packs"), QStringLiteral("Quantity"), 4300, 850, Quantity,
         Alignment::Right},
        {QStringLiteral("PackPcs"), QStringLiteral("Bonus"), 5150, 750, Quantity, Alignment::Right},
        {QStringLiteral("rate"), QStringLiteral("Rate"), 5900, 850, LineMoney, Alignment::Right},
        {QStringLiteral("itemvalue"), QStringLiteral("Amount Excl. Tax"), 6750, 1100, LineMoney,
         Alignment::Right},
        {QStringLiteral("Tax1Rate"), QStringLiteral("Rate"), 7850, 450, {}, Alignment::Right},
        {QStringLiteral("Tax1RateType"), QString(), 8300, 450, {}, Alignment::Left},
        {QStringLiteral("tax1Amt"), QStringLiteral("Amount"), 8750, 800, LineMoney,
         Alignment::Right},
        {QStringLiteral("totalincltax"), QStringLiteral("Amount Incl. Tax"), 9550, 916, LineMoney,
         Alignment::Right},
    };
    return list;
}

// Matches the field name exactly, including case: tax1Amt but Tax1Rate. A name that is not in the
// table gives the first column, itemname, so callers must use the table's spelling.
const Column &column(const QString &field)
{
    for (const Column &c : columns()) {
        if (c.field == field)
            return c;
    }
    return columns().first();
}

// The value starts where the caption ends: with left 0 and a caption width of 1500, the purchase
// number starts at 1500. The suffix keeps the two control names apart.
void addCaptionAndValue(ReportBand &band, const QString &caption, const QString &name, int left,
                        int top, int captionWidth, int valueWidth, const QString &value)
{
    band.addLabel(name + QStringLiteral("Caption"), QRect(left, top, captionWidth, 255), caption)
        .font = font(9, true);
    band.addLabel(name, QRect(left + captionWidth, top, valueWidth, 255), value).font = font(9);
}

void addPageHeader(Report &report, int width, const Bill &bill)
{
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("PageHeader");
    band.height = ColumnsTop + 540;
    HeadingStyle heading;
    heading.name = QRect(HeadingLeft, 0, width - HeadingLeft, 400);
    heading.nameFont = font(16, true);
    heading.lines = 4;
    heading.lineTop = 420;
    heading.lineFont = font(8.5);
    heading.logo = QRect(0, 0, 1800, 1300);
    heading.spanWidth = width; // under the width of the cancelled banner
    addCompanyHeading(band, heading, bill.heading);

    ReportControl &title = band.addLabel(QStringLiteral("VLabel"), QRect(0, 1500, width, 400),
                                         QStringLiteral("PURCHASE INVOICE"));
    title.font = font(14, true);
    title.alignment = Alignment::Centre;

    addCaptionAndValue(band, QStringLiteral("Purchase No."), QStringLiteral("DocNo"), 0, 2040, 1500,
                       2000, bill.docNo);
    addCaptionAndValue(band, QStringLiteral("Purchase Date"), QStringLiteral("TranDate"), width / 2,
                       2040, 1900, 2000, Formats::format(bill.date, QStringLiteral("dd-mm-yyyy")));

    // The vendor takes the left half, the references the right. Vendor values start at 1200 and
    // are right - 1300 wide, so they end 100 short of the middle.
    const int right = width / 2;
    addCaptionAndValue(band, QStringLiteral("From: M/s"), QStringLiteral("PartyName"), 0, 2400,
                       1200, right - 1300, bill.partyName);
    band.addLabel(QStringLiteral("PartyAddCaption"), QRect(0, 2660, 1200, 255),
                  QStringLiteral("Address"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("PartyAdd"), QRect(1200, 2660, right - 1300, 500), bill.address)
        .font = font(9);
    addCaptionAndValue(band, QStringLiteral("Telephone"), QStringLiteral("PartyTel"), 0, 3180, 1200,
                       right - 1300, bill.telephone);
    addCaptionAndValue(band, QStringLiteral("ST Reg No"), QStringLiteral("PartyGST"), 0, 3440, 1200,
                       right - 1300, bill.gstNo);

    // Printed in this order, 260 apart: the fifth lies at 2400 + 4 * 260 = 3440, level with ST Reg
    // No. A sixth would run from 3700 to 3955, into the banner's area at 3760.
    const QList<std::tuple<QString, QString, QString>> references = {
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), bill.terms},
        {QStringLiteral("Vendor Invoice No."), QStringLiteral("D1Txt"), bill.d1},
        {QStringLiteral("Vendor Invoice Date"), QStringLiteral("D1DtTxt"), bill.d1Date},
        {QStringLiteral("Purchase Order No."), QStringLiteral("D2Txt"), bill.d2},
        {QStringLiteral("Purchase Order Date"), QStringLiteral("D2DtTxt"), bill.d2Date},
    };
    int top = 2400;
    for (const auto &[caption, name, value] : references) {
        addCaptionAndValue(band, caption, name, right, top, 1900, width - right - 1900, value);
        top += 260;
    }

    addCancelledBanner(band, QRect(0, 3760, width, 480), 24, bill).foreColor = QColor(255, 0, 0);

    band.addLine(QStringLiteral("ColumnsTopLine"), QRect(0, ColumnsTop, width, 0));
    // Spans the tax rate, its kind and the tax amount: 450 + 450 + 800 = 1700.
    ReportControl &gst =
        band.addLabel(QStringLiteral("GSTCaption"),
                      QRect(column(QStringLiteral("Tax1Rate")).left, ColumnsTop + 20, 1700, 240),
                      QStringLiteral("G.S.T."));
    gst.font = font(8, true);
    gst.alignment = Alignment::Centre;
    for (const Column &c : columns()) {
        // Tax1RateType has no heading of its own, as the G.S.T. caption above covers it.
        if (c.heading.isEmpty())
            continue;
        // Named after the field because heading texts repeat: rate and Tax1Rate both read Rate.
        ReportControl &heading =
            band.addLabel(c.field + QStringLiteral("Heading"),
                          QRect(c.left, ColumnsTop + 260, c.width, 240), c.heading);
        heading.font = font(8, true);
        heading.alignment = c.alignment;
    }
    band.addLine(QStringLiteral("ColumnsBottomLine"), QRect(0, ColumnsTop + 520, width, 0));
}

void addDetail(Report &report)
{
    ReportBand &band = report.detail;
    band.name = QStringLiteral("Detail");
    band.height = 280;
    for (const Column &c : columns()) {
        ReportControl &field =
            band.addField(c.field, QRect(c.left, 20, c.width, 240), c.field, c.format);
        field.font = font(8);
        field.alignment = c.alignment;
        field.canGrow = c.field == QStringLiteral("itemname");
        if (c.field == QStringLiteral("Tax1RateType"))
            field.formatter = rateKind;
    }
}

void addReportFooter(Report &report, int width, const Bill &bill)
{
    ReportBand &band = report.reportFooter;
    band.name = QStringLiteral("ReportFooter");
    band.height = 2400;
    band.keepTogether = true;
    band.addLine(QStringLiteral("TotalsLine"), QRect(0, 0, width, 0));
    QList<Sum> sums;
    // Each sum takes the left edge and width of its column, so the total stands under its figures.
    for (const QString &field :
         {QStringLiteral("itemvalue"), QStringLiteral("tax1Amt"), QStringLiteral("totalincltax")}) {
        const Column &c = column(field);
        sums.append({QStringLiteral("Sum") + field, field, QRect(c.left, 40, c.width, 255)});
    }
    addLineTotals(band, QRect(0, 40, 3000, 255), sums, bill.heading);

    AmountsPlace amounts;
    amounts.top = 400;
    amounts.caption = QRect(6000, 0, 2750, 255);
    amounts.value = QRect(8750, 0, width - 8750, 255);
    addAmounts(band, amounts, bill);

    band.addLabel(QStringLiteral("WordsCaption"), QRect(0, 400, 2000, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    // Its width of 5800 ends before the amount captions at 6000, so long words have to grow
    // downwards.
    ReportControl &words =
        band.addLabel(QStringLiteral("WrdsLbl"), QRect(0, 680, 5800, 520), bill.amountInWords);
    words.font = font(9);
    words.canGrow = true;

    band.addLine(QStringLiteral("SignatureLine"), QRect(0, 1800, 3000, 0));
    band.addLabel(QStringLiteral("SignatureCaption"), QRect(0, 1840, 3000, 255),
                  QStringLiteral("Authorized Signatures"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2120, 5000, 255),
                  QStringLiteral("Prepared By: ") + bill.heading.userName)
        .font = font(8);
}

} // namespace

std::unique_ptr<Report> PurchaseBill1(const Bill &bill)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Purchase Bill");
    const int width = report->page.contentWidth();
    report->reportHeader.name = QStringLiteral("ReportHeader");
    addPageHeader(*report, width, bill);
    addDetail(*report);
    report->pageFooter.name = QStringLiteral("PageFooter");
    addReportFooter(*report, width, bill);
    // The detail band holds field names only; the rows they read come with this call.
    setPrintData(*report, bill.lines, bill.onEnd);
    return report;
}

} // namespace meridex::PurchaseBillPrintOut

/*
 * Lays out the printed purchase bill without sales tax as a Report. PurchaseBill fills the page
 * header with the heading, vendor and references, places the line columns across header and
 * detail, puts the totals into the report footer and finally attaches the lines as print data. The
 * figures come ready made in PrintedBill; this code formats and places them. Positions are fixed
 * numbers that depend on each other across the functions, so moving one element usually means
 * checking its neighbours.
 */
#include "documents/purchases/simplebillprintout.h"

#include "documents/common/nontaxprintparts.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::SimpleBillPrintOut {

namespace {

using namespace TradingPrintParts;
using namespace NonTaxPrintParts;

// The part after the semicolon is for negative amounts: 1234.5 prints as 1,234.50 and -1234.5 in
// brackets as (1,234.50).
const QString Amount = QStringLiteral("#,##0.00; (#,##0.00)");
// The right edge for the whole bill. The heading ends there (2592 + 8208), and so do the title and
// the reference box (5904 + 4896).
constexpr int Width = 10800;
constexpr int RowHeight = 285;

using PrintParts::font;
using PrintParts::label;

// The black bars of this bill.
void bar(ReportBand &band, const QString &name, int top)
{
    PrintParts::bar(band, name, top, Width, 0, Qt::black);
}

void addPageHeader(ReportBand &band, const PrintedBill &bill)
{
    band.name = QStringLiteral("Section2");
    band.height = 4900;
    addCompanyHeading(band,
                      PrintParts::letterheadStyle(QRect(2592, 0, 8208, 435),
                                                  PrintParts::letterheadFont(18, true), 3,
                                                  font(9.75), Width),
                      bill.heading);
    bar(band, QStringLiteral("HeadLine"), 1584);

    const ReportFont caption = font(9, false, true);
    const ReportFont value = font(9, true);
    label(band, QStringLiteral("VLabel"), QRect(5904, 1800, 4896, 435),
          QStringLiteral("PURCHASE INVOICE"), font(18, true, true), Alignment::Centre);
    label(band, QStringLiteral("INo"), QRect(0, 1872, 1290, 300), QStringLiteral("Purchase No."),
          caption);
    label(band, QStringLiteral("DocNo"), QRect(1296, 1872, 1425, 300), bill.docNo, value);
    label(band, QStringLiteral("IDt"), QRect(2880, 1872, 1440, 300),
          QStringLiteral("Purchase Date"), caption);
    label(band, QStringLiteral("TranDate"), QRect(4320, 1872, 1290, 300),
          Formats::format(bill.date, QStringLiteral("dd-mm-yyyy")), value);

    band.addBox(QStringLiteral("Shape4"), QRect(0, 2448, 5616, 1584));
    // Each entry gives the caption's name and text, the value's name and content, the top and the
    // value's height. The address is 720 high and so fills the space from 2880 to 3600, where the
    // telephone starts.
    const QList<std::tuple<const char *, const char *, const char *, QString, int, int>> vendor = {
        {"PartyLbl", "From: M/s", "PartyName", bill.partyName, 2592, 285},
        {"Label6", "Address", "PartyAdd", bill.address, 2880, 720},
        {"Label1", "Telephone", "PartyTel", bill.telephone, 3600, 285},
    };
    for (const auto &[captionName, text, valueName, shown, top, height] : vendor) {
        label(band, QString::fromLatin1(captionName), QRect(144, top, 1005, 285),
              QString::fromLatin1(text), caption);
        label(band, QString::fromLatin1(valueName), QRect(1152, top, 4320, height), shown, value)
            .canGrow = true;
    }

    band.addBox(QStringLiteral("Shape3"), QRect(5904, 2448, 4896, 1584));
    // The captions D1 to D4 are simply numbered in order and do not match the bill's fields: D2
    // stands beside d1Date, and D3 beside d2.
    const QList<std::tuple<const char *, const char *, const char *, QString>> references = {
        {"Label10", "Terms of Payment", "Nature", bill.terms},
        {"D1", "Vendor Invoice No.", "D1Txt", bill.d1},
        {"D2", "Vendor Invoice Date", "D1DtTxt", bill.d1Date},
        {"D3", "Purchase Order No.", "D2Txt", bill.d2},
        {"D4", "Purchase Order Date", "D2DtTxt", bill.d2Date},
    };
    // The five rows start at 2592, 2880, 3168, 3456 and 3744. The last ends at 3744 + 285 = 4029,
    // just inside the box, which ends at 2448 + 1584 = 4032, so a sixth row would need a taller
    // box.
    int top = 2592;
    for (const auto &[captionName, text, valueName, shown] : references) {
        label(band, QString::fromLatin1(captionName), QRect(6048, top, 2025, 285),
              QString::fromLatin1(text), caption);
        label(band, QString::fromLatin1(valueName), QRect(8064, top, 2592, 285), shown, value)
            .canGrow = true;
        top += 288;
    }
    // The banner's area runs from 3456 to 4176 over the full width. It crosses the lower part of
    // both boxes and ends above the bar at 4320.
    addCancelledBanner(band, QRect(0, 3456, Width, 720), 27.75, bill);
    // This bar and the line at 4752 enclose the column captions, which PurchaseBill places at
    // 4464; the three have to move together.
    bar(band, QStringLiteral("Shape5"), 4320);
    band.addLine(QStringLiteral("Line1"), QRect(0, 4752, Width, 0));
}

void addReportFooter(ReportBand &band, const PrintedBill &bill)
{
    band.name = QStringLiteral("Section7");
    // Ends exactly with the last label: "Prepared By" starts at 3168 and is 285 high, which makes
    // 3453.
    band.height = 3453;
    // Keeps the totals, the words and the signature on one page when the lines end near the
    // bottom.
    band.keepTogether = true;
    const ReportFont caption = font(9, true, true);
    const ReportFont value = font(9, true);
    addLineSums(band, bill.heading);
    bar(band, QStringLiteral("Shape1"), 576);
    label(band, QStringLiteral("Label15"), QRect(0, 864, 1875, 285),
          QStringLiteral("Amount in Words :"), caption);
    label(band, QStringLiteral("WrdsLbl"), QRect(0, 1152, 5760, 1155), bill.amountInWords, font(9))
        .canGrow = true;
    band.addBox(QStringLiteral("TBox"), QRect(6624, 864, 4185, 2160));
    // Rows follow at steps of 288 down to the net total at 1872. The amount paid starts 432 lower,
    // at 2304, which sets the settlement apart from the sums above. The balance ends at 2592 + 285
    // = 2877, inside the box that ends at 864 + 2160 = 3024.
    const QList<std::tuple<const char *, const char *, QString, double, int>> totals = {
        {"TLbl9", "T9", QStringLiteral("Adv. I.Tax @ ") + bill.addTaxRate + QStringLiteral("%  "),
         bill.addTax, 1008},
        {"TLbl1", "T1", QStringLiteral("Additional Discount  "), bill.discount, 1296},
        {"TLbl3", "T3", QStringLiteral("Carriage & Freight  "), bill.carriage, 1584},
        {"TLbl4", "T4", QStringLiteral("Net Total  "), bill.netTotal, 1872},
        {"TLbl5", "T5", QStringLiteral("Amount Paid  "), bill.paid, 2304},
        {"TLbl6", "T6", QStringLiteral("Balance  "), bill.balance, 2592},
    };
    for (const auto &[captionName, valueName, text, amount, top] : totals) {
        label(band, QString::fromLatin1(captionName), QRect(6768, top, 2295, RowHeight),
              withCurrency(text, bill.heading), caption, Alignment::Right);
        label(band, QString::fromLatin1(valueName), QRect(9072, top, 1590, RowHeight),
              Formats::format(amount, Amount), value, Alignment::Right);
    }
    label(band, QStringLiteral("Label17"), QRect(0, 2736, 2160, 285),
          QStringLiteral("Authorized Signatures"), caption);
    band.addLine(QStringLiteral("Line17"), QRect(2160, 3024, 2880, 0));
    label(band, QStringLiteral("PrintByLbl"), QRect(0, 3168, 5040, 285),
          QStringLiteral("Prepared By: ") + bill.heading.userName, font(9, false, true));
}

} // namespace

std::unique_ptr<Report> PurchaseBill(const PrintedBill &bill)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Purchase Bill");
    report->page.leftMargin = 550;
    report->page.rightMargin = 550;
    report->reportHeader.name = QStringLiteral("Section6");
    addPageHeader(report->pageHeader, bill);
    report->detail.name = QStringLiteral("Section1");
    // Room for one line: the values start at 144 and take a row of 285, together 429.
    report->detail.height = 429;
    // One call places the captions in the page header at 4464 and the values in the detail at 144,
    // so headings and figures share their columns. It comes after addPageHeader, which sets up the
    // band it adds to.
    addLineColumns(report->pageHeader, 4464, report->detail, 144);
    report->pageFooter.name = QStringLiteral("Section3");
    addReportFooter(report->reportFooter, bill);
    // Hands over the bill's lines together with its onEnd once the bands are laid out; the
    // finished report then belongs to the caller.
    setPrintData(*report, bill.lines, bill.onEnd);
    return report;
}

} // namespace meridex::SimpleBillPrintOut

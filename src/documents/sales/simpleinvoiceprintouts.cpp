/*
 * Builds the printed sale invoice in four layouts: a full page, a half page, a narrow page and a
 * till roll. forLayout picks the builder by the invoice's layout number, and printsLayout tells
 * beforehand whether there is one. Each builder takes a blank report from newReport, places
 * controls in its header, detail and footer bands, and hands over the invoice's lines with
 * setPrintData at the end. The narrow page and the roll share their heading and column code and
 * differ in the positions they pass in. Positions and sizes are in twips, 1440 to the inch.
 */
#include "documents/sales/simpleinvoiceprintouts.h"

#include "documents/common/nontaxprintparts.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

#include <array>

namespace meridex::SimpleInvoicePrintOuts {

namespace {

using namespace TradingPrintParts;
using namespace NonTaxPrintParts;

const QString Title = QStringLiteral("Sale Invoice");
// The part before the semicolon formats positive amounts, the part after it negative ones, so
// -1250 prints as (1,250.00).
const QString Amount = QStringLiteral("#,##0.00; (#,##0.00)");
// The parts are swapped for amounts that are taken off: a discount of 1250, held as a positive
// number, prints as (1,250.00).
const QString DeductedAmount = QStringLiteral("(#,##0.00); #,##0.00");
// The short patterns leave out the thousands separator.
const QString ShortAmount = QStringLiteral("0.00; (0.00)");
const QString ShortDeducted = QStringLiteral("(0.00); 0.00");
const QString ShortLineMoney = QStringLiteral("0.00;(0.00)");
const QString WholeQuantity = QStringLiteral("0;(0)");
constexpr int RowHeight = 285;

using PrintParts::font;
using PrintParts::Grey;
using PrintParts::label;
using PrintParts::rule;

// The company heading of the layouts without a logo: the name and `lines` lines under it,
// centred across width.
void addHeading(ReportBand &band, const PrintedInvoice &invoice, const QRect &name,
                const ReportFont &nameFont, int lines, int lineTop, const ReportFont &lineFont,
                int width)
{
    // Only the name has a rectangle of its own; the lines under it start at lineTop and share the
    // width given. Invoice01 puts the name at 0, 435 high, and the lines from 432.
    HeadingStyle style;
    style.name = name;
    style.nameFont = nameFont;
    style.alignment = Alignment::Centre;
    style.lines = lines;
    style.lineTop = lineTop;
    style.lineFont = lineFont;
    style.spanWidth = width;
    addCompanyHeading(band, style, invoice.heading);
}

// A row of the totals block: its caption and value control names, its caption (before the
// currency symbol), its amount and pattern, and whether it prints.
struct AmountRow
{
    // The two names are plain pointers that the row does not own; the rows built here point at
    // string literals, which last as long as the program.
    const char *caption;
    const char *value;
    QString text;
    double amount;
    QString pattern;
    bool shown;
};

// Places the rows under each other from top, a row that prints nothing leaving no gap; returns
// the top under the last printed row.
int addAmountRows(ReportBand &band, int top, const QRect &caption, const QRect &value,
                  const ReportFont &captionFont, const ReportFont &valueFont,
                  const PrintedInvoice &invoice, const QList<AmountRow> &rows)
{
    // Only the left and width of the two rectangles are used, which is why callers pass 0 for top
    // and height. From 576, with the carriage row hidden, the discount prints at 576 and the net
    // total at 861, and 1146 is returned.
    for (const AmountRow &row : rows) {
        if (!row.shown)
            continue;
        label(band, QString::fromLatin1(row.caption),
              QRect(caption.left(), top, caption.width(), RowHeight),
              withCurrency(row.text, invoice.heading), captionFont, Alignment::Right);
        label(band, QString::fromLatin1(row.value),
              QRect(value.left(), top, value.width(), RowHeight),
              Formats::format(row.amount, row.pattern), valueFont, Alignment::Right);
        top += RowHeight;
    }
    return top;
}

QString addTaxCaption(const PrintedInvoice &invoice)
{
    // The rate is already text: "5" gives "Adv. I.Tax @ 5%  ". The trailing spaces keep the
    // caption apart from the currency that withCurrency adds.
    return QStringLiteral("Adv. I.Tax @ ") + invoice.addTaxRate + QStringLiteral("%  ");
}

QString dateText(const PrintedInvoice &invoice)
{
    // In this pattern mm is the month. QDate::toString would read it as minutes, so the pattern
    // cannot be passed there unchanged.
    return Formats::format(invoice.date, QStringLiteral("dd-mm-yyyy"));
}

// The discount, carriage and net total rows of the A5 and roll layouts: a row that carries
// nothing is left out. The discount row prints when the lines or the invoice give a discount;
// the net total row when it differs from the gross total.
QList<AmountRow> collapsingRows(const PrintedInvoice &invoice, double discount,
                                const QString &discountPattern, const QString &amountPattern)
{
    // The discount argument sets only the amount shown; whether the row prints depends on the line
    // and invoice discounts together. With a gross total of 1000, line discounts of 50, no
    // carriage and a net total of 950, the discount and net total rows print and the carriage row
    // is left out.
    return {
        {"TLbl1", "T1", QStringLiteral("Discount  "), discount, discountPattern,
         invoice.lineDiscounts + invoice.discount != 0},
        {"TLbl3", "T3", QStringLiteral("Carriage & Freight  "), invoice.carriage, amountPattern,
         invoice.carriage != 0},
        {"TLbl4", "T4", QStringLiteral("Net Total  "), invoice.netTotal, amountPattern,
         invoice.netTotal != invoice.grossTotal},
    };
}

void addSignatures(ReportBand &band, const PrintedInvoice &invoice, int top, int lineWidth,
                   int receivedLeft)
{
    // Both captions start at the same top as the rules, so each stands directly under its line.
    // The "Prepared By" text is 5040 wide whatever the line's width, to hold a user name;
    // Invoice02 starts its second block at exactly 5040, so a wider text would run into it.
    const ReportFont italic = font(9, false, true);
    rule(band, QStringLiteral("SignatureLine"), top, lineWidth);
    label(band, QStringLiteral("PrintByLbl"), QRect(0, top, 5040, RowHeight),
          QStringLiteral("Prepared By: ") + invoice.heading.userName, italic);
    rule(band, QStringLiteral("ReceivedLine"), top, lineWidth, receivedLeft);
    label(band, QStringLiteral("Label1"), QRect(receivedLeft, top, lineWidth, RowHeight),
          QStringLiteral("Received By"), italic, Alignment::Centre);
}

// A layout's report on a page with the margins given (twips).
std::unique_ptr<Report> newReport(int left, int top, int right, int bottom)
{
    // The arguments come in the order left, top, right, bottom, unlike the assignments below. The
    // bands get names here but no heights; each layout sets those of the bands it fills.
    auto report = std::make_unique<Report>();
    report->page.leftMargin = left;
    report->page.rightMargin = right;
    report->page.topMargin = top;
    report->page.bottomMargin = bottom;
    report->title = Title;
    report->reportHeader.name = QStringLiteral("ReportHeader");
    report->pageHeader.name = QStringLiteral("PageHeader");
    report->detail.name = QStringLiteral("Detail");
    report->pageFooter.name = QStringLiteral("PageFooter");
    report->reportFooter.name = QStringLiteral("ReportFooter");
    return report;
}

bool onLetterhead(const PrintedInvoice &invoice)
{
    // Numbers above 10 are the same layouts on preprinted paper: 13 is layout 3 without the
    // company heading and with the invoice's own top margin. The roll does not ask, so 16 prints
    // just like 6.
    return invoice.layout > 10;
}

// Where a narrow layout (the A5 and the till roll) places its number, date and party rows: the
// width of "Serial", the left of "Date" (its value 576 to the right) and the value's width, the
// party name's width and the cancelled banner, which the roll lays before the party's row.
struct NarrowHeading
{
    int serialWidth;
    int dateLeft;
    int dateWidth;
    int nameWidth;
    QRect cancelled;
    bool cancelledBeforeParty;
};

// The narrow layouts' captions are italic, their values bold.
void addNarrowHeading(ReportBand &header, const PrintedInvoice &invoice,
                      const NarrowHeading &places)
{
    const ReportFont captionFont = font(8.25, false, true);
    const ReportFont valueFont = font(8.25, true);
    // The two rows stand at 1008 and 1296, below the heading's rule at 864 and above the column
    // bar at 1728. They are placed from the top of the band, so they do not move when a letterhead
    // layout leaves the heading out.
    label(header, QStringLiteral("INo"), QRect(0, 1008, places.serialWidth, 300),
          QStringLiteral("Serial"), captionFont);
    label(header, QStringLiteral("DocNo"), QRect(576, 1008, 1440, 300), invoice.docNo, valueFont);
    label(header, QStringLiteral("IDt"), QRect(places.dateLeft, 1008, 570, 300),
          QStringLiteral("Date"), captionFont);
    // The value starts 576 after its caption, which is 570 wide. On the roll that is 2016 + 576 =
    // 2592, and with a width of 1296 it ends at 3888, the full width of the layout.
    label(header, QStringLiteral("TranDate"),
          QRect(places.dateLeft + 576, 1008, places.dateWidth, 300), dateText(invoice), valueFont);
    // This test and its opposite below add the banner exactly once; the flag decides only whether
    // it enters the band before or after the party's controls.
    if (places.cancelledBeforeParty)
        addCancelledBanner(header, places.cancelled, 27.75, invoice);
    label(header, QStringLiteral("PartyLbl"), QRect(0, 1296, 1005, 285), QStringLiteral("To: M/s"),
          captionFont);
    label(header, QStringLiteral("PartyName"), QRect(1008, 1296, places.nameWidth, 285),
          invoice.partyName, valueFont);
    if (!places.cancelledBeforeParty)
        addCancelledBanner(header, places.cancelled, 27.75, invoice);
}

// The narrow layouts' five columns (serial, particulars, quantity, rate, amount) under the
// bar and rule of the heading; each column's heading left, field left, heading width and field
// width.
void addNarrowColumns(Report &report, ReportBand &header, int width, int detailHeight,
                      const std::array<std::array<int, 4>, 5> &places)
{
    // The column headings go at 1800, between this bar and the rule at 2050, so the header band a
    // caller passes must be higher than 2050; the two callers use 2190 and 2160.
    bar(header, QStringLiteral("Shape5"), 1728, width);
    rule(header, QStringLiteral("Line1"), 2050, width);
    report.detail.height = detailHeight;
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    // Joins a column's fixed names and formats with its position from places, so that the two
    // layouts differ only in the numbers they pass.
    const auto column = [&places](int index, const char *heading, const char *text,
                                  Alignment headingAlignment, const char *field,
                                  const char *lineColumn, Alignment fieldAlignment,
                                  const QString &format, bool grows) {
        // The order here must match the arrays the callers write: heading left, field left,
        // heading width, field width. Exchanging two of them would still compile, as all four are
        // int.
        const auto &[headingLeft, fieldLeft, headingWidth, fieldWidth] = places[index];
        return NonTaxPrintParts::LineColumn{
            heading,   text,         headingAlignment, field,          lineColumn, headingLeft,
            fieldLeft, headingWidth, fieldWidth,       fieldAlignment, format,     grows};
    };
    // Serial, ItemName, StockOut, Rate and GrossAmt are the columns read from the invoice's lines,
    // so they must keep the names used there. Only the serial and the particulars may grow, so a
    // long item name takes more height and is not cut off.
    addColumns(
        header, 1800, font(8.25, true, true), report.detail, 0,
        {
            column(0, "Label2", "S.No", left, "Text1", "Serial", centre, {}, true),
            column(1, "Label13", "Particulars", left, "Text18", "ItemName", left, {}, true),
            column(2, "Label3", "Qty", centre, "Text29", "StockOut", centre, WholeQuantity, false),
            column(3, "Lbl5", "Rate", right, "Text30", "Rate", right, ShortLineMoney, false),
            column(4, "Lbl1", "Amount", right, "Text31", "GrossAmt", right, ShortLineMoney, false),
        });
}

// The rule at 144 of a narrow layout's footer and "Totals  " with the currency at captionLeft.
void addTotalsCaption(ReportBand &footer, const PrintedInvoice &invoice, int width, int captionLeft)
{
    rule(footer, QStringLiteral("Line2"), 144, width);
    // The caption is right-aligned and 1590 wide, so captionLeft is chosen to end it beside the
    // amount: 3744 + 1590 = 5334 on the narrow page, where the total starts at 5328.
    label(footer, QStringLiteral("TLbl"), QRect(captionLeft, 160, 1590, 285),
          withCurrency(QStringLiteral("Totals  "), invoice.heading), font(8.25, true, true),
          Alignment::Right);
}

} // namespace

// The full page. The heading, party and references repeat in the page header, while the totals,
// warranty and signature come once, in the report footer after the last line.
std::unique_ptr<Report> Invoice(const PrintedInvoice &invoice)
{
    constexpr int Width = 10800;
    // On a letterhead only the top margin changes and the company heading is left out. The band
    // keeps its height and the controls their places, so the first 1728 twips of the band stay
    // empty.
    auto report =
        newReport(300, onLetterhead(invoice) ? invoice.letterheadTopMargin : 300, 200, 200);

    ReportBand &header = report->pageHeader;
    header.height = 4890;
    if (!onLetterhead(invoice)) {
        addCompanyHeading(header,
                          PrintParts::letterheadStyle(QRect(2592, 0, 8208, 435),
                                                      PrintParts::letterheadFont(18), 3, font(9.75),
                                                      Width),
                          invoice.heading);
        bar(header, QStringLiteral("HeadLine"), 1584, Width);
    }
    const ReportFont caption = font(9, false, true);
    const ReportFont value = font(9, true);
    // The returned control is changed without a test, so addCancelledBanner must return one for an
    // invoice that is not cancelled too.
    addCancelledBanner(header, QRect(0, 1728, Width, 720), 27.75, invoice).font.italic = false;
    label(header, QStringLiteral("INo"), QRect(0, 1872, 1155, 300), QStringLiteral("Invoice No."),
          caption);
    label(header, QStringLiteral("DocNo"), QRect(1152, 1872, 1575, 300), invoice.docNo, value);
    label(header, QStringLiteral("IDt"), QRect(3168, 1872, 1290, 300),
          QStringLiteral("Invoice Date"), caption);
    label(header, QStringLiteral("TranDate"), QRect(4464, 1872, 1440, 300), dateText(invoice),
          value);
    header.addBox(QStringLiteral("TitleFrame"), QRect(6336, 1800, 4464, 435));
    label(header, QStringLiteral("VLabel"), QRect(6336, 1800, 4464, 435), QStringLiteral("INVOICE"),
          font(18, true), Alignment::Centre);

    header.addBox(QStringLiteral("CustomerFrame"), QRect(0, 2448, 6048, 1575));
    // Each entry holds the caption's control name, its text, the value's control name, the value,
    // the top and the value's height. The address is 720 high and so ends at 3600, where the
    // telephone row starts.
    const QList<std::tuple<const char *, const char *, const char *, QString, int, int>> party = {
        {"PartyLbl", "To: M/s", "PartyName", invoice.partyName, 2592, 285},
        {"Label1", "Address", "PartyAdd", invoice.address, 2880, 720},
        {"Label11", "Telephone", "PartyTel", invoice.telephone, 3600, 285},
    };
    for (const auto &[captionName, text, valueName, shown, top, height] : party) {
        label(header, QString::fromLatin1(captionName), QRect(144, top, 1155, 285),
              QString::fromLatin1(text), caption);
        label(header, QString::fromLatin1(valueName), QRect(1296, top, 4608, height), shown, value)
            .canGrow = true;
    }

    header.addBox(QStringLiteral("ReferenceFrame"), QRect(6336, 2448, 4464, 1575));
    // The same order as for the party, without top and height: these rows are spaced evenly by the
    // loop below.
    const QList<std::tuple<const char *, const char *, const char *, QString>> references = {
        {"D1", "Purchase Order No.", "D1Txt", invoice.d1},
        {"D2", "Purchase Order Date", "D1DtTxt", invoice.d1Date},
        {"D3", "Delivery Challan No.", "D2Txt", invoice.d2},
        {"D4", "Delivery Challan Date", "D2DtTxt", invoice.d2Date},
        {"Label10", "Terms of Payment", "Nature", invoice.terms},
    };
    int top = 2592;
    for (const auto &[captionName, text, valueName, shown] : references) {
        // The first row is 300 high and the others 285, but the step is 288 for all, which gives
        // tops of 2592, 2880, 3168, 3456 and 3744. The test compares with the starting value of
        // top, so the two numbers must change together.
        const int height = top == 2592 ? 300 : 285;
        label(header, QString::fromLatin1(captionName), QRect(6480, top, 2025, height),
              QString::fromLatin1(text), caption);
        label(header, QString::fromLatin1(valueName), QRect(8496, top, 2160, height), shown, value)
            .canGrow = true;
        top += 288;
    }
    bar(header, QStringLiteral("ColumnBar"), 4320, Width);
    rule(header, QStringLiteral("ColumnRule"), 4752, Width);

    report->detail.height = 435;
    // The headings stand at 4464, between the bar at 4320 and the rule at 4752; the fields sit 144
    // down in the detail band.
    addLineColumns(header, 4464, report->detail, 144);

    ReportBand &footer = report->reportFooter;
    footer.height = 4749;
    // Asks for the whole band on one page, so that the signature is not parted from the totals.
    footer.keepTogether = true;
    const ReportFont totalCaption = font(9, true, true);
    const ReportFont total = font(9, true);
    addLineSums(footer, invoice.heading);
    bar(footer, QStringLiteral("TotalsBar"), 576, Width);
    label(footer, QStringLiteral("Label15"), QRect(0, 864, 1875, 285),
          QStringLiteral("Amount in Words :"), totalCaption);
    label(footer, QStringLiteral("WrdsLbl"), QRect(0, 1152, 5760, 720), invoice.amountInWords,
          font(9));
    footer.addBox(QStringLiteral("AmountsFrame"), QRect(6624, 864, 4185, 1440));
    // All four rows are marked as shown, zero amounts included, so the block has a fixed height:
    // 1008 + 4 × 285 = 2148, inside the frame that ends at 2304. The discount uses the plain
    // pattern here and prints without parentheses.
    addAmountRows(
        footer, 1008, QRect(6768, 0, 2295, 0), QRect(9072, 0, 1590, 0), totalCaption, total,
        invoice,
        {
            {"TLbl9", "T9", addTaxCaption(invoice), invoice.addTax, Amount, true},
            {"TLbl1", "T1", QStringLiteral("Additional Discount  "), invoice.discount, Amount,
             true},
            {"TLbl3", "T3", QStringLiteral("Carriage & Freight  "), invoice.carriage, Amount, true},
            {"TLbl4", "T4", QStringLiteral("Net Total  "), invoice.netTotal, Amount, true},
        });
    label(footer, QStringLiteral("Label7"), QRect(0, 2304, 1875, 285), QStringLiteral("Warranty :"),
          totalCaption);
    // The conditions may grow: they start at 2592 with a height of 864, which leaves 1008 free
    // above the signature line at 4464.
    label(footer, QStringLiteral("NoteLbl"), QRect(0, 2592, Width, 864), invoice.conditions,
          font(9))
        .canGrow = true;
    rule(footer, QStringLiteral("Line17"), 4464, 2160);
    label(footer, QStringLiteral("Label17"), QRect(0, 4464, 2160, 285),
          QStringLiteral("Authorized Signatures"), totalCaption, Alignment::Centre);

    setPrintData(*report, invoice.lines, invoice.onEnd);
    return report;
}

// The half page. Margins of 100 at the top and 8800 at the bottom leave about 7938 of an A4
// sheet's 16838 twips, and the header and footer bands take 4836 of those, so any added height
// there costs invoice lines on each page.
std::unique_ptr<Report> Invoice01(const PrintedInvoice &invoice)
{
    constexpr int Width = 10800;
    // The bottom margin leaves the upper half of an A4 sheet.
    auto report =
        newReport(300, onLetterhead(invoice) ? invoice.letterheadTopMargin : 100, 200, 8800);

    ReportBand &header = report->pageHeader;
    header.height = 2535;
    if (!onLetterhead(invoice)) {
        ReportFont nameFont = font(18, true, true);
        nameFont.family = QStringLiteral("Century");
        // Two lines under the name here, against three on the full page, which lets the head line
        // stand at 1008 and not at 1584.
        addHeading(header, invoice, QRect(0, 0, Width, 435), nameFont, 2, 432, font(9.75), Width);
        bar(header, QStringLiteral("HeadLine"), 1008, Width);
    }
    const ReportFont caption = font(9, false, true);
    const ReportFont value = font(9, true);
    label(header, QStringLiteral("INo"), QRect(0, 1152, 1155, 300), QStringLiteral("Invoice No."),
          caption);
    label(header, QStringLiteral("DocNo"), QRect(1152, 1152, 1575, 300), invoice.docNo, value);
    label(header, QStringLiteral("IDt"), QRect(2880, 1152, 1290, 300),
          QStringLiteral("Invoice Date"), caption);
    label(header, QStringLiteral("TranDate"), QRect(4176, 1152, 1440, 300), dateText(invoice),
          value);
    label(header, QStringLiteral("VLabel"), QRect(7344, 1152, 3450, 435),
          QStringLiteral("SALE INVOICE"), font(18, true, true), Alignment::Right)
        .foreColor = Grey;
    label(header, QStringLiteral("PartyLbl"), QRect(0, 1584, 1155, 285), QStringLiteral("To: M/s"),
          caption);
    label(header, QStringLiteral("PartyName"), QRect(1152, 1584, 9648, 285), invoice.partyName,
          value);
    // The banner starts level with the party's row and is 720 high, so it reaches down to 2304,
    // across the bar of the column headings.
    addCancelledBanner(header, QRect(0, 1584, Width, 720), 27.75, invoice);
    bar(header, QStringLiteral("Shape5"), 2016, Width);
    rule(header, QStringLiteral("Line1"), 2448, Width);

    report->detail.height = 285;
    addLineColumns(header, 2160, report->detail, 0);

    // The totals repeat on every page: the page footer holds them.
    ReportBand &footer = report->pageFooter;
    footer.height = 2301;
    const ReportFont totalCaption = font(9, true, true);
    const ReportFont total = font(9, true);
    rule(footer, QStringLiteral("Line2"), 0, Width);
    label(footer, QStringLiteral("TLbl"), QRect(4896, 0, 1440, 285), QStringLiteral("Total"),
          totalCaption, Alignment::Right);
    // These amounts come ready from the invoice and are not summed from the lines printed, so each
    // page shows the totals of the whole invoice, not its own.
    const QList<std::tuple<const char *, double, QRect>> lineTotals = {
        {"Tot1", invoice.grossTotal, QRect(6480, 0, 1299, 285)},
        {"Tot2", invoice.lineDiscounts, QRect(8352, 0, 1155, 285)},
        {"Tot3", invoice.netAmounts, QRect(9504, 0, 1299, 285)},
    };
    for (const auto &[name, amount, rect] : lineTotals)
        label(footer, QString::fromLatin1(name), rect, Formats::format(amount, Amount), total,
              Alignment::Right);
    bar(footer, QStringLiteral("Shape1"), 288, Width);
    // The tax row always prints and has a fixed place: it ends at 432 + 285 = 717, just above the
    // rows that start at 720. It is added apart from them because they may be left out.
    addAmountRows(footer, 432, QRect(6768, 0, 2295, 0), QRect(9072, 0, 1590, 0), totalCaption,
                  total, invoice,
                  {{"TLbl9", "T9", addTaxCaption(invoice), invoice.addTax, Amount, true}});
    label(footer, QStringLiteral("Label15"), QRect(0, 576, 1875, 285),
          QStringLiteral("Amount in Words :"), totalCaption);
    label(footer, QStringLiteral("WrdsLbl"), QRect(0, 864, 5760, 855), invoice.amountInWords,
          font(9));
    // The discount row shows the invoice's own discount; the lines' discounts are in Tot2.
    addAmountRows(footer, 720, QRect(6768, 0, 2295, 0), QRect(9072, 0, 1590, 0), totalCaption,
                  total, invoice,
                  collapsingRows(invoice, invoice.discount, DeductedAmount, Amount));
    // The signatures stay at 2016 however many rows print: all three end at 720 + 3 × 285 = 1575
    // and the amount in words at 1719. The captions end at 2301, the height of the band.
    addSignatures(footer, invoice, 2016, 2880, 7920);

    setPrintData(*report, invoice.lines, invoice.onEnd);
    return report;
}

// The narrow page, built like the half page with the totals in the page footer, but with five
// columns and gross line amounts.
std::unique_ptr<Report> Invoice02(const PrintedInvoice &invoice)
{
    constexpr int Width = 6900;
    // The side margins narrow the page to the layout: 2400 + 6900 + 2400 = 11700 twips, so a
    // change to Width calls for other margins.
    auto report =
        newReport(2400, onLetterhead(invoice) ? invoice.letterheadTopMargin : 200, 2400, 5500);

    ReportBand &header = report->pageHeader;
    header.height = 2190;
    if (!onLetterhead(invoice)) {
        addHeading(header, invoice, QRect(0, 0, Width, 285), font(9, true, true), 2, 288,
                   font(8.25), Width);
        rule(header, QStringLiteral("HeadLine"), 864, Width);
    }
    addNarrowHeading(header, invoice, {570, 5040, 1290, 5895, QRect(0, 1296, 6915, 720), false});
    // One row per column, from serial to amount. The particulars' heading is 1305 wide but the
    // field 3030, so item names can run to 3462, just short of the quantity at 3600.
    addNarrowColumns(*report, header, Width, 285,
                     {{{0, 0, 420, 420},
                       {432, 432, 1305, 3030},
                       {3600, 3600, 870, 855},
                       {4464, 4464, 1155, 1155},
                       {5616, 5616, 1290, 1245}}});

    ReportBand &footer = report->pageFooter;
    footer.height = 2445;
    const ReportFont totalCaption = font(8.25, true, true);
    const ReportFont total = font(8.25, true);
    addTotalsCaption(footer, invoice, Width, 3744);
    label(footer, QStringLiteral("T"), QRect(5328, 144, 1590, 285),
          Formats::format(invoice.grossTotal, Amount), font(9, true), Alignment::Right);
    bar(footer, QStringLiteral("Shape1"), 432, Width);
    label(footer, QStringLiteral("Label15"), QRect(0, 576, 1875, 285),
          QStringLiteral("Amount in Words :"), font(9, true, true));
    addAmountRows(footer, 576, QRect(3024, 0, 2295, 0), QRect(5328, 0, 1590, 0), totalCaption,
                  total, invoice,
                  {{"TLbl9", "T9", addTaxCaption(invoice), invoice.addTax, Amount, true}});
    // The words are only 2880 wide here, because the captions of the amounts beside them start at
    // 3024.
    label(footer, QStringLiteral("WrdsLbl"), QRect(0, 864, 2880, 855), invoice.amountInWords,
          font(9));
    // The lines print their gross amounts, so the discount row holds every discount.
    addAmountRows(footer, 864, QRect(3024, 0, 2295, 0), QRect(5328, 0, 1560, 0), totalCaption,
                  total, invoice,
                  collapsingRows(invoice, invoice.lineDiscounts + invoice.discount, ShortDeducted,
                                 ShortAmount));
    addSignatures(footer, invoice, 2160, 1875, 5040);

    setPrintData(*report, invoice.lines, invoice.onEnd);
    return report;
}

// The till roll, with the heading and totals in the report's own header and footer. It prints
// neither the advance tax nor the amount in words, and the company heading appears for layout 16
// as well as 6.
std::unique_ptr<Report> Invoice6(const PrintedInvoice &invoice)
{
    constexpr int Width = 3888;
    auto report = newReport(10, 200, 10, 200);

    // A roll has no pages to repeat on: the heading prints once, the totals once.
    ReportBand &header = report->reportHeader;
    header.height = 2160;
    addHeading(header, invoice, QRect(0, 0, Width, 288), font(9, true, true), 2, 288, font(8.25),
               Width);
    rule(header, QStringLiteral("Line3"), 864, Width);
    addNarrowHeading(header, invoice, {576, 2016, 1296, 2880, QRect(0, 1152, Width, 720), true});
    // The particulars' field starts at 288, left of its heading at 432, because the serial's field
    // is only 288 wide. It ends at 288 + 1440 = 1728, where the quantity begins.
    addNarrowColumns(*report, header, Width, 291,
                     {{{0, 0, 432, 288},
                       {432, 288, 1296, 1440},
                       {1728, 1728, 576, 570},
                       {2304, 2304, 720, 720},
                       {3024, 3024, 864, 830}}});

    ReportBand &footer = report->reportFooter;
    footer.height = 2364;
    footer.keepTogether = true;
    const ReportFont totalCaption = font(8.25, true, true);
    const ReportFont total = font(8.25, true);
    const Alignment right = Alignment::Right;
    addTotalsCaption(footer, invoice, Width, 720);
    // The report adds this total up from the GrossAmt of the lines, while the narrow page prints
    // the invoice's ready gross total.
    ReportControl &sum = footer.addSum(QStringLiteral("Function1"), QRect(2304, 160, 1540, 285),
                                       QStringLiteral("GrossAmt"), ShortLineMoney);
    sum.font = total;
    sum.alignment = right;
    bar(footer, QStringLiteral("Shape1"), 432, Width);
    // The returned top puts the "Prepared By" line straight under the last row, so no paper is
    // left blank for missing rows: it stands at 576 with no rows and at 1431 with all three.
    const int under = addAmountRows(
        footer, 576, QRect(0, 0, 2295, 0), QRect(2304, 0, 1560, 0), totalCaption, total, invoice,
        collapsingRows(invoice, invoice.lineDiscounts + invoice.discount, ShortDeducted,
                       ShortAmount));
    label(footer, QStringLiteral("PrintByLbl"), QRect(0, under, Width, RowHeight),
          QStringLiteral("Prepared By: ") + invoice.heading.userName, font(8.25, false, true));

    setPrintData(*report, invoice.lines, invoice.onEnd);
    return report;
}

bool printsLayout(int layout)
{
    // Takes 10 off a letterhead number before looking it up: 14 becomes 4 and is found, 12 becomes
    // 2 and is not, and 10 itself stays 10 and is refused. The list must agree with the cases in
    // forLayout.
    return QList<int>{1, 3, 4, 6}.contains(layout > 10 ? layout - 10 : layout);
}

std::unique_ptr<Report> forLayout(const PrintedInvoice &invoice)
{
    switch (invoice.layout) {
    case 1:
    case 11: return Invoice(invoice);
    case 3:
    case 13: return Invoice01(invoice);
    case 4:
    case 14: return Invoice02(invoice);
    case 6:
    case 16: return Invoice6(invoice);
    // An unknown layout gives a null pointer, not a default layout, so a caller must test the
    // result or ask printsLayout first.
    default: return nullptr;
    }
}

} // namespace meridex::SimpleInvoicePrintOuts

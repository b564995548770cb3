/*
 * Builds the printed invoice as a Report with a page header, a detail line and a report footer, in
 * a sales tax form and a commercial form. forLayout turns the stored setting into one of the two,
 * and both go through build, which takes measurements from geometryOf and fills the bands in turn.
 * Positions are absolute, so headings, line fields and amounts placed by different functions agree
 * only through matching numbers. Controls are found again by name, so columns are hidden after the
 * functions that add them have run.
 */
#include "documents/sales/invoiceprintouts.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::InvoicePrintOuts {

namespace {

using namespace TradingPrintParts;

// The section after the semicolon is for negative amounts, so -1234.5 prints as (1,234.50).
const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const QString QuantityFormat = QStringLiteral("#,##0.00");
const QColor PaleGrey(240, 240, 240);

// Where the two layouts differ on the page.
struct Geometry
{
    bool commercial = false;
    int width = 10815;          // report width
    int fullWidth = 10800;      // bars, rules and the mark
    int columnBarWidth = 10800; // the bar above the column headings
    int pageHeaderHeight = 5325;
    int reportFooterHeight = 4317;
    int titleWidth = 4320;
    int headingWidth = 8208;
    int customerFrameWidth = 6180;
    int customerValueWidth = 4905;
    int ntnValueWidth = 1725;
    int referenceLeft = 6480;
    int columnRuleTop = 5184;
};

// The defaults in Geometry are the sales tax form's measurements, and the commercial form
// overrides them one by one. A measurement added to the struct without an override here applies to
// both forms.
Geometry geometryOf(bool commercial)
{
    Geometry g;
    if (!commercial)
        return g;
    g.commercial = true;
    g.width = 10680;
    g.fullWidth = 10650;
    g.columnBarWidth = 10656;
    g.pageHeaderHeight = 5175;
    g.reportFooterHeight = 4893;
    g.titleWidth = 4170;
    g.headingWidth = 8070;
    g.customerFrameWidth = 6048;
    g.customerValueWidth = 4752;
    g.ntnValueWidth = 1584;
    g.referenceLeft = 6336;
    g.columnRuleTop = 5040;
    return g;
}

using PrintParts::font;

// Adds everything above the lines except the column headings, which commercialLines or addTaxLines
// put at 4752, between the bar at 4608 and the rule at columnRuleTop.
void pageHeader(ReportBand &band, const Geometry &g, const Invoice &invoice)
{
    band.name = QStringLiteral("PageHeader");
    band.height = g.pageHeaderHeight;
    // Layouts 13 and 14 leave the heading to the company's letterhead.
    if (effectiveLayout(invoice.layout) < 13) {
        // The test uses the effective layout because a stored 11 means 13 and must leave the
        // heading out too; a setting that maps to 0 gets the heading.
        addCompanyHeading(band,
                          PrintParts::letterheadStyle(QRect(2592, 0, g.headingWidth, 420),
                                                      PrintParts::letterheadFont(18, true), 5,
                                                      font(9.75), g.fullWidth),
                          invoice.heading);
        bar(band, QStringLiteral("HeadLine"), 1728, g.fullWidth);
    }

    frame(band, QStringLiteral("TitleFrame"), QRect(6480, 1944, g.titleWidth, 480));
    // A service invoice is titled as one in the commercial form only; the sales tax form ignores
    // the flag.
    const bool service = g.commercial && invoice.serviceInvoice;
    ReportControl &title =
        band.addLabel(QStringLiteral("VLabel"), QRect(6480, 1980, g.titleWidth, 420),
                      service        ? QStringLiteral("SERVICE INVOICE")
                      : g.commercial ? QStringLiteral("COMMERCIAL INVOICE")
                                     : QStringLiteral("SALES TAX INVOICE"));
    title.font = font(18, true, true);
    title.alignment = Alignment::Centre;

    caption(band, QStringLiteral("DocNoCaption"), QRect(0, 2016, 1200, 255),
            QStringLiteral("Invoice No."));
    value(band, QStringLiteral("DocNoLbl"), QRect(1296, 2016, 1500, 255), invoice.docNo);
    caption(band, QStringLiteral("DateCaption"), QRect(2880, 2016, 1400, 255),
            QStringLiteral("Invoice Date"));
    value(band, QStringLiteral("DateLbl"), QRect(4320, 2016, 1500, 255),
          Formats::format(invoice.date, QStringLiteral("dd-mm-yyyy")));

    const int cw = g.customerValueWidth;
    frame(band, QStringLiteral("CustomerFrame"), QRect(0, 2592, g.customerFrameWidth, 1725));
    caption(band, QStringLiteral("NameCaption"), QRect(144, 2736, 1000, 255),
            QStringLiteral("To: M/s"));
    value(band, QStringLiteral("NameLbl"), QRect(1152, 2736, cw, 255), invoice.partyName);
    caption(band, QStringLiteral("AddressCaption"), QRect(144, 3024, 1000, 255),
            QStringLiteral("Address"));
    // The address takes 720, filling the space from 3024 to the telephone line at 3744, so a
    // taller box would run into that line.
    value(band, QStringLiteral("AddressLbl"), QRect(1152, 3024, cw, 720), invoice.address);
    caption(band, QStringLiteral("TelCaption"), QRect(144, 3744, 1000, 255),
            QStringLiteral("Telephone"));
    value(band, QStringLiteral("TelLbl"), QRect(1152, 3744, cw, 255), invoice.telephone);
    caption(band, QStringLiteral("GSTCaption"), QRect(144, 4032, 1000, 255),
            QStringLiteral("ST Reg No"));
    value(band, QStringLiteral("GSTLbl"), QRect(1152, 4032, 2460, 255), invoice.gstNo);
    caption(band, QStringLiteral("NTNCaption"), QRect(3600, 4032, 700, 255),
            QStringLiteral("N.T.N."));
    value(band, QStringLiteral("NTNLbl"), QRect(4320, 4032, g.ntnValueWidth, 255), invoice.ntn);

    const int rl = g.referenceLeft;
    frame(band, QStringLiteral("ReferenceFrame"), QRect(rl, 2592, 4320, 1725));
    const QList<std::tuple<QString, QString, QString>> references = {
        {QStringLiteral("Purchase Order No."), QStringLiteral("D1Lbl"), invoice.d1},
        {QStringLiteral("Purchase Order Date"), QStringLiteral("D1DtLbl"), invoice.d1Date},
        {QStringLiteral("Delivery Challan No."), QStringLiteral("D2Lbl"), invoice.d2},
        {QStringLiteral("Delivery Challan Date"), QStringLiteral("D2DtLbl"), invoice.d2Date},
        {QStringLiteral("Terms of Payment"), QStringLiteral("TermsLbl"), invoice.terms}};
    // Five rows 288 apart start at 2736, so the last starts at 3888 and ends at 4143, above the
    // frame's bottom edge at 4317. A sixth would end at 4431, outside it.
    int top = 2736;
    for (const auto &[text, name, shown] : references) {
        // The caption's control name is the value's name with a suffix, such as D1LblCaption for
        // D1Lbl, which keeps the two distinct for lookups by name.
        caption(band, name + QStringLiteral("Caption"), QRect(rl + 144, top, 1950, 255), text);
        value(band, name, QRect(rl + 2160, top, 2160, 255), shown);
        top += 288;
    }

    addCancelledBanner(band, QRect(0, 4032, g.fullWidth, 720), 27.75, invoice);
    bar(band, QStringLiteral("ColumnBar"), 4608, g.columnBarWidth);
    rule(band, QStringLiteral("ColumnRule"), g.columnRuleTop, g.fullWidth);
}

// Fills three bands at once: headings in the page header, fields in the detail and sums in the
// report footer. The footer function adds to the same report footer afterwards.
void commercialLines(Report &report, const PrintHeading &printHeading)
{
    // Every heading but Particulars shares its left edge and width with the field under it, for
    // example 4032 and 876 for the batch, so both lists change together. Particulars starts at 0,
    // above both the serial number and the item name.
    addHeadings(report.pageHeader,
                {
                    {"ParticularsHdr", QRect(0, 4752, 1860, 255), "Particulars", Alignment::Left},
                    {"BatchHdr", QRect(4032, 4752, 876, 255), "Batch", Alignment::Centre},
                    {"ExpiryHdr", QRect(4896, 4752, 999, 255), "Expiry", Alignment::Centre},
                    {"QuantityHdr", QRect(5904, 4752, 864, 255), "Quantity", Alignment::Centre},
                    {"BonusHdr", QRect(6768, 4752, 855, 255), "Bonus", Alignment::Centre},
                    {"UnitHdr", QRect(7632, 4752, 588, 255), "Unit", Alignment::Centre},
                    {"RateHdr", QRect(8208, 4752, 1005, 255), "Rate", Alignment::Right},
                    {"ValueHdr", QRect(9216, 4752, 1458, 255), "Amount", Alignment::Right},
                });

    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    addLineFields(report.detail, {{"serial", 0, 570, {}, centre, true},
                                  {"itemname", 576, 3456, {}, left, true},
                                  {"Batchno", 4032, 876, {}, centre, true},
                                  // An expiry date ("2027-02-28") prints on one line.
                                  {"Expiry", 4896, 999, {}, centre, true},
                                  {"Packs", 5904, 864, QuantityFormat, centre, false},
                                  {"PackPcs", 6768, 855, QuantityFormat, centre, false},
                                  {"Unit", 7632, 588, {}, centre, true},
                                  {"rate", 8208, 1005, MoneyFormat, right, false},
                                  {"itemvalue", 9216, 1458, MoneyFormat, right, false}});

    ReportBand &f = report.reportFooter;
    addLineTotals(f, QRect(3456, 288, 1440, 255),
                  {{QStringLiteral("Sum_itemvalue"), QStringLiteral("itemvalue"),
                    QRect(9072, 288, 1575, 255)}},
                  printHeading);
    // The sales tax at the foot: the amounts without and with the tax and the tax itself.
    const QList<std::tuple<QString, QString, QString, int>> taxes = {
        {QStringLiteral("TLbl1"), QStringLiteral("Total Excluding Sales Tax  "),
         QStringLiteral("itemvalue"), 864},
        {QStringLiteral("TLbl2"), QStringLiteral("Sales Tax  "), QStringLiteral("tax1amt"), 1152},
        {QStringLiteral("TLbl6"), QStringLiteral("Total Including Sales Tax  "),
         QStringLiteral("totalincltax"), 1440}};
    // These rows at 864, 1152 and 1440 take the upper part of the frame that footer draws; the
    // rows of addAmounts follow from 1728.
    for (const auto &[name, text, column, top] : taxes) {
        ReportControl &c =
            f.addLabel(name, QRect(6048, top, 2865, 255), withCurrency(text, printHeading));
        c.font = font(9, true, true);
        c.alignment = Alignment::Right;
        c.backColor = PaleGrey;
        // The report sums these from the lines' own columns, so invoice.lines must carry
        // itemvalue, tax1amt and totalincltax; nothing here compares them with the invoice's own
        // amounts.
        ReportControl &sum = f.addSum(name + QStringLiteral("Sum"), QRect(8928, top, 1575, 255),
                                      column, MoneyFormat);
        sum.font = font(9, true);
        sum.alignment = Alignment::Right;
        sum.backColor = PaleGrey;
    }
}

// The advance tax, carriage and net total lines, the words, the conditions and the signature.
void footer(Report &report, const Geometry &g, const Invoice &invoice)
{
    ReportBand &f = report.reportFooter;
    f.name = QStringLiteral("ReportFooter");
    f.height = g.reportFooterHeight;
    rule(f, QStringLiteral("TotalsRule"), 288, g.fullWidth);
    bar(f, QStringLiteral("TotalsBar"), 576, g.fullWidth);
    // The commercial layout's frame holds six lines and starts higher; its lines sit 720 lower.
    const int shift = g.commercial ? 720 : 0;
    const int captionLeft = g.commercial ? 6048 : 6768;
    const int captionWidth = g.commercial ? 2865 : 2295;
    const int valueLeft = g.commercial ? 8928 : 9072;
    frame(f, QStringLiteral("AmountsFrame"),
          g.commercial ? QRect(5904, 720, 4770, 2016) : QRect(6624, 864, 4185, 1152));
    ReportControl &words = f.addLabel(QStringLiteral("WordsCaption"), QRect(0, 864, 1875, 255),
                                      QStringLiteral("Amount in Words :"));
    words.font = font(9, true, true);
    // The words have to stay left of the amounts frame: 5040 wide beside a frame at 5904, or 6336
    // beside one at 6624. The narrower box gets more height, 1008 against 576.
    f.addLabel(QStringLiteral("WrdsLbl"),
               g.commercial ? QRect(0, 1152, 5040, 1008) : QRect(0, 1152, 6336, 576),
               invoice.amountInWords)
        .font = font(9);
    AmountsPlace amounts;
    // In the commercial form 1008 + 720 = 1728 starts these amounts one 288 step below the last
    // tax row at 1440; without the shift they would print over the tax rows.
    amounts.top = 1008 + shift;
    amounts.caption = QRect(captionLeft, 0, captionWidth, 255);
    amounts.value = QRect(valueLeft, 0, 1590, 255);
    amounts.backColor = PaleGrey;
    addAmounts(f, amounts, invoice);
    // From here down the commercial form sits 576 lower: 2448 against 1872 here, 4608 against 4032
    // for the signature, and 4893 against 4317 for the band height in Geometry. Moving one means
    // moving all three.
    const int notesTop = g.commercial ? 2448 : 1872;
    ReportControl &warranty =
        f.addLabel(QStringLiteral("WarrantyCaption"), QRect(0, notesTop, 1875, 255),
                   QStringLiteral("Warranty :"));
    warranty.font = font(9, true, true);
    ReportControl &note =
        f.addLabel(QStringLiteral("NoteLbl"),
                   QRect(0, notesTop + 288, g.commercial ? 10656 : 10800, 870), invoice.conditions);
    note.font = font(9);
    // The conditions may need more than the 870 set here, so the control is allowed to grow with
    // them.
    note.canGrow = true;
    const int signatureTop = g.commercial ? 4608 : 4032;
    rule(f, QStringLiteral("SignatureRule"), signatureTop, 2160);
    ReportControl &signature =
        f.addLabel(QStringLiteral("SignatureLbl"), QRect(0, signatureTop + 48, 2160, 255),
                   QStringLiteral("Authorized Signatures"));
    signature.font = font(9, true, true);
    signature.alignment = Alignment::Centre;
}

// A name that no control has is passed over silently, so a misspelt name leaves its column
// printed.
void hide(Report &report, const QString &name)
{
    if (ReportControl *control = report.control(name))
        control->visible = false;
}

std::unique_ptr<Report> build(const Invoice &invoice, bool commercial)
{
    const Geometry g = geometryOf(commercial);
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Sales Tax Invoice");
    report->page.leftMargin = 300;
    report->page.rightMargin = 200;
    // Without a company heading the page has to start below the letterhead's own, so the margin
    // then comes from the invoice.
    report->page.topMargin =
        effectiveLayout(invoice.layout) >= 13 ? invoice.letterheadTopMargin : 300;
    report->page.bottomMargin = 200;
    pageHeader(report->pageHeader, g, invoice);
    report->detail.name = QStringLiteral("Detail");
    report->detail.height = 435;
    if (commercial)
        commercialLines(*report, invoice.heading);
    else
        addTaxLines(*report, 4752, invoice.heading);
    footer(*report, g, invoice);
    // A service invoice has no quantities and rates.
    if (commercial && invoice.serviceInvoice) {
        for (const char *name : {"QuantityHdr", "RateHdr", "PackPcs", "rate"})
            hide(*report, QString::fromLatin1(name));
    }
    setPrintData(*report, invoice.lines, invoice.onEnd);
    return report;
}

} // namespace

// Each result maps to itself, so applying this twice changes nothing: 1 becomes 3, and 3 stays 3.
// Code that reads Invoice::layout has to go through here, or 11 and 12 would not count as
// letterhead layouts.
int effectiveLayout(int storedLayout)
{
    switch (storedLayout) {
    case 1:
    case 2:
    case 11:
    case 12: return storedLayout + 2;
    case 3:
    case 4:
    case 13:
    case 14: return storedLayout;
    default: return 0;
    }
}

// Called directly, it prints the sales tax form whatever the layout says; the layout then still
// decides the heading and the top margin.
std::unique_ptr<Report> Invoice3(const Invoice &invoice)
{
    return build(invoice, false);
}

std::unique_ptr<Report> Invoice4(const Invoice &invoice)
{
    return build(invoice, true);
}

// A stored 12 becomes 14 and so prints the commercial form without the heading. A setting that
// maps to 0 gives no report, so the caller has to test the result before using it.
std::unique_ptr<Report> forLayout(const Invoice &invoice)
{
    switch (effectiveLayout(invoice.layout)) {
    case 3:
    case 13: return Invoice3(invoice);
    case 4:
    case 14: return Invoice4(invoice);
    default: return nullptr;
    }
}

} // namespace meridex::InvoicePrintOuts

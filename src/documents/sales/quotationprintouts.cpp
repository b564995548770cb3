/*
 * Builds the printed quotation in two forms and picks one by the layout number. The form without
 * tax draws its bands directly from the Quotation through pageHeader, detail and footer. The form
 * with tax columns first copies the quotation into a TaxLayout and draws from that alone, so a
 * title, other boxes or a missing subject need no change to the drawing code. There the page
 * header is built before the footer, because it adds the line columns and the footer then looks up
 * a control by name. Both forms attach the lines last.
 */
#include "documents/sales/quotationprintouts.h"

#include "documents/common/tradingprintparts.h"
#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::QuotationPrintOuts {

namespace {

const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");
const QString QuantityFormat = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);
const QColor PaleGrey(240, 240, 240);
constexpr int FullWidth = 10080;

using PrintParts::font;

// Fixes the shared bar to this form's width. It also hides the shared function of the same name,
// so the tax form has to call that one with its namespace.
void bar(ReportBand &band, const QString &name, int top)
{
    PrintParts::bar(band, name, top, FullWidth);
}

using TradingPrintParts::captioned;

// The customer box and the document box of a quotation, as both its layouts show them.
QList<TaxLayout::Entry> customerEntries(const Quotation &q)
{
    return {
        {QStringLiteral("PartyLbl"), QStringLiteral("To: M/s"), QStringLiteral("PartyName"),
         q.partyName},
        {QStringLiteral("Label7"), QStringLiteral("Attention"), QStringLiteral("PartyContact"),
         q.contact},
        {QStringLiteral("Label6"), QStringLiteral("Address"), QStringLiteral("PartyAdd"), q.address,
         3},
        {QStringLiteral("Label1"), QStringLiteral("Telephone"), QStringLiteral("PartyTel"),
         q.telephone},
    };
}

// The date is formatted here, but the validity is text and prints as it stands.
QList<TaxLayout::Entry> documentEntries(const Quotation &q)
{
    return {
        {QStringLiteral("INo"), QStringLiteral("Reference. No."), QStringLiteral("DocNo"), q.docNo},
        {QStringLiteral("IDt"), QStringLiteral("Date"), QStringLiteral("TranDate"),
         Formats::format(q.date, QStringLiteral("dd-mm-yyyy"))},
        {QStringLiteral("Label10"), QStringLiteral("Terms of Payment"), QStringLiteral("Nature"),
         q.terms},
        {QStringLiteral("D2"), QStringLiteral("Valid Till"), QStringLiteral("D1DtTxt"),
         q.validTill},
    };
}

void pageHeader(ReportBand &band, const Quotation &q)
{
    band.name = QStringLiteral("Section2");
    band.height = 5184;
    if (!onLetterhead(q.layout)) {
        addCompanyHeading(band,
                          PrintParts::letterheadStyle(QRect(2592, 0, 7488, 420),
                                                      PrintParts::letterheadFont(18), 3, font(9),
                                                      FullWidth),
                          q.heading);
        bar(band, QStringLiteral("HeadLine"), 1584);
    }

    band.addBox(QStringLiteral("CustomerFrame"), QRect(0, 1872, 5610, 1875)).foreColor = Grey;
    // With the address taking 720 and the others 288, the rows start at 2016, 2304, 2592 and 3312;
    // the last ends at 3567, inside the frame that ends at 3747.
    int top = 2016;
    for (const TaxLayout::Entry &e : customerEntries(q)) {
        const int height = e.lines > 1 ? 720 : 255;
        captioned(band, e.captionName, e.caption, e.valueName, e.value, QRect(144, top, 1008, 255),
                  QRect(1152, top, 4320, height));
        top += e.lines > 1 ? 720 : 288;
    }

    band.addBox(QStringLiteral("DocumentFrame"), QRect(5904, 1872, 4176, 1860)).foreColor = Grey;
    top = 2016;
    for (const TaxLayout::Entry &e : documentEntries(q)) {
        captioned(band, e.captionName, e.caption, e.valueName, e.value, QRect(6048, top, 1725, 255),
                  QRect(7776, top, 2160, 255));
        // Steps of 432 bring the fourth row to 3312, level with the telephone row in the customer
        // box.
        top += 432;
    }

    // The banner takes a TradingPrintParts::Document, so an otherwise empty one is made to carry
    // the cancelled flag.
    TradingPrintParts::Document cancelled;
    cancelled.cancelled = q.cancelled;
    TradingPrintParts::addCancelledBanner(band, QRect(0, 3744, FullWidth, 720), 27.75, cancelled);
    ReportControl &subject =
        band.addLabel(QStringLiteral("SubjLbl"), QRect(0, 4032, FullWidth, 300), q.subject);
    subject.font = font(12, true);
    subject.alignment = Alignment::Centre;
    subject.canGrow = true;

    ReportControl &shape = band.addBox(QStringLiteral("Shape5"), QRect(0, 4608, FullWidth, 45));
    shape.backColor = Grey;
    band.addLine(QStringLiteral("Line1"), QRect(0, 5040, FullWidth, 0)).foreColor = Grey;
    struct Heading
    {
        const char *name;
        int left;
        int width;
        const char *text;
        Alignment alignment;
    };
    // The left edges repeat those in detail, such as 3456 for the batch, so a moved column needs
    // both tables changed. Particulars starts at 0 and stands over the serial number as well as
    // the item name.
    const Heading headings[] = {
        {"ParticularsHdr", 0, 1860, "Particulars", Alignment::Left},
        {"BatchHdr", 3456, 1020, "Batch", Alignment::Centre},
        {"ExpiryHdr", 4464, 855, "Expiry", Alignment::Centre},
        {"QuantityHdr", 5328, 870, "Quantity", Alignment::Centre},
        {"BonusHdr", 6192, 855, "Bonus", Alignment::Centre},
        {"UnitHdr", 7056, 570, "Unit", Alignment::Centre},
        {"RateHdr", 7632, 1005, "Rate", Alignment::Right},
        {"AmountHdr", 8640, 1425, "Amount", Alignment::Right},
    };
    for (const Heading &h : headings) {
        ReportControl &label =
            band.addLabel(QString::fromLatin1(h.name), QRect(h.left, 4752, h.width, 255),
                          QString::fromLatin1(h.text));
        label.font = font(8.25, true);
        label.alignment = h.alignment;
        label.backColor = LightGrey;
    }
}

void detail(ReportBand &band)
{
    band.name = QStringLiteral("Section1");
    band.height = 429;
    struct Field
    {
        const char *column;
        int left;
        int width;
        Alignment alignment;
        QString format;
        // Set for the item name, batch, expiry and unit, whose text may need more than one line;
        // the serial number and the figures keep their height.
        bool canGrow;
    };
    const Field fields[] = {
        {"serial", 0, 570, Alignment::Centre, {}, false},
        {"itemname", 576, 2736, Alignment::Left, {}, true},
        {"Batchno", 3456, 1020, Alignment::Centre, {}, true},
        {"Expiry", 4464, 855, Alignment::Centre, {}, true},
        {"Packs", 5328, 870, Alignment::Centre, QuantityFormat, false},
        {"PackPcs", 6192, 855, Alignment::Centre, QuantityFormat, false},
        {"Unit", 7056, 600, Alignment::Centre, {}, true},
        {"rate", 7632, 1005, Alignment::Right, MoneyFormat, false},
        {"itemvalue", 8640, 1455, Alignment::Right, MoneyFormat, false},
    };
    for (const Field &f : fields) {
        const QString column = QString::fromLatin1(f.column);
        ReportControl &field =
            band.addField(column, QRect(f.left, 144, f.width, 285), column, f.format);
        field.font = font(9);
        field.alignment = f.alignment;
        field.canGrow = f.canGrow;
    }
}

void footer(ReportBand &band, const Quotation &q)
{
    band.name = QStringLiteral("Section7");
    band.height = 3165;
    band.addLine(QStringLiteral("Line2"), QRect(0, 288, FullWidth, 0)).foreColor = Grey;
    ReportControl &total = band.addLabel(QStringLiteral("TLbl"), QRect(6768, 288, 1440, 255),
                                         withCurrency(QStringLiteral("Total  "), q.heading));
    total.font = font(9, true);
    total.alignment = Alignment::Right;
    total.backColor = PaleGrey;
    // The figure is summed from the printed lines, while the words below it come ready-made in the
    // quotation, so the caller has to keep the two in step.
    ReportControl &sum = band.addSum(QStringLiteral("Function1"), QRect(8352, 288, 1725, 255),
                                     QStringLiteral("itemvalue"), MoneyFormat);
    sum.font = font(9, true);
    sum.alignment = Alignment::Right;
    bar(band, QStringLiteral("Shape1"), 576);
    band.addLabel(QStringLiteral("Label15"), QRect(0, 864, 1860, 255),
                  QStringLiteral("Amount in Words :"))
        .font = font(9, true);
    ReportControl &words =
        band.addLabel(QStringLiteral("WrdsLbl"), QRect(1872, 864, 8220, 570), q.amountInWords);
    words.font = font(9);
    band.addLabel(QStringLiteral("Label4"), QRect(0, 1440, 1875, 255),
                  QStringLiteral("Terms & Condtions :"))
        .font = font(9, true);
    ReportControl &terms =
        band.addLabel(QStringLiteral("TermsLbl"), QRect(1872, 1440, 8205, 255), q.conditions);
    terms.font = font(9);
    terms.canGrow = true;
    band.addLine(QStringLiteral("SignatureRule"), QRect(2160, 2736, 2880, 0)).foreColor = Grey;
    band.addLabel(QStringLiteral("Label17"), QRect(0, 2448, 2160, 255),
                  QStringLiteral("Authorized Signatures"))
        .font = font(9, true);
    band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, 2880, 5040, 255),
                  QStringLiteral("Prepared By: ") + q.heading.userName)
        .font = font(9);
}

// ---- The tax-columns layout ----

constexpr int TaxWidth = 10800;
// A text line is 255 high, so this step leaves 33 between rows.
constexpr int RowHeight = 288;

void taxPageHeader(Report &report, const TaxLayout &layout)
{
    using namespace TradingPrintParts;
    ReportBand &band = report.pageHeader;
    band.name = QStringLiteral("Section2");
    band.height = layout.pageHeaderHeight;
    if (!layout.onLetterhead) {
        addCompanyHeading(band,
                          PrintParts::letterheadStyle(QRect(2592, 0, TaxWidth - 2592, 420),
                                                      PrintParts::letterheadFont(18, true), 3,
                                                      font(9.75), TaxWidth),
                          layout.heading);
        // The namespace is needed here: a plain bar finds the local function above, which takes no
        // width.
        TradingPrintParts::bar(band, QStringLiteral("HeadLine"), 1584, TaxWidth);
    }

    int boxesTop = 1872;
    // A titled document shows its number and date beside the title, which ends at 2076, and its
    // boxes move down from 1872 to 2160 to clear it. quotationTaxLayout sets no title, as the
    // quotation's number and date are in the right-hand box.
    if (!layout.title.isEmpty()) {
        caption(band, QStringLiteral("INo"), QRect(0, 1728, 1000, 255),
                QStringLiteral("Serial No."));
        value(band, QStringLiteral("DocNo"), QRect(1008, 1728, 1400, 255), layout.docNo);
        caption(band, QStringLiteral("IDt"), QRect(2448, 1728, 600, 255), QStringLiteral("Date"));
        value(band, QStringLiteral("TranDate"), QRect(3060, 1728, 1400, 255),
              Formats::format(layout.date, QStringLiteral("dd-mm-yyyy")));
        ReportControl &title = band.addLabel(
            QStringLiteral("VLabel"), QRect(TaxWidth / 2, 1656, TaxWidth / 2, 420), layout.title);
        title.font = font(18, true);
        title.font.italic = true;
        title.alignment = Alignment::Centre;
        boxesTop = 2160;
    }

    auto boxRows = [](const QList<TaxLayout::Entry> &entries) {
        int rows = 0;
        for (const TaxLayout::Entry &entry : entries)
            rows += entry.lines;
        return rows;
    };
    // Both boxes take the height of the fuller one plus one spare row for the margins. Rows of 1,
    // 1, 3 and 1 lines beside four single ones give 6, so the height is 6 * 288 + 288 = 2016.
    const int rows = std::max(boxRows(layout.leftBox), boxRows(layout.rightBox));
    const int boxHeight = rows * RowHeight + RowHeight;
    auto fillBox = [&](const QList<TaxLayout::Entry> &entries, const QString &frameName,
                       const QRect &frameRect, int captionWidth) {
        frame(band, frameName, frameRect);
        int top = frameRect.top() + 144;
        const int valueLeft = frameRect.left() + 144 + captionWidth;
        // QRect::right() is left + width - 1, so the left box gives its values 5609 - 1152 - 100 =
        // 4357, the 100 being the gap before the frame's edge.
        const int valueWidth = frameRect.right() - valueLeft - 100;
        for (const TaxLayout::Entry &entry : entries) {
            caption(band, entry.captionName, QRect(frameRect.left() + 144, top, captionWidth, 255),
                    entry.caption);
            value(band, entry.valueName, QRect(valueLeft, top, valueWidth, entry.lines * 255),
                  entry.value);
            top += entry.lines * RowHeight;
        }
    };
    fillBox(layout.leftBox, QStringLiteral("CustomerFrame"), QRect(0, boxesTop, 5610, boxHeight),
            1008);
    fillBox(layout.rightBox, QStringLiteral("DocumentFrame"),
            QRect(5904, boxesTop, TaxWidth - 5904, boxHeight), 1725);

    const int boxesBottom = boxesTop + boxHeight;
    Document cancelled;
    cancelled.cancelled = layout.cancelled;
    addCancelledBanner(band, QRect(0, boxesBottom - 360, TaxWidth, 720), 27.75, cancelled);
    // Absent and empty differ: without a subject no label is made, while an empty text still makes
    // an empty label.
    if (layout.subject) {
        ReportControl &subject = band.addLabel(
            QStringLiteral("SubjLbl"), QRect(0, boxesBottom + 144, TaxWidth, 300), *layout.subject);
        subject.font = font(12, true);
        subject.font.italic = true;
        subject.font.underline = true;
        subject.alignment = Alignment::Centre;
        subject.canGrow = true;
    }
    // The headings hang from the bottom of the band and not from the boxes, so pageHeaderHeight
    // has to leave room for what is above. With quotation boxes of six rows the boxes end at 1872
    // + 2016 = 3888, a one-line subject at 4332, and the headings start at 5310 - 450 = 4860.
    const int headingsTop = layout.pageHeaderHeight - 450;
    rule(band, QStringLiteral("Line1"), headingsTop - 40, TaxWidth);
    addTaxLines(report, headingsTop, layout.heading);
}

void taxFooter(ReportBand &band, const TaxLayout &layout)
{
    band.name = QStringLiteral("Section7");
    // This label is not created here: it is looked up among what addTaxLines, called by
    // taxPageHeader, has put in the band. If there is none, the caption step is skipped.
    if (ReportControl *total = band.control(QStringLiteral("TLbl")))
        total->caption = withCurrency(QStringLiteral("Total  "), layout.heading);
    TradingPrintParts::rule(band, QStringLiteral("Line2"), 240, TaxWidth);
    TradingPrintParts::bar(band, QStringLiteral("Shape1"), 576, TaxWidth);
    ReportControl &wordsCaption = band.addLabel(QStringLiteral("Label15"), QRect(0, 864, 1860, 255),
                                                QStringLiteral("Amount in Words :"));
    wordsCaption.font = font(9, true);
    wordsCaption.font.italic = true;
    band.addLabel(QStringLiteral("WrdsLbl"), QRect(1872, 864, TaxWidth - 1872, 570),
                  layout.amountInWords)
        .font = font(9);
    // Without conditions the signature moves up into their place, to 1872 instead of 2448.
    int signatureTop = 1872;
    if (layout.conditions) {
        band.addLabel(QStringLiteral("Label4"), QRect(0, 1440, 1875, 255),
                      QStringLiteral("Terms & Condtions :"))
            .font = font(9, true);
        ReportControl &terms =
            band.addLabel(QStringLiteral("TermsLbl"), QRect(1872, 1440, TaxWidth - 1872, 255),
                          *layout.conditions);
        terms.font = font(9);
        terms.canGrow = true;
        signatureTop = 2448;
    }
    // The last control starts 432 below the signature and is 255 high, so 717 leaves 30 under it.
    // With conditions the band is 2448 + 717 = 3165 high, as in the form without tax; without them
    // it is 2589.
    band.height = signatureTop + 717;
    band.addLabel(QStringLiteral("Label17"), QRect(0, signatureTop, 2160, 255),
                  QStringLiteral("Authorized Signatures"))
        .font = font(9, true);
    band.addLine(QStringLiteral("SignatureRule"), QRect(2160, signatureTop + 288, 2880, 0))
        .foreColor = Grey;
    ReportControl &preparedBy =
        band.addLabel(QStringLiteral("PrintByLbl"), QRect(0, signatureTop + 432, 5040, 255),
                      QStringLiteral("Prepared By: ") + layout.heading.userName);
    preparedBy.font = font(9);
    preparedBy.font.italic = true;
}

} // namespace

std::unique_ptr<Report> printWithTaxColumns(const TaxLayout &layout)
{
    auto report = std::make_unique<Report>();
    report->title = layout.reportTitle;
    // The side margins and TaxWidth add up to 300 + 200 + 10800 = 11300, which the paper has to
    // hold.
    report->page.leftMargin = 300;
    report->page.rightMargin = 200;
    report->page.topMargin = layout.onLetterhead ? layout.letterheadTopMargin : 300;
    report->page.bottomMargin = 200;
    report->detail.name = QStringLiteral("Section1");
    report->detail.height = 435;
    taxPageHeader(*report, layout);
    taxFooter(report->reportFooter, layout);
    setPrintData(*report, layout.lines, layout.onEnd);
    return report;
}

// Copies only the values that do not depend on how the document is laid out. The boxes, title,
// subject, conditions, letterhead and header height keep the defaults of TaxLayout, so the caller
// sets the ones it needs before printing.
TaxLayout taxLayoutOf(const Quotation &document, const QString &reportTitle)
{
    TaxLayout layout;
    layout.reportTitle = reportTitle;
    layout.docNo = document.docNo;
    layout.date = document.date;
    layout.amountInWords = document.amountInWords;
    layout.cancelled = document.cancelled;
    layout.heading = document.heading;
    layout.lines = document.lines;
    layout.onEnd = document.onEnd;
    return layout;
}

TaxLayout quotationTaxLayout(const Quotation &q)
{
    TaxLayout layout = taxLayoutOf(q, QStringLiteral("Quotation"));
    layout.leftBox = customerEntries(q);
    layout.rightBox = documentEntries(q);
    layout.subject = q.subject;
    layout.conditions = q.conditions;
    layout.onLetterhead = onLetterhead(q.layout);
    layout.letterheadTopMargin = q.letterheadTopMargin;
    // The column headings are placed from this height, so a longer customer box or a taller
    // subject needs it raised.
    layout.pageHeaderHeight = 5310;
    return layout;
}

std::unique_ptr<Report> QuotationWithTax(const Quotation &quotation)
{
    return printWithTaxColumns(quotationTaxLayout(quotation));
}

// Each form has two numbers, the higher one for letterhead paper: 1 and 11 print with tax, 2 and
// 12 without. Any other number gives no report, which the caller has to test for.
std::unique_ptr<Report> forLayout(const Quotation &quotation)
{
    switch (quotation.layout) {
    case 1:
    case 11: return QuotationWithTax(quotation);
    case 2:
    case 12: return QuotationWithoutTax(quotation);
    default: return nullptr;
    }
}

// Has to name the same numbers as the QuotationWithoutTax cases in forLayout, or the two would
// disagree about what is printed.
bool printsWithoutTax(int layout)
{
    return layout == 2 || layout == 12;
}

// Decides two things that belong together: leaving out the company heading and taking the top
// margin from the quotation.
bool onLetterhead(int layout)
{
    return layout == 11 || layout == 12;
}

std::unique_ptr<Report> QuotationWithoutTax(const Quotation &quotation)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Quotation");
    report->page.leftMargin = 500;
    report->page.rightMargin = 500;
    report->page.topMargin = onLetterhead(quotation.layout) ? quotation.letterheadTopMargin : 300;
    report->page.bottomMargin = 200;
    pageHeader(report->pageHeader, quotation);
    detail(report->detail);
    footer(report->reportFooter, quotation);
    setPrintData(*report, quotation.lines, quotation.onEnd);
    return report;
}

} // namespace meridex::QuotationPrintOuts

/*
 * Draws the parts that printed trading documents share onto report bands: column headings, line
 * fields, line sums, closing amounts, captions with values, frames and a cancelled banner. The
 * functions keep no state between calls; each adds controls to the band it is given, and some
 * return the control so that the caller can adjust it. addTaxLines puts the line parts together
 * into a full table with tax columns. Headings, fields and sums are placed by separate
 * coordinates, so moving a column means changing its place in each of them.
 */
#include "documents/common/tradingprintparts.h"

#include "base/formats.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"

namespace meridex::TradingPrintParts {

namespace {

const QString LineMoney = QStringLiteral("#,##0.00;(#,##0.00)");
// Differs from LineMoney by the space before a negative amount's parenthesis.
const QString FooterMoney = QStringLiteral("#,##0.00; (#,##0.00)");
const QString Quantity = QStringLiteral("#,##0.00");
const QColor Grey(128, 128, 128);
const QColor LightGrey(217, 217, 217);

using PrintParts::font;

} // namespace

// Serves as the formatter of the Tax1RateType field: 1 prints "%", 0 prints "/Unit", and a null
// prints nothing.
QString rateKind(const QVariant &percent)
{
    if (percent.isNull())
        return {};
    return percent.toBool() ? QStringLiteral("%") : QStringLiteral("/Unit");
}

// One caption serves the whole row of sums. Each sum brings its own rectangle, which should line
// up with its column in the detail band.
void addLineTotals(ReportBand &band, const QRect &caption, const QList<Sum> &sums,
                   const PrintHeading &heading)
{
    ReportControl &label = band.addLabel(QStringLiteral("TLbl"), caption,
                                         withCurrency(QStringLiteral("Totals  "), heading));
    label.font = font(9, true);
    label.alignment = Alignment::Right;
    for (const Sum &sum : sums) {
        ReportControl &total = band.addSum(sum.name, sum.rect, sum.column, LineMoney);
        total.font = font(9, true);
        total.alignment = Alignment::Right;
    }
}

// The three rows are written even when their amounts are zero, so the block keeps its height. The
// control names do not follow the printed order.
void addAmounts(ReportBand &band, const AmountsPlace &place, const Document &document)
{
    const QList<std::tuple<QString, QString, QString, double>> lines = {
        {QStringLiteral("TLbl9"), QStringLiteral("T9"),
         QStringLiteral("Adv. I.Tax @ ") + document.addTaxRate + QStringLiteral("%  "),
         document.addTax},
        {QStringLiteral("TLbl3"), QStringLiteral("T3"), QStringLiteral("Carriage & Freight  "),
         document.carriage},
        {QStringLiteral("TLbl4"), QStringLiteral("T4"), QStringLiteral("Net Total  "),
         document.netTotal},
    };
    // Rows step down by 288: a place with top 1000 puts them at 1000, 1288 and 1576.
    int top = place.top;
    for (const auto &[captionName, valueName, caption, amount] : lines) {
        // The shift cancels the rectangle's own top, so place.caption and place.value supply only
        // left edge and size, and caption and value land on the same row even if their own tops
        // differ.
        ReportControl &c =
            band.addLabel(captionName, place.caption.translated(0, top - place.caption.top()),
                          withCurrency(caption, document.heading));
        c.font = font(9, true, true);
        c.alignment = Alignment::Right;
        c.backColor = place.backColor;
        ReportControl &v =
            band.addLabel(valueName, place.value.translated(0, top - place.value.top()),
                          Formats::format(amount, FooterMoney));
        v.font = font(9, true);
        v.alignment = Alignment::Right;
        v.backColor = place.backColor;
        top += 288;
    }
}

// The banner is added to every document and only its visibility depends on the cancel mark, so the
// caller gets a valid control in both cases.
ReportControl &addCancelledBanner(ReportBand &band, const QRect &rect, qreal points,
                                  const Document &document)
{
    ReportControl &banner =
        band.addLabel(QStringLiteral("CLbl"), rect, QStringLiteral("CANCELLED"));
    banner.font = font(9, true, true);
    // Replaces the 9 points set just above; the other font settings stay.
    banner.font.size = points;
    banner.alignment = Alignment::Centre;
    banner.visible = document.cancelled;
    return banner;
}

// Returns the label so that a caller can change its alignment or other settings after the shared
// font is set.
ReportControl &caption(ReportBand &band, const QString &name, const QRect &rect,
                       const QString &text)
{
    ReportControl &label = band.addLabel(name, rect, text);
    label.font = font(9, false, true);
    return label;
}

// Only the value may grow, so a long address can take more height while its caption keeps its
// size.
void captioned(ReportBand &band, const QString &captionName, const QString &captionText,
               const QString &valueName, const QString &value, const QRect &captionRect,
               const QRect &valueRect)
{
    band.addLabel(captionName, captionRect, captionText).font = font(9);
    ReportControl &shown = band.addLabel(valueName, valueRect, value);
    shown.font = font(9, true);
    shown.canGrow = true;
}

void bar(ReportBand &band, const QString &name, int top, int width)
{
    // The qualified name is needed: a plain bar here would find this function itself and recurse
    // without end. The same holds for rule below.
    PrintParts::bar(band, name, top, width);
}

void rule(ReportBand &band, const QString &name, int top, int width)
{
    PrintParts::rule(band, name, top, width);
}

// Same look as the value half of captioned, for places that need no caption or want the control
// back.
ReportControl &value(ReportBand &band, const QString &name, const QRect &rect, const QString &text)
{
    ReportControl &label = band.addLabel(name, rect, text);
    label.font = font(9, true);
    label.canGrow = true;
    return label;
}

void frame(ReportBand &band, const QString &name, const QRect &rect)
{
    band.addBox(name, rect).foreColor = Grey;
}

void addHeadings(ReportBand &band, const QList<ColumnHeading> &headings)
{
    // One shaded band under the headings, so that no gap between two of them (nor a heading
    // of half the band's height) leaves a notch in it.
    QRect span;
    // The empty starting rectangle adds nothing to the union, so the span is exactly the area
    // around the headings. In addTaxLines this covers the upper gap from 7794 to 8064, between the
    // value heading and the half-height G.S.T. heading.
    for (const ColumnHeading &h : headings)
        span = span.united(h.rect);
    // Without headings there is nothing to shade, and no box is added.
    if (!span.isEmpty())
        band.addBox(QStringLiteral("HeadingBand"), span).backColor = LightGrey;
    for (const ColumnHeading &h : headings) {
        ReportControl &label =
            band.addLabel(QString::fromLatin1(h.name), h.rect, QString::fromLatin1(h.caption));
        label.font = font(8.25, true);
        label.alignment = h.alignment;
        label.backColor = LightGrey;
    }
}

// The field name doubles as the control's name, so a field can be used once per band. Fields share
// one top and height; only left edge, width and style vary by column.
void addLineFields(ReportBand &detail, const QList<LineColumn> &columns)
{
    for (const LineColumn &column : columns) {
        const QString field = QString::fromLatin1(column.field);
        ReportControl &control = detail.addField(field, QRect(column.left, 144, column.width, 255),
                                                 field, column.format);
        control.font = font(9);
        control.alignment = column.alignment;
        control.canGrow = column.canGrow;
        // The comparison is exact, including case: a column spelled differently would print the
        // stored value instead of "%" or "/Unit".
        if (field == QStringLiteral("Tax1RateType"))
            control.formatter = rateKind;
    }
}

// Only the headings follow top; the detail fields and the totals have fixed positions within their
// own bands.
void addTaxLines(Report &report, int top, const PrintHeading &heading)
{
    const Alignment left = Alignment::Left;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    // The G.S.T. heading takes the upper half, with Rate and Amount below it from top + 198. The
    // Rate heading, from 7776 to 8799, spans two detail fields, the rate and its kind, so 17 and
    // "%" print side by side under it.
    addHeadings(report.pageHeader,
                {
                    {"ParticularsHdr", QRect(0, top, 2304, 400), "Particulars", left},
                    {"BatchHdr", QRect(2304, top, 876, 400), "Batch", centre},
                    {"ExpiryHdr", QRect(3168, top, 999, 400), "Expiry", centre},
                    {"QuantityHdr", QRect(4176, top, 720, 400), "Quantity", centre},
                    {"BonusHdr", QRect(4896, top, 720, 400), "Bonus", centre},
                    {"RateHdr", QRect(5616, top, 1005, 400), "Rate", right},
                    {"ValueHdr", QRect(6624, top, 1170, 400), "Amount Excl. Tax", right},
                    {"GSTHdr", QRect(8064, top, 1434, 198), "G.S.T.", centre},
                    {"GSTRateHdr", QRect(7776, top + 198, 1023, 200), "Rate", centre},
                    {"GSTAmountHdr", QRect(8784, top + 198, 720, 200), "Amount", right},
                    {"InclHdr", QRect(9504, top, 1305, 400), "Amount Incl. Tax", right},
                });
    // The text columns may grow to hold long content; the number columns keep their height.
    addLineFields(report.detail, {{"itemname", 0, 2304, {}, left, true},
                                  {"Batchno", 2304, 876, {}, centre, true},
                                  // An expiry date ("2027-02-28") prints on one line.
                                  {"Expiry", 3168, 999, {}, centre, true},
                                  {"Packs", 4176, 720, Quantity, centre, false},
                                  {"PackPcs", 4896, 720, Quantity, centre, false},
                                  {"rate", 5616, 1005, LineMoney, right, false},
                                  {"itemvalue", 6624, 1170, LineMoney, right, false},
                                  {"Tax1Rate", 7776, 579, {}, right, false},
                                  {"Tax1RateType", 8352, 435, {}, centre, false},
                                  {"tax1Amt", 8784, 720, LineMoney, right, false},
                                  {"totalincltax", 9504, 1305, LineMoney, right, false}});
    // The caption ends at 5469, before the first sum at 6624. The tax sum is 1425 wide against 720
    // for its column, leaving room for a larger figure, and starts further left so that its right
    // edge stays near the column's.
    addLineTotals(
        report.reportFooter, QRect(2304, 288, 3165, 255),
        {{QStringLiteral("Sum_itemvalue"), QStringLiteral("itemvalue"),
          QRect(6624, 288, 1155, 255)},
         {QStringLiteral("Sum_tax1amt"), QStringLiteral("tax1amt"), QRect(8064, 288, 1425, 255)},
         {QStringLiteral("Sum_totalincltax"), QStringLiteral("totalincltax"),
          QRect(9504, 288, 1275, 255)}},
        heading);
}

} // namespace meridex::TradingPrintParts

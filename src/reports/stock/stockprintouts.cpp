/*
 * Lays out the stock print-outs on a Report: the inventory balances in four forms, the expiry
 * list, the bin cards of many items and the ledger of one item. It reads no data itself; it sets
 * the bands' heights and places controls that name the columns the data source has to supply. Most
 * of each layout comes from a list of Column entries, from which the headings, the detail fields
 * and the sums take their places, so the three stay aligned. Positions and sizes are in twips,
 * 1440 to the inch.
 */
#include "reports/stock/stockprintouts.h"

#include "base/formats.h"
#include "platform/report/printheading.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

#include <QColor>

namespace meridex::StockPrintOuts {

namespace {

// The part after the semicolon formats negatives: -1234.5 prints as (1,234.50). Whole has no such
// part, and LedgerQuantity has no thousands separator.
const QString Quantity = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Whole = QStringLiteral("#,##0.00");
const QString Caption = QStringLiteral("#,##0.00; (#,##0.00)"); // captions put a blank before "("
const QString LedgerQuantity = QStringLiteral("0.00;(0.00)");
const QColor Grey(0xE0, 0xE0, 0xE0);
const QColor Border(0x80, 0x80, 0x80);
// 7 x 1440 = 10080 and 9 x 1440 = 12960. The narrow tables are cut to this measure: the expiry
// list's last column starts at 8680 and is 1400 wide, which ends exactly at 10080.
constexpr int NarrowWidth = 10080; // 7 inches
constexpr int WideWidth = 12960;   // 9 inches

using PrintParts::font;

ReportControl &label(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &caption, Alignment alignment = Alignment::Left,
                     bool bold = false)
{
    // Fixes the size at 9 points. Callers that need another size or want to hide the label change
    // the returned control straight away.
    return PrintParts::label(band, name, rect, caption, font(9, bold), alignment);
}

ReportControl &field(ReportBand &band, const QString &name, const QRect &rect,
                     const QString &column, const QString &format, Alignment alignment,
                     bool bold = false)
{
    return PrintParts::field(band, name, rect, column, format, alignment, font(9, bold));
}

ReportControl &sum(ReportBand &band, const QString &name, const QRect &rect, const QString &column,
                   const QString &format)
{
    return PrintParts::sum(band, name, rect, column, format);
}

// The company name across the width, in the report header or (bin cards) the page header.
void companyName(ReportBand &band, int width, const Heading &heading)
{
    // Goes to the band directly instead of through label(), as it sets its own 14-point font.
    band.addLabel(QStringLiteral("CoName"), {0, 0, width, 400}, heading.companyName).font =
        font(14, true);
}

// The footer every stock print-out shares: a rule, the print date, the page and the user.
void pageFooter(Report &report, int width, const Heading &heading)
{
    PrintParts::addPageFooter(report.pageFooter, width, heading.userName,
                              {380, 40, 100, 240, true, 4000});
}

// A column of a print-out: its heading label, the field of its detail line and, for the
// quantities, the name its sums take.
struct Column
{
    QString heading;
    QString headingName;
    QString column;
    // Left edge and width within the band. The heading, the detail field and the sum all use them,
    // so moving a column here moves all three.
    int left;
    int width;
    Alignment alignment;
    QString format;
    // Read by addSums only. The tables below leave it off for texts, and for figures such as a
    // unit cost or a running balance that cannot be added up.
    bool summed = false;
};

// The columns as a detail-column table; the item's name and the narration grow.
QList<PrintParts::DetailColumn> detailColumns(const QList<Column> &columns)
{
    QList<PrintParts::DetailColumn> table;
    // The last value lets a field grow, and it is decided by the column's name. If the query
    // renamed ItemName or Text1, long texts would stop growing without any error.
    for (const Column &c : columns)
        table.append(
            {c.headingName, c.heading, c.column, c.left, c.width, c.alignment, c.format,
             c.column == QStringLiteral("ItemName") || c.column == QStringLiteral("Text1")});
    return table;
}

void addHeadings(ReportBand &band, const QList<Column> &columns, int top)
{
    // The labels are 250 high, so the band must reach at least top + 250: the sub-category header
    // places them at 330, down to 580, within its 620.
    PrintParts::addHeadings(band, detailColumns(columns), top, 250, PrintParts::boldFont());
}

void addDetail(ReportBand &detail, const QList<Column> &columns)
{
    // Leaves 10 twips between lines, as the fields are 250 high and start at the top of the band.
    detail.height = 260;
    PrintParts::addFields(detail, detailColumns(columns), 0, 250);
}

void addSums(ReportBand &band, const QList<Column> &columns, const QString &prefix, int top,
             const QString &format = Quantity)
{
    // The prefix keeps the names apart when several footers sum the same column: QtyIn becomes
    // SubSumQtyIn under a sub-category and CatSumQtyIn under a category.
    for (const Column &c : columns) {
        if (c.summed)
            sum(band, prefix + c.column, {c.left, top, c.width, 250}, c.column, format);
    }
}

// ---- Stock balances ----

QList<Column> balanceColumns(bool values, const Heading &heading)
{
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    const QString none;
    // The wide form adds cost and value, and its name column is 3600 wide instead of 3168, so the
    // columns from Opening Balance to Unit stand 432 further right than in the narrow form.
    // Callers rely on two places: index 2 is the first summed column, and the last column here is
    // ItemValues. The cost is not summed, because adding unit costs of different items means
    // nothing.
    if (values) {
        return {
            {QStringLiteral("Item Code"), QStringLiteral("ItemCodeLbl"), QStringLiteral("ItemCode"),
             0, 1440, centre, none},
            {QStringLiteral("Item Name"), QStringLiteral("ItemNameLbl"), QStringLiteral("ItemName"),
             1440, 3600, Alignment::Left, none},
            {QStringLiteral("Opening Balance"), QStringLiteral("OpBalLbl"), QStringLiteral("OpBal"),
             5040, 1440, right, Quantity, true},
            {QStringLiteral("Qty In"), QStringLiteral("QtyInLbl"), QStringLiteral("QtyIn"), 6480,
             1005, right, Quantity, true},
            {QStringLiteral("Qty Out"), QStringLiteral("QtyOutLbl"), QStringLiteral("QtyOut"), 7488,
             1005, right, Quantity, true},
            {QStringLiteral("Closing Balance"), QStringLiteral("ClBalLbl"), QStringLiteral("ClBal"),
             8496, 1440, right, Quantity, true},
            {QStringLiteral("Unit"), QStringLiteral("UnitLbl"), QStringLiteral("Unit"), 9936, 570,
             centre, none},
            {QStringLiteral("Cost ") + heading.currencySymbol, QStringLiteral("CLbl"),
             QStringLiteral("ValuationCost2"), 10512, 1152, right, Quantity},
            {QStringLiteral("Value ") + heading.currencySymbol, QStringLiteral("VLbl"),
             QStringLiteral("ItemValues"), 11664, 1299, right, Quantity, true},
        };
    }
    // Keeps the same first seven columns in the same order, so index 2 is the first summed column
    // here too. The last one ends at 9504 + 570 = 10074, just inside the narrow width.
    return {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCodeLbl"), QStringLiteral("ItemCode"), 0,
         1440, centre, none},
        {QStringLiteral("Item Name"), QStringLiteral("ItemNameLbl"), QStringLiteral("ItemName"),
         1440, 3168, Alignment::Left, none},
        {QStringLiteral("Opening Balance"), QStringLiteral("OpBalLbl"), QStringLiteral("OpBal"),
         4608, 1440, right, Quantity, true},
        {QStringLiteral("Qty In"), QStringLiteral("QtyInLbl"), QStringLiteral("QtyIn"), 6048, 1005,
         right, Quantity, true},
        {QStringLiteral("Qty Out"), QStringLiteral("QtyOutLbl"), QStringLiteral("QtyOut"), 7056,
         1005, right, Quantity, true},
        {QStringLiteral("Closing Balance"), QStringLiteral("ClBalLbl"), QStringLiteral("ClBal"),
         8064, 1440, right, Quantity, true},
        {QStringLiteral("Unit"), QStringLiteral("UnitLbl"), QStringLiteral("Unit"), 9504, 570,
         centre, none},
    };
}

void balanceHeader(Report &report, int width, const Heading &heading, const BalancesPrint &balances)
{
    ReportBand &header = report.reportHeader;
    // The lowest line starts at 1060 and is 260 high, which leaves 20 below it. A further line
    // needs a greater height.
    header.height = 1340;
    companyName(header, width, heading);
    label(header, QStringLiteral("ReportLabel"), {0, 440, width, 300},
          QStringLiteral("Inventory Balances"), Alignment::Centre, true)
        .font = font(11, true);
    const QString pattern = QStringLiteral("mmmm dd, yyyy");
    label(header, QStringLiteral("ReportDate"), {0, 760, width, 260},
          QStringLiteral("From  ") + Formats::format(balances.from, pattern)
              + QStringLiteral("  To  ") + Formats::format(balances.to, pattern),
          Alignment::Centre);
    // Brand and location share one line, half the width each, the location set against the right
    // edge.
    label(header, QStringLiteral("BrandLbl"), {0, 1060, width / 2, 260}, balances.brand);
    label(header, QStringLiteral("LocLbl"), {width / 2, 1060, width / 2, 260}, balances.location,
          Alignment::Right);
}

// Categories, then sub-categories with the column headings, then the items; sums under each.
void groupBalances(Report &report, const QList<Column> &columns, int width)
{
    // The order of the calls sets the nesting: the first group is the outer one, and the detail
    // lines belong to the innermost level.
    report.addGroup(QStringLiteral("Level1"));
    report.addGroup(QStringLiteral("level2"));
    report.detailMember = QStringLiteral("level3");
    // Taken only after both groups are added, since a container that grows may move its elements
    // and leave an earlier reference dangling.
    ReportGroup &categories = report.groups[0];
    ReportGroup &subCategories = report.groups[1];

    categories.header.height = 340;
    categories.header.shading = Grey;
    categories.header.keepTogether = true;
    field(categories.header, QStringLiteral("CatID"), {0, 45, 1440, 250}, QStringLiteral("CatID"),
          {}, Alignment::Centre, true);
    field(categories.header, QStringLiteral("CatName"), {1440, 45, width - 1440, 250},
          QStringLiteral("CatName"), {}, Alignment::Left, true);

    subCategories.header.height = 620;
    // Keeps the sub-category's name and the column headings below it from being split between two
    // pages.
    subCategories.header.keepTogether = true;
    field(subCategories.header, QStringLiteral("SubCatID"), {0, 30, 1440, 250},
          QStringLiteral("SubCatID"), {}, Alignment::Centre, true);
    field(subCategories.header, QStringLiteral("SubCatName"), {1440, 30, width - 1440, 250},
          QStringLiteral("SubCatName"), {}, Alignment::Left, true);
    // The box runs from 310 to 600 and the headings on it from 330 to 580. They share the header
    // with the sub-category's name, so each sub-category repeats them.
    ReportControl &band =
        subCategories.header.addBox(QStringLiteral("HeadingBand"), {0, 310, width, 290});
    band.backColor = Grey;
    band.foreColor = Grey;
    addHeadings(subCategories.header, columns, 330);

    subCategories.footer.height = 300;
    addSums(subCategories.footer, columns, QStringLiteral("SubSum"), 30);

    categories.footer.height = 340;
    // The caption ends 60 before the first summed column: at 4980 in the wide form and at 4548 in
    // the narrow one.
    const int firstSum = columns.at(2).left;
    label(categories.footer, QStringLiteral("TotalsLbl"), {0, 45, firstSum - 60, 250},
          QStringLiteral("Totals"), Alignment::Right, true);
    addSums(categories.footer, columns, QStringLiteral("CatSum"), 45);
}

} // namespace

Heading headingOf(const PrintHeading &heading)
{
    // Fills Heading by position, so the order here must follow the order of its members.
    return {heading.company.name, heading.userName, heading.currencySymbol};
}

QString brandLabel(const std::optional<QString> &brandName)
{
    // Asks whether a name is present, not whether it has text: an empty name that is present still
    // prints "Brand: " with nothing after it. locationLabel works the same way.
    return brandName ? QStringLiteral("Brand: ") + *brandName : QStringLiteral("All Brands");
}

QString locationLabel(const std::optional<QString> &locationName)
{
    return locationName ? QStringLiteral("Inventory Location: ") + *locationName
                        : QStringLiteral("All Inventory Locations");
}

void defineBalancePrintOut(Report &report, BalancePrintOut kind, const Heading &heading,
                           const BalancesPrint &balances)
{
    // Splits the four kinds into two independent choices, with values or not and grouped or flat.
    // StockBalRptRange2, for example, has values and is flat: landscape, 12960 wide, its headings
    // in the page header and its totals at the end.
    const bool values =
        kind == BalancePrintOut::StockBalRpt2 || kind == BalancePrintOut::StockBalRptRange2;
    const bool grouped =
        kind == BalancePrintOut::StockBalRpt || kind == BalancePrintOut::StockBalRpt2;
    const int width = values ? WideWidth : NarrowWidth;
    report.title = QStringLiteral("Inventory Balances");
    if (values)
        report.page.orientation = PageSetup::Orientation::Landscape;
    const QList<Column> columns = balanceColumns(values, heading);

    // These three calls serve all four kinds. Only the place of the headings and the sums differs
    // below.
    balanceHeader(report, width, heading, balances);
    addDetail(report.detail, columns);
    pageFooter(report, width, heading);

    if (grouped) {
        // The headings stand in each sub-category's header instead, so the page header takes no
        // room.
        report.pageHeader.height = 0;
        groupBalances(report, columns, width);
        // Only the value is totalled over the whole report; the quantities stop at the category
        // sums. Without values the grouped form sets up no report footer.
        if (values) {
            ReportBand &footer = report.reportFooter;
            footer.height = 360;
            footer.shading = Grey;
            // Gives only the place of the sum, whose column is named outright below. The two agree
            // as long as ItemValues stays last in the wide table.
            const Column &value = columns.last();
            label(footer, QStringLiteral("TLbl"), {0, 55, value.left - 60, 250},
                  QStringLiteral("Total Value of Inventory in Hand ") + heading.currencySymbol,
                  Alignment::Right, true);
            sum(footer, QStringLiteral("TotalValue"), {value.left, 55, value.width, 250},
                QStringLiteral("ItemValues"), Quantity);
        }
        // Leaves before the flat layout, which would otherwise add a second set of headings and
        // totals.
        return;
    }
    // The flat form has no groups to carry the headings, so they stand in the page header and
    // return on each page, while the sums come once, at the end.
    report.pageHeader.height = 320;
    report.pageHeader.shading = Grey;
    addHeadings(report.pageHeader, columns, 35);
    ReportBand &footer = report.reportFooter;
    footer.height = 340;
    footer.shading = Grey;
    label(footer, QStringLiteral("TotalsLbl"), {0, 45, columns.at(2).left - 60, 250},
          QStringLiteral("Totals"), Alignment::Right, true);
    addSums(footer, columns, QStringLiteral("Sum"), 45);
}

// ---- Expiry ----

void defineStockBalRptExpiry(Report &report, const Heading &heading, const QString &brand,
                             const QString &location)
{
    const int width = NarrowWidth;
    report.title = QStringLiteral("Inventory Items Expiry Report");
    ReportBand &header = report.reportHeader;
    // Lower than the balances' header because there is no period line: brand and location move up
    // to 760, and 760 + 260 leaves 20 below.
    header.height = 1040;
    companyName(header, width, heading);
    label(header, QStringLiteral("ReportLabel"), {0, 440, width, 300},
          QStringLiteral("Inventory Items Expiry Report"), Alignment::Centre, true)
        .font = font(11, true);
    label(header, QStringLiteral("BrandLbl"), {0, 760, width / 2, 260}, brand);
    label(header, QStringLiteral("LocLbl"), {width / 2, 760, width / 2, 260}, location,
          Alignment::Right);

    const Alignment centre = Alignment::Centre;
    // No column is marked as summed and no footer sums are added, so this list has no totals. The
    // days use the quantity format as well: 30 prints as 30.00 and -5 as (5.00).
    const QList<Column> columns = {
        {QStringLiteral("Item Code"),
         QStringLiteral("ItemCodeLbl"),
         QStringLiteral("ItemCode"),
         0,
         1440,
         centre,
         {}},
        {QStringLiteral("Item Name"),
         QStringLiteral("ItemNameLbl"),
         QStringLiteral("ItemName"),
         1440,
         3300,
         Alignment::Left,
         {}},
        // The batch number is a text, printed as it stands even when it reads as a number.
        {QStringLiteral("Batch No."),
         QStringLiteral("BatchLbl"),
         QStringLiteral("BatchNo"),
         4740,
         1300,
         centre,
         {}},
        {QStringLiteral("Expiry Date"),
         QStringLiteral("ExpiryLbl"),
         QStringLiteral("Expiry"),
         6040,
         1300,
         centre,
         {}},
        {QStringLiteral("Days to Expiry"), QStringLiteral("DaysLbl"), QStringLiteral("ExpiryDays"),
         7340, 1340, centre, Quantity},
        {QStringLiteral("Quantity"), QStringLiteral("QuantityLbl"), QStringLiteral("BalQty"), 8680,
         1400, centre, Quantity},
    };
    report.pageHeader.height = 320;
    report.pageHeader.shading = Grey;
    addHeadings(report.pageHeader, columns, 35);
    addDetail(report.detail, columns);
    pageFooter(report, width, heading);
}

// ---- Bin cards ----

namespace {

QList<Column> binColumns(const QString &quantityFormat)
{
    // Both bin layouts share this table and differ only in the quantity format: 1234.5 prints as
    // 1,234.50 on the cards and as 1234.50 on the ledger. Both find Balance at index 5, so a
    // column added before it means changing them too. Balance is not summed, being a running
    // figure already.
    const Alignment right = Alignment::Right;
    return {
        {QStringLiteral("Date"), QStringLiteral("DateCaption"), QStringLiteral("TranDate"), 0, 1100,
         Alignment::Left, QStringLiteral("dd-MM-yy")},
        {QStringLiteral("Tran. No."),
         QStringLiteral("TranNoCaption"),
         QStringLiteral("TranRefShort"),
         1152,
         1100,
         Alignment::Left,
         {}},
        {QStringLiteral("Party Name"),
         QStringLiteral("PartyCaption"),
         QStringLiteral("Text1"),
         2304,
         2800,
         Alignment::Left,
         {}},
        {QStringLiteral("Qty In"), QStringLiteral("InCaption"), QStringLiteral("StockIn"), 5184,
         1380, right, quantityFormat, true},
        {QStringLiteral("Qty Out"), QStringLiteral("OutCaption"), QStringLiteral("StockOut"), 6624,
         1380, right, quantityFormat, true},
        {QStringLiteral("Balance"), QStringLiteral("BalanceCaption"), QStringLiteral("Balance"),
         8064, 1380, right, quantityFormat},
        {QStringLiteral("Unit"),
         QStringLiteral("UnitCaption"),
         QStringLiteral("Unit"),
         9504,
         570,
         Alignment::Left,
         {}},
    };
}

} // namespace

void defineStockBinRptMulti(Report &report, const Heading &heading, const BinCardsPrint &cards)
{
    const int width = NarrowWidth;
    report.title = QStringLiteral("Inventory Ledgers");
    // The company name goes into the page header instead, so that it stands on each page of a run
    // that holds many cards.
    report.reportHeader.height = 0;
    report.pageHeader.height = 420;
    companyName(report.pageHeader, width, heading);

    const QList<Column> columns = binColumns(Quantity);
    // One group is one item's card: the header names the item and its opening, the detail lines
    // are its movements, the footer closes it. OpBalance and ClBalance are read as columns and not
    // worked out here, so the data source has to supply both.
    ReportGroup &card = report.addGroup(QStringLiteral("ParentCmd"));
    report.detailMember = QStringLiteral("ChildCmd");
    ReportBand &head = card.header;
    head.height = 1240;
    head.keepTogether = true;
    // The band runs from 40 to 620, behind the item's name (80 to 340) and the period (350 to
    // 600). The column headings start below it, at 680.
    ReportControl &band = head.addBox(QStringLiteral("CardBand"), {0, 40, width, 580});
    band.backColor = Grey;
    band.foreColor = Border;
    field(head, QStringLiteral("InvName"), {60, 80, width - 120, 260}, QStringLiteral("InvName"),
          {}, Alignment::Left, true)
        .font = font(10, true);
    label(head, QStringLiteral("DateLbl"), {60, 350, width - 120, 250}, cards.period);
    addHeadings(head, columns, 680);
    // The caption and its amount are placed in every case and only hidden when no opening is
    // wanted, so the card header keeps its height. The caption ends at 2304 + 5700 = 8004, 60
    // before the Balance column.
    label(head, QStringLiteral("BBF1"), {2304, 960, 5700, 250},
          QStringLiteral("Balance Brought Forward ..."), Alignment::Left, true)
        .visible = cards.showOpening;
    const Column &balance = columns.at(5);
    field(head, QStringLiteral("BBF2"), {balance.left, 960, balance.width, 250},
          QStringLiteral("OpBalance"), Quantity, Alignment::Right, true)
        .visible = cards.showOpening;

    addDetail(report.detail, columns);

    ReportBand &foot = card.footer;
    foot.height = 420;
    // Either each card ends its page, or the next card follows on the same one.
    foot.pageBreakAfter = cards.newPage;
    label(foot, QStringLiteral("TotalsLbl"), {2304, 60, 2800, 250}, QStringLiteral("Totals"),
          Alignment::Left, true);
    // Adds up the in and out quantities of this card only, as the sums stand in the group's
    // footer.
    addSums(foot, columns, QStringLiteral("Sum"), 60, Whole);
    // A field under the Balance column, since that column has no sum to print.
    field(foot, QStringLiteral("ClBalance"), {balance.left, 60, balance.width, 250},
          QStringLiteral("ClBalance"), Quantity, Alignment::Right, true);

    pageFooter(report, width, heading);
}

void defineStockBinRpt(Report &report, const Heading &heading, const LedgerPrint &ledger)
{
    const int width = NarrowWidth;
    report.title = QStringLiteral("Inventory Ledgers");
    ReportBand &header = report.reportHeader;
    // Three lines stand below the company name, the last from 1030 to 1280. There is one item for
    // the whole report, so these texts are plain labels and no group is needed.
    header.height = 1300;
    companyName(header, width, heading);
    label(header, QStringLiteral("BinItem"), {0, 440, width, 280}, ledger.item, Alignment::Left,
          true)
        .font = font(10, true);
    label(header, QStringLiteral("BinDate"), {0, 760, width, 250}, ledger.period);
    label(header, QStringLiteral("LocLbl"), {0, 1030, width, 250}, ledger.location);

    const QList<Column> columns = binColumns(LedgerQuantity);
    const Column &balance = columns.at(5);
    ReportBand &pageHeader = report.pageHeader;
    // Holds two rows: the headings on their band from 20 to 310, and the brought-forward line from
    // 340 to 590.
    pageHeader.height = 620;
    ReportControl &band = pageHeader.addBox(QStringLiteral("HeadingBand"), {0, 20, width, 290});
    band.backColor = Grey;
    band.foreColor = Border;
    addHeadings(pageHeader, columns, 40);
    label(pageHeader, QStringLiteral("Bal1"), {2304, 340, 5700, 250}, ledger.openingCaption,
          Alignment::Right, true);
    // An opening that is not set prints nothing, while an opening of zero prints 0.00. The amount
    // is formatted here because it comes from the caller and not from a row.
    label(pageHeader, QStringLiteral("Bal2"), {balance.left, 340, balance.width, 250},
          ledger.opening ? Formats::format(*ledger.opening, Caption) : QString(), Alignment::Right,
          true);

    addDetail(report.detail, columns);
    pageFooter(report, width, heading);

    ReportBand &footer = report.reportFooter;
    // Printed once after the last line: the caption, the sums of in and out, and the closing
    // balance on one shaded band.
    footer.height = 360;
    ReportControl &totalsBand = footer.addBox(QStringLiteral("TotalsBand"), {0, 20, width, 300});
    totalsBand.backColor = Grey;
    totalsBand.foreColor = Border;
    label(footer, QStringLiteral("TotalsLbl"), {2304, 45, 2800, 250}, QStringLiteral("Totals"),
          Alignment::Left, true);
    addSums(footer, columns, QStringLiteral("Sum"), 45, Whole);
    // The closing balance arrives already worked out in ledger.balance. It is printed as a
    // finished text, so it must belong to the same run as the rows or it will not match the last
    // line's Balance.
    label(footer, QStringLiteral("Total1"), {balance.left, 45, balance.width, 250},
          Formats::format(ledger.balance, Caption), Alignment::Right, true);
}

} // namespace meridex::StockPrintOuts

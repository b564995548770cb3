/*
 * Holds what differs between the production and the consumption report, and all they share: the
 * queries, the grid and Excel columns, the printed layout and the filter checks. Window parameters
 * pass through filterOf into a Filter, and countedLines turns that into conditions on the notes'
 * lines. itemRows sums those lines per item and serves both ways out: itemsQuery for the grid and
 * printData for the print-out, where the rows hang under their categories. Column and chapter
 * names tie the queries to definition and defineReport, so a renamed one must change in each
 * place.
 */
#include "reports/production/notereports.h"

#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/sqltext.h"
#include "domain/countingrules.h"
#include "domain/servicecategory.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"
#include "reports/reportparts.h"

#include <QColor>

namespace meridex::NoteReports {

namespace {

using StockReports::ItemSelection;

// The part after the semicolon is for negative numbers, which appear in brackets: -1234.5 reads
// (1,234.50). TotalFormat differs only in the space before its bracket.
const QString Amount = QStringLiteral("#,##0.00;(#,##0.00)");
const QString TotalFormat = QStringLiteral("#,##0.00; (#,##0.00)");
const QColor Band(0xE0, 0xE0, 0xE0);
// At 1440 twips to the inch. The last print column, 1400 wide from 8680, ends exactly here.
constexpr int Width = 10080; // 7 inches

// The note kind and quantityColumn have to agree on the side: production sums what its notes bring
// into stock, consumption what the issue notes take out.
int noteKind(Side side)
{
    return side == Side::Production ? DocKind::ProductionNote : DocKind::MaterialIssueNote;
}

// The stock column a side sums: a constant name, never a typed text.
QString quantityColumn(Side side)
{
    return side == Side::Production ? QStringLiteral("F.StockIn") : QStringLiteral("F.StockOut");
}

// The counted lines F of the side's notes T: the conditions after WHERE, with their values.
BoundQuery countedLines(Side side, const CountingRules::Scope &scope, const Filter &filter)
{
    QString sql =
        QStringLiteral("T.TranType = ? AND ") + CountingRules::documentCounts(QStringLiteral("T"));
    // The values must stand in the order of the question marks in sql: the note kind, those of
    // documentCounts, then the location and the two dates. A new condition has to add its text and
    // its value at the same point.
    QVariantList params{noteKind(side)};
    params += CountingRules::scopeParams(scope);
    // Without a location no condition is added, so the lines of every location count.
    if (filter.locationId) {
        sql += QStringLiteral(" AND F.LocationID = ?");
        params << *filter.locationId;
    }
    // Both ends are included, so a period whose two dates are equal covers that one day.
    if (filter.period) {
        sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        params << sqlDate(filter.period->first) << sqlDate(filter.period->second);
    }
    return {sql, params};
}

// The sums of the lines: the quantity, then the plain average rate and the gross amount.
QString quantitySum(Side side)
{
    // TOTAL gives 0.0 where SUM would give NULL, so an item whose quantities are all null still
    // has a number.
    return QStringLiteral("TOTAL(") + quantityColumn(side) + QStringLiteral(") AS Quantity");
}

// The average is not weighted by quantity: 10 pieces at 5 and 30 at 9 give 7, not 8. Rounding
// comes after the summing, so three amounts of 0.004 make 0.01 rather than 0.
const QString RateAndAmount =
    QStringLiteral("AVG(F.Rate) AS AvgRate, ROUND(TOTAL(F.GrossAmt), 2) AS TotAmt");

// The inner join leaves out a note that has no stock lines.
const QString NoteLines =
    QStringLiteral(" FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo");

// The item rows with their conditions, without an order. The counted lines are summed per item
// code alone, a narrow grouping (codes that differ in letter case only are one group, as they
// are one item), and only the few sums are joined with their items: one pass over the notes'
// lines rather than a grouping of every line under its item's texts.
BoundQuery itemRows(Side side, const CountingRules::Scope &scope, const Filter &filter)
{
    // The item filter applies only to the outer query, after the grouping; the location and period
    // apply inside it, before the sums are made. An item without a counted line gets no row at
    // all, because the joins are inner.
    const BoundQuery lines = countedLines(side, scope, filter);
    const BoundQuery items = StockReports::itemCondition(filter.items);
    // The values of the lines come before those of the items because the inner SELECT, with its
    // question marks, stands earlier in the text than the outer WHERE.
    return {QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                           "S3.CatID AS CatID, S3.SubCatID AS SubCatID, G.Quantity AS Quantity, "
                           "S3.Unit AS Unit, G.AvgRate AS AvgRate, G.TotAmt AS TotAmt "
                           "FROM (SELECT F.ItemCode AS Code, ")
                + quantitySum(side) + QStringLiteral(", ") + RateAndAmount + NoteLines
                + QStringLiteral(" WHERE ") + lines.sql
                + QStringLiteral(" GROUP BY F.ItemCode) AS G INNER JOIN StockLevel3 AS S3 "
                                 "ON S3.ItemCode = G.Code WHERE ")
                + items.sql,
            lines.params + items.params};
}

// The item rows of the print-out, by category first and then code, so that the print-out streams
// them (shapedReportData): the first page waits for one pass over the notes' lines.
BoundQuery itemRowsByCategory(Side side, const CountingRules::Scope &scope, const Filter &filter)
{
    BoundQuery rows = itemRows(side, scope, filter);
    // printData orders its categories by CatID as well, so parents and items advance in the same
    // order.
    rows.sql += QStringLiteral(" ORDER BY S3.CatID, S3.ItemCode");
    return rows;
}

QString formatted(const QVariant &date)
{
    return Formats::format(date.toDate(), QStringLiteral("mmmm dd, yyyy"));
}

} // namespace

QString title(Side side)
{
    return side == Side::Production ? QStringLiteral("Production Report")
                                    : QStringLiteral("Material Consumption Report");
}

Filter filterOf(const ReportParameters &p)
{
    Filter filter;
    filter.items = StockReports::selectionOf(p);
    filter.locationId = StockReports::optionalId(p, QStringLiteral("locationId"));
    // The dates are read only when the period is ticked. Otherwise filter.period stays unset and
    // countedLines adds no date condition of its own, whatever the disabled date boxes hold.
    if (p.value(QStringLiteral("periodOn")).toBool())
        filter.period = std::pair{p.value(QStringLiteral("from")).toDate(),
                                  p.value(QStringLiteral("to")).toDate()};
    return filter;
}

ReportQuery itemsQuery(Side side, const CountingRules::Scope &scope, const Filter &filter)
{
    const BoundQuery rows = itemRows(side, scope, filter);
    // itemRows leaves its SQL unordered so that each user can add an order. Here the column is
    // S3.ItemCode, while pageSql has to call it R.ItemCode, since S3 is not visible outside the
    // wrapped query.
    ReportQuery query{rows.sql, rows.params, QStringLiteral("S3.ItemCode")};
    // A page carries the count and the total of every row, so the window's first read groups
    // the lines once for all three.
    query.pageSql =
        QStringLiteral("SELECT R.*, ")
        + ReportQueries::summaryColumns({{QStringLiteral("R.TotAmt"), QStringLiteral("TotAmt")}})
        + QStringLiteral(" FROM (") + rows.sql + QStringLiteral(") AS R ORDER BY R.ItemCode");
    // pageSql contains rows.sql once, so it takes the same values in the same order.
    query.pageParams = rows.params;
    return query;
}

ShapedQuery printData(Side side, const CountingRules::Scope &scope, const Filter &filter)
{
    // The result has two levels: a query of categories and, as its chapter, the item rows that
    // belong to each. The filter acts on both, the switch below choosing the categories and
    // itemRows the items.
    const BoundQuery rows = itemRowsByCategory(side, scope, filter);
    const ShapedQuery items{rows.sql, rows.params, {}};
    ShapedQuery categories;
    switch (filter.items.kind) {
    case ItemSelection::Kind::Category:
        // One chosen category gives at most the one heading; the item rows are narrowed to it
        // separately by itemCondition.
        categories = {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE CatID = ? "
                                     "ORDER BY CatID"),
                      {filter.items.catId},
                      {}};
        break;
    case ItemSelection::Kind::SubCategory:
        // The print-out is grouped by category even for a sub-category, so its parent has to be
        // found: sub-category 12 under category 3 yields the heading of category 3, with only the
        // items of 12 below it.
        categories = {QStringLiteral("SELECT L1.CatID AS CatID, L1.CatName AS CatName "
                                     "FROM StockLevel1 AS L1 INNER JOIN StockLevel2 AS L2 "
                                     "ON L2.CatID = L1.CatID WHERE L2.SubCatID = ? "
                                     "ORDER BY L1.CatID"),
                      {filter.items.subCatId},
                      {}};
        break;
    case ItemSelection::Kind::All:
    case ItemSelection::Kind::Range:
        // A range of items can spread over several categories, so it starts from the same list as
        // All, and the items alone carry the range.
        categories = {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
                          + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                          + QStringLiteral(" ORDER BY CatID"),
                      {},
                      {}};
        break;
    }
    // The two CatID names link the parent row to its items. The chapter name level3 is the one
    // defineReport gives to addDetail, so the two must stay equal.
    categories.chapters = {
        {QStringLiteral("level3"), QStringLiteral("CatID"), QStringLiteral("CatID"), items}};
    return categories;
}

QString periodText(const ReportParameters &p)
{
    // Tests the same parameter as filterOf, so the printed period agrees with the rows: the chosen
    // dates when ticked, else the year's first and last day.
    const bool ticked = p.value(QStringLiteral("periodOn")).toBool();
    const QVariant from = p.value(ticked ? QStringLiteral("from") : QStringLiteral("fyStart"));
    const QVariant to = p.value(ticked ? QStringLiteral("to") : QStringLiteral("fyEnd"));
    return QStringLiteral("For The Period From  ") + formatted(from) + QStringLiteral("  To  ")
           + formatted(to);
}

ReportDefinition definition(Side side)
{
    ReportDefinition report;
    report.caption = title(side);
    // The function outlives this call, so side is captured by value. Scope and filter are worked
    // out from the parameters of each run.
    report.query = [side](const ReportParameters &p) {
        return itemsQuery(side, StockReports::scopeOf(p), filterOf(p));
    };
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    // NoteItemsReport places its total box by position in this list, counting from 0, with Amount
    // at 5. The second text of each entry is a column name of itemRows.
    report.columns = {
        {QStringLiteral("        Item Code"), QStringLiteral("ItemCode"), {}, {}, centre, 1300},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 3600},
        {QStringLiteral("       Quantity"), QStringLiteral("Quantity"), Amount, {}, right, 1400},
        {QStringLiteral("    Unit"), QStringLiteral("Unit"), {}, {}, centre, 800},
        {QStringLiteral("    Average Rate"), QStringLiteral("AvgRate"), Amount, {}, right, 1500},
        {QStringLiteral("         Amount"), QStringLiteral("TotAmt"), Amount, {}, right, 1500},
    };
    // The name TotAmt also links the summary column in itemsQuery and the window's total box, so
    // all three have to match.
    report.totals = {{QStringLiteral("TotAmt"), TotalFormat}};

    ReportExport &sheet = report.exportLayout;
    sheet.title = title(side).toUpper();
    sheet.period = periodText;
    sheet.columns = {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCode"), 15, ExportColumn::Kind::Text},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), 30, ExportColumn::Kind::Text},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 15, ExportColumn::Kind::Quantity},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), 8, ExportColumn::Kind::Text},
        {QStringLiteral("Average Rate"), QStringLiteral("AvgRate"), 15},
        {QStringLiteral("Amount"), QStringLiteral("TotAmt"), 15, ExportColumn::Kind::Amount},
    };
    // One entry for each sheet column in order; the empty ones leave their column without a total,
    // so only Amount gets one.
    sheet.totals = {{}, {}, {}, {}, {}, QStringLiteral("TotAmt")};
    return report;
}

// Lays out the bands from top to bottom: report heading, category heading, item lines, category
// sums, page footer and grand total. It only describes the report; the caller attaches the data
// from printData afterwards.
void defineReport(Report &report, Side side, const PrintHeading &heading, const QString &periodText)
{
    using PrintParts::DetailColumn;
    using PrintParts::font;
    const Alignment centre = Alignment::Centre;
    const Alignment right = Alignment::Right;
    const QString symbol = heading.currencySymbol;
    report.title = title(side);

    ReportBand &header = report.reportHeader;
    header.name = QStringLiteral("Section4");
    header.height = 1100;
    PrintParts::label(header, QStringLiteral("CoName"), {0, 0, Width, 400}, heading.company.name,
                      font(14, true), centre);
    PrintParts::label(header, QStringLiteral("ReportLabel"), {0, 440, Width, 300}, title(side),
                      font(11, true), centre);
    PrintParts::label(header, QStringLiteral("ReportDate"), {0, 780, Width, 260}, periodText,
                      font(9), centre);

    report.pageHeader.name = QStringLiteral("Section2");
    // The page header takes no room, because the column headings stand in each category's header
    // instead.
    report.pageHeader.height = 0;

    // Each entry gives a left edge and a width in twips, used for the heading and the item line
    // alike, so the two stay aligned. Quantity, for example, runs from 4800 to 6200, leaving 100
    // before the unit at 6300.
    const QList<DetailColumn> columns = {
        {QStringLiteral("ItemCodeLbl"), QStringLiteral("Item Code"), QStringLiteral("itemcode"), 0,
         1300, centre},
        {QStringLiteral("ItemNameLbl"),
         QStringLiteral("Item Name"),
         QStringLiteral("itemname"),
         1400,
         3300,
         Alignment::Left,
         {},
         true},
        {QStringLiteral("QuantityLbl"), QStringLiteral("Quantity"), QStringLiteral("quantity"),
         4800, 1400, right, Amount},
        {QStringLiteral("UnitLbl"), {}, QStringLiteral("unit"), 6300, 800, centre},
        {QStringLiteral("Label3"), QStringLiteral("Avg. Rate ") + symbol, QStringLiteral("avgrate"),
         7200, 1400, right, Amount},
        {QStringLiteral("Label2"), QStringLiteral("Amount ") + symbol, QStringLiteral("totamt"),
         8680, 1400, right, Amount},
    };
    // Works on a copy, so the item lines below still print the unit from the full list.
    QList<DetailColumn> headed = columns;
    headed.removeAt(3); // the unit has no heading
    // Both are taken from columns, not from headed, where the amount has moved from position 5 to
    // 4. The footers use them to put the sums under their columns.
    const DetailColumn &quantity = columns.at(2);
    const DetailColumn &amount = columns.at(5);

    // The height has to hold both rows: the shaded band ends at 320 and the headings, 250 high
    // from 380, end at 630.
    ReportGroup &categories =
        ReportParts::addGroup(report, QStringLiteral("Level1"), QStringLiteral("Section6"), 660);
    ReportParts::addShade(categories.header, QStringLiteral("CatBand"), {0, 20, Width, 300}, Band,
                          Band);
    PrintParts::field(categories.header, QStringLiteral("CatID"), {0, 45, 1300, 250},
                      QStringLiteral("CatID"), {}, centre, PrintParts::boldFont());
    PrintParts::field(categories.header, QStringLiteral("CatName"), {1400, 45, Width - 1400, 250},
                      QStringLiteral("CatName"), {}, Alignment::Left, PrintParts::boldFont());
    PrintParts::addHeadings(categories.header, headed, 380, 250, PrintParts::boldFont());

    // The row height of 260 leaves 10 twips beyond the 250 of the fields.
    ReportParts::addDetail(report, QStringLiteral("level3"), QStringLiteral("Section1"), 260,
                           columns, 250, font(9));

    categories.footer.name = QStringLiteral("Section7");
    categories.footer.height = 400;
    // Runs from the quantity's left edge to the right margin: 5280 long, starting at 4800.
    PrintParts::rule(categories.footer, QStringLiteral("GroupLine"), 30, Width - quantity.left,
                     quantity.left);
    // The width leaves a gap of 100 before the quantity: 4800 - 1500 = 3300, so the text ends at
    // 4700.
    PrintParts::label(categories.footer, QStringLiteral("Label8"),
                      {1400, 80, quantity.left - 1500, 250},
                      QStringLiteral("Gross Total  ") + symbol, PrintParts::boldFont(), right);
    PrintParts::sum(categories.footer, QStringLiteral("QuantitySum"),
                    {quantity.left, 80, quantity.width, 250}, QStringLiteral("quantity"), Amount);
    PrintParts::sum(categories.footer, QStringLiteral("AmountSum"),
                    {amount.left, 80, amount.width, 250}, QStringLiteral("totamt"), Amount);

    report.pageFooter.name = QStringLiteral("Section3");
    PrintParts::addPageFooter(report.pageFooter, Width, heading.userName,
                              {420, 60, 120, 240, true, 4080});

    // The grand total is of amounts only. Quantities are summed no further than the category.
    ReportBand &footer = report.reportFooter;
    footer.name = QStringLiteral("Section5");
    footer.height = 360;
    footer.shading = Band;
    // Reaches further right than the category's caption because no quantity follows: 8680 - 1500 =
    // 7180 wide, ending at 8580, which is 100 before the amount.
    PrintParts::label(footer, QStringLiteral("TLbl"), {1400, 55, amount.left - 1500, 250},
                      QStringLiteral("Grand Total  ") + symbol, PrintParts::boldFont(), right);
    PrintParts::sum(footer, QStringLiteral("GrandTotal"), {amount.left, 55, amount.width, 250},
                    QStringLiteral("totamt"), Amount);
}

std::optional<StockChecks::Refusal> filterRefusal(const StockChecks::Filters &f)
{
    using StockChecks::Focus;
    using StockChecks::Refusal;
    // With the sub-category ticked only its own match is tested, not the category's, so when
    // neither matches the message asks for the sub-category. Options other than Category go
    // straight on to the location.
    if (f.option == StockChecks::Filters::Option::Category) {
        if (f.subCategoryTicked && !f.subCategoryMatched)
            return Refusal{QStringLiteral("Select sub inventory category to view report."),
                           QStringLiteral("Select Sub Inventory Category"), Focus::SubCategory};
        if (!f.subCategoryTicked && !f.categoryMatched)
            return Refusal{QStringLiteral("Select an inventory category to view report."),
                           QStringLiteral("Select Category"), Focus::Category};
    }
    // Tested whatever the item option is, but only after the category has passed, so at most one
    // refusal is returned.
    if (f.locationTicked && !f.locationMatched)
        return Refusal{QStringLiteral("Select a correct location of inventory."),
                       QStringLiteral("Select Location"), Focus::Stays};
    return std::nullopt;
}

} // namespace meridex::NoteReports

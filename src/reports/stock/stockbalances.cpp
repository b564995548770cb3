/*
 * Builds the SQL and the report definition for stock balances over a period. Four running sums per
 * item, in and out before the start and in and out up to the end, give each quantity by
 * subtraction, and the closing quantity times the cost gives the value. A run's parameters become
 * a BalanceFilter, which feeds either the flat query of balancesReport or the grouped print data;
 * prepareBalances has to run before either is read. The SQL is put together from pieces with
 * positional placeholders, so each parameter list must be joined in the order in which its pieces
 * stand in the text.
 */
#include "reports/stock/stockbalances.h"

#include "domain/costing.h"
#include "base/formats.h"
#include "masters/cataloguereports.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "platform/report/report.h"

namespace meridex::StockReports {

namespace {

// Each item's quantities in and out before the start (OpIn, OpOut) and up to the end (ClIn,
// ClOut) of the item alias.ItemCode.
ItemSums quantitySums(const Scope &scope, const BalanceFilter &filter, const QString &alias)
{
    const QVariant from = sqlDate(filter.from);
    const QVariant to = sqlDate(filter.to);
    // The two days handed over are the last day of each cut: for 1 to 31 May they are 30 April and
    // 31 May. A CASE without ELSE gives NULL for a line outside its cut, and SQL sums skip NULL. A
    // line dated before the start falls in both the opening and the closing sums, so closing less
    // opening leaves the movement of the period alone.
    return itemSums(
        scope, filter.locationId, {filter.from.addDays(-1), filter.to},
        {{QStringLiteral("OpIn"), QStringLiteral("CASE WHEN Day < ? THEN StockIn END"), {from}},
         {QStringLiteral("OpOut"), QStringLiteral("CASE WHEN Day < ? THEN StockOut END"), {from}},
         {QStringLiteral("ClIn"), QStringLiteral("CASE WHEN Day <= ? THEN StockIn END"), {to}},
         {QStringLiteral("ClOut"), QStringLiteral("CASE WHEN Day <= ? THEN StockOut END"), {to}}},
        alias);
}

// The balance rows of the items read FROM itemsFrom (their table or CTE called alias), in the
// order they are read, each item's quantities looked up as its row is read (itemSums). ordered,
// when given, is a CTE itemsFrom reads; extraColumns (of F, the item's row) are added.
BoundQuery balanceRows(const Scope &scope, const BalanceFilter &filter, const BoundQuery &ordered,
                       const QString &alias, const BoundQuery &itemsFrom,
                       const QString &extraColumns)
{
    const ItemSums sums = quantitySums(scope, filter, alias);
    const BoundQuery with = withClause({ordered, sums.with});
    // The sums are looked up inside the subquery F because a SELECT cannot use its own column
    // aliases in further arithmetic. With OpIn 10, OpOut 4, ClIn 25 and ClOut 9 the row shows
    // opening 6, in 15, out 5 and closing 16, and 6 + 15 - 5 is 16 again. An item without a cost
    // keeps NULL in the cost column but gets the value 0.
    const QString sql =
        with.sql
        + QStringLiteral("SELECT F.ItemCode AS ItemCode, F.ItemName AS ItemName, "
                         "F.OpIn - F.OpOut AS OpBal, F.ClIn - F.OpIn AS QtyIn, "
                         "F.ClOut - F.OpOut AS QtyOut, F.ClIn - F.ClOut AS ClBal, F.Unit AS Unit, "
                         "F.ValuationCost2 AS ValuationCost2, "
                         "(F.ClIn - F.ClOut) * IFNULL(F.ValuationCost2, 0) AS ItemValues")
        + extraColumns + QStringLiteral(" FROM (SELECT ") + alias + QStringLiteral(".*")
        + sums.columns.sql + QStringLiteral(" FROM ") + itemsFrom.sql + QStringLiteral(") AS F");
    // This is the order of the placeholders in the text: the WITH clause, the looked-up columns,
    // then the source of the items. Another order would bind values to the wrong marks without any
    // SQL error.
    return {sql, with.params + sums.columns.params + itemsFrom.params};
}

// The closing quantities alone, for the count and the total value. Placeholders: to, then the
// kept rows'.
BoundQuery closingQuery(const Scope &scope, const BalanceFilter &filter)
{
    // Only the end day is passed, since closing figures need no cut at the start of the period.
    const BoundQuery rows =
        CountingRules::keptStockRows(scope, {std::nullopt, filter.locationId}, {filter.to});
    QVariantList params = rows.params;
    // The date is appended last because its placeholder stands behind the subquery of the kept
    // rows.
    params << sqlDate(filter.to);
    // TOTAL gives 0.0 where SUM would give NULL, so an item with receipts only still has a number
    // in ClOut. An item with no line up to the end has no row here at all; the LEFT JOIN in
    // balancesQuery brings it back.
    return {QStringLiteral("SELECT R.ItemCode AS ItemCode, TOTAL(R.StockIn) AS ClIn, "
                           "TOTAL(R.StockOut) AS ClOut FROM (")
                + rows.sql + QStringLiteral(") AS R WHERE R.Day <= ? GROUP BY R.ItemCode"),
            params};
}

} // namespace

// Only the scope and the two dates go into the cost update. The item, brand and location choices
// of the filter do not narrow it.
bool prepareBalances(Connection &connection, const Scope &scope, const BalanceFilter &filter,
                     QString *error)
{
    return updateAverageCosts(connection, scope.fyid, scope.companyId, filter.from, filter.to,
                              error);
}

// Two statements come out of this: the rows, and a lighter one for the count and the total. Both
// use the same condition on StockLevel3, which keeps the count and total in step with the rows; a
// new restriction has to go into that shared condition.
ReportQuery balancesQuery(const Scope &scope, const BalanceFilter &filter)
{
    const BoundQuery items = itemCondition(filter.items);
    const BoundQuery brand = brandCondition(filter.brandId);
    // The brand text is set directly behind the item condition, so it must bring its own AND or be
    // empty. The item condition follows WHERE and must be a complete condition by itself.
    const BoundQuery condition{items.sql + brand.sql, items.params + brand.params};
    // The rows group each item's kept totals in code order, one item after the other; the count
    // and total value read only the closing quantities.
    const ItemSums sums = quantitySums(scope, filter, QStringLiteral("S3"));
    // Fetches the SQL expression of one sum by name. The names must be those that quantitySums
    // gives its columns.
    const auto t = [&sums](const char *name) { return sums.totals.value(QLatin1String(name)); };
    const BoundQuery with = withClause({sums.with});
    // Kept without brackets for the ClBal column; the value column adds them, because
    // multiplication binds first. For 25 in, 9 out and cost 2, (25 - 9) * 2 is 32, whereas 25 - 9
    // * 2 would be 7.
    const QString closingSql = t("ClIn") + QStringLiteral(" - ") + t("ClOut");
    ReportQuery query{
        with.sql + QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, ")
            + t("OpIn") + QStringLiteral(" - ") + t("OpOut") + QStringLiteral(" AS OpBal, ")
            + t("ClIn") + QStringLiteral(" - ") + t("OpIn") + QStringLiteral(" AS QtyIn, ")
            + t("ClOut") + QStringLiteral(" - ") + t("OpOut") + QStringLiteral(" AS QtyOut, ")
            + closingSql
            + QStringLiteral(" AS ClBal, S3.Unit AS Unit, S3.ValuationCost2 AS ValuationCost2, (")
            + closingSql
            + QStringLiteral(") * IFNULL(S3.ValuationCost2, 0) AS ItemValues "
                             "FROM StockLevel3 AS S3")
            + sums.join.sql + QStringLiteral(" WHERE ") + condition.sql
            + QStringLiteral(" GROUP BY S3.ItemCode"),
        with.params + sums.join.params + condition.params, QStringLiteral("S3.ItemCode")};
    const BoundQuery closing = closingQuery(scope, filter);
    // Gives one row per item holding nothing but its value, so counting the rows counts the items.
    // Items missing from M come through the LEFT JOIN with NULL sums, which IFNULL turns into 0,
    // so an item that never moved is counted with the value 0.
    query.countSql = QStringLiteral("SELECT (IFNULL(M.ClIn, 0) - IFNULL(M.ClOut, 0)) * "
                                    "IFNULL(S3.ValuationCost2, 0) AS ItemValues "
                                    "FROM StockLevel3 AS S3 LEFT JOIN (")
                     + closing.sql + QStringLiteral(") AS M ON M.ItemCode = S3.ItemCode WHERE ")
                     + condition.sql;
    // The closing subquery stands in the JOIN, ahead of WHERE, so its parameters come first.
    query.countParams = closing.params + condition.params;
    return query;
}

// A category or sub-category choice narrows the tree, and a brand narrows the items. A range of
// item codes has no effect here, as ranges use the flat print-outs.
ShapedQuery balancesPrintData(const Scope &scope, const BalanceFilter &filter)
{
    // Items hang under their sub-category whatever their brand, unless a brand is chosen. They
    // are read by sub-category first, so that the print-out streams the rows (shapedReportData):
    // the catalogue is put in that order first (O), then each item's figures are looked up as its
    // row is read.
    const BoundQuery brand = brandCondition(filter.brandId);
    // WHERE 1 is there so that the brand condition, which starts with its own AND, can follow or
    // be left out. MATERIALIZED makes SQLite build the sorted list once, before the sums are
    // looked up.
    const BoundQuery ordered{
        QStringLiteral("O AS MATERIALIZED (SELECT S3.ItemCode AS ItemCode, S3.ItemName AS "
                       "ItemName, S3.Unit AS Unit, S3.ValuationCost2 AS ValuationCost2, "
                       "S3.CatID AS CatID, S3.SubCatID AS SubCatID FROM StockLevel3 AS S3 "
                       "WHERE 1")
            + brand.sql + QStringLiteral(" ORDER BY S3.SubCatID, S3.ItemCode)"),
        brand.params};
    // O is both the alias and the source. The source carries no parameters because those of the
    // brand already travel with the CTE.
    const BoundQuery items =
        balanceRows(scope, filter, ordered, QStringLiteral("O"), {QStringLiteral("O"), {}},
                    QStringLiteral(", F.CatID AS CatID, F.SubCatID AS SubCatID"));
    // An id left unset means no restriction at that level. A sub-category choice sets both ids, a
    // category choice only the first, and other kinds neither.
    std::optional<QString> catId;
    std::optional<QString> subCatId;
    if (filter.items.kind == ItemSelection::Kind::Category
        || filter.items.kind == ItemSelection::Kind::SubCategory)
        catId = filter.items.catId;
    if (filter.items.kind == ItemSelection::Kind::SubCategory)
        subCatId = filter.items.subCatId;
    return CatalogueReports::categoryTreeQuery({items.sql, items.params, {}}, catId, subCatId);
}

QString totalValueCaption(const QString &currencySymbol)
{
    return QStringLiteral("Total Value of Inventory in Hand  ") + currencySymbol;
}

// The names must match those bound by StockFilterPanel::bindTo, apart from the two dates, which
// the panel does not supply.
BalanceFilter balanceFilterOf(const ReportParameters &p)
{
    BalanceFilter filter;
    filter.items = selectionOf(p);
    filter.brandId = optionalId(p, QStringLiteral("brandId"));
    filter.locationId = optionalId(p, QStringLiteral("locationId"));
    filter.from = p.value(QStringLiteral("from")).toDate();
    filter.to = p.value(QStringLiteral("to")).toDate();
    return filter;
}

StockPrintOuts::BalancesPrint balancesPrintTexts(const ReportParameters &p)
{
    // A parameter that is absent becomes nullopt instead of an empty text, so that the label
    // functions can tell the two apart.
    const auto text = [&p](const QString &name) {
        return p.contains(name) ? std::optional<QString>(p.value(name).toString()) : std::nullopt;
    };
    return {p.value(QStringLiteral("from")).toDate(), p.value(QStringLiteral("to")).toDate(),
            StockPrintOuts::brandLabel(text(QStringLiteral("brandName"))),
            StockPrintOuts::locationLabel(text(QStringLiteral("locationName")))};
}

// The functions stored in the definition capture nothing and work from the parameters they are
// handed, so one definition can serve run after run.
ReportDefinition balancesReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Inventory Balances");
    report.query = [](const ReportParameters &p) {
        return balancesQuery(scopeOf(p), balanceFilterOf(p));
    };
    const QString amount = QStringLiteral("0.00;(0.00)");
    const Alignment right = Alignment::Right;
    // Each field name must be a column alias of the SELECT in balancesQuery; renaming one there
    // means changing it here and in the export columns.
    report.columns = {
        {QStringLiteral("     Item Code"),
         QStringLiteral("ItemCode"),
         {},
         {},
         Alignment::Left,
         1300},
        {QStringLiteral("   Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 3600},
        {QStringLiteral("Opening Balance"), QStringLiteral("OpBal"), amount, {}, right, 1300},
        {QStringLiteral("   Quantity In"), QStringLiteral("QtyIn"), amount, {}, right, 1200},
        {QStringLiteral(" Quantity Out"), QStringLiteral("QtyOut"), amount, {}, right, 1200},
        {QStringLiteral("Closing Balance"), QStringLiteral("ClBal"), amount, {}, right, 1300},
        {QStringLiteral("    Unit"), QStringLiteral("Unit"), {}, {}, Alignment::Centre, 800},
        {QStringLiteral("       Cost"), QStringLiteral("ValuationCost2"), amount, {}, right, 1100},
        {QStringLiteral("        Value"), QStringLiteral("ItemValues"), amount, {}, right, 1400},
    };
    // ItemValues is the one column that countSql delivers, so a total of another field would need
    // that field added there as well.
    report.totals = {{QStringLiteral("ItemValues"), QStringLiteral("0.00; (0.00)")}};
    report.drillDown.target = ReportDrillDown::Target::StockLedger;
    report.drillDown.keyField = QStringLiteral("ItemCode");

    constexpr ExportColumn::Kind quantity = ExportColumn::Kind::Quantity;
    constexpr ExportColumn::Kind text = ExportColumn::Kind::Text;
    ReportExport &sheet = report.exportLayout;
    sheet.title = QStringLiteral("Inventory Balances");
    sheet.period = [](const ReportParameters &p) -> QString {
        const QString pattern = QStringLiteral("mmmm dd, yyyy");
        return QStringLiteral("From ")
               + Formats::format(p.value(QStringLiteral("from")).toDate(), pattern)
               + QStringLiteral(" To ")
               + Formats::format(p.value(QStringLiteral("to")).toDate(), pattern);
    };
    sheet.columns = {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCode"), 10, text},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), 40, text},
        {QStringLiteral("Opening Balance"), QStringLiteral("OpBal"), 12, quantity},
        {QStringLiteral("Quantity In"), QStringLiteral("QtyIn"), 12, quantity},
        {QStringLiteral("Quantity Out"), QStringLiteral("QtyOut"), 12, quantity},
        {QStringLiteral("Closing Balance"), QStringLiteral("ClBal"), 12, quantity},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), 12, text},
        {QStringLiteral("Cost"), QStringLiteral("ValuationCost2"), 12},
        {QStringLiteral("Value"), QStringLiteral("ItemValues"), 12, ExportColumn::Kind::Amount},
    };
    // The places run parallel to the export columns: eight blanks, then the total under Value in
    // the ninth.
    sheet.totals = {{}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("ItemValues")};

    // The flat print-outs of a range; the grouped ones read the category tree (balancesPrintData).
    report.printOut = [](const ReportPrint &print) {
        // A missing or unreadable printKind converts to 0 and so picks the print-out of
        // quantities.
        const bool values = print.parameters.value(QStringLiteral("printKind")).toInt() == 1;
        auto report = std::make_unique<Report>();
        StockPrintOuts::defineBalancePrintOut(
            *report,
            values ? StockPrintOuts::BalancePrintOut::StockBalRptRange2
                   : StockPrintOuts::BalancePrintOut::StockBalRptRange,
            StockPrintOuts::headingOf(print.heading), balancesPrintTexts(print.parameters));
        report->setDataSource(print.rows);
        return report;
    };
    return report;
}

ExportSheet balancesSheet(const Connection &connection, const ReportParameters &parameters,
                          const ReportSummary &summary, const QString &currencySymbol)
{
    ExportSheet sheet = reportSheet(balancesReport(), connection, parameters, summary);
    // Place 2, counted from 0, is column C, which the layout leaves blank, so the caption
    // displaces nothing. Without rows the whole totals line is dropped, and neither caption nor
    // total is written.
    if (summary.rowCount > 0)
        sheet.totals[2] = totalValueCaption(currencySymbol);
    else
        sheet.totals.clear();
    return sheet;
}

} // namespace meridex::StockReports

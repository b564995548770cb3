/*
 * Lays out the printed stock lists and describes the on-screen reports of the catalogue, together
 * with the shaped queries that feed the print-outs. A print-out takes a define function, which
 * sets bands, groups and fields, and a query whose nested chapters supply their rows; the two meet
 * only through names, so the chapters level2 and level3 and the column names must agree on both
 * sides. The on-screen reports instead carry a flat query, built from the parameters when it is
 * asked for, and a list of columns. Nothing is stored between calls.
 */
#include "masters/cataloguereports.h"

#include "base/documentkinds.h"
#include "domain/reorder.h"
#include "domain/servicecategory.h"
#include "masters/cataloguequeries.h"
#include "platform/report/printparts.h"
#include "platform/report/report.h"

namespace meridex::CatalogueReports {

namespace {

using PrintParts::Money;
constexpr int Width = 10400; // printable width of an A4 page with the default margins

using PrintParts::font;

// The frame every catalogue print-out shares: the company and title in the report header, an
// empty page header and the page footer of the reports.
void defineFrame(Report &report, const QString &caption, const QString &titleName,
                 const QString &title, const PrintHeading &heading)
{
    // caption titles the report itself, while title is the text printed under the company name;
    // the two differ for the price lists.
    report.title = caption;
    report.reportHeader.name = QStringLiteral("Section4");
    report.reportHeader.height = 840;
    HeadingStyle company;
    // The company name takes 0 to 400 and the title 440 to 740, which fits the band's height of
    // 840.
    company.name = QRect(0, 0, Width, 400);
    company.nameFont = font(14, true);
    addCompanyHeading(report.reportHeader, company, heading);
    ReportControl &titleLabel =
        report.reportHeader.addLabel(titleName, {0, 440, Width, 300}, title);
    titleLabel.font = font(11, true);
    titleLabel.alignment = Alignment::Centre;

    // With no height the page header prints nothing, so column captions have to come from the
    // group headers.
    report.pageHeader.name = QStringLiteral("Section2");
    report.pageHeader.height = 0;

    report.pageFooter.name = QStringLiteral("Section3");
    addPageFooter(report.pageFooter, Width, heading);

    report.reportFooter.name = QStringLiteral("Section5");
    report.reportFooter.height = 0;
}

// The price column shared by the price lists: the currency symbol, then the price.
void addPrice(ReportBand &band, const QString &priceName, const PrintHeading &heading)
{
    // The symbol ends at 8700 and the price runs from 8800 to 10400, the full printable width. A
    // name field beside them must therefore end before 8200.
    band.addLabel(QStringLiteral("CurrLbl"), {8200, 0, 500, 240}, heading.currencySymbol)
        .alignment = Alignment::Right;
    band.addField(priceName, {8800, 0, 1600, 240}, QStringLiteral("Sellingprice"), Money)
        .alignment = Alignment::Right;
}

// A group's header band, kept together, headed by the bold code and name fields of its rows;
// each field is named after its column.
void headGroup(ReportBand &band, const QString &name, int height, qreal points,
               const QString &codeColumn, const QRect &codeBox, const QString &nameColumn,
               const QRect &nameBox)
{
    band.name = name;
    band.height = height;
    band.keepTogether = true;
    band.addField(codeColumn, codeBox, codeColumn).font = font(points, true);
    band.addField(nameColumn, nameBox, nameColumn).font = font(points, true);
}

// The detail band over the items chapter "level3": the item code and name fields first.
void itemDetail(Report &report, const QString &name, const QString &codeControl,
                const QRect &codeBox, const QString &nameControl, const QRect &nameBox)
{
    // Binds the detail band to the chapter by its name. The queries below call their items chapter
    // level3 as well; a different name on either side would part the band from its rows.
    report.detailMember = QStringLiteral("level3");
    report.detail.name = name;
    report.detail.height = 260;
    report.detail.addField(codeControl, codeBox, QStringLiteral("itemcode"));
    report.detail.addField(nameControl, nameBox, QStringLiteral("itemname"));
}

// Uses the same left edges and widths as addPrice, so the captions stand over their values; move
// the two together. top is the distance from the band's upper edge, which differs with the
// header's height.
void addPriceHeadings(ReportBand &band, int top)
{
    band.addLabel(QStringLiteral("PriceLbl"), {8800, top, 1600, 240}, QStringLiteral("Price"))
        .alignment = Alignment::Right;
    band.addLabel(QStringLiteral("RsLbl"), {8200, top, 500, 240}, QStringLiteral("Rs.")).alignment =
        Alignment::Right;
}

// Categories, sub-categories and items: the tree of StockList1 and StockList2.
void defineChart(Report &report, bool prices, const PrintHeading &heading)
{
    // The order of these calls sets the nesting: the categories are the outer group, the root rows
    // of the query, and the sub-categories the inner one, fed by the chapter level2.
    report.addGroup(QStringLiteral("Level1"));
    report.addGroup(QStringLiteral("level2"));
    // Both groups exist before either is referred to: adding a group may move the others.
    ReportGroup &categories = report.groups[0];
    ReportGroup &subCategories = report.groups[1];
    headGroup(categories.header, QStringLiteral("Section6"), 360, 10, QStringLiteral("catid"),
              {0, 80, 1500, 260}, QStringLiteral("catname"), {1600, 80, 6500, 260});
    // The taller header makes room for the price captions: they start at 300 and are 240 high,
    // ending at 540 within 560. Without prices the fields end at 290, within 300.
    headGroup(subCategories.header, QStringLiteral("Section8"), prices ? 560 : 300, 9,
              QStringLiteral("subcatid"), {300, 40, 1500, 250}, QStringLiteral("subcatname"),
              {1900, 40, 6000, 250});
    if (prices)
        addPriceHeadings(subCategories.header, 300);

    // With prices the name ends at 2500 + 5600 = 8100, just before the currency symbol at 8200;
    // without them it runs on to 10400, the printable width.
    itemDetail(report, QStringLiteral("Section1"), QStringLiteral("itemcode"), {600, 0, 1800, 240},
               QStringLiteral("itemname"), {2500, 0, prices ? 5600 : 7900, 240});
    if (prices)
        addPrice(report.detail, QStringLiteral("Sellingprice"), heading);

    subCategories.footer.name = QStringLiteral("Section9");
    subCategories.footer.height = 0;

    categories.footer.name = QStringLiteral("Section7");
    // Only the chart without prices closes a category with a count. The count stands in the
    // category's footer and names the chapter level3, two levels down, so it takes in the items of
    // the category's sub-categories together.
    if (prices) {
        categories.footer.height = 0;
    } else {
        categories.footer.height = 360;
        categories.footer
            .addLabel(QStringLiteral("TotalLbl"), {300, 60, 2600, 250},
                      QStringLiteral("Total Number of Items :-"))
            .font = font(9, true);
        categories.footer
            .addCount(QStringLiteral("ItemCount"), {3000, 60, 1200, 250},
                      QStringLiteral("itemcode"), QStringLiteral("level3"))
            .font = font(9, true);
    }
}

// Links a child query to its parent by a column of the same name on both sides. The child must
// therefore select that column even when no field prints it. The child is taken by value, so
// changes made to the caller's copy afterwards do not reach the chapter.
ShapedQuery::Chapter chapter(const QString &name, const QString &column, ShapedQuery child)
{
    return ShapedQuery::Chapter{name, column, column, std::move(child)};
}

} // namespace

// Reads the tree of categories, sub-categories and items that chartQuery or categoryTreeQuery
// delivers.
void defineStockList1(Report &report, const PrintHeading &heading)
{
    defineFrame(report, QStringLiteral("Chart of Inventory Items"), QStringLiteral("RptLbl"),
                QStringLiteral("Chart of Inventory Items"), heading);
    defineChart(report, false, heading);
}

// Takes the same tree as defineStockList1; the items must also bring their selling price, which
// chartQuery does by selecting whole rows.
void defineStockList2(Report &report, const PrintHeading &heading)
{
    defineFrame(report, QStringLiteral("Inventory Price List"), QStringLiteral("RptLbl"),
                QStringLiteral("Chart of Inventory Items - Price List"), heading);
    defineChart(report, true, heading);
}

// Has a single group over the items, which fits brandPriceListQuery: the brand is the root row and
// its items hang directly below it. The currency symbol stands once in the brand's header instead
// of on each line.
void defineStockList3(Report &report, const PrintHeading &heading)
{
    defineFrame(report, QStringLiteral("Price List"), QStringLiteral("RptLbl"),
                QStringLiteral("Chart of Inventory Items - Price List"), heading);
    ReportGroup &brand = report.addGroup(QStringLiteral("Level1"));
    brand.header.name = QStringLiteral("GroupHeader1");
    brand.header.height = 360;
    brand.header.keepTogether = true;
    // The grey box covers 40 to 320 of the band's 360, and the texts laid on it keep to 60 to 310.
    brand.header.addBox(QStringLiteral("Shape2"), {0, 40, Width, 280}).backColor =
        QColor(0xE0, 0xE0, 0xE0);
    brand.header
        .addField(QStringLiteral("Text4"), {120, 60, 6000, 250}, QStringLiteral("brandname"))
        .font = font(10, true);
    brand.header
        .addLabel(QStringLiteral("PriceLbl"), {8200, 60, 1200, 250}, QStringLiteral("Price"))
        .alignment = Alignment::Right;
    brand.header.addLabel(QStringLiteral("CurrLbl"), {9450, 60, 950, 250}, heading.currencySymbol);
    brand.footer.name = QStringLiteral("GroupFooter1");
    brand.footer.height = 0;

    itemDetail(report, QStringLiteral("Detail"), QStringLiteral("Text1"), {120, 0, 1800, 240},
               QStringLiteral("Text2"), {2000, 0, 6000, 240});
    report.detail
        .addField(QStringLiteral("Text7"), {8200, 0, 2200, 240}, QStringLiteral("Sellingprice"),
                  Money)
        .alignment = Alignment::Right;
}

// Made for servicesQuery, whose root rows are sub-categories. That is why the outer group prints
// subcatid and subcatname although it bears the name Level1, which the charts use for categories.
void defineStockList4(Report &report, const PrintHeading &heading)
{
    defineFrame(report, QStringLiteral("Services Rate List"), QStringLiteral("RptLbl"),
                QStringLiteral("Services Rate List"), heading);
    ReportGroup &categories = report.addGroup(QStringLiteral("Level1"));
    headGroup(categories.header, QStringLiteral("Section8"), 600, 10, QStringLiteral("subcatid"),
              {0, 80, 1500, 250}, QStringLiteral("subcatname"), {1600, 80, 6000, 250});
    // Starting at 340 and 240 high, the captions end at 580, within the header's 600 and below the
    // code and name, which end at 330.
    addPriceHeadings(categories.header, 340);
    categories.footer.name = QStringLiteral("Section9");
    categories.footer.height = 0;

    itemDetail(report, QStringLiteral("Section1"), QStringLiteral("itemcode"), {300, 0, 2000, 240},
               QStringLiteral("itemname"), {2400, 0, 5700, 240});
    addPrice(report.detail, QStringLiteral("Sellingprice"), heading);
}

// Made for belowReorderQuery, where the items hang directly under their category with no
// sub-category level between. The column captions sit in the category's header and so return with
// each category.
void defineInvBelowReorderRep(Report &report, const PrintHeading &heading)
{
    defineFrame(report, QStringLiteral("Inventory Below Re-Order Level Quantity"),
                QStringLiteral("ReportLabel"),
                QStringLiteral("Inventory Below Re-Order Level Quantity"), heading);
    ReportGroup &categories = report.addGroup(QStringLiteral("Level1"));
    headGroup(categories.header, QStringLiteral("Section6"), 640, 10, QStringLiteral("CatID"),
              {0, 80, 1500, 260}, QStringLiteral("catname"), {1600, 80, 6000, 260});
    struct Heading
    {
        const char *name;
        const char *caption;
        int left;
        int width;
        Alignment alignment;
    };
    // Each left edge and width repeats that of a detail field below: Re-Order Level at 7000 and
    // 1650 wide ends at 8650, as does the reorderlevel field. A column that moves must be changed
    // in both places. The texts are read as Latin-1.
    static const Heading headings[] = {
        {"ItemCodeLbl", "Item Code", 0, 1800, Alignment::Left},
        {"ItemNameLbl", "Item Name", 1900, 4000, Alignment::Left},
        {"UnitLbl", "Unit", 6000, 1000, Alignment::Left},
        {"ReorderLbl", "Re-Order Level", 7000, 1650, Alignment::Right},
        {"BalanceLbl", "Balance in Hand", 8700, 1700, Alignment::Right},
    };
    // The labels start at 380, under the category's code and name, and end at 620 within the
    // header's 640.
    for (const Heading &h : headings) {
        ReportControl &label =
            categories.header.addLabel(QString::fromLatin1(h.name), {h.left, 380, h.width, 240},
                                       QString::fromLatin1(h.caption));
        label.alignment = h.alignment;
        label.font = font(9, true);
    }
    categories.footer.name = QStringLiteral("Section7");
    categories.footer.height = 0;

    itemDetail(report, QStringLiteral("Section1"), QStringLiteral("itemcode"), {0, 0, 1800, 240},
               QStringLiteral("itemname"), {1900, 0, 4000, 240});
    report.detail.addField(QStringLiteral("unit"), {6000, 0, 1000, 240}, QStringLiteral("unit"));
    report.detail
        .addField(QStringLiteral("reorderlevel"), {7000, 0, 1650, 240},
                  QStringLiteral("reorderlevel"), Money)
        .alignment = Alignment::Right;
    report.detail
        .addField(QStringLiteral("tbal"), {8700, 0, 1700, 240}, QStringLiteral("tbal"), Money)
        .alignment = Alignment::Right;
}

// The items are not filtered by Status, so the chart also holds items that servicesQuery and
// brandPriceListQuery leave out.
ShapedQuery chartQuery(const std::optional<QString> &catId, const std::optional<QString> &subCatId)
{
    return categoryTreeQuery(
        {QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"), {}, {}}, catId, subCatId);
}

// Builds the tree from the inside out, because each chapter copies its child: the sub-categories
// must have their items before they are hung under the categories. items must return SubCatID. An
// absent code means no filter. Given alone, subCatId narrows the second level and leaves the
// categories at the top unfiltered; given alone, catId narrows the top, and the link then picks
// out that category's sub-categories.
ShapedQuery categoryTreeQuery(const ShapedQuery &items, const std::optional<QString> &catId,
                              const std::optional<QString> &subCatId)
{
    ShapedQuery subCategories{
        QStringLiteral("SELECT * FROM StockLevel2 ORDER BY CatID, SubCatID"), {}, {}};
    if (subCatId) {
        subCategories.sql = QStringLiteral("SELECT * FROM StockLevel2 WHERE SubCatID = ? COLLATE "
                                           "NOCASE ORDER BY CatID, SubCatID");
        // The text with its question mark and this value are set together; the unfiltered text
        // takes no parameters.
        subCategories.params = {*subCatId};
    }
    subCategories.chapters = {chapter(QStringLiteral("level3"), QStringLiteral("SubCatID"), items)};
    ShapedQuery categories{QStringLiteral("SELECT * FROM StockLevel1 WHERE ")
                               + ServiceCategory::outsideServices(QStringLiteral("CatID")),
                           {},
                           {}};
    // The condition has to be added before ORDER BY, which is why the order is appended last. The
    // services condition brings no parameter of its own, so the code is the only value bound here.
    if (catId) {
        categories.sql += QStringLiteral(" AND CatID = ? COLLATE NOCASE");
        categories.params = {*catId};
    }
    categories.sql += QStringLiteral(" ORDER BY CatID");
    categories.chapters = {
        chapter(QStringLiteral("level2"), QStringLiteral("CatID"), subCategories)};
    return categories;
}

// The item query does not ask for services itself: the link on SubCatID leaves only the items of
// the sub-categories chosen above it. SubCatID is selected for that link alone. A null Status
// counts as 0, so such items are listed too.
ShapedQuery servicesQuery(const std::optional<QString> &subCatId)
{
    const ShapedQuery services{
        QStringLiteral("SELECT ItemCode, ItemName, SellingPrice, SubCatID FROM StockLevel3 "
                       "WHERE IFNULL(Status, 0) = 0 ORDER BY ItemCode"),
        {},
        {}};
    ShapedQuery categories{
        QStringLiteral(
            "SELECT * FROM StockLevel2 WHERE CatID = 'Service' COLLATE NOCASE ORDER BY SubCatID"),
        {},
        {}};
    // A given code replaces the whole query, not just its text, so the items chapter may be
    // attached only afterwards. The category is not tested in this form; the code alone decides
    // what is listed.
    if (subCatId)
        categories = {
            QStringLiteral(
                "SELECT * FROM StockLevel2 WHERE SubCatID = ? COLLATE NOCASE ORDER BY SubCatID"),
            {*subCatId},
            {}};
    categories.chapters = {chapter(QStringLiteral("level3"), QStringLiteral("SubCatID"), services)};
    return categories;
}

// Lists one brand with its items whose Status is 0 or null. Services are not left out, so a
// service that bears the brand appears as well. BrandID is selected among the items only for the
// link.
ShapedQuery brandPriceListQuery(const QVariant &brandId)
{
    const ShapedQuery items{
        QStringLiteral("SELECT ItemCode, ItemName, SellingPrice, BrandID FROM StockLevel3 "
                       "WHERE IFNULL(Status, 0) = 0 ORDER BY ItemCode"),
        {},
        {}};
    ShapedQuery brand{QStringLiteral("SELECT * FROM Brands WHERE BrandID = ?"), {brandId}, {}};
    brand.chapters = {chapter(QStringLiteral("level3"), QStringLiteral("BrandID"), items)};
    return brand;
}

// The year and company are bound in the inner query, which holds the stock figures; the categories
// need no values. The link requires CatID among the columns of the reorder list. showAll is handed
// on to Reorder, as belowReorderReport does, so both draw on the same list.
ShapedQuery belowReorderQuery(int fyId, int companyId, bool showAll)
{
    const ShapedQuery list{
        Reorder::itemsBelowReorderSql(showAll), CountingRules::scopeParams({fyId, companyId}), {}};
    ShapedQuery categories{QStringLiteral("SELECT * FROM StockLevel1 WHERE ")
                               + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                               + QStringLiteral(" ORDER BY CatID"),
                           {},
                           {}};
    categories.chapters = {chapter(QStringLiteral("level3"), QStringLiteral("CatID"), list)};
    return categories;
}

namespace {

// A value that cannot be read as a number gives 0, not an error.
int scope(const ReportParameters &parameters, const char *name)
{
    return parameters.value(QString::fromLatin1(name)).toInt();
}

// A catalogue query of the signed-in year and company and one typed text.
ReportQuery searchQuery(BoundQuery (*query)(int, int, const QString &), const ReportParameters &p,
                        const char *text)
{
    // Works for itemSearchQuery and serialSearchQuery alike because they share one signature. text
    // is the name of the parameter that holds the typed word, not the word itself.
    const BoundQuery bound = query(scope(p, "fyId"), scope(p, "companyId"),
                                   p.value(QString::fromLatin1(text)).toString());
    return {bound.sql, bound.params, {}}; // the catalogue's queries end in their own order
}

} // namespace

ReportDefinition belowReorderReport()
{
    // The part after the semicolon shapes negative numbers: 3.5 shows as 3.50 and -3.5 as (3.50).
    const QString quantity = QStringLiteral("0.00;(0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Inventory Below Re-Order Level");
    // Captures nothing and reads its values from the parameters on each call, so one definition
    // serves any year, company or showAll setting.
    report.query = [](const ReportParameters &p) {
        return ReportQuery{
            Reorder::itemsBelowReorderSql(p.value(QStringLiteral("showAll")).toBool()),
            CountingRules::scopeParams({scope(p, "fyId"), scope(p, "companyId")}),
            {}};
    };
    report.columns = {
        {QStringLiteral("           Item Code"),
         QStringLiteral("ItemCode"),
         {},
         {},
         Alignment::Left,
         1800},
        {QStringLiteral(" Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 4200},
        {QStringLiteral("      Unit"), QStringLiteral("Unit"), {}, {}, Alignment::Left, 1100},
        {QStringLiteral("     Re-Order Level Quantity"),
         QStringLiteral("ReorderLevel"),
         quantity,
         {},
         Alignment::Right,
         2000},
        {QStringLiteral("           Balance in Hand"),
         QStringLiteral("TBal"),
         quantity,
         {},
         Alignment::Right,
         1800},
    };
    return report;
}

ReportDefinition serialTrackingReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Product Serial Tracking");
    // The typed text is expected under the parameter name serial.
    report.query = [](const ReportParameters &p) {
        return searchQuery(serialSearchQuery, p, "serial");
    };
    // Party name, address and telephone are taken from the document's Text1, Text2 and Text3, so
    // the names in the query and here must stay in step.
    report.columns = {
        {QStringLiteral("    Tran. No."),
         QStringLiteral("TranRefShort"),
         {},
         {},
         Alignment::Centre,
         1200},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yy"),
         {},
         Alignment::Centre,
         1000},
        {QStringLiteral("   Item Code"), QStringLiteral("ItemCode"), {}, {}, Alignment::Left, 1300},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 2700},
        {QStringLiteral("Party Name"), QStringLiteral("Text1"), {}, {}, Alignment::Left, 2300},
        {QStringLiteral("Address"), QStringLiteral("Text2"), {}, {}, Alignment::Left, 2300},
        {QStringLiteral("Telephone"), QStringLiteral("Text3"), {}, {}, Alignment::Left, 1300},
    };
    // Opening stock, gate passes, bills, returns, invoices, production, issue and production
    // notes, transfers, adjustments and challans; requisitions, quotations and orders open nothing.
    report.drillDown = ReportDrillDown::document(
        DrillSide::Stock,
        {DocKind::OpeningBalance, DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
         DocKind::PurchaseBill, DocKind::PurchaseReturn, DocKind::OutwardGatePass,
         DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn, DocKind::Production,
         DocKind::MaterialIssueNote, DocKind::ProductionNote, DocKind::InventoryTransfer,
         DocKind::InventoryAddition, DocKind::InventoryReduction, DocKind::DeliveryChallan});
    return report;
}

ReportDefinition itemSearchReport()
{
    // Adds thousands separators and puts negatives in brackets: 1234.5 shows as 1,234.50 and
    // -1234.5 as (1,234.50).
    const QString money = QStringLiteral("#,##0.00;(#,##0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Search Item");
    // Here the typed text goes by the parameter name word; the one value is matched against five
    // columns.
    report.query = [](const ReportParameters &p) {
        return searchQuery(itemSearchQuery, p, "word");
    };
    // The order of this list is independent of the SELECT, since each column finds its value by
    // field name: Rack follows the brand, and SumOfBal is the stock in hand, null for an item
    // without counted lines.
    report.columns = {
        {QStringLiteral("   Item Code"), QStringLiteral("ItemCode"), {}, {}, Alignment::Left, 1300},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 3000},
        {QStringLiteral("Category Name"), QStringLiteral("CatName"), {}, {}, Alignment::Left, 1700},
        {QStringLiteral("Sub Category Name"),
         QStringLiteral("SubCatName"),
         {},
         {},
         Alignment::Left,
         1700},
        {QStringLiteral("Brand Name"), QStringLiteral("BrandName"), {}, {}, Alignment::Left, 1500},
        {QStringLiteral("     Rack No."), QStringLiteral("Rack"), {}, {}, Alignment::Left, 1100},
        {QStringLiteral("  Selling Price"),
         QStringLiteral("SellingPrice"),
         money,
         {},
         Alignment::Right,
         1300},
        {QStringLiteral("      Balance"),
         QStringLiteral("SumOfBal"),
         money,
         {},
         Alignment::Right,
         1300},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, {}, Alignment::Left, 800},
    };
    return report;
}

} // namespace meridex::CatalogueReports

/*
 * Describes the four screens that change one kind of setting for many items at once, and holds
 * their rules. A Definition supplies the window's texts, the select list and the columns; query()
 * completes that select list with a table, filter and order. The remaining functions judge typed
 * text and work out new cell values from old ones. They keep no state of their own and do no
 * writing, so the caller runs the query and stores the results.
 */
#include "masters/bulkitemsettings.h"

#include "base/cellvalues.h"

#include "domain/servicecategory.h"
#include "masters/inventorycatalogue.h"

namespace meridex::BulkItemSettings {

namespace {

// The largest number a limited column accepts, itself included: 99999999 passes and 100000000 is
// refused.
constexpr double Limit = 99999999;

Definition make(const char *window, const char *caption, const char *title, const char *select,
                QList<Column> columns)
{
    return {QString::fromLatin1(window), QString::fromLatin1(caption), QString::fromLatin1(title),
            QString::fromLatin1(select), std::move(columns)};
}

Column text(const char *caption, const char *field)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(field), {}, false, false};
}

Column value(const char *caption, const char *field, bool limited)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(field), QStringLiteral("0.00;(0.00)"),
            true, limited};
}

} // namespace

// The columns stand in the same order as the names in the select list, so a change to one needs
// the same change in the other. The select lists stop before FROM, which query() adds.
const Definition &definition(Kind kind)
{
    static const Definition prices =
        make("InvPrices", "Inventory Price Settings", "Inventory Price Settings",
             "SELECT itemcode, itemname, unit, purchaseprice, sellingprice",
             {text("       Item Code", "itemcode"), text(" Item Name", "ItemName"),
              text("    Unit", "Unit"), value("       Purchase Price", "purchaseprice", true),
              value("         Selling Price", "sellingprice", true)});
    static const Definition taxes =
        make("InvTaxes", "Inventory Sales Tax & Excise Duty Rates", "Inventory Tax Rates",
             "SELECT itemcode, itemname, Tax1Rate",
             {text("         Item Code", "itemcode"), text(" Item Name", "ItemName"),
              value("       G.S.T. Rate", "Tax1Rate", false)});
    static const Definition reorder =
        make("InvReorderSettings", "Re-Order Quantity Level Settings", "Inventory Re-Order Levels",
             "SELECT itemcode, itemname, unit, reorderlevel",
             {text("           Item Code", "ItemCode"), text(" Item Name", "ItemName"),
              text("      Unit", "Unit"), value(" Re-Order Level Quantity", "ReorderLevel", true)});
    static const Definition valuation =
        make("InvValuation", "Inventory Cost Valuation Method", "Inventory Cost Valuation Method",
             "SELECT itemcode, itemname, ValuationType",
             {text("         Item Code", "itemcode"), text(" Item Name", "ItemName"),
              text("     Method of Cost Valuation", "ValuationType")});
    switch (kind) {
    case Kind::Prices: return prices;
    case Kind::Taxes: return taxes;
    case Kind::ReorderLevels: return reorder;
    case Kind::Valuation: return valuation;
    }
    return prices;
}

// The filter value is bound to the placeholder, never joined into the text. Filter::AllItems
// ignores it and binds nothing.
BoundQuery query(Kind kind, Filter filter, const QVariant &value)
{
    const QString select = definition(kind).selectList + QStringLiteral(" FROM StockLevel3 WHERE ");
    // Supplies the condition that follows WHERE when no filter is chosen. It ends in ORDER BY, so
    // a filter condition has to go in front of it.
    const QString tail = ServiceCategory::outsideServices(QStringLiteral("CatID"))
                         + QStringLiteral(" ORDER BY ItemCode");
    switch (filter) {
    case Filter::Category:
        // Category codes match whatever the case of their letters; brands are compared without
        // that.
        return {select + QStringLiteral("CatID = ? COLLATE NOCASE AND ") + tail, {value}};
    case Filter::Brand: return {select + QStringLiteral("BrandID = ? AND ") + tail, {value}};
    case Filter::AllItems: break;
    }
    return {select + tail, {}};
}

// An empty result means refused here, the reverse of checkMargin and checkTaxRate, where it means
// accepted.
std::optional<double> acceptCell(const Column &column, const QString &text, QString *refusal)
{
    const std::optional<double> number = InventoryCatalogue::numeric(text);
    if (!number || (column.limited && *number > Limit)) {
        // A caller that needs no message may pass a null pointer.
        if (refusal)
            *refusal = Formats::refusedNumber(text, Formats::numberUpTo(Limit));
        return std::nullopt;
    }
    return number;
}

std::optional<QString> checkMargin(const QString &text)
{
    if (!InventoryCatalogue::numeric(text))
        return QStringLiteral("Enter profit margin in numeric.");
    return std::nullopt;
}

std::optional<QString> checkTaxRate(const QString &text)
{
    const std::optional<double> rate = InventoryCatalogue::numeric(text);
    if (!rate)
        return QStringLiteral("Enter G.S.T. rate in numeric.");
    // 99.99 passes and 100 is refused.
    if (*rate >= 100)
        return QStringLiteral("G.S.T. rate must be smaller than 100%.");
    return std::nullopt;
}

QVariant sellingPriceWithMargin(const QVariant &purchasePrice, double margin)
{
    if (purchasePrice.isNull() || !purchasePrice.isValid())
        return QVariant();
    return purchasePrice.toDouble() * (margin / 100 + 1);
}

// Turns 1 into 0 and 0 into 1. An unset value stays unset, so flipping does not choose a method
// for it.
QVariant flippedValuation(const QVariant &valuationType)
{
    if (valuationType.isNull() || !valuationType.isValid())
        return valuationType;
    return valuationType.toBool() ? 0 : 1;
}

// Reads the value as flippedValuation does: non-zero is the weighted average, 0 is manual cost,
// and unset shows as an empty text.
QString valuationText(const QVariant &valuationType)
{
    if (valuationType.isNull() || !valuationType.isValid())
        return {};
    return valuationType.toBool() ? QStringLiteral("Weighted Average Cost")
                                  : QStringLiteral("Manual Cost");
}

} // namespace meridex::BulkItemSettings

#include "reports/stock/stockselection.h"

#include "domain/servicecategory.h"

namespace meridex::StockReports {

BoundQuery itemCondition(const ItemSelection &items, const QString &alias)
{
    switch (items.kind) {
    case ItemSelection::Kind::All:
        return {ServiceCategory::outsideServices(alias + QStringLiteral(".CatID")), {}};
    case ItemSelection::Kind::Category:
        return {alias + QStringLiteral(".CatID = ?"), {items.catId}};
    case ItemSelection::Kind::SubCategory:
        return {alias + QStringLiteral(".SubCatID = ?"), {items.subCatId}};
    case ItemSelection::Kind::Range:
        return {alias + QStringLiteral(".ItemCode >= ? AND ") + alias
                    + QStringLiteral(".ItemCode <= ?"),
                {items.codeFrom, items.codeTo}};
    }
    return {QStringLiteral("0"), {}};
}

BoundQuery brandCondition(const std::optional<int> &brandId, const QString &alias)
{
    if (!brandId)
        return {};
    return {QStringLiteral(" AND ") + alias + QStringLiteral(".BrandID = ?"), {*brandId}};
}

QString tranRefShortSql()
{
    return QStringLiteral("IFNULL(K.\"short\", '') || ' ' || IFNULL(T.DocNo, '')");
}

QString tranRefLongSql()
{
    return QStringLiteral("IFNULL(K.Name, '') || ' No. ' || IFNULL(T.DocNo, '')");
}

void putSelection(ReportParameters &parameters, const ItemSelection &items)
{
    parameters.insert(QStringLiteral("items"), int(items.kind));
    parameters.insert(QStringLiteral("catId"), items.catId);
    parameters.insert(QStringLiteral("subCatId"), items.subCatId);
    parameters.insert(QStringLiteral("codeFrom"), items.codeFrom);
    parameters.insert(QStringLiteral("codeTo"), items.codeTo);
}

ItemSelection selectionOf(const ReportParameters &parameters)
{
    ItemSelection items;
    items.kind = ItemSelection::Kind(parameters.value(QStringLiteral("items"), 0).toInt());
    items.catId = parameters.value(QStringLiteral("catId")).toString();
    items.subCatId = parameters.value(QStringLiteral("subCatId")).toString();
    items.codeFrom = parameters.value(QStringLiteral("codeFrom")).toString();
    items.codeTo = parameters.value(QStringLiteral("codeTo")).toString();
    return items;
}

Scope scopeOf(const ReportParameters &parameters)
{
    return {parameters.value(QStringLiteral("fyId")).toInt(),
            parameters.value(QStringLiteral("companyId")).toInt()};
}

std::optional<int> optionalId(const ReportParameters &parameters, const QString &name)
{
    const QVariant value = parameters.value(name);
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toInt();
}

QString categoriesSql()
{
    return QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
           + ServiceCategory::outsideServices(QStringLiteral("CatID"))
           + QStringLiteral(" ORDER BY CatName");
}

QString subCategoriesSql()
{
    return QStringLiteral(
        "SELECT SubCatID, SubCatName, CatID FROM StockLevel2 WHERE CatID = ? ORDER BY SubCatName");
}

QString brandsSql()
{
    return QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName");
}

QString locationsSql()
{
    return QStringLiteral(
        "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName");
}

} // namespace meridex::StockReports

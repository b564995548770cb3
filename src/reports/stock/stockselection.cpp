#include "reports/stock/stockselection.h"

namespace meridex::StockReports {

BoundQuery itemCondition(const ItemSelection &items, const QString &alias)
{
    switch (items.kind) {
    case ItemSelection::Kind::All:
        return {alias + QStringLiteral(".CatID NOT LIKE 'Service'"), {}};
    case ItemSelection::Kind::Category:
        return {alias + QStringLiteral(".CatID = ?"), {items.catId}};
    case ItemSelection::Kind::SubCategory:
        return {alias + QStringLiteral(".SubCatID = ?"), {items.subCatId}};
    case ItemSelection::Kind::Range:
        return {alias + QStringLiteral(".ItemCode >= ? AND ") + alias + QStringLiteral(".ItemCode <= ?"),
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

} // namespace meridex::StockReports

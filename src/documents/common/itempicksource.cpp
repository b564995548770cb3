#include "documents/common/itempicksource.h"

#include "domain/servicecategory.h"
#include "base/sqltext.h"

namespace meridex {

PickQuery itemPickSource(ItemPickRows rows)
{
    const QString select =
        QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                       "(S3.ItemCode || '  (' || IFNULL(S3.ItemName, '') || ')') AS InvItem "
                       "FROM StockLevel3 AS S3 WHERE ")
        + (rows == ItemPickRows::ActiveItems ? QStringLiteral("IFNULL(S3.Status, 0) = 0")
           : rows == ItemPickRows::Services
               ? QStringLiteral("NOT (")
                     + ServiceCategory::outsideServices(QStringLiteral("S3.CatID"))
                     + QStringLiteral(")")
               : ServiceCategory::outsideServices(QStringLiteral("S3.CatID")));
    PickQuery source;
    source.fullSql = select + QStringLiteral(" ORDER BY S3.ItemCode");
    source.filterSql =
        select
        + QStringLiteral(" AND (S3.ItemCode || '  (' || IFNULL(S3.ItemName, '') || ')') LIKE ? ")
        + likeEscapeClause() + QStringLiteral(" ORDER BY S3.ItemCode");
    source.keyField = QStringLiteral("ItemCode");
    source.textField = QStringLiteral("InvItem");
    return source;
}

} // namespace meridex

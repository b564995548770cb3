#pragma once

#include "domain/countingrules.h"
#include "masters/cataloguequeries.h"
#include "platform/report/reportdefinition.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

// What the stock reports share: which items a report covers, the condition on the lines it
// counts, and the SQL pieces built from them. Every value is bound; the SQL text is made of
// constant pieces only.
namespace meridex::StockReports {

using CountingRules::Scope;

// The items a stock report lists.
struct ItemSelection
{
    enum class Kind {
        All,         // every item outside the category 'Service'
        Category,    // the items of catId
        SubCategory, // the items of subCatId (catId names its category for the grouped print-outs)
        Range, // codes from codeFrom to codeTo, both included, compared as text (services too)
    };
    Kind kind = Kind::All;
    QString catId;
    QString subCatId;
    QString codeFrom;
    QString codeTo;
};

// The condition (SQL and bound values) on the catalogue row (StockLevel3 under alias) of an item selection.
BoundQuery itemCondition(const ItemSelection &items, const QString &alias = QStringLiteral("S3"));

// " AND alias.BrandID = ?" for a chosen brand, nothing without one.
BoundQuery brandCondition(const std::optional<int> &brandId,
                          const QString &alias = QStringLiteral("S3"));

// The text of a document kind and number, as the ledgers show them: the kind's short name, a
// blank and the number (TranRefShort), or its name, " No. " and the number (TranRefLong).
// T is the Transactions alias, K the TranType alias.
QString tranRefShortSql();
QString tranRefLongSql();

// The stock windows' filters as report parameters: the selection under "items" (the Kind as a
// number), "catId", "subCatId", "codeFrom", "codeTo"; a chosen brand under "brandId" and a location
// under "locationId" (left out when none is chosen).
void putSelection(ReportParameters &parameters, const ItemSelection &items);
ItemSelection selectionOf(const ReportParameters &parameters);
// The signed-in year and company of a run ("fyId", "companyId").
Scope scopeOf(const ReportParameters &parameters);
// A whole-number parameter; nullopt when it is left out.
std::optional<int> optionalId(const ReportParameters &parameters, const QString &name);

// The look-ups of the stock reports' filter: the categories outside Service by name, a
// category's sub-categories by name (one "?" for its CatID), the brands and the locations by name.
QString categoriesSql();
QString subCategoriesSql();
QString brandsSql();
QString locationsSql();

} // namespace meridex::StockReports

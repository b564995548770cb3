/*
 * Builds the requisition search from the dated document search, adding a remarks field and its own
 * column list. The constructor passes the result to the base, which is possible before the object
 * is built because searchDescriptor() is static.
 */
#include "documents/purchases/findpurchaserequisitions.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/purchases/purchaserequisition.h"

namespace meridex {

SearchDescriptor FindPurchaseRequisitions::searchDescriptor()
{
    using namespace SearchParts;
    // "Desc" is quoted because DESC is an SQL keyword; the Remarks column below reads the result
    // by the plain name.
    SearchDescriptor d =
        dated(DocKind::PurchaseRequisition, QStringLiteral("Purchase Requisitions"),
              Rights::BrowsePurchaseRequisitions,
              {QStringLiteral("D1Date"), QStringLiteral("\"Desc\""),
               QStringLiteral("Employees.EmpName AS EmpName"),
               QStringLiteral("StockLocation.LocationName AS LocationName")},
              PurchaseRequisition::searchLocationJoin());
    // Appended, so the search fields dated() set up stay; the columns are replaced as a whole.
    d.fields += containsField(QStringLiteral("Remarks"), QStringLiteral("\"Desc\""),
                              QStringLiteral("remarks"));
    d.columns = {
        numberColumn(885),
        dateColumn(QStringLiteral("      Date"), 1050),
        centredColumn(QStringLiteral("Required by Date"), QStringLiteral("D1Date"), 1425),
        textColumn(QStringLiteral("Remarks"), QStringLiteral("Desc"), 7005),
        textColumn(QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), 2940),
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindPurchaseRequisitions::FindPurchaseRequisitions(DocumentHandOver *documentWindow,
                                                   QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

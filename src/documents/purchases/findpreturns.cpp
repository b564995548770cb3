/*
 * Describes the purchase return search by taking the shared trading search of the return kind,
 * adding its two references and handing the finished descriptor to the DocumentSearch base.
 */
#include "documents/purchases/findpreturns.h"

#include "documents/common/tradingsearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindPReturns::returnsDescriptor()
{
    TradingSearch search =
        TradingSearch::of(DocKind::PurchaseReturn, QStringLiteral("Purchase Returns"),
                          Rights::BrowsePurchaseReturnsDebitNotes, QStringLiteral("Vendor"));
    // The three lists run in parallel: the field labelled "Purchase No." belongs to the column
    // headed "Vendor Invoice No.", 1400 wide.
    search.references = {QStringLiteral("Purchase No."), QStringLiteral("Purchase Date")};
    search.referenceColumns = {QStringLiteral("Vendor Invoice No."),
                               QStringLiteral("Purchase Date")};
    search.referenceWidths = {1400, 1000};
    search.referenceCount = 2;
    search.typedWildcards = true;
    return search.descriptor();
}

FindPReturns::FindPReturns(DocumentHandOver *purchaseReturns, QWidget *parent)
    : DocumentSearch(returnsDescriptor(), purchaseReturns, parent)
{
}

} // namespace meridex

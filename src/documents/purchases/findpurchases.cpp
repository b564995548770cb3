/*
 * Defines the search for purchase bills with sales tax and wraps it in a window. purchasesSearch()
 * returns the still editable TradingSearch, and purchasesDescriptor() turns it into the descriptor
 * the base class takes, so another bill kind can start from the same settings.
 */
#include "documents/purchases/findpurchases.h"
#include "base/rights.h"
#include "base/documentkinds.h"

#include "documents/common/tradingsearch.h"

namespace meridex {

SearchDescriptor FindPurchases::purchasesDescriptor()
{
    return purchasesSearch().descriptor();
}

TradingSearch FindPurchases::purchasesSearch()
{
    TradingSearch search =
        TradingSearch::of(DocKind::PurchaseTaxBill, QStringLiteral("Purchases (Sales Tax)"),
                          Rights::BrowsePurchasesTax, QStringLiteral("Vendor"));
    // Label, column heading and width belong together by position: the second entry pairs "Vendor
    // Invoice Date" with "Invoice Date" at 1000.
    search.references = {
        QStringLiteral("Vendor Invoice No."), QStringLiteral("Vendor Invoice Date"),
        QStringLiteral("Purchase Order No."), QStringLiteral("Purchase Order Date")};
    search.referenceColumns = {QStringLiteral("Vendor Invoice No."), QStringLiteral("Invoice Date"),
                               QStringLiteral("P. O. No."), QStringLiteral("P. O. Date")};
    search.referenceWidths = {1400, 1000, 1000, 1000};
    // "with 4% it lists those starting with 4"
    search.typedWildcards = true;
    return search;
}

FindPurchases::FindPurchases(DocumentHandOver *purchaseBills, QWidget *parent)
    : DocumentSearch(purchasesDescriptor(), purchaseBills, parent)
{
}

} // namespace meridex

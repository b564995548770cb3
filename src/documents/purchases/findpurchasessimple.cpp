/*
 * Starts from the tax bills' search and swaps the kind, titles and browse right through ofKind(),
 * so a change to FindPurchases::purchasesSearch() can reach this window too.
 */
#include "documents/purchases/findpurchasessimple.h"

#include "documents/purchases/findpurchases.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindPurchasesSimple::purchasesDescriptor()
{
    return FindPurchases::purchasesSearch()
        .ofKind(DocKind::PurchaseBill, QStringLiteral("Find Purchases (Non Tax)"),
                QStringLiteral("Purchases (Non Tax)"), Rights::BrowsePurchasesNonTax)
        .descriptor();
}

FindPurchasesSimple::FindPurchasesSimple(DocumentHandOver *purchaseBills, QWidget *parent)
    : DocumentSearch(purchasesDescriptor(), purchaseBills, parent)
{
}

} // namespace meridex

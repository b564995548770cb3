#include "documents/purchases/findpurchasessimple.h"

#include "documents/purchases/findpurchases.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindPurchasesSimple::purchasesDescriptor()
{
    TradingSearch search = FindPurchases::purchasesSearch();
    search.kind = DocKind::PurchaseBill;
    search.caption = QStringLiteral("Find Purchases (Non Tax)");
    search.heading = QStringLiteral("Purchases (Non Tax)");
    search.viewRight = Rights::BrowsePurchasesNonTax;
    return search.descriptor();
}

FindPurchasesSimple::FindPurchasesSimple(DocumentHandOver *purchaseBills, QWidget *parent)
    : DocumentSearch(purchasesDescriptor(), purchaseBills, parent)
{
}

} // namespace meridex

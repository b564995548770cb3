/*
 * Derives the search for invoices without tax from the one in FindSales, so a change to the
 * references there shows up here as well.
 */
#include "documents/sales/findsalessimple.h"

#include "documents/sales/findsales.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindSalesSimple::salesDescriptor()
{
    TradingSearch search = FindSales::salesSearch().ofKind(
        DocKind::SaleInvoice, QStringLiteral("Find Sales (Non Tax)"),
        QStringLiteral("Sale Invoices (Non Tax)"), Rights::BrowseSaleInvoicesNonTax);
    // Has to be set before descriptor() is called, which builds the result from the search.
    search.typedWildcards = true; // "cash%" also lists "Cash 30 days"
    return search.descriptor();
}

FindSalesSimple::FindSalesSimple(DocumentHandOver *saleInvoices, QWidget *parent)
    : DocumentSearch(salesDescriptor(), saleInvoices, parent)
{
}

} // namespace meridex

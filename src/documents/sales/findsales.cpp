/*
 * Configures the shared trading search for sales tax invoices; salesSearch() returns it still open
 * to change, and salesDescriptor() turns it into the finished descriptor.
 */
#include "documents/sales/findsales.h"
#include "base/rights.h"
#include "base/documentkinds.h"

#include "documents/common/tradingsearch.h"

namespace meridex {

SearchDescriptor FindSales::salesDescriptor()
{
    return salesSearch().descriptor();
}

TradingSearch FindSales::salesSearch()
{
    TradingSearch search =
        TradingSearch::of(DocKind::SalesTaxInvoice, QStringLiteral("Sales Tax Invoices"),
                          Rights::BrowseSalesTaxInvoices, QStringLiteral("Customer"));
    // The captions here and the short ones in referenceColumns match by position: the third of
    // each is the delivery challan number. Reorder both together.
    search.references = {
        QStringLiteral("Purchase Order No."), QStringLiteral("Purchase Order Date"),
        QStringLiteral("Delivery Challan No."), QStringLiteral("Delivery Challan Date")};
    search.referenceColumns = {QStringLiteral("P. O. No."), QStringLiteral("P. O. Date"),
                               QStringLiteral("D. C. No."), QStringLiteral("D. C. Date")};
    return search;
}

FindSales::FindSales(DocumentHandOver *saleInvoices, QWidget *parent)
    : DocumentSearch(salesDescriptor(), saleInvoices, parent)
{
}

} // namespace meridex

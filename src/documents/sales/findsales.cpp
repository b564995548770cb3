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
    TradingSearch search;
    search.kind = DocKind::SalesTaxInvoice;
    search.caption = QStringLiteral("Find Sales Tax Invoices");
    search.heading = QStringLiteral("Sales Tax Invoices");
    search.viewRight = Rights::BrowseSalesTaxInvoices;
    search.references = {
        QStringLiteral("Purchase Order No."), QStringLiteral("Purchase Order Date"),
        QStringLiteral("Delivery Challan No."), QStringLiteral("Delivery Challan Date")};
    search.referenceColumns = {QStringLiteral("P. O. No."), QStringLiteral("P. O. Date"),
                               QStringLiteral("D. C. No."), QStringLiteral("D. C. Date")};
    search.party = QStringLiteral("Customer");
    search.partyEntry = QStringLiteral("Customer Name");
    return search;
}

FindSales::FindSales(DocumentHandOver *saleInvoices, QWidget *parent)
    : DocumentSearch(salesDescriptor(), saleInvoices, parent)
{
}

} // namespace meridex

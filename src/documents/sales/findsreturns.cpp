#include "documents/sales/findsreturns.h"

#include "documents/common/tradingsearch.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindSReturns::returnsDescriptor()
{
    TradingSearch search;
    search.kind = DocKind::SaleReturn;
    search.caption = QStringLiteral("Find Sale Returns");
    search.heading = QStringLiteral("Sale Returns");
    search.viewRight = Rights::BrowseSaleReturnsCreditNotes;
    search.references = {QStringLiteral("Invoice No."), QStringLiteral("Invoice Date")};
    search.referenceColumns = {QStringLiteral("Invoice No."), QStringLiteral("Invoice Date")};
    search.referenceCount = 2;
    search.party = QStringLiteral("Customer");
    search.partyEntry = QStringLiteral("Customer Name");
    // The terms and the invoice's number and date match the whole stored text, the operator's
    // own wildcards included.
    search.typedWildcards = true;
    return search.descriptor();
}

FindSReturns::FindSReturns(DocumentHandOver *saleReturns, QWidget *parent)
    : DocumentSearch(returnsDescriptor(), saleReturns, parent)
{
}

} // namespace meridex

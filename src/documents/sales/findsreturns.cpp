#include "documents/sales/findsreturns.h"

#include "documents/common/tradingsearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindSReturns::returnsDescriptor()
{
    TradingSearch search =
        TradingSearch::of(DocKind::SaleReturn, QStringLiteral("Sale Returns"),
                          Rights::BrowseSaleReturnsCreditNotes, QStringLiteral("Customer"));
    search.references = {QStringLiteral("Invoice No."), QStringLiteral("Invoice Date")};
    search.referenceColumns = {QStringLiteral("Invoice No."), QStringLiteral("Invoice Date")};
    search.referenceCount = 2;
    // The terms and the invoice's number match the whole stored text, the operator's own
    // wildcards included; so does the invoice's date unless it is typed as a date.
    search.typedWildcards = true;
    SearchDescriptor descriptor = search.descriptor();
    // The note keeps the invoice's date in its stored form; the operator types it as the note
    // shows it.
    for (SearchField &field : descriptor.fields) {
        if (field.column == u"Transactions.D1Date")
            field.kind = SearchField::Kind::DateText;
    }
    return descriptor;
}

FindSReturns::FindSReturns(DocumentHandOver *saleReturns, QWidget *parent)
    : DocumentSearch(returnsDescriptor(), saleReturns, parent)
{
}

} // namespace meridex

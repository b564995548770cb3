#include "documents/stock/findtransfers.h"

#include "documents/stock/stocksearch.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindTransfers::searchDescriptor()
{
    return StockSearch::descriptor(DocKind::InventoryTransfer, QStringLiteral("Find Inventory Transfers"),
                                   QStringLiteral("Inventory Transfers"), Rights::BrowseInventoryTransfers);
}

FindTransfers::FindTransfers(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

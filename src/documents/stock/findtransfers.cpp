/*
 * Sets up the shared stock search for transfers, whose kind makes StockSearch::descriptor show
 * both locations and the employee; the constructor only passes the result to the DocumentSearch
 * base.
 */
#include "documents/stock/findtransfers.h"

#include "documents/stock/stocksearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindTransfers::searchDescriptor()
{
    return StockSearch::descriptor(
        DocKind::InventoryTransfer, QStringLiteral("Find Inventory Transfers"),
        QStringLiteral("Inventory Transfers"), Rights::BrowseInventoryTransfers);
}

FindTransfers::FindTransfers(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

/*
 * Sets up the shared stock search for reductions; the constructor builds the whole descriptor
 * first and hands it to the DocumentSearch base, with the window that takes over the document
 * found.
 */
#include "documents/stock/findreduceadjustments.h"

#include "documents/stock/stocksearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindReduceAdjustments::searchDescriptor()
{
    return StockSearch::descriptor(
        DocKind::InventoryReduction, QStringLiteral("Find Reduce Inventory Adjustments"),
        QStringLiteral("Reduce Inventory Adjustments"), Rights::BrowseInventoryAdjustments);
}

FindReduceAdjustments::FindReduceAdjustments(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

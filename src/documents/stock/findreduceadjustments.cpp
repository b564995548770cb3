#include "documents/stock/findreduceadjustments.h"

#include "documents/stock/stocksearch.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindReduceAdjustments::searchDescriptor()
{
    return StockSearch::descriptor(DocKind::InventoryReduction, QStringLiteral("Find Reduce Inventory Adjustments"),
                                   QStringLiteral("Reduce Inventory Adjustments"), Rights::BrowseInventoryAdjustments);
}

FindReduceAdjustments::FindReduceAdjustments(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

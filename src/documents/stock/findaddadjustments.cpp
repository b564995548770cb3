/*
 * Supplies the stock addition's kind, titles and browse right to the shared stock search;
 * searchDescriptor() is static because the constructor calls it before the DocumentSearch base
 * exists.
 */
#include "documents/stock/findaddadjustments.h"

#include "documents/stock/stocksearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindAddAdjustments::searchDescriptor()
{
    return StockSearch::descriptor(
        DocKind::InventoryAddition, QStringLiteral("Find Add Inventory Adjustments"),
        QStringLiteral("Add Inventory Adjustments"), Rights::BrowseInventoryAdjustments);
}

FindAddAdjustments::FindAddAdjustments(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

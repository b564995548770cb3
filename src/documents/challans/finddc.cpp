/*
 * Gives the shared challan search its delivery challan kind, captions and browse right.
 */
#include "documents/challans/finddc.h"

#include "documents/challans/challansearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindDC::searchDescriptor()
{
    return ChallanSearch::descriptor(
        DocKind::DeliveryChallan, QStringLiteral("Find Delivery Challans"),
        QStringLiteral("Delivery Challans"), Rights::BrowseDeliveryChallans);
}

// searchDescriptor() is static, so it can be called here before the base class is constructed.
FindDC::FindDC(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

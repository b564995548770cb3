/*
 * Gives the shared challan search its outward gate pass kind, captions and browse right.
 */
#include "documents/challans/findogp.h"

#include "documents/challans/challansearch.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindOGP::searchDescriptor()
{
    return ChallanSearch::descriptor(
        DocKind::OutwardGatePass, QStringLiteral("Find Outwards Gate Passes"),
        QStringLiteral("Outwards Gate Passes"), Rights::BrowseOutwardsGatePasses);
}

// The descriptor is needed to construct the base, which works because searchDescriptor() is static
// and uses no member.
FindOGP::FindOGP(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

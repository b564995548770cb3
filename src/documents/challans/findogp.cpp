#include "documents/challans/findogp.h"

#include "documents/challans/challansearch.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindOGP::searchDescriptor()
{
    return ChallanSearch::descriptor(DocKind::OutwardGatePass, QStringLiteral("Find Outwards Gate Passes"),
                                     QStringLiteral("Outwards Gate Passes"), Rights::BrowseOutwardsGatePasses);
}

FindOGP::FindOGP(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

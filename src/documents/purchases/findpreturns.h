#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the purchase return window: FindSReturns over the purchase returns,
// whose "Purchase No." and "Purchase Date" search the vendor's invoice number and date (D1,
// D1Date) the notes took over from the returned bills.
class FindPReturns : public DocumentSearch
{
    Q_OBJECT

public:
    FindPReturns(DocumentHandOver *purchaseReturns, QWidget *parent = nullptr);

    static SearchDescriptor returnsDescriptor();
};

} // namespace meridex

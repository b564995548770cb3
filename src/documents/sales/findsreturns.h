#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the sale return window: the sale returns and rate adjustments of the
// signed-in company and year, found by one of seven columns and opened in SaleReturns.
class FindSReturns : public DocumentSearch
{
    Q_OBJECT

public:
    FindSReturns(DocumentHandOver *saleReturns, QWidget *parent = nullptr);

    static SearchDescriptor returnsDescriptor();
};

} // namespace meridex

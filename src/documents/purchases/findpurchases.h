#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the purchase bill window: the bills of the signed-in company and year,
// found by one of nine columns and opened in the bill window.
class FindPurchases : public DocumentSearch
{
    Q_OBJECT

public:
    FindPurchases(DocumentHandOver *purchaseBills, QWidget *parent = nullptr);

    static SearchDescriptor purchasesDescriptor();
};

} // namespace meridex

#pragma once

#include "documents/common/documentsearch.h"
#include "documents/common/tradingsearch.h"

namespace meridex {

// The search window of the purchase bill window: the bills of the signed-in company and year,
// found by one of nine columns and opened in the bill window.
class FindPurchases : public DocumentSearch
{
    Q_OBJECT

public:
    FindPurchases(DocumentHandOver *purchaseBills, QWidget *parent = nullptr);

    static SearchDescriptor purchasesDescriptor();
    // The search of the kind with sales tax; the window without tax changes what differs.
    static TradingSearch purchasesSearch();
};

} // namespace meridex

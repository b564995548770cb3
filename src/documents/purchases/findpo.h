#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the purchase order window: the purchase orders of the year and company
// by number, date, vendor name (found anywhere in the saved name) or amount (the value before
// taxes), cancelled ones marked "Cancelled". Opening an order needs right 54.
class FindPO : public DocumentSearch
{
    Q_OBJECT

public:
    FindPO(DocumentHandOver *purchaseOrders, QWidget *parent = nullptr);

    static SearchDescriptor purchaseOrderDescriptor();
};

} // namespace meridex

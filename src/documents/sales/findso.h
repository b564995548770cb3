#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the sale order window: the sale orders of the year and company by
// number, date, the customer's order reference (found anywhere in it), customer name or
// amount (the value before discount and taxes). Opening an order needs right 88.
class FindSO : public DocumentSearch
{
    Q_OBJECT

public:
    FindSO(DocumentHandOver *saleOrders, QWidget *parent = nullptr);

    static SearchDescriptor saleOrderDescriptor();
};

} // namespace meridex

#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the purchase requisition window (PurchaseRequisitions), opened by its
// Find button: the requisitions of the year and company with their required-by date, remarks,
// location and status, searched by serial number, date or remarks anywhere in them.
class FindPurchaseRequisitions : public DocumentSearch
{
    Q_OBJECT

public:
    FindPurchaseRequisitions(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

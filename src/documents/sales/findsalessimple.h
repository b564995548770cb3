#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the sale invoices without tax (kind 32): the sales tax invoices' search
// over kind 32, whose terms and reference fields take the operator's own wildcards.
class FindSalesSimple : public DocumentSearch
{
    Q_OBJECT

public:
    FindSalesSimple(DocumentHandOver *saleInvoices, QWidget *parent = nullptr);

    static SearchDescriptor salesDescriptor();
};

} // namespace meridex

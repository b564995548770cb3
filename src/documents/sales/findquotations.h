#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the quotation window: the quotations of the signed-in company and
// year, found by serial number, date, customer name (anywhere in it) or amount, and opened in
// the quotation window. The sale orders' search is the same descriptor with its kind, captions
// and right changed.
class FindQuotations : public DocumentSearch
{
    Q_OBJECT

public:
    FindQuotations(DocumentHandOver *quotations, QWidget *parent = nullptr);

    static SearchDescriptor quotationDescriptor();
};

} // namespace meridex

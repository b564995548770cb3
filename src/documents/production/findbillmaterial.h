#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the bill-of-material window (BillofMaterial), opened by its Find button:
// the bills of every company and year, searched by combination number, product code or name,
// remarks or amount, sorted by number, product code or product name.
class FindBillMaterial : public DocumentSearch
{
    Q_OBJECT

public:
    FindBillMaterial(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the delivery challan window (DeliveryChallans), opened by its Find button.
class FindDC : public DocumentSearch
{
    Q_OBJECT

public:
    FindDC(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

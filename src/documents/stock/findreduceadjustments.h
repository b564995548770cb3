#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the stock reduction window (ReduceInventory), opened by its Find button.
class FindReduceAdjustments : public DocumentSearch
{
    Q_OBJECT

public:
    FindReduceAdjustments(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

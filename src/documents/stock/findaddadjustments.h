#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the stock addition window (AddInventory), opened by its Find button.
class FindAddAdjustments : public DocumentSearch
{
    Q_OBJECT

public:
    FindAddAdjustments(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the stock transfer window (InventoryTransfers), opened by its Find button.
class FindTransfers : public DocumentSearch
{
    Q_OBJECT

public:
    FindTransfers(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

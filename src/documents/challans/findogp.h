#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the outward gate pass window (GatePassesOut), opened by its Find button.
class FindOGP : public DocumentSearch
{
    Q_OBJECT

public:
    FindOGP(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the inward gate pass window (GatePassesIn), opened by its Find button:
// the passes of the year by number, searched by number, date, purchase order, vendor, vehicle
// or driver; a pass opens after the browse right of passes.
class FindIGP : public DocumentSearch
{
    Q_OBJECT

public:
    FindIGP(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

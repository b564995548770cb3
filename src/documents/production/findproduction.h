#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the production window (`Production`), opened by its Find button: the
// year's production documents of the company by serial number, date, outsourced party, remarks
// or amount.
class FindProduction : public DocumentSearch
{
    Q_OBJECT

public:
    FindProduction(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

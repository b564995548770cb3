#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the purchase bills without tax (kind 22): the tax bills' search over
// kind 22.
class FindPurchasesSimple : public DocumentSearch
{
    Q_OBJECT

public:
    FindPurchasesSimple(DocumentHandOver *purchaseBills, QWidget *parent = nullptr);

    static SearchDescriptor purchasesDescriptor();
};

} // namespace meridex

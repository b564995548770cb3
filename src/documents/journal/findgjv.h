#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the journal voucher window.
class FindGJV : public DocumentSearch
{
    Q_OBJECT

public:
    FindGJV(DocumentHandOver *generalJournal, QWidget *parent = nullptr);

    static SearchDescriptor journalDescriptor();
};

} // namespace meridex

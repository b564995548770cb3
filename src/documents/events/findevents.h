#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

// The search window of the follow-up diary (Events), opened by its Find button: the events of
// the signed-in company and year (although the diary numbers and browses them over every
// company and year), searched by serial number, date, party code or name, event type or
// remarks. Opening an event needs right 81.
class FindEvents : public DocumentSearch
{
    Q_OBJECT

public:
    FindEvents(DocumentHandOver *documentWindow, QWidget *parent = nullptr);

    static SearchDescriptor searchDescriptor();
};

} // namespace meridex

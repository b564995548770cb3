#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

namespace NoteDocument {
struct Kind;
}

// The search windows of the two note windows, one design: `FindMaterialIssues` and
// `FindProductionNotes` list the kind's notes of the year and company with their location, and
// search them by serial number, date, requisition or reference number (anywhere in it), remarks
// (anywhere in them) or amount.
namespace NoteSearch {
SearchDescriptor descriptor(const NoteDocument::Kind &kind);
}

// The note window's search window, opened by its Find button.
class FindNotes : public DocumentSearch
{
    Q_OBJECT

public:
    FindNotes(const NoteDocument::Kind &kind, DocumentHandOver *documentWindow,
              QWidget *parent = nullptr);
};

} // namespace meridex

#pragma once

class QWidget;

namespace meridex {

// What every document window implements to answer the document hand-over.
//
// The asking side (ledgers, reports, search windows, conversions) calls
// Parent::openDocument(tranNo, tranType), which sets Parent::LedgerRef to the document's TranNo,
// sets Parent::LOpen, opens the window as a child (or brings it to the front) and calls its
// EditingRecord(). The answering window:
//   - at the end of its load step, after starting a new document, calls its own EditingRecord()
//     when Parent::LOpen is true;
//   - sets Parent::LedgerRef to 0 when it closes (and leaves LOpen alone);
//   - "Retrieve Last Saved" puts the TranNo it saved last into LedgerRef and calls
//     EditingRecord() itself.
class DocumentHandOver
{
public:
    virtual ~DocumentHandOver();

    // Re-reads the window's own documents (its kind, the signed-in year and company) and shows
    // the one whose TranNo is Parent::LedgerRef, replacing what the window showed without a
    // question, then sets Parent::LOpen to false and returns true. When there is no such
    // document it calls showRecordNotFound(), leaves the window as it was and returns false.
    virtual bool EditingRecord() = 0;

    // "Last saved record not found. ..." titled "Record Not Found".
    static void showRecordNotFound(QWidget *window);
};

} // namespace meridex

#pragma once

#include <QtGlobal>

class QWidget;

namespace meridex {

struct ShapedQuery;
struct VoucherPrint;

// The print hand-over of the voucher print-outs and the receipt and payment notes: while a
// print-out is shown, Parent::DocType holds the document kind and Parent::VoucherRst its rows;
// the print-out itself gets them, with the heading values, as plain values (VoucherPrint), and
// its end closes and clears VoucherRst.

// The hand-over's opening half: DocType := docType and VoucherRst := the rows of query. A
// failure is shown and leaves VoucherRst cleared; returns whether the rows are there.
bool openVoucherData(QWidget *window, int docType, const ShapedQuery &query);
// The print-out's values over the open hand-over.
VoucherPrint handedOverVoucher();
// Shows the voucher print-out of DocType over VoucherRst, modally; a kind without a voucher
// print-out shows nothing and releases the hand-over.
void showVoucherPrintOut(QWidget *window);

// For one saved document: DocType := kind, VoucherRst := its voucher, then the print-out. A
// failure to read the voucher is shown and nothing is printed; returns whether it was shown.
bool printDocumentVoucher(QWidget *window, int kind, qint64 tranNo);
// The same for the note of a saved cash or bank voucher (petty: RecPayPetty).
bool printReceiptNote(QWidget *window, int kind, qint64 tranNo, bool petty);

} // namespace meridex

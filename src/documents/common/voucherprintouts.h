#pragma once

#include <memory>

class QWidget;

namespace meridex {

class Report;

// The voucher print-outs every posting document prints, and the print hand-over that feeds
// them. The print-outs read Parent::DocType (the title), Parent::VoucherRst (the data: parent
// rows with the chapter `ChildCmd` of account lines, see VoucherData::voucher()), the company
// heading, the currency symbol and the user from Parent when they initialise, and close and
// clear Parent::VoucherRst when they end.

// Cash and bank receipts and payments and journal vouchers: lines with their narration.
std::unique_ptr<Report> Voucher1();
// Trading, stock and production documents: lines without narration.
std::unique_ptr<Report> Voucher2();

// Shows the voucher print-out of Parent::DocType over Parent::VoucherRst; a kind without a
// voucher print-out shows nothing.
void showVoucherPrintOut(QWidget *window);

// The print hand-over for one saved document: DocType := kind, VoucherRst := the voucher of
// tranNo, then the print-out, modally. A failure to read the voucher is shown and nothing is
// printed; returns whether the print-out was shown.
bool printDocumentVoucher(QWidget *window, int kind, qint64 tranNo);

} // namespace meridex

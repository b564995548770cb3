#pragma once

#include <memory>

class QWidget;

namespace meridex {

class Report;

// The receipt and payment notes of the cash and bank vouchers, fed through the print hand-over
// (Parent::DocType 38, 39, 28 or 29; Parent::VoucherRst), closing and clearing
// Parent::VoucherRst when they end.

// The note of a party receipt or payment: one page per row of a flat record set (see
// VoucherData::partyNote()), with a row per deduction that is not zero.
std::unique_ptr<Report> RecPay();
// The note of a petty receipt or payment: the voucher with its credited (receipt) or debited
// (payment) accounts (see VoucherData::pettyNote()).
std::unique_ptr<Report> RecPayPetty();

// The hand-over for a saved voucher of kind 38, 39, 28 or 29: DocType := kind, VoucherRst :=
// the note's data, then the note, modally. A failure to read the voucher is shown and nothing
// is printed.
bool printReceiptNote(QWidget *window, int kind, qint64 tranNo, bool petty);

} // namespace meridex

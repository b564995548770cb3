#pragma once

#include "documents/common/voucherprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The receipt and payment notes of the cash and bank vouchers (kinds 38, 39, 28 and 29), from
// plain values; the print hand-over that feeds them is in voucherhandover.h.

// The note of a party receipt or payment: one page per row of a flat set (see
// VoucherData::partyNote()), with a row per deduction that is not zero.
std::unique_ptr<Report> RecPay(const VoucherPrint &print);
// The note of a petty receipt or payment: the voucher with its credited (receipt) or debited
// (payment) accounts (see VoucherData::pettyNote()).
std::unique_ptr<Report> RecPayPetty(const VoucherPrint &print);

} // namespace meridex

#pragma once

#include "documents/common/voucherprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The voucher print-outs every posting document prints, from plain values: the kind (title and
// middle signature), the heading values, and the rows (parent rows with the chapter `ChildCmd`
// of account lines, see VoucherData::voucher()). The print hand-over that feeds them is in
// voucherhandover.h.

// Cash and bank receipts and payments and journal vouchers: lines with their narration.
std::unique_ptr<Report> Voucher1(const VoucherPrint &print);
// Trading, stock and production documents: lines without narration.
std::unique_ptr<Report> Voucher2(const VoucherPrint &print);
// The print-out of the kind's voucher; nullptr for a kind without one.
std::unique_ptr<Report> voucherPrintOut(const VoucherPrint &print);

} // namespace meridex

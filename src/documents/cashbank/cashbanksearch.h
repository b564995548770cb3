#pragma once

#include "documents/common/documentsearch.h"

namespace meridex {

struct CashBankKind;

// The search windows of the cash and bank vouchers (FindBankReceipts, FindCashReceipts,
// FindBankPayments, FindCashPayments): the one DocumentSearch configured by the voucher's kind.
SearchDescriptor cashBankSearch(const CashBankKind &kind);

// The search window of a kind as the window registry opens it: a chosen voucher opens in the
// kind's window (opened first when it is not open).
QWidget *openCashBankSearch(int kind);

} // namespace meridex

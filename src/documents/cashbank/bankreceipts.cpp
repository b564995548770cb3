// The BankReceipts window: the cash and bank voucher of kind DocKind::BankReceipt.
#include "documents/cashbank/cashbankwindow.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredBankReceipts =
    WindowRegistry::add(QStringLiteral("BankReceipts"), WindowKind::Child,
                        [] { return new CashBankWindow(DocKind::BankReceipt); });
} // namespace
} // namespace meridex

// The CashReceipts window: the cash and bank voucher of kind DocKind::CashReceipt.
#include "documents/cashbank/cashbankwindow.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredCashReceipts =
    WindowRegistry::add(QStringLiteral("CashReceipts"), WindowKind::Child,
                        [] { return new CashBankWindow(DocKind::CashReceipt); });
} // namespace
} // namespace meridex

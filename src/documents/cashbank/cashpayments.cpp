// The CashPayments window: the cash and bank voucher of kind DocKind::CashPayment.
#include "documents/cashbank/cashbankwindow.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredCashPayments =
    WindowRegistry::add(QStringLiteral("CashPayments"), WindowKind::Child,
                        [] { return new CashBankWindow(DocKind::CashPayment); });
} // namespace
} // namespace meridex

// The BankPayments window: the cash and bank voucher of kind DocKind::BankPayment.
#include "documents/cashbank/cashbankwindow.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredBankPayments =
    WindowRegistry::add(QStringLiteral("BankPayments"), WindowKind::Child,
                        [] { return new CashBankWindow(DocKind::BankPayment); });
} // namespace
} // namespace meridex

// The FindBankPayments window: the search of the cash and bank vouchers of kind DocKind::BankPayment.
#include "documents/cashbank/cashbanksearch.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredFindBankPayments =
    WindowRegistry::add(QStringLiteral("FindBankPayments"), WindowKind::Modal,
                        [] { return openCashBankSearch(DocKind::BankPayment); });
} // namespace
} // namespace meridex

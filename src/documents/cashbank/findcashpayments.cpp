// The FindCashPayments window: the search of the cash and bank vouchers of kind DocKind::CashPayment.
#include "documents/cashbank/cashbanksearch.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredFindCashPayments =
    WindowRegistry::add(QStringLiteral("FindCashPayments"), WindowKind::Modal,
                        [] { return openCashBankSearch(DocKind::CashPayment); });
} // namespace
} // namespace meridex

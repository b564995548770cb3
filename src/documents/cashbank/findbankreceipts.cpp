// The FindBankReceipts window: the search of the cash and bank vouchers of kind DocKind::BankReceipt.
#include "documents/cashbank/cashbanksearch.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredFindBankReceipts =
    WindowRegistry::add(QStringLiteral("FindBankReceipts"), WindowKind::Modal,
                        [] { return openCashBankSearch(DocKind::BankReceipt); });
} // namespace
} // namespace meridex

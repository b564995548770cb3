// The FindCashReceipts window: the search of the cash and bank vouchers of kind DocKind::CashReceipt.
#include "documents/cashbank/cashbanksearch.h"
#include "base/documentkinds.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredFindCashReceipts =
    WindowRegistry::add(QStringLiteral("FindCashReceipts"), WindowKind::Modal,
                        [] { return openCashBankSearch(DocKind::CashReceipt); });
} // namespace
} // namespace meridex

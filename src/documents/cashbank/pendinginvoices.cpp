// The PendingInvoices window: the pending list of the receivables for the voucher Parent::DocType names.
#include "documents/cashbank/pendinglist.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredPendingInvoices =
    WindowRegistry::add(QStringLiteral("PendingInvoices"), WindowKind::Modal,
                        [] { return PendingList::forDocType(CountingRules::Side::Receivables); });
} // namespace
} // namespace meridex

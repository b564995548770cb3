// The PendingBills window: the pending list of the payables for the voucher Parent::DocType names.
#include "documents/cashbank/pendinglist.h"
#include "platform/ui/windowregistry.h"

namespace meridex {
namespace {
const bool registeredPendingBills =
    WindowRegistry::add(QStringLiteral("PendingBills"), WindowKind::Modal,
                        [] { return PendingList::forDocType(CountingRules::Side::Payables); });
} // namespace
} // namespace meridex

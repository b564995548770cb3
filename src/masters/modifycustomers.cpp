// The customers editor: the account editor fixed to main type 120, with the customers' regions,
// business sector, account manager and credit terms (its AccountGroup, accountgroup.cpp).
#include "masters/accounteditor.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredModifyCustomers =
    WindowRegistry::add(QStringLiteral("ModifyCustomers"), WindowKind::Modal,
                        [] { return new AccountEditor(AccountGroupKind::Customers); });

} // namespace

} // namespace meridex

// The bank accounts editor: the account editor fixed to main type 110, whose account names are
// built from the bank and the account number (its AccountGroup, accountgroup.cpp).
#include "masters/accounteditor.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredModifyBanks =
    WindowRegistry::add(QStringLiteral("ModifyBanks"), WindowKind::Modal,
                        [] { return new AccountEditor(AccountGroupKind::Banks); });

} // namespace

} // namespace meridex

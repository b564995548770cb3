// The vendors and suppliers editor: the account editor fixed to main type 210, with the
// customers' contact and tax details but none of their customer-only ones (its AccountGroup,
// accountgroup.cpp).
#include "masters/accounteditor.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredModifySuppliers =
    WindowRegistry::add(QStringLiteral("ModifySuppliers"), WindowKind::Modal,
                        [] { return new AccountEditor(AccountGroupKind::Suppliers); });

} // namespace

} // namespace meridex

/*
 * Registers the reorder level window, which is the bulk settings base opened with the
 * ReorderLevels kind and no commands of its own.
 */
#include "masters/invreordersettings.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredInvReorderSettings = WindowRegistry::add(
    QStringLiteral("InvReorderSettings"), WindowKind::Modal, [] { return new InvReorderSettings; });

} // namespace

InvReorderSettings::InvReorderSettings(QWidget *parent)
    : InvBulkSettings(BulkItemSettings::Kind::ReorderLevels, parent)
{
}

} // namespace meridex

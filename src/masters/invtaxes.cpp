/*
 * Registers the tax rate window and adds one command that writes a single typed rate to Tax1Rate.
 * The function ignores its row argument because the new value does not depend on what the item
 * held before.
 */
#include "masters/invtaxes.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredInvTaxes =
    WindowRegistry::add(QStringLiteral("InvTaxes"), WindowKind::Modal, [] { return new InvTaxes; });

} // namespace

InvTaxes::InvTaxes(QWidget *parent) : InvBulkSettings(BulkItemSettings::Kind::Taxes, parent)
{
    const Command updateGst =
        addCommand(QStringLiteral("Set                  % rate on all Items."), 10,
                   QStringLiteral("Update GST"), 1400, BulkItemSettings::checkTaxRate,
                   QStringLiteral("Tax1Rate"), [](int, double rate) { return rate; });
    TaxLbl = updateGst.label;
    TaxTxt = updateGst.box;
    UpdateGST = updateGst.button;
}

} // namespace meridex

#include "masters/invtaxes.h"

#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("InvTaxes"), WindowKind::Modal,
                                            [] { return new InvTaxes; });

} // namespace

InvTaxes::InvTaxes(QWidget *parent)
    : InvBulkSettings(BulkItemSettings::Kind::Taxes, parent)
{
    TaxLbl = new QLabel(QStringLiteral("Set                  % rate on all Items."), this);
    placeTwips(TaxLbl, 6300, 600, 4400, 285);
    TaxTxt = new QLineEdit(this);
    TaxTxt->setMaxLength(10);
    placeTwips(TaxTxt, 6660, 570, 720, 315);
    UpdateGST = CatalogueEditor::makeButton(this, QStringLiteral("Update GST"), 6300, 1020, 1400);
    connect(UpdateGST, &QPushButton::clicked, this, &InvTaxes::updateGst);
}

void InvTaxes::updateGst()
{
    if (!passes(BulkItemSettings::checkTaxRate(TaxTxt->text()), TaxTxt))
        return;
    const double rate = *InventoryCatalogue::numeric(TaxTxt->text());
    setEveryRow(QStringLiteral("Tax1Rate"), [rate](int) { return rate; });
}

} // namespace meridex

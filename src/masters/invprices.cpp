#include "masters/invprices.h"

#include "domain/money.h"
#include "masters/catalogueeditor.h"
#include "masters/inventorycatalogue.h"
#include "platform/ui/geometry.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("InvPrices"), WindowKind::Modal,
                                            [] { return new InvPrices; });

} // namespace

InvPrices::InvPrices(QWidget *parent)
    : InvBulkSettings(BulkItemSettings::Kind::Prices, parent)
{
    ProfitLbl = new QLabel(QStringLiteral("Set                  % Profit Margin on Purchase Price of all Items."), this);
    placeTwips(ProfitLbl, 6300, 600, 4400, 285);
    ProfitTxt = new QLineEdit(this);
    ProfitTxt->setMaxLength(2);
    placeTwips(ProfitTxt, 6660, 570, 720, 315);
    UpdateBttn = CatalogueEditor::makeButton(this, QStringLiteral("Update"), 6300, 1020);
    connect(UpdateBttn, &QPushButton::clicked, this, &InvPrices::update);
}

void InvPrices::update()
{
    if (!passes(BulkItemSettings::checkMargin(ProfitTxt->text()), ProfitTxt))
        return;
    const double margin = *InventoryCatalogue::numeric(ProfitTxt->text());
    setEveryRow(QStringLiteral("sellingprice"), [this, margin](int row) {
        const QVariant price =
            BulkItemSettings::sellingPriceWithMargin(model()->value(row, QStringLiteral("purchaseprice")), margin);
        return price.isNull() ? price : QVariant(Money::roundStored(price.toDouble()));
    });
}

} // namespace meridex

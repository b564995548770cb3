/*
 * Registers the price settings window and adds one command that sets selling prices from a margin
 * on the purchase price. The base class receives the check, the target column and a function that
 * it gives a row and the margin.
 */
#include "masters/invprices.h"

#include "base/money.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredInvPrices = WindowRegistry::add(QStringLiteral("InvPrices"), WindowKind::Modal,
                                                     [] { return new InvPrices; });

} // namespace

InvPrices::InvPrices(QWidget *parent) : InvBulkSettings(BulkItemSettings::Kind::Prices, parent)
{
    const Command update = addCommand(
        QStringLiteral("Set                  % Profit Margin on Purchase Price of all Items."), 2,
        QStringLiteral("Update"), 1000, BulkItemSettings::checkMargin,
        QStringLiteral("sellingprice"), [this](int row, double margin) {
            const QVariant price = BulkItemSettings::sellingPriceWithMargin(
                model()->value(row, QStringLiteral("purchaseprice")), margin);
            return price.isNull() ? price : QVariant(Money::roundStored(price.toDouble()));
        });
    ProfitLbl = update.label;
    ProfitTxt = update.box;
    UpdateBttn = update.button;
}

} // namespace meridex

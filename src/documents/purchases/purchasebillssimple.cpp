#include "documents/purchases/purchasebillssimple.h"

#include "documents/purchases/findpurchasessimple.h"
#include "documents/purchases/purchasebill.h"
#include "domain/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("PurchaseBillsSimple"),
                                            WindowKind::Child,
                                            [] { return new PurchaseBillsSimple; });

} // namespace

DocumentDescriptor PurchaseBillsSimple::nonTaxDescriptor()
{
    DocumentDescriptor descriptor = billDescriptor();
    descriptor.kind = PurchaseBill::NonTaxKind;
    descriptor.caption = QStringLiteral("Purchases (Non Tax)");
    descriptor.postRight = Rights::PostPurchasesNonTax;
    descriptor.viewRight = Rights::BrowsePurchasesNonTax;
    return descriptor;
}

TradingSetup PurchaseBillsSimple::nonTaxSetup()
{
    TradingSetup setup = billSetup();
    setup.heading = QStringLiteral("PURCHASES (NON TAX)");
    setup.highlightNumber = true;
    setup.taxColumns = false;
    setup.carriageMessage = true;
    return setup;
}

PurchaseBillsSimple::PurchaseBillsSimple(QWidget *parent)
    : PurchaseBills(nonTaxDescriptor(), nonTaxSetup(), parent)
{
}

PurchaseBillsSimple::~PurchaseBillsSimple() = default;

void PurchaseBillsSimple::printDocument()
{
}

void PurchaseBillsSimple::find()
{
    FindPurchasesSimple search(this, this);
    search.exec();
}

} // namespace meridex

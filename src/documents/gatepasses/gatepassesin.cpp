#include "documents/gatepasses/gatepassesin.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/gatepasses/findigp.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/gatepasses/igpprintout.h"
#include "documents/purchases/purchasebill.h"
#include "domain/session.h"
#include "platform/report/report.h"
#include "platform/ui/windowregistry.h"

#include <QPushButton>

namespace meridex {

namespace {

// The pass's side of the shared delivery window: the vendor's challan, and under it the
// purchase order the goods answer (whose date is looked up); the 22 columns of the grid with
// the goods shown, the money (the item's purchase price, amounts, discounts and taxes) kept
// hidden for the bills made from the pass.
DeliverySetup passSetup()
{
    DeliverySetup pass;
    pass.kind = GatePassIn::Kind;
    pass.caption = QStringLiteral("Inwards Gate Passes");
    pass.heading = QStringLiteral("INWARDS GATE PASSES");
    pass.openRight = Rights::InwardsGatePasses;
    pass.browseRight = Rights::BrowseInwardsGatePasses;
    pass.conversionSide = &GatePassIn::routes();
    pass.direction = StockDirection::In;
    pass.firstReference = QStringLiteral("Delivery Challan No.");
    pass.secondReference = QStringLiteral("Purchase Order No.");
    pass.orderReference = 2;
    pass.orderDate = [](const Connection &connection, const CountingRules::Scope &scope,
                        const QString &number, QString *error) {
        return PurchaseBill::purchaseOrderDate(connection, scope, number, error);
    };
    pass.partyTitle = QStringLiteral("Vendor");
    pass.newPartyCaption = QStringLiteral("New Vendor");
    pass.partyEditor = QStringLiteral("ModifySuppliers");
    pass.walkInParty = 0; // the vendor's name comes only from its account
    pass.grid.totalField = QStringLiteral("StockIn");
    pass.grid.priceField = QStringLiteral("PurchasePrice");
    pass.grid.warnShortStock = false;
    pass.grid.batchesFromStock = false; // goods coming in: batches and expiries typed freely
    // A batch the item has had joins it, with the expiry it came in with.
    pass.grid.knownBatchTakesExpiry = true;
    pass.columnWidths = {{ItemGrid::ItemCodeCol, 1095}, {ItemGrid::ItemNameCol, 3555},
                         {ItemGrid::BatchNoCol, 1200},  {ItemGrid::ExpiryCol, 1200},
                         {ItemGrid::PacksCol, 1200},    {ItemGrid::PackPcsCol, 1200},
                         {ItemGrid::UnitCol, 1005},     {ItemGrid::PackingCol, 3375}};
    pass.remarksLength = 250;
    pass.conversions
        << DeliverySetup::Conversion{ConversionTarget::into(DocKind::PurchaseTaxBill,
                                                            GatePassesIn::ConvertToTaxBill),
                                     1900}
        << DeliverySetup::Conversion{
               ConversionTarget::into(DocKind::PurchaseBill, GatePassesIn::ConvertToBill), 1500};
    return pass;
}

} // namespace

GatePassesIn::GatePassesIn(QWidget *parent) : DeliveryWindow(passSetup(), parent)
{
    ConvertBttn3 = mConvertButtons[0];
    ConvertTimerInvoice = mConvertTimers[0];
    ConvertBttn4 = mConvertButtons[1];
    ConvertTimerInvoice2 = mConvertTimers[1];
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        FindIGP search(this, this);
        search.exec();
    });
    load();
}

GatePassesIn::~GatePassesIn() = default;

SaveCheck GatePassesIn::checkDocument(const DocumentInputs &inputs)
{
    GatePassIn::Values v = values();
    return GatePassIn::check(connection(), v, inputsOf(inputs));
}

std::optional<SavedDocument> GatePassesIn::saveDocument(const SaveContext &context, QString *error)
{
    SaveContext passContext = context;
    passContext.invLedger = session().StockMovement.keptOut(GatePassIn::Kind);
    GatePassIn::Values v = values();
    const auto saved = GatePassIn::save(connection(), v, passContext, conversionRequest(), error);
    if (!saved)
        return std::nullopt;
    setConverted(saved->converted);
    return *saved;
}

std::unique_ptr<Report> GatePassesIn::printOut(const DeliveryDocument::PrintForm &form)
{
    return IgpPrintOut::IGP(form);
}

namespace {

const bool registeredGatePassesIn = WindowRegistry::add(
    QStringLiteral("GatePassesIn"), WindowKind::Child, [] { return new GatePassesIn(); });

} // namespace

} // namespace meridex

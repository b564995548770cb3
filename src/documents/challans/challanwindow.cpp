/*
 * Turns a ChallanSetup into the DeliverySetup the base delivery window is built from, then gives
 * names to the base's convert buttons and timers and loads the window. The check, save and print
 * overrides pass the window's values or form on to Challan and ChallanPrintOut, with the Kind in
 * the setup deciding what differs between a challan and a gate pass. The constructor finds each
 * button by its place in the conversion list, so that list and the constructor have to be changed
 * together.
 */
#include "documents/challans/challanwindow.h"

#include "base/documentkinds.h"
#include "documents/challans/challan.h"
#include "documents/challans/challanprintout.h"
#include "domain/session.h"
#include "documents/sales/saleinvoice.h"
#include "platform/report/report.h"

#include <QPushButton>

namespace meridex {

using SaleConversion::Target;

namespace {

// The challan's side of the shared delivery window: the customer's order reference (whose
// date is looked up), a gate pass's challan, the 22 columns of the grid with items, batches
// and quantities shown, the money kept hidden.
DeliverySetup deliverySetup(const ChallanSetup &setup)
{
    // setup.kind must be set: it is dereferenced here without a test, and again by kind() later,
    // so the Kind has to outlive the window.
    const Challan::Kind &kind = *setup.kind;
    DeliverySetup delivery;
    delivery.kind = kind.kind;
    delivery.caption = setup.caption;
    delivery.heading = setup.heading;
    delivery.openRight = setup.openRight;
    delivery.browseRight = setup.browseRight;
    delivery.conversionSide = &SaleConversion::routes();
    delivery.direction = StockDirection::Out;
    delivery.firstReference = QStringLiteral("Purchase Order No.");
    // challanReference marks the gate pass: it adds the second reference here, turns off
    // secondConvertedLabel below and picks the OGP layout in printOut().
    if (kind.challanReference)
        delivery.secondReference = QStringLiteral("Delivery Challan No.");
    delivery.orderReference = 1;
    // The date comes from the sale invoice's own order look-up, asked for a Pattern match; error
    // goes straight through for that look-up to fill.
    delivery.orderDate = [](const Connection &connection, const CountingRules::Scope &scope,
                            const QString &number, QString *error) {
        return SaleInvoice::saleOrderDate(connection, scope, number, error,
                                          SaleInvoice::OrderMatch::Pattern);
    };
    delivery.secondConvertedLabel = !kind.challanReference;
    delivery.partyTitle = QStringLiteral("Customer");
    delivery.newPartyCaption = QStringLiteral("New Customer");
    delivery.partyEditor = QStringLiteral("ModifyCustomers");
    delivery.walkInParty = SaleInvoice::WalkInCustomer;
    delivery.grid.typedWildcards = true; // "%" and "_" typed into the item code narrow
    // The shown columns fit the grid beside its row numbers and scroll bar.
    delivery.columnWidths = {{ItemGrid::ItemCodeCol, 1200}, {ItemGrid::ItemNameCol, 5200},
                             {ItemGrid::BatchNoCol, 1300},  {ItemGrid::ExpiryCol, 1300},
                             {ItemGrid::PacksCol, 1100},    {ItemGrid::PackPcsCol, 1000},
                             {ItemGrid::UnitCol, 900},      {ItemGrid::PackingCol, 2000}};
    delivery.historyPanel = true;
    delivery.batchBalances = true;
    // The gate pass conversion has to be added before the other two, because the constructor
    // expects it at index 0 whenever this same test on targets holds.
    if (kind.targets.contains(Target::OutwardGatePass)) {
        delivery.conversions << DeliverySetup::Conversion{
            ConversionTarget::into(DocKind::OutwardGatePass, ChallanWindow::ConvertToGatePass)};
        delivery.printSettings = true;
    }
    // Added for both kinds without consulting targets, the tax invoice before the plain invoice;
    // the constructor relies on that order too.
    delivery.conversions << DeliverySetup::Conversion{ConversionTarget::into(
                                                          DocKind::SalesTaxInvoice,
                                                          ChallanWindow::ConvertToTaxInvoice),
                                                      1700}
                         << DeliverySetup::Conversion{ConversionTarget::into(
                                DocKind::SaleInvoice, ChallanWindow::ConvertToInvoice)};
    return delivery;
}

} // namespace

// The base is built before mSetup exists, which is why deliverySetup() is a free function working
// on the parameter. mSetup then keeps a copy for kind() and the Find button.
ChallanWindow::ChallanWindow(const ChallanSetup &setup, QWidget *parent)
    : DeliveryWindow(deliverySetup(setup), parent), mSetup(setup)
{
    // With a gate pass target the buttons are 0 gate pass, 1 tax invoice, 2 sale invoice, so
    // offset is 1; without it the invoices sit at 0 and 1. In that case ConvertBttn5 and
    // ConvertTimerOGP stay null, and code using them must test for it.
    const int offset = kind().targets.contains(Target::OutwardGatePass) ? 1 : 0;
    if (offset == 1) {
        ConvertBttn5 = mConvertButtons[0];
        ConvertTimerOGP = mConvertTimers[0];
    }
    ConvertBttn3 = mConvertButtons[offset];
    ConvertTimerInvoice = mConvertTimers[offset];
    ConvertBttn4 = mConvertButtons[offset + 1];
    ConvertTimerInvoice2 = mConvertTimers[offset + 1];
    // An empty std::function throws when called, so a setup without a find makes the click do
    // nothing.
    connect(EditBttn, &QPushButton::clicked, this, [this] {
        if (mSetup.find)
            mSetup.find(this);
    });
    load();
}

ChallanWindow::~ChallanWindow() = default;

SaveCheck ChallanWindow::checkDocument(const DocumentInputs &inputs)
{
    Challan::Values v = values();
    return Challan::check(kind(), connection(), v, inputsOf(inputs));
}

// Saves through Challan::save() and returns nothing when that fails, with error handed to it for
// the reason. A conversion is passed along only if conversionRequest() gives one, so the document
// and what is made from it go into the same call.
std::optional<SavedDocument> ChallanWindow::saveDocument(const SaveContext &context, QString *error)
{
    // The caller's context is const, so invLedger is set on a copy, from what the session's
    // StockMovement answers for this kind.
    SaveContext challanContext = context;
    challanContext.invLedger = session().StockMovement.keptOut(kind().kind);
    std::optional<SaleConversion::Request> conversion;
    if (const auto asked = conversionRequest())
        conversion = SaleConversion::Request::of(*asked);
    Challan::Values v = values();
    const auto saved = Challan::save(kind(), connection(), v, challanContext, conversion, error);
    if (!saved)
        return std::nullopt;
    // Reached only after a successful save, so a failed one does not change what the window holds
    // as converted.
    setConverted(saved->converted);
    return *saved;
}

std::unique_ptr<Report> ChallanWindow::printOut(const DeliveryDocument::PrintForm &form)
{
    return kind().challanReference ? ChallanPrintOut::OGP(form)
                                   : ChallanPrintOut::DeliveryChallan(form);
}

} // namespace meridex

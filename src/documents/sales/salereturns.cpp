#include "documents/sales/salereturns.h"

#include "documents/common/returnnote.h"
#include "documents/sales/findsreturns.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registered = WindowRegistry::add(QStringLiteral("SaleReturns"), WindowKind::Child,
                                            [] { return new SaleReturns; });

} // namespace

DocumentDescriptor SaleReturns::noteDescriptor()
{
    DocumentDescriptor descriptor;
    descriptor.kind = ReturnNote::sideOf(TradeSide::Sale).kind;
    descriptor.caption = QStringLiteral("Sale Returns / Credit Notes");
    descriptor.blankRows = 100;
    descriptor.postRight = Rights::PostSaleReturnsCreditNotes;
    descriptor.viewRight = Rights::BrowseSaleReturnsCreditNotes;
    descriptor.voucherAfterSave = SaveAndVoucher;
    return descriptor;
}

ReturnWindowSetup SaleReturns::noteSetup()
{
    const ReturnNote::Side &side = ReturnNote::sideOf(TradeSide::Sale);
    ReturnWindowSetup setup;
    TradingSetup &t = setup.trading;
    t.side = TradeSide::Sale;
    t.heading = QStringLiteral("SALE RETURNS / CREDIT NOTES");
    t.referencesTop = 1410;
    t.d1Caption = QStringLiteral("Sale Invoice No.");
    t.accountTop = 2490;
    t.accountCaption = QStringLiteral("Income Account");
    t.accountLevel1 = 400;
    t.accountListTop = 3240;
    t.defaultAccount = side.defaultAccount;
    t.partyCaption = QStringLiteral("Customer");
    t.newPartyCaption = QStringLiteral("New Customer");
    t.partyEditor = QStringLiteral("ModifyCustomers");
    t.cashParty = side.cashParty;
    t.receivedCaption = QStringLiteral("Amount Paid ");
    t.carriageMessage = true;
    // Goods come back in, at the item's selling price, in any batch typed; a batch the item's
    // lines know takes its expiry.
    t.grid.totalField = QStringLiteral("StockIn");
    t.grid.priceField = QStringLiteral("SellingPrice");
    t.grid.warnShortStock = false;
    t.grid.batchesFromStock = false;
    t.grid.knownBatchTakesExpiry = true;
    setup.noteTypeCaption = QStringLiteral("Nature of Credit Note");
    setup.noteTypes = {QStringLiteral("Sale Return (Increases Inventory)"),
                       QStringLiteral("Rate Adjustment (No Change in Inventory)")};
    setup.printOut = ReturnPrintOuts::SReturn;
    return setup;
}

SaleReturns::SaleReturns(QWidget *parent)
    : ReturnWindow(noteDescriptor(), noteSetup(), parent)
{
    D1Dt = returnedDatePicker();
}

SaleReturns::~SaleReturns() = default;

void SaleReturns::find()
{
    FindSReturns search(this, this);
    search.exec();
}

} // namespace meridex

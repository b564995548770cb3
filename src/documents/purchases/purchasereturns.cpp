/*
 * Sets up the shared return window for the supplier side. Two static methods take the sale
 * return's descriptor and setup and overwrite what differs, and the constructor hands both to
 * ReturnWindow. Apart from these settings the class only chooses which search find() opens.
 */
#include "documents/purchases/purchasereturns.h"

#include "documents/common/returnnote.h"
#include "documents/purchases/findpreturns.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredPurchaseReturns = WindowRegistry::add(
    QStringLiteral("PurchaseReturns"), WindowKind::Child, [] { return new PurchaseReturns; });

} // namespace

// The sale return window's descriptor and setup, with what the supplier side does differently.
DocumentDescriptor PurchaseReturns::noteDescriptor()
{
    // Works on a copy, so a field not set below keeps the sale return's value. A field added there
    // with sale wording or a sale right needs its own line here.
    DocumentDescriptor descriptor = ReturnWindow::saleNoteDescriptor();
    descriptor.kind = ReturnNote::sideOf(TradeSide::Purchase).kind;
    descriptor.caption = QStringLiteral("Purchase Returns / Debit Notes");
    descriptor.windowRight = Rights::PurchaseReturnsDebitNotes;
    descriptor.postRight = Rights::PostPurchaseReturnsDebitNotes;
    descriptor.viewRight = Rights::BrowsePurchaseReturnsDebitNotes;
    return descriptor;
}

ReturnWindowSetup PurchaseReturns::noteSetup()
{
    const ReturnNote::Side &side = ReturnNote::sideOf(TradeSide::Purchase);
    ReturnWindowSetup setup = ReturnWindow::saleNoteSetup();
    // A reference into setup: the assignments through t change the object that is returned.
    TradingSetup &t = setup.trading;
    t.side = TradeSide::Purchase;
    t.heading = QStringLiteral("PURCHASE RETURNS / DEBIT NOTES");
    // The vendor's invoice above the returned bill, whose number fills it.
    t.d1Caption = QStringLiteral("Vendor Invoice No.");
    t.d2Caption = QStringLiteral("Purchase No.");
    t.accountTop = 2850;
    t.accountCaption = QStringLiteral("Expense Account");
    t.accountLevel1 = 500;
    t.accountListTop = 3600;
    // This account and the cash party below come from the same Side that gives noteDescriptor its
    // kind, so window and ReturnNote stay in step.
    t.defaultAccount = side.defaultAccount;
    t.partyCaption = QStringLiteral("Vendor");
    t.newPartyCaption = QStringLiteral("New Vendor");
    t.partyEditor = QStringLiteral("ModifySuppliers");
    t.cashParty = side.cashParty;
    t.receivedCaption = QStringLiteral("Amount Received ");
    // Goods go back out, at the item's purchase price.
    t.grid.totalField = QStringLiteral("StockOut");
    t.grid.priceField = QStringLiteral("PurchasePrice");
    setup.noteTypeCaption = QStringLiteral("Nature of Debit Note");
    setup.noteTypes = {QStringLiteral("Purchase Return (Reduces Inventory)"),
                       QStringLiteral("Rate Adjustment (No Change in Inventory)")};
    setup.printOut = ReturnPrintOuts::PReturn;
    return setup;
}

PurchaseReturns::PurchaseReturns(QWidget *parent)
    : ReturnWindow(noteDescriptor(), noteSetup(), parent)
{
}

PurchaseReturns::~PurchaseReturns() = default;

void PurchaseReturns::find()
{
    FindPReturns search(this, this);
    search.exec();
}

} // namespace meridex

/*
 * Turns the purchase bill window into the one without tax by changing the descriptor and the
 * setup, and replaces only the printing and the search. Checking, saving and deleting stay with
 * PurchaseBills, which tells the bills apart by the descriptor's kind.
 */
#include "documents/purchases/purchasebillssimple.h"

#include "documents/common/printouts.h"
#include "documents/purchases/findpurchasessimple.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/simplebillprintout.h"
#include "base/formats.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredPurchaseBillsSimple =
    WindowRegistry::add(QStringLiteral("PurchaseBillsSimple"), WindowKind::Child,
                        [] { return new PurchaseBillsSimple; });

} // namespace

DocumentDescriptor PurchaseBillsSimple::nonTaxDescriptor()
{
    // Starts from the tax bill's values, so the 500 blank rows and the voucher step after saving
    // carry over.
    DocumentDescriptor descriptor = billDescriptor();
    descriptor.kind = PurchaseBill::NonTaxKind;
    descriptor.caption = QStringLiteral("Purchases (Non Tax)");
    descriptor.windowRight = Rights::PurchasesNonTax;
    descriptor.postRight = Rights::PostPurchasesNonTax;
    descriptor.viewRight = Rights::BrowsePurchasesNonTax;
    return descriptor;
}

TradingSetup PurchaseBillsSimple::nonTaxSetup()
{
    // The vendor captions, the default account and the grid's purchase settings are kept from the
    // tax window.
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

// The printed bill reads the boxes, which still hold the saved bill, and its saved lines.
void PurchaseBillsSimple::printDocument()
{
    SimpleBillPrintOut::PrintedBill bill;
    readPrintedValues(*this, bill);
    // These three are read from the boxes here, in addition to what readPrintedValues takes for
    // both windows.
    bill.discount = Formats::parseNumber(Discount->text());
    bill.paid = Formats::parseNumber(Received->text());
    bill.balance = Formats::parseNumber(Balance->text());
    if (!handOverLines(bill.lines, bill.onEnd, descriptor().caption))
        return;
    PrintOuts::show(*SimpleBillPrintOut::PurchaseBill(bill), this);
}

void PurchaseBillsSimple::find()
{
    FindPurchasesSimple search(this, this);
    search.exec();
}

} // namespace meridex

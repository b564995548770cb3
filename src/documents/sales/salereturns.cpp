/*
 * Sets up the shared ReturnWindow as the sale return window, with the descriptor and setup that
 * ReturnWindow keeps for sale notes, and registers it by name.
 */
#include "documents/sales/salereturns.h"

#include "documents/common/returnnote.h"
#include "documents/sales/findsreturns.h"
#include "base/rights.h"
#include "platform/report/report.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredSaleReturns = WindowRegistry::add(
    QStringLiteral("SaleReturns"), WindowKind::Child, [] { return new SaleReturns; });

} // namespace

DocumentDescriptor SaleReturns::noteDescriptor()
{
    return ReturnWindow::saleNoteDescriptor();
}

ReturnWindowSetup SaleReturns::noteSetup()
{
    return ReturnWindow::saleNoteSetup();
}

SaleReturns::SaleReturns(QWidget *parent) : ReturnWindow(noteDescriptor(), noteSetup(), parent) {}

SaleReturns::~SaleReturns() = default;

void SaleReturns::find()
{
    // The search runs modally on the stack, so it is gone when find returns.
    FindSReturns search(this, this);
    search.exec();
}

} // namespace meridex

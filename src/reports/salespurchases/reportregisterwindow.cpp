/*
 * Registers one window class twice, as the sale and as the purchase register, told apart by the
 * Side given to the constructor. The side selects the definition, name, heading and print data,
 * which reach the base class as a Setup before the constructor adds the totals and calls
 * ShowReport().
 */
#include "reports/salespurchases/reportregisterwindow.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

using ReportRegister::Side;

const bool registeredSaleReportRegister =
    WindowRegistry::add(QStringLiteral("SaleReportRegister"), WindowKind::Child,
                        [] { return new ReportRegisterWindow(Side::Sale); });
const bool registeredPurchaseReportRegister =
    WindowRegistry::add(QStringLiteral("PurchaseReportRegister"), WindowKind::Child,
                        [] { return new ReportRegisterWindow(Side::Purchase); });

SalesPurchasesWindow::Setup registerSetup(Side side)
{
    SalesPurchasesWindow::Setup setup;
    setup.side = side;
    setup.name = side == Side::Sale ? QStringLiteral("SaleReportRegister")
                                    : QStringLiteral("PurchaseReportRegister");
    setup.heading = ReportRegister::title(side);
    // The side is captured by value because the function is kept in the setup after this call has
    // returned.
    setup.printData = [side](const ReportParameters &p) {
        return ReportRegister::printData(side, p);
    };
    return setup;
}

} // namespace

ReportRegisterWindow::ReportRegisterWindow(ReportRegister::Side side, QWidget *parent)
    : SalesPurchasesWindow(ReportRegister::definition(side), registerSetup(side), parent)
{
    // The caption goes to column 8, just before the totals at 9 to 12. ShowReport() comes last so
    // that the four fields exist when it runs.
    placeTotalsCaption(8);
    TEx = addGridTotal(QStringLiteral("TEx"), QStringLiteral("TotExAmt"), 9);
    TDisc = addGridTotal(QStringLiteral("TDisc"), QStringLiteral("TotDisc"), 10);
    TGST = addGridTotal(QStringLiteral("TGST"), QStringLiteral("TotGST"), 11);
    TIn = addGridTotal(QStringLiteral("TIn"), QStringLiteral("TotInAmt"), 12);
    ShowReport();
}

ReportRegisterWindow::~ReportRegisterWindow() = default;

} // namespace meridex

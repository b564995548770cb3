/*
 * Serves both item summaries with one window class, entered in the registry under two names that
 * differ only in the side. The side passes from the registered factory to the constructor, which
 * gives the frame a definition and a Setup for it. The sale side then gains two list filters with
 * their checks, and both sides gain totals. ShowReport comes last, when filters, checks and totals
 * are in place.
 */
#include "reports/salespurchases/reportitemwindow.h"

#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>

namespace meridex {

namespace {

using ReportItem::Side;

// The bool only gives the call a place at namespace scope, so that the name is registered during
// static initialisation.
const bool registeredSaleReportItem =
    WindowRegistry::add(QStringLiteral("SaleReportItem"), WindowKind::Child,
                        [] { return new ReportItemWindow(Side::Sale); });
const bool registeredPurchaseReportItem =
    WindowRegistry::add(QStringLiteral("PurchaseReportItem"), WindowKind::Child,
                        [] { return new ReportItemWindow(Side::Purchase); });

// The same number ties a list filter to its check in the constructor, so both uses must change
// together.
constexpr int CategoryBox = 8;
constexpr int BrandBox = 10;

SalesPurchasesWindow::Setup itemSetup(Side side)
{
    SalesPurchasesWindow::Setup setup;
    setup.side = side;
    setup.name = side == Side::Sale ? QStringLiteral("SaleReportItem")
                                    : QStringLiteral("PurchaseReportItem");
    setup.heading = ReportItem::title(side);
    if (side == Side::Sale)
        setup.gridTop = 2880; // room for the category and the brand under the frame's filters
    // The side is captured by value because the function is kept after this call has returned.
    setup.printData = [side](const ReportParameters &p) { return ReportItem::printData(side, p); };
    return setup;
}

} // namespace

ReportItemWindow::ReportItemWindow(ReportItem::Side side, QWidget *parent)
    : SalesPurchasesWindow(ReportItem::definition(side), itemSetup(side), parent)
{
    if (side == Side::Sale) {
        const Connection &db = SignedIn::connection();
        QString error;
        const auto categories = ReportItem::categories(db, &error);
        const auto brands = ReportItem::brands(db, &error);
        // A failed read is reported but does not stop the window; the empty optional still goes to
        // addListFilter.
        if (!categories || !brands)
            Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                               windowTitle());
        // Only the middle number differs between the two lists, 2040 here and 2400 for the brand;
        // both stay below the gridTop of 2880.
        Cat = addListFilter(CategoryBox, QStringLiteral("Category"), categories,
                            QStringLiteral("category"), 120, 2040, 1800);
        BrandList = addListFilter(BrandBox, QStringLiteral("Brand Name"), brands,
                                  QStringLiteral("brand"), 120, 2400, 1800);
        // Runs before the two checks below are added, so it touches only those the frame supplied.
        for (SalesPurchases::Check &check : checks) {
            if (check.box == SalesPurchases::Box::PartyType)
                check.printText = QStringLiteral("Select a valid customer type to print report");
        }
        // Prepending the brand first and the category second leaves the order category, brand,
        // then the frame's checks.
        checks.prepend({BrandBox, QStringLiteral("Invalid Brand"),
                        QStringLiteral("Select a valid brand name to view report"),
                        QStringLiteral("Select a valid brand name to view report")});
        checks.prepend({CategoryBox, QStringLiteral("Invalid Category"),
                        QStringLiteral("Select a valid item category to view report"),
                        QStringLiteral("Select a valid item category to print report")});
    }
    placeTotalsCaption(1);
    TTQ = addGridTotal(QStringLiteral("TTQ"), QStringLiteral("Quantity"), 2);
    TTB = addGridTotal(QStringLiteral("TTB"), QStringLiteral("Bonus"), 3);
    TTG = addGridTotal(QStringLiteral("TTG"), QStringLiteral("TotGrAmt"), 4);
    TTD = addGridTotal(QStringLiteral("TTD"), QStringLiteral("TotDisc"), 5);
    TTT = addGridTotal(QStringLiteral("TTT"), QStringLiteral("TotGST"), 6);
    TTN = addGridTotal(QStringLiteral("TTN"), QStringLiteral("TotAmount"), 7);
    ShowReport();
}

ReportItemWindow::~ReportItemWindow() = default;

} // namespace meridex

/*
 * Registers four report windows by name and builds them from two classes, one listing documents
 * and one listing parties, each serving sales or purchases according to the side it is given. The
 * side selects the report definition, the names and the print data; the base window receives all
 * of these before the constructor body adds the total fields and calls ShowReport.
 */
#include "reports/salespurchases/documentreportwindows.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

using SalesPurchases::Side;

// Runs during static initialisation. The && chain stops at the first add that yields false,
// leaving the names after it unregistered.
const bool registeredDocumentReports =
    WindowRegistry::add(QStringLiteral("SaleReport"), WindowKind::Child,
                        [] { return new DocumentReportWindow(Side::Sale); })
    && WindowRegistry::add(QStringLiteral("PurchaseReport"), WindowKind::Child,
                           [] { return new DocumentReportWindow(Side::Purchase); })
    && WindowRegistry::add(QStringLiteral("SaleReportParty"), WindowKind::Child,
                           [] { return new PartyReportWindow(Side::Sale); })
    && WindowRegistry::add(QStringLiteral("PurchaseReportParty"), WindowKind::Child,
                           [] { return new PartyReportWindow(Side::Purchase); });

SalesPurchasesWindow::Setup documentsSetup(Side side)
{
    SalesPurchasesWindow::Setup setup;
    setup.side = side;
    const bool sale = side == Side::Sale;
    setup.name = sale ? QStringLiteral("SaleReport") : QStringLiteral("PurchaseReport");
    setup.heading = sale ? QStringLiteral("Sale Report") : QStringLiteral("Purchase Report");
    // The side is captured by value because the function outlives this call.
    setup.printData = [side](const ReportParameters &p) {
        return SalesPurchases::documentsPrintData(side, p);
    };
    return setup;
}

SalesPurchasesWindow::Setup partiesSetup(Side side)
{
    SalesPurchasesWindow::Setup setup;
    setup.side = side;
    const bool sale = side == Side::Sale;
    setup.name = sale ? QStringLiteral("SaleReportParty") : QStringLiteral("PurchaseReportParty");
    setup.heading =
        sale ? QStringLiteral("Party Sale Summary") : QStringLiteral("Party Purchase Summary");
    setup.printData = [side](const ReportParameters &p) {
        return SalesPurchases::partiesPrintData(side, p);
    };
    return setup;
}

} // namespace

DocumentReportWindow::DocumentReportWindow(Side side, QWidget *parent)
    : SalesPurchasesWindow(SalesPurchases::byDocument(side), documentsSetup(side), parent)
{
    placeTotalsCaption(2);
    const char *names[] = {"TQty", "TB", "TGr", "TGST", "TDis", "TD", "TFr", "TNet"};
    // Field i totals grid column 3 + i, so TQty takes column 3 and TNet column 10. Reordering the
    // definition's columns shifts the totals, and the bound 8 must match both names and the totals
    // array.
    for (int i = 0; i < 8; ++i)
        totals[i] =
            addGridTotal(QString::fromLatin1(names[i]), definition().columns[3 + i].field, 3 + i);
    ShowReport();
}

PartyReportWindow::PartyReportWindow(Side side, QWidget *parent)
    : SalesPurchasesWindow(SalesPurchases::byParty(side), partiesSetup(side), parent)
{
    placeTotalsCaption(1);
    const char *names[] = {"TotInv", "TotEx", "TotGST", "TotD", "TotDis", "TotFr", "TotInc"};
    // Here the figures start at column 2: TotInv takes column 2 and TotInc column 8.
    for (int i = 0; i < 7; ++i)
        totals[i] =
            addGridTotal(QString::fromLatin1(names[i]), definition().columns[2 + i].field, 2 + i);
    ShowReport();
}

} // namespace meridex

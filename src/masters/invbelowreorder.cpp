/*
 * Puts two mode buttons and a print button around the grid of a ReportWindow, which holds the
 * report itself. The mode buttons set ShowAllMode and then run the report, which reads the mode
 * through the bound "showAll" parameter. Printing builds its own query from the same flag, so
 * paper and screen follow the same choice.
 */
#include "masters/invbelowreorder.h"

#include "domain/session.h"
#include "domain/reorder.h"
#include "masters/catalogueeditor.h"
#include "masters/cataloguereports.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredInvBelowReorder = WindowRegistry::add(
    QStringLiteral("InvBelowReorder"), WindowKind::Child, [] { return new InvBelowReorder; });

} // namespace

InvBelowReorder::InvBelowReorder(QWidget *parent)
    : ReportWindow(CatalogueReports::belowReorderReport(), parent)
{
    using CatalogueEditor::makeButton;
    setObjectName(QStringLiteral("InvBelowReorder"));
    resize(sizeFromTwips(11400, 7800));
    openAtTopLeft(this); // in the top left corner of the main window's client area
    Label2 =
        CatalogueEditor::makeHeading(this, QStringLiteral("Inventory Below Re-Order Quantity"));
    AllBttn = makeButton(this, QStringLiteral("Show All Items"), 120, 480, 1800);
    NonZeroBttn =
        makeButton(this, QStringLiteral("Do Not Show Items With Zero (0) Re-Order Level Quantity"),
                   2040, 480, 5400);
    PrintBttn = makeButton(this, QStringLiteral("Print"), 7560, 480, 1200);
    // The grid comes from the base class; here it is just given its place below the buttons.
    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 120, 960, 11160, 6720);

    // The lambda reads the member when it is called. A value copied here would stay at the initial
    // true and the second button would have no effect.
    bindParameter(QStringLiteral("showAll"), [this] { return ShowAllMode; });
    connect(AllBttn, &QPushButton::clicked, this, &InvBelowReorder::showAll);
    connect(NonZeroBttn, &QPushButton::clicked, this, &InvBelowReorder::showNonZero);
    connect(PrintBttn, &QPushButton::clicked, this, &InvBelowReorder::print);
    // Runs the first report, so it comes last, when the parameter is bound and the grid is placed.
    showAll();
}

void InvBelowReorder::showAll()
{
    ShowAllMode = true;
    ShowReport();
}

void InvBelowReorder::showNonZero()
{
    // The mode has to be set before ShowReport, which picks it up through the bound parameter.
    ShowAllMode = false;
    ShowReport();
}

// Year and company are taken from the session at the moment of printing. The rows go into a record
// set that belongs to the main window, so Parent::instance() must exist by then.
void InvBelowReorder::print()
{
    Parent *parent = Parent::instance();
    CatalogueEditor::showPrintOut(this, parent->DetailRepRst,
                                  CatalogueReports::belowReorderQuery(SignedIn::session().FYID,
                                                                      SignedIn::session().CompanyID,
                                                                      ShowAllMode),
                                  CatalogueReports::defineInvBelowReorderRep);
}

} // namespace meridex

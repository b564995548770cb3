/*
 * Opens four report windows from one class, chosen by a report kind and a side. Both values pick
 * the report definition handed to the base class, and the constructor then builds the filters, the
 * grid and one total box for each total in that definition. The first report runs at the end of
 * construction, once the filters and totals it relies on are in place.
 */
#include "reports/receivables/partylistwindow.h"

#include "domain/session.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reports/receivables/partyfilters.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

using Receivables::Side;
using Kind = PartyListWindow::Report;

// Kind and side are template arguments, so the factory lambda needs no captures and each
// instantiation creates its own variant of the window.
template<Kind K, Side S>
bool addPartyList(const char *name)
{
    return WindowRegistry::add(QString::fromLatin1(name), WindowKind::Child,
                               [] { return new PartyListWindow(K, S); });
}

// Initialising this constant runs the registrations. The && chain stops at the first one that
// returns false, leaving the later names unregistered.
const bool registeredPartyLists =
    addPartyList<Kind::Activity, Side::Receivables>("SaleActivityReportParty")
    && addPartyList<Kind::Activity, Side::Payables>("PurchaseActivityReportParty")
    && addPartyList<Kind::Register, Side::Receivables>("ReceiptReport")
    && addPartyList<Kind::Register, Side::Payables>("PaymentReport");

ReportDefinition definitionOf(Kind report, Side side)
{
    return report == Kind::Activity ? Receivables::activityReport(side)
                                    : Receivables::registerReport(side);
}

} // namespace

PartyListWindow::PartyListWindow(Report report, Side side, QWidget *parent)
    : ReceivablesWindow(definitionOf(report, side), QSize(16200, 8400), parent)
{
    const bool vendor = side == Side::Payables;
    const bool activity = report == Report::Activity;
    setObjectName(
        activity ? (vendor ? QStringLiteral("PurchaseActivityReportParty")
                           : QStringLiteral("SaleActivityReportParty"))
                 : (vendor ? QStringLiteral("PaymentReport") : QStringLiteral("ReceiptReport")));
    const QString heading =
        activity || vendor ? windowTitle() : QStringLiteral("Recovery / Receipt Report");
    addHeading(heading, 6000);
    filters = new PartyFilters(this, side, 120, 540, 1900, 1900);
    addButtons(8400, 1620);

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2040, 16200, 5600);
    const TotalsStrip strip = addTotalsStrip(
        this, 7700, 16200, 450,
        activity ? QString(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol)
                 : QStringLiteral("Totals"),
        75, activity ? 1 : 4);
    strip.frame->setObjectName(QStringLiteral("DetailTotals"));
    MLbl = strip.caption;
    const QList<ReportColumn> &columns = definition().columns;
    // These names follow the order of the definition's totals, not of its grid columns, so a
    // change to the totals in activityReport or registerReport needs the same change here.
    const QString names =
        activity
            ? QStringLiteral("InvTxt RetTxt RecTxt WHTxt FloodTxt STxt AdvTxt DisTxt CrTxt BalTxt")
            : QStringLiteral("TRec TWH TFT TGST TAdv TDis");
    const QList<ReportTotal> &sums = definition().totals;
    for (int i = 0; i < sums.size(); ++i) {
        QLineEdit *box = addTotalBox(sums[i].field, strip.frame, 0, 60, 1200);
        box->setObjectName(names.section(u' ', i, i));
        totals << box;
        // The column is found by field because the two orders differ: for activity, total 1 is
        // Returns, but the grid shows Payments at column 3 and Returns at column 4.
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].field == sums[i].field)
                strip.underColumns->add(box, c);
        }
    }
    // The activity windows leave both pointers null, as their rows stand for a party and not for
    // one voucher.
    if (!activity) {
        LTranNo = new QLineEdit(this);
        LTranNo->hide();
        LTranType = new QLineEdit(this);
        LTranType->hide();
        followCurrentRow(LTranNo, QStringLiteral("TranNo"));
        followCurrentRow(LTranType, QStringLiteral("TranType"));
    }
    ShowReport();
}

bool PartyListWindow::refused(bool print)
{
    return filters->refused(print);
}

} // namespace meridex

/*
 * Modal window that prints the balance sheet either up to today or as on a chosen date. View()
 * runs a chain of steps on the signed-in connection: revalue the closing stock, refill the work
 * table, then test the print query. Only when all of them succeed is the report built from that
 * query and shown. The steps share one error text, which the failure message displays.
 */
#include "reports/accounts/balancesheet.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountprintouts.h"
#include "domain/closingstock.h"
#include "reports/accounts/financialstatements.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {

namespace {

// Initialised at program start, which enters the window in the registry under its name. The
// function creates a new window on each call.
const bool registeredBalanceSheet = WindowRegistry::add(
    QStringLiteral("BalanceSheet"), WindowKind::Modal, [] { return new BalanceSheet; });

} // namespace

BalanceSheet::BalanceSheet(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Balance Sheet"));
    resize(sizeFromTwips(4800, 2200));
    auto *title = new QLabel(QStringLiteral("Balance Sheet"), this);
    title->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    placeTwips(title, 120, 120, 3000, 360);
    Period[0] = new QRadioButton(QStringLiteral("&To date"), this);
    Period[1] = new QRadioButton(QStringLiteral("On &Date"), this);
    placeTwips(Period[0], 240, 660, 1300, 285);
    placeTwips(Period[1], 240, 1080, 1300, 285);
    Period[0]->setChecked(true);
    // Starts at the end of the default period worked out from today and the signed-in financial
    // year.
    DateOn = new QDateEdit(
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd)
            .second,
        this);
    DateOn->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(DateOn);
    DateOn->setCalendarPopup(true);
    DateOn->setDateRange(Clock::earliestDate(), Clock::latestDate());
    // Set by hand because the "On Date" button starts unticked and toggled is emitted only on a
    // change; the connection below takes over from there.
    DateOn->setEnabled(false);
    placeTwips(DateOn, 1680, 1065, 1600, 315);
    PreviewBttn = new QPushButton(QStringLiteral("View"), this);
    PreviewBttn->setToolTip(QStringLiteral("Preview Balance Sheet"));
    placeTwips(PreviewBttn, 3480, 1620, 1100, 375);
    connect(Period[1], &QRadioButton::toggled, DateOn, &QWidget::setEnabled);
    connect(PreviewBttn, &QPushButton::clicked, this, &BalanceSheet::View);
}

bool BalanceSheet::View()
{
    const CountingRules::Scope scope{SignedIn::session().FYID, SignedIn::session().CompanyID};
    const bool toDate = Period[0]->isChecked();
    const QDate date = toDate ? Clock::today() : DateOn->date();
    // Keeps a second click from starting another run while this one works. It is enabled again at
    // the end on both paths, so an early return added in between would leave it disabled.
    PreviewBttn->setEnabled(false);
    setCursor(Qt::WaitCursor);
    QString error;
    // The && chain stops at the first step that fails, so later steps do not run and error keeps
    // that step's text.
    const bool filled =
        ClosingStock::revalue(SignedIn::connection(), scope,
                              SignedIn::session().FYStart.addDays(-1), date, &error)
        && BalanceSheetReport::fillWorkTable(SignedIn::connection(), scope,
                                             toDate ? std::nullopt : std::optional<QDate>(date),
                                             &error)
        && shapedQueryRuns(SignedIn::connection(), BalanceSheetReport::printData(), &error);
    // Restored before the report or the message appears, so neither opens under the wait cursor.
    unsetCursor();
    if (filled) {
        std::unique_ptr<Report> report = AccountPrintOuts::balSheet(
            AccountPrintOuts::signature(PrintOuts::heading()), BalanceSheetReport::dateLine(date),
            shapedReportData(SignedIn::connection(), BalanceSheetReport::printData()));
        // The report is passed by reference and destroyed at the end of this block, so show() has
        // to be finished with it when it returns.
        PrintOuts::show(*report, this);
    } else {
        Messages::critical(this,
                           QStringLiteral("The balance sheet could not be prepared.\n") + error,
                           windowTitle());
    }
    PreviewBttn->setEnabled(true);
    return filled;
}

} // namespace meridex

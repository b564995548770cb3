/*
 * Shows and prints a trial balance as on one date. The constructor binds the date picker to the
 * query and lays out the grid with its totals, while running, choosing accounts and exporting rest
 * on the base classes. The overrides supply the dates the base works with and build the print-out,
 * either from the grid's own query or from separately gathered grouped data.
 */
#include "reports/accounts/accbalances.h"

#include "documents/common/printouts.h"
#include "base/clock.h"
#include "base/formats.h"
#include "base/sqltext.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountchoice.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/accountreports.h"
#include "reports/accounts/trialbalance.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

namespace {

// The initialiser runs during static initialisation and enters the window under its name, with a
// function that creates a new one on request.
const bool registeredAccBalances = WindowRegistry::add(
    QStringLiteral("AccBalances"), WindowKind::Child, [] { return new AccBalances; });

} // namespace

AccBalances::AccBalances(QWidget *parent)
    : TrialBalanceWindow(AccountReports::asOnDate(), 600, parent)
{
    resize(sizeFromTwips(15000, 8400));
    QLabel *title = addLabel(QStringLiteral("Trial Balance"), 120, 120, 2400);
    title->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    addLabel(QStringLiteral("As On Date"), 5400, 150, 1000);
    // Only the end of the default period is taken, the same day a period window would offer as its
    // "to" date.
    BalDt = new QDateEdit(
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd)
            .second,
        this);
    BalDt->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    acceptTypedDates(BalDt);
    BalDt->setCalendarPopup(true);
    placeTwips(BalDt, 6480, 120, 1600, 315);
    // The date is read when the report runs, so a change in the picker takes effect at the next
    // run.
    bindParameter(QStringLiteral("date"), [this] { return sqlDate(BalDt->date()); });

    // The grid spans the window, as the period's does; the account's name takes the room the
    // amounts leave.
    DetailGrid2 = reportGrid();
    placeTwips(DetailGrid2, 0, 1500, 15000, 6000);
    DetailGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    LedgerTotals2 = new QFrame(this);
    LedgerTotals2->setFrameShape(QFrame::StyledPanel);
    placeTwips(LedgerTotals2, 0, 7560, 15000, 480);
    QLabel *caption = addLabel(QStringLiteral("Totals"), 5400, 90, 1400, LedgerTotals2);
    TDr = addTotalBox(QStringLiteral("Debits"), LedgerTotals2, 7100, 60, 1700);
    TCr = addTotalBox(QStringLiteral("Credits"), LedgerTotals2, 8800, 60, 1700);
    // Column numbers count from 0, so TDr belongs to column 2 and TCr to column 3. A change in the
    // definition's column order has to be repeated here.
    auto *underColumns = new ColumnTotals(DetailGrid2);
    underColumns->add(caption, 1);
    underColumns->add(TDr, 2);
    underColumns->add(TCr, 3);
    BalCode2 = new QLineEdit(this);
    BalCode2->hide();
    followCurrentRow(BalCode2, QStringLiteral("AccCode"));
    WaitPic = addWaitPicture(3000, 3000);
}

// Costing starts at the year's first day whatever date is picked; only reportDate follows the
// picker.
QDate AccBalances::costStart() const
{
    return SignedIn::session().FYStart;
}

QDate AccBalances::reportDate() const
{
    return BalDt->date();
}

// The ungrouped form streams the grid's query with the controls' present values. The grouped form
// needs rows of another shape and gathers them from the account choice and the date.
std::unique_ptr<Report> AccBalances::balancesPrintOut(bool grouped)
{
    const AccountPrintOuts::Signature signature = AccountPrintOuts::signature(PrintOuts::heading());
    const QString dateLine = QStringLiteral("As On Date  ")
                             + Formats::format(BalDt->date(), QStringLiteral("mmmm dd, yyyy"));
    if (!grouped)
        return AccountPrintOuts::accBalRptRange2(
            signature, dateLine,
            queryReportData(SignedIn::connection(), definition().query(parameters())));
    const QDate date = BalDt->date();
    // A single date has no separate start, so it is passed as both the first and the last day.
    const QSharedPointer<ReportData> data = groupedPrintData(
        TrialBalance::groupedAsOnDate({SignedIn::session().FYID, SignedIn::session().CompanyID},
                                      mChoice->selection(), date, TrialBalance::Sums::Stored),
        date, date);
    // Without grouped data the result is null, and the caller must not use it as a report.
    return data ? AccountPrintOuts::accBalRpt2(signature, AllOpt->isChecked(), dateLine, data)
                : nullptr;
}

} // namespace meridex

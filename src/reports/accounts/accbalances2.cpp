/*
 * Shows and prints a trial balance between two dates. Shared helpers place the period pickers and
 * the balances grid, and the two pickers then serve as costing start and report date. The
 * print-out follows the account choice: the flat form reuses the grid's query, the grouped one
 * gathers its own data for the same days.
 */
#include "reports/accounts/accbalances2.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "base/clock.h"
#include "base/formats.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountchoice.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/accountreports.h"
#include "reports/accounts/periodtotals.h"
#include "reports/accounts/trialbalance.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

namespace {

// Registered during static initialisation, so the window can be created by this name.
const bool registeredAccBalances2 = WindowRegistry::add(
    QStringLiteral("AccBalances2"), WindowKind::Child, [] { return new AccBalances2; });

} // namespace

AccBalances2::AccBalances2(QWidget *parent)
    : TrialBalanceWindow(AccountReports::forPeriod(), 600, parent)
{
    resize(sizeFromTwips(15000, 8400));
    QLabel *title = addLabel(QStringLiteral("Trial Balance"), 120, 120, 2400);
    title->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    addPeriodChoice(*this);
    // The first day goes back to the year's start, whatever the period choice set, and no earlier
    // day can be picked.
    BalDt[0]->setMinimumDate(SignedIn::session().FYStart);
    BalDt[0]->setDate(SignedIn::session().FYStart);

    addBalancesGrid(*this, 1500);
    WaitPic = addWaitPicture(4500, 3000);
}

// Follows the first picker, so moving the period's start moves the costing start with it.
QDate AccBalances2::costStart() const
{
    return BalDt[0]->date();
}

QDate AccBalances2::reportDate() const
{
    return BalDt[1]->date();
}

// Both forms share the signature and the period texts, and differ in where their rows come from.
std::unique_ptr<Report> AccBalances2::balancesPrintOut(bool grouped)
{
    const AccountPrintOuts::Signature signature = AccountPrintOuts::signature(PrintOuts::heading());
    const AccountPrintOuts::PeriodTexts texts = printTexts();
    if (!grouped)
        return AccountPrintOuts::flatBalances(
            AccountPrintOuts::FlatBalances::Range, signature, texts,
            queryReportData(SignedIn::connection(), definition().query(parameters())));
    const QDate first = BalDt[0]->date();
    const QDate last = BalDt[1]->date();
    // The same two days go to the grouped query and to the data built from it; different days
    // would mix two periods in one report. A null result gives no report.
    const QSharedPointer<ReportData> data =
        groupedPrintData(TrialBalance::groupedForPeriod(
                             {SignedIn::session().FYID, SignedIn::session().CompanyID},
                             mChoice->selection(), first, last, TrialBalance::Sums::Stored),
                         first, last);
    return data ? AccountPrintOuts::accBalRpt(signature, AllOpt->isChecked(), texts, data)
                : nullptr;
}

} // namespace meridex

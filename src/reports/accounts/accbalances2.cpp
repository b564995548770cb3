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

const bool registeredAccBalances2 = WindowRegistry::add(
    QStringLiteral("AccBalances2"), WindowKind::Child, [] { return new AccBalances2; });

} // namespace

AccBalances2::AccBalances2(QWidget *parent)
    : TrialBalanceWindow(AccountReports::forPeriod(), 600, parent)
{
    resize(sizeFromTwips(15000, 8400));
    QLabel *title = addLabel(QStringLiteral("Trial Balance"), 120, 120, 2400);
    title->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    addLabel(QStringLiteral("For Period From"), 3600, 150, 1400);
    BalDt = addPeriod(5040, 7080, 120, 1600);
    addLabel(QStringLiteral("To"), 6720, 150, 300);
    BalDt[0]->setMinimumDate(SignedIn::session().FYStart);
    BalDt[0]->setDate(SignedIn::session().FYStart);

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 1500, 15000, 6000);
    const PeriodTotals totals = addPeriodTotals(*this, DetailGrid, 7560);
    LedgerTotals = totals.frame;
    TtlLbl = totals.caption;
    OpenBalance = totals.opening;
    TotalDr = totals.debits;
    TotalCr = totals.credits;
    CloseBalance = totals.closing;
    BalCode = new QLineEdit(this);
    BalCode->hide();
    followCurrentRow(BalCode, QStringLiteral("AccCode"));
    WaitPic = addWaitPicture(4500, 3000);
}

QDate AccBalances2::costStart() const
{
    return BalDt[0]->date();
}

QDate AccBalances2::reportDate() const
{
    return BalDt[1]->date();
}

std::unique_ptr<Report> AccBalances2::balancesPrintOut(bool grouped)
{
    const AccountPrintOuts::Signature signature = AccountPrintOuts::signature(PrintOuts::heading());
    const QString date = QStringLiteral("mmmm dd, yyyy");
    AccountPrintOuts::PeriodTexts texts;
    texts.dateLine = QStringLiteral("From  ") + Formats::format(BalDt[0]->date(), date)
                     + QStringLiteral("  To  ") + Formats::format(BalDt[1]->date(), date);
    texts.openingTotal = OpenBalance->text();
    texts.closingTotal = CloseBalance->text();
    if (!grouped)
        return AccountPrintOuts::flatBalances(
            AccountPrintOuts::FlatBalances::Range, signature, texts,
            queryReportData(SignedIn::connection(), definition().query(parameters())));
    const ShapedQuery query =
        TrialBalance::groupedForPeriod({SignedIn::session().FYID, SignedIn::session().CompanyID},
                                       mChoice->selection(), BalDt[0]->date(), BalDt[1]->date());
    QString error;
    if (!shapedQueryRuns(SignedIn::connection(), query, &error)) {
        Messages::critical(this, QStringLiteral("The balances could not be read.\n") + error,
                           windowTitle());
        return nullptr;
    }
    return AccountPrintOuts::accBalRpt(signature, AllOpt->isChecked(), texts,
                                       shapedReportData(SignedIn::connection(), query));
}

} // namespace meridex

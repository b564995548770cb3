/*
 * Prints the ledgers of many accounts after bringing their stored running balances up to date. The
 * constructor lays out the choices in a hidden frame and schedules UpdateLedgers(), which stores
 * the balances and reveals the frame on success. Print() then turns the choices into a request,
 * queries the rows and shows the report. Whether LFrame is hidden is the state the two share: it
 * tells Print() if the balances were stored.
 */
#include "reports/accounts/printledgers.h"

#include "domain/session.h"
#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/report/printheading.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/accounts/accountchoice.h"
#include "reports/accounts/accountledger.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/multiledgers.h"
#include "reports/accounts/storedbalances.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace meridex {

namespace {

// Runs during static initialization, so the window is registered under its name without a call
// from elsewhere; the constant merely gives the call a place to stand. Each call of the lambda
// makes a new window.
const bool registeredPrintLedgers = WindowRegistry::add(
    QStringLiteral("PrintLedgers"), WindowKind::Modal, [] { return new PrintLedgers; });

// The waiting texts and, in LFrame, the period under the choice of accounts.
const LedgerPrintLayout Layout{
    QRect(600, 1800, 6000, 285), 0,   2160, QRect(120, 3090, 1700, 285), 3060, 1900, 4000, 1500,
    QPoint(3550, 3090),          3480};

} // namespace

PrintLedgers::PrintLedgers(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Print Accounts Ledgers"));
    resize(sizeFromTwips(7200, 5400));
    addTitles(this, QStringLiteral("Print Accounts Ledgers"), Layout);

    LFrame = new QFrame(this);
    placeTwips(LFrame, 120, 540, 6960, 4200);
    LFrame->hide();
    mChoice =
        new AccountChoice(LFrame, QRect(1100, 1890, 5600, 2200), QRect(1100, 2610, 5600, 1500));
    // These members are second pointers to the controls of mChoice, not controls of their own. In
    // LedgerOpt 0 is all accounts, 1 a main type and 2 a range of codes.
    LedgerOpt = {mChoice->allOpt, mChoice->mainTypeOpt, mChoice->rangeOpt};
    MainList = mChoice->mainList;
    SubTypeOpt = mChoice->subTypeOpt;
    SubList = mChoice->subList;
    CodeFrom = mChoice->codeFrom;
    CodeTo = mChoice->codeTo;
    AccFrom = mChoice->accFrom;
    AccTo = mChoice->accTo;
    AccCodeList = mChoice->list;
    placeTwips(LedgerOpt[0], 120, 120, 2000, 285);
    placeTwips(LedgerOpt[1], 120, 480, 2000, 285);
    placeTwips(MainList, 2200, 450, 4500, 315);
    // Indented to 360 against 120 for the main options, since the sub type is a refinement of the
    // main type above it.
    placeTwips(SubTypeOpt, 360, 840, 1700, 285);
    placeTwips(SubList, 2200, 810, 4500, 315);
    placeTwips(LedgerOpt[2], 120, 1200, 2000, 285);
    ledgerPrintLabel(LFrame, QStringLiteral("From"), 360, 1590, 700);
    placeTwips(CodeFrom, 1100, 1560, 1100, 315);
    placeTwips(AccFrom, 1100, 1920, 5600, 315);
    ledgerPrintLabel(LFrame, QStringLiteral("To"), 360, 2310, 700);
    placeTwips(CodeTo, 1100, 2280, 1100, 315);
    placeTwips(AccTo, 1100, 2640, 5600, 315);

    addPeriodChoice(Layout);

    PrintBttn = new QPushButton(QStringLiteral("Print"), this);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    placeTwips(PrintBttn, 5880, 4860, 1100, 375);

    connect(PrintBttn, &QPushButton::clicked, this, &PrintLedgers::Print);

    // The walk runs once the waiting texts are on the screen.
    storeWhenShown(this, [this] { UpdateLedgers(); });
}

bool PrintLedgers::UpdateLedgers()
{
    // Stopped first, so that the timer cannot start the walk a second time.
    Timer1->stop();
    QString error;
    setCursor(Qt::WaitCursor);
    const bool stored = storeRunningBalances(
        SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID}, &error);
    // Restored before the result is looked at, so that neither the error message nor the choices
    // appear under the wait cursor.
    unsetCursor();
    if (!stored) {
        // The waiting label is reused for the failure and stays in view. LFrame is not shown on
        // this path, which keeps Print() from doing anything.
        WaitLbl->setText(QStringLiteral("The ledgers could not be updated."));
        WaitLbl2->clear();
        Messages::critical(this, QStringLiteral("The ledgers could not be updated.\n") + error,
                           windowTitle());
        return false;
    }
    WaitLbl->hide();
    WaitLbl2->hide();
    LFrame->show();
    return true;
}

void PrintLedgers::Print()
{
    // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also be
    // false while the window around it is not on the screen.
    if (LFrame->isHidden()) // the stored balances are not up to date
        return;
    // A refused choice ends here, before the selection is read for the query.
    if (mChoice->refuse(ledgerSelectionRefusal(mChoice->choice())))
        return;
    MultiLedgerRequest request;
    request.selection = mChoice->selection();
    request.period = PeriodOpt->isChecked();
    // The dates are passed on even when no period is ticked, because the opening balances depend
    // on the from date in either case.
    request.from = LedgerDt[0]->date();
    request.to = LedgerDt[1]->date();
    MultiLedgersQry = shapedReportData(
        SignedIn::connection(),
        multiLedgersQuery({SignedIn::session().FYID, SignedIn::session().CompanyID}, request));
    // Made from the same period and dates as the query, so that the printed line agrees with the
    // rows under it.
    const QString periodLine = AccountLedger::printedPeriodLine(
        AccountLedger::Request{0, request.period, request.from, request.to}, Clock::today());
    std::unique_ptr<Report> report = AccountPrintOuts::accLedgerMulti(
        AccountPrintOuts::signature(PrintOuts::heading()), periodLine, request.period,
        NewPageOpt->isChecked(), MultiLedgersQry);
    PrintOuts::show(*report, this);
    // Reset only after show() has returned, because the rows are streamed while the report is laid
    // out. This gives up the window's own reference, and the next Print() queries anew.
    MultiLedgersQry.reset();
}

} // namespace meridex

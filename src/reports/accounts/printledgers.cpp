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

const bool registeredPrintLedgers = WindowRegistry::add(
    QStringLiteral("PrintLedgers"), WindowKind::Modal, [] { return new PrintLedgers; });

QLabel *label(const QString &text, QWidget *parent, int left, int top, int width)
{
    auto *caption = new QLabel(text, parent);
    placeTwips(caption, left, top, width, 285);
    return caption;
}

} // namespace

PrintLedgers::PrintLedgers(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Print Accounts Ledgers"));
    resize(sizeFromTwips(7200, 5400));
    Label1 = label(QStringLiteral("Print Accounts Ledgers"), this, 120, 120, 4000);
    Label1->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    WaitLbl = label(QStringLiteral("Updating Ledgers, Please Wait ......"), this, 600, 1800, 6000);
    WaitLbl2 = label(QStringLiteral("(This may take a few minutes.)"), this, 600, 2160, 6000);

    LFrame = new QFrame(this);
    placeTwips(LFrame, 120, 540, 6960, 4200);
    LFrame->hide();
    mChoice =
        new AccountChoice(LFrame, QRect(1100, 1890, 5600, 2200), QRect(1100, 2610, 5600, 1500));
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
    placeTwips(SubTypeOpt, 360, 840, 1700, 285);
    placeTwips(SubList, 2200, 810, 4500, 315);
    placeTwips(LedgerOpt[2], 120, 1200, 2000, 285);
    label(QStringLiteral("From"), LFrame, 360, 1590, 700);
    placeTwips(CodeFrom, 1100, 1560, 1100, 315);
    placeTwips(AccFrom, 1100, 1920, 5600, 315);
    label(QStringLiteral("To"), LFrame, 360, 2310, 700);
    placeTwips(CodeTo, 1100, 2280, 1100, 315);
    placeTwips(AccTo, 1100, 2640, 5600, 315);

    PeriodOpt = new QCheckBox(QStringLiteral("For Period From"), LFrame);
    placeTwips(PeriodOpt, 120, 3090, 1700, 285);
    const auto [from, to] =
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd);
    for (int i = 0; i < 2; ++i) {
        LedgerDt[i] = new QDateEdit(i == 0 ? from : to, LFrame);
        LedgerDt[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(LedgerDt[i]);
        LedgerDt[i]->setCalendarPopup(true);
        LedgerDt[i]->setEnabled(false);
        placeTwips(LedgerDt[i], i == 0 ? 1900 : 4000, 3060, 1500, 315);
    }
    label(QStringLiteral("To"), LFrame, 3550, 3090, 400);
    NewPageOpt =
        new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), LFrame);
    placeTwips(NewPageOpt, 120, 3480, 5000, 285);

    PrintBttn = new QPushButton(QStringLiteral("Print"), this);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    placeTwips(PrintBttn, 5880, 4860, 1100, 375);

    connect(PeriodOpt, &QCheckBox::toggled, this, [this](bool on) {
        for (QDateEdit *picker : LedgerDt)
            picker->setEnabled(on);
    });
    connect(PrintBttn, &QPushButton::clicked, this, &PrintLedgers::Print);

    // The walk runs once the waiting texts are on the screen.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &PrintLedgers::UpdateLedgers);
    Timer1->start();
}

bool PrintLedgers::UpdateLedgers()
{
    Timer1->stop();
    QString error;
    setCursor(Qt::WaitCursor);
    const bool stored = storeRunningBalances(
        SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID}, &error);
    unsetCursor();
    if (!stored) {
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
    if (LFrame->isHidden()) // the stored balances are not up to date
        return;
    if (mChoice->refuse(ledgerSelectionRefusal(mChoice->choice())))
        return;
    MultiLedgerRequest request;
    request.selection = mChoice->selection();
    request.period = PeriodOpt->isChecked();
    request.from = LedgerDt[0]->date();
    request.to = LedgerDt[1]->date();
    MultiLedgersQry = shapedReportData(
        SignedIn::connection(),
        multiLedgersQuery({SignedIn::session().FYID, SignedIn::session().CompanyID}, request));
    const QString periodLine = AccountLedger::printedPeriodLine(
        AccountLedger::Request{0, request.period, request.from, request.to}, Clock::today());
    std::unique_ptr<Report> report = AccountPrintOuts::accLedgerMulti(
        AccountPrintOuts::signature(PrintOuts::heading()), periodLine, request.period,
        NewPageOpt->isChecked(), MultiLedgersQry);
    PrintOuts::show(*report, this);
    MultiLedgersQry.reset();
}

} // namespace meridex

#include "reports/stock/printbins.h"

#include "documents/common/printouts.h"
#include "base/clock.h"
#include "platform/report/report.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "reports/stock/bincards.h"
#include "reports/stock/stockfilterpanel.h"
#include "reports/stock/stockledger.h"
#include "reports/stock/stockprintouts.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace meridex {

namespace {

const bool registeredPrintBins = WindowRegistry::add(QStringLiteral("PrintBins"), WindowKind::Modal,
                                                     [] { return new PrintBins; });

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    placeTwips(l, left, top, width, 285);
    return l;
}

} // namespace

PrintBins::PrintBins(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Inventory Ledgers"));
    resize(sizeFromTwips(9600, 4200));
    Label1 = label(this, QStringLiteral("Print Inventory Ledgers"), 120, 120, 4000);
    Label1->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    WaitLbl = label(this, QStringLiteral("Updating Ledgers, Please Wait ......"), 120, 1200, 9000);
    WaitLbl->setFont(twipsFont(QStringLiteral("Arial"), 14, true));
    WaitLbl2 = label(this, QStringLiteral("(This may take a few minutes.)"), 120, 1700, 9000);

    LFrame = new QFrame(this);
    placeTwips(LFrame, 0, 480, 9600, 3720);
    StockFilterPanel::Setup setup;
    setup.binCards = true;
    setup.top = 120;
    mFilters = new StockFilterPanel(LFrame, &SignedIn::connection(), setup);
    LedgerOpt = {mFilters->AllOpt, mFilters->SelectOpt, mFilters->RangeOpt};
    MainList = mFilters->Cat;
    SubTypeOpt = mFilters->SubTypeOpt;
    SubList = mFilters->SubList;
    CodeFrom = mFilters->CodeFrom;
    CodeTo = mFilters->CodeTo;
    AccFrom = mFilters->AccFrom;
    AccTo = mFilters->AccTo;

    PeriodOpt = new QCheckBox(QStringLiteral("For Period From"), LFrame);
    placeTwips(PeriodOpt, 120, 1800, 1900, 315);
    const auto [from, to] =
        defaultPeriod(Clock::today(), SignedIn::session().FYStart, SignedIn::session().FYEnd);
    for (int i = 0; i < 2; ++i) {
        LedgerDt[i] = new QDateEdit(i == 0 ? from : to, LFrame);
        LedgerDt[i]->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        acceptTypedDates(LedgerDt[i]);
        LedgerDt[i]->setCalendarPopup(true);
        LedgerDt[i]->setEnabled(false);
        connect(PeriodOpt, &QCheckBox::toggled, LedgerDt[i], &QWidget::setEnabled);
    }
    placeTwips(LedgerDt[0], 2100, 1800, 1700, 315);
    label(LFrame, QStringLiteral("To"), 3900, 1830, 400);
    placeTwips(LedgerDt[1], 4350, 1800, 1700, 315);
    NewPageOpt =
        new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), LFrame);
    placeTwips(NewPageOpt, 120, 2280, 5000, 315);
    PrintBttn = new QPushButton(QStringLiteral("Print"), LFrame);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    placeTwips(PrintBttn, 7200, 2220, 1400, 375);
    connect(PrintBttn, &QPushButton::clicked, this, &PrintBins::print);
    LFrame->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &PrintBins::storeBalances);
    Timer1->start();
}

PrintBins::~PrintBins() = default;

void PrintBins::storeBalances()
{
    if (!Timer1->isActive())
        return;
    Timer1->stop();
    QString error;
    mBalancesStored = StockReports::storeRunningBalances(
        SignedIn::connection(), {SignedIn::session().FYID, SignedIn::session().CompanyID}, &error);
    WaitLbl->hide();
    WaitLbl2->hide();
    LFrame->show();
    if (!mBalancesStored) {
        // The balances stored earlier are stale: no card is printed from them.
        PrintBttn->setEnabled(false);
        PrintBttn->setToolTip(notStoredMessage());
        Messages::critical(this, notStoredMessage() + QStringLiteral("\n") + error, windowTitle());
    }
}

QString PrintBins::notStoredMessage()
{
    return QStringLiteral("The running balances could not be written, so the ledgers cannot be "
                          "printed. Close this window and open it again.");
}

void PrintBins::print()
{
    if (!mBalancesStored) {
        Messages::inform(this, notStoredMessage(), windowTitle());
        return;
    }
    if (const std::optional<StockChecks::Refusal> refusal =
            StockChecks::binCardsRefusal(mFilters->filters())) {
        Messages::inform(this, refusal->text, refusal->title);
        mFilters->focus(refusal->focus);
        return;
    }
    StockReports::BinCardFilter filter;
    filter.items = mFilters->selection();
    filter.openingDate = LedgerDt[0]->date();
    filter.period = PeriodOpt->isChecked();
    filter.from = LedgerDt[0]->date();
    filter.to = LedgerDt[1]->date();
    MultiBinQry =
        shapedReportData(SignedIn::connection(),
                         StockReports::binCardData(
                             {SignedIn::session().FYID, SignedIn::session().CompanyID}, filter));

    StockPrintOuts::BinCardsPrint cards;
    cards.period = StockReports::ledgerPeriodText(filter.period, filter.from, filter.to,
                                                  Clock::today(), QStringLiteral("  "));
    cards.showOpening = filter.period;
    cards.newPage = NewPageOpt->isChecked();
    Report report;
    StockPrintOuts::defineStockBinRptMulti(report,
                                           {SignedIn::session().BizName, SignedIn::session().UName,
                                            SignedIn::session().CurrencySymbol},
                                           cards);
    report.setDataSource(MultiBinQry);
    report.onTerminate = [this](Report &) { MultiBinQry.reset(); };
    PrintOuts::show(report, this);
}

} // namespace meridex

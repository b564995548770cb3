/*
 * Prints the ledgers of many items in one go, in two stages. When the dialog appears it first
 * writes the running balances to the database while waiting texts are shown, and only then reveals
 * the filters. Printing reads cards from those stored balances, so it is barred if the writing
 * failed. Both stages use the same financial year and company from the session.
 */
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

// Registered as modal, unlike the report windows, which are children.
const bool registeredPrintBins = WindowRegistry::add(QStringLiteral("PrintBins"), WindowKind::Modal,
                                                     [] { return new PrintBins; });

// The waiting texts in bold and, in LFrame, the period under the filters.
const LedgerPrintLayout Layout{
    QRect(120, 1200, 9000, 285), 14,  1700, QRect(120, 1800, 1900, 315), 1800, 2100, 4350, 1700,
    QPoint(3900, 1830),          2280};

} // namespace

PrintBins::PrintBins(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Inventory Ledgers"));
    // Wide enough for the filters' sub category list at the right of their first row.
    resize(sizeFromTwips(10200, 4200));
    addTitles(this, QStringLiteral("Print Inventory Ledgers"), Layout);

    LFrame = new QFrame(this);
    placeTwips(LFrame, 0, 480, 10200, 3720);
    StockFilterPanel::Setup setup;
    setup.binCards = true;
    setup.top = 120;
    mFilters = new StockFilterPanel(LFrame, &SignedIn::connection(), setup);
    // These members point to the panel's own controls and do not copy them. print() still asks
    // mFilters for the checks and the selection.
    LedgerOpt = {mFilters->AllOpt, mFilters->SelectOpt, mFilters->RangeOpt};
    MainList = mFilters->Cat;
    SubTypeOpt = mFilters->SubTypeOpt;
    SubList = mFilters->SubList;
    CodeFrom = mFilters->CodeFrom;
    CodeTo = mFilters->CodeTo;
    AccFrom = mFilters->AccFrom;
    AccTo = mFilters->AccTo;

    addPeriodChoice(Layout);
    PrintBttn = new QPushButton(QStringLiteral("Print"), LFrame);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    placeTwips(PrintBttn, 7200, 2220, 1400, 375);
    connect(PrintBttn, &QPushButton::clicked, this, &PrintBins::print);
    // Hidden until storeBalances() has finished, so that the waiting texts are seen and no print
    // can be started too early.
    LFrame->hide();

    // The work is put off until the dialog is shown; done directly in the constructor, it would
    // hold up the window before any waiting text appeared.
    storeWhenShown(this, [this] { storeBalances(); });
}

PrintBins::~PrintBins() = default;

// Runs once per dialog: Timer1 must be active on entry and is stopped straight away, so a further
// call returns at the first test. The filters are revealed on failure too, but with printing
// disabled.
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

// One text for the tooltip, the error and the refusal in print(). It advises reopening because
// nothing in this dialog tries the storing a second time.
QString PrintBins::notStoredMessage()
{
    return QStringLiteral("The running balances could not be written, so the ledgers cannot be "
                          "printed. Close this window and open it again.");
}

void PrintBins::print()
{
    // Checked here as well as through the disabled button, so that print() holds to the rule
    // however it is called.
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
    // The dates are filled in even when no period is ticked; filter.period tells whether one was
    // chosen. The opening date is the same as the start of the period.
    filter.openingDate = LedgerDt[0]->date();
    filter.period = PeriodOpt->isChecked();
    filter.from = LedgerDt[0]->date();
    filter.to = LedgerDt[1]->date();
    // Held in a member because the report reads its rows from it after this assignment; a new
    // print replaces the earlier data.
    MultiBinQry =
        shapedReportData(SignedIn::connection(),
                         StockReports::binCardData(
                             {SignedIn::session().FYID, SignedIn::session().CompanyID}, filter));

    StockPrintOuts::BinCardsPrint cards;
    cards.period = StockReports::ledgerPeriodText(filter.period, filter.from, filter.to,
                                                  Clock::today(), QStringLiteral("  "));
    // The cards show an opening balance only when a period is chosen, in step with the filter.
    cards.showOpening = filter.period;
    cards.newPage = NewPageOpt->isChecked();
    Report report;
    StockPrintOuts::defineStockBinRptMulti(report,
                                           {SignedIn::session().BizName, SignedIn::session().UName,
                                            SignedIn::session().CurrencySymbol},
                                           cards);
    report.setDataSource(MultiBinQry);
    // Releases the dialog's hold on the rows once the report ends.
    report.onTerminate = [this](Report &) { MultiBinQry.reset(); };
    PrintOuts::show(report, this);
}

} // namespace meridex

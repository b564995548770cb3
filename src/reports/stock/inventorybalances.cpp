/*
 * Shows, prints and exports the stock balances for a period. The constructor builds the controls
 * and ties them to named report parameters, which are read when a run asks for them, so a run
 * follows the controls as they stand. Each button locks the buttons, passes through the checks and
 * the cost update in prepared(), and only then reads figures. Printing takes one of two ways, by
 * the kind of selection, and fills the grid afterwards.
 */
#include "reports/stock/inventorybalances.h"

#include "documents/common/printouts.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportexport.h"
#include "platform/ui/windowregistry.h"
#include "reports/stock/stockbalances.h"
#include "reports/stock/stockfilterpanel.h"
#include "reports/stock/stockprintouts.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredInventoryBalances = WindowRegistry::add(
    QStringLiteral("InventoryBalances"), WindowKind::Child, [] { return new InventoryBalances; });

} // namespace

InventoryBalances::InventoryBalances(QWidget *parent)
    : ReportWindow(StockReports::balancesReport(), parent)
{
    resize(sizeFromTwips(15000, 8200));
    Label5 = addLabel(QStringLiteral("Inventory Balances"), 120, 120, 2800);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    // The assignment copies the panel's control pointers into this window's own
    // StockFilterControls part, so that code here can use RangeOpt and the like directly. It has
    // to follow the construction of the panel, which makes those controls.
    mFilters = new StockFilterPanel(this, &SignedIn::connection(), {});
    mFilters->bindTo(*this);
    static_cast<StockFilterControls &>(*this) = *mFilters;

    addLabel(QStringLiteral("For Period          From"), 120, 2010, 2300);
    BalDt = addPeriod(2520, 4680, 1980, 1600);
    addLabel(QStringLiteral("To"), 4220, 2010, 400);
    // The period starts on the year's first day; the end is today within the year.
    BalDt[0]->setMinimumDate(SignedIn::session().FYStart);
    BalDt[0]->setDate(SignedIn::session().FYStart);

    ViewBttn = addButton(QStringLiteral("Display"), 6600, 1950, 1100);
    PrintBttn[0] = addButton(QStringLiteral("Print Quantities"), 7800, 1950, 1700);
    PrintBttn[1] = addButton(QStringLiteral("Print Values"), 9600, 1950, 1500);
    ExcelBttn = addButton(QStringLiteral("Excel"), 11200, 1950, 1100);
    ViewBttn->setToolTip(QStringLiteral("View Balances"));
    PrintBttn[0]->setToolTip(QStringLiteral("Print Balances"));
    PrintBttn[1]->setToolTip(QStringLiteral("Print Balances"));
    ExcelBttn->setToolTip(QStringLiteral("Export to Excel"));

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2520, 15000, 4980);
    BalCode = new QLineEdit(this);
    BalCode->hide();
    followCurrentRow(BalCode, QStringLiteral("ItemCode"));

    LedgerTotals = new QFrame(this);
    LedgerTotals->setFrameShape(QFrame::StyledPanel);
    placeTwips(LedgerTotals, 0, 7560, 15000, 480);
    TtlLbl = addLabel(StockReports::totalValueCaption(SignedIn::session().CurrencySymbol), 0, 90,
                      3400, LedgerTotals);
    TtlLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InvValLbl = addTotalBox(QStringLiteral("ItemValues"), LedgerTotals, 0, 60, 1400);
    // The caption and the total get their horizontal place from grid columns 5 and 8, counted from
    // 0; the left edge of 0 given to them above is only a start.
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TtlLbl, 5);
    underColumns->add(InvValLbl, 8);
    WaitPic = addWaitPicture(4500, 3600);

    // Read through the member at the time of the run, so print() has to set mPrintKind before
    // anything asks for the parameters.
    bindParameter(QStringLiteral("printKind"), [this] { return QVariant(mPrintKind); });
    connect(ViewBttn, &QPushButton::clicked, this, &InventoryBalances::display);
    connect(PrintBttn[0], &QPushButton::clicked, this, [this] { print(0); });
    connect(PrintBttn[1], &QPushButton::clicked, this, [this] { print(1); });
    connect(ExcelBttn, &QPushButton::clicked, this, &InventoryBalances::exportBalances);
}

InventoryBalances::~InventoryBalances() = default;

// Locks all four buttons while a run is under way, so that a second click cannot start another run
// inside the first. Each caller must reach setIdle(true) on every path, which is why the handlers
// nest their conditions instead of returning early.
void InventoryBalances::setIdle(bool idle)
{
    for (QPushButton *button : {ViewBttn, PrintBttn[0], PrintBttn[1], ExcelBttn})
        button->setEnabled(idle);
}

// Returns true only if the filters pass and the cost update reports success. A refusal shows its
// message first and then puts the focus on the control concerned; the costs are not touched in
// that case.
bool InventoryBalances::prepared(bool print)
{
    if (const std::optional<StockChecks::Refusal> refusal =
            StockChecks::balancesRefusal(mFilters->filters(), print)) {
        Messages::inform(this, refusal->text, refusal->title);
        mFilters->focus(refusal->focus);
        return false;
    }
    // The costs for the period, before any figure is read.
    return Parent::instance()->CostUpdater(BalDt[0]->date(), BalDt[1]->date());
}

void InventoryBalances::display()
{
    setIdle(false);
    if (prepared(false))
        ShowReport();
    setIdle(true);
}

// The kind is stored before prepared() and the run, since the bound parameter reads it. A code
// range goes through the window's own PrintReport(); the other selections need the grouped
// layouts. ShowReport() follows in both cases, even when printGrouped() gave up with a message.
void InventoryBalances::print(int printKind)
{
    setIdle(false);
    mPrintKind = printKind;
    if (prepared(true)) {
        if (RangeOpt->isChecked())
            PrintReport();
        else
            printGrouped(printKind);
        ShowReport();
    }
    setIdle(true);
}

void InventoryBalances::printGrouped(int printKind)
{
    // One snapshot of the parameters feeds both the query and the printed texts, so the headings
    // describe the same selection as the rows.
    const ReportParameters values = parameters();
    StockBalances2.reset();
    const ShapedQuery query = StockReports::balancesPrintData(
        StockReports::scopeOf(values), StockReports::balanceFilterOf(values));
    QString error;
    // The query is tried first because this is the step that yields an error text; on failure no
    // report is built and StockBalances2 stays empty.
    if (!shapedQueryRuns(SignedIn::connection(), query, &error)) {
        Messages::critical(this, QStringLiteral("The balances could not be read.\n") + error,
                           windowTitle());
        return;
    }
    Report report;
    StockPrintOuts::defineBalancePrintOut(
        report,
        printKind == 1 ? StockPrintOuts::BalancePrintOut::StockBalRpt2
                       : StockPrintOuts::BalancePrintOut::StockBalRpt,
        StockPrintOuts::headingOf(PrintOuts::heading()), StockReports::balancesPrintTexts(values));
    StockBalances2 = shapedReportData(SignedIn::connection(), query);
    report.setDataSource(StockBalances2);
    // Drops this window's share of the rows when the report ends. Until then the member keeps them
    // alive for the report, which reads them as it lays out its pages.
    report.onTerminate = [this](Report &) { StockBalances2.reset(); };
    PrintOuts::show(report, this);
}

void InventoryBalances::exportBalances()
{
    setIdle(false);
    // The short circuit matters: the sheet uses summary(), which belongs to the run just made, so
    // nothing is exported when the checks, the costs or the run fail.
    if (prepared(false) && ShowReport())
        exportToSpreadsheet(this,
                            StockReports::balancesSheet(SignedIn::connection(), parameters(),
                                                        summary(),
                                                        SignedIn::session().CurrencySymbol),
                            WaitPic);
    setIdle(true);
}

} // namespace meridex

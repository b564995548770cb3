/*
 * Shows the items of production or material issue notes in a grid, on paper and in Excel, with one
 * window class serving both sides. The constructor binds the filter controls to named parameters,
 * and NoteReports turns those parameters into queries, so the grid and the print-out read the same
 * selection. Display, Print and Excel pass through checked() first. For a print-out,
 * BuildPrintData fills PrintRst, print() hands it to the report, and the report's end releases it
 * before the grid is brought up.
 */
#include "reports/production/noteitemsreport.h"

#include "documents/common/printouts.h"
#include "domain/session.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

// The constants exist for their initialisers, which register a factory for each side when the
// program's static objects are set up. The constructor gives the window the same name as its
// objectName.
const bool registeredProductionReport =
    WindowRegistry::add(QStringLiteral("ProductionReport"), WindowKind::Child,
                        [] { return new NoteItemsReport(NoteReports::Side::Production); });
const bool registeredConsumptionReport =
    WindowRegistry::add(QStringLiteral("ConsumptionReport"), WindowKind::Child,
                        [] { return new NoteItemsReport(NoteReports::Side::Consumption); });

} // namespace

NoteItemsReport::NoteItemsReport(NoteReports::Side side, QWidget *parent)
    : ReportWindow(NoteReports::definition(side), parent), mSide(side)
{
    setObjectName(side == NoteReports::Side::Production ? QStringLiteral("ProductionReport")
                                                        : QStringLiteral("ConsumptionReport"));
    resize(sizeFromTwips(10800, 7900));
    openAtTopLeft(this);
    Label5 = addLabel(NoteReports::title(side), 120, 120, 4800);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    StockFilterPanel::Setup setup;
    setup.categoriesOnly = true;
    setup.top = 600;
    mFilters = new StockFilterPanel(this, &SignedIn::connection(), setup);
    mFilters->bindTo(*this);
    // Copies the panel's StockFilterControls part into the window's own base, so the filter
    // controls can be reached as members of the window. It is a single copy, so it has to follow
    // the panel's construction.
    static_cast<StockFilterControls &>(*this) = *mFilters;

    DateOpt = new QCheckBox(QStringLiteral("Period From"), this);
    placeTwips(DateOpt, 120, 1680, 2300, 315);
    BalDt = addPeriod(2520, 4680, 1680, 1600);
    addLabel(QStringLiteral("To"), 4220, 1710, 400);
    // From the year's first day to today, or to the year's last day when today lies outside it.
    const Session &session = SignedIn::session();
    BalDt[0]->setDate(session.FYStart);
    for (QDateEdit *picker : BalDt) {
        // DateOpt starts unticked, so the dates start disabled and then follow its toggled signal.
        picker->setEnabled(false);
        connect(DateOpt, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    }
    // Unticked gives a null value, which reads as false in filterOf and periodText: the one then
    // sets no period, the other prints the year's bounds.
    bindParameter(QStringLiteral("periodOn"),
                  [this] { return DateOpt->isChecked() ? QVariant(true) : QVariant(); });
    // The session is read each time the parameter is asked for, not once when the window is built.
    bindParameter(QStringLiteral("fyStart"), [] { return QVariant(SignedIn::session().FYStart); });
    bindParameter(QStringLiteral("fyEnd"), [] { return QVariant(SignedIn::session().FYEnd); });

    ViewBttn = addButton(QStringLiteral("Display"), 6600, 1650, 1100);
    PrintBttn = addButton(QStringLiteral("Print"), 7800, 1650, 1100);
    ExcelBttn = addButton(QStringLiteral("Excel"), 9000, 1650, 1100);

    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, 2160, 10800, 5160);
    TotLbl = addLabel(QStringLiteral("Totals"), 0, 7410, 1400);
    TotLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Tot = addTotalBox(QStringLiteral("TotAmt"), this, 0, 7380, 1500);
    // The numbers are zero-based positions in the columns of NoteReports::definition: the caption
    // sits under Average Rate (4) and the sum under Amount (5). Reordering those columns means
    // changing these too.
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TotLbl, 4);
    underColumns->add(Tot, 5);
    WaitPic = addWaitPicture(2400, 3600);

    connect(ViewBttn, &QPushButton::clicked, this, &NoteItemsReport::display);
    connect(PrintBttn, &QPushButton::clicked, this, &NoteItemsReport::print);
    connect(ExcelBttn, &QPushButton::clicked, this, &NoteItemsReport::exportReport);
    // Comes last because the run needs the parameters, the grid and the total box set up above.
    ShowReport();
}

NoteItemsReport::~NoteItemsReport() = default;

bool NoteItemsReport::checked()
{
    // Only the first refusal is reported, and its focus value tells the panel where the operator
    // should go on.
    if (const std::optional<StockChecks::Refusal> refusal =
            NoteReports::filterRefusal(mFilters->filters())) {
        Messages::inform(this, refusal->text, refusal->title);
        mFilters->focus(refusal->focus);
        return false;
    }
    return true;
}

void NoteItemsReport::display()
{
    if (checked())
        ShowReport();
}

void NoteItemsReport::exportReport()
{
    if (checked())
        ExportExcel();
}

bool NoteItemsReport::BuildPrintData()
{
    const ReportParameters values = parameters();
    // The old data goes first, so a failed build leaves PrintRst null rather than holding an
    // earlier selection.
    PrintRst.reset();
    const ShapedQuery query =
        NoteReports::printData(mSide, StockReports::scopeOf(values), NoteReports::filterOf(values));
    QString error;
    // Tried out before the data is opened: the rows are streamed during the print-out, and an
    // error is easier to report here, before any preview exists.
    if (!shapedQueryRuns(SignedIn::connection(), query, &error)) {
        Messages::critical(this, QStringLiteral("The report could not be read.\n") + error,
                           windowTitle());
        return false;
    }
    PrintRst = shapedReportData(SignedIn::connection(), query);
    return true;
}

void NoteItemsReport::print()
{
    // Both calls show their own message on failure, so nothing more is said here; the data is not
    // built when the checks refuse.
    if (!checked() || !BuildPrintData())
        return;
    // The preview comes first, its pages laid out as the streamed rows arrive and its totals
    // summed by the layout; the grid follows once it closes, so that it shows what was printed.
    Report report;
    NoteReports::defineReport(report, mSide, PrintOuts::heading(),
                              NoteReports::periodText(parameters()));
    report.setDataSource(PrintRst);
    // The report is a local object and the callback captures this, so the print-out must be
    // finished with both before print() returns.
    report.onTerminate = [this](Report &) { PrintRst.reset(); };
    PrintOuts::show(report, this);
    showUnlessShown();
}

} // namespace meridex

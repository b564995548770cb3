/*
 * Assembles the window of a sale or purchase report in its constructor, then answers three
 * buttons. The filters are built first, then the grid and the totals that hang on it; the side in
 * the setup decides which captions, lists and filters appear. Display, Excel and Print pass
 * through the same list of checks before they go on. Display and Excel then hand over to the base
 * class, while Print builds grouped data from the same bound parameters, shows the preview and
 * lets the grid follow.
 */
#include "reports/salespurchases/salespurchaseswindow.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "documents/common/printouts.h"
#include "domain/session.h"
#include "platform/report/printheading.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/shapedcheck.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {

namespace {

using namespace SalesPurchases;

// Where the filters stand: two columns of four rows (the second on the sale side only), the
// kinds and the buttons to their right.
constexpr int FirstRow = 600;
constexpr int RowStep = 360;
constexpr int BoxLeft = 120;
constexpr int InputLeft = 1800;
constexpr int SecondBoxLeft = 6900;
constexpr int SecondInputLeft = 8580;
constexpr int KindsLeft = 12000;

int rowTop(int row)
{
    return FirstRow + row * RowStep;
}

} // namespace

// The base class takes the definition by move, so the parameter is spent once the body starts. A
// window can add totals and list filters of its own only after this has run, as mTotals and
// mFilters are made here.
SalesPurchasesWindow::SalesPurchasesWindow(ReportDefinition definition, Setup setup,
                                           QWidget *parent)
    : ReportWindow(std::move(definition), parent), mSetup(std::move(setup))
{
    setObjectName(mSetup.name);
    resize(sizeFromTwips(mSetup.width, mSetup.height));
    openAtTopLeft(this);
    Label5 = addLabel(mSetup.heading, 120, 120, 6000);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));
    checks = checksOf(side());
    mFilters = new ReportFilters::Boxes(this);

    addPartyFilters();
    // On the purchase side the sector, department and region lists stay nullptr, so code that uses
    // them has to look at the side first.
    if (side() == Side::Sale)
        addSaleFilters();

    const QStringList kinds = typeCaptions(side());
    for (int i = 0; i < 3; ++i) {
        TypeOption[i] = new QRadioButton(kinds[i], this);
        placeTwips(TypeOption[i], KindsLeft, rowTop(i), 3000, 315);
    }
    TypeOption[0]->setChecked(true);
    // The value is the button's place: with the third kind chosen the query gets 2. Buttons that
    // share a parent exclude one another, and the first is checked above, so the closing 0 is only
    // a fallback.
    bindParameter(QStringLiteral("typeOption"), [this]() -> QVariant {
        for (int i = 0; i < 3; ++i) {
            if (TypeOption[i]->isChecked())
                return i;
        }
        return 0;
    });
    // The year bounds are read from the session when the parameter is asked for, not fixed while
    // the window is built.
    bindParameter(QStringLiteral("yearStart"), [] { return sqlDate(SignedIn::session().FYStart); });
    bindParameter(QStringLiteral("yearEnd"), [] { return sqlDate(SignedIn::session().FYEnd); });

    ViewBttn = addButton(QStringLiteral("Display"), KindsLeft, rowTop(3), 1100);
    PrintBttn = addButton(QStringLiteral("Print"), KindsLeft + 1200, rowTop(3), 1100);
    ExcelBttn = addButton(QStringLiteral("Excel"), KindsLeft + 2400, rowTop(3), 1100);

    DetailGrid = reportGrid();
    // With the default sizes this is 9600 - 2160 - 600 = 6840, so the grid ends at 9000 and the
    // caption stands at 9075. That is the height less 525, the line on which addGridTotal puts its
    // boxes; change both together.
    const int gridHeight = mSetup.height - mSetup.gridTop - 600;
    placeTwips(DetailGrid, 0, mSetup.gridTop, mSetup.width, gridHeight);
    mTotals = new ColumnTotals(DetailGrid);
    TotLbl = addLabel(QStringLiteral("Totals"), 0, mSetup.gridTop + gridHeight + 75, 1000);
    TotLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WaitPic = addWaitPicture(4800, mSetup.gridTop + 1200);

    // The call needs this-> because the constructor's parameter of the same name hides the method.
    // Without a drill-down both hidden boxes stay nullptr.
    if (this->definition().drillDown.target != ReportDrillDown::Target::None) {
        LTranNo = hiddenBox(this);
        LTranType = hiddenBox(this);
        followCurrentRow(LTranNo, QStringLiteral("TranNo"));
        followCurrentRow(LTranType, QStringLiteral("TranType"));
    }

    connect(ViewBttn, &QPushButton::clicked, this, &SalesPurchasesWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &SalesPurchasesWindow::print);
    connect(ExcelBttn, &QPushButton::clicked, this, &SalesPurchasesWindow::exportReport);
}

SalesPurchasesWindow::~SalesPurchasesWindow() = default;

// The caption ends 60 short of its input: 1800 - 120 - 60 = 1620 wide in the first column, 8580 -
// 6900 - 60 = 1620 in the second. The index is also the place in SelectionOpt, so it must lie in 0
// to 10.
QCheckBox *SalesPurchasesWindow::addBox(int index, int left, int top)
{
    SelectionOpt[index] =
        mFilters->addBox(index, boxCaption(side(), index), left, top,
                         (left == BoxLeft ? InputLeft : SecondInputLeft) - left - 60);
    return SelectionOpt[index];
}

// A list's typed text names its entry whatever its case.
QComboBox *SalesPurchasesWindow::addList(int index, const std::optional<QList<ListEntry>> &entries,
                                         const QString &parameter, int left, int top, int width)
{
    return mFilters->addList(index, entries, parameter, left, top, width, Qt::MatchFixedString);
}

void SalesPurchasesWindow::addPartyFilters()
{
    const Connection &db = SignedIn::connection();
    QString error;
    // A failed read is reported but does not end the set-up: the empty optional goes on to addList
    // and the remaining filters are still built.
    const auto types = partyTypes(db, side(), &error);
    const auto staff = employees(db, &error);
    if (!types || !staff)
        Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                           windowTitle());
    // Top to bottom: the party type, the party, the employee, the period.
    addBox(Box::PartyType, BoxLeft, rowTop(0));
    SubList = addList(Box::PartyType, types, QStringLiteral("subType"), InputLeft, rowTop(0), 3600);
    addBox(Box::Party, BoxLeft, rowTop(1));
    party = new CodeLookup(this, CodeLookup::Form::Party, InputLeft, rowTop(1), 1100, 3600, 6480,
                           3000, -1, rowTop(2));
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();
    mFilters->addLookup(Box::Party, party, QStringLiteral("party"));
    addBox(Box::Employee, BoxLeft, rowTop(2));
    EmployeeList =
        addList(Box::Employee, staff, QStringLiteral("employee"), InputLeft, rowTop(2), 3600);

    addBox(Box::Period, BoxLeft, rowTop(3));
    const ReportFilters::Period period =
        ReportFilters::addPeriod(this, InputLeft, rowTop(3), QStringLiteral("dd-MM-yyyy"));
    DateFrom = period.from;
    EndLbl = period.toLabel;
    DateTo = period.to;
    mFilters->addPeriod(Box::Period, period);
}

void SalesPurchasesWindow::addSaleFilters()
{
    const Connection &db = SignedIn::connection();
    QString error;
    const auto regions = mainRegions(db, &error);
    const auto bizSectors = sectors(db, &error);
    const auto depts = departments(db, &error);
    if (!regions || !bizSectors || !depts)
        Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                           windowTitle());
    addBox(Box::MainRegion, SecondBoxLeft, rowTop(0));
    RegionList1 = addList(Box::MainRegion, regions, QStringLiteral("region1"), SecondInputLeft,
                          rowTop(0), 3200);
    addBox(Box::SubRegion, SecondBoxLeft, rowTop(1));
    // Starts with an empty list, not a missing one, because its entries depend on the main region
    // and come from the chain below.
    RegionList2 = addList(Box::SubRegion, QList<ListEntry>(), QStringLiteral("region2"),
                          SecondInputLeft, rowTop(1), 3200);
    addBox(Box::Sector, SecondBoxLeft, rowTop(2));
    SectorList = addList(Box::Sector, bizSectors, QStringLiteral("sector"), SecondInputLeft,
                         rowTop(2), 3200);
    addBox(Box::Department, SecondBoxLeft, rowTop(3));
    EmpDeptt = addList(Box::Department, depts, QStringLiteral("department"), SecondInputLeft,
                       rowTop(3), 3200);

    // The sub region goes with the main region: usable while it is ticked, cleared with it, and
    // its list holds the sub regions of the main region the list names.
    mFilters->chain(Box::MainRegion, Box::SubRegion, [](const QVariant &region, QString *error) {
        return subRegions(SignedIn::connection(), region, error);
    });
}

// Takes the caption and the input's left edge from the caller, where addBox derives them from side
// and column. The index should be one the side's own filters leave free, since its entry in
// SelectionOpt is overwritten.
QComboBox *SalesPurchasesWindow::addListFilter(int index, const QString &caption,
                                               const std::optional<QList<ListEntry>> &entries,
                                               const QString &parameter, int left, int top,
                                               int inputLeft)
{
    SelectionOpt[index] = mFilters->addBox(index, caption, left, top, inputLeft - left - 60);
    return addList(index, entries, parameter, inputLeft, top, 3200);
}

// The box is made at left 0; handing it to mTotals with its column is what ties it to the grid.
QLineEdit *SalesPurchasesWindow::addGridTotal(const QString &name, const QString &field, int column)
{
    QLineEdit *box = addTotalBox(field, this, 0, mSetup.height - 525, 1200);
    box->setObjectName(name);
    mTotals->add(box, column);
    return box;
}

void SalesPurchasesWindow::placeTotalsCaption(int column)
{
    mTotals->add(TotLbl, column);
}

// Reads `checks` at the time of the click, so entries a window adds after construction take part.
bool SalesPurchasesWindow::refused(bool print)
{
    return mFilters->refused(checks, print);
}

void SalesPurchasesWindow::display()
{
    if (!refused(false))
        ShowReport();
}

void SalesPurchasesWindow::exportReport()
{
    if (!refused(false))
        ExportExcel();
}

// Needs printData to be set, as calling an empty std::function throws; print() tests that
// beforehand. The queries are tried first because the rows are read only while the pages are laid
// out, when a failure could no longer stop the print here.
QSharedPointer<ReportData> SalesPurchasesWindow::printRows()
{
    const ShapedQuery data = mSetup.printData(parameters());
    QString error;
    if (!shapedQueryRuns(SignedIn::connection(), data, &error)) {
        Messages::critical(this, QStringLiteral("The report could not be read.\n") + error,
                           windowTitle());
        return {};
    }
    return shapedReportData(SignedIn::connection(), data);
}

// The checks come first, so a refusal is explained even where the report has no print-out; a
// missing printData or printOut then ends the call without a message.
void SalesPurchasesWindow::print()
{
    if (refused(true) || !mSetup.printData || !definition().printOut)
        return;
    Parent *parent = Parent::instance();
    parent->SaleOrPurchase = saleOrPurchaseOf(side());
    // The preview comes first, its pages laid out as the streamed rows arrive; the grid follows
    // once it closes, so that it shows what was printed.
    ReportPrint data;
    data.rows = printRows();
    if (!data.rows)
        return;
    data.heading = PrintOuts::heading();
    data.parameters = parameters();
    data.parameters.insert(QStringLiteral("saleOrPurchase"), parent->SaleOrPurchase);
    std::unique_ptr<Report> report = definition().printOut(data);
    // The report gets its rows before the preview opens. This function's unique_ptr owns it and
    // has to keep it alive until the preview has closed.
    setPrintData(*report, data.rows, {});
    PrintOuts::show(*report, this);
    showUnlessShown();
}

} // namespace meridex

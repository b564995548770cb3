/*
 * Builds the analysis window from the settings of its kind and runs the report from its buttons.
 * The constructor lays out look-ups, filters, buttons, grid and total boxes, and registers the
 * filters with mFilters under their box indexes and parameter names. Display and Print both pass
 * through refused, which puts the kind's checks to mFilters before ShowReport or PrintReport is
 * called. The region, sector and department lists are made only outside the purchase analysis, and
 * the stock buttons only where the settings ask for them, so those members can be null.
 */
#include "reports/analysis/itemanalysiswindow.h"

#include "base/clock.h"
#include "base/rights.h"
#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/ui/boxfilters.h"
#include "platform/ui/columntotals.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
#include "reports/salespurchases/salespurchases.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

using ItemAnalysis::Kind;
namespace Box = ItemAnalysis::Box;

// Runs while the program's static objects are set up, so that the windows can later be opened by
// name. The names repeat Setup::window, which becomes the object name. With && a registration that
// fails skips those after it.
const bool registeredItemAnalyses =
    WindowRegistry::add(QStringLiteral("InventorySaleAnalysis"), WindowKind::Child,
                        [] { return new ItemAnalysisWindow(Kind::Sale); })
    && WindowRegistry::add(QStringLiteral("InventoryPurchAnalysis"), WindowKind::Child,
                           [] { return new ItemAnalysisWindow(Kind::Purchase); })
    && WindowRegistry::add(QStringLiteral("ServicesAnalysis"), WindowKind::Child,
                           [] { return new ItemAnalysisWindow(Kind::Services); });

// Positions in twips for two columns of filters, each with its box on the left and its input on
// the right.
constexpr int BoxLeft = 1200;
constexpr int InputLeft = 3120;
constexpr int SecondBoxLeft = 9000;
constexpr int SecondInputLeft = 10800;
constexpr int RowTop = 720; // the item's row; the filters' rows follow 360 apart

// Row 0 lies at 720 and row 3, the last of the filters, at 1800; row 4, at 2160, is where the
// buttons are measured from.
int rowTop(int row)
{
    return RowTop + row * 360;
}

} // namespace

ItemAnalysisWindow::ItemAnalysisWindow(Kind kind, QWidget *parent)
    : ReportWindow(ItemAnalysis::analysisReport(kind), parent), mKind(kind)
{
    const ItemAnalysis::Setup &s = ItemAnalysis::setup(kind);
    const bool purchase = kind == Kind::Purchase;
    setObjectName(s.window);
    resize(sizeFromTwips(15600, 9000));
    openAtTopLeft(this);
    Label5 = addLabel(s.caption, 120, 120, 6000);
    Label5->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    Label1 = addLabel(s.itemPrompt, BoxLeft, rowTop(0) + 30, InputLeft - BoxLeft - 60);
    // The query matches the item code alone, so it is the look-up's form that fits the choice to
    // items or to services.
    item = new CodeLookup(
        this, kind == Kind::Services ? CodeLookup::Form::ServiceItem : CodeLookup::Form::Item,
        InputLeft, rowTop(0), 1500, 4200, 8040, 3660);
    ICode = item->codeBox();
    IName = item->nameBox();
    ICode->setObjectName(QStringLiteral("ICode"));
    IName->setObjectName(QStringLiteral("IName"));
    item->list()->setObjectName(QStringLiteral("ItemCodeList"));

    const Connection &db = SignedIn::connection();
    QString error;
    const auto employees = SalesPurchases::employees(db, &error);
    // These stay empty for a purchase, which does not read them. The test below looks at them only
    // for the other kinds, or every purchase window would report a failure. After a failed read
    // the message is shown and the window is still built.
    std::optional<QList<ListEntry>> departments, sectors, regions;
    if (!purchase) {
        departments = SalesPurchases::departments(db, &error);
        sectors = SalesPurchases::sectors(db, &error);
        regions = SalesPurchases::mainRegions(db, &error);
    }
    if (!employees || (!purchase && (!departments || !sectors || !regions)))
        Messages::critical(this, QStringLiteral("The lists could not be read.\n") + error,
                           windowTitle());

    // Has to exist before the first filter is added, since the window's own addList works through
    // it as well.
    mFilters = new ReportFilters::Boxes(this);
    // The item is no filter of a box: always on, checked first (ItemAnalysis::checksOf).
    mFilters->addLookup(-1, item, QStringLiteral("item"));
    SelectionOpt[Box::Party] =
        mFilters->addBox(Box::Party, s.partyCaption, BoxLeft, rowTop(1), InputLeft - BoxLeft - 60);
    party = new CodeLookup(this, CodeLookup::Form::Party, InputLeft, rowTop(1), 1100, 4600);
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    ACodeTxt->setObjectName(QStringLiteral("ACodeTxt"));
    Acc->setObjectName(QStringLiteral("Acc"));
    party->list()->setObjectName(QStringLiteral("AccCodeList"));
    // The item and the party by the codes their look-ups name, never a pick list's row.
    mFilters->addLookup(Box::Party, party, QStringLiteral("party"));

    // addList also makes the check box and stores it in SelectionOpt without a caption, so the
    // caption can be set only after this call.
    EmployeeList =
        addList(Box::Employee, employees, QStringLiteral("employee"), rowTop(2), InputLeft);
    EmployeeList->setObjectName(QStringLiteral("EmployeeList"));
    SelectionOpt[Box::Employee]->setText(QStringLiteral("Employee"));

    SelectionOpt[Box::Period] = mFilters->addBox(Box::Period, QStringLiteral("Period From"),
                                                 BoxLeft, rowTop(3), InputLeft - BoxLeft - 60);
    const ReportFilters::Period period =
        ReportFilters::addPeriod(this, InputLeft, rowTop(3), QStringLiteral("dd/MM/yyyy"));
    DateFrom = period.from;
    DateTo = period.to;
    // Holds both dates between 1 January 2000 and 31 December 2030.
    for (QDateEdit *picker : {DateFrom, DateTo})
        picker->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo->setObjectName(QStringLiteral("DateTo"));
    mFilters->addPeriod(Box::Period, period);

    if (!purchase) {
        RegionList1 = addList(Box::MainRegion, regions, QStringLiteral("region1"), rowTop(0),
                              SecondInputLeft);
        // Starts with no entries, because its choices depend on the main region; the chain below
        // supplies them.
        RegionList2 = addList(Box::SubRegion, QList<ListEntry>(), QStringLiteral("region2"),
                              rowTop(1), SecondInputLeft);
        SectorList =
            addList(Box::Sector, sectors, QStringLiteral("sector"), rowTop(2), SecondInputLeft);
        EmpDeptt = addList(Box::Department, departments, QStringLiteral("department"), rowTop(3),
                           SecondInputLeft);
        RegionList1->setObjectName(QStringLiteral("RegionList1"));
        RegionList2->setObjectName(QStringLiteral("RegionList2"));
        SectorList->setObjectName(QStringLiteral("SectorList"));
        EmpDeptt->setObjectName(QStringLiteral("EmpDeptt"));
        // Indexed by box: the captions stand at 4 to 7, so Box::Sector to Box::SubRegion must keep
        // this order. The four null entries only fill the places of boxes the loop does not reach.
        const char *captions[] = {nullptr,           nullptr,      nullptr,       nullptr,
                                  "Business Sector", "Department", "Main Region", "Sub Region"};
        for (int box = Box::Sector; box <= Box::SubRegion; ++box)
            SelectionOpt[box]->setText(QString::fromLatin1(captions[box]));
        // The sub regions are read for the main region handed in. The function fetches the
        // connection at each call and captures nothing, so it does not depend on the constructor's
        // locals.
        mFilters->chain(
            Box::MainRegion, Box::SubRegion, [](const QVariant &region, QString *error) {
                return SalesPurchases::subRegions(SignedIn::connection(), region, error);
            });
    }

    const int buttonsTop = rowTop(4) + 120;
    ViewBttn = addButton(QStringLiteral("Display"), InputLeft, buttonsTop, 1200);
    PrintBttn = addButton(QStringLiteral("Print"), InputLeft + 1320, buttonsTop, 1200);
    ViewBttn->setObjectName(QStringLiteral("ViewBttn"));
    PrintBttn->setObjectName(QStringLiteral("PrintBttn"));
    if (s.stockButtons) {
        LedgerBttn =
            addButton(QStringLiteral("Inventory Ledgers"), InputLeft + 2640, buttonsTop, 1800);
        TrialBttn =
            addButton(QStringLiteral("Inventory Balances"), InputLeft + 4560, buttonsTop, 1800);
        LedgerBttn->setObjectName(QStringLiteral("LedgerBttn"));
        TrialBttn->setObjectName(QStringLiteral("TrialBttn"));
        connect(LedgerBttn, &QPushButton::clicked, this, &ItemAnalysisWindow::openLedgers);
        connect(TrialBttn, &QPushButton::clicked, this, &ItemAnalysisWindow::openBalances);
    }

    // The buttons start at 2280 and the grid at 2760. Its height of 9000 - 2760 - 540 = 5700 ends
    // it at 8460, which leaves a gap of 40 above the totals frame at 8500.
    const int gridTop = buttonsTop + 480;
    DetailGrid = reportGrid();
    placeTwips(DetailGrid, 0, gridTop, 15600, 9000 - gridTop - 540);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("DetailTotals"));
    frame->setFrameShape(QFrame::StyledPanel);
    placeTwips(frame, 0, 9000 - 500, 15600, 450);
    TotLbl = addLabel(QStringLiteral("Totals ") + SignedIn::session().CurrencySymbol, 0, 75, 1600,
                      frame);
    TotLbl->setObjectName(QStringLiteral("TotLbl"));
    TotLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *underColumns = new ColumnTotals(DetailGrid);
    underColumns->add(TotLbl, 2);
    // Pairs each total box with its column in analysisReport's list. The index serves twice, to
    // take the field to total and to tie the box to that grid column: QTtl with 3 totals Quantity.
    // Unit and Rate, at 4 and 5, have no box. names below runs in the same order and is read in
    // step through i.
    const std::pair<QLineEdit **, int> boxes[] = {{&QTtl, 3},  {&GTtl, 6},   {&DTtl, 7},
                                                  {&ExTtl, 8}, {&GSTTtl, 9}, {&InTtl, 10}};
    const char *names[] = {"QTtl", "GTtl", "DTtl", "ExTtl", "GSTTtl", "InTtl"};
    int i = 0;
    for (const auto &[box, column] : boxes) {
        *box = addTotalBox(definition().columns[column].field, frame, 0, 60, 1200);
        (*box)->setObjectName(QString::fromLatin1(names[i++]));
        underColumns->add(*box, column);
    }

    // The grid has no column for these two values; they come from the query's row and follow the
    // current line.
    LTranNo = hiddenBox(this);
    LTranType = hiddenBox(this);
    followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    followCurrentRow(LTranType, QStringLiteral("TranType"));

    // What the print-out states.
    bindParameter(QStringLiteral("itemName"), [this] { return QVariant(IName->text()); });
    // Bound as a function, so that the date is taken when the parameter is read and not when the
    // window opens.
    bindParameter(QStringLiteral("today"), [] { return QVariant(Clock::today()); });
    bindParameter(QStringLiteral("saleOrPurchase"),
                  [variant = s.saleOrPurchase] { return QVariant(variant); });

    connect(ViewBttn, &QPushButton::clicked, this, &ItemAnalysisWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &ItemAnalysisWindow::print);
}

// Adds a check box and its list in one row and returns the list. left alone decides the column:
// from SecondInputLeft on, the box is 10800 - 9000 - 60 = 1740 wide and the list 3200, otherwise
// 1860 and 3600. entries is passed on even when it is empty after a failed read.
QComboBox *ItemAnalysisWindow::addList(int box, const std::optional<QList<ListEntry>> &entries,
                                       const QString &parameter, int top, int left)
{
    const bool second = left >= SecondInputLeft;
    SelectionOpt[box] =
        mFilters->addBox(box, QString(), second ? SecondBoxLeft : BoxLeft, top,
                         (second ? SecondInputLeft - SecondBoxLeft : InputLeft - BoxLeft) - 60);
    return mFilters->addList(box, entries, parameter, left, top, second ? 3200 : 3600);
}

bool ItemAnalysisWindow::refused(bool print)
{
    return mFilters->refused(ItemAnalysis::checksOf(mKind), print);
}

void ItemAnalysisWindow::display()
{
    if (!refused(false))
        ShowReport();
}

void ItemAnalysisWindow::print()
{
    if (refused(true))
        return;
    // Set only once the checks have passed, so a refused print leaves the main window's value
    // alone. PurchSaleAnalysis itself reads the bound parameter saleOrPurchase; both come from the
    // same setting and so agree.
    Parent::instance()->SaleOrPurchase = ItemAnalysis::setup(mKind).saleOrPurchase;
    PrintReport();
}

// Without the right no window is opened here. openBalances tests a right of its own, so holding
// one does not open the other.
void ItemAnalysisWindow::openLedgers()
{
    if (Parent::instance()->checkRight(Rights::InventoryLedgers))
        Parent::instance()->openWindow(QStringLiteral("InventoryLedgers"), WindowKind::Child);
}

void ItemAnalysisWindow::openBalances()
{
    if (Parent::instance()->checkRight(Rights::InventoryBalances))
        Parent::instance()->openWindow(QStringLiteral("InventoryBalances"), WindowKind::Child);
}

} // namespace meridex

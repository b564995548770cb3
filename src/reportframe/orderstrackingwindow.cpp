/*
 * Builds one window out of two reports: the order lines with their balances above, and the lines
 * answering the current order line below. Display and Print first run the filter checks and go on
 * only when none refuses. When the current order line changes, its reference, party and item reach
 * three hidden boxes; the lower report's parameters read those boxes, and ShowOrderSupplies() runs
 * it again.
 */
#include "reportframe/orderstrackingwindow.h"

#include "base/accounttypes.h"
#include "domain/session.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "reportframe/codelookup.h"
#include "reportframe/reportfilters.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace meridex {

namespace {

// Where a side's controls stand (twips): each filter's row (by Filter) holds its option, then
// its boxes between two edges; the buttons stand right of the boxes on the middle row and the
// order lines' grid under the rows, down to the "Detail" bar.
struct Layout
{
    int titleWidth = 0;
    int optionWidth = 0;
    int boxLeft = 0;
    int boxRight = 0;
    // Indexed by Filter, not by position on the screen, so the values need not ascend.
    std::array<int, 3> tops{};
    int codeHeight = 0;  // the party's and the item's boxes; the order list is 315 high
    QRect accountPick;   // the party pick list
    int itemListTop = 0; // the item pick list, under the item's boxes
};

Layout layoutOf(bool sales)
{
    Layout layout;
    layout.titleWidth = sales ? 3600 : 4200;
    layout.optionWidth = sales ? 2300 : 2700;
    layout.boxLeft = sales ? 2520 : 2880;
    layout.boxRight = sales ? 8180 : 9080;
    // Sales stacks party, order, item. Purchases puts the order at 720, above the party at 1080
    // and the item at 1440.
    layout.tops = sales ? std::array{600, 990, 1380} : std::array{1080, 720, 1440};
    layout.codeHeight = sales ? 315 : 345;
    // The purchase side's party list opens right under the item's boxes.
    layout.accountPick = sales ? QRect(2520, 930, 6480, 3000) : QRect(6480, 1440, 6480, 3000);
    // Just below the item's boxes: 1380 + 315 + 15 = 1710 for sales, 1440 + 345 + 15 = 1800 for
    // purchases.
    layout.itemListTop = sales ? 1710 : 1800;
    return layout;
}

} // namespace

// The base class is built before mSide is set, so the side is fetched separately for each. side()
// returns a reference to a static object, which keeps mSide valid for the window's whole life.
OrdersTrackingWindow::OrdersTrackingWindow(OrderTracking::Trade trade, QWidget *parent)
    : ReportWindow(OrderTracking::balancesReport(OrderTracking::side(trade)), parent),
      mSide(OrderTracking::side(trade))
{
    const bool sales = trade == OrderTracking::Trade::Sales;
    const Layout layout = layoutOf(sales);
    const int boxWidth = layout.boxRight - layout.boxLeft;
    const int partyTop = layout.tops[PartyFilter];
    const int itemTop = layout.tops[ItemFilter];
    setObjectName(mSide.word + QStringLiteral("OrdersTracking"));
    resize(sizeFromTwips(15000, 8700));
    openAtTopLeft(this);
    Label3 = addLabel(mSide.caption(), 120, 120, layout.titleWidth);
    Label3->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    // The order must match Filter, because the loop below uses the index for caption, row and
    // filter box alike. The doubled ampersand shows as a single one; a lone one would mark a
    // shortcut key.
    const QStringList captions = {sales ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                                  mSide.word + QStringLiteral(" Order No. && Date"),
                                  QStringLiteral("Inventory Item")};
    mFilters = new ReportFilters::Boxes(this);
    for (int i = 0; i < 3; ++i)
        POOpt[i] = mFilters->addBox(i, captions[i], 120, layout.tops[i], layout.optionWidth);
    // Called once, either before or after the party's look-up, whichever fits the rows from top to
    // bottom. Qt's default tab order follows the order of creation, so on the purchase side the
    // order list has to come first.
    const auto addOrderList = [&] {
        OrderList = mFilters->addList(OrderFilter, orderList(), mSide.orderParameter,
                                      layout.boxLeft, layout.tops[OrderFilter], boxWidth);
    };
    if (layout.tops[OrderFilter] < partyTop)
        addOrderList();
    const QRect &pick = layout.accountPick;
    // The name box starts 1260 in (1200 of code box and a gap of 60) and takes the rest. For sales
    // that is 5660 - 1260 = 4400, ending at the right edge of 8180.
    party = new CodeLookup(this, CodeLookup::Form::Party, layout.boxLeft, partyTop, 1200,
                           boxWidth - 1260, pick.width(), pick.height(), pick.x(), pick.y());
    ACodeTxt = party->codeBox();
    Acc = party->nameBox();
    AccCodeList = party->list();
    // CodeLookup makes its boxes 315 high; placing them again gives the purchase side its 345.
    placeTwips(ACodeTxt, layout.boxLeft, partyTop, 1200, layout.codeHeight);
    placeTwips(Acc, layout.boxLeft + 1260, partyTop, boxWidth - 1260, layout.codeHeight);
    mFilters->addLookup(PartyFilter, party, QStringLiteral("party"));
    if (layout.tops[OrderFilter] > partyTop)
        addOrderList();
    // Any item of the catalogue, services included; only its pick list leaves the services out.
    item = new CodeLookup(this, CodeLookup::Form::Item, layout.boxLeft, itemTop, 1800,
                          boxWidth - 1860, 8040, 3660, -1, layout.itemListTop);
    ICode = item->codeBox();
    IName = item->nameBox();
    ItemCodeList = item->list();
    placeTwips(ICode, layout.boxLeft, itemTop, 1800, layout.codeHeight);
    placeTwips(IName, layout.boxLeft + 1860, itemTop, boxWidth - 1860, layout.codeHeight);
    mFilters->addLookup(ItemFilter, item, QStringLiteral("item"));
    // A sorted copy, as tops is in Filter order. For purchases it becomes 720, 1080, 1440, so
    // rows[1] is the middle row for the buttons and rows[2] the lowest one.
    std::array<int, 3> rows = layout.tops;
    std::sort(rows.begin(), rows.end());
    ViewBttn = addButton(QStringLiteral("Display"), layout.boxRight + 220, rows[1], 1100);
    PrintBttn = addButton(QStringLiteral("Print"), layout.boxRight + 1420, rows[1], 1100);
    if (!sales) {
        ViewBttn->setToolTip(QStringLiteral("View ") + mSide.word + QStringLiteral(" Report"));
        PrintBttn->setToolTip(QStringLiteral("Print ") + mSide.word + QStringLiteral(" Report"));
    }

    OrderGrid = reportGrid();
    // The two terms in rows[2] cancel out, so the grid ends at 5400 on both sides, 60 above the
    // "Detail" bar: sales runs from 1800 for 3600, purchases from 1860 for 3540.
    placeTwips(OrderGrid, 0, rows[2] + 420, 15000, 4980 - rows[2]);
    Label2 = addLabel(QStringLiteral("Detail"), 0, 5460, 15000);
    setBackground(Label2, QColor(128, 128, 128));
    mLines = new ReportWindow(OrderTracking::linesReport(mSide), this);
    // Closing the inner report must not delete it, since mLines, DetailGrid and its hidden boxes
    // are used for as long as this window lives.
    mLines->setAttribute(Qt::WA_DeleteOnClose, false);
    placeTwips(mLines, 0, 5760, 15000, 2820);
    DetailGrid = mLines->reportGrid();
    placeTwips(DetailGrid, 0, 0, 15000, 2820);

    POTxt = hiddenBox(this);
    PartyTxt = hiddenBox(this);
    ItemCodeTxt = hiddenBox(this);
    LTranNo = hiddenBox(mLines);
    LTranType = hiddenBox(mLines);
    mLines->followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    mLines->followCurrentRow(LTranType, QStringLiteral("TranType"));

    // Set up before ShowOrderSupplies is connected below: that slot reads these boxes, so they
    // must already hold the new row when it runs.
    followCurrentRow(ItemCodeTxt, QStringLiteral("ItemCode"));
    followCurrentRow(POTxt, mSide.keyField);
    followCurrentRow(PartyTxt, QStringLiteral("PartyCode2"));
    // The functions read the boxes when they are called, not now, so each run of the lower report
    // uses the current order line. The names bound here must be those that linesQuery() looks up.
    mLines->bindParameter(mSide.orderParameter, [this] { return QVariant(POTxt->text()); });
    mLines->bindParameter(QStringLiteral("party"),
                          [this] { return QVariant(PartyTxt->text().toLongLong()); });
    mLines->bindParameter(QStringLiteral("item"), [this] { return QVariant(ItemCodeTxt->text()); });
    connect(this, &ReportWindow::currentRowChanged, this, &OrdersTrackingWindow::ShowOrderSupplies);
    connect(DetailGrid, &QTableView::clicked, mLines, &ReportWindow::openCurrentRow);
    connect(ViewBttn, &QPushButton::clicked, this, &OrdersTrackingWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &OrdersTrackingWindow::print);
}

std::optional<QList<ListEntry>> OrdersTrackingWindow::orderList()
{
    QString error;
    const auto orders =
        OrderTracking::orderList(mSide, SignedIn::connection(), SignedIn::session().FYID,
                                 SignedIn::session().CompanyID, &error);
    // Only a failed query gives no value. A year without orders gives an empty list and raises no
    // message.
    if (!orders)
        Messages::critical(this,
                           QStringLiteral("The ") + mSide.word.toLower()
                               + QStringLiteral(" orders could not be read.\n") + error,
                           windowTitle());
    return orders;
}

bool OrdersTrackingWindow::ready(bool print)
{
    // The checks name their boxes 0, 1 and 2, which must stay equal to the Filter values under
    // which the boxes were added.
    return !mFilters->refused(OrderTracking::filterChecks(mSide), print);
}

void OrdersTrackingWindow::display()
{
    // The count groups every order line of the year; a page reads its own lines only.
    if (ready(false))
        showFirstPageAhead();
}

void OrdersTrackingWindow::print()
{
    if (ready(true))
        PrintReport();
}

void OrdersTrackingWindow::ShowOrderSupplies()
{
    // All three values are needed to identify an order line. Without this test an empty party
    // would be converted to 0 and searched for as a code.
    if (POTxt->text().isEmpty() || PartyTxt->text().isEmpty() || ItemCodeTxt->text().isEmpty())
        return;
    mLines->ShowReport();
}

} // namespace meridex

/*
 * Shows the order balances of one side in an upper grid and the lines behind the current balance
 * row in a report window nested below it. The setup supplies the side, texts and positions, so the
 * same code can serve differently arranged windows. Display and Print first check the ticked
 * filters, then run the upper report, whose parameters are read from the filter controls. Moving
 * to another row fills hidden boxes, and these feed the parameters of the lower report, which is
 * then run.
 */
#include "reports/trading/orderstrackingwindow.h"

#include "base/accounttypes.h"
#include "documents/common/accountentry.h"
#include "domain/session.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "reports/itemcodeentry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

// Customers and suppliers: the main types the party filter lists.
const QList<int> PartyTypes = {AccountType::Customers, AccountType::Suppliers};

// The rectangle is in twips, not pixels; placeTwips does the placing.
void placeRect(QWidget *widget, const QRect &rect)
{
    placeTwips(widget, rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

// setup.side is dereferenced here and again in loadOrderList, so it must point to a side.
OrdersTrackingWindow::OrdersTrackingWindow(const OrdersTrackingSetup &setup, QWidget *parent)
    : ReportWindow(OrderTracking::balancesReport(*setup.side), parent), mSetup(setup)
{
    setObjectName(setup.name);
    resize(sizeFromTwips(15000, 8700));
    openAtTopLeft(this);
    Label3 = addLabel(setup.title, 120, 120, setup.titleWidth);
    Label3->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    for (int i = 0; i < 3; ++i) {
        POOpt[i] = new QCheckBox(setup.captions.value(i), this);
        placeRect(POOpt[i], setup.options[i]);
    }
    // The order box is created at one of two points because Qt's default tab order follows the
    // order of creation; orderListFirst decides whether it comes before or after the party boxes.
    const auto addOrderList = [this, &setup] {
        OrderList = new QComboBox(this);
        OrderList->setEditable(true);
        // Typed text is never added as an entry, so the check in ready() compares it with the
        // loaded orders alone.
        OrderList->setInsertPolicy(QComboBox::NoInsert);
        placeRect(OrderList, setup.orderList);
    };
    if (setup.orderListFirst)
        addOrderList();
    ACodeTxt = new QLineEdit(this);
    ACodeTxt->setMaxLength(8);
    placeRect(ACodeTxt, setup.partyCode);
    Acc = new QLineEdit(this);
    Acc->setReadOnly(true);
    placeRect(Acc, setup.partyName);
    if (!setup.orderListFirst)
        addOrderList();
    ICode = new QLineEdit(this);
    // A length of 0 leaves Qt's own limit in place.
    if (setup.itemCodeLength > 0)
        ICode->setMaxLength(setup.itemCodeLength);
    placeRect(ICode, setup.itemCode);
    IName = new QLineEdit(this);
    placeRect(IName, setup.itemName);
    ViewBttn = addButton(QStringLiteral("Display"), setup.view.x(), setup.view.y(), 1100);
    PrintBttn = addButton(QStringLiteral("Print"), setup.print.x(), setup.print.y(), 1100);
    if (!setup.viewTip.isEmpty())
        ViewBttn->setToolTip(setup.viewTip);
    if (!setup.printTip.isEmpty())
        PrintBttn->setToolTip(setup.printTip);

    OrderGrid = reportGrid();
    placeRect(OrderGrid, setup.orderGrid);
    Label2 = addLabel(QStringLiteral("Detail"), 0, 5460, 15000);
    setBackground(Label2, QColor(128, 128, 128));
    mLines = new ReportWindow(OrderTracking::linesReport(*setup.side), this);
    // The nested window must outlive being closed, since this window keeps using mLines and its
    // grid.
    mLines->setAttribute(Qt::WA_DeleteOnClose, false);
    // The lines start at 5760 and are 2820 high, ending at 8580, within the window's 8700 twips. A
    // change to one of these heights has to be matched in the others.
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

    // The code boxes with their pick lists; the filters' controls wait for their boxes.
    AccCodeList = new PickList(this);
    auto *accounts = new AccountEntry(ACodeTxt, AccCodeList, accountPickSource(PartyTypes),
                                      setup.accountPick, Acc, &SignedIn::connection());
    accounts->setNameBox(Acc);
    mItems = new ItemCodeEntry(this, &SignedIn::connection(), ItemCodeEntry::Accepts::AllItems);
    mItems->addBox(ICode, IName, setup.itemNameWidth);
    ItemCodeList = mItems->list();
    // The groups stand in the order of the POOpt boxes: party, order, item. PartyFilter,
    // OrderFilter and ItemFilter must index them the same way, or a tick would enable the wrong
    // controls.
    const QList<QList<QWidget *>> governed = {{ACodeTxt, Acc}, {OrderList}, {ICode, IName}};
    for (int i = 0; i < 3; ++i) {
        for (QWidget *control : governed[i]) {
            // toggled fires on a change only, so the controls have to start disabled to agree with
            // the unticked boxes.
            control->setEnabled(false);
            connect(POOpt[i], &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    }
    loadOrderList();

    // An unticked filter hands over an empty QVariant whatever its box still holds, so a code left
    // in a disabled box does not narrow the report. The same goes for the order and the item.
    bindParameter(QStringLiteral("party"), [this]() -> QVariant {
        return POOpt[PartyFilter]->isChecked() ? QVariant(ACodeTxt->text().toLongLong())
                                               : QVariant();
    });
    bindParameter(setup.side->orderParameter, [this]() -> QVariant {
        return POOpt[OrderFilter]->isChecked() ? QVariant(OrderList->currentData().toString())
                                               : QVariant();
    });
    bindParameter(QStringLiteral("item"), [this]() -> QVariant {
        return POOpt[ItemFilter]->isChecked() ? QVariant(ICode->text()) : QVariant();
    });
    // These boxes must hold the new row by the time ShowOrderSupplies runs, because it and the
    // parameters below read the boxes and not the grid.
    followCurrentRow(ItemCodeTxt, QStringLiteral("ItemCode"));
    followCurrentRow(POTxt, setup.side->keyField);
    followCurrentRow(PartyTxt, QStringLiteral("PartyCode2"));
    mLines->bindParameter(setup.side->orderParameter, [this] { return QVariant(POTxt->text()); });
    mLines->bindParameter(QStringLiteral("party"),
                          [this] { return QVariant(PartyTxt->text().toLongLong()); });
    mLines->bindParameter(QStringLiteral("item"), [this] { return QVariant(ItemCodeTxt->text()); });
    connect(this, &ReportWindow::currentRowChanged, this, &OrdersTrackingWindow::ShowOrderSupplies);
    connect(DetailGrid, &QTableView::clicked, mLines, &ReportWindow::openCurrentRow);
    connect(ViewBttn, &QPushButton::clicked, this, &OrdersTrackingWindow::display);
    connect(PrintBttn, &QPushButton::clicked, this, &OrdersTrackingWindow::print);
}

// On failure the window still opens with an empty order list; a ticked order filter is then
// refused by ready(), while the other filters keep working.
void OrdersTrackingWindow::loadOrderList()
{
    QString error;
    const auto orders =
        OrderTracking::orderList(*mSetup.side, SignedIn::connection(), SignedIn::session().FYID,
                                 SignedIn::session().CompanyID, &error);
    if (!orders) {
        Messages::critical(this, mSetup.ordersUnread + error, windowTitle());
        return;
    }
    for (const ListEntry &order : *orders)
        OrderList->addItem(order.name, order.id);
    // Adding the first entry to an empty combo box makes it current, so the choice is cleared to
    // start blank.
    OrderList->setCurrentIndex(-1);
}

// Checks the ticked filters in turn, stops at the first one that fails and puts the focus on its
// box. Acc is read-only to the user, so a name in it comes from the account lookup; an empty one
// means the code was not resolved.
bool OrdersTrackingWindow::ready()
{
    if (POOpt[PartyFilter]->isChecked() && Acc->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid party to view report"),
                         QStringLiteral("Invalid Party"));
        ACodeTxt->setFocus();
        return false;
    }
    // The box is editable, so its text may match no order. The comparison is exact, including
    // case: "po-12" does not find "PO-12".
    if (POOpt[OrderFilter]->isChecked()
        && (OrderList->currentText().isEmpty()
            || OrderList->findText(OrderList->currentText(), Qt::MatchExactly) < 0)) {
        Messages::inform(this, mSetup.orderRefusal, mSetup.orderRefusalTitle);
        OrderList->setFocus();
        return false;
    }
    if (POOpt[ItemFilter]->isChecked() && IName->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid item to view report"),
                         QStringLiteral("Invalid Item"));
        ICode->setFocus();
        return false;
    }
    // Typing does not by itself move the current index: after picking one order and typing
    // another's name, currentData() would still give the first one's id to the report parameter.
    // This has to happen before the report runs.
    if (POOpt[OrderFilter]->isChecked())
        OrderList->setCurrentIndex(OrderList->findText(OrderList->currentText(), Qt::MatchExactly));
    return true;
}

void OrdersTrackingWindow::display()
{
    if (ready())
        ShowReport();
}

void OrdersTrackingWindow::print()
{
    if (ready())
        PrintReport();
}

// An empty box means there is no complete row to follow, so the lines report is not run.
void OrdersTrackingWindow::ShowOrderSupplies()
{
    if (POTxt->text().isEmpty() || PartyTxt->text().isEmpty() || ItemCodeTxt->text().isEmpty())
        return;
    mLines->ShowReport();
}

} // namespace meridex

#include "documents/purchases/purchaseorderstracking.h"

#include "base/accounttypes.h"
#include "documents/common/accountentry.h"
#include "documents/purchases/potracking.h"
#include "domain/session.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reports/itemcodeentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredPurchaseOrdersTracking =
    WindowRegistry::add(QStringLiteral("PurchaseOrdersTracking"), WindowKind::Child,
                        [] { return new PurchaseOrdersTracking; });

// The vendor filter lists customers and suppliers.
const QList<int> PartyTypes = {AccountType::Customers, AccountType::Suppliers};

enum Filter { VendorFilter = 0, OrderFilter = 1, ItemFilter = 2 };

} // namespace

PurchaseOrdersTracking::PurchaseOrdersTracking(QWidget *parent)
    : ReportWindow(PurchaseOrderTracking::balancesReport(), parent)
{
    setObjectName(QStringLiteral("PurchaseOrdersTracking"));
    resize(sizeFromTwips(15000, 8700));
    openAtTopLeft(this);
    Label3 = addLabel(QStringLiteral("Purchase Orders Tracking"), 120, 120, 4200);
    Label3->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    const QStringList captions = {QStringLiteral("Vendor"),
                                  QStringLiteral("Purchase Order No. && Date"),
                                  QStringLiteral("Inventory Item")};
    const int tops[] = {1080, 720, 1440};
    for (int i = 0; i < 3; ++i) {
        POOpt[i] = new QCheckBox(captions[i], this);
        placeTwips(POOpt[i], 120, tops[i], 2700, 315);
    }
    OrderList = new QComboBox(this);
    OrderList->setEditable(true);
    OrderList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(OrderList, 2880, 720, 6200, 315);
    ACodeTxt = new QLineEdit(this);
    ACodeTxt->setMaxLength(8);
    placeTwips(ACodeTxt, 2880, 1080, 1200, 345);
    Acc = new QLineEdit(this);
    Acc->setReadOnly(true);
    placeTwips(Acc, 4140, 1080, 4940, 345);
    ICode = new QLineEdit(this);
    ICode->setMaxLength(25);
    placeTwips(ICode, 2880, 1440, 1800, 345);
    IName = new QLineEdit(this);
    IName->setReadOnly(true);
    placeTwips(IName, 4740, 1440, 4340, 345);
    ViewBttn = addButton(QStringLiteral("Display"), 9300, 1080, 1100);
    ViewBttn->setToolTip(QStringLiteral("View Purchase Report"));
    PrintBttn = addButton(QStringLiteral("Print"), 10500, 1080, 1100);
    PrintBttn->setToolTip(QStringLiteral("Print Purchase Report"));

    OrderGrid = reportGrid();
    placeTwips(OrderGrid, 0, 1860, 15000, 3540);
    Label2 = addLabel(QStringLiteral("Detail"), 0, 5460, 15000);
    setBackground(Label2, QColor(128, 128, 128));
    mReceipts = new ReportWindow(PurchaseOrderTracking::receiptsReport(), this);
    mReceipts->setAttribute(Qt::WA_DeleteOnClose, false);
    placeTwips(mReceipts, 0, 5760, 15000, 2820);
    DetailGrid = mReceipts->reportGrid();
    placeTwips(DetailGrid, 0, 0, 15000, 2820);

    ItemCodeTxt = hiddenBox(this);
    POTxt = hiddenBox(this);
    PartyTxt = hiddenBox(this);
    LTranNo = hiddenBox(mReceipts);
    LTranType = hiddenBox(mReceipts);
    mReceipts->followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    mReceipts->followCurrentRow(LTranType, QStringLiteral("TranType"));

    // The code boxes with their pick lists, right under them; the filters' controls wait for
    // their boxes.
    AccCodeList = new PickList(this);
    auto *accounts = new AccountEntry(ACodeTxt, AccCodeList, accountPickSource(PartyTypes),
                                      QRect(6480, 1440, 6480, 3000), Acc, &SignedIn::connection());
    accounts->setNameBox(Acc);
    mItems = new ItemCodeEntry(this, &SignedIn::connection(), ItemCodeEntry::Accepts::AllItems);
    mItems->addBox(ICode, IName, 1800);
    ItemCodeList = mItems->list();
    const QList<QList<QWidget *>> governed = {{ACodeTxt, Acc}, {OrderList}, {ICode, IName}};
    for (int i = 0; i < 3; ++i) {
        for (QWidget *control : governed[i]) {
            control->setEnabled(false);
            connect(POOpt[i], &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    }
    loadOrderList();

    bindParameter(QStringLiteral("party"), [this]() -> QVariant {
        return POOpt[VendorFilter]->isChecked() ? QVariant(ACodeTxt->text().toLongLong())
                                                : QVariant();
    });
    bindParameter(QStringLiteral("orderNo"), [this]() -> QVariant {
        return POOpt[OrderFilter]->isChecked() ? QVariant(OrderList->currentData().toString())
                                               : QVariant();
    });
    bindParameter(QStringLiteral("item"), [this]() -> QVariant {
        return POOpt[ItemFilter]->isChecked() ? QVariant(ICode->text()) : QVariant();
    });
    followCurrentRow(ItemCodeTxt, QStringLiteral("ItemCode"));
    followCurrentRow(POTxt, QStringLiteral("Doc2"));
    followCurrentRow(PartyTxt, QStringLiteral("PartyCode2"));
    mReceipts->bindParameter(QStringLiteral("orderNo"), [this] { return QVariant(POTxt->text()); });
    mReceipts->bindParameter(QStringLiteral("party"),
                             [this] { return QVariant(PartyTxt->text().toLongLong()); });
    mReceipts->bindParameter(QStringLiteral("item"),
                             [this] { return QVariant(ItemCodeTxt->text()); });
    connect(this, &ReportWindow::currentRowChanged, this,
            &PurchaseOrdersTracking::ShowOrderSupplies);
    connect(DetailGrid, &QTableView::clicked, mReceipts, &ReportWindow::openCurrentRow);
    connect(ViewBttn, &QPushButton::clicked, this, &PurchaseOrdersTracking::display);
    connect(PrintBttn, &QPushButton::clicked, this, &PurchaseOrdersTracking::print);
}

void PurchaseOrdersTracking::loadOrderList()
{
    QString error;
    const auto orders = PurchaseOrderTracking::orderList(
        SignedIn::connection(), SignedIn::session().FYID, SignedIn::session().CompanyID, &error);
    if (!orders) {
        Messages::critical(this, QStringLiteral("The purchase orders could not be read.\n") + error,
                           windowTitle());
        return;
    }
    for (const ListEntry &order : *orders)
        OrderList->addItem(order.name, order.id);
    OrderList->setCurrentIndex(-1);
}

bool PurchaseOrdersTracking::refused()
{
    if (POOpt[VendorFilter]->isChecked() && Acc->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid party to view report"),
                         QStringLiteral("Invalid Party"));
        ACodeTxt->setFocus();
        return true;
    }
    if (POOpt[OrderFilter]->isChecked()
        && (OrderList->currentText().isEmpty()
            || OrderList->findText(OrderList->currentText(), Qt::MatchExactly) < 0)) {
        Messages::inform(this, QStringLiteral("Select correct Purchase Order No."),
                         QStringLiteral("Select Purchase Order"));
        OrderList->setFocus();
        return true;
    }
    if (POOpt[ItemFilter]->isChecked() && IName->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid item to view report"),
                         QStringLiteral("Invalid Item"));
        ICode->setFocus();
        return true;
    }
    return false;
}

void PurchaseOrdersTracking::display()
{
    if (refused())
        return;
    if (POOpt[OrderFilter]->isChecked())
        OrderList->setCurrentIndex(OrderList->findText(OrderList->currentText(), Qt::MatchExactly));
    ShowReport();
}

void PurchaseOrdersTracking::print()
{
    if (refused())
        return;
    if (POOpt[OrderFilter]->isChecked())
        OrderList->setCurrentIndex(OrderList->findText(OrderList->currentText(), Qt::MatchExactly));
    PrintReport();
}

void PurchaseOrdersTracking::ShowOrderSupplies()
{
    if (ItemCodeTxt->text().isEmpty() || POTxt->text().isEmpty() || PartyTxt->text().isEmpty())
        return;
    mReceipts->ShowReport();
}

} // namespace meridex

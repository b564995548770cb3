#include "reports/trading/saleorderstracking.h"

#include "domain/session.h"
#include "documents/common/accountentry.h"
#include "base/accounttypes.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowlook.h"
#include "platform/ui/windowregistry.h"
#include "reports/itemcodeentry.h"
#include "reports/trading/saleordertracking.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {

namespace {

const bool registeredSaleOrdersTracking = WindowRegistry::add(
    QStringLiteral("SaleOrdersTracking"), WindowKind::Child, [] { return new SaleOrdersTracking; });

// Customers and suppliers: the main types the customer filter lists.
const QList<int> PartyTypes = {AccountType::Customers, AccountType::Suppliers};

} // namespace

SaleOrdersTracking::SaleOrdersTracking(QWidget *parent)
    : ReportWindow(SaleOrderTracking::balancesReport(), parent)
{
    setObjectName(QStringLiteral("SaleOrdersTracking"));
    resize(sizeFromTwips(15000, 8700));
    openAtTopLeft(this);
    Label3 = addLabel(QStringLiteral("Sale Orders Tracking"), 120, 120, 3600);
    Label3->setFont(twipsFont(QStringLiteral("Arial"), 12, true));

    const QStringList captions = {QStringLiteral("Customer"),
                                  QStringLiteral("Sale Order No. && Date"),
                                  QStringLiteral("Inventory Item")};
    for (int i = 0; i < 3; ++i) {
        POOpt[i] = new QCheckBox(captions[i], this);
        placeTwips(POOpt[i], 120, 600 + i * 390, 2300, 315);
    }
    ACodeTxt = new QLineEdit(this);
    ACodeTxt->setMaxLength(8);
    placeTwips(ACodeTxt, 2520, 600, 1200, 315);
    Acc = new QLineEdit(this);
    Acc->setReadOnly(true);
    placeTwips(Acc, 3780, 600, 4400, 315);
    OrderList = new QComboBox(this);
    OrderList->setEditable(true);
    OrderList->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(OrderList, 2520, 990, 5660, 315);
    ICode = new QLineEdit(this);
    placeTwips(ICode, 2520, 1380, 1800, 315);
    IName = new QLineEdit(this);
    placeTwips(IName, 4380, 1380, 3800, 315);
    ViewBttn = addButton(QStringLiteral("Display"), 8400, 990, 1100);
    PrintBttn = addButton(QStringLiteral("Print"), 9600, 990, 1100);

    OrderGrid = reportGrid();
    placeTwips(OrderGrid, 0, 1800, 15000, 3600);
    Label2 = addLabel(QStringLiteral("Detail"), 0, 5460, 15000);
    setBackground(Label2, QColor(128, 128, 128));
    mSupplies = new ReportWindow(SaleOrderTracking::suppliesReport(), this);
    mSupplies->setAttribute(Qt::WA_DeleteOnClose, false);
    placeTwips(mSupplies, 0, 5760, 15000, 2820);
    DetailGrid = mSupplies->reportGrid();
    placeTwips(DetailGrid, 0, 0, 15000, 2820);

    POTxt = hiddenBox(this);
    PartyTxt = hiddenBox(this);
    ItemCodeTxt = hiddenBox(this);
    LTranNo = hiddenBox(mSupplies);
    LTranType = hiddenBox(mSupplies);
    mSupplies->followCurrentRow(LTranNo, QStringLiteral("TranNo"));
    mSupplies->followCurrentRow(LTranType, QStringLiteral("TranType"));

    // The code boxes with their pick lists; the filters' controls wait for their boxes.
    AccCodeList = new PickList(this);
    auto *accounts = new AccountEntry(ACodeTxt, AccCodeList, accountPickSource(PartyTypes),
                                      QRect(2520, 930, 6480, 3000), Acc, &SignedIn::connection());
    accounts->setNameBox(Acc);
    mItems = new ItemCodeEntry(this, &SignedIn::connection(), ItemCodeEntry::Accepts::AllItems);
    mItems->addBox(ICode, IName, 1710);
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
        return POOpt[0]->isChecked() ? QVariant(ACodeTxt->text().toLongLong()) : QVariant();
    });
    bindParameter(QStringLiteral("orderRef"), [this]() -> QVariant {
        return POOpt[1]->isChecked() ? QVariant(OrderList->currentData().toString()) : QVariant();
    });
    bindParameter(QStringLiteral("item"), [this]() -> QVariant {
        return POOpt[2]->isChecked() ? QVariant(ICode->text()) : QVariant();
    });
    followCurrentRow(ItemCodeTxt, QStringLiteral("ItemCode"));
    followCurrentRow(POTxt, QStringLiteral("D1"));
    followCurrentRow(PartyTxt, QStringLiteral("PartyCode2"));
    mSupplies->bindParameter(QStringLiteral("orderRef"),
                             [this] { return QVariant(POTxt->text()); });
    mSupplies->bindParameter(QStringLiteral("party"),
                             [this] { return QVariant(PartyTxt->text().toLongLong()); });
    mSupplies->bindParameter(QStringLiteral("item"),
                             [this] { return QVariant(ItemCodeTxt->text()); });
    connect(this, &ReportWindow::currentRowChanged, this, &SaleOrdersTracking::ShowOrderSupplies);
    connect(DetailGrid, &QTableView::clicked, mSupplies, &ReportWindow::openCurrentRow);
    connect(ViewBttn, &QPushButton::clicked, this, &SaleOrdersTracking::display);
    connect(PrintBttn, &QPushButton::clicked, this, &SaleOrdersTracking::print);
}

void SaleOrdersTracking::loadOrderList()
{
    QString error;
    const auto orders = SaleOrderTracking::orderList(
        SignedIn::connection(), SignedIn::session().FYID, SignedIn::session().CompanyID, &error);
    if (!orders) {
        Messages::critical(this, QStringLiteral("The sale orders could not be read.\n") + error,
                           windowTitle());
        return;
    }
    for (const ListEntry &order : *orders)
        OrderList->addItem(order.name, order.id);
    OrderList->setCurrentIndex(-1);
}

bool SaleOrdersTracking::refused()
{
    if (POOpt[0]->isChecked() && Acc->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid party to view report"),
                         QStringLiteral("Invalid Party"));
        ACodeTxt->setFocus();
        return true;
    }
    if (POOpt[1]->isChecked()
        && (OrderList->currentText().isEmpty()
            || OrderList->findText(OrderList->currentText(), Qt::MatchExactly) < 0)) {
        Messages::inform(this, QStringLiteral("Select correct Sale Order No."),
                         QStringLiteral("Select Sale Order"));
        OrderList->setFocus();
        return true;
    }
    if (POOpt[2]->isChecked() && IName->text().isEmpty()) {
        Messages::inform(this, QStringLiteral("Select a valid item to view report"),
                         QStringLiteral("Invalid Item"));
        ICode->setFocus();
        return true;
    }
    return false;
}

void SaleOrdersTracking::display()
{
    if (refused())
        return;
    if (POOpt[1]->isChecked())
        OrderList->setCurrentIndex(OrderList->findText(OrderList->currentText(), Qt::MatchExactly));
    ShowReport();
}

void SaleOrdersTracking::print()
{
    if (refused())
        return;
    if (POOpt[1]->isChecked())
        OrderList->setCurrentIndex(OrderList->findText(OrderList->currentText(), Qt::MatchExactly));
    PrintReport();
}

void SaleOrdersTracking::ShowOrderSupplies()
{
    if (POTxt->text().isEmpty() || PartyTxt->text().isEmpty() || ItemCodeTxt->text().isEmpty())
        return;
    mSupplies->ShowReport();
}

} // namespace meridex

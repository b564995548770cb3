#pragma once

#include "reports/reportwindow.h"
#include "reports/trading/ordertracking.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;

namespace meridex {

class ItemCodeEntry;
class PickList;

// What the sale and purchase orders tracking windows show differently: the reports, the texts
// and where the controls stand (twips).
struct OrdersTrackingSetup
{
    QString name; // the registered window's name
    // The side's reports: the order lines' balances, and under them the answering lines of the
    // current order line; its order filter's entries.
    const OrderTracking::Side *side = nullptr;
    QString title; // "Sale Orders Tracking"
    int titleWidth = 3600;
    QStringList captions; // the filters: party, order, item
    std::array<QRect, 3> options;
    QRect orderList, partyCode, partyName, itemCode, itemName, accountPick;
    int itemNameWidth = 1710; // the item pick list's name column
    int itemCodeLength = 0;   // 0: any length
    bool orderListFirst = false;
    QPoint view, print;
    QString viewTip, printTip;
    QRect orderGrid;
    // The message when the order filter's entries cannot be read, and the refusal (text, title)
    // of an order not among them.
    QString ordersUnread;
    QString orderRefusal, orderRefusalTitle;
};

// The orders tracking window: the report window configured with the order lines' balances, its
// three filters (party, order, item), and under it the answering lines of the current order
// line, a second report of the same window whose rows open their documents under their kinds'
// browse rights. A child window of the main window; it reads only. The item filter takes the
// code of any item of the catalogue, services included; only its pick list leaves the services
// out.
class OrdersTrackingWindow : public ReportWindow
{
    Q_OBJECT

public:
    explicit OrdersTrackingWindow(const OrdersTrackingSetup &setup, QWidget *parent = nullptr);

    enum Filter { PartyFilter = 0, OrderFilter = 1, ItemFilter = 2 };

    QLabel *Label3 = nullptr;           // the title
    std::array<QCheckBox *, 3> POOpt{}; // by Filter
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *OrderList = nullptr; // PODesc shown, the order's reference as its data
    QLineEdit *ICode = nullptr;
    QLineEdit *IName = nullptr;
    PickList *ItemCodeList = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *OrderGrid = nullptr;
    QLabel *Label2 = nullptr; // "Detail"
    QTableView *DetailGrid = nullptr;
    // Hidden: the current order line's reference, party and item.
    QLineEdit *POTxt = nullptr;
    QLineEdit *PartyTxt = nullptr;
    QLineEdit *ItemCodeTxt = nullptr;
    // Hidden: the current answering line's TranNo and TranType.
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    // The answering lines of the order line; its rows and its drill-down.
    ReportWindow *lines() const { return mLines; }

    // Display and Print: the filters' refusals in order, then the report (and the print-out).
    void display();
    void print();
    // The answering lines of the current order line (nothing while its reference, party or
    // item is empty).
    void ShowOrderSupplies();

private:
    // The filters' refusals in order; true when none refuses (the typed order then chosen).
    bool ready();
    void loadOrderList();

    OrdersTrackingSetup mSetup;
    ReportWindow *mLines = nullptr;
    ItemCodeEntry *mItems = nullptr;
};

} // namespace meridex

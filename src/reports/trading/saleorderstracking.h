#pragma once

#include "reports/reportwindow.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace meridex {

class ItemCodeEntry;
class PickList;

// Sale orders tracking: the report window configured with SaleOrderTracking::balancesReport()
// (the order lines with the quantity ordered, supplied and the balance), its three filters
// (customer, order reference, item), and under it the supplies grid of the current order line,
// a second report of the same window (suppliesReport()) whose rows open their documents under
// their kinds' browse rights. A child window of the main window. The item filter takes the code
// of any item of the catalogue, services included; only its pick list leaves the services out.
class SaleOrdersTracking : public ReportWindow
{
    Q_OBJECT

public:
    explicit SaleOrdersTracking(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;           // "Sale Orders Tracking"
    std::array<QCheckBox *, 3> POOpt{}; // "Customer", "Sale Order No. & Date", "Inventory Item"
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *OrderList = nullptr; // PODesc shown, D1 as its data
    QLineEdit *ICode = nullptr;
    QLineEdit *IName = nullptr;
    PickList *ItemCodeList = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *OrderGrid = nullptr;
    QLabel *Label2 = nullptr; // "Detail"
    QTableView *DetailGrid = nullptr;
    // Hidden: the current order line's D1, PartyCode2 and ItemCode.
    QLineEdit *POTxt = nullptr;
    QLineEdit *PartyTxt = nullptr;
    QLineEdit *ItemCodeTxt = nullptr;
    // Hidden: the current supplies row's TranNo and TranType.
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    // The supplies of the order line; its rows and its drill-down.
    ReportWindow *supplies() const { return mSupplies; }

    // Display and Print: the filters' refusals in order, then the report (and the print-out).
    void display();
    void print();
    // The supplies of the current order line (nothing while its reference, customer or item is
    // empty).
    void ShowOrderSupplies();

private:
    bool refused();
    void loadOrderList();

    ReportWindow *mSupplies = nullptr;
    ItemCodeEntry *mItems = nullptr;
};

} // namespace meridex

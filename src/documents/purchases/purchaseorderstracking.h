#pragma once

#include "reports/reportwindow.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace meridex {

class ItemCodeEntry;
class PickList;

// Purchase orders tracking: the report window configured with
// PurchaseOrderTracking::balancesReport() (the order lines with the quantity ordered, received
// and the balance), its three filters (order, vendor, item), and under it the receipts grid of
// the current order line, a second report of the same window (receiptsReport()) whose rows
// open their gate passes and bills under their kinds' browse rights. A child window of the main
// window; it reads only.
class PurchaseOrdersTracking : public ReportWindow
{
    Q_OBJECT

public:
    explicit PurchaseOrdersTracking(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr; // "Purchase Orders Tracking"
    // By index: "Vendor", "Purchase Order No. & Date", "Inventory Item"; shown with the order
    // on top, the vendor in the middle and the item at the bottom.
    std::array<QCheckBox *, 3> POOpt{};
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *OrderList = nullptr; // PODesc shown, the order number as its data
    QLineEdit *ICode = nullptr;
    QLineEdit *IName = nullptr;
    PickList *ItemCodeList = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *OrderGrid = nullptr;
    QLabel *Label2 = nullptr; // "Detail"
    QTableView *DetailGrid = nullptr;
    // Hidden: the current order line's item, order number and vendor.
    QLineEdit *ItemCodeTxt = nullptr;
    QLineEdit *POTxt = nullptr;
    QLineEdit *PartyTxt = nullptr;
    // Hidden: the current receipt's TranNo and TranType.
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    // The receipts of the order line; its rows and its drill-down.
    ReportWindow *receipts() const { return mReceipts; }

    // Display and Print: the filters' refusals in order, then the report (and the print-out).
    void display();
    void print();
    // The receipts of the current order line (nothing while its number, vendor or item is
    // empty).
    void ShowOrderSupplies();

private:
    bool refused();
    void loadOrderList();

    ReportWindow *mReceipts = nullptr;
    ItemCodeEntry *mItems = nullptr;
};

} // namespace meridex

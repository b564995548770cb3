#pragma once

#include "reportframe/reportwindow.h"
#include "reportframe/ordertracking.h"

#include <QList>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;

namespace meridex {

class CodeLookup;
class PickList;
struct ListEntry;
namespace ReportFilters {
class Boxes;
}

// The orders tracking window of a trade: the report window configured with the side's order
// lines' balances, its three filters (party, order, item), and under it the answering lines of
// the current order line, a second report of the same window whose rows open their documents
// under their kinds' browse rights. Its texts are made of the side's word ("Sale Orders
// Tracking", "Select correct Purchase Order No."); where its controls stand is the side's
// layout. A child window of the main window; it reads only. The item filter takes the code of
// any item of the catalogue, services included; only its pick list leaves the services out.
class OrdersTrackingWindow : public ReportWindow
{
    Q_OBJECT

public:
    explicit OrdersTrackingWindow(OrderTracking::Trade trade, QWidget *parent = nullptr);

    enum Filter { PartyFilter = 0, OrderFilter = 1, ItemFilter = 2 };

    QLabel *Label3 = nullptr, *Label2 = nullptr; // the title; "Detail" over the answering lines
    std::array<QCheckBox *, 3> POOpt{};          // by Filter
    // The party's code, name and pick list.
    CodeLookup *party = nullptr; // the party's look-up: its boxes and list
    QLineEdit *ACodeTxt = nullptr, *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *OrderList = nullptr; // PODesc shown, the order's reference as its data
    // The item's look-up: its code, name and pick list.
    CodeLookup *item = nullptr;
    QLineEdit *ICode = nullptr, *IName = nullptr;
    PickList *ItemCodeList = nullptr;
    QPushButton *ViewBttn = nullptr, *PrintBttn = nullptr;
    QTableView *OrderGrid = nullptr, *DetailGrid = nullptr;
    // Hidden: the current order line's reference, party and item; the current answering line's
    // TranNo and TranType.
    QLineEdit *POTxt = nullptr, *PartyTxt = nullptr, *ItemCodeTxt = nullptr;
    QLineEdit *LTranNo = nullptr, *LTranType = nullptr;

    // The answering lines of the order line; its rows and its drill-down.
    ReportWindow *lines() const { return mLines; }

    // Display and Print: the filters' refusals in order, then the report (its first page on the
    // screen before the count is read) or the print-out.
    void display();
    void print();
    // The answering lines of the current order line (nothing while its reference, party or
    // item is empty).
    void ShowOrderSupplies();

private:
    // The filters' refusals in order (of Print with print); true when none refuses.
    bool ready(bool print);
    // The side's orders of the year and company; nothing (and a message) when they cannot be read.
    std::optional<QList<ListEntry>> orderList();

    const OrderTracking::Side &mSide;
    ReportFilters::Boxes *mFilters = nullptr;
    ReportWindow *mLines = nullptr;
};

} // namespace meridex

#pragma once

#include "reportframe/reportwindow.h"
#include "reports/stock/stockfilterpanel.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace meridex {

// The expiry balances: the report window configured with StockReports::expiryReport(), the
// shared filter panel and the horizon "Expiry in Days". A click on the heading "Item Code" or
// "Days to Expiry" orders the rows by it; the print-out is always in item-code order.
class InventoryBalancesExpiry : public ReportWindow, public StockFilterControls
{
    Q_OBJECT

public:
    explicit InventoryBalancesExpiry(QWidget *parent = nullptr);

    QLabel *Label5 = nullptr; // "Inventory Items Expiry"
    QCheckBox *DaysOpt = nullptr;
    QComboBox *DaysList = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *DetailGrid = nullptr;

    // The buttons: the checks, then the list (and the print-out).
    void display();
    void print();
    // A click on a column heading: 0 orders by item code, 4 by the days to expiry.
    void sortBy(int column);

private:
    bool refused(bool print);

    StockFilterPanel *mFilters = nullptr;
    bool mByDays = false;
};

} // namespace meridex

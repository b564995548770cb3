#pragma once

#include "reportframe/reportwindow.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace meridex {

class ItemCodeEntry;
class PickList;

// The stock ledger of one item: the report window configured with StockReports::ledgerReport(),
// its item code box, location and period filters, the brought-forward line above the grid and
// the totals under it. Opened through the ledger hand-over (Parent::openStockLedger) it shows
// the item's whole year over every location at once. The item box takes the code of any item of
// the catalogue, a service with stock lines included; only its pick list leaves the services out.
class InventoryLedgers : public ReportWindow
{
    Q_OBJECT

public:
    explicit InventoryLedgers(QWidget *parent = nullptr);

    QLabel *Label5 = nullptr; // "Inventory Ledgers"
    QLabel *Label1 = nullptr; // "Select Item"
    QLineEdit *ICode = nullptr;
    QLineEdit *IName = nullptr;
    PickList *ItemCodeList = nullptr;
    QCheckBox *LocationOpt = nullptr;
    QComboBox *LocationList = nullptr;
    QCheckBox *DateOpt = nullptr;
    std::array<QDateEdit *, 2> LedgerDt{};
    QLabel *Label2 = nullptr; // "To"
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QPushButton *MultiBttn = nullptr;
    QLabel *OBLbl1 = nullptr; // "Balance Brought Forward" or empty
    QLabel *OBLbl2 = nullptr; // the brought-forward quantity, above the balance column
    QTableView *DetailGrid = nullptr;
    QFrame *DetailTotals = nullptr;
    QLineEdit *TotalIn = nullptr;
    QLineEdit *TotalOut = nullptr;
    QLabel *Label4 = nullptr; // "Balance"
    QLineEdit *Balance = nullptr;
    QLineEdit *LTranNo = nullptr; // hidden: TranNo and TranType of the current row
    QLineEdit *LTranType = nullptr;
    QWidget *WaitPic = nullptr;

    // Reads the brought-forward quantity and runs the ledger from the controls as they stand,
    // without checks. A query that cannot be read is shown in a message; returns whether it ran.
    bool ShowLedger();
    // The three buttons: the checks, then the ledger, then the print-out or the workbook.
    void display();
    void print();
    void exportLedger();

private:
    bool refused(bool print);

    ItemCodeEntry *mCode = nullptr;
    double mOpening = 0;
    bool mOpeningShown = false;
};

} // namespace meridex

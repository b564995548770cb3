#pragma once

#include "platform/db/recordset.h"
#include "reportframe/reportwindow.h"
#include "reports/stock/stockfilterpanel.h"

#include <QSharedPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace meridex {

class ReportData;

// The stock balances by quantity and value: the report window configured with
// StockReports::balancesReport(), the shared filter panel, the period and the total value of
// inventory in hand. Every run first recomputes the average costs for the period
// (Parent::CostUpdater); a double click opens the row's stock ledger.
class InventoryBalances : public ReportWindow, public StockFilterControls
{
    Q_OBJECT

public:
    explicit InventoryBalances(QWidget *parent = nullptr);
    ~InventoryBalances() override;

    QLabel *Label5 = nullptr; // "Inventory Balances"
    std::array<QDateEdit *, 2> BalDt{};
    QPushButton *ViewBttn = nullptr;
    std::array<QPushButton *, 2> PrintBttn{}; // quantities, values
    QPushButton *ExcelBttn = nullptr;
    QTableView *DetailGrid = nullptr;
    QLineEdit *BalCode = nullptr; // hidden: the current row's item code
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *InvValLbl = nullptr;
    QWidget *WaitPic = nullptr;

    // The grouped print data of "All Inventory Items" and "Select Category", streamed from its
    // queries as StockBalRpt and StockBalRpt2 lay it out; they release it when they end.
    QSharedPointer<ReportData> StockBalances2;

    // The buttons: the checks, the costs for the period, then the run.
    void display();
    void print(int printKind); // 0 quantities, 1 values
    void exportBalances();

private:
    bool prepared(bool print);
    void printGrouped(int printKind);
    void setIdle(bool idle);

    StockFilterPanel *mFilters = nullptr;
    int mPrintKind = 0;
};

} // namespace meridex

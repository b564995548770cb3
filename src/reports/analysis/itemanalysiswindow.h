#pragma once

#include "reports/analysis/itemanalysis.h"
#include "documents/common/documentqueries.h"
#include "reportframe/reportwindow.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;

namespace meridex {

class CodeLookup;
namespace ReportFilters {
class Boxes;
}

// The item sale analysis (InventorySaleAnalysis), the item purchase analysis
// (InventoryPurchAnalysis) and the service analysis (ServicesAnalysis): one window in three
// configurations (ItemAnalysis::Setup). The item look-up (ICode, IName) names the item or
// service; the filter boxes SelectionOpt switch on the party look-up (ACodeTxt, Acc), the
// employee, the period and, in the sale and service analyses, the business sector, department
// and main and sub region. Nothing is queried until "Display" or "Print"; both run the checks
// first, and "Print" runs the report again and prints it (PurchSaleAnalysis, variant by
// Parent::SaleOrPurchase). A double click opens the row's document after the view right of its
// kind; "Inventory Ledgers" and "Inventory Balances" (not in the service analysis) bring up those
// windows after their rights, handing nothing over. A child window of the main window.
class ItemAnalysisWindow : public ReportWindow
{
    Q_OBJECT

public:
    explicit ItemAnalysisWindow(ItemAnalysis::Kind kind, QWidget *parent = nullptr);

    ItemAnalysis::Kind kind() const { return mKind; }

    QLabel *Label5 = nullptr; // the heading
    QLabel *Label1 = nullptr; // "Select Item" / "Select Service"
    CodeLookup *item = nullptr;
    QLineEdit *ICode = nullptr;
    QLineEdit *IName = nullptr;
    CodeLookup *party = nullptr;
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    // The filter boxes under their indexes (ItemAnalysis::Box); nullptr for a box the window
    // has not.
    std::array<QCheckBox *, 8> SelectionOpt{};
    QComboBox *EmployeeList = nullptr;
    QComboBox *EmpDeptt = nullptr;    // sale and services
    QComboBox *SectorList = nullptr;  // sale and services
    QComboBox *RegionList1 = nullptr; // sale and services
    QComboBox *RegionList2 = nullptr; // sale and services: the sub regions of RegionList1's
    QDateEdit *DateFrom = nullptr;
    QDateEdit *DateTo = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *LedgerBttn = nullptr; // "Inventory Ledgers", not in the service analysis
    QPushButton *TrialBttn = nullptr;  // "Inventory Balances", not in the service analysis
    QTableView *DetailGrid = nullptr;
    QLabel *TotLbl = nullptr;
    QLineEdit *QTtl = nullptr;
    QLineEdit *GTtl = nullptr;
    QLineEdit *DTtl = nullptr;
    QLineEdit *ExTtl = nullptr;
    QLineEdit *GSTTtl = nullptr;
    QLineEdit *InTtl = nullptr;
    // Hidden: the current row's TranNo and TranType.
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    // The checks in order; the first that fails shows its message (the print text with print)
    // with the focus on its control. True when one refused.
    bool refused(bool print);
    void display();
    void print();
    void openLedgers();
    void openBalances();

private:
    QComboBox *addList(int box, const std::optional<QList<ListEntry>> &entries,
                       const QString &parameter, int top, int left);

    ItemAnalysis::Kind mKind;
    ReportFilters::Boxes *mFilters = nullptr;
};

} // namespace meridex

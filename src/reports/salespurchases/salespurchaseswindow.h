#pragma once

// The frame of the sale and purchase report windows. A window configures it with its report
// definition (the query over SalesPurchases::documentsFrom() and documentConditions(), columns,
// totals, drill-down, export and print-out) and a Setup (side, name, heading, size, the print
// data); the frame builds the filters of the side (SelectionOpt with their lists, the party
// look-up, the period, TypeOption), the buttons "Display", "Print" and "Excel", the grid and the
// wait picture, and binds every filter to its parameter. The window then adds its total boxes
// under their columns (addGridTotal) and may add list filters of its own (addListFilter, with
// its check put into `checks`). The report runs once when the window opens.
//
// Print: the checks, Parent::SaleOrPurchase (3 sale, 1 purchase), then the definition's
// print-out over the print data of the present filters (printRows), whose ReportPrint carries
// "saleOrPurchase" among the parameters; its pages come from the rows as they are read, and
// once the preview closes the grid shows the filters printed. A double click opens the row's
// document after the view right of its kind when the definition has a drill-down.

#include "reportframe/reportwindow.h"
#include "reports/salespurchases/salespurchases.h"

#include <QSharedPointer>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace meridex {

class CodeLookup;
class ColumnTotals;
class ReportData;
class PickList;
namespace ReportFilters {
class Boxes;
}

class SalesPurchasesWindow : public ReportWindow
{
    Q_OBJECT

public:
    struct Setup
    {
        SalesPurchases::Side side = SalesPurchases::Side::Sale;
        QString name;    // the registered name, also the object name
        QString heading; // Label5
        int width = 16200;
        int height = 9600;
        int gridTop = 2160; // the filters stand above, from 600, 360 apart
        // The grouped print data of a run; empty: the report has no grouped print-out.
        std::function<ShapedQuery(const ReportParameters &)> printData;
    };

    SalesPurchasesWindow(ReportDefinition definition, Setup setup, QWidget *parent = nullptr);
    ~SalesPurchasesWindow() override;

    SalesPurchases::Side side() const { return mSetup.side; }

    QLabel *Label5 = nullptr;
    // The filter boxes under their indexes; nullptr for a box the window has not.
    std::array<QCheckBox *, 11> SelectionOpt{};
    std::array<QRadioButton *, 3> TypeOption{};
    CodeLookup *party = nullptr; // its boxes and list:
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *SubList = nullptr;
    QComboBox *EmployeeList = nullptr;
    QComboBox *SectorList = nullptr;  // sale side
    QComboBox *EmpDeptt = nullptr;    // sale side
    QComboBox *RegionList1 = nullptr; // sale side
    QComboBox *RegionList2 = nullptr; // sale side: the sub regions of the chosen main region
    QDateEdit *DateFrom = nullptr;
    QLabel *EndLbl = nullptr; // "To"
    QDateEdit *DateTo = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QTableView *DetailGrid = nullptr;
    QLabel *TotLbl = nullptr; // "Totals"
    QWidget *WaitPic = nullptr;
    // Hidden: the current row's TranNo and TranType (windows with a drill-down).
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    // The checks of "Display", "Excel" and "Print" in their order (SalesPurchases::checksOf);
    // a window puts the checks of its own filters where they belong.
    QList<SalesPurchases::Check> checks;

    // A list filter of the window's own: check box index captioned caption at (left, top), its
    // list to its right from inputLeft, the chosen entry's value bound to parameter while the
    // box is ticked. The list is enabled while the box is ticked.
    QComboBox *addListFilter(int index, const QString &caption,
                             const std::optional<QList<ListEntry>> &entries,
                             const QString &parameter, int left, int top, int inputLeft);
    // A read-only box under the grid's column that shows the total of field.
    QLineEdit *addGridTotal(const QString &name, const QString &field, int column);
    // The caption "Totals" under the grid's column.
    void placeTotalsCaption(int column);

    // The checks in order; the first that fails shows its message (the print text with
    // print) with the focus on its control. True when one refused.
    bool refused(bool print);

    void display();
    void exportReport();
    void print();
    // The print data of the present filters, streamed as the print-out lays it out; null (with
    // a message) when a query of it cannot run.
    QSharedPointer<ReportData> printRows();

private:
    void addPartyFilters();
    void addSaleFilters();
    QCheckBox *addBox(int index, int left, int top);
    QComboBox *addList(int index, const std::optional<QList<ListEntry>> &entries,
                       const QString &parameter, int left, int top, int width);

    Setup mSetup;
    ReportFilters::Boxes *mFilters = nullptr;
    ColumnTotals *mTotals = nullptr;
};

} // namespace meridex

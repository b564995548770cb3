#pragma once

#include "reports/profit/profitreports.h"
#include "reportframe/reportwindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QTimer;

namespace meridex {

class CodeLookup;
class PickList;
namespace ReportFilters {
class Boxes;
}

// What the three profit windows share: the filters "Customer" (the party look-up of the
// receivables reports), "Employee" and "Period From" (SelectionOpt 0, 1 and 3), "Display" and
// "Print", the grid with the totals of sale value, cost and profit, and the costing step.
//
// The costing step: a click that passes the checks takes the filters as they stand, disables
// both buttons, makes the unit costs current for the chosen period (or the year) through
// Parent::CostUpdater and starts the one-shot timer Costing; when it fires, the report step
// shows the grid ("Display") or the print-out ("Print") from the filters taken at the click,
// then enables the buttons again. So one click runs one report step, and a filter changed while
// the step is pending reaches neither the costs nor the figures of that step. The costs are
// computed again only when a stock-moving document changed since they were (refreshAverageCosts).
// "Display" reads the rows once into the window's own kept rows (ProfitReports::keepRows), which
// the grid, its count, its totals and the export then read; with Setup::firstPageAhead it shows
// the first page of the report's query before, and the kept rows replace it once they are read
// (the buttons are enabled again then). "Print" prints from the
// report's query, whose first rows come first.
class ProfitWindow : public ReportWindow
{
    Q_OBJECT

public:
    struct Setup
    {
        bool partyFilter = true;
        int filtersTop = 600; // twips
        int filtersLeft = 120;
        int gridTop = 2160; // the grid below the filters, the totals under it
        // "Display" shows the first page of the report's query before it keeps the rows: for a
        // query that hands its first rows over without reading the whole run.
        bool firstPageAhead = false;
    };
    ProfitWindow(ReportDefinition definition, const Setup &setup, QWidget *parent = nullptr);
    ~ProfitWindow() override;

    QLabel *Label2 = nullptr;                  // the title
    std::array<QCheckBox *, 4> SelectionOpt{}; // 0 "Customer", 1 "Employee", 3 "Period From"
    CodeLookup *party = nullptr;               // its boxes and list:
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QComboBox *EmployeeList = nullptr;
    QDateEdit *DateFrom = nullptr;
    QDateEdit *DateTo = nullptr;
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *DetailGrid = nullptr;
    QFrame *DetailTotals = nullptr;
    QLabel *TotLbl = nullptr;
    QLineEdit *STtl = nullptr;
    QLineEdit *CTtl = nullptr;
    QLineEdit *pTtl = nullptr;
    QTimer *Costing = nullptr; // 2000 ms, one shot

    // The buttons: the checks, then the costing step with the pending action.
    void display();
    void print();

    // The filters as the controls hold them now (what a click takes).
    ReportParameters filterValues() const;

protected:
    // The filters and their checks (ProfitReports::checks); a window adds its own inputs' checks
    // (ReportFilters::Boxes::addOwn) under their indexes.
    ReportFilters::Boxes *filters() const { return mFilters; }
    // The values of the window's own filters.
    virtual void addFilterValues(ReportParameters &) const {}
    // The print-out of the report step; the report window's own by default.
    virtual void printStep();

private:
    void costingStep(int action);
    void reportStep();
    void endStep();
    void keepRows();
    void dropRows();

    ReportFilters::Boxes *mFilters = nullptr;
    ReportParameters mClicked; // the filters taken at the last click
    int mPending = 0;          // 1 display, 2 print
    QString mKeptTable;        // the name of this window's kept rows
    bool mFirstPageAhead = false;
    bool mKept = false; // the last report step's rows are kept
};

} // namespace meridex

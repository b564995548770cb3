#pragma once

#include "reports/production/notereports.h"
#include "reportframe/reportwindow.h"
#include "reports/stock/stockfilterpanel.h"

#include <QSharedPointer>
#include <array>

class QCheckBox;

namespace meridex {

class ReportData;

// The production report (ProductionReport) and the material consumption report
// (ConsumptionReport): one window configured by its side (NoteReports::definition). Filters:
// "All Inventory Items" or a category narrowed to a sub-category, a location, and the period
// "Period From" (from the year's first day; unticked, the whole year counts). Display, Print
// and Excel check the filters first; Print shows the grouped print-out (ProdRep, ConsRep) of
// the window's selection, then the same selection in the grid.
class NoteItemsReport : public ReportWindow, public StockFilterControls
{
    Q_OBJECT

public:
    explicit NoteItemsReport(NoteReports::Side side, QWidget *parent = nullptr);
    ~NoteItemsReport() override;

    NoteReports::Side side() const { return mSide; }

    QLabel *Label5 = nullptr; // the title
    QCheckBox *DateOpt = nullptr;
    std::array<QDateEdit *, 2> BalDt{};
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QTableView *DetailGrid = nullptr;
    QLabel *TotLbl = nullptr;
    QLineEdit *Tot = nullptr;
    QWidget *WaitPic = nullptr;

    // The grouped print data (ProdRst, ConsRst), streamed from its queries as the print-out walks
    // it; set by BuildPrintData and released when the print-out that reads it ends.
    QSharedPointer<ReportData> PrintRst;

    // The buttons: the checks, then the run.
    void display();
    void print();
    void exportReport();
    // Sets PrintRst for the window's filters; false when its queries cannot run (the message is
    // shown). The grid is left as it is.
    bool BuildPrintData();

private:
    bool checked();

    NoteReports::Side mSide;
    StockFilterPanel *mFilters = nullptr;
};

} // namespace meridex

#pragma once

#include "reportframe/reportwindow.h"

class QLabel;
class QPushButton;

namespace meridex {

// The active items whose stock in hand in the signed-in year and company is at or below their
// reorder level, all of them or only those with a reorder level above 0 (the report window over
// CatalogueReports::belowReorderReport()), and their print-out grouped by category. A child
// window of the main window.
class InvBelowReorder : public ReportWindow
{
    Q_OBJECT

public:
    explicit InvBelowReorder(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QPushButton *AllBttn = nullptr;
    QPushButton *NonZeroBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QTableView *DetailGrid = nullptr;
    bool ShowAllMode = true;

    void showAll();
    void showNonZero();
    void print();
};

} // namespace meridex

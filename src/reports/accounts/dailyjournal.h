#pragma once

#include "reportframe/reportwindow.h"

#include <array>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

// The journal report window: the report window configured with JournalReport::definition(),
// its period pickers, its buttons and totals under their names.
class DailyJournal : public ReportWindow
{
    Q_OBJECT

public:
    explicit DailyJournal(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr; // "Journal Report"
    std::array<QDateEdit *, 2> LedgerDt{};
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QTableView *GJGrid = nullptr;
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *TotalDr = nullptr;
    QLineEdit *TotalCr = nullptr;
    QLabel *TranType = nullptr;   // the current line's document, long form
    QLineEdit *LTranNo = nullptr; // hidden: TranNo of the current line
    QLineEdit *LTranType = nullptr;
    QWidget *WaitPic = nullptr;
};

} // namespace meridex

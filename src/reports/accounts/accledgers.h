#pragma once

#include "reportframe/reportwindow.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace meridex {

class PickList;

// "Accounts Ledgers": the ledger of one account (AccountLedger::definition()) for the whole
// year or a period, with the balance brought forward, the period's totals and the closing
// balance; printed as AccLedger, exported with the brought-forward on row 5; a double click
// opens the line's document. Opened through the ledger hand-over (Parent::BOpen with
// AccCodeRef) it shows the whole year of that account at once.
class AccLedgers : public ReportWindow
{
    Q_OBJECT

public:
    explicit AccLedgers(QWidget *parent = nullptr);

    // Builds the ledger of the account in ACodeTxt: the brought-forward labels, the grid, the
    // totals and the closing balance. A failing query is shown and leaves an empty ledger.
    bool ShowLedger();
    void Display();
    void Print();
    void Excel();
    // The workbook of the ledger last shown: the brought-forward on row 5, the lines from row 6.
    ExportSheet ledgerSheet() const;

    QLabel *Label5 = nullptr; // "Account Ledgers"
    QLabel *Label1 = nullptr; // "Select Account"
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QCheckBox *DateOpt = nullptr;
    std::array<QDateEdit *, 2> LedgerDt{};
    QPushButton *ViewBttn = nullptr;
    QPushButton *PrintBttn = nullptr;
    QPushButton *ExcelBttn = nullptr;
    QPushButton *MultiBttn = nullptr;
    QLabel *OBLbl1 = nullptr;
    QLabel *OBLbl2 = nullptr;
    QLabel *OBLbl3 = nullptr;
    QTableView *LedgerGrid = nullptr;
    QLabel *TranType = nullptr;
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *TotalDr = nullptr;
    QLineEdit *TotalCr = nullptr;
    QLineEdit *Balance = nullptr;
    QLineEdit *Status = nullptr;
    QWidget *WaitPic = nullptr;

private:
    // With no account named: the message, the focus in the code box; false.
    bool accountChosen(const QString &message);

    double mOpening = 0;
};

} // namespace meridex

#pragma once

#include "reports/accounts/trialbalancewindow.h"

class QDateEdit;
class QFrame;

namespace meridex {

// "Trial Balance" as on a date (AccountReports::asOnDate()): the balance of every chosen account
// that has one, under Debit or Credit, with both totals; printed as AccBalRpt2 (grouped) or
// AccBalRptRange2 (a range); exported to a workbook.
class AccBalances : public TrialBalanceWindow
{
    Q_OBJECT

public:
    explicit AccBalances(QWidget *parent = nullptr);

    QDateEdit *BalDt = nullptr;
    QTableView *DetailGrid2 = nullptr;
    QLineEdit *BalCode2 = nullptr;
    QFrame *LedgerTotals2 = nullptr;
    QLineEdit *TDr = nullptr;
    QLineEdit *TCr = nullptr;

protected:
    QDate costStart() const override;
    QDate reportDate() const override;
    std::unique_ptr<Report> balancesPrintOut(bool grouped) override;
};

} // namespace meridex

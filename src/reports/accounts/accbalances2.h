#pragma once

#include "reports/accounts/trialbalancewindow.h"

#include <array>

class QDateEdit;
class QFrame;

namespace meridex {

// "Trial Balance" for a period (AccountReports::forPeriod()): every chosen account with its
// opening balance, the period's debits and credits and its closing balance, with their totals;
// printed as AccBalRpt (grouped) or AccBalRptRange (a range); exported to a workbook. The costing
// of a request starts at the period's first day, so ValuationCost1 holds the average of the
// receipts before it.
class AccBalances2 : public TrialBalanceWindow
{
    Q_OBJECT

public:
    explicit AccBalances2(QWidget *parent = nullptr);

    std::array<QDateEdit *, 2> BalDt{};
    QTableView *DetailGrid = nullptr;
    QLineEdit *BalCode = nullptr;
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *OpenBalance = nullptr;
    QLineEdit *TotalDr = nullptr;
    QLineEdit *TotalCr = nullptr;
    QLineEdit *CloseBalance = nullptr;

protected:
    QDate costStart() const override;
    QDate reportDate() const override;
    std::unique_ptr<Report> balancesPrintOut(bool grouped) override;
};

} // namespace meridex

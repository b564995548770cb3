#pragma once

#include "reports/accounts/periodtotals.h"
#include "reports/accounts/trialbalancewindow.h"

namespace meridex {

// "Trial Balance" for a period (AccountReports::forPeriod()): every chosen account with its
// opening balance, the period's debits and credits and its closing balance, with their totals;
// printed as AccBalRpt (grouped) or AccBalRptRange (a range); exported to a workbook. The costing
// of a request starts at the period's first day, so ValuationCost1 holds the average of the
// receipts before it.
class AccBalances2 : public TrialBalanceWindow, public PeriodBalancesControls
{
    Q_OBJECT

public:
    explicit AccBalances2(QWidget *parent = nullptr);

protected:
    QDate costStart() const override;
    QDate reportDate() const override;
    std::unique_ptr<Report> balancesPrintOut(bool grouped) override;
};

} // namespace meridex

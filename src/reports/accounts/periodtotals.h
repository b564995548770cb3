#pragma once

#include "reports/accounts/accountprintouts.h"

#include <array>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;

namespace meridex {

class ReportWindow;

// The controls of the period balances windows (the period trial balance and the party
// balances): the period, the grid of opening, period and closing balances, the hidden code of
// its current row and the totals row, "Totals " with the currency symbol, the opening total, the
// period's debits and credits and the closing total, each under its column of the grid.
struct PeriodBalancesControls
{
    std::array<QDateEdit *, 2> BalDt{};
    QTableView *DetailGrid = nullptr;
    QLineEdit *BalCode = nullptr;
    QFrame *LedgerTotals = nullptr;
    QLabel *TtlLbl = nullptr;
    QLineEdit *OpenBalance = nullptr, *TotalDr = nullptr, *TotalCr = nullptr,
              *CloseBalance = nullptr;

    // "For Period From" and "To" with their dates at the top of window.
    void addPeriodChoice(ReportWindow &window);
    // The grid at gridTop (twips), 6000 high, and the totals under it.
    void addBalancesGrid(ReportWindow &window, int gridTop);
    // The print-out's date line and the totals as the boxes show them.
    AccountPrintOuts::PeriodTexts printTexts() const;
};

} // namespace meridex

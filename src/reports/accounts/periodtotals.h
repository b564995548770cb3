#pragma once

class QFrame;
class QLabel;
class QLineEdit;
class QTableView;

namespace meridex {

class ReportWindow;

// The totals row of the period balances (the period trial balance and the party balances):
// "Totals " with the currency symbol, the opening total, the period's debits and credits and the
// closing total, each under its column of grid, in a frame at top (twips).
struct PeriodTotals
{
    QFrame *frame = nullptr;
    QLabel *caption = nullptr;
    QLineEdit *opening = nullptr;
    QLineEdit *debits = nullptr;
    QLineEdit *credits = nullptr;
    QLineEdit *closing = nullptr;
};
PeriodTotals addPeriodTotals(ReportWindow &window, QTableView *grid, int top);

} // namespace meridex

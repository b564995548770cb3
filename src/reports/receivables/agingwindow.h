#pragma once

#include "reports/receivables/receivableswindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace meridex {

class CodeLookup;
class PickList;
namespace ReportFilters {
class Boxes;
}

// Debtor ageing (AgingDebtors) and creditor ageing (AgingCreditors): the open invoices or bills
// of the year with their age and their balance in 10-day or 30-day buckets, for all parties or
// one chosen through the party look-up, and on the debtor side for the customers of one
// employee. The layout switch (GapOpt) shows the other four buckets and their totals without a
// new query; Print shows AgingReport10 or AgingReport30 with the side set in
// Parent::SaleOrPurchase (4 receivables, 2 payables). A child window of the main window.
class AgingWindow : public ReceivablesWindow
{
    Q_OBJECT

public:
    explicit AgingWindow(Receivables::Side side, QWidget *parent = nullptr);

    QRadioButton *AllOpt = nullptr;
    QRadioButton *SelectOpt = nullptr;
    CodeLookup *party = nullptr; // its boxes and list:
    QLineEdit *ACodeTxt = nullptr;
    QLineEdit *Acc = nullptr;
    PickList *AccCodeList = nullptr;
    QCheckBox *SelectionOpt = nullptr; // "Employee"; none on the creditor side
    QComboBox *EmployeeList = nullptr; // none on the creditor side
    std::array<QRadioButton *, 2> GapOpt{};
    QTableView *Grid = nullptr;
    QFrame *LedgerTotals = nullptr;
    std::array<QLineEdit *, 9> T{}; // T1 .. T9
    QLabel *TtlLbl = nullptr;

protected:
    bool refused(bool print) override;
    void beforePrint() override;

private:
    void showLayout();

    Receivables::Side mSide;
    ReportFilters::Boxes *mFilters = nullptr;
};

} // namespace meridex

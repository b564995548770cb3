#pragma once

#include "reports/receivables/receivableswindow.h"

#include <array>

namespace meridex {

class PartyFilters;

// Sale realization by invoice (SaleActivityReportInvoice) and purchase realization by bill
// (PurchaseActivityReportInvoice): a row per invoice or bill with what was received, returned,
// withheld, adjusted and discounted against it and its balance, and below it the rows recorded
// under the current invoice (settlementsReport), whose double click opens their document after
// its kind's view right. Filters: party, employee, party type and the invoice dates. When the
// invoice list comes back empty the settlement list and its totals are cleared. A child window
// of the main window.
class RealizationWindow : public ReceivablesWindow
{
    Q_OBJECT

public:
    explicit RealizationWindow(Receivables::Side side, QWidget *parent = nullptr);

    PartyFilters *filters = nullptr;
    QTableView *DetailGrid = nullptr;
    QLabel *MLbl = nullptr;
    // InvTxt, RecTxt, RetTxt, WHTxt, FloodTxt, STTxt, AdvTxt, DisTxt, BalTxt
    std::array<QLineEdit *, 9> totals{};
    QLabel *Label2 = nullptr; // "Detail"
    QTableView *DetailGrid2 = nullptr;
    QLabel *MLbl2 = nullptr;
    // InvTxt2, RecTxt2, RetTxt2, WHTxt2, FloodTxt2, STTxt2, AdvTxt2, DisTxt2
    std::array<QLineEdit *, 8> totals2{};
    // Hidden: the current invoice's key, and the current settlement row's TranNo and TranType.
    QLineEdit *DocNoTxt = nullptr;
    QLineEdit *DateTxt = nullptr;
    QLineEdit *PartyTxt = nullptr;
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

    ReportWindow *settlements() const { return mSettlements; }

    // The rows of the current invoice; nothing while a part of its key is empty, and an empty
    // list when there is no invoice at all.
    void ShowSettlements();

protected:
    bool refused(bool print) override;

private:
    Receivables::Side mSide;
    ReportWindow *mSettlements = nullptr;
};

} // namespace meridex

#pragma once

#include "reports/receivables/receivableswindow.h"

#include <QList>

namespace meridex {

class PartyFilters;

// The one-grid windows of the receivables and payables reports, each a report with the party,
// employee, party type and period filters and its totals under the money columns:
// - activity by party (SaleActivityReportParty, PurchaseActivityReportParty, activityReport):
//   a row per customer, or per supplier and document employee;
// - the receipt and payment registers (ReceiptReport, PaymentReport, registerReport): a row per
//   posted cash or bank voucher, whose double click opens it after its kind's view right.
// A child window of the main window.
class PartyListWindow : public ReceivablesWindow
{
    Q_OBJECT

public:
    enum class Report { Activity, Register };
    PartyListWindow(Report report, Receivables::Side side, QWidget *parent = nullptr);

    PartyFilters *filters = nullptr;
    QTableView *DetailGrid = nullptr;
    QLabel *MLbl = nullptr;
    // Activity: InvTxt, RetTxt, RecTxt, WHTxt, FloodTxt, STxt, AdvTxt, DisTxt, CrTxt, BalTxt;
    // registers: TRec, TWH, TFT, TGST, TAdv, TDis.
    QList<QLineEdit *> totals;
    // Registers: the current row's TranNo and TranType (hidden).
    QLineEdit *LTranNo = nullptr;
    QLineEdit *LTranType = nullptr;

protected:
    bool refused(bool print) override;
};

} // namespace meridex

#pragma once

#include "reports/salespurchases/reportregister.h"
#include "reports/salespurchases/salespurchaseswindow.h"

namespace meridex {

// SaleReportRegister ("Sale Register") and PurchaseReportRegister ("Purchase Register"): the
// frame with ReportRegister's definition, a row per document line, the totals of the values
// excluding tax (TEx), the discounts (TDisc), the sales tax (TGST) and the values including tax
// (TIn) under their columns. A double click opens the row's document after the view right of
// its kind; Print shows SalePurchDetail grouped by kind.
class ReportRegisterWindow : public SalesPurchasesWindow
{
    Q_OBJECT

public:
    explicit ReportRegisterWindow(ReportRegister::Side side, QWidget *parent = nullptr);
    ~ReportRegisterWindow() override;

    QLineEdit *TEx = nullptr;
    QLineEdit *TDisc = nullptr;
    QLineEdit *TGST = nullptr;
    QLineEdit *TIn = nullptr;
};

} // namespace meridex

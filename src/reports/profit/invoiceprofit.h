#pragma once

#include "reports/profit/profitwindow.h"

namespace meridex {

// "Invoice-Wise Profits": the profit window over ProfitReports::invoiceProfitReport(), printed
// as InvoiceProfits.
class InvoiceProfit : public ProfitWindow
{
    Q_OBJECT

public:
    explicit InvoiceProfit(QWidget *parent = nullptr);
};

} // namespace meridex

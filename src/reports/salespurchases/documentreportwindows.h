#pragma once

#include "reports/salespurchases/documentreports.h"
#include "reports/salespurchases/salespurchaseswindow.h"

#include <array>

namespace meridex {

// "Sale Report" (SaleReport) and "Purchase Report" (PurchaseReport): a row per counted
// document with its figures, a double click opening the document after its kind's view right;
// printed through SalePurch.
class DocumentReportWindow : public SalesPurchasesWindow
{
    Q_OBJECT

public:
    explicit DocumentReportWindow(SalesPurchases::Side side, QWidget *parent = nullptr);

    // TQty, TB, TGr, TGST, TDis, TD, TFr, TNet
    std::array<QLineEdit *, 8> totals{};
};

// "Party Sale Summary" (SaleReportParty) and "Party Purchase Summary" (PurchaseReportParty): a
// row per party with its number of documents and their figures; printed through
// SalePurchParty. No drill-down.
class PartyReportWindow : public SalesPurchasesWindow
{
    Q_OBJECT

public:
    explicit PartyReportWindow(SalesPurchases::Side side, QWidget *parent = nullptr);

    // TotInv, TotEx, TotGST, TotD, TotDis, TotFr, TotInc
    std::array<QLineEdit *, 7> totals{};
};

} // namespace meridex

#pragma once

#include "reports/salespurchases/reportitem.h"
#include "reports/salespurchases/salespurchaseswindow.h"

namespace meridex {

// SaleReportItem ("Item Sale Summary") and PurchaseReportItem ("Item Purchase Summary"): the
// frame with ReportItem's definition, a row per item and the six totals under their columns.
// The sale side adds the filters "Category" (box 8, Cat, the categories but services) and
// "Brand Name" (box 10, BrandList), whose checks come before the frame's. No drill-down. Print
// shows SalePurchItems over the items grouped by category.
class ReportItemWindow : public SalesPurchasesWindow
{
    Q_OBJECT

public:
    explicit ReportItemWindow(ReportItem::Side side, QWidget *parent = nullptr);
    ~ReportItemWindow() override;

    QComboBox *Cat = nullptr;       // sale side
    QComboBox *BrandList = nullptr; // sale side
    QLineEdit *TTQ = nullptr;       // quantity
    QLineEdit *TTB = nullptr;       // bonus
    QLineEdit *TTG = nullptr;       // gross amount
    QLineEdit *TTD = nullptr;       // discount
    QLineEdit *TTT = nullptr;       // sales tax
    QLineEdit *TTN = nullptr;       // net amount
};

} // namespace meridex

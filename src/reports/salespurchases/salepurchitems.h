#pragma once

#include "platform/report/printheading.h"
#include "reports/salespurchases/reportitem.h"

#include <QString>
#include <memory>

namespace meridex {
class Report;
}

// SalePurchItems, the printed item summary of both item summary windows: the company's name,
// "Sale Report - Item Details" or "Purchase Report - Item Details" and the period line; per
// category (Level1) a grey band with its code and name and the column headings, its items
// (chapter level3) with quantity, bonus, gross amount, discount, sales tax and net amount, and
// the category's "Total". Landscape; figures "#,##0.00;(#,##0.00)". The caller sets the data
// source (ReportItem::printData).
namespace meridex::SalePurchItems {

void defineReport(Report &report, ReportItem::Side side, const PrintHeading &heading,
                  const QString &periodText);

// The print-out of a window's run: the side from the parameter "saleOrPurchase" (1 purchase,
// 3 sale), the period line from the run's parameters, the rows from print.rows (ReportItem::printData).
std::unique_ptr<Report> printOut(const ReportPrint &print);

} // namespace meridex::SalePurchItems

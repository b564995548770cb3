#pragma once

#include "platform/report/printheading.h"
#include "reports/salespurchases/reportregister.h"

#include <QString>
#include <memory>

namespace meridex {
class Report;
}

// SalePurchDetail, the printed sales-tax register of both register windows: "REGISTER OF
// SUPPLIES AND SALES" or "REGISTER OF PURCHASES" with the company's heading and the period line;
// per document kind (Types) its caption band, the column headings, its lines (chapter Details:
// the number column shows DocNo on the sale side and the supplier's D1 on the purchase side) and
// the kind's "-- Gross Total" of the stored amounts; at the end the "Net Total" of the signed
// amounts, returns subtracted. Landscape. The caller sets the data source
// (ReportRegister::printData).
namespace meridex::SalePurchDetail {

void defineReport(Report &report, ReportRegister::Side side, const PrintHeading &heading,
                  const QString &periodText);

// The print-out of a window's run: the side from the parameter "saleOrPurchase" (1 purchase,
// 3 sale), the period line from the run's parameters, the rows from print.rows (ReportRegister::printData).
std::unique_ptr<Report> printOut(const ReportPrint &print);

} // namespace meridex::SalePurchDetail

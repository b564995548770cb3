#pragma once

#include "documents/common/stockformprint.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed purchase requisition (`PurchaseRequisition`): the company heading with its logo,
// the title, the number, date, location and required-by date, "CANCELLED" on a cancelled one,
// the lines (serial, particulars, quantity with its unit, suggested supplier) and, once after
// the last line, the remarks and the three signature places. It prints no amounts.
namespace PurchaseRequisitionPrintOut {

// The saved requisition as its window shows it (location and requiredBy).
using Form = StockFormPrint::Form;

std::unique_ptr<Report> PurchaseRequisition(const Form &form);

} // namespace PurchaseRequisitionPrintOut
} // namespace meridex

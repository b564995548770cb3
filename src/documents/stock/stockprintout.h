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

// The printed stock forms: the addition (`AddInvAdjustment`), the reduction
// (`RedInvAdjustment`) and the transfer (`InvTransfer`), one layout: the company heading, the
// title, the number, date and location(s), the lines (serial, particulars, batch, expiry,
// quantity and unit, rate, amount), the total of the amounts, the amount in words, the remarks
// and the signature lines.
namespace StockPrintOut {

// The saved document as its window shows it (location, or locationFrom and locationTo).
using Form = StockFormPrint::Form;

std::unique_ptr<Report> AddInvAdjustment(const Form &form);
std::unique_ptr<Report> RedInvAdjustment(const Form &form);
std::unique_ptr<Report> InvTransfer(const Form &form);
// The form of a stock document kind (45, 47 or 43); nullptr for any other kind.
std::unique_ptr<Report> formOf(int kind, const Form &form);

} // namespace StockPrintOut
} // namespace meridex

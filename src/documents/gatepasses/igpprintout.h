#pragma once

#include "documents/common/deliverydocument.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed inward gate pass (`IGP`), without amounts: the company heading (the logo at the
// top left, or the heading centred without one), the number, date and title, the vendor block
// and the reference block (purchase order, delivery challan, time of supply), the "CANCELLED"
// mark, the lines (serial, particulars, batch, expiry, quantity received with its unit, packing
// detail), then once after the last line the vehicle, driver, remarks, the two signature lines
// and "Prepared By: ".
namespace IgpPrintOut {

// The saved pass: the vendor as the party, d1 the delivery challan, d2 the purchase order.
using Form = DeliveryDocument::PrintForm;

std::unique_ptr<Report> IGP(const Form &form);

} // namespace IgpPrintOut
} // namespace meridex

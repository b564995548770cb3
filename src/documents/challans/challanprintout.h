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

// The printed delivery challan (`DeliveryChallan`) and outward gate pass (`OGP`), one layout
// without prices: the company heading (or the room left for the company's own letterhead), the
// title, number and date, the customer and the order reference, a gate pass's challan, the
// lines (serial, particulars, batch, expiry, quantity and unit, packing detail), the remarks and
// the signature lines.
namespace ChallanPrintOut {

// The challan's print format (Session::DCType): the heading printed, or the company's own
// letterhead (no heading, the top margin Session::DCTM).
enum Format { PrintedHeading = 1, OwnLetterhead = 2 };

// The saved document: the customer as the party, d1 the customer's purchase order, d2 a gate
// pass's delivery challan; format and topMargin a challan's (a gate pass always prints the
// heading).
using Form = DeliveryDocument::PrintForm;

std::unique_ptr<Report> DeliveryChallan(const Form &form);
std::unique_ptr<Report> OGP(const Form &form);

} // namespace ChallanPrintOut
} // namespace meridex

#pragma once

#include "platform/report/printheading.h"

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

// The saved pass as its window shows it, the signed-in company's heading values and its saved
// lines (StockFlow columns in Serial order), read while the form is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString vendorName, address, telephone;
    QString d1, d1Date; // the delivery challan and its date as typed
    QString d2, d2Date; // the purchase order and its date as typed
    QString supplyTime, vehicle, driver;
    QString remarks;
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd; // runs when the form ends (releases the print hand-over)
};

std::unique_ptr<Report> IGP(const Form &form);

} // namespace IgpPrintOut
} // namespace meridex

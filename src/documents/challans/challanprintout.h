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

// The printed delivery challan (`DeliveryChallan`) and outward gate pass (`OGP`), one layout
// without prices: the company heading (or the room left for the company's own letterhead), the
// title, number and date, the customer and the order reference, a gate pass's challan, the
// lines (serial, particulars, batch, expiry, quantity and unit, packing detail), the remarks and
// the signature lines.
namespace ChallanPrintOut {

// The challan's print format (Session::DCType): the heading printed, or the company's own
// letterhead (no heading, the top margin Session::DCTM).
enum Format { PrintedHeading = 1, OwnLetterhead = 2 };

// The saved document as its window shows it, the signed-in company's heading values and its
// saved lines (StockFlow columns in Serial order), read while the form is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString partyName, address, telephone;
    QString d1, d1Date; // the customer's purchase order and its date as typed
    QString d2, d2Date; // a gate pass: the delivery challan and its date as typed
    QString supplyTime, vehicle, driver;
    QString remarks;
    bool cancelled = false;
    int format = PrintedHeading; // a challan's; a gate pass always prints the heading
    int topMargin = 0;           // twips, with the own letterhead

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    std::function<void()> onEnd; // runs when the form ends (releases the print hand-over)
};

std::unique_ptr<Report> DeliveryChallan(const Form &form);
std::unique_ptr<Report> OGP(const Form &form);

} // namespace ChallanPrintOut
} // namespace meridex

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

// The printed purchase requisition (`PurchaseRequisition`): the company heading with its logo,
// the title, the number, date, location and required-by date, "CANCELLED" on a cancelled one,
// the lines (serial, particulars, quantity with its unit, suggested supplier) and, once after
// the last line, the remarks and the three signature places. It prints no amounts.
namespace PurchaseRequisitionPrintOut {

// The saved requisition as its window shows it, the heading values of the signed-in company and
// its saved lines (StockFlow columns in Serial order), read while the form is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString location; // by name
    QString requiredBy;
    QString remarks;
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the form ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

std::unique_ptr<Report> PurchaseRequisition(const Form &form);

} // namespace PurchaseRequisitionPrintOut
} // namespace meridex

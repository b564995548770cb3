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

// The printed stock forms: the addition (`AddInvAdjustment`), the reduction
// (`RedInvAdjustment`) and the transfer (`InvTransfer`), one layout: the company heading, the
// title, the number, date and location(s), the lines (serial, particulars, batch, expiry,
// quantity and unit, rate, amount), the total of the amounts, the amount in words, the remarks
// and the signature lines.
namespace StockPrintOut {

// The saved document as its window shows it, the heading values of the signed-in company and
// its saved lines (StockFlow columns in Serial order), read while the form is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString location;                 // an adjustment's location, by name
    QString locationFrom, locationTo; // a transfer's locations, by name
    QString remarks;
    QString amountInWords; // the currency name, the words and " only."
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the form ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

std::unique_ptr<Report> AddInvAdjustment(const Form &form);
std::unique_ptr<Report> RedInvAdjustment(const Form &form);
std::unique_ptr<Report> InvTransfer(const Form &form);
// The form of a stock document kind (45, 47 or 43); nullptr for any other kind.
std::unique_ptr<Report> formOf(int kind, const Form &form);

} // namespace StockPrintOut
} // namespace meridex

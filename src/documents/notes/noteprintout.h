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

// The printed notes: the material issue note (`MaterialIssueNote`) and the production note
// (`ProductionNote`), one layout: the company heading, the title, the number, date, reference
// and location, the lines (serial, particulars, quantity and unit, rate, amount), the total of
// the amounts, the amount in words, the remarks and the three signature places.
namespace NotePrintOut {

// The saved note as its window shows it, the heading values of the signed-in company and its
// saved lines (StockFlow columns in Serial order), read while the form is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString reference; // D1: the requisition or reference number
    QString location;  // by name
    QString remarks;
    QString amountInWords; // the currency name, the words and " only."
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the form ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

std::unique_ptr<Report> MaterialIssueNote(const Form &form);
std::unique_ptr<Report> ProductionNote(const Form &form);
// The form of a note kind (98 or 99); nullptr for any other kind.
std::unique_ptr<Report> formOf(int kind, const Form &form);

} // namespace NotePrintOut
} // namespace meridex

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

// The printed production and assembly note (`ProdAssembly`): the company's name, the title, the
// number, date and issuing location, the lines with the products ("PRODUCTION OUTPUT") and the
// components ("INPUTS") in two column groups, the material cost and the value of the goods
// manufactured summed from the lines, the window's labour, overhead and outsourcing, the
// remarks and the signature lines. Landscape.
namespace ProdAssembly {

// The saved document as its window shows it, the heading values of the signed-in company and
// the document's print rows (Production::printLinesSql()), read while the note is laid out.
struct Form
{
    QString docNo;
    QDate date;
    QString location; // the Location From, by name
    QString party;    // the outsourced party, by name (empty: none)
    QString remarks;
    QString labour; // the cost boxes as the window shows them
    QString overhead;
    QString outsourcing;
    bool cancelled = false;

    PrintHeading heading;
    QSharedPointer<ReportData> lines;
    // Runs when the note ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

std::unique_ptr<Report> build(const Form &form);

} // namespace ProdAssembly
} // namespace meridex

#pragma once

#include <QString>

namespace meridex {

class RecordSet;
class Report;

// The account list print-out: main types (grey bands), their sub types and their accounts,
// each as code and name in two shared columns, from the three-level set of
// ChartList::accListQuery().
namespace AccListReport {

// Builds the bands and controls of the report.
void define(Report &report);
// What the report does when it initialises: the company heading, the user in the page footer
// and the rows. rows must stay open while the report is laid out.
void initialise(Report &report, const QString &bizName, const QString &userName, const RecordSet &rows);

} // namespace AccListReport
} // namespace meridex

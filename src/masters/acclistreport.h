#pragma once

namespace meridex {

class Report;
struct PrintHeading;

// The account list print-out: main types (grey bands), their sub types and their accounts,
// each as code and name in two shared columns, from the three-level set of
// ChartList::accListQuery().
namespace AccListReport {

// Builds the bands and controls of the report with the heading's company name and user; the
// caller sets the rows as its data source.
void define(Report &report, const PrintHeading &heading);

} // namespace AccListReport
} // namespace meridex

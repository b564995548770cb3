#pragma once

#include "reportpage.h"

#include <QList>

namespace meridex {

class Report;

// Lays a report out into pages of positioned items, reading its data source as it stands (the
// initialise hook is not run here; see Report::initialise). When a label shows the page count
// ("%P") the report is laid out twice, the second time with the count of the first.
//
// Flow: the report header opens the first page above the page header; every page has the page
// header at its top and the page footer at its bottom margin; each row of a group's level
// prints the group header, the levels below and the group footer; the report footer follows
// the last row. A band that does not fit in what is left of a page moves whole to the next page
// when it keeps together (and fits on a page), otherwise it is split between the pages at a
// line of text. A page break after a band takes effect only when another band follows, so the
// last page is never empty.
QList<ReportPage> layoutReport(const Report &report);

} // namespace meridex

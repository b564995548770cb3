#pragma once

#include "reportpage.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <functional>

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

// Whether a label of the report shows the page count ("%P").
bool showsPageCount(const Report &report);

// Handed each page of a streamed layout once it is complete; returns false to stop the layout.
using PageSink = std::function<bool(const ReportPage &page)>;

// Lays a report out once, as layoutReport does, handing each page to onPage as soon as it is
// complete and keeping none, so that a window shows the first page before the last is laid out
// and memory does not grow with the pages. pageCount is what "%P" shows; 0 when it is not known
// yet, which shows "…" (lay the report out again with the count this returns, as layoutReport
// does). Returns the number of pages handed over.
int layoutReportPages(const Report &report, const PageSink &onPage, int pageCount = 0);

// Where a layout stands as a page begins: the row printed at each level, the sums and counts so
// far and the band being placed, in a few hundred bytes. A layout started from it lays out that
// page and the ones after it exactly as the whole layout did, without the pages before it; it
// reads the data source from the mark's rows (a streamed source reads up to them again).
struct PageMark
{
    int page = 0;     // the page it begins, from 1
    QByteArray state; // the layout's own encoding
};

// How a streamed layout runs.
struct PageRun
{
    int pageCount = 0; // what "%P" shows; 0: not known yet, shown as "…"
    QDate printDate{}; // what "%d" shows when the report has no date; invalid: today
    // Where the layout starts: a mark another layout of the same report with the same data left;
    // null: the first page.
    const PageMark *from{};
    // When given, receives the mark of each page the layout begins, in their order.
    QList<PageMark> *marks{};
};

// As layoutReportPages above, run as run says.
int layoutReportPages(const Report &report, const PageSink &onPage, const PageRun &run);

// Whether the pages' geometry (where the pages break, what moves to the next one) can depend on
// the page count "%P" shows: a label showing it grows or wraps somewhere other than the page
// footer. When it cannot, a layout with the count not known breaks its pages where the layout
// with the count does.
bool pageCountShapesPages(const Report &report);

} // namespace meridex

#pragma once

#include <QString>

namespace meridex {

// One check of a report window's "Display", "Excel" or "Print" on a filter: the filter's index
// among the window's filter boxes (a window's own indexes for inputs no box governs), the title
// of its message box and its texts. The filter decides when it fails (ReportFilters::Boxes); a
// window lists its checks in the order they run.
struct FilterCheck
{
    int box = 0;
    QString title;
    QString viewText;  // on "Display" and "Excel"
    QString printText; // on "Print"
};

} // namespace meridex

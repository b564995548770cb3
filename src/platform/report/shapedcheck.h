#pragma once

#include <QString>

namespace meridex {

class Connection;
struct ShapedQuery;

// Whether every query of a hierarchical query runs (each is started without reading a row), so
// that a print-out streamed from it (shapedReportData, queryrows.h) can refuse before its
// layout; false with the engine's text in *error.
bool shapedQueryRuns(const Connection &connection, const ShapedQuery &query,
                     QString *error = nullptr);

} // namespace meridex

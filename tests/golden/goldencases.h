#pragma once

#include "platform/report/reportdefinition.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>

namespace meridex {

class GoldenFixture;
class Report;

// The one list of print-outs with golden pages: a print-out added later is one more row here,
// and the golden test lays it out on the fixture and compares it with
// tests/golden/printouts/<name>.txt.
struct PrintOutCase
{
    const char *name;
    std::function<std::unique_ptr<Report>(GoldenFixture &)> build;
};
const QList<PrintOutCase> &printOutCases();
void PrintTo(const PrintOutCase &c, std::ostream *os);

// The one list of reports run by the report window that print or export: each row's print-out
// (when it has one) is checked against tests/golden/printouts/<name>.txt and its workbook (when
// it exports) against tests/golden/exports/<name>.txt.
struct ReportCase
{
    const char *name;
    std::function<ReportDefinition()> definition;
    std::function<ReportParameters(GoldenFixture &)> parameters;
};
const QList<ReportCase> &reportCases();
void PrintTo(const ReportCase &c, std::ostream *os);

// The workbooks written by a report of their own (not a report definition's layout): checked
// against tests/golden/exports/<name>.txt.
struct ExportCase
{
    const char *name;
    std::function<ExportSheet(GoldenFixture &)> sheet;
};
const QList<ExportCase> &exportCases();
void PrintTo(const ExportCase &c, std::ostream *os);

} // namespace meridex

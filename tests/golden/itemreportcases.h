#pragma once

#include "platform/report/reportdefinition.h"
#include "reports/salespurchases/reportitem.h"

#include <memory>

namespace meridex {

class GoldenFixture;
class Report;

// The golden rows of the item summaries and the registers over the trading documents of
// test::ItemReportsYear written into the golden year: the grouped print-outs and the
// parameters of the exports (the whole year, every kind).
namespace ItemReportCases {

std::unique_ptr<Report> itemSummary(GoldenFixture &f, ReportItem::Side side);
std::unique_ptr<Report> salesTaxRegister(GoldenFixture &f, ReportItem::Side side);
ReportParameters parameters(GoldenFixture &f);
// The definitions whose export the golden file holds (their grouped print-outs have rows of
// their own above).
ReportDefinition itemDefinition(ReportItem::Side side);
ReportDefinition registerDefinition(ReportItem::Side side);

} // namespace ItemReportCases
} // namespace meridex

#pragma once

#include "platform/report/reportdefinition.h"

namespace meridex {

// The journal report: every account line with an amount of the signed-in company and year in
// a period ("from", "to"), posted or not, cancelled or not, by date, then the short reference as
// text, debits before credits and each side largest first; the debit and credit totals; the
// GJ print-out and the spreadsheet export; a double click opens the line's document.
namespace JournalReport {

ReportDefinition definition();

// The printed journal (landscape): company, "Journal Report", the period line, the lines under
// their captions and the totals.
std::unique_ptr<Report> GJ(const ReportPrint &print);

} // namespace JournalReport
} // namespace meridex

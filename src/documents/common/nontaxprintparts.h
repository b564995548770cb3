#pragma once

#include "platform/report/report.h"

namespace meridex {

struct PrintHeading;

// What the printed A4 sale invoice and purchase bill without sales tax print alike: their ten
// line columns (gross amount, discount and net amount instead of taxes) and the sums under them.
namespace NonTaxPrintParts {

// A line column: its heading in the page (or report) header and its field in the detail.
struct LineColumn
{
    const char *heading; // the heading control's name
    const char *headingText;
    Alignment headingAlignment;
    const char *field;  // the field control's name
    const char *column; // the line's column it shows
    int headingLeft;
    int fieldLeft;
    int headingWidth;
    int fieldWidth;
    Alignment fieldAlignment;
    QString format;
    bool grows;
};
// Each column's heading at headingTop of headings (in headingFont) and its field at fieldTop of
// detail (8.25 pt), one row high (PrintParts::addHeadings and addFields).
void addColumns(ReportBand &headings, int headingTop, const ReportFont &headingFont,
                ReportBand &detail, int fieldTop, const QList<LineColumn> &columns);

// The column headings (Label13 ... Lbl2) at headingTop of headings and the line fields (Text18
// ... Text36) at fieldTop of detail: item, batch and expiry (growing), quantity, bonus, rate,
// gross amount, discount rate (as stored: 2.5 stays 2.5), discount and net amount.
void addLineColumns(ReportBand &headings, int headingTop, ReportBand &detail, int fieldTop);

// The rule at 288 of footer, "Totals  " and the currency symbol (TLbl) and the sums of the gross
// amounts (Function2), discounts (Function3) and net amounts (Function1) under their columns.
void addLineSums(ReportBand &footer, const PrintHeading &heading);

} // namespace NonTaxPrintParts
} // namespace meridex

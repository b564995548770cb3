#pragma once

#include "documents/common/tradingprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The printed sales tax invoice in its two layouts: `Invoice3` ("SALES TAX INVOICE": lines with
// their sales tax) and `Invoice4` ("COMMERCIAL INVOICE": lines without tax, the tax at the foot;
// "SERVICE INVOICE" for a service invoice). Each prints the company heading (layouts 3 and 4)
// or leaves it to the company's letterhead (13 and 14, at the letterhead's top margin).
namespace InvoicePrintOuts {

// The saved invoice as the window shows it (the common part: TradingPrintParts::Document, with
// the customer as the party), its heading values and lines, and the invoice's own values.
struct Invoice : TradingPrintParts::Document
{
    QString ntn;
    QString conditions; // printed under "Warranty :"
    bool serviceInvoice = false;
    int layout = 3;                 // the stored layout setting (Session::InvoiceTypeTax)
    int letterheadTopMargin = 1440; // twips, for layouts 13 and 14
};

// The layout a stored setting prints: 1, 2, 11 and 12 (settings stored before the layouts were
// renumbered) print as 3, 4, 13 and 14; 3, 4, 13 and 14 as they are; anything else: 0 (none).
int effectiveLayout(int storedLayout);

std::unique_ptr<Report> Invoice3(const Invoice &invoice);
std::unique_ptr<Report> Invoice4(const Invoice &invoice);

// The print-out of invoice.layout (Invoice3 for 3 and 13, Invoice4 for 4 and 14, after
// effectiveLayout); nullptr when the setting chooses none.
std::unique_ptr<Report> forLayout(const Invoice &invoice);

} // namespace InvoicePrintOuts
} // namespace meridex

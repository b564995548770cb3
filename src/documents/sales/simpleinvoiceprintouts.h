#pragma once

#include "documents/common/tradingprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The printed sale invoice without sales tax in its four layouts, chosen by the company's
// print setting (Session::InvoiceType): `Invoice` (A4: 1, or 11 on the company's letterhead),
// `Invoice01` (A5 landscape: 3 or 13), `Invoice02` (A5 portrait: 4 or 14) and `Invoice6` (a till
// roll of 80 mm: 6 or 16, the same print). The lines print their gross amounts, discounts and
// net amounts; no sales tax.
namespace SimpleInvoicePrintOuts {

// The saved invoice as the window shows it (TradingPrintParts::Document, the customer as the
// party) and the totals only an invoice without tax prints.
struct PrintedInvoice : TradingPrintParts::Document
{
    double grossTotal = 0;          // the lines' gross amounts (GrTot)
    double lineDiscounts = 0;       // the lines' discounts (Disc)
    double netAmounts = 0;          // the lines' net amounts (TExc)
    double discount = 0;            // the additional discount of the invoice (Discount)
    QString conditions;             // printed under "Warranty :" (A4)
    int layout = 1;                 // the stored setting (Session::InvoiceType)
    int letterheadTopMargin = 1440; // twips, for the letterhead layouts (Session::InvoiceTM)
};

std::unique_ptr<Report> Invoice(const PrintedInvoice &invoice);
std::unique_ptr<Report> Invoice01(const PrintedInvoice &invoice);
std::unique_ptr<Report> Invoice02(const PrintedInvoice &invoice);
std::unique_ptr<Report> Invoice6(const PrintedInvoice &invoice);

// Whether a stored setting chooses one of the layouts (1, 3, 4, 6 and 11, 13, 14, 16).
bool printsLayout(int layout);
// The print-out of invoice.layout; nullptr for a setting that prints nothing.
std::unique_ptr<Report> forLayout(const PrintedInvoice &invoice);

} // namespace SimpleInvoicePrintOuts
} // namespace meridex

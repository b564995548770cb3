#pragma once

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed sales tax invoice in its two layouts: `Invoice3` ("SALES TAX INVOICE": lines with
// their sales tax) and `Invoice4` ("COMMERCIAL INVOICE": lines without tax, the tax at the foot;
// "SERVICE INVOICE" for a service invoice). Each prints the company heading (layouts 3 and 4)
// or leaves it to the company's letterhead (13 and 14, at the letterhead's top margin).
namespace InvoicePrintOuts {

// What the print-out reads when it initialises: the saved invoice's header as the window shows
// it, the signed-in company's heading and settings, and the invoice's lines.
struct Invoice
{
    QString docNo;
    QDate date;
    QString terms;
    QString customerName, address, telephone, gstNo, ntn;
    QString d1, d1Date, d2, d2Date;
    QString conditions;    // printed under "Warranty :"
    QString amountInWords; // the currency name, the words and " only."
    bool cancelled = false;
    bool serviceInvoice = false;
    QString addTaxRate;    // the rate as typed
    double addTax = 0;
    double carriage = 0;
    double netTotal = 0;

    int companyId = 1;     // picks the logo "mylogo<id>.jpg"
    QString logoFolder;    // where the logo files are; empty: the working folder
    QString bizName, bizAdd, bizTel, bizEMail, bizGST, bizNTN;
    QString currencySymbol;
    int layout = 3;        // the stored layout setting (Parent.InvoiceTypeTax)
    int letterheadTopMargin = 1440; // twips, for layouts 13 and 14

    // The lines (StockFlow columns), in grid order; the report reads them while it is laid out.
    QSharedPointer<ReportData> lines;
    // Runs when the print-out ends (the window closes its print hand-over there).
    std::function<void()> onEnd;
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

#pragma once

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <functional>
#include <memory>

namespace meridex {

class Report;
class ReportData;

// The printed purchase invoice of a purchase bill with sales tax (`PurchaseBill1`, "PURCHASE
// INVOICE"): the company heading, the vendor and the references, the lines with their sales tax
// and the totals.
namespace PurchaseBillPrintOut {

// What the print-out reads when it initialises: the saved bill as the window shows it, the
// signed-in company's heading and the bill's saved lines.
struct Bill
{
    QString docNo;
    QDate date;
    QString terms;
    QString vendorName, address, telephone, gstNo;
    QString d1, d1Date, d2, d2Date; // printed as typed
    QString amountInWords;          // the window's caption: currency name, words, " only."
    bool cancelled = false;
    QString addTaxRate;             // the rate box as typed
    double addTax = 0;
    double carriage = 0;
    double netTotal = 0;

    int companyId = 1;              // picks the logo "mylogo<id>.jpg"
    QString logoFolder;             // where the logo files are; empty: the working folder
    QString bizName, bizAdd, bizTel, bizEMail, bizGST;
    QString currencySymbol;
    QString userName;               // printed after "Prepared By: "

    // The saved lines (StockFlow columns) in their order; read while the report is laid out.
    QSharedPointer<ReportData> lines;
    // Runs when the print-out ends (the window releases its print hand-over there).
    std::function<void()> onEnd;
};

std::unique_ptr<Report> PurchaseBill1(const Bill &bill);

} // namespace PurchaseBillPrintOut
} // namespace meridex

#pragma once

#include "documents/common/tradingprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The printed purchase bill without sales tax (`PurchaseBill`, "PURCHASE INVOICE"): the company
// heading, the vendor and the references, the lines with their gross amounts, discounts and
// net amounts, and the totals with the amount paid and the balance.
namespace SimpleBillPrintOut {

// The saved bill as the window shows it (the vendor as the party) and the totals only a bill
// without tax prints.
struct PrintedBill : TradingPrintParts::Document
{
    double discount = 0; // the additional discount of the bill (Discount)
    double paid = 0;     // Received
    double balance = 0;  // Balance
};

std::unique_ptr<Report> PurchaseBill(const PrintedBill &bill);

} // namespace SimpleBillPrintOut
} // namespace meridex

#pragma once

#include "documents/common/tradingprintparts.h"

#include <memory>

namespace meridex {

class Report;

// The printed purchase invoice of a purchase bill with sales tax (`PurchaseBill1`, "PURCHASE
// INVOICE"): the company heading, the vendor and the references, the lines with their sales tax
// and the totals.
namespace PurchaseBillPrintOut {

// The saved bill as the window shows it (the vendor as the party), its heading values (the user
// is printed after "Prepared By: ") and its saved lines.
using Bill = TradingPrintParts::Document;

std::unique_ptr<Report> PurchaseBill1(const Bill &bill);

} // namespace PurchaseBillPrintOut
} // namespace meridex

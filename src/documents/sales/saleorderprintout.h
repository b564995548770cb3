#pragma once

#include "documents/sales/quotationprintouts.h"

namespace meridex::QuotationPrintOuts {

// SaleOrder: the printed sale order, the tax-columns layout with the number line titled
// "SALE ORDER", the customer ("From: M/s", address, telephone) on the left, the terms, the
// customer's order reference (the printed document's subject) and the delivery date text (its
// validTill) on the right; always under the company heading, without subject or terms lines.
TaxLayout saleOrderTaxLayout(const Quotation &order);
std::unique_ptr<Report> SaleOrderPrintOut(const Quotation &order);

} // namespace meridex::QuotationPrintOuts

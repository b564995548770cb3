/*
 * Registers the window during static initialisation and leaves all behaviour to ProfitWindow,
 * which gets the invoice report and its one setting here.
 */
#include "reports/profit/invoiceprofit.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredInvoiceProfit = WindowRegistry::add(
    QStringLiteral("InvoiceProfit"), WindowKind::Child, [] { return new InvoiceProfit; });

} // namespace

InvoiceProfit::InvoiceProfit(QWidget *parent)
    : ProfitWindow(ProfitReports::invoiceProfitReport(), {.firstPageAhead = true}, parent)
{
}

} // namespace meridex

#include "documents/sales/saleinvoice.h"

namespace meridex::SaleInvoice {

TradingDocument Values::document() const
{
    TradingDocument d(*this, totals(), TradeSide::Sale, kind);
    d.account = {incomeCode, incomeName};
    d.party = {customerCode, customerName};
    d.references = {d1, d1Date, d2, d2Date};
    d.text[7] = conditions;
    d.text[9] = convertedTo;
    d.text[11] = invoiceType;
    d.cashNarration = customerName + QStringLiteral(" - Invoice No ")
        + QString::number(docNo);
    d.advanceTax = {22001001, QStringLiteral("Income Tax Deducted of Other Parties")};
    d.carriage = {60001001, QStringLiteral("Carriage & Freight Outwards")};
    return d;
}

int otherKind(int kind)
{
    return kind == TaxKind ? NonTaxKind : TaxKind;
}

InvoiceTotals Values::totals() const
{
    return totalsFor(customerCode == WalkInCustomer);
}

DocumentRows rows(const Values &invoice, const Context &context)
{
    return tradingRows(invoice.document(), context);
}

} // namespace meridex::SaleInvoice

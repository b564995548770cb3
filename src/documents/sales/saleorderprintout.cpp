/*
 * Builds the printed sale order from a quotation's print values. saleOrderTaxLayout adapts the
 * shared tax-columns layout, and SaleOrderPrintOut passes the result to printWithTaxColumns, which
 * makes the report.
 */
#include "documents/sales/saleorderprintout.h"

#include "platform/report/report.h"

namespace meridex::QuotationPrintOuts {

TaxLayout saleOrderTaxLayout(const Quotation &order)
{
    // taxLayoutOf builds the base layout from the order first; the title, both boxes and the
    // header height set below replace its own, so they must come after it.
    TaxLayout layout = taxLayoutOf(order, QStringLiteral("Sale Order"));
    layout.title = QStringLiteral("SALE ORDER");
    // Each entry gives the caption's control name, its caption, the value's control name and its
    // value.
    layout.leftBox = {
        {QStringLiteral("PartyLbl"), QStringLiteral("From: M/s"), QStringLiteral("PartyName"),
         order.partyName},
        {QStringLiteral("Label6"), QStringLiteral("Address"), QStringLiteral("PartyAdd"),
         order.address, 3},
        {QStringLiteral("Label1"), QStringLiteral("Telephone"), QStringLiteral("PartyTel"),
         order.telephone},
    };
    layout.rightBox = {
        {QStringLiteral("Label10"), QStringLiteral("Terms of Payment"), QStringLiteral("Nature"),
         order.terms},
        {QStringLiteral("D1"), QStringLiteral("Customer Ref. No."), QStringLiteral("D1Txt"),
         order.subject},
        {QStringLiteral("D2"), QStringLiteral("To Be Delivered on"), QStringLiteral("D1DtTxt"),
         order.validTill},
    };
    layout.pageHeaderHeight = 5055;
    return layout;
}

std::unique_ptr<Report> SaleOrderPrintOut(const Quotation &order)
{
    return printWithTaxColumns(saleOrderTaxLayout(order));
}

} // namespace meridex::QuotationPrintOuts

/*
 * Derives the sale order search from the quotation search by editing a copied descriptor, which
 * the constructor hands to the shared DocumentSearch window. The edits depend on the positions and
 * exact texts in the quotation's descriptor.
 */
#include "documents/sales/findso.h"

#include "documents/sales/findquotations.h"
#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

// The quotation search applied to sale orders: the customer's order reference is searched
// and shown, the delivery date shown in place of the validity, and no employee column.
SearchDescriptor FindSO::saleOrderDescriptor()
{
    SearchDescriptor d = FindQuotations::quotationDescriptor();
    d.kind = DocKind::SaleOrder;
    d.caption = QStringLiteral("Find Sale Orders");
    d.heading = QStringLiteral("Sale Orders");
    d.viewRight = Rights::BrowseSaleOrders;
    // The replacement works on exact text: if the quotation's select list worded this column
    // differently, nothing would change and D1 would not be fetched.
    d.selectList.replace(QStringLiteral("Transactions.D1Date AS D1Date"),
                         QStringLiteral("Transactions.D1 AS D1, Transactions.D1Date AS D1Date"));
    d.fields.insert(2, {QStringLiteral("Customer Order Ref. No."), SearchField::Kind::Contains,
                        QStringLiteral("Transactions.D1"),
                        QStringLiteral("Give customer order ref. no. name to find.")});
    // The removal comes first, since the positions below count the columns without these two;
    // D1Date then returns under its own heading.
    d.columns.removeIf([](const GridColumn &column) {
        return column.field == u"EmpName" || column.field == u"D1Date";
    });
    d.columns.insert(2, {QStringLiteral("Customer Order Ref. No."),
                         QStringLiteral("D1"),
                         {},
                         {},
                         Qt::AlignLeft | Qt::AlignVCenter,
                         1995});
    d.columns.insert(3, {QStringLiteral("Date To Be Delivered"),
                         QStringLiteral("D1Date"),
                         {},
                         {},
                         Qt::AlignCenter,
                         1755});
    // Position 4 is right only after both inserts, which move the column at 2 to 4.
    d.columns[4].widthTwips = 4425; // the customer
    return d;
}

FindSO::FindSO(DocumentHandOver *saleOrders, QWidget *parent)
    : DocumentSearch(saleOrderDescriptor(), saleOrders, parent)
{
}

} // namespace meridex

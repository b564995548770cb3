#include "documents/sales/findso.h"
#include "domain/documentkinds.h"
#include "domain/rights.h"

namespace meridex {

SearchDescriptor FindSO::saleOrderDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::SaleOrder;
    d.caption = QStringLiteral("Find Sale Orders");
    d.heading = QStringLiteral("Sale Orders");
    d.viewRight = Rights::BrowseSaleOrders;
    d.selectList = QStringLiteral(
        "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
        "TranDate, Transactions.D1 AS D1, Transactions.D1Date AS D1Date, Transactions.Text1 AS "
        "Text1, Transactions.Nature AS Nature, Transactions.TrAmount AS TrAmount, ")
        + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), SearchField::Kind::Date, QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Customer Order Ref. No."), SearchField::Kind::Contains,
         QStringLiteral("Transactions.D1"),
         QStringLiteral("Give customer order ref. no. name to find.")},
        {QStringLiteral("Customer Name"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.Text1"), QStringLiteral("Give customer name to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 885},
        {QStringLiteral("        Date"), QStringLiteral("TranDate"), QStringLiteral("dd-MM-yyyy"), {}, centre, 1200},
        {QStringLiteral("Customer Order Ref. No."), QStringLiteral("D1"), {}, {}, left, 1995},
        {QStringLiteral("Date To Be Delivered"), QStringLiteral("D1Date"), {}, {}, centre, 1755},
        {QStringLiteral("Customer"), QStringLiteral("Text1"), {}, {}, left, 4425},
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), {}, {}, left, 1545},
        {QStringLiteral("        Amount"), QStringLiteral("TrAmount"), QStringLiteral("0.00;(0.00)"), {},
         Qt::AlignRight | Qt::AlignVCenter, 1500},
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindSO::FindSO(DocumentHandOver *saleOrders, QWidget *parent)
    : DocumentSearch(saleOrderDescriptor(), saleOrders, parent)
{
}

} // namespace meridex

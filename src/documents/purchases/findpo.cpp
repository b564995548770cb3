#include "documents/purchases/findpo.h"

#include "base/documentkinds.h"
#include "base/rights.h"

namespace meridex {

SearchDescriptor FindPO::purchaseOrderDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::PurchaseOrder;
    d.caption = QStringLiteral("Find Purchase Orders");
    d.heading = QStringLiteral("Purchase Orders");
    d.viewRight = Rights::BrowsePurchaseOrders;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.D1Date AS D1Date, Transactions.Text1 AS Text1, "
            "Transactions.Nature AS Nature, Transactions.TrAmount AS TrAmount, ")
        + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Vendor Name"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.Text1"), QStringLiteral("Give vendor name to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 885},
        {QStringLiteral("        Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1200},
        {QStringLiteral("Date Required"), QStringLiteral("D1Date"), {}, {}, centre, 1500},
        {QStringLiteral("Vendor"), QStringLiteral("Text1"), {}, {}, left, 4005},
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), {}, {}, left, 2500},
        {QStringLiteral("        Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Qt::AlignRight | Qt::AlignVCenter,
         1500},
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindPO::FindPO(DocumentHandOver *purchaseOrders, QWidget *parent)
    : DocumentSearch(purchaseOrderDescriptor(), purchaseOrders, parent)
{
}

} // namespace meridex

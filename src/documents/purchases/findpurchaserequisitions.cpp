#include "documents/purchases/findpurchaserequisitions.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/purchases/purchaserequisition.h"

namespace meridex {

SearchDescriptor FindPurchaseRequisitions::searchDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::PurchaseRequisition;
    d.caption = QStringLiteral("Find Purchase Requisitions");
    d.heading = QStringLiteral("Purchase Requisitions");
    d.viewRight = Rights::BrowsePurchaseRequisitions;
    d.selectList = QStringLiteral("Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, "
                                  "Transactions.TranDate AS TranDate, Transactions.D1Date AS "
                                  "D1Date, Transactions.\"Desc\" AS \"Desc\", "
                                  "Employees.EmpName AS EmpName, StockLocation.LocationName AS "
                                  "LocationName, ")
                   + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins() + PurchaseRequisition::searchLocationJoin();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Remarks"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""), QStringLiteral("Give remarks to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 885},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1050},
        {QStringLiteral("Required by Date"), QStringLiteral("D1Date"), {}, {}, centre, 1425},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 7005},
        {QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), {}, {}, left, 2940},
        SearchDescriptor::statusColumn(QStringLiteral("    Status"), 1005),
    };
    return d;
}

FindPurchaseRequisitions::FindPurchaseRequisitions(DocumentHandOver *documentWindow,
                                                   QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

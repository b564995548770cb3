#include "documents/production/findproduction.h"

#include "base/documentkinds.h"
#include "base/rights.h"
#include "documents/production/production.h"

namespace meridex {

SearchDescriptor FindProduction::searchDescriptor()
{
    SearchDescriptor d;
    d.kind = DocKind::Production;
    d.caption = QStringLiteral("Find Production & Assembly");
    d.heading = QStringLiteral("Production & Assembly");
    d.viewRight = Rights::BrowseProductionAndProductionNotes;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.text4 AS Text4, Transactions.\"Desc\" AS \"Desc\", "
            "Transactions.TrAmount AS TrAmount, Employees.EmpName AS EmpName, "
            "StockLocation.LocationName AS LocationName, ")
        + SearchDescriptor::auditColumns();
    // Left joins: a document is listed whatever became of its location, users and employee.
    d.joins = SearchDescriptor::standardJoins() + Production::searchLocationJoin();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Outsource Party"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.text4"), QStringLiteral("Give outsource party to find.")},
        {QStringLiteral("Remarks"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""), QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 900},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1100},
        {QStringLiteral("Outsource Party"), QStringLiteral("Text4"), {}, {}, left, 1800},
        {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 2000},
        {QStringLiteral("        Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Qt::AlignRight | Qt::AlignVCenter,
         1100},
        {QStringLiteral("Employee"), QStringLiteral("EmpName"), {}, {}, left, 1200},
        {QStringLiteral("Inventory Location"), QStringLiteral("LocationName"), {}, {}, left, 1500},
        SearchDescriptor::postedColumn(QStringLiteral("        Posted"), 700),
        SearchDescriptor::statusColumn(QStringLiteral("         Status"), 800),
    };
    return d;
}

FindProduction::FindProduction(DocumentHandOver *documentWindow, QWidget *parent)
    : DocumentSearch(searchDescriptor(), documentWindow, parent)
{
}

} // namespace meridex

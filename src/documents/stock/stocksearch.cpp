#include "documents/stock/stocksearch.h"

#include "base/documentkinds.h"
#include "documents/stock/stockdocument.h"

namespace meridex::StockSearch {

SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right)
{
    const bool transfer = kind == DocKind::InventoryTransfer;
    SearchDescriptor d;
    d.kind = kind;
    d.caption = caption;
    d.heading = heading;
    d.viewRight = right;
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.\"Desc\" AS \"Desc\", Transactions.TrAmount AS TrAmount, "
            "Employees.EmpName AS EmpName, StockLocation.LocationName AS LocationName, "
            "StockLocation_1.LocationName AS LocationToName, ")
        + SearchDescriptor::auditColumns();
    // Left joins: a document is listed whatever became of its locations, users and employee.
    d.joins = SearchDescriptor::standardJoins() + StockDocument::searchLocationJoins();
    d.fields = {
        {QStringLiteral("Serial No."), SearchField::Kind::Number,
         QStringLiteral("Transactions.DocNo"), QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"),
         SearchField::Kind::Date,
         QStringLiteral("Transactions.TranDate"),
         {}},
        {QStringLiteral("Remarks"), SearchField::Kind::Contains,
         QStringLiteral("Transactions.\"Desc\""), QStringLiteral("Give remarks to find.")},
        {QStringLiteral("Amount"), SearchField::Kind::Amount,
         QStringLiteral("Transactions.TrAmount"), QStringLiteral("Give amount to find.")},
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const GridColumn amount{QStringLiteral("        Amount"),  QStringLiteral("TrAmount"),
                            QStringLiteral("0.00;(0.00)"),     {},
                            Qt::AlignRight | Qt::AlignVCenter, 1100};
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 900},
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1100},
    };
    if (transfer) {
        d.columns += {
            {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 1600},
            {QStringLiteral("Transfer From Location"),
             QStringLiteral("LocationName"),
             {},
             {},
             left,
             1500},
            {QStringLiteral("Transfer To Location"),
             QStringLiteral("LocationToName"),
             {},
             {},
             left,
             1500},
            amount,
            {QStringLiteral("Employee"), QStringLiteral("EmpName"), {}, {}, left, 1200},
            SearchDescriptor::postedColumn(QStringLiteral("        Posted"), 700),
            SearchDescriptor::statusColumn(QStringLiteral("         Status"), 800),
        };
    } else {
        d.columns += {
            {QStringLiteral("Remarks"), QStringLiteral("Desc"), {}, {}, left, 2800},
            {QStringLiteral("Inventory Location"),
             QStringLiteral("LocationName"),
             {},
             {},
             left,
             1600},
            amount,
            SearchDescriptor::postedColumn(QStringLiteral("    Posted"), 800),
            SearchDescriptor::statusColumn(kind == DocKind::InventoryReduction
                                               ? QStringLiteral("    Status")
                                               : QStringLiteral("     Status"),
                                           900),
        };
    }
    return d;
}

} // namespace meridex::StockSearch

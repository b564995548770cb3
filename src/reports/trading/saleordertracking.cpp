#include "reports/trading/saleordertracking.h"

#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/report/listprintout.h"

#include <QSqlQuery>

namespace meridex::SaleOrderTracking {

namespace {

QVariant scopeValue(const ReportParameters &p, const char *name)
{
    return p.value(QString::fromLatin1(name));
}

// The filters in force as conditions on T (the header) and S (the line), with their values.
void addFilters(const ReportParameters &p, QString *where, QVariantList *params)
{
    if (p.contains(QStringLiteral("party"))) {
        *where += QStringLiteral(" AND T.PartyCode2 = ?");
        *params << p.value(QStringLiteral("party"));
    } else {
        *where += QStringLiteral(" AND T.PartyCode2 > 0");
    }
    if (p.contains(QStringLiteral("orderRef"))) {
        *where += QStringLiteral(" AND T.D1 = ?");
        *params << p.value(QStringLiteral("orderRef")).toString();
    }
    if (p.contains(QStringLiteral("item"))) {
        *where += QStringLiteral(" AND S.ItemCode = ?");
        *params << p.value(QStringLiteral("item")).toString();
    }
}

QString kindList()
{
    QStringList kinds;
    for (int kind : supplyingKinds())
        kinds << QString::number(kind);
    return kinds.join(QStringLiteral(", "));
}

ReportQuery balancesQuery(const ReportParameters &p)
{
    const QVariantList scope = {scopeValue(p, "fyId"), scopeValue(p, "companyId")};
    QString filters;
    QVariantList filterParams;
    addFilters(p, &filters, &filterParams);
    const QString ordered =
        QStringLiteral(
            "SELECT T.D1 AS D1, S.Serial AS Serial, S.ItemCode AS ItemCode, "
            "S.ItemName AS ItemName, T.TranDate AS TranDate, T.PartyCode2 AS PartyCode2, "
            "T.text1 AS Text1, TOTAL(S.StockOut) AS OrderQty "
            "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
            "WHERE T.TranType = %1 AND ")
            .arg(DocKind::SaleOrder)
        + CountingRules::documentCounts(QStringLiteral("T")) + filters
        + QStringLiteral(" GROUP BY T.D1, S.Serial, S.ItemCode, S.ItemName, T.TranDate, "
                         "T.PartyCode2, T.text1");
    const QString supplied =
        QStringLiteral("SELECT T.D1 AS D1, T.PartyCode2 AS PartyCode2, S.ItemCode AS ItemCode, "
                       "TOTAL(S.StockOut) AS OutQty "
                       "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.TranType IN (")
        + kindList() + QStringLiteral(") AND ")
        + CountingRules::stockLinesCount(QStringLiteral("T")) + filters
        + QStringLiteral(" GROUP BY T.D1, T.PartyCode2, S.ItemCode");
    ReportQuery query;
    query.sql = QStringLiteral("SELECT O.D1, O.TranDate, O.Serial, O.ItemCode, O.ItemName, "
                               "O.PartyCode2, O.Text1, O.OrderQty AS QtyOrder, "
                               "IFNULL(E.OutQty, 0) AS QtyOut, "
                               "O.OrderQty - IFNULL(E.OutQty, 0) AS Bal FROM (")
                + ordered + QStringLiteral(") AS O LEFT JOIN (") + supplied
                + QStringLiteral(") AS E ON E.ItemCode = O.ItemCode AND E.D1 = O.D1 "
                                 "AND E.PartyCode2 = O.PartyCode2");
    query.params = scope + filterParams + scope + filterParams;
    query.orderBy = QStringLiteral("O.Text1, O.D1, O.Serial, O.ItemCode, O.ItemName, O.TranDate, "
                                   "O.PartyCode2");
    return query;
}

ReportQuery suppliesQuery(const ReportParameters &p)
{
    ReportQuery query;
    query.sql = QStringLiteral("SELECT T.TranNo AS TranNo, T.TranType AS TranType, "
                               "IFNULL(K.short, '') || ' ' || T.DocNo AS TranRefShort, "
                               "T.TranDate AS TranDate, T.DocNo AS DocNo, S.FlowId AS FlowId, "
                               "S.StockOut, S.Unit, S.Rate, S.GrossAmt, S.DiscRate, S.DiscAmt, "
                               "S.ItemValue, S.Tax1Rate, S.Tax1Amt, S.TotalInclTax "
                               "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                               "LEFT JOIN TranType AS K ON K.TranType = T.TranType "
                               "WHERE T.TranType IN (")
                + kindList() + QStringLiteral(") AND ")
                + CountingRules::stockLinesCount(QStringLiteral("T"))
                + QStringLiteral(" AND T.D1 = ? AND T.PartyCode2 = ? AND S.ItemCode = ?");
    query.params = {scopeValue(p, "fyId"), scopeValue(p, "companyId"),
                    p.value(QStringLiteral("orderRef")).toString(),
                    p.value(QStringLiteral("party")), p.value(QStringLiteral("item")).toString()};
    query.orderBy = QStringLiteral("T.TranDate, T.TranNo, S.FlowId");
    return query;
}

// SOTrack: the printed order lines, landscape.
std::unique_ptr<Report> trackingPrintOut(const ReportPrint &print)
{
    ListPrintOut layout;
    layout.title = QStringLiteral("Sale Order Tracking");
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.reportLabel = QStringLiteral("Detail of Sale Order");
    const auto column = [](const char *caption, const char *field, int left, int width,
                           Alignment alignment = Alignment::Left, const char *format = "") {
        ListPrintOut::Column c;
        c.caption = QString::fromLatin1(caption);
        c.field = QString::fromLatin1(field);
        c.format = QString::fromLatin1(format);
        c.left = left;
        c.width = width;
        c.alignment = alignment;
        return c;
    };
    layout.columns = {
        column("Order No.", "D1", 0, 1600),
        column("Date", "TranDate", 1650, 1000, Alignment::Left, "dd-MM-yy"),
        column("Party", "Text1", 2700, 3300),
        column("Item Code", "ItemCode", 6050, 1400),
        column("Item Name", "ItemName", 7500, 3300),
        column("Qty Ordered", "QtyOrder", 10850, 1300, Alignment::Right),
        column("Qty Supplied", "QtyOut", 12200, 1300, Alignment::Right),
        column("Balance", "Bal", 13550, 1200, Alignment::Right, "0;(0)"),
    };
    return listPrintOut(layout, print);
}

} // namespace

const QList<int> &supplyingKinds()
{
    static const QList<int> kinds = {DocKind::OutwardGatePass, DocKind::SalesTaxInvoice,
                                     DocKind::SaleInvoice, DocKind::DeliveryChallan};
    return kinds;
}

ReportDefinition balancesReport()
{
    const QString quantity = QStringLiteral("#,##0.00;(#,##0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Sale Orders Tracking");
    report.query = balancesQuery;
    report.columns = {
        {QStringLiteral("     Order No."), QStringLiteral("D1"), {}, {}, Alignment::Left, 1500},
        {QStringLiteral("        Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         Alignment::Centre,
         1100},
        {QStringLiteral("Party"), QStringLiteral("Text1"), {}, {}, Alignment::Left, 2800},
        {QStringLiteral("   Item Code"), QStringLiteral("ItemCode"), {}, {}, Alignment::Left, 1300},
        {QStringLiteral(" Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 2800},
        {QStringLiteral("  Quantity Ordered"),
         QStringLiteral("QtyOrder"),
         quantity,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral(" Quantity Supplied"),
         QStringLiteral("QtyOut"),
         quantity,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral("         Balance"),
         QStringLiteral("Bal"),
         quantity,
         {},
         Alignment::Right,
         1400},
    };
    report.printOut = trackingPrintOut;
    return report;
}

ReportDefinition suppliesReport()
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Detail");
    report.query = suppliesQuery;
    report.columns = {
        {QStringLiteral("  Voucher No."),
         QStringLiteral("TranRefShort"),
         {},
         {},
         Alignment::Left,
         1200},
        {QStringLiteral("        Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         Alignment::Centre,
         1100},
        {QStringLiteral("         Quantity"),
         QStringLiteral("StockOut"),
         amount,
         {},
         Alignment::Right,
         1100},
        {QStringLiteral("       Unit"), QStringLiteral("Unit"), {}, {}, Alignment::Left, 800},
        {QStringLiteral("            Rate"),
         QStringLiteral("Rate"),
         amount,
         {},
         Alignment::Right,
         1100},
        {QStringLiteral("    Gross Amount"),
         QStringLiteral("GrossAmt"),
         amount,
         {},
         Alignment::Right,
         1300},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, {}, Alignment::Right, 700},
        {QStringLiteral("  Discount"),
         QStringLiteral("DiscAmt"),
         amount,
         {},
         Alignment::Right,
         1000},
        {QStringLiteral("   Value Excl. Tax"),
         QStringLiteral("ItemValue"),
         amount,
         {},
         Alignment::Right,
         1400},
        {QStringLiteral(" GST Rate"), QStringLiteral("Tax1Rate"), {}, {}, Alignment::Right, 900},
        {QStringLiteral("  GST Amount"),
         QStringLiteral("Tax1Amt"),
         amount,
         {},
         Alignment::Right,
         1100},
        {QStringLiteral("    Value Incl. Tax"),
         QStringLiteral("TotalInclTax"),
         amount,
         {},
         Alignment::Right,
         1400},
    };
    report.drillDown = ReportDrillDown::document(DrillSide::Accounts, supplyingKinds());
    return report;
}

ReportQuery orderListQuery(int fyId, int companyId)
{
    ReportQuery query;
    query.sql =
        QStringLiteral("SELECT TranNo, D1, IFNULL(D1, '') || '  (Dated ' || "
                       "IFNULL(TranDate, '') || ') ' || IFNULL(text1, '') AS PODesc, text1 "
                       "FROM Transactions WHERE TranType = ? AND FYID = ? AND CompanyID = ?");
    query.params = {DocKind::SaleOrder, fyId, companyId};
    query.orderBy = QStringLiteral("TranNo");
    return query;
}

std::optional<QList<ListEntry>> orderList(const Connection &connection, int fyId, int companyId,
                                          QString *error)
{
    const ReportQuery query = orderListQuery(fyId, companyId);
    QSqlQuery rows = connection.query(query.text(), query.params, error);
    if (!rows.isActive())
        return std::nullopt;
    QList<ListEntry> entries;
    while (rows.next())
        entries.append({rows.value(1).toString(), rows.value(2).toString()});
    return entries;
}

} // namespace meridex::SaleOrderTracking

#include "documents/purchases/potracking.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "platform/db/connection.h"
#include "platform/report/listprintout.h"

#include <QSqlQuery>

namespace meridex::PurchaseOrderTracking {

namespace {

const QString Party = QStringLiteral("party");
const QString OrderNo = QStringLiteral("orderNo");
const QString Item = QStringLiteral("item");

QVariantList scopeOf(const ReportParameters &p)
{
    return {p.value(QStringLiteral("fyId")), p.value(QStringLiteral("companyId"))};
}

QString receivingKindList()
{
    return codeList({DocKind::InwardGatePass, DocKind::PurchaseTaxBill, DocKind::PurchaseBill});
}

// The vendor and item filters in force as conditions on T (the header) and S (the line).
void addPartyAndItem(const ReportParameters &p, QString *where, QVariantList *params)
{
    if (p.contains(Party)) {
        *where += QStringLiteral(" AND T.PartyCode2 = ?");
        *params << p.value(Party).toLongLong();
    } else {
        *where += QStringLiteral(" AND T.PartyCode2 > 0");
    }
    if (p.contains(Item)) {
        *where += QStringLiteral(" AND S.ItemCode = ?");
        *params << p.value(Item).toString();
    }
}

ReportQuery balancesQuery(const ReportParameters &p)
{
    QString orderFilters;
    QVariantList orderParams;
    addPartyAndItem(p, &orderFilters, &orderParams);
    QString receiptFilters = orderFilters;
    QVariantList receiptParams = orderParams;
    if (p.contains(OrderNo)) {
        orderFilters += QStringLiteral(" AND CAST(T.DocNo AS TEXT) = ?");
        orderParams << p.value(OrderNo).toString();
        receiptFilters += QStringLiteral(" AND T.D2 = ?");
        receiptParams << p.value(OrderNo).toString();
    }
    const QString ordered =
        QStringLiteral("SELECT CAST(T.DocNo AS TEXT) AS Doc2, S.Serial AS Serial, "
                       "S.ItemCode AS ItemCode, S.ItemName AS ItemName, T.TranDate AS TranDate, "
                       "T.PartyCode2 AS PartyCode2, T.text1 AS text1, "
                       "TOTAL(S.StockIn) AS OrderQty "
                       "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.TranType = ")
        + codeText(DocKind::PurchaseOrder) + QStringLiteral(" AND ")
        + CountingRules::documentCounts(QStringLiteral("T")) + orderFilters
        + QStringLiteral(" GROUP BY CAST(T.DocNo AS TEXT), S.Serial, S.ItemCode, S.ItemName, "
                         "T.TranDate, T.PartyCode2, T.text1");
    const QString received =
        QStringLiteral("SELECT T.D2 AS D2, T.PartyCode2 AS PartyCode2, S.ItemCode AS ItemCode, "
                       "TOTAL(S.StockIn) AS OutQty "
                       "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.TranType IN (")
        + receivingKindList() + QStringLiteral(") AND ")
        + CountingRules::stockLinesCount(QStringLiteral("T")) + receiptFilters
        + QStringLiteral(" GROUP BY T.D2, T.PartyCode2, S.ItemCode");
    ReportQuery query;
    query.sql = QStringLiteral("SELECT O.Doc2 AS Doc2, O.TranDate AS TranDate, O.Serial AS Serial, "
                               "O.ItemCode AS ItemCode, O.ItemName AS ItemName, "
                               "O.PartyCode2 AS PartyCode2, O.text1 AS text1, "
                               "O.OrderQty AS QtyOrder, IFNULL(R.OutQty, 0) AS QtyOut, "
                               "O.OrderQty - IFNULL(R.OutQty, 0) AS Bal FROM (")
                + ordered + QStringLiteral(") AS O LEFT JOIN (") + received
                + QStringLiteral(") AS R ON R.ItemCode = O.ItemCode AND R.D2 = O.Doc2 "
                                 "AND R.PartyCode2 = O.PartyCode2");
    query.params = scopeOf(p) + orderParams + scopeOf(p) + receiptParams;
    query.orderBy = QStringLiteral("O.text1, O.Doc2, O.Serial, O.ItemCode, O.ItemName, "
                                   "O.TranDate, O.PartyCode2");
    return query;
}

ReportQuery receiptsQuery(const ReportParameters &p)
{
    ReportQuery query;
    query.sql =
        QStringLiteral("SELECT T.TranNo AS TranNo, T.DocNo AS DocNo, T.TranDate AS TranDate, "
                       "IFNULL(K.short, '') || ' ' || T.DocNo AS TranRefShort, "
                       "T.TranType AS TranType, T.D2 AS D2, T.PartyCode2 AS PartyCode2, "
                       "S.FlowId AS FlowId, S.ItemCode AS ItemCode, S.StockIn AS StockIn, "
                       "S.StockOut AS StockOut, S.Unit AS Unit, S.Rate AS Rate, "
                       "S.GrossAmt AS GrossAmt, S.DiscRate AS DiscRate, S.DiscAmt AS DiscAmt, "
                       "S.ItemValue AS ItemValue, S.Tax1Rate AS Tax1Rate, S.Tax1Amt AS Tax1Amt, "
                       "S.Tax2Rate AS Tax2Rate, S.Tax2Amt AS Tax2Amt, "
                       "S.TotalInclTax AS TotalInclTax "
                       "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "LEFT JOIN TranType AS K ON K.TranType = T.TranType "
                       "WHERE T.TranType IN (")
        + receivingKindList() + QStringLiteral(") AND ")
        + CountingRules::stockLinesCount(QStringLiteral("T"))
        + QStringLiteral(" AND T.D2 = ? AND T.PartyCode2 = ? AND S.ItemCode = ?");
    query.params = scopeOf(p)
                   + QVariantList{p.value(OrderNo).toString(), p.value(Party).toLongLong(),
                                  p.value(Item).toString()};
    query.orderBy = QStringLiteral("T.TranDate, T.TranNo, S.FlowId");
    return query;
}

// POTrack: the printed order lines, landscape.
std::unique_ptr<Report> trackingPrintOut(const ReportPrint &print)
{
    ListPrintOut layout;
    layout.title = QStringLiteral("Purchase Order Tracking");
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.reportLabel = QStringLiteral("Detail of Purchase Order");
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
        column("Order No.", "Doc2", 0, 1400),
        column("Date", "TranDate", 1440, 960, Alignment::Left, "dd-MM-yy"),
        column("Party", "text1", 2448, 2700),
        column("Item Code", "ItemCode", 5184, 1100),
        column("Item Name", "ItemName", 6336, 3400),
        column("Qty Ordered", "QtyOrder", 9792, 1250, Alignment::Right),
        column("Qty Supplied", "QtyOut", 11088, 1250, Alignment::Right),
        column("Balance", "Bal", 12384, 1250, Alignment::Right, "0;(0)"),
    };
    return listPrintOut(layout, print);
}

} // namespace

const QList<int> &receivingKinds()
{
    static const QList<int> kinds = {DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
                                     DocKind::PurchaseBill};
    return kinds;
}

ReportDefinition balancesReport()
{
    const QString quantity = QStringLiteral("#,##0.00;(#,##0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Purchase Orders Tracking");
    report.query = balancesQuery;
    report.columns = {
        reportColumn("      Order No.", "Doc2", 1200, Alignment::Centre),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn("Party", "text1", 2800),
        reportColumn("   Item Code", "ItemCode", 1300, Alignment::Centre),
        reportColumn(" Item Name", "ItemName", 2800),
        reportColumn("  Quantity Ordered", "QtyOrder", 1500, Alignment::Right, quantity),
        reportColumn(" Quantity Supplied", "QtyOut", 1500, Alignment::Right, quantity),
        reportColumn("         Balance", "Bal", 1400, Alignment::Right, quantity),
    };
    report.printOut = trackingPrintOut;
    return report;
}

ReportDefinition receiptsReport()
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Detail");
    report.query = receiptsQuery;
    report.columns = {
        reportColumn("  Voucher No.", "TranRefShort", 1200, Alignment::Centre),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn("         Quantity", "StockIn", 1100, Alignment::Centre, amount),
        reportColumn("       Unit", "Unit", 800, Alignment::Centre),
        reportColumn("            Rate", "Rate", 1100, Alignment::Right, amount),
        reportColumn("    Gross Amount", "GrossAmt", 1300, Alignment::Right, amount),
        reportColumn("Disc %", "DiscRate", 700, Alignment::Centre),
        reportColumn("  Discount", "DiscAmt", 1000, Alignment::Right, amount),
        reportColumn("   Value Excl. Tax", "ItemValue", 1400, Alignment::Right, amount),
        reportColumn(" GST Rate", "Tax1Rate", 900, Alignment::Centre),
        reportColumn("  GST Amount", "Tax1Amt", 1100, Alignment::Right, amount),
        reportColumn("    Value Incl. Tax", "TotalInclTax", 1400, Alignment::Right, amount),
    };
    report.drillDown = ReportDrillDown::document(DrillSide::Accounts, receivingKinds());
    return report;
}

ReportQuery orderListQuery(int fyId, int companyId)
{
    ReportQuery query;
    query.sql =
        QStringLiteral("SELECT TranNo, DocNo, IFNULL(DocNo, '') || '  (Dated ' || "
                       "IFNULL(TranDate, '') || ') ' || IFNULL(text1, '') AS PODesc, text1 "
                       "FROM Transactions WHERE TranType = ? AND FYID = ? AND CompanyID = ?");
    query.params = {DocKind::PurchaseOrder, fyId, companyId};
    query.orderBy = QStringLiteral("DocNo, TranNo");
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

} // namespace meridex::PurchaseOrderTracking

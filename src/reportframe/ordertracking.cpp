#include "reportframe/ordertracking.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "platform/db/connection.h"
#include "platform/report/listprintout.h"

#include <QSqlQuery>

namespace meridex::OrderTracking {

namespace {

const QString Party = QStringLiteral("party");
const QString Item = QStringLiteral("item");

QVariantList scopeOf(const ReportParameters &p)
{
    return {p.value(QStringLiteral("fyId")), p.value(QStringLiteral("companyId"))};
}

// The filters in force as conditions on the order's header T and line S, with their values.
void addFilters(const Side &side, const ReportParameters &p, QString *where, QVariantList *params)
{
    *params = scopeOf(p);
    if (p.contains(Party)) {
        *where += QStringLiteral(" AND T.PartyCode2 = ?");
        *params << p.value(Party).toLongLong();
    } else {
        *where += QStringLiteral(" AND +T.PartyCode2 > 0");
    }
    if (p.contains(Item)) {
        *where += QStringLiteral(" AND S.ItemCode = ?");
        *params << p.value(Item).toString();
    }
    if (p.contains(side.orderParameter)) {
        *where += QStringLiteral(" AND ") + side.orderKey + QStringLiteral(" = ?");
        *params << p.value(side.orderParameter).toString();
    }
}

QString kindList(const QList<int> &kinds)
{
    QStringList texts;
    for (const int kind : kinds)
        texts << codeText(kind);
    return texts.join(QStringLiteral(", "));
}

// The answering lines counted: posted, uncancelled, stock-moving, of the side's kinds.
QString answeringKinds(const Side &side, const QString &alias)
{
    return alias + QStringLiteral(".TranType IN (") + kindList(side.answeringKinds)
           + QStringLiteral(") AND ") + CountingRules::stockLinesCount(alias);
}

// What the answering lines of an order line moved: its answering documents R sought by reference
// and party through the index of the link, their lines A of its item. key, party and item are the
// order line's expressions; the scope's values follow.
QString answeredSql(const Side &side, const QString &key, const QString &party, const QString &item)
{
    return QStringLiteral("(SELECT TOTAL(A.") + side.quantity
           + QStringLiteral(") FROM Transactions AS R JOIN StockFlow AS A ON A.TranNo = R.TranNo "
                            "WHERE R.")
           + side.link + QStringLiteral(" = ") + key + QStringLiteral(" AND R.PartyCode2 = ")
           + party + QStringLiteral(" AND +A.ItemCode = ") + item + QStringLiteral(" AND ")
           + answeringKinds(side, QStringLiteral("R")) + QLatin1Char(')');
}

// The terms that make an order line, in the report's order.
QString groupTerms(const Side &side)
{
    return QStringLiteral("T.text1, ") + side.orderKey
           + QStringLiteral(", S.Serial, S.ItemCode, S.ItemName, T.TranDate, T.PartyCode2");
}

// The lines of the counted orders of the side's kind under filters.
QString orderLinesFrom(const Side &side, const QString &filters)
{
    return QStringLiteral(" FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                          "WHERE T.TranType = ")
           + codeText(side.orderKind) + QStringLiteral(" AND ")
           + CountingRules::documentCounts(QStringLiteral("T")) + filters;
}

// The lines of the orders as the filters in force give them, in the report's order, each with
// its place in its order line (Nth): the lines alike in the party's name on the order, reference,
// serial, item, item name, date and party are one order line, whose quantity is OrderQty. The
// orders are read in name order through their kind's name index, so that only the lines of one
// name are sorted among themselves and the first rows come before the later orders are read.
// Without the party filter its "any party" condition is kept off the party index (unary +).
// Answered lines carry QtyOut, looked up as each line is read. The values in *params.
QString linesSql(const Side &side, const ReportParameters &p, bool answered, QVariantList *params)
{
    QString filters;
    QVariantList filterParams;
    addFilters(side, p, &filters, &filterParams);
    QString sql = QStringLiteral("SELECT ") + side.orderKey + QStringLiteral(" AS ") + side.keyField
                  + QStringLiteral(", S.Serial AS Serial, S.ItemCode AS ItemCode, "
                                   "S.ItemName AS ItemName, T.TranDate AS TranDate, "
                                   "T.PartyCode2 AS PartyCode2, T.text1 AS ")
                  + side.nameField + QStringLiteral(", TOTAL(S.") + side.quantity
                  + QStringLiteral(") OVER G AS OrderQty, ROW_NUMBER() OVER G AS Nth");
    *params = {};
    if (answered) {
        sql += QStringLiteral(", ")
               + answeredSql(side, side.orderKey, QStringLiteral("T.PartyCode2"),
                             QStringLiteral("S.ItemCode"))
               + QStringLiteral(" AS QtyOut");
        *params = scopeOf(p);
    }
    *params += filterParams;
    return sql + orderLinesFrom(side, filters) + QStringLiteral(" WINDOW G AS (PARTITION BY ")
           + groupTerms(side) + QLatin1Char(')');
}

// The order lines as the filters in force give them, one row each, read through the orders'
// kind and grouped in one sort: the count's rows. The values in *params.
QString countedSql(const Side &side, const ReportParameters &p, QVariantList *params)
{
    QString filters;
    addFilters(side, p, &filters, params);
    return QStringLiteral("SELECT 1") + orderLinesFrom(side, filters) + QStringLiteral(" GROUP BY ")
           + groupTerms(side);
}

// The order lines of rows O (the first line of each group), their columns in the report's order.
QString balancesSql(const Side &side, const QString &rows)
{
    return QStringLiteral("SELECT O.") + side.keyField + QStringLiteral(" AS ") + side.keyField
           + QStringLiteral(", O.TranDate AS TranDate, O.Serial AS Serial, "
                            "O.ItemCode AS ItemCode, O.ItemName AS ItemName, "
                            "O.PartyCode2 AS PartyCode2, O.")
           + side.nameField + QStringLiteral(" AS ") + side.nameField
           + QStringLiteral(", O.OrderQty AS QtyOrder, O.QtyOut AS QtyOut, "
                            "O.OrderQty - O.QtyOut AS Bal FROM (")
           + rows + QStringLiteral(") AS O WHERE O.Nth = 1");
}

ReportQuery balancesQuery(const Side &side, const ReportParameters &p)
{
    ReportQuery query;
    // The whole query reads the order lines in their order and looks each one's answering lines
    // up as it is read: nothing sorts or groups the year before the first row.
    query.sql = balancesSql(side, linesSql(side, p, true, &query.params));
    // An order line has one figure of answering lines: the order lines alone count, in no order.
    query.countSql = countedSql(side, p, &query.countParams);
    // A page picks its order lines first and looks up theirs only; its bounds keep it from being
    // merged into the query around it, so that each line's look-up runs once.
    QVariantList lineParams;
    const QString lines = linesSql(side, p, false, &lineParams);
    query.pageSql = balancesSql(
        side, QStringLiteral("SELECT L.*, ")
                  + answeredSql(side, QStringLiteral("L.") + side.keyField,
                                QStringLiteral("L.PartyCode2"), QStringLiteral("L.ItemCode"))
                  + QStringLiteral(" AS QtyOut FROM (") + lines
                  + QStringLiteral(") AS L WHERE L.Nth = 1 LIMIT ? OFFSET ?"));
    query.pageParams = scopeOf(p) + lineParams;
    query.pageBoundsAt = query.pageParams.size();
    return query;
}

ReportQuery linesQuery(const Side &side, const ReportParameters &p)
{
    ReportQuery query;
    query.sql =
        QStringLiteral("SELECT T.TranNo AS TranNo, T.DocNo AS DocNo, T.TranDate "
                       "AS TranDate, "
                       "IFNULL(K.short, '') || ' ' || T.DocNo AS TranRefShort, "
                       "T.TranType AS TranType, T.")
        + side.link + QStringLiteral(" AS ") + side.link
        + QStringLiteral(", T.PartyCode2 AS PartyCode2, "
                         "S.FlowId AS FlowId, S.ItemCode AS ItemCode, S.StockIn AS StockIn, "
                         "S.StockOut AS StockOut, S.Unit AS Unit, S.Rate AS Rate, "
                         "S.GrossAmt AS GrossAmt, S.DiscRate AS DiscRate, S.DiscAmt AS "
                         "DiscAmt, "
                         "S.ItemValue AS ItemValue, S.Tax1Rate AS Tax1Rate, "
                         "S.Tax1Amt AS Tax1Amt, S.Tax2Rate AS Tax2Rate, S.Tax2Amt AS Tax2Amt, "
                         "S.TotalInclTax AS TotalInclTax "
                         "FROM Transactions AS T JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                         "LEFT JOIN TranType AS K ON K.TranType = T.TranType "
                         "WHERE ")
        + answeringKinds(side, QStringLiteral("T")) + QStringLiteral(" AND T.") + side.link
        + QStringLiteral(" = ? AND T.PartyCode2 = ? AND +S.ItemCode = ?");
    query.params = scopeOf(p)
                   + QVariantList{p.value(side.orderParameter).toString(),
                                  p.value(Party).toLongLong(), p.value(Item).toString()};
    // The unary + keep the item's and the date's indexes out: the link's index finds the lines.
    query.orderBy = QStringLiteral("+T.TranDate, T.TranNo, S.FlowId");
    return query;
}

const QString Quantity = QStringLiteral("#,##0.00;(#,##0.00)");
const QString Amount = QStringLiteral("0.00;(0.00)");
const QString Date = QStringLiteral("dd-MM-yyyy");

// The order lines' columns.
QList<ReportColumn> balanceColumns(const Side &side)
{
    const Alignment code = side.centred ? Alignment::Centre : Alignment::Left;
    return {
        reportColumn(side.keyCaption, side.keyField, side.keyWidth, code),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, Date),
        reportColumn("Party", side.nameField, 2800),
        reportColumn("   Item Code", "ItemCode", 1300, code),
        reportColumn(" Item Name", "ItemName", 2800),
        reportColumn("  Quantity Ordered", "QtyOrder", 1500, Alignment::Right, Quantity),
        reportColumn(" Quantity Supplied", "QtyOut", 1500, Alignment::Right, Quantity),
        reportColumn("         Balance", "Bal", 1400, Alignment::Right, Quantity),
    };
}

// The answering lines' columns.
QList<ReportColumn> lineColumns(const Side &side)
{
    const Alignment code = side.centred ? Alignment::Centre : Alignment::Left;
    const Alignment figure = side.centred ? Alignment::Centre : Alignment::Right;
    const auto amount = [](const char *caption, const char *field, int width) {
        return reportColumn(caption, field, width, Alignment::Right, Amount);
    };
    return {
        reportColumn("  Voucher No.", "TranRefShort", 1200, code),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, Date),
        reportColumn("         Quantity", side.quantity, 1100, figure, Amount),
        reportColumn("       Unit", "Unit", 800, code),
        amount("            Rate", "Rate", 1100),
        amount("    Gross Amount", "GrossAmt", 1300),
        reportColumn("Disc %", "DiscRate", 700, figure),
        amount("  Discount", "DiscAmt", 1000),
        amount("   Value Excl. Tax", "ItemValue", 1400),
        reportColumn(" GST Rate", "Tax1Rate", 900, figure),
        amount("  GST Amount", "Tax1Amt", 1100),
        amount("    Value Incl. Tax", "TotalInclTax", 1400),
    };
}

// The printed order lines, at the side's places.
QList<ListPrintOut::Column> printColumns(const Side &side)
{
    const struct
    {
        const char *caption;
        QString field;
        Alignment alignment;
        const char *format;
    } printed[] = {
        {"Order No.", side.keyField, Alignment::Left, ""},
        {"Date", QStringLiteral("TranDate"), Alignment::Left, "dd-MM-yy"},
        {"Party", side.nameField, Alignment::Left, ""},
        {"Item Code", QStringLiteral("ItemCode"), Alignment::Left, ""},
        {"Item Name", QStringLiteral("ItemName"), Alignment::Left, ""},
        {"Qty Ordered", QStringLiteral("QtyOrder"), Alignment::Right, ""},
        {"Qty Supplied", QStringLiteral("QtyOut"), Alignment::Right, ""},
        {"Balance", QStringLiteral("Bal"), Alignment::Right, "0;(0)"},
    };
    QList<ListPrintOut::Column> columns;
    for (std::size_t i = 0; i < std::size(printed); ++i) {
        ListPrintOut::Column &column = columns.emplaceBack();
        column.caption = QString::fromLatin1(printed[i].caption);
        column.field = printed[i].field;
        column.format = QString::fromLatin1(printed[i].format);
        std::tie(column.left, column.width) = side.printPlaces[i];
        column.alignment = printed[i].alignment;
    }
    return columns;
}

Side tradeSide(Trade trade)
{
    const bool sales = trade == Trade::Sales;
    const auto text = [sales](const char *sale, const char *purchase) {
        return QString::fromLatin1(sales ? sale : purchase);
    };
    Side side;
    side.orderKind = sales ? DocKind::SaleOrder : DocKind::PurchaseOrder;
    side.answeringKinds = sales ? QList<int>{DocKind::OutwardGatePass, DocKind::SalesTaxInvoice,
                                             DocKind::SaleInvoice, DocKind::DeliveryChallan}
                                : QList<int>{DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
                                             DocKind::PurchaseBill};
    side.word = text("Sale", "Purchase");
    side.orderKey = text("T.D1", "CAST(T.DocNo AS TEXT)");
    side.keyField = text("D1", "Doc2");
    side.link = text("D1", "D2");
    side.orderParameter = text("orderRef", "orderNo");
    side.nameField = text("Text1", "text1");
    side.quantity = text("StockOut", "StockIn");
    side.listKey = text("D1", "DocNo");
    side.listOrder = text("TranNo", "DocNo, TranNo");
    side.keyCaption = text("     Order No.", "      Order No.");
    side.keyWidth = sales ? 1500 : 1200;
    side.centred = !sales;
    if (sales)
        side.printPlaces = {{{0, 1600},
                             {1650, 1000},
                             {2700, 3300},
                             {6050, 1400},
                             {7500, 3300},
                             {10850, 1300},
                             {12200, 1300},
                             {13550, 1200}}};
    else
        side.printPlaces = {{{0, 1400},
                             {1440, 960},
                             {2448, 2700},
                             {5184, 1100},
                             {6336, 3400},
                             {9792, 1250},
                             {11088, 1250},
                             {12384, 1250}}};
    return side;
}

} // namespace

const Side &side(Trade trade)
{
    static const Side sales = tradeSide(Trade::Sales);
    static const Side purchases = tradeSide(Trade::Purchases);
    return trade == Trade::Sales ? sales : purchases;
}

ReportDefinition balancesReport(const Side &side)
{
    ReportDefinition report;
    report.caption = side.caption();
    report.query = [side](const ReportParameters &p) { return balancesQuery(side, p); };
    report.columns = balanceColumns(side);
    report.printOut = [side](const ReportPrint &print) {
        ListPrintOut layout;
        layout.title = side.word + QStringLiteral(" Order Tracking");
        layout.orientation = PageSetup::Orientation::Landscape;
        layout.reportLabel = QStringLiteral("Detail of ") + side.word + QStringLiteral(" Order");
        layout.columns = printColumns(side);
        return listPrintOut(layout, print);
    };
    return report;
}

ReportDefinition linesReport(const Side &side)
{
    ReportDefinition report;
    report.caption = QStringLiteral("Detail");
    report.query = [side](const ReportParameters &p) { return linesQuery(side, p); };
    report.columns = lineColumns(side);
    report.drillDown = ReportDrillDown::document(DrillSide::Accounts, side.answeringKinds);
    return report;
}

ReportQuery orderListQuery(const Side &side, int fyId, int companyId)
{
    ReportQuery query;
    query.sql = QStringLiteral("SELECT TranNo, ") + side.listKey + QStringLiteral(", IFNULL(")
                + side.listKey
                + QStringLiteral(", '') || '  (Dated ' || IFNULL(TranDate, '') || ') ' || "
                                 "IFNULL(text1, '') AS PODesc, text1 FROM Transactions "
                                 "WHERE TranType = ? AND FYID = ? AND CompanyID = ?");
    query.params = {side.orderKind, fyId, companyId};
    query.orderBy = side.listOrder;
    return query;
}

std::optional<QList<ListEntry>> orderList(const Side &side, const Connection &connection, int fyId,
                                          int companyId, QString *error)
{
    const ReportQuery query = orderListQuery(side, fyId, companyId);
    QSqlQuery rows = connection.query(query.text(), query.params, error);
    if (!rows.isActive())
        return std::nullopt;
    QList<ListEntry> entries;
    while (rows.next())
        entries.append({rows.value(1).toString(), rows.value(2).toString()});
    return entries;
}

QList<FilterCheck> filterChecks(const Side &side)
{
    const auto check = [](int box, const QString &title, const QString &text) {
        return FilterCheck{box, title, text, text};
    };
    return {
        check(0, QStringLiteral("Invalid Party"),
              QStringLiteral("Select a valid party to view report")),
        check(1, QStringLiteral("Select ") + side.word + QStringLiteral(" Order"),
              QStringLiteral("Select correct ") + side.word + QStringLiteral(" Order No.")),
        check(2, QStringLiteral("Invalid Item"),
              QStringLiteral("Select a valid item to view report")),
    };
}

} // namespace meridex::OrderTracking

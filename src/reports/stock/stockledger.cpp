#include "reports/stock/stockledger.h"

#include "domain/documentkinds.h"
#include "domain/formats.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sqltext.h"

#include <QSqlQuery>

namespace meridex::StockReports {

namespace {

using CountingRules::scopeParams;
using CountingRules::stockLinesCount;
using CountingRules::stockQuantity;

// The location of the lines: the chosen one, or any line that names one.
void addLocation(QString &sql, QVariantList &params, const LedgerFilter &filter)
{
    if (filter.locationId) {
        sql += QStringLiteral(" AND F.LocationID = ?");
        params << *filter.locationId;
    } else {
        sql += QStringLiteral(" AND F.LocationID > 0");
    }
}

} // namespace

std::optional<LedgerOpening> ledgerOpening(const Connection &connection, const Scope &scope,
                                           const LedgerFilter &filter, QString *error)
{
    if (!filter.period)
        return LedgerOpening{};
    QString sql = QStringLiteral("SELECT COUNT(*), TOTAL(") + stockQuantity(QStringLiteral("F"))
        + QStringLiteral(") FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
                         "WHERE F.ItemCode = ? AND T.TranDate < ? AND ")
        + stockLinesCount(QStringLiteral("T"));
    QVariantList params{filter.itemCode, sqlDate(filter.from)};
    params += scopeParams(scope);
    addLocation(sql, params, filter);
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (!query.isActive() || !query.next()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    LedgerOpening opening;
    opening.shown = query.value(0).toLongLong() > 0;
    opening.quantity = query.value(1).toDouble() + 0.0;
    return opening;
}

BoundQuery ledgerQuery(const Scope &scope, const LedgerFilter &filter, double opening)
{
    QString sql = QStringLiteral(
        "SELECT T.TranNo AS TranNo, T.TranType AS TranType, T.TranDate AS TranDate, ")
        + tranRefLongSql() + QStringLiteral(" AS TranRefLong, ") + tranRefShortSql()
        + QStringLiteral(
            " AS TranRefShort, T.Text1 AS Text1, F.StockIn AS StockIn, F.StockOut AS StockOut, "
            "F.Unit AS Unit, F.Rate AS Rate, F.GrossAmt AS GrossAmt, F.DiscRate AS DiscRate, "
            "F.DiscAmt AS DiscAmt, F.ItemValue AS ItemValue, F.Tax1Rate AS Tax1Rate, "
            "F.Tax1Amt AS Tax1Amt, F.Tax2Rate AS Tax2Rate, F.Tax2Amt AS Tax2Amt, "
            "F.TotalInclTax AS TotalInclTax, ? + SUM(")
        + stockQuantity(QStringLiteral("F"))
        + QStringLiteral(
            ") OVER (ORDER BY T.TranDate, F.FlowId ROWS UNBOUNDED PRECEDING) AS Balance, "
            "L.LocationName AS LocationName, F.FlowId AS FlowId "
            "FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
            "INNER JOIN TranType AS K ON K.TranType = T.TranType "
            "INNER JOIN StockLocation AS L ON L.LocationID = F.LocationID "
            "WHERE F.ItemCode = ? AND ")
        + stockLinesCount(QStringLiteral("T"));
    QVariantList params{opening, filter.itemCode};
    params += scopeParams(scope);
    if (filter.period) {
        sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        params << sqlDate(filter.from) << sqlDate(filter.to);
    }
    addLocation(sql, params, filter);
    sql += QStringLiteral(" ORDER BY T.TranDate, F.FlowId");
    return {sql, params};
}

bool ledgerDrillsInto(int tranType)
{
    using namespace DocKind;
    static constexpr int kinds[] = {OpeningBalance,    InwardGatePass,   PurchaseTaxBill,
                                    PurchaseBill,      PurchaseReturn,   OutwardGatePass,
                                    SalesTaxInvoice,   SaleInvoice,      SaleReturn,
                                    Production,        InventoryTransfer, InventoryAddition,
                                    InventoryReduction, DeliveryChallan, MaterialIssueNote,
                                    ProductionNote};
    for (const int kind : kinds) {
        if (kind == tranType)
            return true;
    }
    return false;
}

LedgerTotals ledgerTotals(const RecordSet &rows, double opening)
{
    LedgerTotals totals;
    totals.balance = opening;
    if (!rows.isOpen())
        return totals;
    RecordSet walk = rows.clone();
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        totals.totalIn += walk.value(QStringLiteral("StockIn")).toDouble();
        totals.totalOut += walk.value(QStringLiteral("StockOut")).toDouble();
        totals.balance = walk.value(QStringLiteral("Balance")).toDouble();
    }
    return totals;
}

QString ledgerPeriodText(bool period, const QDate &from, const QDate &to, const QDate &today,
                         const QString &separator)
{
    const QString pattern = QStringLiteral("mmmm dd, yyyy");
    if (period)
        return QStringLiteral("Ledger For The Period From") + separator + Formats::format(from, pattern)
            + separator + QStringLiteral("To") + separator + Formats::format(to, pattern);
    return QStringLiteral("Ledger For The Period Ended On") + separator + Formats::format(today, pattern);
}

ExportSheet ledgerSheet(const RecordSet &rows, const LedgerSheetTexts &texts)
{
    struct Column
    {
        const char *heading;
        double width;
        const char *field;
    };
    static constexpr Column columns[] = {
        {"Date", 12, "TranDate"},           {"Tran No", 10, "TranRefShort"},
        {"Party Name", 30, "Text1"},        {"Location", 20, "LocationName"},
        {"Quantity In", 12, "StockIn"},     {"Quantity Out", 12, "StockOut"},
        {"Unit", 12, "Unit"},               {"Rate", 12, "Rate"},
        {"Gross Amount", 12, "GrossAmt"},   {"Discount", 12, "DiscAmt"},
        {"Amt Excl. Tax", 12, "ItemValue"}, {"G.S.T.", 12, "Tax1Amt"},
        {"Amot Incl. Tax", 12, "TotalInclTax"}, {"Balance Quantity", 12, "Balance"},
    };
    constexpr int locationColumn = 3;
    constexpr int inColumn = 4;
    constexpr int outColumn = 5;
    constexpr int balanceColumn = 13;

    ExportSheet sheet;
    sheet.title = texts.itemName;
    sheet.periodRow = texts.periodRow;
    for (const Column &column : columns) {
        ExportColumn c;
        c.heading = QString::fromLatin1(column.heading);
        c.width = column.width;
        sheet.columns.append(c);
    }
    // Row 5 holds the brought-forward line; the ledger rows follow from row 6.
    QVariantList opening(std::size(columns));
    opening[locationColumn] = texts.openingCaption;
    opening[balanceColumn] = texts.openingText;
    sheet.rows.append(opening);
    if (rows.isOpen()) {
        RecordSet walk = rows.clone();
        for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
            QVariantList values;
            for (const Column &column : columns)
                values.append(walk.value(QString::fromLatin1(column.field)));
            sheet.rows.append(values);
        }
    }
    if (sheet.rows.size() > 1) {
        sheet.totals = QVariantList(std::size(columns));
        sheet.totals[inColumn] = texts.totalIn;
        sheet.totals[outColumn] = texts.totalOut;
        sheet.totals[balanceColumn] = texts.balance;
    }
    return sheet;
}

} // namespace meridex::StockReports

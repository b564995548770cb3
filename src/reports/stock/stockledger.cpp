/*
 * Reads one item's stock ledger and describes it as a report on screen, as a workbook and as a
 * print-out. The brought-forward quantity comes first: ledgerOpening reads it, and it then travels
 * in the report parameters as "opening", from which the running balance, the closing balance and
 * the print-out start. The report's callbacks keep no state of their own and rebuild the filter
 * from those parameters at each call. ledgerSheet builds on the same report definition and adds
 * the opening row and the closing balance.
 */
#include "reports/stock/stockledger.h"

#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"
#include "platform/report/report.h"
#include "reports/stock/stockprintouts.h"

#include <QSqlQuery>

namespace meridex::StockReports {

namespace {

using CountingRules::scopeParams;
using CountingRules::stockLinesCount;
using CountingRules::stockQuantity;

// The location of the lines: the chosen one, or any line that names one.
void addLocation(QString &sql, QVariantList &params, const LedgerFilter &filter)
{
    // Tests whether an id was chosen, not its value. The condition goes at the end of the text and
    // its value at the end of the list, so callers must have added the values of all earlier
    // placeholders by then.
    if (filter.locationId) {
        sql += QStringLiteral(" AND F.LocationID = ?");
        params << *filter.locationId;
    } else {
        // A line whose LocationID is NULL drops out here too, because NULL > 0 is not true in SQL.
        sql += QStringLiteral(" AND F.LocationID > 0");
    }
}

} // namespace

std::optional<LedgerOpening> ledgerOpening(const Connection &connection, const Scope &scope,
                                           const LedgerFilter &filter, QString *error)
{
    // Without a period nothing lies before the ledger, so the answer is "not shown, 0" and the
    // database is not asked.
    if (!filter.period)
        return LedgerOpening{};
    // TOTAL gives 0.0 when no line matches, where SUM would give NULL. The count is read beside it
    // because a total of 0 alone cannot tell "no earlier lines" from "earlier lines that cancel
    // out".
    QString sql = QStringLiteral("SELECT COUNT(*), TOTAL(") + stockQuantity(QStringLiteral("F"))
                  + QStringLiteral(
                      ") FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
                      "WHERE F.ItemCode = ? AND T.TranDate < ? AND ")
                  + stockLinesCount(QStringLiteral("T"));
    // Values bind by position, so the list follows the question marks: the item code, the first
    // day, what stockLinesCount's condition needs, then the location.
    QVariantList params{filter.itemCode, sqlDate(filter.from)};
    params += scopeParams(scope);
    addLocation(sql, params, filter);
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    // An aggregate without GROUP BY yields one row even when no line matches, so a missing row
    // counts as a failure just like a query that did not run.
    if (!query.isActive() || !query.next()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    LedgerOpening opening;
    // Rests on the count, not the quantity: 10 in and 10 out before the period still show a
    // brought-forward line, of 0.
    opening.shown = query.value(0).toLongLong() > 0;
    // Adding 0.0 turns a negative zero into a plain one, so no sign can reach the formatted text.
    opening.quantity = query.value(1).toDouble() + 0.0;
    return opening;
}

ReportQuery ledgerQuery(const Scope &scope, const LedgerFilter &filter, double opening)
{
    // The first placeholder is the opening, and the window sum adds each line up to and including
    // the current one. With an opening of 5 and lines of +10 and -3, Balance reads 15, then 12.
    // The window sees only lines that pass the WHERE clause, so earlier lines count through the
    // opening alone.
    QString sql =
        QStringLiteral(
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
            "L.LocationName AS LocationName, F.FlowId AS FlowId ");
    // The lines and their joins, shared by the rows and by their count and totals: the count
    // reads only the item index and the headers, without the running quantity's sort.
    QString from =
        QStringLiteral("FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
                       "INNER JOIN TranType AS K ON K.TranType = T.TranType "
                       "INNER JOIN StockLocation AS L ON L.LocationID = F.LocationID "
                       "WHERE F.ItemCode = ? AND ")
        + stockLinesCount(QStringLiteral("T"));
    // Holds the values of the shared FROM part only. The opening stays out because the count query
    // has no placeholder for it.
    QVariantList params{filter.itemCode};
    params += scopeParams(scope);
    // Both ends are included. ledgerOpening takes dates strictly before the first day, so a line
    // dated on that day is counted once, here, and not in the opening as well.
    if (filter.period) {
        from += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        params << sqlDate(filter.from) << sqlDate(filter.to);
    }
    addLocation(from, params, filter);
    // The opening goes in front because its placeholder stands in the SELECT list, before those of
    // the FROM part. The order must stay the same as the window's, or Balance would no longer run
    // down the rows.
    ReportQuery query{sql + from, QVariantList{opening} + params,
                      QStringLiteral("T.TranDate, F.FlowId")};
    // Keeps the names StockIn and StockOut, the two columns that ledgerReport totals.
    query.countSql = QStringLiteral("SELECT F.StockIn AS StockIn, F.StockOut AS StockOut ") + from;
    query.countParams = params;
    return query;
}

QList<int> ledgerDocumentKinds()
{
    using namespace DocKind;
    return {OpeningBalance,     InwardGatePass,  PurchaseTaxBill,   PurchaseBill,
            PurchaseReturn,     OutwardGatePass, SalesTaxInvoice,   SaleInvoice,
            SaleReturn,         Production,      InventoryTransfer, InventoryAddition,
            InventoryReduction, DeliveryChallan, MaterialIssueNote, ProductionNote};
}

QString ledgerPeriodText(bool period, const QDate &from, const QDate &to, const QDate &today,
                         const QString &separator)
{
    const QString pattern = QStringLiteral("mmmm dd, yyyy");
    // from and to are read only when there is a period; otherwise they may be null dates. today is
    // passed in, so the text depends on the arguments alone.
    if (period)
        return QStringLiteral("Ledger For The Period From") + separator
               + Formats::format(from, pattern) + separator + QStringLiteral("To") + separator
               + Formats::format(to, pattern);
    return QStringLiteral("Ledger For The Period Ended On") + separator
           + Formats::format(today, pattern);
}

ReportDefinition ledgerReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Inventory Ledgers");
    // The opening is taken as already read: whoever fills the parameters must have called
    // ledgerOpening for the same filter, or every Balance is off by the difference.
    report.query = [](const ReportParameters &p) {
        return ledgerQuery(scopeOf(p), ledgerFilterOf(p),
                           p.value(QStringLiteral("opening")).toDouble());
    };
    const QString amount = QStringLiteral("0.00;(0.00)");
    const Alignment right = Alignment::Right;
    report.columns = {
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yy"),
         {},
         Alignment::Centre,
         1005},
        {QStringLiteral("  Tran. No."),
         QStringLiteral("TranRefShort"),
         {},
         {},
         Alignment::Centre,
         1005},
        {QStringLiteral("Party Name"), QStringLiteral("Text1"), {}, {}, Alignment::Left, 2040},
        {QStringLiteral("     Qty In"), QStringLiteral("StockIn"), amount, {}, right, 1005},
        {QStringLiteral("   Qty Out"), QStringLiteral("StockOut"), amount, {}, right, 1005},
        {QStringLiteral("   Unit"), QStringLiteral("Unit"), {}, {}, Alignment::Centre, 675},
        {QStringLiteral("      Rate"), QStringLiteral("Rate"), amount, {}, right, 1095},
        {QStringLiteral("Gross Amount"), QStringLiteral("GrossAmt"), amount, {}, right, 1200},
        {QStringLiteral("Discount"), QStringLiteral("DiscAmt"), amount, {}, right, 795},
        {QStringLiteral("Amt. Excl. Tax"), QStringLiteral("ItemValue"), amount, {}, right, 1200},
        {QStringLiteral("   G.S.T."), QStringLiteral("Tax1Amt"), amount, {}, right, 900},
        {QStringLiteral("Amt. Incl. Tax"), QStringLiteral("TotalInclTax"), amount, {}, right, 1200},
        {QStringLiteral("  Balance Qty"), QStringLiteral("Balance"), amount, {}, right, 1200},
    };
    // Balance is left out because it is a running figure whose sum means nothing; ledgerBalance
    // gives its closing value.
    report.totals = {{QStringLiteral("StockIn"), amount}, {QStringLiteral("StockOut"), amount}};
    report.drillDown = ReportDrillDown::document(DrillSide::Stock, ledgerDocumentKinds());

    ReportExport &sheet = report.exportLayout;
    sheet.title = QStringLiteral("Inventory Ledgers");
    sheet.period = [](const ReportParameters &p) {
        const LedgerFilter filter = ledgerFilterOf(p);
        return ledgerPeriodText(filter.period, filter.from, filter.to, Clock::today());
    };
    struct Column
    {
        const char *heading;
        double width;
        const char *field;
        ExportColumn::Kind kind = ExportColumn::Kind::Typed;
    };
    constexpr ExportColumn::Kind money = ExportColumn::Kind::Amount;
    constexpr ExportColumn::Kind quantity = ExportColumn::Kind::Quantity;
    constexpr ExportColumn::Kind text = ExportColumn::Kind::Text;
    // The order matters beyond this table: places 4 and 5 take the totals below, and ledgerSheet
    // writes to places 3 (Location) and 13 (Balance Quantity). A column put in or moved before one
    // of these needs those numbers changed too.
    static constexpr Column columns[] = {
        {"Date", 12, "TranDate"},
        {"Tran No", 10, "TranRefShort"},
        {"Party Name", 30, "Text1", text},
        {"Location", 20, "LocationName", text},
        {"Quantity In", 12, "StockIn", quantity},
        {"Quantity Out", 12, "StockOut", quantity},
        {"Unit", 12, "Unit", text},
        {"Rate", 12, "Rate"},
        {"Gross Amount", 12, "GrossAmt", money},
        {"Discount", 12, "DiscAmt", money},
        {"Amt Excl. Tax", 12, "ItemValue", money},
        {"G.S.T.", 12, "Tax1Amt", money},
        {"Amot Incl. Tax", 12, "TotalInclTax", money},
        {"Balance Quantity", 12, "Balance", quantity},
    };
    for (const Column &column : columns)
        sheet.columns.append({QString::fromLatin1(column.heading),
                              QString::fromLatin1(column.field), column.width, column.kind});
    // Sized to all 14 columns first, so that places 4 and 5 exist when they are set.
    sheet.totals = QStringList(std::size(columns));
    sheet.totals[4] = QStringLiteral("StockIn");
    sheet.totals[5] = QStringLiteral("StockOut");

    report.printReadsSummary = true; // the balance carried to its foot
    report.printOut = [](const ReportPrint &print) {
        const ReportParameters &p = print.parameters;
        const LedgerFilter filter = ledgerFilterOf(p);
        StockPrintOuts::LedgerPrint ledger;
        ledger.item = filter.itemCode + QStringLiteral("   ")
                      + p.value(QStringLiteral("itemName")).toString();
        ledger.period = ledgerPeriodText(filter.period, filter.from, filter.to, Clock::today(),
                                         QStringLiteral("  "));
        // A missing name stays an empty optional, which locationLabel turns into the text for all
        // locations.
        ledger.location = StockPrintOuts::locationLabel(
            p.contains(QStringLiteral("locationName"))
                ? std::optional<QString>(p.value(QStringLiteral("locationName")).toString())
                : std::nullopt);
        // Without an opening line the optional stays unset, and defineStockBinRpt prints a blank
        // instead of a zero.
        if (p.value(QStringLiteral("openingShown")).toBool()) {
            ledger.openingCaption = QStringLiteral("Balance Brought Forward");
            ledger.opening = p.value(QStringLiteral("opening")).toDouble();
        }
        ledger.balance = ledgerBalance(p, print.summary);
        auto report = std::make_unique<Report>();
        StockPrintOuts::defineStockBinRpt(*report, StockPrintOuts::headingOf(print.heading),
                                          ledger);
        report->setDataSource(print.rows);
        return report;
    };
    return report;
}

// The one place that turns the parameter names into a filter, so the query, the period texts and
// the print-out agree on what a run covers.
LedgerFilter ledgerFilterOf(const ReportParameters &p)
{
    LedgerFilter filter;
    filter.itemCode = p.value(QStringLiteral("itemCode")).toString();
    filter.locationId = optionalId(p, QStringLiteral("locationId"));
    filter.period = p.value(QStringLiteral("period")).toBool();
    filter.from = p.value(QStringLiteral("from")).toDate();
    filter.to = p.value(QStringLiteral("to")).toDate();
    return filter;
}

// With an opening of 5, 10 in and 3 out the result is 12. The summary must come from a run with
// these same parameters.
double ledgerBalance(const ReportParameters &parameters, const ReportSummary &summary)
{
    return parameters.value(QStringLiteral("opening")).toDouble()
           + summary.total(QStringLiteral("StockIn")) - summary.total(QStringLiteral("StockOut"));
}

ExportSheet ledgerSheet(const Connection &connection, const ReportParameters &parameters,
                        const ReportSummary &summary)
{
    constexpr int locationColumn = 3;
    constexpr int balanceColumn = 13;
    const QString amount = QStringLiteral("0.00;(0.00)");
    // The general sheet comes first; its title, rows and totals are then adapted for the ledger,
    // the item's name replacing the report's title.
    ExportSheet sheet = reportSheet(ledgerReport(), connection, parameters, summary);
    sheet.title = parameters.value(QStringLiteral("itemName")).toString();
    // Row 5 holds the brought-forward line; the ledger rows follow from row 6.
    QVariantList opening(sheet.columns.size());
    if (parameters.value(QStringLiteral("openingShown")).toBool()) {
        opening[locationColumn] = QStringLiteral("Balance Brought Forward");
        opening[balanceColumn] =
            Formats::format(parameters.value(QStringLiteral("opening")), amount);
    }
    // Appended even when it is blank, so the ledger rows start on the same row with or without an
    // opening.
    sheet.rows.append(opening);
    // The closing balance is worked out here because the report totals only the in and out
    // quantities. With no rows all totals go, even if an opening was shown.
    if (summary.rowCount > 0)
        sheet.totals[balanceColumn] = Formats::format(ledgerBalance(parameters, summary), amount);
    else
        sheet.totals.clear();
    return sheet;
}

} // namespace meridex::StockReports

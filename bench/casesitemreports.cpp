// The item summaries and the sales-tax registers over the generated year: each window's run
// (count, total and first page) beside the raw SQL (an item summary's in one grouped pass), and
// the grouped print data.

#include "benchcontext.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/pagedquerymodel.h"
#include "reportframe/reportwindow.h"
#include "reports/salespurchases/reportitem.h"
#include "reports/salespurchases/reportregister.h"
#include "shell/parent.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex::Bench {

namespace {

using ReportItem::Side;

// Builds the report cases as lambdas that run later, so names, sides and document kinds are
// captured by value. A window case goes through openWindow, ShowReport and a cell of the model.
// Its raw twin spells out the filter in SQL and answers in the same form, a count and one total,
// so the two can be set side by side. Print-data cases skip the window and read the shaped data
// over the raw connection. The raw queries bind by position, so each parameter list has to follow
// the order of the question marks in its SQL text.
struct SideKinds
{
    // sideKinds fills these three by position, so a change of their order here must be made there
    // too.
    int taxed;
    int untaxed;
    // Serves twice in a raw query: in the IN list, to admit the document, and in the CASE of each
    // summed column, to turn its amounts negative.
    int returned;
};

// Any side other than Sale gets the purchase kinds.
SideKinds sideKinds(Side side)
{
    return side == Side::Sale
               ? SideKinds{DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn}
               : SideKinds{DocKind::PurchaseTaxBill, DocKind::PurchaseBill,
                           DocKind::PurchaseReturn};
}

ReportWindow *itemReportWindow(const Context &c, const QString &name)
{
    // The cast gives null both for no window and for a window of another class, so one test covers
    // the two. Callers use the result unchecked and rely on fail not returning.
    auto *report = qobject_cast<ReportWindow *>(c.parent->openWindow(name));
    if (!report)
        fail(name + QStringLiteral(" did not open."));
    return report;
}

// The window's run: count and total, and the first page of rows.
QString windowRun(const Context &c, const QString &name, const QString &total, const QString &field)
{
    ReportWindow *report = itemReportWindow(c, name);
    if (!report->ShowReport())
        fail(QStringLiteral("The report did not run."));
    // The value itself is dropped. Reading a cell of row 0 makes the model fetch its first page,
    // the work that the raw side does with its LIMIT query.
    report->reportModel()->value(0, field);
    return rows(report->summary().rowCount) + QStringLiteral(", ")
           + answer(report->summary().total(total));
}

// The raw count and the totals of a query, then its first page; the answer shows the count and
// the first total.
QString rawRun(const Context &c, const QString &sql, const QString &order,
               const QStringList &totals, const QVariantList &params)
{
    // With the totals TotInAmt and TotExAmt the query becomes SELECT COUNT(*), TOTAL(TotInAmt),
    // TOTAL(TotExAmt) FROM (sql). TOTAL gives 0.0 over no rows, where SUM would give NULL.
    QString sums;
    for (const QString &total : totals)
        sums += QStringLiteral(", TOTAL(") + total + QLatin1Char(')');
    QSqlQuery query = c.raw.query(QStringLiteral("SELECT COUNT(*)") + sums
                                      + QStringLiteral(" FROM (") + sql + QLatin1Char(')'),
                                  params);
    // An aggregate without GROUP BY yields one row even for an empty year, so a missing row means
    // that the query failed, not that there was nothing to count.
    if (!query.next())
        fail(QStringLiteral("The raw report did not run."));
    // The same parameters are bound a second time, with the page size added at the end because the
    // LIMIT placeholder comes last. The SQL passed in must therefore carry no ORDER BY or LIMIT of
    // its own.
    rawRows(c.raw, sql + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT ?"),
            params + QVariantList{PagedQueryModel::PageSize});
    // Column 0 is the count and column 1 the first name in totals, so the list needs at least one
    // entry and the total to compare must lead it.
    return rows(query.value(0).toLongLong()) + QStringLiteral(", ")
           + answer(query.value(1).toDouble());
}

void addItemSummary(Cases &cases, const Context &c, Side side)
{
    const QString name = side == Side::Sale ? QStringLiteral("SaleReportItem")
                                            : QStringLiteral("PurchaseReportItem");
    const SideKinds k = sideKinds(side);
    cases << Case{
        name + QStringLiteral(", whole year"),
        QStringLiteral("year's documents"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        {},
        [c, name] {
            return windowRun(c, name, QStringLiteral("TotAmount"), QStringLiteral("ItemCode"));
        },
        [c, k] {
            // The grid's columns, the six totals the window shows and its count, in one grouped
            // pass: the lines summed per stored code (compared byte for byte), the item joined
            // to the sums and the codes that differ in letter case only summed under it.
            const QStringList fields{QStringLiteral("Quantity"), QStringLiteral("Bonus"),
                                     QStringLiteral("TotGrAmt"), QStringLiteral("TotDisc"),
                                     QStringLiteral("TotGST"),   QStringLiteral("TotAmount")};
            const QStringList columns{QStringLiteral("Packs"),    QStringLiteral("PackPcs"),
                                      QStringLiteral("GrossAmt"), QStringLiteral("DiscAmt"),
                                      QStringLiteral("Tax1Amt"),  QStringLiteral("TotalInclTax")};
            QString lineSums;
            QString itemSums;
            QVariantList params;
            // fields and columns are paired by index, for example TotGST with Tax1Amt. Each pass
            // adds one placeholder to lineSums and one returned kind to params, which keeps the
            // two in step.
            for (int i = 0; i < fields.size(); ++i) {
                lineSums += QStringLiteral(", TOTAL(CASE WHEN T.TranType = ? THEN -F.") + columns[i]
                            + QStringLiteral(" ELSE F.") + columns[i] + QStringLiteral(" END) AS ")
                            + fields[i];
                // The first two fields, Quantity and Bonus, are rounded to 4 decimals and the four
                // money fields to 2. Rounding is applied to the finished item sum, not to the
                // single lines.
                itemSums += QStringLiteral(", ROUND(TOTAL(G.") + fields[i] + QStringLiteral("), ")
                            + (i < 2 ? QStringLiteral("4") : QStringLiteral("2"))
                            + QStringLiteral(") AS ") + fields[i];
                params << k.returned;
            }
            const QString sql =
                QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName") + itemSums
                + QStringLiteral(" FROM (SELECT F.ItemCode AS Code") + lineSums
                + QStringLiteral(
                    " FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                    "JOIN AccLevel3 AS A ON A.AccCode = T.PartyCode2 "
                    "WHERE T.CompanyID = 1 AND T.FYID = 1 AND T.TranType IN (?, ?, ?) "
                    "AND T.Posted = 1 AND T.Cancel = 0 GROUP BY F.ItemCode COLLATE BINARY) AS G "
                    "JOIN StockLevel3 AS S3 ON S3.ItemCode = G.Code GROUP BY S3.ItemCode");
            // These fill the IN list, which stands after the six CASE placeholders in the SQL
            // text, so nine values are bound in all. The outer sums have no placeholders.
            params << k.taxed << k.untaxed << k.returned;
            QStringList totals = fields;
            // Moves TotAmount from index 5 to the front and leaves the other five in their order:
            // TotAmount, Quantity, Bonus, TotGrAmt, TotDisc, TotGST.
            totals.move(5, 0); // the net amount is the answer compared
            return rawGroupedRun(c, sql, QStringLiteral("ItemCode"), totals, params);
        }};
    // Has no raw counterpart, so the last function is empty and the goal is only Measured.
    cases << Case{
        name + QStringLiteral(" print data, whole year"),
        QStringLiteral("year's documents"),
        Goal::Measured,
        QStringLiteral("reports"),
        {},
        [c, side] {
            // Year 1 and company 1 are the same scope that the raw queries write as FYID = 1 and
            // CompanyID = 1.
            const ReportParameters p{{QStringLiteral("fyId"), 1}, {QStringLiteral("companyId"), 1}};
            RecordSet categories;
            QString error;
            if (!openShaped(categories, c.raw, ReportItem::printData(side, p), &error))
                fail(error);
            // Counts the outer records only, one for each category, not the items below them.
            return rows(categories.recordCount());
        },
        {}};
}

void addRegister(Cases &cases, const Context &c, Side side)
{
    const bool sale = side == Side::Sale;
    const QString name =
        sale ? QStringLiteral("SaleReportRegister") : QStringLiteral("PurchaseReportRegister");
    const SideKinds k = sideKinds(side);
    cases << Case{
        name + QStringLiteral(", whole year"),
        QStringLiteral("year's lines"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        {},
        [c, name] {
            return windowRun(c, name, QStringLiteral("TotInAmt"), QStringLiteral("ItemName"));
        },
        [c, k, sale] {
            // Lines are listed one by one without grouping. A return's amounts are negated in the
            // row itself, so an invoice line of 500 and a return line of 118 add up to 382 in
            // TotInAmt. Only the sale side joins AccLevel3, and that inner join leaves out
            // documents whose PartyCode2 has no account there.
            const QString sql =
                QStringLiteral("SELECT T.TranDate AS TranDate, T.DocNo AS DocNo, T.D1 AS D1, "
                               "T.Text1, F.ItemCode, F.ItemName, F.Unit, F.Rate, F.Serial AS "
                               "Serial, T.TranNo AS TranNo, F.FlowId AS FlowId, CASE WHEN "
                               "T.TranType = ? THEN -F.TotalInclTax ELSE F.TotalInclTax END AS "
                               "TotInAmt, CASE WHEN T.TranType = ? THEN -F.GrossAmt ELSE "
                               "F.GrossAmt END AS TotExAmt, "
                               "CASE WHEN T.TranType = ? THEN -F.DiscAmt ELSE F.DiscAmt END AS "
                               "TotDisc, CASE WHEN T.TranType = ? THEN -F.Tax1Amt ELSE F.Tax1Amt "
                               "END AS TotGST FROM Transactions AS T JOIN StockFlow AS F "
                               "ON F.TranNo = T.TranNo ")
                + (sale ? QStringLiteral("JOIN AccLevel3 AS A ON A.AccCode = T.PartyCode2 ")
                        : QString())
                + QStringLiteral("WHERE T.CompanyID = 1 AND T.FYID = 1 AND T.TranType "
                                 "IN (?, ?, ?) AND T.Posted = 1 AND T.Cancel = 0");
            // Sales sort by DocNo within a date, purchases by D1 taken as text. The closing TranNo
            // and FlowId settle ties, so the first page is the same on each run. The parameters
            // are four returned kinds for the CASE columns, then the three kinds of the IN list.
            return rawRun(
                c, sql,
                sale ? QStringLiteral("TranDate, DocNo, Serial, TranNo, FlowId")
                     : QStringLiteral("TranDate, CAST(D1 AS TEXT), Serial, "
                                      "TranNo, FlowId"),
                {QStringLiteral("TotInAmt"), QStringLiteral("TotExAmt"), QStringLiteral("TotDisc"),
                 QStringLiteral("TotGST")},
                {k.returned, k.returned, k.returned, k.returned, k.taxed, k.untaxed, k.returned});
        }};
    cases << Case{
        name + QStringLiteral(" print data, whole year"),
        QStringLiteral("year's lines"),
        Goal::Measured,
        QStringLiteral("reports"),
        {},
        [c, side] {
            const ReportParameters p{{QStringLiteral("fyId"), 1}, {QStringLiteral("companyId"), 1}};
            RecordSet kinds;
            QString error;
            if (!openShaped(kinds, c.raw, ReportRegister::printData(side, p), &error))
                fail(error);
            // The answer is the number of outer groups in the print data, not the number of
            // register lines.
            return rows(kinds.recordCount());
        },
        {}};
}

} // namespace

void addItemReportCases(Cases &cases, const Context &c)
{
    addItemSummary(cases, c, Side::Sale);
    addItemSummary(cases, c, Side::Purchase);
    addRegister(cases, c, Side::Sale);
    addRegister(cases, c, Side::Purchase);
}

} // namespace meridex::Bench

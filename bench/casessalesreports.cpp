// The sale and purchase summaries by document and by party over the generated year: each
// window's run (count, net total and first page) beside the raw SQL, and the grouped print data.

#include "benchcontext.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdata.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/salespurchases/documentreportwindows.h"
#include "shell/parent.h"

#include <QSqlQuery>
#include <iterator>

namespace meridex::Bench {

namespace {

// One report window to measure. The window name serves both to open the window and to label its
// cases, and byParty switches the raw SQL, the net field and the result text together.
struct SalesReportCase
{
    QString window;
    // Needs exactly three entries: the raw side binds indexes 0 to 2 to its IN list and takes
    // last() as the kind whose amounts are negated.
    QList<int> kinds; // with sales tax, without, the return kind last
    bool byParty = false;
};

// The document amounts the window totals, signed (negated on returns): the net, gross, sales
// tax, advance tax, discount and carriage.
const char *const SignedAmounts[][2] = {
    {"IFNULL(T.TrAmount, 0)", "Net"},
    {"IFNULL(T.TrAmount, 0) - IFNULL(T.Carriage, 0) + IFNULL(T.Discount, 0) - IFNULL(T.Tax1, 0) "
     "- IFNULL(T.AdditionalTax, 0)",
     "Gross"},
    {"IFNULL(T.Tax1, 0)", "Tax"},
    {"IFNULL(T.AdditionalTax, 0)", "AdvanceTax"},
    {"IFNULL(T.Discount, 0)", "Discount"},
    {"IFNULL(T.Carriage, 0)", "Carriage"},
};

// The raw rows of the report: every counted document of the kinds whose party is in the chart,
// with the amounts the window totals; by party, one row per party and its copied texts with the
// amounts summed. Every "?" is the return kind.
QString rawSelect(const SalesReportCase &report)
{
    // Stock lines are deliberately not joined here: a document with three lines would come back
    // three times and its amounts would count three times. The document select sums them in
    // subqueries instead.
    const QString from =
        QStringLiteral("FROM Transactions AS T JOIN TranType AS K ON K.TranType = T.TranType "
                       "JOIN AccLevel3 AS L ON L.AccCode = T.PartyCode2 "
                       "WHERE T.CompanyID = 1 AND T.FYID = 1 AND T.TranType IN (?, ?, ?) "
                       "AND T.Posted = 1 AND T.Cancel = 0");
    QString amounts;
    for (const auto &[amount, name] : SignedAmounts) {
        const QString value = QStringLiteral("CASE WHEN T.TranType = ? THEN -(")
                              + QLatin1String(amount) + QStringLiteral(") ELSE ")
                              + QLatin1String(amount) + QStringLiteral(" END");
        // The alias is what the outer totals query refers to, so both are built from the same
        // SignedAmounts names. By party the signed value is summed per group, so an invoice of 500
        // and a return of 120 give 380.
        amounts += QStringLiteral(", ")
                   + (report.byParty ? QStringLiteral("TOTAL(") + value + QLatin1Char(')') : value)
                   + QStringLiteral(" AS ") + QLatin1String(name);
    }
    // The copied texts are part of the grouping key, so a party whose documents carry two
    // different texts gives two rows.
    if (report.byParty)
        return QStringLiteral("SELECT T.PartyCode2 AS PartyCode2, T.text1 AS Text1, T.text2, "
                              "T.text4, T.text5, COUNT(*) AS Documents")
               + amounts + QLatin1Char(' ') + from
               + QStringLiteral(" GROUP BY T.PartyCode2, T.text1, T.text2, T.text4, T.text5");
    // The quantity and bonus of the lines, negated on returns, as the window's totals.
    return QStringLiteral("SELECT T.TranNo, T.TranDate AS TranDate, T.DocNo AS DocNo, T.text1")
           + amounts
           + QStringLiteral(", CASE WHEN T.TranType = ? THEN -1 ELSE 1 END * "
                            "(SELECT TOTAL(S.Packs) FROM StockFlow AS S "
                            "WHERE S.TranNo = T.TranNo) AS Qty, "
                            "CASE WHEN T.TranType = ? THEN -1 ELSE 1 END * "
                            "(SELECT TOTAL(S.PackPcs) FROM StockFlow AS S "
                            "WHERE S.TranNo = T.TranNo) AS Bonus ")
           + from;
}

// Appends two cases for one window: the report run against raw SQL, and the reading of its print
// data. The lambdas capture by value, so they do not depend on this function's reference
// parameters when they run later.
void addSalesReport(Cases &cases, const Context &c, const SalesReportCase &report)
{
    const QString name = report.window;
    // The cast gives null for a window of another type as well as for none. The callers use the
    // result unchecked, so this test has to stay ahead of them.
    const auto window = [c, name] {
        auto *shown = qobject_cast<SalesPurchasesWindow *>(c.parent->openWindow(name));
        if (!shown)
            fail(name + QStringLiteral(" did not open."));
        return shown;
    };
    const QString netField =
        report.byParty ? QStringLiteral("TtlIncAmount") : QStringLiteral("TotAmount");
    cases << Case{
        name + QStringLiteral(", whole year"),
        QStringLiteral("year's documents"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        {},
        [window, netField] {
            SalesPurchasesWindow *shown = window();
            if (!shown->ShowReport())
                fail(QStringLiteral("The report did not run."));
            // The value is dropped; the read is there to make the model deliver its first row, the
            // counterpart of the raw side's page query.
            shown->reportModel()->value(0, netField);
            QString text = rows(shown->summary().rowCount) + QStringLiteral(", ")
                           + answer(shown->summary().total(netField));
            // The net field name doubles as the test for a by-document window, the only kind whose
            // text includes a quantity. The raw side must append the same parts in the same order.
            if (netField == u"TotAmount")
                text +=
                    QStringLiteral(", ") + answer(shown->summary().total(QStringLiteral("TotQty")));
            return text;
        },
        [c, report] {
            const QString select = rawSelect(report);
            // Placeholders bind by position, so this follows the SQL text: the return kind once
            // per signed amount, twice more for Qty and Bonus by document, then the three kinds of
            // the IN list. That makes 6 + 2 + 3 = 11 values by document and 6 + 3 = 9 by party.
            QVariantList params;
            for (int i = 0; i < int(std::size(SignedAmounts)) + (report.byParty ? 0 : 2); ++i)
                params << report.kinds.last();
            params << report.kinds[0] << report.kinds[1] << report.kinds[2];
            QString totals;
            for (const auto &[amount, name] : SignedAmounts)
                totals += QStringLiteral(", TOTAL(") + QLatin1String(name) + QLatin1Char(')');
            totals += report.byParty ? QStringLiteral(", TOTAL(Documents), 0")
                                     : QStringLiteral(", TOTAL(Qty), TOTAL(Bonus)");
            QString error;
            // An aggregate without GROUP BY yields one row even when no document matches, so a
            // failed next() means an error and not an empty year.
            QSqlQuery query =
                c.raw.query(QStringLiteral("SELECT COUNT(*)") + totals + QStringLiteral(" FROM (")
                                + select + QLatin1Char(')'),
                            params, &error);
            if (!query.next())
                fail(QStringLiteral("The raw report did not run. ") + error);
            // The page is read by a second query, since the totals query returns no report rows.
            // LIMIT is the last placeholder, so the page size goes after the other parameters.
            rawRows(c.raw,
                    select
                        + (report.byParty ? QStringLiteral(" ORDER BY Text1, PartyCode2 LIMIT ?")
                                          : QStringLiteral(" ORDER BY TranDate, DocNo LIMIT ?")),
                    params + QVariantList{PagedQueryModel::PageSize});
            // Column 0 is the row count and column 1 is Net, the first signed amount. With six
            // amounts in columns 1 to 6, Qty is column 7.
            QString text = rows(query.value(0).toLongLong()) + QStringLiteral(", ")
                           + answer(query.value(1).toDouble());
            if (!report.byParty)
                text += QStringLiteral(", ")
                        + answer(query.value(int(std::size(SignedAmounts)) + 1).toDouble());
            return text;
        }};
    // The last member is empty because this case has no raw SQL to set beside it.
    cases << Case{name + QStringLiteral(" print data, whole year"),
                  QStringLiteral("year's documents"),
                  Goal::Measured,
                  QStringLiteral("reports"),
                  {},
                  [window] {
                      // Every row the print-out would read: the kinds and their rows.
                      SalesPurchasesWindow *shown = window();
                      const QSharedPointer<ReportData> kinds = shown->printRows();
                      if (!kinds)
                          fail(QStringLiteral("The print data could not be read."));
                      qint64 read = 0;
                      // There is no row count to ask for, so both loops probe upwards until hasRow
                      // says no. Only detail rows are counted: kinds with 3, 0 and 2 details give
                      // 5.
                      for (int kind = 0; kinds->hasRow(kind); ++kind) {
                          const QSharedPointer<ReportData> details =
                              kinds->chapter(kind, QStringLiteral("Details"));
                          // A kind without a Details chapter gives null, which ends the loop at
                          // once and adds nothing.
                          for (int row = 0; details && details->hasRow(row); ++row)
                              ++read;
                      }
                      return rows(read);
                  },
                  {}};
}

} // namespace

// Registers the four windows, by document first and then by party. Leaving out the third
// initializer keeps byParty false.
void addSalesReportCases(Cases &cases, const Context &c)
{
    using namespace DocKind;
    // The return kind must stay last in both lists, otherwise the raw SQL would negate the wrong
    // documents.
    const QList<int> sales = {SalesTaxInvoice, SaleInvoice, SaleReturn};
    const QList<int> purchases = {PurchaseTaxBill, PurchaseBill, PurchaseReturn};
    addSalesReport(cases, c, {QStringLiteral("SaleReport"), sales});
    addSalesReport(cases, c, {QStringLiteral("PurchaseReport"), purchases});
    addSalesReport(cases, c, {QStringLiteral("SaleReportParty"), sales, true});
    addSalesReport(cases, c, {QStringLiteral("PurchaseReportParty"), purchases, true});
}

} // namespace meridex::Bench

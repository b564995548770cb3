#include "reports/receivables/receivablesreports.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/db/schema.h"
#include "platform/db/connection.h"
#include "platform/report/listprintout.h"
#include "reports/reportparts.h"

#include <array>

namespace meridex::Receivables {

namespace {

using ReportParts::GridAmount;
using ReportParts::has;
using ReportParts::PeriodDate;
using ReportParts::PrintAmount;
using ReportParts::printColumn;
using ReportParts::TotalAmount;
using ReportParts::value;

bool payables(Side side)
{
    return side == Side::Payables;
}

QString agingTable(Side side)
{
    return payables(side) ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
}

QVariantList scope(const ReportParameters &p)
{
    return {value(p, "fyId"), value(p, "companyId")};
}

// A condition added while its parameter is given, with the parameter as its value.
void addFilter(const ReportParameters &p, const char *name, const QString &condition,
               QString *where, QVariantList *params)
{
    if (!has(p, name))
        return;
    *where += condition;
    *params << value(p, name);
}

// The period filter on a date column: both ends included.
void addPeriod(const ReportParameters &p, const QString &column, QString *where,
               QVariantList *params)
{
    if (!has(p, "from") || !has(p, "to"))
        return;
    *where += QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column
              + QStringLiteral(" <= ?");
    *params << value(p, "from") << value(p, "to");
}

ReportColumn amountColumn(const char *caption, const char *field, int width = 1200)
{
    return ReportParts::amountColumn(caption, field, width);
}

ListPrintOut::Column printAmount(const char *caption, const char *field, int left, int width)
{
    return printColumn(caption, field, left, width, Alignment::Right, PrintAmount);
}

// The sums under every amount column of a print-out.
QList<ListPrintOut::Total> printTotals(const QList<ListPrintOut::Column> &columns)
{
    QList<ListPrintOut::Total> totals;
    for (const ListPrintOut::Column &c : columns) {
        if (c.format == PrintAmount)
            totals.append({c.field + QStringLiteral("Total"), c.field, PrintAmount});
    }
    return totals;
}

// ---- The invoices ----

// The invoices (bills) of the year, one row a group of counted rows as CountingRules::
// openBalancesSql groups them, in one grouping pass over the rows in the order the reports list
// them: by TranDate, then DocNo (payables: VendorInvNo, then DocNo), then PartyCode. The index
// that leads with the year, company and those keys hands the rows over in that order, so the
// groups come out listed without sorting the year, and a first page is read from the first rows.
// The group's own row is its invoice row of least TranNo; as the query holds that one min() and
// no other min() or max(), SQLite takes the bare columns (the own row's TranType, its document's
// employee) from that row. Parameters: columnParams (the "?" in columns), the year and company,
// then whereParams and havingParams.
struct InvoiceGroups
{
    QString columns; // the select list after the group's keys
    QString joins;   // joined after the rows (and their documents, Transactions AS T)
    QString where;   // " AND ..." on the rows
    QString having;  // " AND ..." on the groups
    QVariantList columnParams;
    QVariantList whereParams;
    QVariantList havingParams;
};

QString ownTranNo(Side side)
{
    const QString kinds =
        payables(side)
            ? codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill, DocKind::PurchaseBill})
            : codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice});
    return QStringLiteral("MIN(CASE WHEN A.TranType IN (") + kinds
           + QStringLiteral(") THEN A.TranNo END)");
}

QString groupKeys(Side side)
{
    return payables(side) ? QStringLiteral("A.TranDate, A.VendorInvNo, A.DocNo, A.PartyCode")
                          : QStringLiteral("A.TranDate, A.DocNo, A.PartyCode");
}

ReportQuery invoiceGroupsQuery(Side side, const ReportParameters &p, const InvoiceGroups &groups)
{
    const QString own = ownTranNo(side);
    ReportQuery query;
    query.sql = QStringLiteral("SELECT ") + own + QStringLiteral(" AS TranNo, A.DocNo AS DocNo, ")
                + (payables(side) ? QStringLiteral("A.VendorInvNo AS VendorInvNo, ") : QString())
                + QStringLiteral("A.TranDate AS TranDate, A.PartyCode AS PartyCode, ")
                + groups.columns + QStringLiteral(" FROM ") + agingTable(side)
                + QStringLiteral(" AS A INNER JOIN Transactions AS T ON T.TranNo = A.TranNo")
                + groups.joins
                + QStringLiteral(" WHERE T.Posted = 1 AND T.Cancel = 0 AND A.FYID = ? AND "
                                 "A.CompanyID = ?")
                + groups.where + QStringLiteral(" GROUP BY ") + groupKeys(side)
                + QStringLiteral(" HAVING ") + own + QStringLiteral(" IS NOT NULL") + groups.having;
    query.params = groups.columnParams + scope(p) + groups.whereParams + groups.havingParams;
    query.orderBy = groupKeys(side);
    return query;
}

const QString Balance = QStringLiteral("ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2)");

// ---- Ageing ----

struct Bucket
{
    const char *field;
    const char *caption;      // grid
    const char *printCaption; // print-out
    int above;                // days above which the balance falls into the bucket (or -inf)
    int upTo;                 // days up to which (or +inf)
};

constexpr int None = -1;

const Bucket Buckets[] = {
    {"010Days", "    0-10 Days", "0-10 Days", None, 10},
    {"1120Days", "   11-20 Days", "11-20 Days", 10, 20},
    {"2130Days", "   21-30 Days", "21-30 Days", 20, 30},
    {"Above30Days", "Above 30 Days", "Above 30 Days", 30, None},
    {"030Days", "    0-30 Days", "0-30 Days", None, 30},
    {"3160Days", "   31-60 Days", "31-60 Days", 30, 60},
    {"6190Days", "   61-90 Days", "61-90 Days", 60, 90},
    {"Above90Days", "Above 90 Days", "Above 90 Days", 90, None},
};

// The days from an invoice's date to "today" (one "?"), worked out once for a row.
const QString DaysPast =
    QStringLiteral("CAST(julianday(?) - julianday(substr(A.TranDate, 1, 10)) AS INTEGER)");

// A bucket's column over an open invoice of date tranDate and balance balance, with a "today" in
// *params for each "?" it holds. The days past are whole days between two dates, so "more than n
// days" is a date before today less n days; the buckets compare the invoice's date with those
// bounds (worked out once for the whole query) rather than count its days again for each
// bucket.
QString bucketColumn(const Bucket &bucket, const QVariant &today, QVariantList *params,
                     const QString &tranDate = QStringLiteral("A.TranDate"),
                     const QString &balance = Balance)
{
    QStringList conditions;
    if (bucket.above != None)
        conditions << tranDate + QStringLiteral(" < date(?, '-%1 days')").arg(bucket.above);
    if (bucket.upTo != None)
        conditions << tranDate + QStringLiteral(" >= date(?, '-%1 days')").arg(bucket.upTo);
    for (qsizetype i = 0; i < conditions.size(); ++i)
        *params << today;
    return QStringLiteral("CASE WHEN ") + conditions.join(QStringLiteral(" AND "))
           + QStringLiteral(" THEN ") + balance + QStringLiteral(" END AS \"")
           + QString::fromLatin1(bucket.field) + QLatin1Char('"');
}

ReportQuery agingQuery(Side side, const ReportParameters &p)
{
    // The open invoices alone, from the kept balances (platform/db/openitembalances.h) through
    // their partial index in the list's order, or one party's in date order: the year's
    // settled invoices are never read.
    const bool vendor = payables(side);
    const QVariant today = value(p, "today");
    ReportQuery query;
    QStringList columns{QStringLiteral("A.TranNo AS TranNo"), QStringLiteral("A.DocNo AS DocNo")};
    if (vendor)
        columns << QStringLiteral("A.VendorInvNo AS VendorInvNo");
    columns << QStringLiteral("A.TranDate AS TranDate")
            << QStringLiteral("A.PartyCode AS PartyCode") << QStringLiteral("L.AccName AS AccName");
    if (!vendor)
        columns << QStringLiteral("L.EmpID AS EmpID");
    columns << QStringLiteral("A.TrAmounts AS TrAmounts")
            << QStringLiteral("A.Payments AS Payments") << QStringLiteral("A.BalAmt AS BalAmt")
            << DaysPast + QStringLiteral(" AS DaysPast");
    query.params << today;
    for (const Bucket &bucket : Buckets)
        columns << bucketColumn(bucket, today, &query.params, QStringLiteral("A.TranDate"),
                                QStringLiteral("A.BalAmt"));
    QString where;
    QVariantList whereParams;
    addFilter(p, "party", QStringLiteral(" AND A.PartyCode = ?"), &where, &whereParams);
    if (!vendor)
        addFilter(p, "employee", QStringLiteral(" AND L.EmpID = ?"), &where, &whereParams);
    query.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                + QStringLiteral(" FROM ") + agingTable(side)
                + QStringLiteral("Balances AS A INNER JOIN AccLevel3 AS L ON L.AccCode = "
                                 "A.PartyCode WHERE A.FYID = ? AND A.CompanyID = ?")
                + where + QStringLiteral(" AND A.TranNo IS NOT NULL AND A.BalAmt > 0");
    query.params += scope(p) + whereParams;
    query.orderBy = groupKeys(side);
    return query;
}

std::unique_ptr<Report> agingPrintOut(const ReportPrint &print, bool thirtyDays)
{
    const Side side = sideOfSaleOrPurchase(value(print.parameters, "saleOrPurchase").toInt());
    ListPrintOut layout;
    layout.title = payables(side) ? QStringLiteral("Accounts Payables Aging")
                                  : QStringLiteral("Accounts Receivables Aging");
    layout.reportLabel = layout.title;
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.width = 13260;
    layout.columns = {
        printColumn("Party Name", "AccName", 0, 2400),
        printColumn("Days", "DaysPast", 2448, 650, Alignment::Right),
        printColumn("Invoice No.", payables(side) ? "VendorInvNo" : "DocNo", 3168, 1100),
        printColumn("Date", "TranDate", 4320, 950, Alignment::Left, QStringLiteral("dd-MM-yyyy")),
        printAmount("Invoice Amount", "TrAmounts", 5328, 1390),
    };
    const int lefts[] = {6768, 8064, 9360, 10656};
    const int first = thirtyDays ? 4 : 0;
    for (int i = 0; i < 4; ++i)
        layout.columns << printAmount(Buckets[first + i].printCaption, Buckets[first + i].field,
                                      lefts[i], 1250);
    layout.columns << printAmount("Balance", "BalAmt", 11952, 1300);
    layout.totals = {{QStringLiteral("Function6"), QStringLiteral("TrAmounts"), PrintAmount}};
    for (int i = 0; i < 4; ++i)
        layout.totals.append({QStringLiteral("T%1").arg(i + 1),
                              QString::fromLatin1(Buckets[first + i].field), PrintAmount});
    layout.totals.append({QStringLiteral("Function2"), QStringLiteral("BalAmt"), PrintAmount});
    layout.totalsCaption = withCurrency(QStringLiteral("Totals  "), print.heading);
    return listPrintOut(layout, print);
}

// ---- Realization ----

ReportQuery realizationQuery(Side side, const ReportParameters &p)
{
    InvoiceGroups groups;
    groups.columns =
        QStringLiteral(
            "A.TranType AS TranType, TOTAL(A.TrAmount) AS TrAmounts, TOTAL(A.\"Return\") AS "
            "Returns, "
            "TOTAL(A.Payment) AS Payments, TOTAL(A.WHTax) AS WHTaxs, TOTAL(A.FloodTax) AS "
            "FloodTaxs, "
            "TOTAL(A.STax) AS STaxs, TOTAL(A.AdvAdj) AS AdvAdjs, TOTAL(A.Discount) AS Discounts, "
            "TOTAL(A.TotPayment) AS TotPayments, ")
        + Balance
        + QStringLiteral(" AS BalAmt, L.AccName AS AccName, IFNULL(E.EmpName, '') AS EmpName, "
                         "T.Posted AS Posted, T.Cancel AS Cancel");
    groups.joins = QStringLiteral(" INNER JOIN AccLevel3 AS L ON L.AccCode = A.PartyCode "
                                  "LEFT JOIN Employees AS E ON E.EmpID = T.EmpID");
    addFilter(p, "party", QStringLiteral(" AND A.PartyCode = ?"), &groups.where,
              &groups.whereParams);
    addFilter(p, "subType", QStringLiteral(" AND A.PartyCode / 1000 = ?"), &groups.where,
              &groups.whereParams);
    addPeriod(p, QStringLiteral("A.TranDate"), &groups.where, &groups.whereParams);
    // The invoice document's employee: a bare column, from the group's own row.
    addFilter(p, "employee", QStringLiteral(" AND T.EmpID = ?"), &groups.having,
              &groups.havingParams);
    return invoiceGroupsQuery(side, p, groups);
}

ReportQuery settlementsQuery(Side side, const ReportParameters &p)
{
    const bool vendor = payables(side);
    const QString table = agingTable(side);
    ReportQuery query;
    query.sql =
        QStringLiteral("SELECT A.TranNo AS TranNo, ")
        + (vendor ? QStringLiteral("A.VendorInvNo AS VendorInvNo, ") : QString())
        + QStringLiteral("A.TranType AS TranType, K.Name AS Name, "
                         "IFNULL(K.short, '') || ' ' || IFNULL(A.DocNo2, '') AS DocRef, "
                         "A.DocNo2 AS DocNo2, A.TranDate2 AS TranDate2, A.TrAmount AS TrAmount, "
                         "A.\"Return\" AS \"Return\", A.Payment AS Payment, A.WHTax AS WHTax, "
                         "A.FloodTax AS FloodTax, A.STax AS STax, A.AdvAdj AS AdvAdj, "
                         "A.Discount AS Discount, A.TotPayment AS TotPayment FROM ")
        + table
        + QStringLiteral(" AS A INNER JOIN Transactions AS T ON T.TranNo = A.TranNo "
                         "LEFT JOIN TranType AS K ON K.TranType = A.TranType "
                         "WHERE T.Posted = 1 AND T.Cancel = 0 AND A.FYID = ? AND A.CompanyID = ?");
    query.params = scope(p);
    const bool keyed = has(p, "docNo") && has(p, "tranDate") && has(p, "party")
                       && (!vendor || has(p, "vendorInvNo"));
    if (keyed) {
        query.sql += QStringLiteral(" AND A.DocNo = ? AND A.TranDate = ? AND A.PartyCode = ?");
        query.params << value(p, "docNo") << value(p, "tranDate") << value(p, "party");
        if (vendor) {
            query.sql += QStringLiteral(" AND A.VendorInvNo = ?");
            query.params << value(p, "vendorInvNo");
        }
    } else {
        query.sql += QStringLiteral(" AND 0");
    }
    query.orderBy = QStringLiteral("A.TranDate2, A.TranNo, A.Serial");
    return query;
}

// The landscape list of an activity report titled title: the lead columns, then an amount
// column per caption and field from left, width wide and step apart, each totalled under
// totalsCaption and the currency.
std::unique_ptr<Report> activityList(const QString &title, const ReportPrint &print,
                                     QList<ListPrintOut::Column> columns,
                                     const QList<std::pair<const char *, const char *>> &amounts,
                                     int left, int width, int step,
                                     const QString &totalsCaption = QStringLiteral("Totals  "))
{
    ListPrintOut layout;
    layout.title = title;
    layout.reportLabel = layout.title;
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.width = 14688;
    layout.periodName = QStringLiteral("ReportDate");
    layout.periodText = periodLine(print.parameters);
    layout.columns = std::move(columns);
    for (const auto &[caption, field] : amounts) {
        layout.columns << printAmount(caption, field, left, width);
        left += step;
    }
    layout.totals = printTotals(layout.columns);
    layout.totalsCaption = withCurrency(totalsCaption, print.heading);
    return listPrintOut(layout, print);
}

std::unique_ptr<Report> realizationPrintOut(Side side, const ReportPrint &print)
{
    const bool vendor = payables(side);
    return activityList(
        vendor ? QStringLiteral("Purchase Activity Report - Invoice Wise")
               : QStringLiteral("Sale Activity Report - Invoice Wise"),
        print,
        {
            printColumn("Inv. No.", vendor ? "VendorInvNo" : "DocNo", 0, 900),
            printColumn("Date", "TranDate", 950, 900, Alignment::Left, QStringLiteral("dd-MM-yy")),
            printColumn("Party Name", "AccName", 1900, 2700),
        },
        {
            {"Invoice Amt", "TrAmounts"},
            {vendor ? "Amt Paid" : "Amt Received", "Payments"},
            {vendor ? "Pur. Return" : "Sale Return", "Returns"},
            {"W.H.Tax", "WHTaxs"},
            {vendor ? "FloodTax" : "Flood Tax", "FloodTaxs"},
            {"Sales Tax", "STaxs"},
            {"Adv. Adj.", "AdvAdjs"},
            {"Discount", "Discounts"},
            {"Bal Amount", "BalAmt"},
        },
        4650, 1100, 1110);
}

QList<ReportTotal> totalsOf(const QStringList &fields, const QString &format)
{
    QList<ReportTotal> totals;
    for (const QString &field : fields)
        totals.append({field, format});
    return totals;
}

// ---- Activity by party ----

ReportQuery activityQuery(Side side, const ReportParameters &p)
{
    const bool vendor = payables(side);
    // Receivables: the customer account's manager; payables: the writing document's employee.
    const QString employee = vendor ? QStringLiteral("T.EmpID") : QStringLiteral("L.EmpID");
    QString where;
    QVariantList filterParams;
    addPeriod(p, QStringLiteral("A.TranDate2"), &where, &filterParams);
    // The unary plus keeps the bound from passing over to the rows' party (a range of parties
    // read for each party).
    if (has(p, "party"))
        addFilter(p, "party", QStringLiteral(" AND L.AccCode = ?"), &where, &filterParams);
    else
        where += QStringLiteral(" AND +L.AccCode > 0");
    addFilter(p, "subType", QStringLiteral(" AND L.AccCode / 1000 = ?"), &where, &filterParams);
    addFilter(p, "employee", QStringLiteral(" AND ") + employee + QStringLiteral(" = ?"), &where,
              &filterParams);
    // Each party's rows are read by the party's index, named: the year's covering index (which
    // holds every sum) would otherwise be read through for each party.
    const QString rows =
        QStringLiteral(" FROM AccLevel3 AS L CROSS JOIN ") + agingTable(side)
        + QStringLiteral(" AS A INDEXED BY ") + Schema::agingPartyIndex(agingTable(side), vendor)
        + QStringLiteral(" ON A.FYID = ? AND A.CompanyID = ? AND A.PartyCode = L.AccCode "
                         "INNER JOIN Transactions AS T ON T.TranNo = A.TranNo");
    const QString counted = QStringLiteral(" WHERE T.Posted = 1 AND T.Cancel = 0") + where;
    ReportQuery query;
    query.params = scope(p) + filterParams;
    if (vendor) {
        // A supplier's rows come by the party index in the order of the suppliers' names; each
        // supplier's rows are sorted by their document's employee alone, and each employee's
        // sums are taken over its rows as they pass, so the groups come out listed a supplier at
        // a time (a GROUP BY would sort the whole year before its first group).
        query.sql =
            QStringLiteral(
                "SELECT G.PartyCode AS PartyCode, G.AccName AS AccName, G.EmpID AS EmpID, "
                "IFNULL((SELECT E.EmpName FROM Employees AS E WHERE E.EmpID = G.EmpID), '') AS "
                "EmpName, G.TrAmounts AS TrAmounts, G.Returns AS Returns, G.Payments AS "
                "Payments, G.WHTaxs AS WHTaxs, G.FloodTaxs AS FloodTaxs, G.STaxs AS STaxs, "
                "G.AdvAdjs AS AdvAdjs, G.Discounts AS Discounts, G.TotPayments AS TotPayments, "
                "ROUND(G.TrAmounts - G.TotPayments, 2) AS TotBalance FROM (SELECT L.AccCode AS "
                "PartyCode, L.AccName AS AccName, T.EmpID AS EmpID, TOTAL(A.TrAmount) OVER W AS "
                "TrAmounts, TOTAL(A.\"Return\") OVER W AS Returns, TOTAL(A.Payment) OVER W AS "
                "Payments, TOTAL(A.WHTax) OVER W AS WHTaxs, TOTAL(A.FloodTax) OVER W AS "
                "FloodTaxs, TOTAL(A.STax) OVER W AS STaxs, TOTAL(A.AdvAdj) OVER W AS AdvAdjs, "
                "TOTAL(A.Discount) OVER W AS Discounts, TOTAL(A.TotPayment) OVER W AS "
                "TotPayments, ROW_NUMBER() OVER W AS Nth")
            + rows + counted
            + QStringLiteral(" WINDOW W AS (PARTITION BY L.AccName, L.AccCode, T.EmpID) ORDER BY "
                             "L.AccName, L.AccCode, T.EmpID) AS G WHERE G.Nth = 1");
        // The order is the inner query's: an ORDER BY outside it would sort the year again.
        return query;
    }
    // The customers in the order of their names, each one's rows read by the party index: the
    // groups come out listed, a customer at a time.
    const QString keys = QStringLiteral("L.AccName, L.AccCode");
    query.sql =
        QStringLiteral(
            "SELECT L.AccCode AS PartyCode, L.AccName AS AccName, L.EmpID AS EmpID, "
            "IFNULL(E.EmpName, '') AS EmpName, TOTAL(A.TrAmount) AS TrAmounts, "
            "TOTAL(A.\"Return\") AS Returns, TOTAL(A.Payment) AS Payments, "
            "TOTAL(A.WHTax) AS WHTaxs, TOTAL(A.FloodTax) AS FloodTaxs, TOTAL(A.STax) AS STaxs, "
            "TOTAL(A.AdvAdj) AS AdvAdjs, TOTAL(A.Discount) AS Discounts, "
            "TOTAL(A.TotPayment) AS TotPayments, "
            "ROUND(TOTAL(A.TrAmount) - TOTAL(A.TotPayment), 2) AS TotBalance")
        + rows + QStringLiteral(" LEFT JOIN Employees AS E ON E.EmpID = L.EmpID") + counted
        + QStringLiteral(" GROUP BY ") + keys;
    query.orderBy = keys;
    return query;
}

std::unique_ptr<Report> activityPrintOut(Side side, const ReportPrint &print)
{
    const bool vendor = payables(side);
    return activityList(vendor ? QStringLiteral("Purchase Activity Report - Party Wise")
                               : QStringLiteral("Sale Activity Report - Party Wise"),
                        print, {printColumn("Party Name", "AccName", 0, 3000)},
                        {
                            {"Invoice Amt", "TrAmounts"},
                            {vendor ? "Amt Paid" : "Amt Received", "Payments"},
                            {vendor ? "Pur. Return" : "Sale Return", "Returns"},
                            {"W.H.Tax", "WHTaxs"},
                            {"Flood Tax", "FloodTaxs"},
                            {"Sales Tax", "STaxs"},
                            {"Adv. Adj.", "AdvAdjs"},
                            {"Discount", "Discounts"},
                            {"Total Realized", "TotPayments"},
                            {"Balance", "TotBalance"},
                        },
                        3050, 1140, 1160);
}

// ---- Registers ----

ReportQuery registerQuery(Side side, const ReportParameters &p)
{
    const std::array<int, 2> kinds = payables(side)
                                         ? std::array{DocKind::BankPayment, DocKind::CashPayment}
                                         : std::array{DocKind::BankReceipt, DocKind::CashReceipt};
    QString where;
    QVariantList filterParams;
    addFilter(p, "subType", QStringLiteral(" AND T.PartyCode / 1000 = ?"), &where, &filterParams);
    addFilter(p, "party", QStringLiteral(" AND T.PartyCode = ?"), &where, &filterParams);
    addFilter(p, "employee", QStringLiteral(" AND T.EmpID = ?"), &where, &filterParams);
    addPeriod(p, QStringLiteral("T.TranDate"), &where, &filterParams);
    // The vouchers of one kind, which its kind's index hands over by number; the two kinds'
    // lists are merged as they are read, so a first page does not wait for a sort of the year.
    const auto vouchersOf = [&](int kind) -> QString {
        return QStringLiteral(
                   "SELECT T.TranNo AS TranNo, T.DocNo AS DocNo, T.TranDate AS TranDate, "
                   "T.Nature AS Nature, IFNULL(K.short, '') || ' ' || T.DocNo AS TranRefShort, "
                   "T.PartyCode AS PartyCode, T.PartyCode2 AS PartyCode2, T.EmpID AS EmpID, "
                   "T.text1 AS Text1, T.text2 AS Text2, T.D1 AS D1, T.D1Date AS D1Date, "
                   "T.Text4 AS Text4, T.\"Desc\" AS \"Desc\", T.TranType AS TranType, "
                   "T.Received AS Received, T.Carriage AS Carriage, T.Tax1 AS Tax1, T.Tax2 AS "
                   "Tax2, T.AdditionalTax AS AdditionalTax, T.Discount AS Discount, "
                   "T.TrAmount AS TrAmount, T.FYID AS FYID, T.CompanyID AS CompanyID, "
                   "IFNULL(E.EmpName, '') AS EmpName FROM Transactions AS T INNER JOIN TranType "
                   "AS K ON K.TranType = T.TranType LEFT JOIN Employees AS E ON E.EmpID = "
                   "T.EmpID WHERE T.TranType = ")
               + codeText(kind) + QStringLiteral(" AND ")
               + CountingRules::documentCounts(QStringLiteral("T")) + where;
    };
    ReportQuery query;
    query.sql = vouchersOf(kinds[0]) + QStringLiteral(" UNION ALL ") + vouchersOf(kinds[1]);
    query.params = scope(p) + filterParams + scope(p) + filterParams;
    query.orderBy = QStringLiteral("DocNo, TranType, TranNo");
    // The count and the totals from the vouchers alone: every kind has its TranType row and the
    // employee is an outer join, so neither changes the rows.
    query.countSql = QStringLiteral("SELECT T.Received AS Received, T.Carriage AS Carriage, "
                                    "T.Tax2 AS Tax2, T.Tax1 AS Tax1, T.AdditionalTax AS "
                                    "AdditionalTax, T.Discount AS Discount FROM Transactions "
                                    "AS T WHERE T.TranType IN (")
                     + codeList(kinds) + QStringLiteral(") AND ")
                     + CountingRules::documentCounts(QStringLiteral("T")) + where;
    query.countParams = scope(p) + filterParams;
    return query;
}

std::unique_ptr<Report> registerPrintOut(Side side, const ReportPrint &print)
{
    const bool vendor = payables(side);
    return activityList(
        vendor ? QStringLiteral("Payments Report") : QStringLiteral("Receipts Report"), print,
        {
            printColumn("Date", "TranDate", 0, 900, Alignment::Centre, QStringLiteral("dd-MM-yy")),
            printColumn("Tran. No.", "TranRefShort", 950, 1100, Alignment::Centre),
            printColumn("Party Name", "Text1", 2100, 3000),
            printColumn("Cash / Bank", "Text2", 5150, 2600),
        },
        {
            {vendor ? "Paid" : "Received", "Received"},
            {"W. H. Tax", "Carriage"},
            {"Flood Tax", "Tax2"},
            {"Sales Tax", "Tax1"},
            {"Adv. Adj.", "AdditionalTax"},
            {"Discount", "Discount"},
        },
        7800, 1130, 1150, QStringLiteral("Total  "));
}

QStringList names(std::initializer_list<const char *> fields)
{
    QStringList list;
    for (const char *field : fields)
        list << QString::fromLatin1(field);
    return list;
}

// The ageing print-out of the layout chosen (its side comes from "saleOrPurchase").
std::unique_ptr<Report> agingLayoutPrintOut(Side, const ReportPrint &print)
{
    return value(print.parameters, "layout").toInt() == 1 ? AgingReport30(print)
                                                          : AgingReport10(print);
}

// The eight amounts of an invoice's settlements in their grid order: the invoice's amount, then
// what settles it; with suffix "s" their sums over an invoice or a party.
const char *const SettlementFields[] = {"TrAmount", "Payment", "Return", "WHTax",
                                        "FloodTax", "STax",    "AdvAdj", "Discount"};

QStringList settlementFields(const char *suffix)
{
    QStringList fields;
    for (const char *field : SettlementFields)
        fields << QString::fromLatin1(field) + QString::fromLatin1(suffix);
    return fields;
}

// The grid columns of the settlement amounts under captions.
QList<ReportColumn> settlementColumns(const std::array<const char *, 8> &captions,
                                      const char *suffix)
{
    const QStringList fields = settlementFields(suffix);
    QList<ReportColumn> columns;
    for (int i = 0; i < 8; ++i)
        columns << reportColumn(QString::fromLatin1(captions[i]), fields[i], i < 3 ? 1200 : 1000,
                                Alignment::Right, GridAmount);
    return columns;
}

using SideQuery = ReportQuery (*)(Side, const ReportParameters &);
using SidePrintOut = std::unique_ptr<Report> (*)(Side, const ReportPrint &);

// A report of one side: its caption, its query, its grid columns, the fields totalled under
// them in format, and its print-out (none: nullptr).
ReportDefinition sideReport(Side side, const QString &caption, SideQuery query,
                            QList<ReportColumn> columns, const QStringList &totalled,
                            const QString &format, SidePrintOut printOut = nullptr)
{
    ReportDefinition report;
    report.caption = caption;
    report.query = [side, query](const ReportParameters &p) { return query(side, p); };
    report.columns = std::move(columns);
    report.totals = totalsOf(totalled, format);
    if (printOut)
        report.printOut = [side, printOut](const ReportPrint &print) {
            return printOut(side, print);
        };
    return report;
}

} // namespace

int saleOrPurchaseOf(Side side)
{
    return payables(side) ? 2 : 4;
}

Side sideOfSaleOrPurchase(int saleOrPurchase)
{
    return saleOrPurchase == 2 ? Side::Payables : Side::Receivables;
}

const QStringList &bucketFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (const Bucket &bucket : Buckets)
            names << QString::fromLatin1(bucket.field);
        return names;
    }();
    return fields;
}

ReportDefinition agingReport(Side side)
{
    const bool vendor = payables(side);
    QList<ReportColumn> columns = {
        reportColumn("Account Code", "PartyCode", 1100),
        reportColumn(vendor ? " Vendor" : "Customer", "AccName", 2600),
        reportColumn("  Invoice No.", vendor ? "VendorInvNo" : "DocNo", 1100),
        reportColumn(" Invoice Date", "TranDate", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn(" Days", "DaysPast", 600, Alignment::Right),
        amountColumn("Invoice Amount", "TrAmounts"),
    };
    for (const Bucket &bucket : Buckets)
        columns << amountColumn(bucket.caption, bucket.field);
    columns << amountColumn("Balance Amount", "BalAmt");
    // The buckets and the balance under the grid, and the print-out's invoice total.
    return sideReport(side,
                      vendor ? QStringLiteral("Accounts Payables Aging")
                             : QStringLiteral("Accounts Receivables Aging"),
                      agingQuery, columns, bucketFields() + names({"BalAmt", "TrAmounts"}),
                      QStringLiteral("0.00"), agingLayoutPrintOut);
}

std::unique_ptr<Report> AgingReport10(const ReportPrint &print)
{
    return agingPrintOut(print, false);
}

std::unique_ptr<Report> AgingReport30(const ReportPrint &print)
{
    return agingPrintOut(print, true);
}

ReportDefinition realizationReport(Side side)
{
    const bool vendor = payables(side);
    QList<ReportColumn> columns = {
        reportColumn(vendor ? "   Invoice No." : "Invoice No.", vendor ? "VendorInvNo" : "DocNo",
                     1100),
        reportColumn("Invoice Date", "TranDate", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn(vendor ? "Vendor" : "Customer", "AccName", 2200),
    };
    columns += settlementColumns({"Invoice Amount", vendor ? "    Amt. Paid" : " Amt. Received",
                                  vendor ? "   Pur. Returns" : "   Sale Returns", "  W.H. Tax",
                                  " Flood Tax", " Sales Tax", "   Adv. Adj.", "  Discount"},
                                 "s");
    columns << amountColumn("  Balance Amt.", "BalAmt");
    return sideReport(side,
                      vendor ? QStringLiteral("Purchase Activity Report - Invoice Wise")
                             : QStringLiteral("Sale Activity Report - Invoice Wise"),
                      realizationQuery, columns, settlementFields("s") + names({"BalAmt"}),
                      TotalAmount, realizationPrintOut);
}

const QList<int> &drillDownKinds()
{
    static const QList<int> kinds = {
        DocKind::OpeningBalance,  DocKind::PurchaseTaxBill, DocKind::PurchaseBill,
        DocKind::PurchaseReturn,  DocKind::BankPayment,     DocKind::CashPayment,
        DocKind::SalesTaxInvoice, DocKind::SaleInvoice,     DocKind::SaleReturn,
        DocKind::BankReceipt,     DocKind::CashReceipt,     DocKind::JournalVoucher};
    return kinds;
}

ReportDefinition settlementsReport(Side side)
{
    const bool vendor = payables(side);
    QList<ReportColumn> columns = {
        reportColumn("Transaction Type", "Name", 2200),
        reportColumn("Voucher No.", "DocNo2", 1000),
        reportColumn("       Date", "TranDate2", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
    };
    columns += settlementColumns({" Invoice Amount", vendor ? "      Amt. Paid" : "  Amt. Received",
                                  vendor ? "   Pur. Returns" : "    Sale Returns", "    W.H. Tax",
                                  "   Flood Tax", "   Sales Tax", "     Adv. Adj.", "    Discount"},
                                 "");
    ReportDefinition report = sideReport(side, QStringLiteral("Detail"), settlementsQuery, columns,
                                         settlementFields(""), TotalAmount);
    report.drillDown = ReportDrillDown::document(DrillSide::Accounts, drillDownKinds());
    return report;
}

ReportDefinition activityReport(Side side)
{
    const bool vendor = payables(side);
    QList<ReportColumn> columns = {
        reportColumn(vendor ? "Vendor" : "Customer", "AccName", 2200),
        reportColumn("Employee", "EmpName", 1300),
    };
    columns += settlementColumns({vendor ? "Total Purchase" : "   Total Sales",
                                  vendor ? "     Amt. Paid" : " Amt. Received",
                                  vendor ? "Pur. Return" : "Sale Return", "  W.H. Tax",
                                  " Flood Tax", " Sales Tax", "   Adv. Adj.", "  Discount"},
                                 "s");
    columns << amountColumn(" Total Realized", "TotPayments")
            << amountColumn("      Balance", "TotBalance");
    return sideReport(side,
                      vendor ? QStringLiteral("Purchase Activity Report - Party Wise")
                             : QStringLiteral("Sale Activity Report - Customer Wise"),
                      activityQuery, columns,
                      names({"TrAmounts", "Returns", "Payments", "WHTaxs", "FloodTaxs", "STaxs",
                             "AdvAdjs", "Discounts", "TotPayments", "TotBalance"}),
                      TotalAmount, activityPrintOut);
}

ReportDefinition registerReport(Side side)
{
    const bool vendor = payables(side);
    const QList<ReportColumn> columns = {
        reportColumn("      Date", "TranDate", 1100, Alignment::Centre,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn(" Tran No.", "TranRefShort", 1000),
        reportColumn(vendor ? "Vendor" : "Customer", "Text1", 2600),
        reportColumn("Cash / Bank", "Text2", 2000),
        reportColumn("   Cheque No.", "D1", 1100),
        amountColumn(vendor ? "    Amount Paid" : "Amount Received", "Received", 1300),
        amountColumn("    W.H.Tax", "Carriage", 1000),
        amountColumn("   Flood Tax", "Tax2", 1000),
        amountColumn("   Sales Tax", "Tax1", 1000),
        amountColumn("  Advance Adj.", "AdditionalTax", 1100),
        amountColumn("   Discount", "Discount", 1000),
    };
    ReportDefinition report = sideReport(
        side,
        vendor ? QStringLiteral("Payment Report") : QStringLiteral("Receovery / Receipt Report"),
        registerQuery, columns,
        names({"Received", "Carriage", "Tax2", "Tax1", "AdditionalTax", "Discount"}),
        QStringLiteral("#,##0.00; (#,##0.00)"), registerPrintOut);
    report.drillDown = ReportDrillDown::document(
        DrillSide::Accounts, vendor ? QList<int>{DocKind::BankPayment, DocKind::CashPayment}
                                    : QList<int>{DocKind::BankReceipt, DocKind::CashReceipt});
    return report;
}

std::optional<QList<ListEntry>> employees(const Connection &connection, QString *error)
{
    return listEntries(
        connection, QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName, EmpID"),
        {}, error);
}

QList<FilterCheck> agingChecks(Side side)
{
    const QString party = payables(side) ? QStringLiteral("vendor") : QStringLiteral("customer");
    return {
        {AgingBox::Party,
         payables(side) ? QStringLiteral("Select Vendor") : QStringLiteral("Select Customer"),
         QStringLiteral("Select a valid ") + party + QStringLiteral(" to view aging."),
         QStringLiteral("Select a valid ") + party + QStringLiteral(" to print aging.")},
        {AgingBox::Employee, QStringLiteral("Select Employee"),
         QStringLiteral("Select a valid employee to view report"),
         QStringLiteral("Select a valid employee to print report")},
    };
}

QList<FilterCheck> filterChecks(Side side)
{
    const QString type = payables(side)
                             ? QStringLiteral("Select a valid vendor type to view report")
                             : QStringLiteral("Select a valid customer type to view report");
    return {
        {2,
         payables(side) ? QStringLiteral("Invalid Vendor Type")
                        : QStringLiteral("Invalid Customer Type"),
         type, type},
        {0, QStringLiteral("Invalid Party"), QStringLiteral("Select a valid party to view report"),
         QStringLiteral("Select a valid party to print report")},
        {1, QStringLiteral("Invalid Employee"),
         QStringLiteral("Select a valid employee to view report"),
         QStringLiteral("Select a valid employee to print report")},
    };
}

std::optional<QList<ListEntry>> subTypes(const Connection &connection, Side side, QString *error)
{
    const int mainType = payables(side) ? AccountType::Suppliers : AccountType::Customers;
    return listEntries(connection,
                       QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ? "
                                      "ORDER BY L2AccName, Level2ID"),
                       {mainType}, error);
}

QString periodLine(const ReportParameters &parameters)
{
    const bool ticked = has(parameters, "from") && has(parameters, "to");
    const QVariant from = ticked ? value(parameters, "from") : value(parameters, "yearStart");
    const QVariant to = ticked ? value(parameters, "to") : value(parameters, "yearEnd");
    return QStringLiteral("For The Period From  ") + Formats::format(from, PeriodDate)
           + QStringLiteral("  To  ") + Formats::format(to, PeriodDate);
}

} // namespace meridex::Receivables

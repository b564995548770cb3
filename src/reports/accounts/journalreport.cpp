/*
 * Describes the journal report as data for the general report code: the query, the window's
 * columns and totals, the spreadsheet layout and the printed form. All of these refer to the rows
 * by the aliases in JournalSql, so renaming an alias means changing every layout that uses it. The
 * caller supplies the parameters "from", "to", "fyId" and "companyId"; the two dates both limit
 * the rows and form the period line. GJ is handed over as a function and builds the printed
 * journal when it is called with the print's parameters and heading.
 */
#include "reports/accounts/journalreport.h"

#include "base/formats.h"
#include "platform/report/listprintout.h"

namespace meridex::JournalReport {

namespace {

// The inner joins drop a document whose type is not in TranType. A line with 0 or NULL on both
// sides is left out, while one with an amount on either side stays. Both period bounds are
// inclusive. The text ends without ORDER BY because the order is passed separately, and "Desc" is
// quoted because it is an SQL keyword.
const QString JournalSql = QStringLiteral(
    "SELECT Transactions.TranNo AS TranNo, Transactions.TranDate AS TranDate, "
    "Transactions.TranType AS TranType, "
    "TranType.Name || ' No. ' || Transactions.DocNo AS TranRefLong, "
    "TranType.\"short\" || ' ' || Transactions.DocNo AS TranRefShort, "
    "SubTransactions.AccCode AS AccCode, SubTransactions.AccName AS AccName, "
    "SubTransactions.\"Desc\" AS \"Desc\", SubTransactions.Debit AS Debit, "
    "SubTransactions.Credit AS Credit, Transactions.FYID AS FYID, "
    "Transactions.CompanyID AS CompanyID, Transactions.Posted AS Posted, "
    "Transactions.Cancel AS Cancel "
    "FROM TranType INNER JOIN Transactions ON TranType.TranType = Transactions.TranType "
    "INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
    "WHERE Transactions.TranDate >= ? AND Transactions.TranDate <= ? "
    "AND (SubTransactions.Debit <> 0 OR SubTransactions.Credit <> 0) "
    "AND Transactions.FYID = ? AND Transactions.CompanyID = ?");

// By date, then the short reference as text, debits before credits and each side largest
// first; the line's key last, so that every page of the order is the same.
const QString JournalOrder = QStringLiteral(
    "Transactions.TranDate, TranRefShort COLLATE NOCASE, SubTransactions.Debit DESC, "
    "SubTransactions.Credit DESC, SubTransactions.Serial");

// The part after the semicolon formats negative amounts: -1234.5 becomes (1234.50) in the window,
// and (1,234.50) in print with the grouping of PrintedAmount.
const QString WindowAmount = QStringLiteral("0.00;(0.00)");
const QString PrintedAmount = QStringLiteral("#,##0.00;(#,##0.00)");
const QString PeriodDate = QStringLiteral("mmmm dd, yyyy");

// Any non-zero value counts as posted; NULL converts to 0 and so gives an empty cell, like an
// unposted document. The window and the print-out share this function.
QString postStatus(const QVariant &posted)
{
    return posted.toInt() != 0 ? QStringLiteral("Posted") : QString();
}

// Adds no spaces of its own, so from and to must carry them; this lets the export and the
// print-out word the same period differently.
QString period(const ReportParameters &parameters, const QString &from, const QString &to)
{
    return from + Formats::format(parameters.value(QStringLiteral("from")), PeriodDate) + to
           + Formats::format(parameters.value(QStringLiteral("to")), PeriodDate);
}

} // namespace

ReportDefinition definition()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Journal Report");
    report.query = [](const ReportParameters &p) {
        // The values must keep the order of the placeholders in JournalSql: both dates, then the
        // year, then the company. They are matched by position, so a swap would select wrong rows
        // without an error.
        return ReportQuery{JournalSql,
                           {p.value(QStringLiteral("from")), p.value(QStringLiteral("to")),
                            p.value(QStringLiteral("fyId")), p.value(QStringLiteral("companyId"))},
                           JournalOrder};
    };
    // The widths add up to 14325, which fits the 15000 that DailyJournal gives the grid and leaves
    // 675 to spare. The totals boxes there are placed by these widths.
    report.columns = {
        {QStringLiteral("      Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yy"),
         {},
         Alignment::Centre,
         1005},
        {QStringLiteral("   Tran. No."),
         QStringLiteral("TranRefShort"),
         {},
         {},
         Alignment::Centre,
         1095},
        {QStringLiteral("Account Code"),
         QStringLiteral("AccCode"),
         {},
         {},
         Alignment::Centre,
         1230},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), {}, {}, Alignment::Left, 2910},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, {}, Alignment::Left, 4245},
        {QStringLiteral("          Debit"),
         QStringLiteral("Debit"),
         WindowAmount,
         {},
         Alignment::Right,
         1395},
        {QStringLiteral("          Credit"),
         QStringLiteral("Credit"),
         WindowAmount,
         {},
         Alignment::Right,
         1395},
        {QStringLiteral(" Post Status"),
         QStringLiteral("Posted"),
         {},
         postStatus,
         Alignment::Centre,
         1050},
    };
    // DailyJournal creates its two totals boxes for these same field names, so a name changed here
    // must change there too.
    report.totals = {{QStringLiteral("Debit"), WindowAmount},
                     {QStringLiteral("Credit"), WindowAmount}};
    report.drillDown = ReportDrillDown::document();

    // A reference, so the assignments below fill the export layout inside report itself.
    ReportExport &sheet = report.exportLayout;
    sheet.title = QStringLiteral("Journal Report");
    sheet.period = [](const ReportParameters &p) {
        return period(p, QStringLiteral("From "), QStringLiteral(" To "));
    };
    sheet.columns = {
        {QStringLiteral("Date"), QStringLiteral("TranDate"), 12},
        {QStringLiteral("Tran No."), QStringLiteral("TranRefShort"), 12},
        {QStringLiteral("Acc Code"), QStringLiteral("AccCode"), 15},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), 30, ExportColumn::Kind::Text},
        {QStringLiteral("Description"), QStringLiteral("Desc"), 30, ExportColumn::Kind::Text},
        {QStringLiteral("Debit"), QStringLiteral("Debit"), 15, ExportColumn::Kind::Amount},
        {QStringLiteral("Credit"), QStringLiteral("Credit"), 15, ExportColumn::Kind::Amount},
    };
    // Entries match the export columns by position: five empty ones pass over Date to Description,
    // and the sums land under the sixth and seventh columns. A column added before Debit needs
    // another empty entry here.
    sheet.totals = {{}, {}, {}, {}, {}, QStringLiteral("Debit"), QStringLiteral("Credit")};
    report.printOut = GJ;
    return report;
}

// Lays out the same fields as the window, with its own captions, widths and amount format, and
// leaves the drawing to listPrintOut.
std::unique_ptr<Report> GJ(const ReportPrint &print)
{
    ListPrintOut layout;
    layout.title = QStringLiteral("General Journal");
    layout.orientation = PageSetup::Orientation::Landscape;
    layout.width = 14400;
    layout.reportLabel = QStringLiteral("Journal Report");
    layout.periodName = QStringLiteral("LedgerDate");
    layout.periodText =
        period(print.parameters, QStringLiteral("For The Period From  "), QStringLiteral("  To  "));
    const Alignment centre = Alignment::Centre;
    // Each column gives its left edge and then its width. Debit starts at 9936 and is 1440 wide,
    // so Credit starts at 11376; widening one means moving those to its right. The last column
    // ends at 12816 + 1440 = 14256, inside the layout's 14400.
    layout.columns = {
        {QStringLiteral("Tran. No."),
         {},
         QStringLiteral("tranrefshort"),
         {},
         {},
         0,
         1005,
         0,
         centre},
        {QStringLiteral("Date"),
         {},
         QStringLiteral("trandate"),
         QStringLiteral("dd-MM-yy"),
         {},
         1008,
         1155,
         0,
         centre},
        {QStringLiteral(" Acc Code"),
         {},
         QStringLiteral("acccode"),
         {},
         {},
         2160,
         1008,
         1005,
         centre},
        {QStringLiteral(" Account Name"),
         {},
         QStringLiteral("accname"),
         {},
         {},
         3168,
         3015,
         3162,
         Alignment::Left},
        {QStringLiteral(" Description"),
         {},
         QStringLiteral("desc"),
         {},
         {},
         6336,
         3600,
         0,
         Alignment::Left},
        {withCurrency(QStringLiteral("Debit "), print.heading),
         QStringLiteral("Lbl1"),
         QStringLiteral("debit"),
         PrintedAmount,
         {},
         9936,
         1440,
         0,
         Alignment::Right},
        {withCurrency(QStringLiteral("Credit "), print.heading),
         QStringLiteral("Lbl2"),
         QStringLiteral("credit"),
         PrintedAmount,
         {},
         11376,
         1440,
         0,
         Alignment::Right},
        {QStringLiteral("Post Status"),
         {},
         QStringLiteral("Posted"),
         {},
         postStatus,
         12816,
         1440,
         0,
         Alignment::Right},
    };
    layout.totalsCaption = withCurrency(QStringLiteral("Totals  "), print.heading);
    // The sums use a format without a part for negatives, so a negative total would show a minus
    // sign where a line's amount shows brackets.
    layout.totals = {
        {QStringLiteral("Sumdebit"), QStringLiteral("debit"), QStringLiteral("#,##0.00")},
        {QStringLiteral("Sumcredit"), QStringLiteral("credit"), QStringLiteral("#,##0.00")}};
    return listPrintOut(layout, print);
}

} // namespace meridex::JournalReport

/*
 * Works out one account's ledger as SQL and as the texts around it. summarise() comes first: it
 * adds up the rows of countedRows() into the balance brought forward, the period's totals and the
 * number of listed lines. Its brought-forward is then the opening balance for ledgerQuery(), whose
 * lines carry a running balance, so the last line should agree with Summary::closing().
 * definition() wires that query, its columns and the print-out to the report window's parameters,
 * while exportSheet() lays the same lines out as a workbook. Parameters are bound by position, so
 * each piece of SQL and its values must be added in the same order.
 */
#include "reports/accounts/accountledger.h"

#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/accountprintouts.h"
#include "reports/accounts/balanceside.h"

#include <QSqlQuery>
#include <cmath>

namespace meridex::AccountLedger {

namespace {

using CountingRules::documentCounts;

const QString PeriodDate = QStringLiteral("mmmm dd, yyyy");

// The period's lines with an amount, read in ledger order (the document's date, its number, the
// document, then its lines in Serial order) from the kept AccountLineDates, so that no line is
// sorted and a page stops reading after its last line; LineDate is the document's TranDate, DocNo
// its number. %1 is the date condition (empty for the whole
// year), %2 the running balance and %4 its side (each binding the opening balance), %3 the
// counted documents.
const QString LinesSql = QStringLiteral(
    "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, t.TranType AS TranType, t.D1 AS d1, "
    "IFNULL(k.Name, '') || ' No. ' || IFNULL(t.DocNo, '') AS TranRefLong, "
    "IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS TranRefShort, "
    "s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, s.Credit AS Credit, "
    "ABS(%2) AS Balance, %4 AS Status, s.Serial AS Serial, t.FYID AS FYID, "
    "t.CompanyID AS CompanyID, t.Posted AS Posted, t.Cancel AS Cancel "
    "FROM AccountLineDates d CROSS JOIN SubTransactions s ON s.Serial = d.Serial "
    "INNER JOIN Transactions t ON t.TranNo = s.TranNo "
    "INNER JOIN TranType k ON k.TranType = t.TranType "
    "WHERE d.CompanyID = ? AND d.FYID = ? AND d.AccCode = ? %1AND (s.Debit <> 0 OR "
    "s.Credit <> 0) AND %3 WINDOW Listed AS (ORDER BY d.LineDate, d.DocNo, d.TranNo, d.Serial "
    "ROWS UNBOUNDED PRECEDING)");

// Opening balance plus debits less credits up to and including the line, over the window Listed
// that LinesSql defines; a null amount counts as 0. From an opening 100, a debit of 50 gives 150
// and a credit of 200 then gives -50, which LinesSql returns as Balance 50 with the sign left to
// Status.
const QString Running =
    QStringLiteral("? + SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER Listed");

// The ledger's order, as the index gives it: a day's documents by number (a document saved
// again keeps its place), each one's lines together in their order; Serial is the line's key,
// so the order is complete.
const QString LinesOrder = QStringLiteral("d.LineDate, d.DocNo, d.TranNo, d.Serial");

// The account's counted lines as rows of Day (a kept month's first day, or a line's TranDate),
// Debit, Credit, Lines (counted lines) and Listed (those with an amount, which the ledger lists):
// whole months from the kept month totals, a month that a date of the request splits from its
// lines (read through AccountLineDates), and the kept months' 0.00 lines taken off their Listed
// (found in the account's covering index, one document looked up for each).
BoundQuery countedRows(const CountingRules::Scope &scope, qint64 accCode,
                       const QList<QDate> &splitMonths)
{
    // A whole month stands on its first day. That is enough because a month with a boundary inside
    // it is left out here, so all days of a remaining month fall on the same side of the dates
    // compared.
    BoundQuery rows{QStringLiteral("SELECT m.Month || '-01' AS Day, m.Debit AS Debit, m.Credit "
                                   "AS Credit, m.Lines AS Lines, m.Lines AS Listed FROM "
                                   "AccountMonthTotals m WHERE m.CompanyID = ? AND m.FYID = ? "
                                   "AND m.AccCode = ?"),
                    {scope.companyId, scope.fyid, accCode}};
    // Each entry must be the first day of a month and appear once: its kept total is dropped here
    // and its lines are added below, so a repeated month would be counted twice. Two separate
    // loops are needed because these values bind before those of the next SELECT.
    for (const QDate &first : splitMonths) {
        rows.sql += QStringLiteral(" AND m.Month <> ?");
        rows.params << first.toString(QStringLiteral("yyyy-MM"));
    }
    for (const QDate &first : splitMonths) {
        // One row per line with its real date, so the caller can divide the month by day. Every
        // counted line gives 1 to Lines, but only one with an amount gives 1 to Listed.
        rows.sql += QStringLiteral(
                        " UNION ALL SELECT t.TranDate, IFNULL(s.Debit, 0), IFNULL(s.Credit, 0), "
                        "1, CASE WHEN s.Debit <> 0 OR s.Credit <> 0 THEN 1 ELSE 0 END FROM "
                        "AccountLineDates d CROSS JOIN SubTransactions s ON s.Serial = d.Serial "
                        "INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE d.CompanyID = ? "
                        "AND d.FYID = ? AND d.AccCode = ? AND d.LineDate >= ? AND d.LineDate < ? "
                        "AND ")
                    + documentCounts(QStringLiteral("t"));
        // The month is a half-open range, from its first day up to but not including the first of
        // the next month, which suits months of any length. The scope's values come last, as
        // documentCounts() ends the SELECT.
        rows.params << scope.companyId << scope.fyid << accCode << sqlDate(first)
                    << sqlDate(first.addMonths(1)) << CountingRules::scopeParams(scope);
    }
    // The month totals above give Lines as Listed, which is too many when a line has no amount;
    // each such line takes 1 off. A month of 12 counted lines, 2 of them 0.00, gives 12 - 1 - 1 =
    // 10 listed. Lines stays untouched, as the brought-forward looks at all counted lines.
    rows.sql += QStringLiteral(" UNION ALL SELECT t.TranDate, 0, 0, 0, -1 FROM SubTransactions s "
                               "INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE "
                               "s.AccCode = ? AND IFNULL(s.Debit, 0) = 0 AND IFNULL(s.Credit, 0) "
                               "= 0 AND ")
                + documentCounts(QStringLiteral("t"));
    rows.params << accCode << CountingRules::scopeParams(scope);
    // Lines of a split month already came with their own Listed of 0 or 1, so taking them off
    // again would make the count too low.
    for (const QDate &first : splitMonths) {
        rows.sql += QStringLiteral(" AND NOT (t.TranDate >= ? AND t.TranDate < ?)");
        rows.params << sqlDate(first) << sqlDate(first.addMonths(1));
    }
    return rows;
}

QString dateText(const QDate &date)
{
    return Formats::format(date, PeriodDate);
}

} // namespace

double Summary::closing() const
{
    // Without a brought-forward the ledger starts from 0. With 100 brought forward, debits of 50
    // and credits of 200 the result is -50.
    return broughtForward.value_or(0.0) + totalDebit - totalCredit;
}

QString Summary::closingSide() const
{
    // Goes by the number of lines, not by the balance: with nothing listed the side is empty even
    // when a brought-forward makes closing() differ from 0.
    return lines > 0 ? BalanceSide::of(closing()) : QString();
}

std::optional<Summary> summarise(const Connection &connection, const CountingRules::Scope &scope,
                                 const Request &request, QString *error)
{
    // Brought forward: the counted lines dated before the from date (their number and debits
    // less credits); the period: the listed lines' number and the counted lines' sums.
    QString sql;
    QVariantList params;
    QList<QDate> splits;
    if (request.period) {
        const QVariant from = sqlDate(request.from);
        const QVariant to = sqlDate(request.to);
        const QString inPeriod = QStringLiteral("Day >= ? AND Day <= ?");
        // TOTAL gives 0.0 when no row qualifies, where SUM would give null; a CASE without ELSE
        // yields null, which TOTAL skips.
        sql = QStringLiteral("SELECT TOTAL(CASE WHEN Day < ? THEN Lines END), TOTAL(CASE WHEN "
                             "Day < ? THEN Debit - Credit END), TOTAL(CASE WHEN %1 THEN Listed "
                             "END), TOTAL(CASE WHEN %1 THEN Debit END), TOTAL(CASE WHEN %1 THEN "
                             "Credit END) FROM (")
                  .arg(inPeriod);
        // Eight values for eight marks: one from date each for the earlier lines' number and
        // balance, then a from and to pair for each of the three places where arg() puts inPeriod.
        params = {from, from, from, to, from, to, from, to};
        // Both dates passed are the last day of a stretch: the day before from ends the
        // brought-forward, and to ends the period. For a period from 1 April the first is 31
        // March, the end of a month.
        splits = CountingRules::splitMonths({request.from.addDays(-1), request.to});
    } else {
        // No day is compared here, so splits stays empty and the sums come from the kept months
        // alone. The two zeros hold the brought-forward's places, so the values below keep the
        // same indexes in both cases.
        sql = QStringLiteral("SELECT 0, 0, TOTAL(Listed), TOTAL(Debit), TOTAL(Credit) FROM (");
    }
    const BoundQuery rows = countedRows(scope, request.accCode, splits);
    sql += rows.sql + u')';
    // The outer SELECT's marks stand before those of the subquery, so its values must stay in
    // front.
    params += rows.params;
    QSqlQuery query = connection.query(sql, params, error);
    if (!query.isActive() || !query.next())
        return std::nullopt;
    // The kept totals are sums of added and taken away amounts: read to the cent.
    Summary summary;
    // The number of earlier lines decides, not their balance: earlier lines that cancel out still
    // give a brought-forward of 0.00. TOTAL returns a floating value, so a whole number above zero
    // is tested against 0.5.
    if (request.period && query.value(0).toDouble() > 0.5)
        summary.broughtForward = Money::roundCents(query.value(1).toDouble());
    summary.lines = int(qRound64(query.value(2).toDouble()));
    summary.totalDebit = Money::roundCents(query.value(3).toDouble());
    summary.totalCredit = Money::roundCents(query.value(4).toDouble());
    return summary;
}

// Takes the text and values from ledgerQuery(), so the lines read here and those the report window
// pages come from one definition.
BoundQuery linesQuery(const CountingRules::Scope &scope, const Request &request,
                      double openingBalance)
{
    const ReportQuery query = ledgerQuery(scope, request, openingBalance);
    return {query.text(), query.params};
}

ReportQuery ledgerQuery(const CountingRules::Scope &scope, const Request &request,
                        double openingBalance)
{
    ReportQuery query;
    query.orderBy = LinesOrder;
    // The arguments fill %1 to %4 in this order: date condition, running balance, counted
    // documents, side. The date condition ends with a blank because AND follows %1 directly in
    // LinesSql.
    query.sql = LinesSql.arg(
        request.period ? QStringLiteral("AND d.LineDate >= ? AND d.LineDate <= ? ") : QString(),
        Running, documentCounts(QStringLiteral("t")), BalanceSide::sql(Running));
    // The opening balance is bound twice, once for Balance and once for Status, both of which
    // stand before the WHERE values.
    query.params << openingBalance << openingBalance << scope.companyId << scope.fyid
                 << request.accCode;
    if (request.period)
        query.params << sqlDate(request.from) << sqlDate(request.to);
    query.params << CountingRules::scopeParams(scope);
    // The count and totals read the same lines without the running balance, so without sorting
    // them, through the covering account index.
    query.countSql =
        QStringLiteral("SELECT s.Debit AS Debit, s.Credit AS Credit FROM "
                       "Transactions t INNER JOIN SubTransactions s ON t.TranNo = "
                       "s.TranNo WHERE s.AccCode = ? AND (s.Debit <> 0 OR s.Credit <> "
                       "0) %1AND %2")
            .arg(request.period ? QStringLiteral("AND t.TranDate >= ? AND t.TranDate <= ? ")
                                : QString(),
                 documentCounts(QStringLiteral("t")));
    // A list of its own, since countSql has no opening balance and starts with the account. Its
    // conditions must keep choosing the same lines as LinesSql, or the count and totals would not
    // fit the lines shown.
    query.countParams << request.accCode;
    if (request.period)
        query.countParams << sqlDate(request.from) << sqlDate(request.to);
    query.countParams << CountingRules::scopeParams(scope);
    return query;
}

BroughtForwardCaptions broughtForwardCaptions(const Summary &summary)
{
    // Only a missing brought-forward leaves the labels empty; one of 0.00 is still shown. A
    // negative balance loses its sign in the amount, and the side carries it instead.
    if (!summary.broughtForward)
        return {};
    const double balance = *summary.broughtForward;
    return {QStringLiteral("Balance Brought Forward  "),
            Formats::format(std::fabs(balance), QStringLiteral("0.00")), BalanceSide::of(balance)};
}

QString printedPeriodLine(const Request &request, const QDate &today)
{
    if (!request.period)
        return QStringLiteral("Ledger For The Period Ended On  ") + dateText(today);
    return QStringLiteral("Ledger For The Period From  ") + dateText(request.from)
           + QStringLiteral("  To  ") + dateText(request.to);
}

QString exportPeriodLine(const Request &request, const QDate &today)
{
    if (!request.period)
        return QStringLiteral("Ledger For The Period Ended On ") + dateText(today);
    return QStringLiteral("Ledger For The Period From ") + dateText(request.from)
           + QStringLiteral(" To ") + dateText(request.to);
}

QString amountText(double amount)
{
    return Formats::format(amount, QStringLiteral("0.00;(0.00)"));
}

namespace {

using ExportKind = ExportColumn::Kind;
struct SheetColumn
{
    const char *heading;
    double width;
    ExportKind kind;
    const char *field;
};
// The order here is the order of the sheet's columns and, through exportFields(), of the values in
// each line. The brought-forward row and the totals in exportSheet() are written out by position
// for these eight columns, so a column added or moved here must be moved there too.
constexpr SheetColumn SheetColumns[] = {
    {"Date", 12, ExportKind::Typed, "TranDate"},
    {"Tran No", 10, ExportKind::Text, "TranRefShort"},
    {"Reference No.", 12, ExportKind::Text, "d1"},
    {"Description", 50, ExportKind::Text, "Desc"},
    {"Debit", 10, ExportKind::Amount, "Debit"},
    {"Credit", 10, ExportKind::Amount, "Credit"},
    {"Balance", 10, ExportKind::Amount, "Balance"},
    {"Status", 10, ExportKind::Text, "Status"},
};

} // namespace

QStringList exportFields()
{
    QStringList fields;
    for (const SheetColumn &column : SheetColumns)
        fields.append(QString::fromLatin1(column.field));
    return fields;
}

ExportSheet exportSheet(const Request &request, const QDate &today, const LedgerTexts &texts,
                        ExportRowSource lines, bool hasLines)
{
    ExportSheet sheet;
    sheet.title = texts.accountName;
    sheet.periodRow = exportPeriodLine(request, today);
    for (const SheetColumn &column : SheetColumns) {
        ExportColumn exportColumn;
        exportColumn.heading = QString::fromLatin1(column.heading);
        exportColumn.width = column.width;
        exportColumn.kind = column.kind;
        sheet.columns.append(exportColumn);
    }
    // Row 5: the brought-forward captions under Description, Balance and Status.
    sheet.rows.append({QVariant(), QVariant(), QVariant(), texts.broughtForward.caption, QVariant(),
                       QVariant(), texts.broughtForward.amount, texts.broughtForward.side});
    // With no line, the sheet ends after the brought-forward row: the row source is left unused
    // and no totals are set. Otherwise the lines are handed over as a source, not read here, and
    // the totals go under Debit, Credit, Balance and Status as the texts the caller passed.
    if (hasLines) {
        sheet.moreRows = std::move(lines);
        sheet.totals = {QVariant(),       QVariant(),        QVariant(),    QVariant(),
                        texts.totalDebit, texts.totalCredit, texts.balance, texts.status};
    }
    return sheet;
}

// The dates are read as ISO text; one that cannot be read becomes an invalid QDate, which matters
// only when period is true.
Request request(const ReportParameters &p)
{
    Request request;
    request.accCode = p.value(QStringLiteral("accCode")).toLongLong();
    request.period = p.value(QStringLiteral("period")).toBool();
    request.from = QDate::fromString(p.value(QStringLiteral("from")).toString(), Qt::ISODate);
    request.to = QDate::fromString(p.value(QStringLiteral("to")).toString(), Qt::ISODate);
    return request;
}

ReportDefinition definition()
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    ReportDefinition report;
    report.caption = QStringLiteral("Accounts Ledgers");
    // Captures nothing and works from the parameters alone. The caller has to put the
    // brought-forward into openingBalance beforehand, as this query does not look for earlier
    // lines itself; without it the running balance starts at 0.
    report.query = [](const ReportParameters &p) {
        // The year comes first, then the company; both are int, so a swap would still compile.
        const CountingRules::Scope scope{p.value(QStringLiteral("fyId")).toInt(),
                                         p.value(QStringLiteral("companyId")).toInt()};
        return ledgerQuery(scope, request(p), p.value(QStringLiteral("openingBalance")).toDouble());
    };
    // The second entry of each column names a field that LinesSql returns, so renaming an alias
    // there means renaming it here and in SheetColumns.
    report.columns = {
        {QStringLiteral("    Date"),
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
         1095},
        {QStringLiteral("Reference No."), QStringLiteral("D1"), {}, {}, Alignment::Left, 1300},
        {QStringLiteral("Description"), QStringLiteral("Desc"), {}, {}, Alignment::Left, 4600},
        {QStringLiteral("           Debit"),
         QStringLiteral("Debit"),
         amount,
         {},
         Alignment::Right,
         1395},
        {QStringLiteral("          Credit"),
         QStringLiteral("Credit"),
         amount,
         {},
         Alignment::Right,
         1395},
        {QStringLiteral("         Balance"),
         QStringLiteral("Balance"),
         amount,
         {},
         Alignment::Right,
         1395},
        {QStringLiteral(" Status"), QStringLiteral("Status"), {}, {}, Alignment::Centre, 800},
    };
    // Debit and Credit are also the only fields countSql selects; a total on another column would
    // need that field added there.
    report.totals = {{QStringLiteral("Debit"), amount}, {QStringLiteral("Credit"), amount}};
    report.drillDown = ReportDrillDown::document();
    // The balances and captions are taken as ready texts from the parameters and not worked out
    // again, so the print-out agrees with what the window put there. Only the period line is built
    // here, from the request and the "today" parameter.
    report.printOut = [](const ReportPrint &print) {
        const ReportParameters &p = print.parameters;
        AccountPrintOuts::LedgerTexts texts;
        texts.code = p.value(QStringLiteral("accCode")).toString();
        texts.name = p.value(QStringLiteral("accName")).toString();
        texts.periodLine = printedPeriodLine(request(p), p.value(QStringLiteral("today")).toDate());
        texts.broughtForward = p.value(QStringLiteral("bfCaption")).toString();
        texts.broughtForwardAmount = p.value(QStringLiteral("bfAmount")).toString();
        texts.broughtForwardSide = p.value(QStringLiteral("bfSide")).toString();
        texts.closingBalance = p.value(QStringLiteral("closing")).toString();
        texts.closingSide = p.value(QStringLiteral("closingSide")).toString();
        return AccountPrintOuts::accLedger(AccountPrintOuts::signature(print.heading), texts,
                                           print.rows);
    };
    return report;
}

} // namespace meridex::AccountLedger

#include "reports/accounts/accountledger.h"

#include "base/formats.h"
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

// The period's lines with an amount; %1 is the date condition (empty for the whole year).
const QString LinesSql = QStringLiteral(
    "SELECT TranNo, TranDate, TranType, d1, TranRefLong, TranRefShort, AccCode, \"Desc\", "
    "Debit, Credit, ABS(Running) AS Balance, %2 AS Status, Serial, FYID, CompanyID, Posted, "
    "Cancel FROM ("
    "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, t.TranType AS TranType, t.D1 AS d1, "
    "IFNULL(k.Name, '') || ' No. ' || IFNULL(t.DocNo, '') AS TranRefLong, "
    "IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS TranRefShort, "
    "s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, s.Credit AS Credit, "
    "s.Serial AS Serial, t.FYID AS FYID, t.CompanyID AS CompanyID, t.Posted AS Posted, "
    "t.Cancel AS Cancel, "
    "? + SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER (ORDER BY t.TranDate, s.Serial "
    "ROWS UNBOUNDED PRECEDING) AS Running "
    "FROM TranType k INNER JOIN Transactions t ON k.TranType = t.TranType "
    "INNER JOIN SubTransactions s ON t.TranNo = s.TranNo "
    "WHERE s.AccCode = ? AND (s.Debit <> 0 OR s.Credit <> 0) %1AND %3)");

// The ledger's order; Serial is the line's key, so the order is complete.
const QString LinesOrder = QStringLiteral("TranDate, Serial");

// Brought-forward and the period's totals in one pass over the account's counted lines.
const QString SummarySql = QStringLiteral(
    "SELECT COUNT(CASE WHEN %1 THEN 1 END) AS EarlierLines, "
    "TOTAL(CASE WHEN %1 THEN IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) END) AS BroughtForward, "
    "COUNT(CASE WHEN %2 (s.Debit <> 0 OR s.Credit <> 0) THEN 1 END) AS Lines, "
    "TOTAL(CASE WHEN %2 1 THEN s.Debit END) AS TotalDr, "
    "TOTAL(CASE WHEN %2 1 THEN s.Credit END) AS TotalCr "
    "FROM Transactions t INNER JOIN SubTransactions s ON t.TranNo = s.TranNo "
    "WHERE s.AccCode = ? AND %3");

QString dateText(const QDate &date)
{
    return Formats::format(date, PeriodDate);
}

} // namespace

double Summary::closing() const
{
    return broughtForward.value_or(0.0) + totalDebit - totalCredit;
}

QString Summary::closingSide() const
{
    return lines > 0 ? BalanceSide::of(closing()) : QString();
}

std::optional<Summary> summarise(const Connection &connection, const CountingRules::Scope &scope,
                                 const Request &request, QString *error)
{
    QVariantList params;
    QString sql;
    if (request.period) {
        sql = SummarySql.arg(QStringLiteral("t.TranDate < ?"),
                             QStringLiteral("t.TranDate >= ? AND t.TranDate <= ? AND"),
                             documentCounts(QStringLiteral("t")));
        const QVariant from = sqlDate(request.from);
        const QVariant to = sqlDate(request.to);
        params = {from, from, from, to, from, to, from, to};
    } else {
        sql = SummarySql.arg(QStringLiteral("0"), QString(), documentCounts(QStringLiteral("t")));
    }
    params << request.accCode << CountingRules::scopeParams(scope);
    QSqlQuery query = connection.query(sql, params, error);
    if (!query.isActive() || !query.next())
        return std::nullopt;
    Summary summary;
    if (request.period && query.value(0).toInt() > 0)
        summary.broughtForward = query.value(1).toDouble();
    summary.lines = query.value(2).toInt();
    summary.totalDebit = query.value(3).toDouble();
    summary.totalCredit = query.value(4).toDouble();
    return summary;
}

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
    query.sql = LinesSql.arg(
        request.period ? QStringLiteral("AND t.TranDate >= ? AND t.TranDate <= ? ") : QString(),
        BalanceSide::sql(QStringLiteral("Running")), documentCounts(QStringLiteral("t")));
    query.params << openingBalance << request.accCode;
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
    query.countParams = query.params.mid(1); // all but the opening balance
    return query;
}

BroughtForwardCaptions broughtForwardCaptions(const Summary &summary)
{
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
    if (hasLines) {
        sheet.moreRows = std::move(lines);
        sheet.totals = {QVariant(),       QVariant(),        QVariant(),    QVariant(),
                        texts.totalDebit, texts.totalCredit, texts.balance, texts.status};
    }
    return sheet;
}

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
    report.query = [](const ReportParameters &p) {
        const CountingRules::Scope scope{p.value(QStringLiteral("fyId")).toInt(),
                                         p.value(QStringLiteral("companyId")).toInt()};
        return ledgerQuery(scope, request(p), p.value(QStringLiteral("openingBalance")).toDouble());
    };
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
    report.totals = {{QStringLiteral("Debit"), amount}, {QStringLiteral("Credit"), amount}};
    report.drillDown = ReportDrillDown::document();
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

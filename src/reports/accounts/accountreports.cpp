/*
 * Builds the ReportDefinition values behind the balance windows: caption, query, columns, totals
 * and drill-down, plus a workbook layout for the two trial balances. Nothing is read from the
 * database while a definition is built. Its lambdas run later with the report parameters, take
 * scope, dates, selection or filters out of them and pass these to TrialBalance or PartyBalances.
 * ordered() then splits the resulting SQL for the window. forPeriod() and partyBalances() share
 * periodColumns(), so both queries have to deliver the same eight fields as well as ODiff and
 * CDiff.
 */
#include "reports/accounts/accountreports.h"

#include "base/formats.h"
#include "base/rights.h"
#include "reports/accounts/accountselection.h"
#include "reports/accounts/balanceside.h"
#include "reports/accounts/trialbalance.h"

namespace meridex::AccountReports {

namespace {

// The part after the semicolon is for negative amounts, so -12.5 reads (12.50). The totals'
// pattern differs only by the blank before the bracket.
const QString WindowAmount = QStringLiteral("0.00;(0.00)");
const QString TotalAmount = QStringLiteral("0.00; (0.00)");
const QString SheetDate = QStringLiteral("mmmm dd, yyyy");

// A parameter that is absent converts to 0, so a missing "fyId" gives a scope with year 0 and
// raises no error here.
CountingRules::Scope scope(const ReportParameters &p)
{
    return {p.value(QStringLiteral("fyId")).toInt(), p.value(QStringLiteral("companyId")).toInt()};
}

// Takes an ISO text or a QDate value, since QVariant turns a QDate into ISO text. A missing or
// malformed value gives a null QDate, which is passed on unchecked to the query.
QDate date(const ReportParameters &p, const QString &name)
{
    return QDate::fromString(p.value(name).toString(), Qt::ISODate);
}

// The balance queries end in their order; the window reads the order apart.
ReportQuery ordered(const BoundQuery &query)
{
    // The match is exact: upper case, with one blank on each side and between the words. The query
    // has to contain this text, because the cut below is made where it is found.
    const QString order = QStringLiteral(" ORDER BY ");
    // The last occurrence is taken so that an ORDER BY inside a subquery stays in the SQL. "SELECT
    // a FROM t ORDER BY a" is split into "SELECT a FROM t" and "a", and the bound values are
    // handed on unchanged.
    const qsizetype at = query.sql.lastIndexOf(order);
    return {query.sql.left(at), query.params, query.sql.mid(at + order.size())};
}

ReportDrillDown ledgerOfRow()
{
    ReportDrillDown drill;
    drill.target = ReportDrillDown::Target::AccountLedger;
    // Names the query field that identifies the account, so every query used with this drill-down
    // has to return AccCode.
    drill.keyField = QStringLiteral("AccCode");
    return drill;
}

// The eight columns of the period balances, on screen and in the workbook.
void periodColumns(ReportDefinition &report)
{
    report.columns = {
        {QStringLiteral("  Account Code"),
         QStringLiteral("AccCode"),
         {},
         {},
         Alignment::Left,
         1300},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), {}, {}, Alignment::Left, 3600},
        {QStringLiteral("   Opening Balance"),
         QStringLiteral("OBalance"),
         WindowAmount,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral(" Status"), QStringLiteral("OStatus"), {}, {}, Alignment::Centre, 800},
        {QStringLiteral("           Debit"),
         QStringLiteral("Debits"),
         WindowAmount,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral("          Credit"),
         QStringLiteral("Credits"),
         WindowAmount,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral("   Closing Balance"),
         QStringLiteral("CBalance"),
         WindowAmount,
         {},
         Alignment::Right,
         1500},
        {QStringLiteral(" Status"), QStringLiteral("CStatus"), {}, {}, Alignment::Centre, 800},
    };
    // ODiff and CDiff are fields of the query without a column of their own. They get a function
    // in place of a pattern because their text carries the side too: a sum of -250 becomes "250.00
    // Credit ".
    report.totals = {{QStringLiteral("ODiff"), {}, BalanceSide::totalText},
                     {QStringLiteral("Debits"), TotalAmount},
                     {QStringLiteral("Credits"), TotalAmount},
                     {QStringLiteral("CDiff"), {}, BalanceSide::totalText}};
    // Replaces the whole drill-down, so a caller that wants to add to it has to do that after this
    // function has run.
    report.drillDown = ledgerOfRow();
}

} // namespace

ReportDefinition asOnDate()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Trial Balance");
    // The parameters are read when the query is asked for, not when the definition is made, so one
    // definition can serve runs with different dates and selections.
    report.query = [](const ReportParameters &p) {
        return ordered(TrialBalance::asOnDate(scope(p), AccountSelection::from(p),
                                              date(p, QStringLiteral("date"))));
    };
    report.columns = {
        {QStringLiteral("  Account Code"),
         QStringLiteral("AccCode"),
         {},
         {},
         Alignment::Left,
         1400},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), {}, {}, Alignment::Left, 4800},
        {QStringLiteral("               Debit"),
         QStringLiteral("Debits"),
         WindowAmount,
         {},
         Alignment::Right,
         1700},
        {QStringLiteral("              Credit"),
         QStringLiteral("Credits"),
         WindowAmount,
         {},
         Alignment::Right,
         1700},
    };
    report.totals = {{QStringLiteral("Debits"), TotalAmount},
                     {QStringLiteral("Credits"), TotalAmount}};
    report.drillDown = ledgerOfRow();
    // A reference, so the settings below land in the report that is returned; a copy would be
    // lost.
    ReportExport &sheet = report.exportLayout;
    sheet.title = QStringLiteral("Trial Balance");
    // The declared return type matters: with Qt's string builder switched on, + yields an
    // expression object that refers to temporaries, and this turns it into a QString before they
    // are gone.
    sheet.period = [](const ReportParameters &p) -> QString {
        return QStringLiteral("As On ")
               + Formats::format(date(p, QStringLiteral("date")), SheetDate);
    };
    sheet.columns = {
        {QStringLiteral("Acc Code"), QStringLiteral("AccCode"), 10},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), 40, ExportColumn::Kind::Text},
        {QStringLiteral("Debit"), QStringLiteral("Debits"), 12, ExportColumn::Kind::Amount},
        {QStringLiteral("Credit"), QStringLiteral("Credits"), 12, ExportColumn::Kind::Amount},
    };
    // Matched to the sheet's columns by position: A and B stay empty, C sums Debits and D sums
    // Credits. Adding or moving a column means changing this list as well.
    sheet.totals = {{}, {}, QStringLiteral("Debits"), QStringLiteral("Credits")};
    return report;
}

ReportDefinition forPeriod()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Trial Balance");
    report.query = [](const ReportParameters &p) {
        return ordered(TrialBalance::forPeriod(scope(p), AccountSelection::from(p),
                                               date(p, QStringLiteral("from")),
                                               date(p, QStringLiteral("to"))));
    };
    periodColumns(report);
    const ExportColumn::Kind amount = ExportColumn::Kind::Amount;
    ReportExport &sheet = report.exportLayout;
    sheet.title = QStringLiteral("Trial Balance");
    sheet.period = [](const ReportParameters &p) -> QString {
        return QStringLiteral("From ") + Formats::format(date(p, QStringLiteral("from")), SheetDate)
               + QStringLiteral(" To ") + Formats::format(date(p, QStringLiteral("to")), SheetDate);
    };
    sheet.columns = {
        {QStringLiteral("Acc Code"), QStringLiteral("AccCode"), 10},
        {QStringLiteral("Account Name"), QStringLiteral("AccName"), 40, ExportColumn::Kind::Text},
        {QStringLiteral("Opening Balance"), QStringLiteral("OBalance"), 12, amount},
        {QStringLiteral("Status"), QStringLiteral("OStatus"), 8, ExportColumn::Kind::Text},
        {QStringLiteral("Debit"), QStringLiteral("Debits"), 12, amount},
        {QStringLiteral("Credit"), QStringLiteral("Credits"), 12, amount},
        {QStringLiteral("Closing Balance"), QStringLiteral("CBalance"), 12, amount},
        {QStringLiteral("Status"), QStringLiteral("CStatus"), 8, ExportColumn::Kind::Text},
    };
    // One entry per sheet column, in the same order. The balance columns C and G total ODiff and
    // CDiff, not the OBalance and CBalance shown in their rows, and the two status columns have no
    // total.
    sheet.totals = {{},
                    {},
                    QStringLiteral("ODiff"),
                    {},
                    QStringLiteral("Debits"),
                    QStringLiteral("Credits"),
                    QStringLiteral("CDiff"),
                    {}};
    return report;
}

// Reads the parameters by key, so the result follows the order of the index list below, whatever
// order they were inserted in.
QList<PartyBalances::Filter> filters(const ReportParameters &parameters)
{
    using namespace PartyBalances::FilterIndex;
    QList<PartyBalances::Filter> ticked;
    for (int index : {PartyType, Employee, Sector, Department, MainRegion, SubRegion}) {
        // The key is the prefix and the index number, so index 6 is looked up as "filter6". An
        // absent key gives an invalid QVariant and the filter is left out, whereas 0 or an empty
        // text is a valid value and still counts as ticked.
        const QVariant value = parameters.value(QStringLiteral("filter") + QString::number(index));
        if (value.isValid())
            ticked.append({index, true, true, value});
    }
    return ticked;
}

// Only the caption and the query depend on the parties. The export layout is not touched and keeps
// its defaults.
ReportDefinition partyBalances(PartyBalances::Parties parties)
{
    ReportDefinition report;
    // There is no default branch, so a new kind of party needs a case here; without one the
    // caption stays empty.
    switch (parties) {
    case PartyBalances::Parties::Customers:
        report.caption = QStringLiteral("Customer Balances");
        break;
    case PartyBalances::Parties::Vendors: report.caption = QStringLiteral("Vendor Balances"); break;
    case PartyBalances::Parties::CashAndBank:
        report.caption = QStringLiteral("Cash & Bank Balances -- Liquidity Report");
        break;
    }
    // parties is captured by value because the lambda outlives this call.
    report.query = [parties](const ReportParameters &p) {
        return ordered(PartyBalances::query(scope(p), parties, date(p, QStringLiteral("from")),
                                            date(p, QStringLiteral("to")), filters(p)));
    };
    // Has to come before the right is set below, because it assigns a fresh drill-down and would
    // wipe the right out.
    periodColumns(report);
    // The ledgers' right comes before the row: a refused operator hears so on an empty list too.
    report.drillDown.rightBeforeRow = Rights::AccountsLedgers;
    return report;
}

} // namespace meridex::AccountReports

#include "domain/dayfigures.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "domain/reorder.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex::DayFigures {

namespace {

using CountingRules::documentCounts;
using CountingRules::scopeParams;

// The day's net sales: invoices with and without tax less sales returns.
const QString SalesSql =
    QStringLiteral("SELECT SUM(CASE WHEN Transactions.TranType = %1 THEN -Transactions.TrAmount "
                   "ELSE Transactions.TrAmount END) AS TotSales FROM Transactions "
                   "WHERE Transactions.TranType IN (%2) AND Transactions.TranDate = ? AND ")
        .arg(codeText(DocKind::SaleReturn),
             codeList({DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn}))
    + documentCounts();

// The balances of the four main types on a day, one row per main type (Level1ID): Opening
// (debits less credits before the day), Debits and Credits (on the day) and Lines (the counted
// lines up to the day). Whole months come from the running totals (AccountMonthTotals) and the
// day's month from its lines on the shorter side of the day: early in a month the months before
// plus the month's lines up to the day; late in a month the months up to the day's own less
// the lines from the day on (the day's lines are read either way). So the cost follows half a
// month's lines at most, and at a month's end only its last day's. The months are summed per
// account before the chart is read: the chart is looked up once an account, not once an account
// and month. Placeholders: FYID, CompanyID, the day's month ("yyyy-MM"); the day (three times),
// FYID, CompanyID and the first and last day (inclusive) of the lines read.
QString balancesSql(bool lateInMonth)
{
    return QStringLiteral(
               "SELECT A.Level1ID, TOTAL(X.Opening), TOTAL(X.Debits), TOTAL(X.Credits), "
               "TOTAL(X.Lines) FROM ("
               "SELECT M.AccCode AS AccCode, TOTAL(M.Debit - M.Credit) AS Opening, 0 AS Debits, "
               "0 AS Credits, TOTAL(M.Lines) AS Lines FROM AccountMonthTotals AS M "
               "WHERE M.FYID = ? AND M.CompanyID = ? AND M.Month ")
           + (lateInMonth ? QStringLiteral("<= ? GROUP BY M.AccCode UNION ALL SELECT S.AccCode, "
                                           "IFNULL(S.Credit, 0) - IFNULL(S.Debit, 0), ")
                          : QStringLiteral("< ? GROUP BY M.AccCode UNION ALL SELECT S.AccCode, "
                                           "CASE WHEN "
                                           "T.TranDate < ? THEN IFNULL(S.Debit, 0) - "
                                           "IFNULL(S.Credit, 0) ELSE 0 END, "))
           + QStringLiteral("CASE WHEN T.TranDate = ? THEN IFNULL(S.Debit, 0) ELSE 0 END, "
                            "CASE WHEN T.TranDate = ? THEN IFNULL(S.Credit, 0) ELSE 0 END, ")
           + (lateInMonth ? QStringLiteral("CASE WHEN T.TranDate > ? THEN -1 ELSE 0 END")
                          : QStringLiteral("1"))
           + QStringLiteral(
                 " FROM Transactions AS T INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                 "WHERE T.FYID = ? AND T.CompanyID = ? AND T.TranDate >= ? AND T.TranDate <= ? "
                 "AND T.Posted = 1 AND T.Cancel = 0"
                 ") AS X INNER JOIN AccLevel3 AS A ON A.AccCode = X.AccCode "
                 "WHERE A.Level1ID IN (%1) GROUP BY A.Level1ID")
                 .arg(codeList({AccountType::Cash, AccountType::Bank, AccountType::Customers,
                                AccountType::Suppliers}));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Adds one main type's row to its group; a group without any row stays null ("NIL").
void addTo(Balances &group, double opening, double debits, double credits)
{
    group.opening = group.opening.toDouble() + opening;
    group.debits = group.debits.toDouble() + debits;
    group.credits = group.credits.toDouble() + credits;
    group.current = group.opening.toDouble() + group.debits.toDouble() - group.credits.toDouble();
}

bool readBalances(const Connection &connection, const CountingRules::Scope &scope, const QDate &day,
                  Values &values, QString *error)
{
    const QVariantList inScope = scopeParams(scope);
    const QVariant date = sqlDate(day);
    const QDate monthStart(day.year(), day.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const bool lateInMonth = day.daysTo(monthEnd) < monthStart.daysTo(day);
    QVariantList params = inScope;
    params << day.toString(QStringLiteral("yyyy-MM")) << date << date << date;
    params += inScope;
    if (lateInMonth)
        params << date << sqlDate(monthEnd);
    else
        params << sqlDate(monthStart) << date;
    QString failure;
    QSqlQuery query = connection.query(balancesSql(lateInMonth), params, &failure);
    if (!query.isActive())
        return fail(error, failure);
    while (query.next()) {
        if (query.value(4).toDouble() < 0.5)
            continue; // no counted line of the type up to the day
        const int type = query.value(0).toInt();
        Balances &group = type == AccountType::Customers   ? values.customers
                          : type == AccountType::Suppliers ? values.vendors
                                                           : values.cashAndBanks;
        addTo(group, query.value(1).toDouble(), query.value(2).toDouble(),
              query.value(3).toDouble());
    }
    return true;
}

std::array<QString, 4> groupTexts(const Balances &b, bool vendorSigns, const QString &symbol,
                                  bool refused)
{
    if (refused)
        return {NotAllowedText, NotAllowedText, NotAllowedText, NotAllowedText};
    if (vendorSigns)
        return {valueText(b.opening, true, symbol), valueText(b.credits, false, symbol),
                valueText(b.debits, true, symbol), valueText(b.current, true, symbol)};
    return {valueText(b.opening, false, symbol), valueText(b.debits, false, symbol),
            valueText(b.credits, true, symbol), valueText(b.current, false, symbol)};
}

} // namespace

int rightOf(Group group)
{
    switch (group) {
    case Group::Sales: return 212;
    case Group::CashAndBanks: return 242;
    case Group::Customers: return 244;
    case Group::Vendors: return 246;
    }
    return 0;
}

std::optional<Values> compute(const Connection &connection, const CountingRules::Scope &scope,
                              const QDate &day, QString *error)
{
    Values values;
    QVariantList dayScope{sqlDate(day)};
    dayScope += scopeParams(scope);

    QString failure;
    QSqlQuery sales = connection.query(SalesSql, dayScope, &failure);
    if (!sales.isActive()) {
        fail(error, failure);
        return std::nullopt;
    }
    if (sales.next())
        values.sales = sales.value(0);

    if (!readBalances(connection, scope, day, values, error))
        return std::nullopt;

    const std::optional<int> below = Reorder::itemsBelowReorderCount(connection, scope, error);
    if (!below)
        return std::nullopt;
    values.itemsBelowReorder = *below;
    return values;
}

QString valueText(const QVariant &value, bool negate, const QString &currencySymbol)
{
    if (value.isNull() || !value.isValid())
        return NothingText;
    const double amount = value.toDouble();
    if (Money::isZero(amount))
        return NothingText;
    return currencySymbol + u' '
           + Formats::format(negate ? -amount : amount, QStringLiteral("#,##0;(#,##0)"));
}

Texts texts(const Values &values, const QString &currencySymbol, const Refusals &refused)
{
    Texts t;
    t.sales = refused.sales ? NotAllowedText : valueText(values.sales, false, currencySymbol);
    t.cashAndBanks = groupTexts(values.cashAndBanks, false, currencySymbol, refused.cashAndBanks);
    t.customers = groupTexts(values.customers, false, currencySymbol, refused.customers);
    t.vendors = groupTexts(values.vendors, true, currencySymbol, refused.vendors);
    t.belowReorder = QString::number(values.itemsBelowReorder) + QStringLiteral(" Items");
    return t;
}

} // namespace meridex::DayFigures

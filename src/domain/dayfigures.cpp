#include "domain/dayfigures.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "domain/reorder.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlError>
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

// The balances of the four main types on a day from the kept day totals by main type
// (AccountTypeDayTotals, platform/db/runningtotals.h): debits less credits of the days before
// (opening), the day's debits and credits, and the number of counted lines up to the day. One
// read of at most a year's days for each main type, whatever the lines the days hold.
// Placeholders: the day three times, FYID, CompanyID, the day.
QString balancesSql()
{
    return QStringLiteral("SELECT Level1ID, TOTAL(CASE WHEN Day < ? THEN Debit - Credit END), "
                          "TOTAL(CASE WHEN Day = ? THEN Debit END), "
                          "TOTAL(CASE WHEN Day = ? THEN Credit END), TOTAL(Lines) "
                          "FROM AccountTypeDayTotals WHERE FYID = ? AND CompanyID = ? "
                          "AND Level1ID IN (%1) AND Day <= ? GROUP BY Level1ID")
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
    const QVariant date = sqlDate(day);
    QVariantList params{date, date, date};
    params += scopeParams(scope);
    params << date;
    QString failure;
    QSqlQuery query = connection.query(balancesSql(), params, &failure);
    if (!query.isActive())
        return fail(error, failure);
    // Rows in the order of the main types' codes, so that a group adds its types in one order.
    while (query.next()) {
        if (query.value(4).toDouble() < 0.5)
            continue; // no counted line of the type up to the day
        const int type = query.value(0).toInt();
        Balances &group = type == AccountType::Customers   ? values.customers
                          : type == AccountType::Suppliers ? values.vendors
                                                           : values.cashAndBanks;
        // Kept by adding and subtracting: read to the cent.
        addTo(group, Money::roundCents(query.value(1).toDouble()),
              Money::roundCents(query.value(2).toDouble()),
              Money::roundCents(query.value(3).toDouble()));
    }
    if (query.lastError().isValid())
        return fail(error, query.lastError().text());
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

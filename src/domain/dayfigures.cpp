#include "domain/dayfigures.h"

#include "domain/formats.h"
#include "domain/money.h"
#include "domain/reorder.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"

#include <QSqlQuery>

namespace meridex::DayFigures {

namespace {

using CountingRules::documentCounts;
using CountingRules::scopeParams;

// The day's net sales: invoices with and without tax less sales returns.
const QString SalesSql =
    QStringLiteral("SELECT SUM(CASE WHEN Transactions.TranType = 35 THEN -Transactions.TrAmount "
                   "ELSE Transactions.TrAmount END) AS TotSales FROM Transactions "
                   "WHERE Transactions.TranType IN (31, 32, 35) AND Transactions.TranDate = ? AND ")
    + documentCounts();

// Per account of the group: debits and credits of the counted lines dated before (comparison
// "<") or up to and including ("<=") the day; accounts without lines count as zero.
QString accountTotals(const QString &comparison, const QString &prefix, const QString &accountTypes)
{
    return QStringLiteral("SELECT AccLevel3.AccCode AS AccCode, SUM(IFNULL(ABal.Debit, 0)) AS ")
        + prefix + QStringLiteral("Debits, SUM(IFNULL(ABal.Credit, 0)) AS ") + prefix
        + QStringLiteral("Credits, SUM(IFNULL(ABal.Debit, 0)) - SUM(IFNULL(ABal.Credit, 0)) AS ")
        + prefix
        + QStringLiteral("Diff FROM AccLevel3 LEFT JOIN (SELECT SubTransactions.AccCode AS AccCode, "
                         "SubTransactions.Debit AS Debit, SubTransactions.Credit AS Credit "
                         "FROM Transactions INNER JOIN SubTransactions "
                         "ON Transactions.TranNo = SubTransactions.TranNo WHERE Transactions.TranDate ")
        + comparison + QStringLiteral(" ? AND ") + documentCounts()
        + QStringLiteral(") AS ABal ON AccLevel3.AccCode = ABal.AccCode WHERE AccLevel3.Level1ID IN (")
        + accountTypes + QStringLiteral(") GROUP BY AccLevel3.AccCode");
}

// Placeholders: day, FYID, CompanyID (opening), then day, FYID, CompanyID (current).
QString balancesSql(const QString &accountTypes)
{
    return QStringLiteral("SELECT SUM(OBQry.ODiff) AS OBalance, SUM(CBQry.CDebits - OBQry.ODebits) AS Debits, "
                          "SUM(CBQry.CCredits - OBQry.OCredits) AS Credits, SUM(CBQry.CDiff) AS CBalance FROM (")
        + accountTotals(QStringLiteral("<"), QStringLiteral("O"), accountTypes)
        + QStringLiteral(") AS OBQry INNER JOIN (")
        + accountTotals(QStringLiteral("<="), QStringLiteral("C"), accountTypes)
        + QStringLiteral(") AS CBQry ON OBQry.AccCode = CBQry.AccCode");
}

const QString CashAndBanksSql = balancesSql(QStringLiteral("100, 110"));
const QString CustomersSql = balancesSql(QStringLiteral("120"));
const QString VendorsSql = balancesSql(QStringLiteral("210"));

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool readBalances(const Connection &connection, const QString &sql, const QVariantList &dayScope,
                  Balances &balances, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(sql, dayScope + dayScope, &failure);
    if (!query.isActive())
        return fail(error, failure);
    if (query.next())
        balances = {query.value(0), query.value(1), query.value(2), query.value(3)};
    return true;
}

std::array<QString, 4> groupTexts(const Balances &b, bool vendorSigns, const QString &symbol, bool refused)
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
    case Group::Sales:
        return 212;
    case Group::CashAndBanks:
        return 242;
    case Group::Customers:
        return 244;
    case Group::Vendors:
        return 246;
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

    if (!readBalances(connection, CashAndBanksSql, dayScope, values.cashAndBanks, error)
        || !readBalances(connection, CustomersSql, dayScope, values.customers, error)
        || !readBalances(connection, VendorsSql, dayScope, values.vendors, error))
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
    return currencySymbol + u' ' + Formats::format(negate ? -amount : amount, QStringLiteral("#,##0;(#,##0)"));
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

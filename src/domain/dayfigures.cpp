#include "domain/dayfigures.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "base/money.h"
#include "domain/reorder.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

#include <functional>
#include <map>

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

// The balances of the four main types on a day: debits less credits before the day (opening),
// the day's debits and credits, and the counted lines up to the day. Whole months come from the
// running totals (AccountMonthTotals) and the day's month from its lines on the shorter side of
// the day: early in a month the months before plus the month's lines before the day; late in a
// month the months up to the day's own less the lines after the day and, for the opening, the
// day's own. So the cost follows half a month's lines at most, and at a month's end only its last
// day's. Three sums by main type, each read once and none sorted with another's rows: the months
// (summed per account before the chart is read, so the chart is looked up once an account), the
// month's lines on the day's side, and the day's lines.

QString mainTypes()
{
    return codeList(
        {AccountType::Cash, AccountType::Bank, AccountType::Customers, AccountType::Suppliers});
}

// Placeholders: FYID, CompanyID, the day's month ("yyyy-MM").
QString monthsSql(bool lateInMonth)
{
    return QStringLiteral("SELECT A.Level1ID, TOTAL(X.Diff), TOTAL(X.Lines) FROM (SELECT "
                          "M.AccCode AS AccCode, TOTAL(M.Debit - M.Credit) AS Diff, "
                          "TOTAL(M.Lines) AS Lines FROM AccountMonthTotals AS M WHERE M.FYID = ? "
                          "AND M.CompanyID = ? AND M.Month %1 ? GROUP BY M.AccCode) AS X INNER "
                          "JOIN AccLevel3 AS A ON A.AccCode = X.AccCode WHERE A.Level1ID IN (%2) "
                          "GROUP BY A.Level1ID")
        .arg(lateInMonth ? QStringLiteral("<=") : QStringLiteral("<"), mainTypes());
}

// The counted lines by main type: debits, credits (each empty counting as 0) and their number.
// %1 the dates. Placeholders: FYID, CompanyID, then the dates' values.
QString linesSql(const QString &dates)
{
    return QStringLiteral("SELECT A.Level1ID, TOTAL(S.Debit), TOTAL(S.Credit), COUNT(*) FROM "
                          "Transactions AS T INNER JOIN SubTransactions AS S ON S.TranNo = "
                          "T.TranNo INNER JOIN AccLevel3 AS A ON A.AccCode = S.AccCode WHERE "
                          "T.FYID = ? AND T.CompanyID = ? AND %1 AND T.Posted = 1 AND T.Cancel = 0 "
                          "AND A.Level1ID IN (%2) GROUP BY A.Level1ID")
        .arg(dates, mainTypes());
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

// One main type's sums as its three reads add up.
struct TypeSums
{
    double opening = 0;
    double debits = 0;
    double credits = 0;
    double lines = 0;
};

bool readBalances(const Connection &connection, const CountingRules::Scope &scope, const QDate &day,
                  Values &values, QString *error)
{
    const QVariantList inScope = scopeParams(scope);
    const QVariant date = sqlDate(day);
    const QDate monthStart(day.year(), day.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const bool lateInMonth = day.daysTo(monthEnd) < monthStart.daysTo(day);
    std::map<int, TypeSums> types; // by main type, in the order of their codes
    QString failure;
    // Each read adds its rows: (main type, sums) with the columns of each query.
    const auto read = [&](const QString &sql, const QVariantList &params,
                          const std::function<void(TypeSums &, const QSqlQuery &)> &add) {
        QSqlQuery query = connection.query(sql, params, &failure);
        if (!query.isActive())
            return false;
        while (query.next())
            add(types[query.value(0).toInt()], query);
        return true;
    };
    const bool ok =
        read(monthsSql(lateInMonth),
             inScope + QVariantList{day.toString(QStringLiteral("yyyy-MM"))},
             [](TypeSums &sums, const QSqlQuery &row) {
                 sums.opening += row.value(1).toDouble();
                 sums.lines += row.value(2).toDouble();
             })
        && (lateInMonth
                // The lines after the day are in the months read, not yet on the day.
                ? read(linesSql(QStringLiteral("T.TranDate > ? AND T.TranDate <= ?")),
                       inScope + QVariantList{date, sqlDate(monthEnd)},
                       [](TypeSums &sums, const QSqlQuery &row) {
                           sums.opening -= row.value(1).toDouble() - row.value(2).toDouble();
                           sums.lines -= row.value(3).toDouble();
                       })
                : read(linesSql(QStringLiteral("T.TranDate >= ? AND T.TranDate < ?")),
                       inScope + QVariantList{sqlDate(monthStart), date},
                       [](TypeSums &sums, const QSqlQuery &row) {
                           sums.opening += row.value(1).toDouble() - row.value(2).toDouble();
                           sums.lines += row.value(3).toDouble();
                       }))
        && read(linesSql(QStringLiteral("T.TranDate = ?")), inScope + QVariantList{date},
                [lateInMonth](TypeSums &sums, const QSqlQuery &row) {
                    sums.debits += row.value(1).toDouble();
                    sums.credits += row.value(2).toDouble();
                    // Late in the month the day's lines are in the months read: not before it.
                    if (lateInMonth)
                        sums.opening -= row.value(1).toDouble() - row.value(2).toDouble();
                    else
                        sums.lines += row.value(3).toDouble();
                });
    if (!ok)
        return fail(error, failure);
    for (const auto &[type, sums] : types) {
        if (sums.lines < 0.5)
            continue; // no counted line of the type up to the day
        Balances &group = type == AccountType::Customers   ? values.customers
                          : type == AccountType::Suppliers ? values.vendors
                                                           : values.cashAndBanks;
        addTo(group, sums.opening, sums.debits, sums.credits);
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

#pragma once

#include "domain/countingrules.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace meridex {
class Connection;
}

// The welcome window's day figures: what is computed for one day, and how each figure is shown.
namespace meridex::DayFigures {

// The groups of the panel, each guarded by one report right.
enum class Group { Sales, CashAndBanks, Customers, Vendors };
int rightOf(Group group); // 212, 242, 244, 246

// Debits less credits of the account lines of the group's accounts: before the day (opening),
// on the day (debits, credits) and up to and including the day (current). Null when no account
// of the group has a counted line up to the day (shown as "NIL", as a zero is).
struct Balances
{
    QVariant opening;
    QVariant debits;
    QVariant credits;
    QVariant current;
};

struct Values
{
    QVariant sales; // invoices (31, 32) less returns (35) of the day; null when there is none
    Balances cashAndBanks;     // main types 100 and 110
    Balances customers;        // main type 120
    Balances vendors;          // main type 210
    int itemsBelowReorder = 0; // independent of the day
};

// Computes the figures for day over the counted documents of the year and company: the day's
// documents and the kept day totals of the main types (platform/db/runningtotals.h), so that the
// cost does not grow with the lines.
// nullopt on a database error (*error says why).
std::optional<Values> compute(const Connection &connection, const CountingRules::Scope &scope,
                              const QDate &day, QString *error = nullptr);

// One value label: "NIL" for a null or zero value, otherwise the currency symbol, a blank and
// the value (negated when asked) as "#,##0;(#,##0)".
QString valueText(const QVariant &value, bool negate, const QString &currencySymbol);

// The fourteen label texts. Each group is shown in its own signs: cash, banks and customers
// with debits positive, vendors with credits positive. A group whose right is refused shows
// "N.A." in all its labels.
struct Texts
{
    QString sales;
    std::array<QString, 4> cashAndBanks; // opening, receipts, payments, current
    std::array<QString, 4> customers;    // opening, sales, receipts, current
    std::array<QString, 4> vendors;      // opening, purchases, payments, current
    QString belowReorder;                // "N Items"
};

struct Refusals
{
    bool sales = false;
    bool cashAndBanks = false;
    bool customers = false;
    bool vendors = false;
};

Texts texts(const Values &values, const QString &currencySymbol, const Refusals &refused);

inline const QString NotAllowedText = QStringLiteral("N.A.");
inline const QString NothingText = QStringLiteral("NIL");

} // namespace meridex::DayFigures

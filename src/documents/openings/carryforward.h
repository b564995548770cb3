#pragma once

#include "domain/countingrules.h"
#include "documents/common/documentqueries.h"

#include <QString>
#include <optional>

namespace meridex {

class Connection;

// Carrying another financial year's closing position into the opening document of the year
// in use (OpeningFYAcc, OpeningFYInv). Every run only adds rows to the opening document, all
// of them in one transaction; nothing already there changes.
namespace CarryForward {

QString yearTitle();          // "Financial Year"
QString unknownYearMessage(); // "Select correct financial year."
QString sameYearMessage();    // "Opening balances cannot be imported to the same financial year."

// Every financial year, by abbreviation: FYID, Abbreviation.
QString yearsSql();
// The same as list entries (key FYID, name Abbreviation).
std::optional<QList<ListEntry>> years(const Connection &connection, QString *error = nullptr);

// Adds the account 32001001 "Accumulated Profit & Loss" (a system account under main type
// 320 and sub type 32001) when the chart does not hold it. False with *error on a database
// error.
bool ensureProfitAccount(Connection &connection, QString *error = nullptr);

// Where the rows go: the opening document of the year and company in use.
struct Target
{
    qint64 tranNo = 0;
    CountingRules::Scope scope; // the year in use and the company
};

struct AccountsCarried
{
    int lines = 0;    // account lines, the profit line included
    int invoices = 0; // open invoices (AgingDr)
    int bills = 0;    // open bills (AgingCr)
};

// Carries the company's accounts from fromYear (counted documents only) into the target, the
// year's closing stock first valued as the balance reports value it, as the year's documents
// stand now (ClosingStock::revalueYear: at the year's end, the year's closing-stock document
// put under the company), so that the inventory and the profit carried never take a figure an
// earlier report left:
//  - per balance-sheet account with lines in that year, its net balance (debit when 0 or
//    more, credit otherwise), the closing inventory 13001001 as 50001001 "Opening Inventory";
//  - one credit line on 32001001 with the year's profit (income less expenses, the closing
//    stock's credit included; negative for a loss, empty when the year has no
//    income-statement lines);
//  - per invoice and per bill with a balance above 0, one kind-11 open item numbered and dated
//    as it, for its remaining balance, with nothing settled.
// Refuses fromYear equal to the target's year (sameYearMessage), and a year without its
// closing-stock document. nullopt with *error when nothing was written.
std::optional<AccountsCarried> accounts(Connection &connection, int fromYear, const Target &target,
                                        QString *error = nullptr);

// Carries the company's stock at the end of fromYear into the target: per item (outside the
// Services category), location, batch and expiry with counted stock lines, one stock-in line
// of the balance (zero and negative ones included) at the item's ValuationCost2 as the year's
// documents stand now (ClosingStock::refreshYearCosts, the costs the accounts carry values the
// closing stock at, never those an earlier run left), numbered 0, without discount or tax. A
// batch typed in other letters on later documents is one batch, carried in the letters it first
// came in with that year (the year's opening stock's, else its first bill's or other intake's,
// by date, number and line).
// Rate and values are stored to four places: the lines' values add up to the Opening Inventory
// the accounts carry brings but for that rounding. The catalogue keeps fromYear's costs; the
// year in use's windows that price at them recompute their own when they open. Refuses fromYear
// equal to the target's year, and a year not in the file. Returns the number of lines; nullopt
// with *error when nothing was written.
std::optional<int> stock(Connection &connection, int fromYear, const Target &target,
                         QString *error = nullptr);

} // namespace CarryForward
} // namespace meridex

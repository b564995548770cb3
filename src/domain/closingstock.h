#pragma once

#include "domain/countingrules.h"

#include <QDate>
#include <QString>

#include <optional>

namespace meridex {

class Connection;

// The year's closing-stock document (kind 51, one per financial year, found by year alone) and
// the value of the stock on hand that the balance reports write onto its two lines: the debit
// of 13001001 and the credit of 50001006.
namespace ClosingStock {

// Which stored cost prices the stock: ValuationCost1 (average before a period) or
// ValuationCost2 (average up to the report date, or the manual cost).
enum class Cost { Opening, Closing };

// The value of the stock on hand: per item (services left out) the quantity of its counted
// lines (posted, uncancelled, moving stock, of the year and company; receipts less issues, every
// kind alike) times its cost; an empty cost counts as 0. With Cost::Closing the lines dated on or
// before date count, with Cost::Opening those dated before it.
std::optional<double> stockValue(const Connection &connection, const CountingRules::Scope &scope,
                                 const QDate &date, Cost cost, QString *error = nullptr);

// Dates the year's closing-stock document at date, puts it under the scope's company (whose
// books it then counts in) and writes amount onto both its lines. Fails (with *error) when the
// year has no such document.
bool write(Connection &connection, const CountingRules::Scope &scope, const QDate &date,
           double amount, QString *error = nullptr);

// What the trial balances and the balance sheet run before reading the accounts: the average
// costs recomputed for costStart .. reportDate, then the closing-stock document dated at the
// report date and valued at the stock on hand at that date. One transaction: on failure nothing
// is written and *error says why. *value receives the value written.
bool revalue(Connection &connection, const CountingRules::Scope &scope, const QDate &costStart,
             const QDate &reportDate, QString *error = nullptr, double *value = nullptr);

// What carrying a year's accounts forward runs before reading them: revalue over the whole year
// (the year's start .. its end), so that the closing stock carried is the stock as the year's
// documents stand now, never a figure an earlier report left. Refused (*error) for a year that
// is not in the file.
bool revalueYear(Connection &connection, const CountingRules::Scope &scope,
                 QString *error = nullptr);

// What carrying a year's stock forward runs before reading the items' costs: the average costs
// recomputed over the whole year (refreshAverageCosts, the year's start .. its end), the costs
// revalueYear values the closing stock at, so that the stock carried is valued as the accounts
// carry the closing stock. Leaves the catalogue with the year's costs, as the year's balance
// reports do. Refused (*error) for a year that is not in the file.
bool refreshYearCosts(Connection &connection, const CountingRules::Scope &scope,
                      QString *error = nullptr);

// What the income statement runs: the average costs for start .. end, then the document dated
// at end and carrying the change in stock value over the period (the value at end less the
// value before start at the opening costs). One transaction; *change receives the amount.
bool writeChange(Connection &connection, const CountingRules::Scope &scope, const QDate &start,
                 const QDate &end, QString *error = nullptr, double *change = nullptr);

} // namespace ClosingStock
} // namespace meridex

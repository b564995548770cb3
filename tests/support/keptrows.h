#pragma once

#include "domain/countingrules.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace meridex {

class Connection;
namespace RunningTotals {
struct Derived;
}

// A running total's rows (runningtotals.h) as text in key order, a row a line of values joined
// by '|': codes in capitals, figures rounded to 4 places, rows whose figures are all zero left
// out, so that totals kept by adding and subtracting compare equal to totals summed at once.
QStringList keptRows(const Connection &connection, const QString &table);

// What the table should hold: its rows as keptRows() shows them after refilling it from the
// lines as they stand (Derived::fillSql), in a transaction that is rolled back. *error says why
// the refill failed.
QStringList recomputedRows(Connection &connection, const RunningTotals::Derived &derived,
                           QString *error);

// Open items as text, an item a line of its fields joined by '|', amounts to the cent, so that the
// kept open items and those the rows' groups give compare equal.
QString openItemText(const CountingRules::OpenItem &item);

// The open items as the program reads them (the kept balances), of the year or of one party.
QStringList keptOpenItems(const Connection &connection, const CountingRules::Scope &scope,
                          CountingRules::Side side, std::optional<qint64> party = {});

// The open items the settlement rows give: their groups (CountingRules::openBalancesSql), the
// open ones in the list's order.
QStringList groupedOpenItems(const Connection &connection, const CountingRules::Scope &scope,
                             CountingRules::Side side, std::optional<qint64> party = {});

} // namespace meridex

#pragma once

#include <QString>
#include <QStringList>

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

} // namespace meridex

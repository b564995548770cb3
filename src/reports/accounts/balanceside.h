#pragma once

#include <QString>

// How the ledgers and balances show a balance (debits less credits): its absolute amount and a
// side, "Debit" for 0 or more and "Credit" below 0. The side is decided on the amount rounded to
// the cent, so that the noise of summed doubles never shows as "0.00 Credit".
namespace meridex::BalanceSide {

QString of(double balance);

// The same rule as an SQL expression over a numeric expression.
QString sql(const QString &expression);

// A balance in a cents comparison: true when it rounds to 0.00.
QString isZeroSql(const QString &expression);

// The totals boxes of the balance windows: the amount formatted "0.00; (0.00)" followed by
// "  Debit " (0 or more) or, for a negative total, its absolute value followed by " Credit ".
QString totalText(double total);

} // namespace meridex::BalanceSide

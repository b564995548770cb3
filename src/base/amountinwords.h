#pragma once

#include <QString>

namespace meridex {

// The amount in English words as documents store and print it, without the currency name and
// without " only.": "one thousand, two hundred thirty-four and 56/100".
//
// The amount is first rounded to the cent, so the fraction is always 00 to 99 ("5.999" is
// "six and 00/100"). A negative amount is worded as its absolute value after "minus ".
// Amounts of 10^15 and above (the scale words end at trillion), and values that are not
// numbers, give "#Error#".
QString amountInWords(double amount);

// The words a document keeps and prints for an amount: amountInWords(amount), then " only.". A
// figure beyond Money::Limit, which no document keeps (its save is refused), or no number, is
// never worded (nor shown as "#Error#"): its words name the limit instead, "Beyond
// 10,000,000,000,000.00, the most an amount may be.".
QString documentWords(double amount);
// The same as a window shows it under its totals: the currency name, a blank and
// documentWords(amount); the words naming the limit alone for a figure beyond it.
QString shownDocumentWords(const QString &currencyName, double amount);

} // namespace meridex

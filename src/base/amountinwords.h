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

} // namespace meridex

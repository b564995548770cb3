#pragma once

#include <QtGlobal>

namespace meridex {

// The one home of money arithmetic. Amounts are doubles, rounded when they are written and
// compared in whole cents; never compare two raw doubles.
//
// Every rounding first decides whether the scaled value lies on a half within a small relative
// tolerance, so that binary noise (1.005 * 100 == 100.49999999999999) does not move a half to
// the wrong side.
namespace Money {

enum class Halves { AwayFromZero, ToEven };

// Rounds to the given number of decimals (0 to 9) with the given rule for halves.
double round(double value, int decimals, Halves halves = Halves::AwayFromZero);

double roundCents(double value);  // 2 decimals, halves away from zero (as amounts are shown)
double roundWhole(double value);  // whole unit, halves to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2
double roundStored(double value); // 4 decimals, halves away from zero: what is written to the file

qint64 toCents(double value);        // the amount in whole cents, rounded as roundCents
bool equalCents(double a, double b); // equal when both round to the same cent
bool isZero(double value);           // rounds to 0.00

} // namespace Money
} // namespace meridex

#pragma once

#include <QtGlobal>

#include <compare>
#include <optional>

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

// The largest amount, either side of zero, that is converted to whole cents. Up to it a double
// holds an amount in cents to an eighth of a cent, so every cent is told exactly; beyond it the
// cents blur, and past 9.2e16 they no longer fit a 64-bit integer at all. A figure beyond it is
// refused wherever it would be taken or saved.
constexpr double Limit = 1e13; // 10,000,000,000,000.00
// Whether value is finite and, rounded to the cent, within Limit either side of zero.
bool inRange(double value);

// The amount in whole cents, rounded as roundCents; nullopt when it is not inRange (infinite, not
// a number, or beyond Limit): no value is ever cast outside what the integer holds.
std::optional<qint64> toCents(double value);
// Compares two amounts in whole cents. A value beyond Limit compares by its size (1e20 is above
// every amount, -1e20 below), infinities as such; a value that is not a number is unordered, so
// that every comparison with it is false.
std::partial_ordering compare(double a, double b);
bool equalCents(double a, double b); // both inRange and rounding to the same cent
bool isZero(double value);           // inRange and rounding to 0.00

} // namespace Money
} // namespace meridex

#include "base/money.h"

#include <algorithm>
#include <cmath>

namespace meridex::Money {

namespace {

constexpr double powersOfTen[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Rounds a scaled value to a whole number. A value within 1e-9, or within a relative 1e-13 for
// large values, of a half counts as that half, which absorbs the error of the binary scaling.
// The tolerance never passes a hundredth of a unit: a relative one alone would reach a whole
// half at 5e12 and take whole amounts (50,000,000,000.00 in cents) for halves. Up to 1e15 (10^13
// in cents) a double holds the scaled value to an eighth, so a whole amount stays whole.
double roundScaled(double scaled, Halves halves)
{
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    const double tolerance = std::min(0.01, std::max(1e-9, 1e-13 * std::fabs(scaled)));
    if (std::fabs(fraction - 0.5) <= tolerance) {
        if (halves == Halves::ToEven)
            return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
        return scaled < 0 ? floor : floor + 1.0;
    }
    return fraction < 0.5 ? floor : floor + 1.0;
}

} // namespace

double round(double value, int decimals, Halves halves)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 9);
    const double factor = powersOfTen[decimals];
    const double rounded = roundScaled(value * factor, halves) / factor;
    return rounded == 0.0 ? 0.0 : rounded; // no negative zero
}

double roundCents(double value)
{
    return round(value, 2);
}
double roundWhole(double value)
{
    return round(value, 0, Halves::ToEven);
}
double roundStored(double value)
{
    return round(value, 4);
}

std::optional<qint64> toCents(double value)
{
    constexpr double LimitCents = Limit * 100; // 1e15, exact in a double
    if (!std::isfinite(value))
        return std::nullopt;
    const double cents = roundScaled(value * 100.0, Halves::AwayFromZero);
    if (std::fabs(cents) > LimitCents)
        return std::nullopt;
    return static_cast<qint64>(cents); // a whole number within LimitCents: the cast is exact
}

bool inRange(double value)
{
    return toCents(value).has_value();
}

std::partial_ordering compare(double a, double b)
{
    const std::optional<qint64> centsA = toCents(a);
    const std::optional<qint64> centsB = toCents(b);
    if (centsA && centsB)
        return *centsA <=> *centsB;
    return a <=> b; // beyond the limit by size; NaN unordered
}

bool equalCents(double a, double b)
{
    const std::optional<qint64> centsA = toCents(a);
    return centsA && centsA == toCents(b);
}

bool isZero(double value)
{
    return toCents(value) == std::optional<qint64>(0);
}

} // namespace meridex::Money

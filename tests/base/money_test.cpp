/*
 * Checks how Money rounds, converts and compares amounts held as double. Tables of inputs and
 * results go through whole, cent and stored rounding, then through toCents, on whose result
 * equality, the zero test and ordering are expected to agree. The cases sit at halves, where
 * binary fractions fall slightly off the decimal figure, and at the limit of 1e13, above which
 * toCents gives an empty optional instead of a number.
 */
#include "base/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace meridex;

namespace {

struct RoundCase
{
    double value;
    double expected;
};

} // namespace

TEST(Money, RoundWholeTakesHalvesToEven)
{
    // A half goes to the even neighbour, so 2.5 and 1.5 both give 2, while 2.5001 is past the half
    // and gives 3. EXPECT_EQ takes -0.0 and 0.0 as equal, so the -0.4 case does not check the sign
    // of the zero.
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.4, 0},
        {12.5, 12},
        {13.5, 14},
        {1e9 + 0.5, 1e9},
        // Binary noise must not move a half: 0.125 * 100 and 1.005 * 100 are halves.
        {0.125 * 100, 12},
        {1.005 * 1000 / 10, 100},
        {0.145 * 100, 14},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Money::roundWhole(c.value), c.expected) << c.value;
}

TEST(Money, RoundCentsAndStoredTakeHalvesAwayFromZero)
{
    // As a double, 1.005 lies slightly below the decimal half, and multiplying by 100 and rounding
    // plainly would give 1.00. The expected 1.01 needs a tolerance, which 1.0049 keeps narrow: it
    // must stay 1.00.
    const RoundCase cents[] = {
        {1.005, 1.01}, {1.015, 1.02},  {2.675, 2.68}, {-1.005, -1.01},  {0.125, 0.13},
        {1.004, 1.00}, {1.0049, 1.00}, {-0.004, 0.0}, {10.1 * 3, 30.3}, {1234567.895, 1234567.9},
    };
    for (const auto &c : cents)
        EXPECT_DOUBLE_EQ(Money::roundCents(c.value), c.expected) << c.value;

    // Stored amounts keep four decimals, so the half lies in the fifth: 1.00005 becomes 1.0001.
    const RoundCase stored[] = {
        {1.00005, 1.0001}, {-1.00005, -1.0001}, {0.12344, 0.1234}, {2.5, 2.5}};
    for (const auto &c : stored)
        EXPECT_DOUBLE_EQ(Money::roundStored(c.value), c.expected) << c.value;

    // The sign bit is read directly because -0.0 compares equal to 0.0.
    EXPECT_FALSE(std::signbit(Money::roundCents(-0.001))) << "no negative zero";
}

TEST(Money, ComparesInCents)
{
    EXPECT_EQ(Money::toCents(12.345), 1235);
    EXPECT_EQ(Money::toCents(-12.345), -1235);
    EXPECT_EQ(Money::toCents(0.1 + 0.2), 30);
    // 200,000,000,000 cents do not fit in 32 bits, so the count has to be 64-bit throughout.
    EXPECT_EQ(Money::toCents(2000000000.0), 200000000000);
    EXPECT_EQ(Money::toCents(5000000.0), 500000000);
    EXPECT_EQ(Money::toCents(1234567.005), 123456701);

    EXPECT_TRUE(Money::equalCents(0.1 + 0.2, 0.3));
    // Both sides are rounded before they are compared: 100.004 gives 10000 cents and matches,
    // 100.005 gives 10001 and does not.
    EXPECT_TRUE(Money::equalCents(100.004, 100.0));
    EXPECT_FALSE(Money::equalCents(100.005, 100.0));
    EXPECT_FALSE(Money::equalCents(-0.01, 0.01));

    EXPECT_TRUE(Money::isZero(0.004));
    EXPECT_TRUE(Money::isZero(-0.0049));
    EXPECT_FALSE(Money::isZero(0.005));
    // The sum leaves a tiny nonzero remainder, since 3 * 0.1 is not exactly 0.3 in binary.
    EXPECT_TRUE(Money::isZero(1e-12 - 1e-12 + 3 * 0.1 - 0.3));
}

// Sums up to 10^13 keep their cents: the half tolerance must never take a whole amount for a
// half (50,000,000,000.00 once came out as 50,000,000,000.01).
TEST(Money, LargeSumsRoundExactly)
{
    const RoundCase cents[] = {
        {5e10, 5e10},
        {1e13, 1e13},
        {9999999999999.99, 9999999999999.99},
        {12345678901.23, 12345678901.23},
        {-50000000000.0, -50000000000.0},
        {50000000000.005, 50000000000.01},
        {50000000000.004, 50000000000.0},
        {3e11 + 0.1 + 0.2, 300000000000.3},
    };
    for (const auto &c : cents) {
        EXPECT_EQ(Money::roundCents(c.value), c.expected) << std::fixed << c.value;
        // Multiplying by 100 can land just beside a whole number, so llround settles the expected
        // count of cents.
        EXPECT_EQ(Money::toCents(c.value), std::optional(qint64(std::llround(c.expected * 100))))
            << std::fixed << c.value;
    }
    // Both figures are odd, so taking either for a half would move it to an even neighbour. The
    // second is 2^52 - 1, where adjacent doubles are only 0.5 apart.
    EXPECT_EQ(Money::roundWhole(5e12 + 1), 5e12 + 1);
    EXPECT_EQ(Money::roundWhole(4503599627370495.0), 4503599627370495.0);
}

// A value beyond the limit, infinite or no number is converted to no cents at all (never cast
// outside the integer, which the language leaves undefined): it equals nothing, is not zero, and
// compares by its size, a value that is no number with nothing.
TEST(Money, ValuesBeyondTheLimitHaveNoCents)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value;
        std::optional<qint64> cents;
        std::partial_ordering againstLimit; // compare(value, Money::Limit)
    };
    // The limit applies after rounding to cents: 10000000000000.004 still gives 10^15 cents and
    // equals the limit, while a full cent more has no cents.
    const Case cases[] = {
        {1e13, 1000000000000000, std::partial_ordering::equivalent}, // the largest taken
        {-1e13, -1000000000000000, std::partial_ordering::less},
        {10000000000000.004, 1000000000000000, std::partial_ordering::equivalent},
        {10000000000000.01, std::nullopt, std::partial_ordering::greater}, // just above
        {-10000000000000.01, std::nullopt, std::partial_ordering::less},
        {92233720368547.0, std::nullopt, std::partial_ordering::greater},
        {1e20, std::nullopt, std::partial_ordering::greater},
        {-1e20, std::nullopt, std::partial_ordering::less},
        {1e300, std::nullopt, std::partial_ordering::greater},
        {inf, std::nullopt, std::partial_ordering::greater},
        {-inf, std::nullopt, std::partial_ordering::less},
        {nan, std::nullopt, std::partial_ordering::unordered},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::toCents(c.value), c.cents);
        EXPECT_EQ(Money::inRange(c.value), c.cents.has_value());
        EXPECT_EQ(Money::compare(c.value, Money::Limit), c.againstLimit);
        // Without cents a value does not equal even itself, so comparing two empty optionals with
        // == would give the wrong answer here.
        EXPECT_EQ(Money::equalCents(c.value, c.value), c.cents.has_value());
        EXPECT_FALSE(Money::isZero(c.value));
        if (!c.cents) {
            EXPECT_FALSE(Money::equalCents(c.value, 2 * c.value)) << "two figures beyond the limit";
            EXPECT_FALSE(Money::equalCents(c.value, 0));
        }
    }
    EXPECT_EQ(Money::compare(nan, 0), std::partial_ordering::unordered);
    // Ordering works on cents too: 0.004 and -0.004 both round to 0, but 0.005 becomes one cent.
    EXPECT_EQ(Money::compare(0.004, -0.004), std::partial_ordering::equivalent);
    EXPECT_EQ(Money::compare(0.005, 0), std::partial_ordering::greater);
}

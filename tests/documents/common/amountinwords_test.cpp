/*
 * Pins the English wording of money amounts by running tables of figures through three functions.
 * amountInWords is checked for grouping, cents, sign and its error text, then documentWords and
 * shownDocumentWords for the tighter limit a document has. The tests share no state, so each can
 * run alone.
 */
#include "base/amountinwords.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

struct WordsCase
{
    double amount;
    const char *words;
};

TEST(AmountInWords, WordsEveryAmountAsDocumentsStoreIt)
{
    // Commas separate the thousands groups and "and" comes only before the cents, so 1001 reads
    // "one thousand, one and 00/100". 1.005 is stored as a double slightly below that value, yet
    // must still round up to 01. -0.001 rounds to zero and so loses its "minus".
    const WordsCase cases[] = {
        {0, "zero and 00/100"},
        {0.5, "zero and 50/100"},
        {0.05, "zero and 05/100"},
        {7, "seven and 00/100"},
        {10, "ten and 00/100"},
        {15, "fifteen and 00/100"},
        {20, "twenty and 00/100"},
        {21, "twenty-one and 00/100"},
        {100, "one hundred and 00/100"},
        {115, "one hundred fifteen and 00/100"},
        {1000, "one thousand and 00/100"},
        {1001, "one thousand, one and 00/100"},
        {1010, "one thousand, ten and 00/100"},
        {1020, "one thousand, twenty and 00/100"},
        {1234.56, "one thousand, two hundred thirty-four and 56/100"},
        {100000, "one hundred thousand and 00/100"},
        {200019, "two hundred thousand, nineteen and 00/100"},
        {1500000, "one million, five hundred thousand and 00/100"},
        {1000500, "one million, five hundred and 00/100"},
        {2000000000, "two billion and 00/100"},
        {999999999999999.0,
         "nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine hundred "
         "ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and "
         "00/100"},
        // Rounded to the cent before wording: the fraction never reads 100/100.
        {5.999, "six and 00/100"},
        {1.005, "one and 01/100"},
        {19.995, "twenty and 00/100"},
        // Negative amounts say so.
        {-150, "minus one hundred fifty and 00/100"},
        {-0.25, "minus zero and 25/100"},
        {-0.001, "zero and 00/100"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed amount tells which row
    // failed.
    for (const WordsCase &c : cases)
        EXPECT_EQ(amountInWords(c.amount).toStdString(), c.words) << "amount " << c.amount;
}

TEST(AmountInWords, AmountsBeyondTrillionsAndNonNumbersAreErrors)
{
    // The first whole amount past the largest one worded above, 999,999,999,999,999.
    EXPECT_EQ(amountInWords(1e15), QStringLiteral("#Error#"));
    EXPECT_EQ(amountInWords(-2e15), QStringLiteral("#Error#"));
    // 1e20 does not fit a 64-bit integer either, so the range has to be checked before any
    // conversion to one.
    EXPECT_EQ(amountInWords(1e20), QStringLiteral("#Error#"));
    EXPECT_EQ(amountInWords(-1e20), QStringLiteral("#Error#"));
    // NaN compares false with every bound, so a plain "greater than the limit" test would let it
    // through.
    EXPECT_EQ(amountInWords(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("#Error#"));
    EXPECT_EQ(amountInWords(std::numeric_limits<double>::infinity()), QStringLiteral("#Error#"));
}

// What a document keeps and a window shows: every figure a document may hold in words, up to
// the limit either side of zero; a figure beyond it, or none, names the limit, never "#Error#".
TEST(AmountInWords, DocumentWordsNameTheLimitBeyondIt)
{
    const QString beyond =
        QStringLiteral("Beyond 10,000,000,000,000.00, the most an amount may be.");
    // The limit itself is allowed: -1e13 is worded, while one cent more than 1e13 is not. Doubles
    // of that size are about 0.002 apart, so the cent still counts.
    const struct
    {
        double amount;
        QString words;
    } cases[] = {
        {1250, QStringLiteral("one thousand, two hundred fifty and 00/100 only.")},
        {9999999999999.99,
         QStringLiteral("nine trillion, nine hundred ninety-nine billion, nine hundred ninety-nine "
                        "million, nine hundred ninety-nine thousand, nine hundred ninety-nine and "
                        "99/100 only.")},
        {-1e13, QStringLiteral("minus ten trillion and 00/100 only.")},
        {10000000000000.01, beyond},
        {1e15, beyond},
        {-9999999800000001.0, beyond},
        {std::numeric_limits<double>::quiet_NaN(), beyond},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(documentWords(c.amount), c.words) << c.amount;
        // The currency name goes before worded amounts only, as in "Rupees one thousand, two
        // hundred fifty and 00/100 only."; the limit message stands without it.
        EXPECT_EQ(shownDocumentWords(QStringLiteral("Rupees"), c.amount),
                  c.words == beyond ? beyond : QStringLiteral("Rupees ") + c.words)
            << c.amount;
    }
}

} // namespace
} // namespace meridex

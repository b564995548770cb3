/*
 * Pins down how Formats turns stored values into display text and typed or stored text back into
 * numbers and dates. Most tests are tables of input and expected result run through a loop; the
 * pattern tables share one helper, while the parsing tests keep tables of their own. The parsing
 * tables list refused input next to accepted input, because what must not be read as a number or
 * date matters as much as what must. The last tests cover the messages shown for refused input and
 * the decimals a pattern stands for.
 */
#include "base/cellvalues.h"
#include "base/formats.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The type held by the variant is part of the case: the number 12 and the text "12" reach the
// formatter by different routes.
struct FormatCase
{
    QVariant value;
    const char *pattern;
    const char *expected;
};

// Uses EXPECT so that one wrong case does not hide those after it, and prints value and pattern
// because all cases fail at the same source line.
void expectCases(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(Formats::format(c.value, QString::fromUtf8(c.pattern)).toStdString(), c.expected)
            << c.value.toString().toStdString() << " with \"" << c.pattern << '"';
}

} // namespace

// Semicolons split a pattern into sections for positive, negative and zero values. A negative
// value with its own section loses its minus sign, and the section's other characters are copied
// as they stand, including the space after the semicolon: -5 gives " (5.00)". Without a second
// section the minus sign is written, and without a third, zero uses the first.
TEST(Formats, NumberSectionsAndLiterals)
{
    // Zeros set a minimum width and never cut: 7 under "00" gives "07", while 99.9 rounds to
    // "100". A lone "#" shows nothing for zero. "Percent" multiplies by 100, but a percent sign
    // after a backslash is plain text, so 1.23 stays "1.23%".
    expectCases({
        {1234.5, "0.00; (0.00)", "1234.50"},
        {-1234.5, "0.00; (0.00)", " (1234.50)"},
        {0, "0.00; (0.00)", "0.00"},
        {1234567.891, "#,##0.00;(#,##0.00)", "1,234,567.89"},
        {-1234567.891, "#,##0.00;(#,##0.00)", "(1,234,567.89)"},
        {-5, "#,##0.00; (#,##0.00)", " (5.00)"},
        {999.995, "#,##0.00", "1,000.00"},
        {-1234.4, "#,##0;(#,##0)", "(1,234)"},
        {1234.5, "#,##0; (#,##0)", "1,235"},
        {-12.5, "0.00;(0.00)", "(12.50)"},
        {12.5, "(0.00); 0.00", "(12.50)"},
        {-12.5, "(0.00); 0.00", " 12.50"},
        {-7.25, "0.00", "-7.25"},
        {12.345, "#0.00; (#0.00)", "12.35"},
        {0.5, "#0.00", "0.50"},
        {3, "0", "3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {100, "#,##0", "100"},
        {1000, "#,##0", "1,000"},
        {7, "00", "07"},
        {99.9, "00", "100"},
        {5, "0000", "0005"},
        {0, "#", ""},
        {0.25, "Percent", "25.00%"},
        {1234.5, "Fixed", "1234.50"},
        {1234.5, "Standard", "1,234.50"},
        {-1234.5, "Standard", "-1,234.50"},
        {12.5, "", "12.5"},
        {12, "\"Rs. \"0.00", "Rs. 12.00"},
        {0, "0.00;(0.00);\"Nil\"", "Nil"},
        {1.23, "0.00\\%", "1.23%"},
    });
}

// The double nearest to 1.005 lies slightly below it, as does the one for 2.675, so rounding the
// binary value would give 1.00 and 2.67. The expected results round the decimal number as it is
// written. 0.125 is exact in binary and tells rounding away from zero (0.13) from rounding to even
// (0.12).
TEST(Formats, RoundingHalvesAwayFromZeroAndSignAfterRounding)
{
    expectCases({
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00;(0.00)", "(2.68)"},
        {0.125, "0.00", "0.13"},
        {0.1 + 0.2, "0.00", "0.30"},
        // A negative that rounds to nothing is shown as zero, not as "-0.00" or "(0.00)".
        {-0.001, "0.00; (0.00)", "0.00"},
        {-0.004, "0.00", "0.00"},
        {-1e-11, "#,##0.00;(#,##0.00)", "0.00"},
        {-0.4, "#,##0;(#,##0)", "0"},
    });
}

// A null gives empty text, not a formatted zero, even when it is typed as a double. Text is
// formatted if it reads as a number or date under the pattern; otherwise it comes back unchanged.
TEST(Formats, TextNullAndNonNumericValues)
{
    expectCases({
        {QVariant(), "0.00", ""},
        {QVariant(QMetaType::fromType<double>()), "0.00", ""},
        {QString(), "0.00", ""},
        {QString(""), "dd-mm-yyyy", ""},
        {QString("1,234.5"), "0.00", "1234.50"},
        {QString("(12.5)"), "0.00;(0.00)", "(12.50)"},
        {QString("12"), "0.00", "12.00"},
        {QString("abc"), "0.00", "abc"},
        {QString("not a date"), "dd-mm-yyyy", "not a date"},
        {qlonglong(123456789), "#,##0", "123,456,789"},
    });
}

TEST(Formats, Dates)
{
    // The first date has a one-digit day and month, which shows whether a pattern pads with zeros;
    // the second has two digits in both.
    const QDate d(2008, 4, 1);
    const QDate d2(2009, 12, 25);
    expectCases({
        {d, "dd-mm-yyyy", "01-04-2008"},
        {d, "dd-MM-yyyy", "01-04-2008"},
        {d, "dd-MM-yy", "01-04-08"},
        {d, "mmmm dd, yyyy", "April 01, 2008"},
        {d2, "MMMM dd, yyyy", "December 25, 2009"},
        {d, "mmm d, yyyy", "Apr 1, 2008"},
        {d2, "mmm dd, yyyy", "Dec 25, 2009"},
        {d, "dd/mm/yyyy", "01/04/2008"},
        {d, "dd/MM/yyyy", "01/04/2008"},
        {d, "d/M/yyyy", "1/4/2008"},
        {d, "d-M-yyyy", "1-4-2008"},
        {d, "MM-dd-yyyy", "04-01-2008"},
        {d, "mm-dd-yyyy", "04-01-2008"},
        {d, "YYYY", "2008"},
        {d, "YY", "08"},
        {d, "yyyy", "2008"},
        {d2, "dddd, d mmmm", "Friday, 25 December"},
        // Dates as the data file stores them.
        {QString("2008-04-01"), "dd-mm-yyyy", "01-04-2008"},
        {QString("2008-04-01 14:05:09"), "dd-MM-yy hh:mm:ss", "01-04-08 14:05:09"},
        // A number counts days from 30 December 1899.
        {39539, "dd-mm-yyyy", "01-04-2008"},
    });
}

// Stored dates are read digit by digit, as the date and time written, whatever the time zone.
TEST(Formats, StoredDatesAreReadAsWritten)
{
    struct Case
    {
        const char *text;
        QDate date;
        QTime time;
    };
    // An empty date marks text that must be refused. Parts need their full width, so "2026-8-3"
    // fails, and trailing characters are not ignored. The day must exist, which separates 29
    // February 2024 from 2023, and hour 24 is not taken as midnight.
    const Case cases[] = {
        {"2026-08-03", QDate(2026, 8, 3), QTime(0, 0)},
        {"2026-03-29 02:30:00", QDate(2026, 3, 29), QTime(2, 30)}, // a time some zones skip
        {"2026-10-25T01:30:59", QDate(2026, 10, 25), QTime(1, 30, 59)},
        {"2024-02-29", QDate(2024, 2, 29), QTime(0, 0)},
        {"2023-02-29", {}, {}},
        {"2026-13-01", {}, {}},
        {"2026-08-03 24:00:00", {}, {}},
        {"2026-8-3", {}, {}},
        {"2026-08-03x", {}, {}},
        {"-026-08-03", {}, {}},
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Formats::StoredDate stored = Formats::readStoredDate(QString::fromLatin1(c.text));
        EXPECT_EQ(stored.isValid(), c.date.isValid());
        if (!stored.isValid())
            continue;
        EXPECT_EQ(stored.date, c.date);
        EXPECT_EQ(stored.time, c.time);
        // The second reader has to agree with the first on the day.
        EXPECT_EQ(Formats::parseStoredDate(QString::fromLatin1(c.text)).date(), c.date);
    }
    // A fraction is a part of a day: 0.75 is 18:00. The last value falls less than a tenth of a
    // millisecond short of midnight and must round up to the next day as a whole, changing the
    // date along with the time.
    expectCases({{QString("2026-03-29 02:30:00"), "dd-mm-yyyy hh:mm", "29-03-2026 02:30"},
                 {0.75, "hh:mm", "18:00"},
                 {39539.999999999, "dd-mm-yyyy hh:mm:ss", "02-04-2008 00:00:00"}});
}

// The letter m means minutes after an hour or before seconds and months elsewhere, so "dd-mm-yy
// hh:mm" uses it both ways. An AM/PM or a/p marker switches to the 12-hour clock, where 21 becomes
// 09 and half past midnight becomes 12:30; the marker is written in the case and length the
// pattern gives.
TEST(Formats, TimesAndMinutesVersusMonths)
{
    const QDateTime morning(QDate(2008, 4, 1), QTime(9, 7, 5));
    // Month 11 and minute 45 differ, so taking one for the other shows in the result.
    const QDateTime evening(QDate(2008, 11, 30), QTime(21, 45, 59));
    const QDateTime noon(QDate(2008, 4, 1), QTime(12, 0, 0));
    const QDateTime midnight(QDate(2008, 4, 1), QTime(0, 30, 0));
    expectCases({
        {morning, "hh:mm:ss AM/PM", "09:07:05 AM"},
        {evening, "hh:mm:ss AM/PM", "09:45:59 PM"},
        {evening, "hh-mm-ss am/pm", "09-45-59 pm"},
        {noon, "hh:mm AM/PM", "12:00 PM"},
        {midnight, "h:mm a/p", "12:30 a"},
        {evening, "hh:mm", "21:45"},
        {evening, "hh:nn", "21:45"},
        {evening, "mm:ss", "45:59"},
        {evening, "dd-mm-yy hh:mm", "30-11-08 21:45"},
        {evening, "mm/dd/yyyy", "11/30/2008"},
        {QTime(7, 8, 9), "h:m:s", "7:8:9"},
    });
}

TEST(Formats, ParseNumber)
{
    struct Case
    {
        const char *text;
        double value;
        bool ok;
    };
    // Brackets mean a negative number and cannot be combined with a sign, so "(-5)" is refused.
    // Exponents are refused too, and a refused text gives the value 0.
    const Case cases[] = {
        {"1,234.50", 1234.5, true},
        {"(12.50)", -12.5, true},
        {" (12.50)", -12.5, true},
        {"-3", -3, true},
        {"+3.5", 3.5, true},
        {"0.00", 0, true},
        {"  42  ", 42, true},
        {".5", 0.5, true},
        {"1,234,567", 1234567, true},
        {"", 0, false},
        {"   ", 0, false},
        {"abc", 0, false},
        {"12abc", 0, false},
        {"1.2.3", 0, false},
        {"(-5)", 0, false},
        {",123", 0, false},
        {"1,,234", 0, false},
        {"()", 0, false},
        {"1e5", 0, false},
        {"-", 0, false},
        // A comma separates groups of three digits of the whole part, nothing else: a decimal
        // comma is never read as a separator ("12,5" was taken as 125).
        {"1,250", 1250, true},
        {"1,250,000.50", 1250000.5, true},
        {"(1,250.50)", -1250.5, true},
        {"12,5", 0, false},
        {"12,50", 0, false},
        {",5", 0, false},
        {"1,2345", 0, false},
        {"1234,567", 0, false},
        {"1,250,00", 0, false},
        {"1,234.5,6", 0, false}, // a comma among the decimals
        {"1,234,", 0, false},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of what is expected, so the check fails if the call leaves the
        // flag untouched.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(Formats::parseNumber(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_DOUBLE_EQ(Formats::parseNumber(QStringLiteral("7")), 7); // ok may be omitted
    // The same table holds for the optional form, which returns no value where the other returns 0
    // and a false flag.
    for (const Case &c : cases)
        EXPECT_EQ(Formats::number(QString::fromUtf8(c.text)),
                  c.ok ? std::optional<double>(c.value) : std::nullopt)
            << c.text;
    // Four hundred nines exceed the largest double, about 1.8e308; the result is no number rather
    // than infinity.
    EXPECT_EQ(Formats::number(QString(400, u'9')), std::nullopt) << "beyond a double";
}

// A typed document number or account code: digits only, nothing a lenient number test would
// take besides.
TEST(Formats, WholeNumber)
{
    // Nine digits are the most that is taken: 1234567890 is refused for its length, although the
    // result type could hold it. Leading zeros are dropped, and digits of other scripts are
    // refused even though Unicode counts them as digits.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"12001001", 12001001},
        {"007", 7},
        {"123456789", 123456789},
        {"1234567890", {}},
        {"", {}},
        {" 12", {}},
        {"+12", {}},
        {"12.0", {}},
        {"1,200", {}},
        {"(12)", {}},
        {"12a", {}},
        {"\u0661\u0662", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Formats::wholeNumber(QString::fromUtf8(text)), expected) << text;
}

// A date typed into a grid cell or a date box: day, month and year in the program's order,
// with or without separators; anything else, or a day that does not exist, is no date.
TEST(Formats, TypedDates)
{
    // Without separators, exactly eight digits are needed, as "3062028" could be split in more
    // than one way. With them, day and month may have one digit, but both separators must match
    // and the year needs four digits. The year-first form with dashes is taken as well.
    // "06-30-2028" is refused, not swapped into a valid date.
    const std::pair<const char *, QDate> cases[] = {
        {"30062028", QDate(2028, 6, 30)},
        {"30-06-2028", QDate(2028, 6, 30)},
        {"30/06/2028", QDate(2028, 6, 30)},
        {"30.06.2028", QDate(2028, 6, 30)},
        {"3/6/2028", QDate(2028, 6, 3)},
        {" 03-6-2028 ", QDate(2028, 6, 3)},
        {"2028-06-30", QDate(2028, 6, 30)},
        {"29022028", QDate(2028, 2, 29)},
        {"29022027", {}},
        {"31-04-2028", {}},
        {"30-06/2028", {}},
        {"3062028", {}},
        {"30-06-28", {}},
        {"300620281", {}},
        {"06-30-2028", {}},
        {"", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Formats::parseTypedDate(QString::fromLatin1(text)), expected) << text;
}

// A number a cell or record holds is read and shown as a number, never through Qt's text of it
// ("1e+05" for 100000.0).
TEST(Formats, CellValuesAreReadAsNumbersAndShownInFull)
{
    struct Case
    {
        QVariant value;
        std::optional<double> number;
        const char *plain;
    };
    // Numbers are written out without an exponent or thousands commas, while text is shown exactly
    // as held: "1,234.50" keeps its comma although it counts as 1234.5.
    const Case cases[] = {
        {100000.0, 1e5, "100000"},
        {300000.0, 3e5, "300000"},
        {1e6, 1e6, "1000000"},
        {1.2e7, 1.2e7, "12000000"},
        {5e7, 5e7, "50000000"},
        {1e9, 1e9, "1000000000"},
        {5849.995, 5849.995, "5849.995"},
        {-0.25, -0.25, "-0.25"},
        {qlonglong(12001002), 12001002.0, "12001002"},
        {QStringLiteral("1,234.50"), 1234.5, "1,234.50"},
        {QStringLiteral("(12.50)"), -12.5, "(12.50)"},
        {QStringLiteral(""), std::nullopt, ""},
        {QStringLiteral("abc"), std::nullopt, "abc"},
        {QVariant(), std::nullopt, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Formats::numberOf(c.value), c.number) << c.plain;
        EXPECT_EQ(Formats::plainText(c.value).toStdString(), c.plain);
    }
}

// The number a text begins with, read by the same rules as a whole number.
TEST(Formats, LeadingNumbers)
{
    // Reading stops where the text no longer fits the number rules. "1,250 kg" gives 1250, but in
    // "1,2345" four digits follow the comma, so it separates nothing and just the 1 counts.
    // Brackets are not read here. A text without a leading number gives 0, the same as one that
    // begins with zero.
    const std::pair<const char *, double> leading[] = {
        {"12 pcs", 12},
        {"12.5x", 12.5},
        {"12,5", 12},
        {"1,250 kg", 1250},
        {"1,2345", 1},
        {"-3.25 m", -3.25},
        {".5", 0.5},
        {"x12", 0},
        {"", 0},
        {"-", 0},
        {"1e5", 1},
        {"(3)", 0},
        {"99999999", 99999999},
    };
    for (const auto &[text, value] : leading)
        EXPECT_DOUBLE_EQ(Formats::leadingNumber(QString::fromUtf8(text)), value) << text;
}

// A refusal names the limit of the cell that refused, and only when what was typed is a number;
// a long paste is quoted by its start.
TEST(Formats, RefusalsQuoteTheStartAndNameALimitThatApplies)
{
    const QString upTo = Formats::numberUpTo(99999999);
    // The typed value is one above the limit and is a proper number, so the limit is the helpful
    // thing to say.
    EXPECT_EQ(Formats::refusedNumber(QStringLiteral("100000000"), upTo),
              QStringLiteral("\"100000000\" cannot be taken. Give a number up to 99,999,999."));
    // None of these reads as a number, so the limit passed in gives way to advice on how to write
    // one.
    for (const char *typed : {"1e5", "12,5", "abc", ""})
        EXPECT_EQ(Formats::refusedNumber(QString::fromUtf8(typed), upTo),
                  QStringLiteral("\"") + QString::fromUtf8(typed)
                      + QStringLiteral("\" cannot be taken. Give a number such as 1,250.50, with "
                                       "a point before the decimals and commas only between "
                                       "thousands."))
            << typed;

    // The differing tail shows that the quote comes from the start: of 10,000 characters, the
    // first 40 are shown, followed by an ellipsis.
    const QString paste = QString(9990, u'x') + QStringLiteral("0123456789");
    const QString refusal = Formats::refusedValue(paste, Formats::atMostCharacters(250));
    EXPECT_EQ(refusal, QStringLiteral("\"") + QString(40, u'x')
                           + QStringLiteral("…\" cannot be taken. Give at most 250 characters."));
    EXPECT_EQ(Formats::refusedValue(QString(40, u'y'), QStringLiteral("Limit.")),
              QStringLiteral("\"") + QString(40, u'y')
                  + QStringLiteral("\" cannot be taken. Limit."))
        << "40 characters are quoted whole";
    // A character outside the basic plane is not split at the cut.
    const QString smiles = QString(39, u'a') + QString::fromUtf8("\U0001F600") + QString(10, u'b');
    // The emoji takes two UTF-16 units, the 40th and 41st. Cutting after 40 would leave half of
    // it, so the quote ends after the 39 letters.
    EXPECT_TRUE(Formats::refusedValue(smiles, QString())
                    .startsWith(u'"' + QString(39, u'a') + QStringLiteral("…\"")));

    // Two lengths are at work: the message quotes 40 characters, while the value itself is cut to
    // 250.
    EXPECT_EQ(Formats::cutToLength(QString(300, u'z'), 250),
              QStringLiteral("\"") + QString(40, u'z')
                  + QStringLiteral("…\" is cut to its first 250 characters. Give at most 250 "
                                   "characters."));
    // The second argument sets the decimals shown, so -126322.5 is written with two places.
    EXPECT_EQ(Formats::numberDownTo(-126322.5, 2), QStringLiteral("Give a number down to "
                                                                  "-126,322.50."));
}

// The decimals a number pattern shows, which the exports keep of a quantity.
TEST(Formats, ShownDecimals)
{
    // Both "0" and "#" after the point count, so "0.0#" gives 2. A number pattern without a point
    // gives 0, whereas an empty or date pattern gives no count at all; callers need to keep those
    // two results apart.
    const std::pair<const char *, std::optional<int>> patterns[] = {
        {"0.00;(0.00)", 2},
        {"#,##0.00;(#,##0.00)", 2},
        {"#,##0", 0},
        {"0.000", 3},
        {"Standard", 2},
        {"0.0#", 2},
        {"", {}},
        {"dd-mm-yyyy", {}},
        {"#,##0.00; (#,##0.00)", 2},
    };
    for (const auto &[pattern, places] : patterns)
        EXPECT_EQ(Formats::shownDecimals(QString::fromUtf8(pattern)), places) << pattern;
}

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <QTime>

class QDate;
class QDateTime;
class QVariant;

namespace meridex::Formats {

// Formats a value with a Visual Basic style Format pattern, as every window, print-out and report
// shows its numbers and dates.
//
// Numbers: up to four sections "positive;negative;zero;null"; in a section "0" is a digit always
// written, "#" a digit written when significant, "." the decimal point, "," between digits the
// thousands separator, "%" multiplies by 100; anything else (blanks, parentheses, quoted text,
// a character after "\") is written as it stands. A negative value shown by its own section is
// shown without its minus sign; without that section it is the positive section after "-". The
// section is chosen after rounding to the shown decimals, so a sum such as -0.001 shown with two
// decimals is "0.00", never "-0.00" or "(0.00)". Halves round away from zero. The named formats
// "Fixed", "Standard", "Percent" and "General Number" are accepted, and an empty pattern writes
// the number in full.
//
// Dates and times: d dd ddd dddd, m mm mmm mmmm, yy yyyy (y alone: day of the year), h hh,
// n nn (minutes), s ss, AM/PM am/pm A/P a/p (12-hour clock); letters are case-insensitive, and
// "m"/"mm" means minutes when it follows an hour or precedes seconds. A date value is a QDate,
// QDateTime or QTime, or text holding an ISO date ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss") as the
// data file stores it; a number with a date pattern counts days from 30 December 1899.
//
// A null or empty value gives "". Text that is not a number under a number pattern, or not a
// date under a date pattern, is returned as it stands.
QString format(const QVariant &value, const QString &pattern);

// The decimals a number pattern shows a value with: those of its first section ("0.00;(0.00)"
// 2, "#,##0" 0, "Standard" 2); nullopt for an empty pattern (the number in full) or a date
// pattern.
std::optional<int> shownDecimals(const QString &pattern);

// The one reading of a number as it is shown or typed, which every cell, box and total goes
// through: surrounding blanks ignored, an optional sign, a value in parentheses negative, digits
// with at most one decimal point, and commas only between groups of three digits of the whole
// part: "1,234.50" -> 1234.5, "1,250,000.50" -> 1250000.5, " (12.50)" -> -12.5. Empty text,
// other characters (an exponent "1e5", a letter) and a comma elsewhere ("12,5", "12,50", ",5",
// "1,2345") give 0 with *ok = false.
double parseNumber(const QString &text, bool *ok = nullptr);
// The same as a predicate: the amount, or nullopt for text that is not one.
std::optional<double> number(const QString &text);
// The number a text begins with, by the same rules: the longest start that reads as a number
// ("12 pcs" 12, "12.5x" 12.5, "12,5" 12, "1,250 kg" 1250); 0 when it begins with none.
double leadingNumber(const QString &text);

// A whole number as a document number or an account code is typed: 1 to 9 digits 0-9 and
// nothing else (no blank, sign, separator or decimal point); nullopt for anything else.
std::optional<qint64> wholeNumber(const QString &text);

// A date or date-time as the data file stores it ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", or with
// "T" between date and time), as its date and time of day; invalid for any other text. Read
// digit by digit without any time-zone conversion, so that it is cheap enough for every cell of
// a report (a local QDateTime consults the time-zone data each time it is made).
struct StoredDate
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid(); }
};
StoredDate readStoredDate(const QString &text);

// The same as a local date-time; invalid for any other text.
QDateTime parseStoredDate(const QString &text);

// A date as an operator types it into a grid cell or a date box: day, month and a four-digit
// year with "-", "/" or "." between them ("30-06-2028", "3/6/2028") or run together
// ("30062028"), or the stored "yyyy-MM-dd"; surrounding blanks ignored; invalid for any other
// text or a day that does not exist.
QDate parseTypedDate(const QString &text);

// Parts as a sentence lists them: "A", "A and B", "A, B and C"; empty for none.
QString listed(const QStringList &parts);

} // namespace meridex::Formats

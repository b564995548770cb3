#pragma once

#include <QString>
#include <optional>

class QVariant;

namespace meridex::Formats {

// A value a grid cell, a record or a box holds, read as a number: a number as it is (never
// through its text: Qt writes 100000.0 as "1e+05"), text as typed (parseNumber); nullopt for
// null, empty text or text that is not a number.
std::optional<double> numberOf(const QVariant &value);

// A value as plain text for a box or a cell editor: a number in full, without exponent or
// separators ("100000", "1234.5", "-0.25"); anything else as its text; null as "".
QString plainText(const QVariant &value);

// The one message a grid cell or a box shows when it refuses what was typed, titled
// refusedValueTitle(): the text as typed (its first 40 characters and "…" when it is longer,
// a whole paste is not repeated), then the limit the cell keeps to, e.g.
// "\"100000000\" cannot be taken. Give a number up to 99,999,999." The cell keeps its former
// value and the operator stays in it.
QString refusedValueTitle(); // "Invalid Value"
QString refusedValue(const QString &typed, const QString &limit);
// The same message for a text that quoted as typed would not show what was refused (a character
// that does not show): shown is the text as the cell names it, in its quotes.
QString refusedShown(const QString &shown, const QString &limit);
// The refusal of a cell or box that takes numbers: a text that is no number (parseNumber: an
// exponent, a letter, a comma not between thousands) is told numberForm(), never a limit of
// size that it did not reach; a number is told the cell's own limit.
QString refusedNumber(const QString &typed, const QString &limit);
// "Give a number such as 1,250.50, with a point before the decimals and commas only between
// thousands."
QString numberForm();
// The limit of a number cell: "Give a number up to " and highest, shown with places decimals
// and separators ("Give a number up to 99,999,999."; "... up to 100 percent." with a unit).
QString numberUpTo(double highest, int places = 0, const QString &unit = {});
// The same for a cell refusing a negative number below lowest: "Give a number down to -1,250.50."
QString numberDownTo(double lowest, int places = 0, const QString &unit = {});
// What a box says of a decimal point typed where the value on screen already holds one, however
// the key would have placed it, with no text quoted: "The value already holds a decimal point,
// and a number has only one."
QString pointHeld();
// What a box that takes Backspace alone at its limit says of another key typed over its selected
// value, with no text quoted (the key would replace the selection, so no typed text shows why):
// "The value stands at the limit or above it, so only Backspace is taken. Give a number up to
// 9,999,999."
QString backspaceAloneAt(double highest);
// The limit of a text cell or box: "Give at most 250 characters."
QString atMostCharacters(int count);
// What a one-line box says when it keeps only the first count characters of a longer text
// typed or pasted into it: its start quoted as refusedValue quotes it, that it was cut, and
// atMostCharacters(count).
QString cutToLength(const QString &typed, int count);

} // namespace meridex::Formats

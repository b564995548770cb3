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
// refusedValueTitle(): the text as typed, then the limit the cell keeps to, e.g.
// "\"1e5\" cannot be taken. Give a number up to 99,999,999." The cell keeps its former value
// and the operator stays in it.
QString refusedValueTitle(); // "Invalid Value"
QString refusedValue(const QString &typed, const QString &limit);
// The limit of a number cell: "Give a number up to " and highest, shown with places decimals
// and separators ("Give a number up to 99,999,999."; "... up to 100 percent." with a unit).
QString numberUpTo(double highest, int places = 0, const QString &unit = {});

} // namespace meridex::Formats

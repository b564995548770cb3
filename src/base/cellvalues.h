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

} // namespace meridex::Formats

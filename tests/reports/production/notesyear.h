#pragma once

#include "stockyear.h"

namespace meridex {
class Connection;
}

namespace meridex::test {

// The stock year (StockYear) with a raw-material category RAW ("Raw Materials", sub-category
// RAW01 "Resins", item RAW001 "Resin") and the notes of the production and consumption reports,
// written as the note windows save them (header, lines at the note's location, two-line voucher):
// - production notes (kind 99) of item A: 1 at 10.00 on 10 Jul at "Main Store", beside 3 of
//   MX1 at 7.00 (category "M%'", sub-category "M%'1": a code with a quote and a wildcard), and,
//   on 20 Jul at "Shop", 9 at 20.00 beside 2.5 of item B at 4.00 and a service at 500.00;
// - material issue notes (kind 98) of RAW001: 1 at 10.00 on 10 Jul at "Main Store", 9 at 20.00
//   on 20 Jul at "Shop";
// - what never counts, each with 1,000 units at 1.00 of item A (production) or RAW001 (issues):
//   an unposted, a cancelled, another year's and another company's note of each kind; and a
//   production document (kind 42) of 12 Jul that yields 100 of item A and consumes 40 of RAW001.
struct NotesYear : StockYear
{
    static inline const QString Raw = QStringLiteral("RAW001");
    static inline const QString Mixer = QStringLiteral("MX1");
    static inline const QString OddCategory = QStringLiteral("M%'");
    static constexpr int MainStore = 1;
    static constexpr int Shop = 2;
};

// Writes the stock year and the notes; false with *error on failure.
bool writeNotesYear(Connection &connection, NotesYear &year, QString *error);
// Writes the categories, items and notes into a file that holds the stock year already.
bool writeNotes(Connection &connection, QString *error);

} // namespace meridex::test

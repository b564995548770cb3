#pragma once

#include "documents/common/documentsearch.h"

#include <QString>
#include <array>

namespace meridex {

// What differs between the search windows of the trading documents (sale invoices, purchase
// bills): the kind, the titles, what the two references and the party are called. Everything
// else (the columns read, the nine fields, the grid) is the same.
struct TradingSearch
{
    int kind = 0;
    QString caption;
    QString heading;
    int viewRight = 0;
    // The field list's entries for D1, D1Date, D2 and D2Date ("Purchase Order No.", ...).
    std::array<QString, 4> references;
    // How many of them are searched and shown, from D1 on (the returns: D1 and D1Date).
    int referenceCount = 4;
    // The grid's captions and widths (twips) of the same four columns.
    std::array<QString, 4> referenceColumns;
    std::array<int, 4> referenceWidths{1000, 1000, 1000, 1000};
    QString party;      // the grid's party column ("Customer")
    QString partyEntry; // the field list's party name ("Customer Name")
    // The terms and reference entries take the operator's own wildcards (% and _); otherwise
    // typed % and _ match themselves.
    bool typedWildcards = false;

    // The search of a kind: its heading, the right to open its documents and what its party is
    // called ("Customer"); the caption is "Find " and the heading, the party's entry the party
    // and " Name".
    static TradingSearch of(int kind, const QString &heading, int viewRight, const QString &party);

    // The same search over another kind of the side (the documents without tax), under its own
    // caption, heading and browse right.
    TradingSearch ofKind(int otherKind, const QString &otherCaption, const QString &otherHeading,
                         int otherViewRight) const;

    // The search window's descriptor; each field refuses an unfit value with "Give " and its
    // entry in lower case, " to find.".
    SearchDescriptor descriptor() const;
};

} // namespace meridex

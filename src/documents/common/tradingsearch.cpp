/*
 * Turns the few values that differ between trading document searches into one SearchDescriptor. A
 * caller starts from of(), sets the reference entries, column captions and widths itself, and may
 * derive a second search over another kind with ofKind(). descriptor() then writes the select
 * list, search fields and grid columns from those values. The pieces meet by name: a grid column
 * reads the alias that the select list gives, while a search field names the table column itself.
 */
#include "documents/common/tradingsearch.h"

namespace meridex {

// The references and their grid captions stay empty here, so they must be set before descriptor()
// is called. The heading "Sale Invoices" with the party "Customer" gives the caption "Find Sale
// Invoices" and the entry "Customer Name".
TradingSearch TradingSearch::of(int kind, const QString &heading, int viewRight,
                                const QString &party)
{
    TradingSearch search;
    search.party = party;
    search.partyEntry = party + QStringLiteral(" Name");
    return search.ofKind(kind, QStringLiteral("Find ") + heading, heading, viewRight);
}

// Works on a copy, so this search stays as it is and the references, party and wildcard choice
// carry over. The caption is taken as given, without "Find " put before it.
TradingSearch TradingSearch::ofKind(int otherKind, const QString &otherCaption,
                                    const QString &otherHeading, int otherViewRight) const
{
    TradingSearch search = *this;
    search.kind = otherKind;
    search.caption = otherCaption;
    search.heading = otherHeading;
    search.viewRight = otherViewRight;
    return search;
}

SearchDescriptor TradingSearch::descriptor() const
{
    using Kind = SearchField::Kind;
    // The entry "Serial No." gives the message "Give serial no. to find.".
    auto field = [](const QString &entry, Kind kind, const QString &column) {
        return SearchField{entry, kind, column,
                           QStringLiteral("Give ") + entry.toLower() + QStringLiteral(" to find.")};
    };
    SearchDescriptor d;
    d.kind = kind;
    d.caption = caption;
    d.heading = heading;
    d.viewRight = viewRight;
    // The text must end in a comma and a space, as the audit columns are appended directly to it.
    d.selectList =
        QStringLiteral(
            "Transactions.TranNo AS TranNo, Transactions.DocNo AS DocNo, Transactions.TranDate AS "
            "TranDate, Transactions.Nature AS Nature, Transactions.D1 AS D1, Transactions.D1Date "
            "AS "
            "D1Date, Transactions.D2 AS D2, Transactions.D2Date AS D2Date, Transactions.Text1 AS "
            "Text1, Transactions.TrAmount AS TrAmount, ")
        + SearchDescriptor::auditColumns();
    d.joins = SearchDescriptor::standardJoins();
    const Kind wholeText = typedWildcards ? Kind::Pattern : Kind::Text;
    // Runs parallel to references, referenceColumns and referenceWidths, so the order must match
    // in all four. referenceCount indexes them unchecked and must stay within 0 to 4.
    const char *referenceFields[] = {"D1", "D1Date", "D2", "D2Date"};
    d.fields = {
        field(QStringLiteral("Serial No."), Kind::Number, QStringLiteral("Transactions.DocNo")),
        {QStringLiteral("Date"), Kind::Date, QStringLiteral("Transactions.TranDate"), {}},
        field(QStringLiteral("Terms of Payment"), wholeText, QStringLiteral("Transactions.Nature")),
    };
    // With referenceCount 2 this adds D1 and D1Date; the select list still reads all four.
    for (int i = 0; i < referenceCount; ++i)
        d.fields.append(field(references[i], wholeText,
                              QStringLiteral("Transactions.") + QLatin1String(referenceFields[i])));
    d.fields += {
        field(partyEntry, Kind::Contains, QStringLiteral("Transactions.Text1")),
        field(QStringLiteral("Amount"), Kind::Amount, QStringLiteral("Transactions.TrAmount")),
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    d.columns = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), {}, {}, centre, 1000},
        {QStringLiteral("Date"),
         QStringLiteral("TranDate"),
         QStringLiteral("dd-MM-yyyy"),
         {},
         centre,
         1100},
    };
    for (int i = 0; i < referenceCount; ++i)
        d.columns.append({referenceColumns[i],
                          QString::fromLatin1(referenceFields[i]),
                          {},
                          {},
                          left,
                          referenceWidths[i]});
    d.columns += {
        {party, QStringLiteral("Text1"), {}, {}, left, 2400},
        {QStringLiteral("Terms of Payment"), QStringLiteral("Nature"), {}, {}, left, 1500},
        {QStringLiteral("Amount"),
         QStringLiteral("TrAmount"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Qt::AlignRight | Qt::AlignVCenter,
         1200},
        SearchDescriptor::postedColumn(QStringLiteral("Posted"), 800),
        SearchDescriptor::statusColumn(QStringLiteral("Status"), 900),
    };
    return d;
}

} // namespace meridex

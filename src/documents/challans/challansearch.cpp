/*
 * Describes a search over one kind of challan document, starting from the dated search that
 * SearchParts builds and adding the caption, four filters and the column list. The two finders
 * differ only in the kind, caption, heading and right they pass in. The five field names handed to
 * dated() are the ones the added filters and text columns read.
 */
#include "documents/challans/challansearch.h"

namespace meridex::ChallanSearch {

SearchDescriptor descriptor(int kind, const QString &caption, const QString &heading, int right)
{
    using namespace SearchParts;
    // Left joins: a document is listed whatever became of its users.
    SearchDescriptor d =
        dated(kind, heading, right,
              {QStringLiteral("D1"), QStringLiteral("D1Date"), QStringLiteral("Text1"),
               QStringLiteral("Text7"), QStringLiteral("Text8")});
    d.caption = caption;
    // Appended, so the fields dated() has already set stay in front of these four; the columns
    // further down are assigned and replace whatever was there.
    d.fields += {
        containsField(QStringLiteral("Purchase Order No."), QStringLiteral("D1"),
                      QStringLiteral("purchase order no.")),
        containsField(QStringLiteral("Customer Name"), QStringLiteral("Text1"),
                      QStringLiteral("customer name")),
        containsField(QStringLiteral("Vehicle"), QStringLiteral("Text7"),
                      QStringLiteral("vehicle description")),
        containsField(QStringLiteral("Driver"), QStringLiteral("Text8"),
                      QStringLiteral("driver name")),
    };
    // D1Date is listed but has no filter of its own, and it goes through textColumn, unlike the
    // document's own date.
    d.columns = {
        numberColumn(900),
        dateColumn(QStringLiteral("      Date"), 1100),
        textColumn(QStringLiteral("P.O. No."), QStringLiteral("D1"), 1200),
        textColumn(QStringLiteral("P.O. Date"), QStringLiteral("D1Date"), 1000),
        textColumn(QStringLiteral("Customer"), QStringLiteral("Text1"), 2400),
        textColumn(QStringLiteral("Vehicle"), QStringLiteral("Text7"), 1400),
        textColumn(QStringLiteral("Driver"), QStringLiteral("Text8"), 1400),
        SearchDescriptor::statusColumn(QStringLiteral("     Status"), 900),
    };
    return d;
}

} // namespace meridex::ChallanSearch

#pragma once

#include "documents/common/deliverydocument.h"
#include "documents/purchases/purchasebill.h"
#include "documents/sales/saleinvoice.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace meridex {
class Connection;
}

namespace meridex::TestData {

// One character of each kind a new batch number may not hold (ItemGridRules::isBatchText), with
// a name for a failure message: control characters (a NUL, a tab, a line break, DEL, U+0085),
// format characters (a zero-width space, a byte-order mark, a left-to-right mark, a soft hyphen,
// a tag beyond the first plane), the line and paragraph separators, spaces other than the plain
// one (a no-break space, a narrow no-break space, an ideographic space), default-ignorable
// characters of other categories (variation selectors, the combining grapheme joiner, the
// Hangul fillers, ...) and the braille blank.
struct UnshownCharacter
{
    const char *name;
    QString text; // one code point: two code units beyond the first plane
};
QList<UnshownCharacter> unshownCharacters();

// Adds a journal-style header row and returns its TranNo.
qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date = QStringLiteral("2024-01-15"));

// The rows of a query, each as its columns joined by "|".
QStringList rowsOf(const Connection &connection, const QString &sql,
                   const QVariantList &params = {});

// A stored challan, outward or inward gate pass as its window loads it again: its header and
// lines as saved, a blank grid row after them. nullopt (with *error) when it cannot be read.
std::optional<DeliveryDocument::Values> storedDelivery(const Connection &connection, qint64 tranNo,
                                                       QString *error = nullptr);

// A stored sale invoice made by a conversion as its window loads it again: its header and lines
// as saved, a blank grid row after them, the default sales account its income account. nullopt
// (with *error) when it cannot be read.
std::optional<SaleInvoice::Values> storedInvoice(const Connection &connection, qint64 tranNo,
                                                 QString *error = nullptr);

// A stored purchase bill made by a conversion as its window loads it again: its header and
// lines as saved, a blank grid row after them, the default purchases account its account.
// nullopt (with *error) when it cannot be read.
std::optional<PurchaseBill::Values> storedBill(const Connection &connection, qint64 tranNo,
                                               QString *error = nullptr);

} // namespace meridex::TestData

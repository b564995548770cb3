#pragma once

#include "documents/common/conversionwrite.h"
#include "documents/common/tradingdocument.h"
#include "documents/common/tradinglines.h"
#include "base/documentkinds.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"
#include "documents/common/plainentry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the purchase orders (kind 92; documententry.h): check, save, deleteRefusal
// and remove. An order never posts and never moves stock: it writes its header and its item
// lines only (no account lines, no open item), always stored posted with InvLedger 1, its lines
// at the company's default location. Its amount is the lines' value before taxes (TExc); the
// lines keep their taxes. PurchaseOrders calls it with the order on screen; the tests call it.
namespace PurchaseOrder {

constexpr int Kind = DocKind::PurchaseOrder;

// The back-reference columns its conversions write onto the order, which re-saving it keeps:
// text9 the inward gate pass, text10 the bill of either kind.
const QStringList &backReferenceColumns();

// The order on screen.
struct Values : PartyDocumentValues
{
    QString deliveryDate; // D1Date, free text ("Date to be Delivered")
    QString conditions;   // text8: terms and conditions
    QString vendorCode;   // PartyCode and PartyCode2 as typed (may be empty)
    QString vendorName;   // text1
    // locationId: the company's default location (Session::SLocation)

    // The column sums of the lines: GrossAmt is the order's amount (TExc), the taxes and the
    // total including them are kept on the lines only.
    LineTotals totals() const;
};

// The checks in their one order, stopping at the first refusal: number free among the year's
// purchase orders of the company (looked up only for a number that is one; the refusal
// focuses the number box), date not before the year, date not after it, number numeric, a
// vendor name ("Select a correct vendor."), the employee. A read that fails refuses with its
// error.
SaveCheck check(const Connection &connection, Values &order, const DocumentInputs &inputs);

// The narration of the kept lines with their taxes, as the converted bills' account lines carry
// it: "(Bolt - 10Pcs @Rs.12.5 =Rs.125 +S.Tax Rs.21.25 =Rs.146.25) ".
QString lineSummary(const Values &order);

// Every row the save writes: the 47 header columns (D1 empty, D1Date the delivery date, text8
// the terms and conditions, TrAmount the lines' gross amount and its words, posted, InvLedger
// 1; an edit keeps the creator and the back-references) and the kept lines numbered 1..n with
// StockIn = quantity + bonus at the order's location. No account lines and no open item.
DocumentRows rows(const Values &order, const SaveContext &context);

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled order, then a
// conversion while today lies outside the signed-in year (the new document is dated today).
// Empty: the order may be converted.
QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd);

using Saved = DocumentConversion::SavedWith; // with the conversion saved with it

// Writes the order in one transaction, joining the caller's open Transaction if there is one;
// with a conversion (a tax bill, a bill without tax or an inward gate pass:
// PurchaseOrderConversion), the new document and the back-reference on the order in the same
// transaction. nullopt when nothing was written, with the reason in *error. On success
// order.tranNo is set.
std::optional<Saved>
save(Connection &connection, Values &order, const SaveContext &context,
     const std::optional<DocumentConversion::Request> &conversion = std::nullopt,
     QString *error = nullptr);

// An order may always be deleted: the documents converted from it keep their rows.
using PlainEntry::deleteRefusal;

// Deletes a stored order with its lines (one transaction). A database failure sets *error.
using PlainEntry::remove;

} // namespace PurchaseOrder
} // namespace meridex

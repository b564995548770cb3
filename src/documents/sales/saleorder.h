#pragma once

#include "documents/sales/customerdocument.h"
#include "domain/documententry.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "documents/common/plainentry.h"

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the sale orders (kind 93; documententry.h): check, save, deleteRefusal
// and remove. Like a quotation, an order never posts: it writes its header and item lines only,
// is always stored posted and its lines never count in stock (InvLedger 1). Its amount is the
// lines' value before discount and taxes (TExc). SaleOrders calls it with the order on screen;
// the tests call it.
namespace SaleOrder {

constexpr int Kind = DocKind::SaleOrder;

// The back-reference columns a conversion writes onto the order, which re-saving it keeps:
// text9 the delivery challan, text10 the invoice of either kind.
const QStringList &backReferenceColumns();

// The order on screen: the shared values and the order's own.
struct Values : CustomerDocument::Values
{
    QString orderRef;     // D1: the customer's own order reference
    QString deliveryDate; // D1Date, free text

    // TExc: the sum of the lines' GrossAmt, the order's amount.
    double amount() const;
};

// The seven checks in their one order, stopping at the first refusal: number free among the
// year's sale orders of the company (looked up only for a number that is one; the refusal
// focuses the number box), date not before the year, date not after it, number numeric, the
// customer order reference, a customer name, the employee. A read that fails refuses with its
// error.
SaveCheck check(const Connection &connection, Values &order, const DocumentInputs &inputs);
// The check's refusal of an order without the customer's order reference.
QString referenceRefusal();

using CustomerDocument::lineSummary;

// Every row the save writes: the 47 header columns (amount TExc and its words, posted,
// InvLedger 1; an edit keeps the creator and the back-references, text6 to text8, text11 and
// text12 empty) and the kept lines numbered 1..n at the order's location. No account lines and
// no open item.
DocumentRows rows(const Values &order, const SaveContext &context);

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled order, then a
// conversion dated today outside the signed-in year. Empty: the order may be converted.
QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd);

using Saved = CustomerDocument::Saved;

// Writes the order in one transaction, joining the caller's open Transaction if there is one;
// with a conversion (a sales tax invoice, an invoice without tax or a delivery challan), the
// new document and its back-reference in the same transaction. nullopt when nothing was
// written, with the reason in *error.
std::optional<Saved> save(Connection &connection, Values &order, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion = std::nullopt,
                          QString *error = nullptr);

// An order may always be deleted: the documents converted from it keep their rows.
using PlainEntry::deleteRefusal;

// Deletes a stored order with its lines (one transaction). A database failure sets *error.
using PlainEntry::remove;

} // namespace SaleOrder
} // namespace meridex

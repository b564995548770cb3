#pragma once

#include "documents/sales/customerdocument.h"
#include "domain/documententry.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "documents/common/plainentry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the customer quotations (kind 91; documententry.h): check, save,
// deleteRefusal and remove. A quotation never posts: it writes its header and item lines only,
// is always stored posted, and its lines never count in stock (InvLedger 1). Quotations calls
// it with the quotation on screen; the tests call it.
namespace Quotation {

constexpr int Kind = DocKind::Quotation;

// The back-reference columns a conversion writes onto the quotation, which re-saving it keeps:
// text9 the sale order, text10 the delivery challan, text11 the invoice of either kind.
const QStringList &backReferenceColumns();

// The quotation on screen: the shared values and the quotation's own.
struct Values : CustomerDocument::Values
{
    QString validTill;  // D1Date, free text
    QString subject;    // D1
    QString conditions; // text8: terms and conditions
    QString contact;    // text6
};

// The checks in their one order, stopping at the first refusal: number free among the year's
// quotations of the company (asked only of a number; the refusal focuses the number box), date
// in the year, number numeric, a customer name, the employee, some quantity. A read that fails
// refuses with its error.
SaveCheck check(const Connection &connection, Values &quotation, const DocumentInputs &inputs);

using CustomerDocument::lineSummary;

// Every row the save writes: the 47 header columns (amount the total including tax and its
// words, posted, InvLedger 1; an edit keeps the creator and the back-references) and the kept
// lines numbered 1..n at the quotation's location (stored lines keep their FlowId, lines no
// longer in the grid are deleted). No account lines and no open item.
DocumentRows rows(const Values &quotation, const SaveContext &context);

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled quotation, then a
// conversion dated today outside the signed-in year (the new document would fall outside it),
// with the save's date messages. Empty: the quotation may be converted.
QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd);

using Saved = CustomerDocument::Saved;

// Writes the quotation in one transaction, joining the caller's open Transaction if there is
// one. With a conversion, the sale order, delivery challan or invoice made from the saved
// quotation and its back-reference are written in the same transaction: the quotation and its
// conversion are saved together or not at all. nullopt when nothing was written, with the
// reason in *error.
std::optional<Saved> save(Connection &connection, Values &quotation, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion = std::nullopt,
                          QString *error = nullptr);

// A quotation may always be deleted: the documents converted from it keep their rows.
using PlainEntry::deleteRefusal;

// Deletes a stored quotation with its lines (one transaction). A database failure sets *error.
using PlainEntry::remove;

} // namespace Quotation
} // namespace meridex

#pragma once

#include "documents/common/deliverydocument.h"
#include "documents/sales/saleconversion.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the delivery documents that go out to a customer (documententry.h), one
// entry configured by kind: the delivery challan (94) and the outward gate pass (30). Both are
// a header and its item lines, always stored posted, with no account lines and no open item;
// their lines move stock unless the company's setting for the kind (InvDC, InvOGP, passed in the
// save's context) says they do not. DeliveryChallans and GatePassesOut call it with the document
// on screen; the tests call it.
namespace Challan {

// What tells the two kinds apart.
struct Kind
{
    int kind = 0;
    QString name; // "delivery challan", "outward gate pass": the cancelled refusal names it
    // The challan a gate pass goes out under (D2, D2Date) is typed on the document; a challan
    // writes them empty.
    bool challanReference = false;
    // The back-references its conversions write, which saving it again keeps: text9 and text10
    // of a challan, text9 of a gate pass.
    QStringList keptOnUpdate;
    // The conversions it offers.
    QList<SaleConversion::Target> targets;
};

const Kind &deliveryChallan(); // 94
const Kind &gatePass();        // 30
// The kind of a TranType among the two; nullptr for any other.
const Kind *kindOf(int tranType);

// The document on screen (DeliveryDocument's): the party is the customer, d1 the customer's
// order reference, d2 a gate pass's challan.
using Values = DeliveryDocument::Values;
using Inputs = DeliveryDocument::Inputs;

// The checks in their one order, stopping at the first refusal: the number free among the
// kind's documents of the year and company (asked only of a number, so no query ever runs with
// anything else; a loaded document keeps its own; the other kind's numbers do not count), date
// not before and not after the year, number numeric, a customer name, the location, some
// quantity, and, where the save writes the document moving stock (StockMark::bySave over
// Inputs::movesStock) and not cancelled, every line in a batch its item has had
// (DeliveryDocument::check). A read that fails refuses with its error; a loaded document no
// longer stored is refused.
SaveCheck check(const Kind &kind, const Connection &connection, Values &values,
                const Inputs &inputs);

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled document, then a
// conversion dated today outside the signed-in year (the new document would fall outside it),
// with the save's date messages. Empty: the document may be converted.
QString conversionRefusal(const Kind &kind, bool cancelled, const QDate &today,
                          const QDate &fyStart, const QDate &fyEnd);

// The narration of the kept lines, as the converted invoices' account lines carry it.
QString lineSummary(const Values &values);

// Every row the save writes: the 47 header columns (TrAmount the sum of the gross amounts and
// its words and " only.", posted whatever the company's automatic posting, InvLedger from the
// context; an edit keeps the creator and the back-references) and the kept lines numbered 1..n
// at the header's location, StockOut = quantity + bonus (stored lines keep their FlowId, lines
// no longer in the grid are deleted).
DocumentRows rows(const Kind &kind, const Values &values, const SaveContext &context);

using Saved = SaleConversion::Saved;

// Writes the document in one transaction, joining the caller's open Transaction if there is
// one (DeliveryDocument::save: a document waiting for its batches is posted by the save that
// names them). With a conversion, the document made from the saved one and its back-reference
// are written in the same transaction: both are saved or neither. nullopt when nothing was
// written, with the reason in *error.
std::optional<Saved> save(const Kind &kind, Connection &connection, Values &values,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion = std::nullopt,
                          QString *error = nullptr);

// Challans and gate passes may always be deleted: the documents converted from them keep their
// rows. remove deletes the document with its lines in one transaction.
using DeliveryDocument::deleteRefusal;
using DeliveryDocument::remove;

} // namespace Challan
} // namespace meridex

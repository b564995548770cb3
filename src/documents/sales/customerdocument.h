#pragma once

#include "documents/common/tradingdocument.h"
#include "documents/common/tradinglines.h"
#include "documents/sales/saleconversion.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// What the quotation (kind 91) and the sale order (kind 93) share: the customer's documents
// that never post. Both are stored posted with InvLedger 1, write their header and item lines
// only (no account lines, no open item), keep the back-references that their conversions
// write onto them, and are saved together with a conversion when a Convert button asks for one.
namespace CustomerDocument {

// The document on screen, as both windows hold it.
struct Values : PartyDocumentValues
{
    QString customerCode; // PartyCode and PartyCode2 as typed (may be empty)
    QString customerName; // text1

    // The column sums of the lines (GrossAmt, TExc, GST, SED, TInc ...).
    LineTotals totals() const;
};

// The narration of the saved lines, as the converted invoices' account lines carry it: per
// kept line "(" name " - " quantity and unit " @Rs." rate " =Rs." value " +S.Tax Rs." taxes
// " =Rs." value incl. tax ") ".
QString lineSummary(const Values &document);

// The rows both kinds write: the header of kind with the values above, the amount and its
// words (" only.", no currency name), posted, InvLedger 1, audit columns stamped (an edit keeps
// the creator and keptOnUpdate), and the kept lines numbered 1..n at the document's location
// (stored lines keep their FlowId, lines no longer in the grid are deleted). The caller adds
// the header columns of its own kind.
DocumentRows rows(const Values &document, int kind, double amount, const QStringList &keptOnUpdate,
                  const SaveContext &context);

// The customer step of the checks of the customer documents and the challans: "Select a
// correct customer." while no customer is chosen.
QString customerRefusal(const QString &customerName);

// The refusal at the Convert buttons, titled "Cannot Convert": a cancelled document, then a
// conversion dated today outside the signed-in year (the new document would fall outside it),
// with the save's date messages. Empty: the document may be converted.
QString conversionRefusal(int kind, bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd);

using Saved = SaleConversion::Saved;

// Writes rows in one transaction, joining the caller's open Transaction if there is one. With
// a conversion, the document made from the saved one and its back-reference are written in the
// same transaction: the document and its conversion are saved together or not at all. nullopt
// when nothing was written, with the reason in *error. On success document.tranNo is set.
std::optional<Saved> save(Connection &connection, Values &document, const DocumentRows &rows,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error);

} // namespace CustomerDocument
} // namespace meridex

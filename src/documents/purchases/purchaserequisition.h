#pragma once

#include "base/documentkinds.h"
#include "documents/common/tradinglines.h"
#include "documents/common/plainentry.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the purchase requisitions (kind 90; documententry.h): check, save,
// deleteRefusal and remove. A requisition is an internal request to buy items for one
// location, priced at the items' average cost: it never posts and never moves stock, so it is
// always stored posted with InvLedger 1, with its header and item lines only (no account lines,
// no open item). PurchaseRequisitions calls it with the requisition on screen; the tests call
// it.
namespace PurchaseRequisition {

constexpr int Kind = DocKind::PurchaseRequisition;

// The requisition on screen as plain values.
struct Values
{
    std::optional<qint64> tranNo; // the stored requisition; unset for a new one
    qint64 docNo = 0;
    QDate date;
    qint64 empId = 0;   // 0: no employee
    QString remarks;    // Desc
    QString requiredBy; // D1Date: "Required by Date", free text
    bool cancel = false;
    int locationId = 0;       // the chosen location: the header's and every line's
    QList<TradingLine> lines; // the grid's rows in order, blank ones included

    // The lines a save keeps, in grid order: rows with an item code.
    QList<TradingLine> keptLines() const;
    // TInc: the kept lines' amounts (GrossAmt, quantity x cost) added up, to the cent; no
    // discount or tax enters it.
    double total() const;
};

// What the window states besides the values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
};

// The checks in their one order, stopping at the first refusal: the number free among the
// year's requisitions of the company (looked up only once the number is known to be one; a
// loaded requisition keeps its own), date not before and not after the year, number numeric,
// the location, the employee. A read that fails refuses with its error; a loaded requisition no
// longer stored is refused.
SaveCheck check(const Connection &connection, const Values &values, const Inputs &inputs);

// Every row the save writes: the 47 header columns (TrAmount the total and WordsAmt its words
// and " only.", LocationFrom and LocationTo the location, posted, InvLedger 1; the audit columns
// stamped from context, an edit keeping the creator) and the kept lines numbered 1..n at the
// location with the quantity in StockIn and Packs and PackPcs 1 (stored lines keep their
// FlowId, lines no longer in the grid are deleted).
DocumentRows rows(const Values &values, const SaveContext &context);

// Writes rows() in one transaction, joining the caller's open Transaction if there is one;
// nullopt when nothing was written, with the reason in *error.
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// A requisition may always be deleted: nothing refers to it.
using PlainEntry::deleteRefusal;
// Deletes a stored requisition with its lines (one transaction). A database failure sets
// *error.
using PlainEntry::remove;

// The query loading a requisition's lines into its grid (one "?": the TranNo), in Serial order:
// the quantity, stored in StockIn, is read into the grid's quantity field (Packs), the bonus
// (PackPcs) as nothing.
QString linesSql();

// What the requisitions' search lists beside the standard joins: the location, joined left (a
// requisition is listed whatever became of its location).
using PlainEntry::searchLocationJoin;

} // namespace PurchaseRequisition
} // namespace meridex

#pragma once

#include "documents/common/conversionwrite.h"
#include "documents/common/deliverydocument.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "domain/documententry.h"
#include "domain/documentrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The core entry of the inward gate pass (kind 20; documententry.h): goods a vendor delivers at the
// premises, a header and its item lines, always stored posted, with no account lines and no open
// item. Its lines bring stock in (StockIn = quantity + bonus) at the pass's location unless the
// company's setting for passes (InvIGP, passed in the save's context) keeps them out. A saved pass
// converts into a purchase bill with sales tax (21) or without (22), written by the bill's own save
// in the pass's transaction, the bill named as every message names it ("Purchase Tax Bill No. n" or
// "Purchase Bill No. n"; versions before wrote "Purchase (Tax) No. n" and "Purchase (Non Tax) No.
// n") written back into text9. GatePassesIn calls it with the pass on screen; the tests call it.
namespace GatePassIn {

constexpr int Kind = DocKind::InwardGatePass;

// The pass on screen (DeliveryDocument's): the party is the vendor, d1 the vendor's delivery
// challan, d2 the purchase order.
using Values = DeliveryDocument::Values;
using Inputs = DeliveryDocument::Inputs;

// The checks in their one order, stopping at the first refusal: the number free among the
// passes of the year and company (looked up only for a number; a loaded pass keeps its own),
// date not before and not after the year, number numeric ("Serial number must be a numeric
// figure."), a vendor name ("Select a correct vendor."), the location, some quantity, each
// line's batch a text a batch may be stored as (TradingChecks::batchText). A read that fails
// refuses with its error; a loaded pass no longer stored is refused.
SaveCheck check(const Connection &connection, Values &values, const Inputs &inputs);

// Every row the save writes: the 47 header columns (TrAmount the sum of the gross amounts and
// its words and " only.", posted whatever the company's automatic posting, InvLedger from the
// context; an edit keeps text9, the creator and the time of creation) and the kept lines
// numbered 1..n at the pass's location with StockIn = quantity + bonus (stored lines keep
// their FlowId, lines no longer in the grid are deleted).
DocumentRows rows(const Values &values, const SaveContext &context);

// The purchasing side's conversions of a pass (DocumentConversion): into a purchase bill with
// sales tax and one without, each written by PurchaseBill::save as a bill of today on credit to
// the vendor, its lines the pass's as saved (batches, expiries and line discounts carried, the
// packing not), at the pass's location. The bill without tax drops the line taxes (each line's
// total becomes its net amount); the tax bill debits purchases with the lines' net amounts
// and the taxes above zero on lines of their own. The source rule refuses a cancelled pass
// ("This gate pass is cancelled."), a press while today lies outside the signed-in year, and a
// pass that stands converted: while the bill made from it (for a pass of an older file, the bill
// text9 names in the words of any version) is stored and not cancelled, the pass is not converted
// again (its goods come in and its vendor is credited once).
const DocumentConversion::Routes &routes();

// A pass saved by save(), with the bill made from it when one was asked.
using Saved = DocumentConversion::SavedWith;

// Writes the pass in one transaction, joining the caller's open Transaction if there is one
// (DeliveryDocument::save: a pass a conversion wrote to wait for its batches is posted by the
// save that names them). With a conversion, the bill made from the pass as just saved and the
// back-reference are written in the same transaction: all are saved or none (a bill whose
// voucher would not balance refuses the whole save). nullopt when nothing was written, with the
// reason in *error.
std::optional<Saved> save(Connection &connection, Values &values, const SaveContext &context,
                          const std::optional<DocumentConversion::Request> &conversion = {},
                          QString *error = nullptr);

// Passes may always be deleted: the bills made from them keep their rows. remove deletes the
// pass with its lines in one transaction.
using DeliveryDocument::deleteRefusal;
using DeliveryDocument::remove;

} // namespace GatePassIn
} // namespace meridex

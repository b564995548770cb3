#pragma once

#include "documents/common/documentconversion.h"

namespace meridex {

// The purchasing side's conversions with the purchase order (kind 92) as their source, written
// by the one writer (documents/common/documentconversion.h): a saved order turned into a
// purchase bill with sales tax (21), a purchase bill without tax (22) or an inward gate pass
// (20), dated today, carrying the order's vendor, terms, remarks, employee and lines at the
// company's default location, its number and date in D2 and D2Date (what order tracking
// matches receipts on), and naming the new document on the order: text10 the bill as every
// message names it, "Purchase Tax Bill No. n" or "Purchase Bill No. n" (versions before wrote
// "Purchase (Tax) No. n" and "Purchase (Non Tax) No. n": base/backreferences.h); text9 "I.G.P.
// No. n".
//
// A bill is written by the bill's own core entry (PurchaseBill::save) as a bill on credit to
// the account "Purchases" (50001002) with no vendor invoice number yet, its voucher narrated by
// the order's lines with their taxes and its vendor credit written even at 0.00; the bill
// without tax drops the lines' taxes (each line's value including tax becomes its value), so
// its header's Tax1 and Tax2 are 0 too. A bill whose voucher would not balance is refused and
// nothing is written. The gate pass is built as the pass window's save builds it
// (DeliveryDocument::writeConverted): posted, its lines the order's with their taxes, its
// amount the lines' gross amount and its words, text6 the time of the conversion.
namespace PurchaseOrderConversion {

const DocumentConversion::Routes &routes();

// The writer of a route of a purchasing source (an order, an inward gate pass) into a purchase
// bill with sales tax (21) or without (22), by the bill's own core entry: a bill of today on
// credit to the source's vendor, to the account "Purchases", its order reference as the route
// carries it, the source's lines (batches as the route keeps them, the packing not) at the
// context's location; the bill without tax drops both line taxes. A bill whose voucher would
// not balance is refused with the reason and nothing is written.
qint64 writeBill(Connection &connection, const DocumentConversion::Source &source,
                 const DocumentConversion::Route &route, qint64 docNo,
                 const DocumentConversion::Context &context, QString *error);

} // namespace PurchaseOrderConversion
} // namespace meridex

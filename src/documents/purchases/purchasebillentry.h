#pragma once

#include "domain/documententry.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct SaveContext;

// The core entry of the purchase bills (kinds 21 and 22; documententry.h): check, save,
// deleteRefusal and remove. PurchaseBills calls it with the bill on screen; the tests call it.
namespace PurchaseBill {

struct Values;
using Context = SaveContext;

// What the window states besides the bill's values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
    // The company's setting for the kind moves stock (the bill is saved with InvLedger No).
    bool movesStock = true;
};

// The checks in their one order, stopping at the first refusal: the number free among the bills
// of its kind in the year and company (taken: refused, never renumbered) (asked only of a numeric number: a number that is not one is
// refused in its own place below), date not before and not after the year, number numeric,
// vendor invoice number (unless the bill is saved cancelled), purchase account, vendor, cash
// vendor's balance, location, employee, some quantity, each line's batch a text a batch may be
// stored as (TradingChecks::batchText), amount paid; then the vendor invoice number, where it
// has one, not used by another bill of the vendor, the
// settlements against a stored bill (TradingChecks::settledRefusal: kept posted, uncancelled,
// under its key and covering them), and the voucher balancing; the stock step
// (AwaitingBatches::markStep: an un-cancel refused beside another document of its purchase, or the
// question about its goods where the setting moved, Inputs::goodsMove its answer). A bill that
// brings goods in (Inputs::movesStock, not cancelled) refuses, where it is a stored one waiting for
// its batches, a line without a batch of an item kept in batches, and else asks about such a line,
// and, where it waits, about one of an item that has never come in
// (AwaitingBatches::intakeBatches). Every read that fails refuses with its error.
SaveCheck check(const Connection &connection, const Values &bill, const Inputs &inputs);

// Writes the bill's rows (PurchaseBill::rows) in one transaction, joining the caller's open
// Transaction if there is one: the header, the stock lines brought in line with the grid, the
// voucher and the open item rewritten, and the voucher checked to balance before the commit. A
// stored bill that waits for its batches (AwaitingBatches: a conversion wrote it unposted; saved
// cancelled since or not) is saved posted, whatever bill.posted says, when an uncancelled save
// names the batch of every line that brings in an item kept in batches (or writes it out of
// stock) and the company posts automatically (context.autoPost), as its conversion would have
// written it, and unposted while the save leaves it waiting (AwaitingBatches::bySave).
// nullopt when nothing was written, with the reason in *error.
std::optional<SavedDocument> save(Connection &connection, const Values &bill,
                                  const Context &context, QString *error = nullptr);

// The delete guard: the settled bill's message (shown under "Cannot Delete") while payments or
// returns settled against the bill stand; a read that fails refuses with its error. Empty: the
// bill may be deleted.
QString deleteRefusal(const Connection &connection, qint64 tranNo);

// Deletes a stored bill with its stock lines, voucher and open item (one transaction).
// Refused, with the settled bill's message in *refusal, while payments or returns settled
// against it stand; a database failure sets *error. True when deleted.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace PurchaseBill
} // namespace meridex

#pragma once

#include "documents/sales/saleconversion.h"
#include "domain/documententry.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct SaveContext;

// The core entry of the sale invoices (kinds 31 and 32; documententry.h): check, save,
// deleteRefusal and remove. SaleInvoices calls it with the invoice on screen; the tests call it.
namespace SaleInvoice {

struct Values;
using Context = SaveContext;

// What the window states besides the invoice's values.
struct Inputs : DocumentInputs
{
    bool locationValid = false; // the location box holds an entry of its list
    double creditLimit = 0;     // the customer's credit limit; 0: none
    // The company's setting makes the invoice's kind move stock (a new invoice is saved with
    // InvLedger No; a stored one keeps its mark: StockMark::bySave).
    bool movesStock = true;
};

// The checks in their one order, stopping at the first refusal: number numeric (an invoice without
// sales tax tests it after the dates); the number rule among the invoices of the invoice's kind,
// asked only of a number (a new invoice whose number is taken takes the highest number plus 1
// without a word, invoice.docNo and renumberTo following; an edited one given another invoice's
// number is refused); date in the year; income account, customer, walk-in balance, location;
// employee; the stock step (AwaitingBatches::markStep: an un-cancel refused beside another document
// of its sale, or the question about its goods where the setting moved, asked before the rest,
// Inputs::goodsMove its answer); the lines' batch step (TradingChecks::lineBatches: in batches
// their items have had where the save writes the invoice moving stock, StockMark::bySave over
// Inputs::movesStock, and it is not saved cancelled); amount received, the other kind's invoice
// with this number, date and customer, the settlements against a stored invoice
// (TradingChecks::settledRefusal: kept posted, uncancelled, under its key and covering them), the
// voucher balancing. Then the credit-limit question, when a balance is left and the customer's
// balance (read now) after this save would exceed the limit. Every read that fails refuses with its
// error.
SaveCheck check(const Connection &connection, Values &invoice, const Inputs &inputs);

using Saved = SaleConversion::Saved;

// Writes the invoice's rows (SaleInvoice::rows) in one transaction, joining the caller's open
// Transaction if there is one: a new invoice whose number has been taken since the checks is
// saved under the highest number plus 1 (invoice.docNo follows), an unbalanced voucher is
// refused, and a re-save replaces the invoice's lines, voucher and open item instead of adding
// to them. A new invoice's stock mark is the company's setting (context.invLedger); a stored one
// keeps its own (StockMark::bySave). A stored invoice that waits for its batches
// (AwaitingBatches: a conversion wrote it unposted; saved cancelled since or not) is saved
// posted, whatever invoice.posted says, when an uncancelled save names a batch its item has had
// on every line (or writes it out of stock) and the company posts automatically
// (context.autoPost), as its conversion would have written it, and unposted while the save
// leaves it waiting (AwaitingBatches::bySave); invoice.posted follows. With a
// conversion, the delivery challan or outward gate pass made from the saved invoice and its
// back-reference are written in the same transaction: the invoice and its conversion are saved
// together or not at all. nullopt when nothing was written, with the reason in *error.
std::optional<Saved> save(Connection &connection, Values &invoice, const Context &context,
                          const std::optional<SaleConversion::Request> &conversion = std::nullopt,
                          QString *error = nullptr);

// The delete guard: the settled invoice's message (shown under "Cannot Delete") while receipts
// or returns settled against the invoice stand; a read that fails refuses with its error.
// Empty: the invoice may be deleted.
QString deleteRefusal(const Connection &connection, qint64 tranNo);

// Deletes a stored invoice with its stock lines, voucher and open item (one transaction).
// Refused, with the settled invoice's message in *refusal, while receipts or returns settled
// against it stand; a database failure sets *error. True when deleted.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace SaleInvoice
} // namespace meridex

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct SaveContext;

namespace SaleInvoice {

struct Values;
using Context = SaveContext;

struct Saved
{
    qint64 tranNo = 0;
    qint64 docNo = 0; // the number it was saved under
};

// Writes the invoice's rows (SaleInvoice::rows) in one transaction, joining the caller's open
// Transaction if there is one: a new invoice whose number has been taken since the checks is
// saved under the highest number plus 1 (invoice.docNo follows), an unbalanced voucher is
// refused, and a re-save replaces the invoice's lines, voucher and open item instead of adding
// to them. nullopt when nothing was written, with the reason in *error.
std::optional<Saved> save(Connection &connection, Values &invoice, const Context &context,
                          QString *error = nullptr);

// Deletes a stored invoice with its stock lines, voucher and open item (one transaction).
// Refused, with the "Cannot Delete" message in *refusal, while receipts or returns settled
// against it stand; a database failure sets *error. True when deleted.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace SaleInvoice
} // namespace meridex

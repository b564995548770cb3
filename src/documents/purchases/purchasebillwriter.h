#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct SaveContext;

namespace PurchaseBill {

struct Values;
using Context = SaveContext;

// Writes the bill's rows (PurchaseBill::rows) in one transaction, joining the caller's open
// Transaction if there is one: the header, the stock lines brought in line with the grid, the
// voucher and the open item rewritten, and the voucher checked to balance before the commit.
// Returns the bill's TranNo; nullopt when nothing was written, with the reason in *error.
std::optional<qint64> save(Connection &connection, const Values &bill, const Context &context,
                           QString *error = nullptr);

// Deletes a stored bill with its stock lines, voucher and open item (one transaction).
// Refused, with the "Cannot Delete" message in *refusal, while payments or returns settled
// against it stand; a database failure sets *error. True when deleted.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

} // namespace PurchaseBill
} // namespace meridex

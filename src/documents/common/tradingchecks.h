#pragma once

#include "documents/common/tradingdocument.h"
#include "domain/documententry.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

namespace meridex {

class Connection;

// The check steps that a sale invoice and a purchase bill share: the settlements other
// documents keep against their open item, and the delete guard.
namespace TradingChecks {

// The first refusal of checks run in order, or an empty text when all pass.
QString firstRefusal(std::initializer_list<QString> refusals);
// message when refused, else an empty text.
QString refusedIf(bool refused, const QString &message);
// message when the amount received or paid exceeds the net total (in whole cents); a negative
// net total counts as 0.
QString amountAboveTotal(double amount, double netTotal, const QString &message);
QString location(bool locationValid);

// Settlement rows that other documents keep against the stored document's open item in the
// side's table (settlementCount of tradinglines.h). nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const StoredHeader &stored,
                                   TradeSide side, QString *error = nullptr);

// Whether the window changes the open item's number, date or party of the stored document.
bool keyChanged(const StoredHeader &stored, qint64 docNo, const QDate &date, qint64 partyCode);

// The delete guard of an invoice or bill: settledRefusal while settlements stand against the
// stored document; a read that fails refuses with its error. Empty: it may be deleted.
QString deleteRefusal(const Connection &connection, qint64 tranNo, TradeSide side,
                      const QString &settledRefusal);

// Deletes a stored invoice or bill with its stock lines, voucher and open item in one
// transaction, unless settlements stand against it: then nothing is deleted and *refusal is
// settledRefusal. A document no longer stored or a database failure sets *error. True when
// deleted.
bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side,
                         const QString &settledRefusal, QString *refusal, QString *error);

} // namespace TradingChecks
} // namespace meridex

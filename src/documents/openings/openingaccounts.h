#pragma once

#include "domain/countingrules.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
struct LineSet;

// The year's opening document and its account lines: the opening balances of a company's
// accounts for a financial year, kept as the SubTransactions lines of the year's opening
// document (kind 11), which the year's creation or a clear of its transactions writes. The
// opening windows never write that header, only its lines; they are typed over many sittings,
// so their saves do not check that debits and credits agree.
namespace OpeningAccounts {

// The narration every saved opening line carries, whatever was typed.
QString broughtForward(); // "Balance Brought Forward"

// The opening document of the year and company in use: the kind-11 header with the lowest
// DocNo (0 when the year and company have none). nullopt on a database error (*error says why).
std::optional<qint64> openingDocument(const Connection &connection,
                                      const CountingRules::Scope &scope, QString *error = nullptr);
// The refusal shown when the year and company have no opening document to save into.
QString missingDocumentMessage();

// The accounts whose main type exists (the base of the grid's blank rows). nullopt on a
// database error.
std::optional<int> accountCount(const Connection &connection, QString *error = nullptr);

// One row of the opening grid. serial is the stored line's key (null for a line not stored
// yet); a row without an account code is blank and never stored.
struct Line
{
    QVariant serial;
    QVariant accCode;
    QVariant accName;
    QVariant debit; // null, or a number
    QVariant credit;
};

// The lines a save writes: every row with an account, in grid order, narrated "Balance Brought
// Forward", stored lines kept under their keys and stored lines no longer among the rows
// deleted. A line with an account and no amount is kept.
LineSet lineSet(const QList<Line> &lines);

// Writes the document's account lines (lineSet) in one transaction, without a balance check.
// False with *error when nothing could be written.
bool save(Connection &connection, qint64 tranNo, const QList<Line> &lines,
          QString *error = nullptr);

// Deletes the document's account lines and its open invoices and bills in one transaction; the
// header and the opening stock lines stay. Refused (OpeningItems::settledRefusal) while
// receipts, payments or returns stand against any of those open items.
bool remove(Connection &connection, qint64 tranNo, QString *error = nullptr);

} // namespace OpeningAccounts
} // namespace meridex

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace meridex {

class Connection;
struct DocumentRows;
struct LineSet;

// Writes a document's rows into the data file: the `Transactions` header first, then each line
// set under the header's `TranNo`, all in one transaction (joining the caller's open Transaction
// if there is one). Before committing, the document's account lines are checked to balance to
// the cent when rows.checkBalance is set. A stored document that was cancelled and is saved
// uncancelled is refused while another document made from the same delivery (a challan, a gate
// pass), off its own chain of conversions, stands carrying the same goods; an invoice or bill,
// while another of its chain stands billing the same goods (StockMark::standingBills: through what
// a delete joined too; BilledOnce: not another part of one invoice or bill), so that a delivery is
// billed once; and while its stock mark would count goods another standing document counts
// already (StockMark::uncancelRefusal). An edit of a standing document is not weighed so.
//
// Returns the document's TranNo (the new key for an inserted header), or 0 on failure: then
// nothing is written and *error says why. The data layer shows nothing to the user.
qint64 writeDocument(Connection &connection, const DocumentRows &rows, QString *error = nullptr);

// A document made from a delivery (a challan, a gate pass), directly or through a chain of
// conversions, stands only while nothing else made from that delivery stands carrying the same
// goods (besides the documents of its own chain: those it was made from and those made from it;
// and but another part of an invoice or bill made from the delivery, BilledOnce), so that its
// goods move and its party is billed once: saving the stored tranNo uncancelled (an un-cancel) is
// refused while another stands. The refusal names the chain as it runs: the document this one
// was made from, the other standing document and what that was made from, and the delivery both
// come from; where whether they carry the same goods cannot be told, it says so and what to do.
// Empty: it may stand; nullopt with *error when the conversions could not be read.
std::optional<QString> uncancelTwinRefusal(const Connection &connection, qint64 tranNo,
                                           QString *error = nullptr);

// An invoice or bill tranNo saved uncancelled while another of its chain stands billing the same
// goods (one made from a delivery joined to its own through a deleted document, say; not one
// billing another part of an invoice or bill, BilledOnce) would bill them twice: refused, naming
// that one; where whether they bill the same goods cannot be told, refused saying so and what to
// do. Empty: it may stand; nullopt with *error when the file cannot be read.
std::optional<QString> billedTwiceRefusal(const Connection &connection, qint64 tranNo,
                                          QString *error = nullptr);

// Writes line sets of a stored document without touching its header, all in one transaction
// (joining the caller's open Transaction if there is one), and checks no balance: the windows
// that keep a document's lines over many sittings (the year's opening balances) save this way.
// False with *error when the header is no longer there or a row could not be written; nothing
// is written then.
bool writeDocumentLines(Connection &connection, qint64 tranNo, const QList<LineSet> &lineSets,
                        QString *error = nullptr);

// Sets *error (when given) to text and returns false: how the document writers, savers and
// converters report a failure.
bool setDocumentError(QString *error, const QString &text);
// The error of a save or delete whose transaction could not be started (nothing was written).
QString transactionNotStarted();

// A document as a message names it: its kind's name and its number ("Delivery Challan No. 7").
QString documentName(int kind, qint64 docNo);
// A kind as a message names it ("Delivery Challan"; "Document" for a kind without a name).
QString documentKindName(int kind);

// Deletes a document's header row in one transaction (joining the caller's open Transaction if
// there is one); the data file's delete cascade removes its stock lines, account lines and open
// items. The documents converted from it pass to the document it was made from
// (ConvertedDocuments), so that a chain of conversions stays traceable through it; where it was
// made from none, they keep their rows naming no source (SourceTranNo NULL): a conversion made
// them. Where it was made from none, or was a goods document made from an offer (what was made
// from it passes to the offer, whose supplies are apart), they stay joined to one another through
// it (JoinedDocuments: one chain, or one offer's supplies where it was an offer), so that the
// goods they carry stay counted once (StockMark).
// False with
// *error when no transaction could be started or the row could not be deleted: then nothing is
// deleted.
bool deleteDocument(Connection &connection, qint64 tranNo, QString *error = nullptr);

// Debit and credit totals of a document's stored account lines, and whether they agree to the
// cent.
struct AccountLineTotals
{
    double debit = 0;
    double credit = 0;
    bool balanced() const;
};
// nullopt when the lines could not be read (*error says why): a failed read is never taken for
// a balanced voucher.
std::optional<AccountLineTotals> accountLineTotals(const Connection &connection, qint64 tranNo,
                                                   QString *error = nullptr);

} // namespace meridex

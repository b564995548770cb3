#pragma once

#include "domain/documententry.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"

namespace meridex {

// The journal voucher (kind 41): a header and double-entry account lines that keep their
// identity from save to save. Its core entry (documententry.h): check, save, deleteRefusal and
// remove.
namespace JournalVoucher {

constexpr int Kind = DocKind::JournalVoucher;

// One row of the voucher's line grid as the grid holds it. serial is the stored line's key
// (null for a line not stored yet); a null accCode marks a row never filled. A null desc is a
// narration never entered; an empty text is a narration the operator emptied.
struct Line
{
    QVariant serial;
    QVariant accCode;
    QVariant accName;
    QVariant desc;
    QVariant debit;
    QVariant credit;
};

struct Values
{
    std::optional<qint64> tranNo; // the stored voucher; unset for a new one
    DocumentHeader header;        // number, date, employee, description, posted and cancel marks
    QString debitTotalText;       // the debit total as shown ("0.00")
    QString creditTotalText;      // the credit total as shown
    QList<Line> lines;
};

// The checks in their order: number numeric, number free among the journal vouchers of the year
// and company (a loaded voucher keeps its own), date in the year, employee, debit total equal
// to the credit total as shown.
SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs);

// Writes the voucher in one transaction: the header (stamped from context; an edit keeps the
// creator) and its lines updated in place, the voucher checked to balance before the commit.
std::optional<SavedDocument> save(Connection &connection, const Values &values,
                                  const SaveContext &context, QString *error = nullptr);

// A journal voucher has no delete guard: always empty.
QString deleteRefusal(const Connection &connection, qint64 tranNo);
// Deletes the voucher with its lines in one transaction; *refusal stays empty.
bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error = nullptr);

// The rows a save writes: the header (kind 41, amount and words from the debit total) and the
// account lines, blank rows dropped and a narration never entered (null) replaced by the
// voucher's description; an emptied narration stays empty. The key and the stamp are save()'s.
DocumentRows rows(const Values &values);

// The account-line columns the voucher writes, after TranNo.
const QStringList &lineColumns();

} // namespace JournalVoucher
} // namespace meridex

#pragma once

#include "domain/documentrows.h"
#include "domain/documentkinds.h"

namespace meridex {

// The journal voucher (kind 41): a header and double-entry account lines that keep their
// identity from save to save.
namespace JournalVoucher {

constexpr int Kind = DocKind::JournalVoucher;

// One row of the voucher's line grid as the grid holds it. serial is the stored line's key
// (null for a line not stored yet); a null accCode marks a row never filled.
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
    DocumentHeader header;  // number, date, employee, description, posted and cancel marks
    QString debitTotalText; // the debit total as shown ("0.00")
    QList<Line> lines;
};

// The rows a save writes: the header (kind 41, amount and words from the debit total) and the
// account lines, blank rows dropped and a null narration replaced by the voucher's
// description. The caller sets the key and stamps the header with the signed-in state.
DocumentRows rows(const Values &values);

// The account-line columns the voucher writes, after TranNo.
const QStringList &lineColumns();

} // namespace JournalVoucher
} // namespace meridex

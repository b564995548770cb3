#pragma once

#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

namespace meridex {

// The data of the voucher print-outs and of the receipt and payment notes: which print-out
// a document kind uses, its title, and the hierarchical queries of the print hand-over. Values
// (the currency name included) are bound, never pasted into the SQL.
namespace VoucherData {

enum class PrintOut {
    None,
    Voucher1, // cash and bank receipts and payments and journal vouchers: lines with narration
    Voucher2, // trading, stock and production documents
};

PrintOut printOutFor(int docType);
// The title the print-out shows for docType; empty when that print-out does not know the kind.
QString title(PrintOut printOut, int docType);
// The middle signature caption: "Received By" for cash and bank vouchers printed by Voucher1,
// "Checked By" otherwise.
QString middleSignature(PrintOut printOut, int docType);

// One saved document: parent `ParentCmd` (tranno, docno, trandate, desc, WordsAmt, trantype,
// CStatus, Posted) with the chapter `ChildCmd` of its account lines that carry an amount
// (Serial, AccCode, AccName, TranNo, Desc, Debit, Credit), debits first, largest first.
ShapedQuery voucher(const QString &currencyName, qint64 tranNo);

// The documents batch printing selects.
struct BatchSelection
{
    enum class Range { All, Dates, Serials };
    int voucherKind = 21; // 21 and 31 take their kind without tax (22, 32) too
    int companyId = 0;
    int fyId = 0;
    Range range = Range::All;
    QDate dateFrom, dateTo;
    qint64 serialFrom = 0, serialTo = 0;
};
// The vouchers of the selection in number order, each with its lines as in voucher().
ShapedQuery batch(const QString &currencyName, const BatchSelection &selection);

// The receipt or payment note of a party voucher: one flat row of the saved voucher. The bank
// payment voucher keeps the cheque's bank in text2, the others in text4.
ShapedQuery partyNote(const QString &currencyName, qint64 tranNo, bool bankPayment);
// The petty note: the voucher with the chapter `ChildCmd` of its credited (receipt) or debited
// (payment) lines in line order (TranNo, AccCode, AccName, Desc, Amt).
ShapedQuery pettyNote(const QString &currencyName, qint64 tranNo, bool receipt, bool bankPayment);

} // namespace VoucherData
} // namespace meridex

/*
 * Builds the SQL text and bound values for vouchers and notes, and maps a document kind to its
 * print-out, title and signature caption. No query runs here: the builders return a ShapedQuery,
 * whose parent statement can carry a chapter, a second query for the account lines tied to it by
 * TranNo. The statements use positional ? marks, so values must be added to params in the order
 * their marks appear in the assembled text. voucher() and batch() supply a condition and an order
 * to withLines(), while the two notes share noteColumns() and NoteTail.
 */
#include "documents/common/voucherdata.h"

#include "base/documentkinds.h"

namespace meridex::VoucherData {

namespace {

// The ? in the column list stands before those of the condition, so the currency name has to lead
// the parameters. IFNULL matters because joining text with NULL gives NULL: "Rs" with no words
// yields "Rs " instead of losing the currency too. A NULL Cancel counts as not cancelled.
const QString ParentColumns = QStringLiteral(
    "SELECT TranNo, DocNo, TranDate, \"Desc\", (? || ' ' || IFNULL(WordsAmt, '')) AS WordsAmt, "
    "TranType, CASE WHEN IFNULL(Cancel, 0) = 0 THEN '' ELSE 'CANCELLED' END AS CStatus, Posted "
    "FROM Transactions WHERE ");

// Left open inside the subselect: the caller's condition follows and LineOrder closes the bracket.
// A line with a NULL debit and a credit of 50 still passes, since one true side of the OR is
// enough; a line with both sides zero or NULL is dropped.
const QString LineColumns = QStringLiteral(
    "SELECT Serial, AccCode, AccName, TranNo, \"Desc\", Debit, Credit FROM SubTransactions "
    "WHERE (Debit <> 0 OR Credit <> 0) AND TranNo IN (SELECT TranNo FROM Transactions WHERE ");

const QString LineOrder = QStringLiteral(") ORDER BY Debit DESC, Credit DESC");

// The condition goes into both statements, so it may name only columns of Transactions, and its
// values are bound once for the parent and once for the lines. The currency name belongs to the
// parent alone. The order text applies to the parent too; the lines are sorted by LineOrder.
ShapedQuery withLines(const QString &condition, const QVariantList &params,
                      const QString &currencyName, const QString &order)
{
    ShapedQuery query;
    query.sql = ParentColumns + condition + order;
    query.params = QVariantList{currencyName} + params;
    ShapedQuery lines;
    lines.sql = LineColumns + condition + LineOrder;
    lines.params = params;
    query.chapters.append(
        {QStringLiteral("ChildCmd"), QStringLiteral("TranNo"), QStringLiteral("TranNo"), lines});
    return query;
}

// Both variants give six columns, of which one is renamed, so a bank payment row has text4 but no
// text2, and the other rows have text2 but no text4.
QString noteColumns(bool bankPayment)
{
    return bankPayment ? QStringLiteral("text1, text2 AS ChqBank, text3, text4, text5, text6")
                       : QStringLiteral("text1, text2, text3, text4 AS ChqBank, text5, text6");
}

// Holds the last two marks of a note, the currency name and then the TranNo, which fixes the order
// of params in partyNote() and pettyNote(). It starts without a comma, so the text put before it
// must end with one.
const QString NoteTail =
    QStringLiteral("Balance, (? || ' ' || IFNULL(WordsAmt, '')) AS WordsAmount, "
                   "CASE WHEN IFNULL(Cancel, 0) = 0 THEN '' ELSE 'CANCELLED' END AS CStatus "
                   "FROM Transactions WHERE TranNo = ?");

} // namespace

// A kind not listed here gets None, which makes title() return an empty text and voucherPrintOut()
// return nullptr. A new printable kind therefore needs a case both here and in title().
PrintOut printOutFor(int docType)
{
    switch (docType) {
    case DocKind::BankPayment:
    case DocKind::CashPayment:
    case DocKind::BankReceipt:
    case DocKind::CashReceipt:
    case DocKind::JournalVoucher: return PrintOut::Voucher1;
    case DocKind::PurchaseTaxBill:
    case DocKind::PurchaseBill:
    case DocKind::PurchaseReturn:
    case DocKind::SalesTaxInvoice:
    case DocKind::SaleInvoice:
    case DocKind::SaleReturn:
    case DocKind::Production:
    case DocKind::InventoryAddition:
    case DocKind::InventoryReduction:
    case DocKind::MaterialIssueNote:
    case DocKind::ProductionNote: return PrintOut::Voucher2;
    default: return PrintOut::None;
    }
}

QString title(PrintOut printOut, int docType)
{
    // Refuses a mismatched pair before looking at the kind: Voucher2 with BankPayment gives an
    // empty title, because that kind belongs to Voucher1.
    if (printOut != printOutFor(docType) || printOut == PrintOut::None)
        return {};
    switch (docType) {
    case DocKind::PurchaseTaxBill:
    case DocKind::PurchaseBill: return QStringLiteral("PURCHASE VOUCHER");
    case DocKind::PurchaseReturn: return QStringLiteral("PURCHASE RETURN VOUCHER");
    case DocKind::BankPayment: return QStringLiteral("BANK PAYMENT VOUCHER");
    case DocKind::CashPayment: return QStringLiteral("CASH PAYMENT VOUCHER");
    case DocKind::SalesTaxInvoice:
    case DocKind::SaleInvoice: return QStringLiteral("SALE VOUCHER");
    case DocKind::SaleReturn: return QStringLiteral("SALE RETURN VOUCHER");
    case DocKind::BankReceipt: return QStringLiteral("BANK RECEIPT VOUCHER");
    case DocKind::CashReceipt: return QStringLiteral("CASH RECEIPT VOUCHER");
    case DocKind::JournalVoucher: return QStringLiteral("GENERAL JOURNAL VOUCHER");
    case DocKind::Production:
    case DocKind::ProductionNote: return QStringLiteral("PRODUCTION VOUCHER");
    case DocKind::InventoryAddition: return QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER");
    case DocKind::InventoryReduction: return QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER");
    case DocKind::MaterialIssueNote: return QStringLiteral("MATERIAL ISSUE VOUCHER");
    default: return {};
    }
}

QString middleSignature(PrintOut printOut, int docType)
{
    // JournalVoucher is left out on purpose of the result: it prints through Voucher1 as well, yet
    // gets "Checked By".
    const bool cashOrBank = docType == DocKind::BankPayment || docType == DocKind::CashPayment
                            || docType == DocKind::BankReceipt || docType == DocKind::CashReceipt;
    return printOut == PrintOut::Voucher1 && cashOrBank ? QStringLiteral("Received By")
                                                        : QStringLiteral("Checked By");
}

ShapedQuery voucher(const QString &currencyName, qint64 tranNo)
{
    return withLines(QStringLiteral("TranNo = ?"), {tranNo}, currencyName, QString());
}

ShapedQuery batch(const QString &currencyName, const BatchSelection &selection)
{
    QString condition;
    QVariantList params;
    // Only the two tax kinds widen to a pair; asking for SaleInvoice selects that kind alone. The
    // brackets are needed because AND binds tighter than OR: without them the company, year and
    // range filters would restrict just the second kind.
    if (selection.voucherKind == DocKind::PurchaseTaxBill) {
        condition = QStringLiteral("(TranType = ? OR TranType = ?)");
        params << DocKind::PurchaseTaxBill << DocKind::PurchaseBill;
    } else if (selection.voucherKind == DocKind::SalesTaxInvoice) {
        condition = QStringLiteral("(TranType = ? OR TranType = ?)");
        params << DocKind::SalesTaxInvoice << DocKind::SaleInvoice;
    } else {
        condition = QStringLiteral("TranType = ?");
        params << selection.voucherKind;
    }
    condition += QStringLiteral(" AND CompanyID = ? AND FYID = ?");
    params << selection.companyId << selection.fyId;
    switch (selection.range) {
    case BatchSelection::Range::All: break;
    // Both ends are included. ISO text puts year, month and day in that order with leading zeros,
    // so comparing it as text follows the calendar: month 02 sorts before month 11.
    case BatchSelection::Range::Dates:
        condition += QStringLiteral(" AND TranDate >= ? AND TranDate <= ?");
        params << selection.dateFrom.toString(Qt::ISODate)
               << selection.dateTo.toString(Qt::ISODate);
        break;
    // Both ends are included, so 5 to 5 selects number 5 and 10 to 5 selects nothing.
    case BatchSelection::Range::Serials:
        condition += QStringLiteral(" AND DocNo >= ? AND DocNo <= ?");
        params << selection.serialFrom << selection.serialTo;
        break;
    }
    return withLines(condition, params, currencyName, QStringLiteral(" ORDER BY DocNo"));
}

ShapedQuery partyNote(const QString &currencyName, qint64 tranNo, bool bankPayment)
{
    ShapedQuery query;
    query.sql = QStringLiteral("SELECT TranNo, DocNo, DocNo2, TranDate, Nature, \"Desc\", "
                               "D1 AS ChqNo, D1Date AS ChqDt, D2, D2Date, ")
                + noteColumns(bankPayment)
                + QStringLiteral(", text8, Discount, Tax1, Tax2, AdditionalTax, Carriage, "
                                 "TrAmount, Received, ")
                + NoteTail;
    query.params = {currencyName, tranNo};
    return query;
}

ShapedQuery pettyNote(const QString &currencyName, qint64 tranNo, bool receipt, bool bankPayment)
{
    ShapedQuery query;
    query.sql = QStringLiteral("SELECT TranNo, DocNo, DocNo2, TranDate, Nature, \"Desc\", "
                               "D1 AS ChqNo, D1Date AS ChqDt, D2, D2Date, ")
                + noteColumns(bankPayment)
                + QStringLiteral(", Discount, Carriage, TrAmount, Received, ") + NoteTail;
    query.params = {currencyName, tranNo};
    ShapedQuery lines;
    // A column name cannot be bound as a value, so it is spliced into the SQL; it comes from these
    // two literals, not from input. For a receipt with a debit of 500 and credits of 300 and 200,
    // the lines are the 300 and the 200, each under the name Amt.
    const QString side = receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
    lines.sql = QStringLiteral("SELECT TranNo, AccCode, AccName, \"Desc\", ") + side
                + QStringLiteral(" AS Amt FROM SubTransactions WHERE TranNo = ? AND ") + side
                + QStringLiteral(" IS NOT NULL AND ") + side
                + QStringLiteral(" <> 0 ORDER BY Serial");
    lines.params = {tranNo};
    query.chapters.append(
        {QStringLiteral("ChildCmd"), QStringLiteral("TranNo"), QStringLiteral("TranNo"), lines});
    return query;
}

} // namespace meridex::VoucherData

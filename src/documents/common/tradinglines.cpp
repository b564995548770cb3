/*
 * Turns the rows of an item grid and the totals worked out from them into plain row sets for a
 * save, and asks the database which other documents settle an open item. Grid rows come in through
 * TradingLine::read, pass keptLines once, and then feed the totals, the narration and the stock
 * lines. Account lines are summed and compared before accountLineSet turns them into rows. Column
 * names and values are matched by position alone, so a change to one list needs the same change in
 * the other. Amounts in the row sets are rounded as they are placed there, not earlier.
 */
#include "documents/common/tradinglines.h"

#include "documents/common/itemqueries.h"
#include "base/accounttypes.h"
#include "documents/common/lineamounts.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex {

namespace {

// An unset tax type stays null, while true is stored as 1 and false as 0, so "no type chosen"
// remains distinct from false.
QVariant kind(const std::optional<bool> &value)
{
    return value ? QVariant(int(*value)) : QVariant();
}

// A narration part: a null value adds nothing.
QString part(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// An unset amount leaves its place in the narration empty instead of claiming a 0.
QString part(const std::optional<double> &value)
{
    return value ? plainNumber(*value) : QString();
}

} // namespace

// Reading a grid row and listing the stock columns both take the name from here, so the quantity
// is read from the same column it is written to.
QString totalQuantityField(StockDirection direction)
{
    return direction == StockDirection::In ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
}

QVariant storedAmount(const std::optional<double> &value)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.00001 rounded to 4 places can end as
    // -0.0, which would otherwise be stored with its sign. An unset value becomes a null, not 0.
    return value ? QVariant(Money::roundStored(*value) + 0.0) : QVariant();
}

// Takes the row as it is, blank or not; dropping rows is left to keptLines. The getter is asked by
// field name, so the same code reads any source that can answer to those names.
TradingLine TradingLine::read(const std::function<QVariant(const QString &)> &get,
                              StockDirection direction)
{
    TradingLine line;
    line.flowId = get(QStringLiteral("FlowId"));
    line.itemCode = get(QStringLiteral("ItemCode"));
    line.itemName = get(QStringLiteral("ItemName"));
    line.productSerials = get(QStringLiteral("ProductSerials"));
    line.batchNo = get(QStringLiteral("BatchNo"));
    line.expiry = get(QStringLiteral("Expiry"));
    line.amounts = ItemLine::read(get, totalQuantityField(direction));
    line.unit = get(QStringLiteral("Unit"));
    line.packing = get(QStringLiteral("Packing"));
    return line;
}

// Works on copies, so the caller's rows keep their old total quantity. Run this before
// lineNarration and stockLineSet, which use the total quantity as they find it and do not drop
// blank rows themselves.
QList<TradingLine> keptLines(const QList<TradingLine> &lines)
{
    QList<TradingLine> kept;
    for (const TradingLine &line : lines) {
        // Only the item code decides: a row with a quantity or rate but no code is dropped too.
        if (line.isBlank())
            continue;
        TradingLine saved = line;
        // A total quantity read with the row is overwritten. An unset part counts as 0, so
        // quantity 10 with bonus 2 gives 12, and 10 with no bonus gives 10.
        saved.amounts.totalQuantity =
            totalQuantity(saved.amounts.quantity.value_or(0), saved.amounts.bonus.value_or(0));
        kept << saved;
    }
    return kept;
}

// Keeps order and length and filters nothing, so blank rows passed in are handed on with their
// amounts.
QList<ItemLine> lineAmounts(const QList<TradingLine> &lines)
{
    QList<ItemLine> amounts;
    for (const TradingLine &line : lines)
        amounts << line.amounts;
    return amounts;
}

// A line "Soap" of 12 Pcs at 50, value 500, taxes 90 and 0, total 590 becomes "(Soap - 12Pcs
// @Rs.50 =Rs.500 +S.Tax Rs.90 =Rs.590) ". Without taxes it ends after the 500. The closing space
// separates lines and also remains after the last one.
QString lineNarration(const QList<TradingLine> &keptLines, bool withTaxes)
{
    QString narration;
    for (const TradingLine &line : keptLines) {
        const ItemLine &a = line.amounts;
        // Both taxes or nothing: a missing tax amount leaves the sum unknown.
        const QString taxes =
            a.tax1Amt && a.tax2Amt ? plainNumber(*a.tax1Amt + *a.tax2Amt) : QString();
        narration += u'(' + part(line.itemName) + QStringLiteral(" - ") + part(a.totalQuantity)
                     + part(line.unit) + QStringLiteral(" @Rs.") + part(a.rate)
                     + QStringLiteral(" =Rs.") + part(a.itemValue);
        if (withTaxes)
            narration += QStringLiteral(" +S.Tax Rs.") + taxes + QStringLiteral(" =Rs.")
                         + part(a.totalInclTax);
        narration += QStringLiteral(") ");
    }
    return narration;
}

// The two lists are built once and live as long as the program, which is what makes returning a
// reference valid. Their order is the contract with stockLineSet, which fills the 24 places in the
// same sequence.
const QStringList &stockLineColumns(StockDirection direction)
{
    static const auto columns = [](StockDirection d) {
        return QStringList{
            QStringLiteral("Serial"),       QStringLiteral("ItemCode"),
            QStringLiteral("ItemName"),     QStringLiteral("ProductSerials"),
            QStringLiteral("BatchNo"),      QStringLiteral("Expiry"),
            QStringLiteral("Packs"),        QStringLiteral("PackPcs"),
            totalQuantityField(d),          QStringLiteral("Unit"),
            QStringLiteral("Rate"),         QStringLiteral("GrossAmt"),
            QStringLiteral("DiscRate"),     QStringLiteral("DiscAmt"),
            QStringLiteral("ItemValue"),    QStringLiteral("Tax1RateType"),
            QStringLiteral("Tax1Rate"),     QStringLiteral("Tax1Amt"),
            QStringLiteral("Tax2RateType"), QStringLiteral("Tax2Rate"),
            QStringLiteral("Tax2Amt"),      QStringLiteral("TotalInclTax"),
            QStringLiteral("Packing"),      QStringLiteral("LocationID"),
        };
    };
    static const QStringList in = columns(StockDirection::In);
    static const QStringList out = columns(StockDirection::Out);
    return direction == StockDirection::In ? in : out;
}

// Numbers the lines in the order given, so gaps left by dropped rows close up: grid rows 1, 3 and
// 4 are stored as 1, 2 and 3.
LineSet stockLineSet(const QList<TradingLine> &keptLines, int locationId, StockDirection direction)
{
    LineSet stock;
    stock.table = QStringLiteral("StockFlow");
    stock.keyColumn = QStringLiteral("FlowId");
    // Lines are matched to stored ones by FlowId, so line.flowId must come through from the read
    // unchanged; a null one marks a new line.
    stock.policy = LinePolicy::UpdateInPlace;
    stock.columns = stockLineColumns(direction);
    int serial = 0;
    for (const TradingLine &line : keptLines) {
        const ItemLine &a = line.amounts;
        // The quantity goes to Packs, the bonus to PackPcs and their sum to the direction's
        // column. Unset amounts stay null through storedAmount. The increment comes before use, so
        // the first Serial is 1.
        stock.rows << LineRow{line.flowId,
                              {++serial,
                               line.itemCode,
                               line.itemName,
                               line.productSerials,
                               line.batchNo,
                               line.expiry,
                               storedAmount(a.quantity),
                               storedAmount(a.bonus),
                               storedAmount(a.totalQuantity),
                               line.unit,
                               storedAmount(a.rate),
                               storedAmount(a.grossAmt),
                               storedAmount(a.discRate),
                               storedAmount(a.discAmt),
                               storedAmount(a.itemValue),
                               kind(a.tax1Type),
                               storedAmount(a.tax1Rate),
                               storedAmount(a.tax1Amt),
                               kind(a.tax2Type),
                               storedAmount(a.tax2Rate),
                               storedAmount(a.tax2Amt),
                               storedAmount(a.totalInclTax),
                               line.packing,
                               locationId}};
    }
    return stock;
}

// Sets the totals and leaves the other header fields as they are. Amounts are copied without
// rounding here, and the words are made from the same net total as trAmount, so the two must be
// changed together.
void setHeaderTotals(DocumentHeader &h, const InvoiceTotals &t)
{
    h.numeric1 = t.addTaxRate;
    h.discount = t.discount;
    h.tax1 = t.lines.tax1Amt;
    h.tax2 = t.lines.tax2Amt;
    h.additionalTax = t.addTax;
    h.carriage = t.carriage;
    h.trAmount = t.netTotal;
    h.received = t.received;
    h.balance = t.balance;
    h.wordsAmt = storedWords(t.netTotal);
}

// The other side is left unset rather than 0, so it is stored as null and voucherAmounts does not
// list it. An amount of 0.00 is still a set debit.
AccountLine debitLine(qint64 code, const QString &name, const QString &desc, double amount)
{
    return {code, name, desc, amount, std::nullopt};
}

AccountLine creditLine(qint64 code, const QString &name, const QString &desc, double amount)
{
    return {code, name, desc, std::nullopt, amount};
}

bool VoucherSums::balanced() const
{
    // Sums of doubles can differ in their last digits, as 0.1 + 0.2 does from 0.3, so a plain
    // equality test would refuse vouchers that do balance.
    return Money::equalCents(debits, credits);
}

// The unset side of a line counts as 0, so each amount enters one sum only. Nothing is rounded
// before the comparison.
VoucherSums voucherSums(const QList<AccountLine> &lines)
{
    VoucherSums sums;
    for (const AccountLine &line : lines) {
        sums.debits += line.debit.value_or(0);
        sums.credits += line.credit.value_or(0);
    }
    return sums;
}

QList<double> voucherAmounts(const QList<AccountLine> &lines)
{
    QList<double> amounts;
    for (const AccountLine &line : lines) {
        for (const std::optional<double> &amount : {line.debit, line.credit}) {
            // Tests whether the amount is set, not its value: a 0.00 entry is listed, an unset
            // side is not.
            if (amount)
                amounts << *amount;
        }
    }
    return amounts;
}

// Explains a difference but does not test for one; call it once the sums are known to differ.
QString unbalancedVoucherMessage(const VoucherSums &sums, const InvoiceTotals &totals,
                                 const QString &document)
{
    QString reason;
    // The first match wins, so the order of the tests decides the message: with a negative sales
    // tax and a discount, the tax is named. The discount comes last because it is also present in
    // documents whose real trouble is a negative total.
    if (Money::compare(totals.lines.tax1Amt, 0) < 0)
        reason = QStringLiteral("its sales tax total is negative");
    else if (Money::compare(totals.lines.tax2Amt, 0) < 0)
        reason = QStringLiteral("its excise duty total is negative");
    else if (Money::compare(totals.addTax, 0) < 0)
        reason = QStringLiteral("its advance income tax is negative");
    else if (Money::compare(totals.netTotal, 0) < 0)
        reason = QStringLiteral("its net total is negative");
    else if (!Money::isZero(totals.discount))
        reason = QStringLiteral("it carries a discount on the %1").arg(document);
    else
        reason = QStringLiteral("its amounts do not add up");
    // Negative sums appear in parentheses: 1234.5 as "1,234.50", -1234.5 as "(1,234.50)".
    const QString pattern = QStringLiteral("#,##0.00;(#,##0.00)");
    // The four texts are filled in by one arg call, which replaces them in a single pass, so a
    // percent sign inside one is not taken for another placeholder.
    return QStringLiteral("The voucher of this %1 would not balance (debits %2, credits %3) "
                          "because %4. Correct the lines with negative quantities, rates or tax "
                          "amounts, and the carriage, before saving.")
        .arg(document, Formats::format(sums.debits, pattern),
             Formats::format(sums.credits, pattern), reason);
}

// The lines keep the order of the list, and their key is left empty because the stored ones are
// replaced, not matched.
LineSet accountLineSet(const QList<AccountLine> &lines)
{
    LineSet voucher;
    voucher.table = QStringLiteral("SubTransactions");
    voucher.keyColumn = QStringLiteral("Serial");
    voucher.policy = LinePolicy::Rewrite;
    voucher.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                       QStringLiteral("Debit"), QStringLiteral("Credit")};
    for (const AccountLine &line : lines)
        voucher.rows << LineRow{{},
                                {line.accCode, line.accName, line.desc, storedAmount(line.debit),
                                 storedAmount(line.credit)}};
    return voucher;
}

// Table, policy and columns are set before the cancelled test, because even a set without rows
// must say which table's earlier row is to go.
LineSet openItemLineSet(const OpenItemRow &row, bool cancelled)
{
    LineSet openItem;
    openItem.table = row.payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    openItem.keyColumn = QStringLiteral("Serial");
    openItem.policy = LinePolicy::Rewrite;
    openItem.columns = {
        QStringLiteral("DocNo"),      QStringLiteral("DocNo2"),        QStringLiteral("TranDate"),
        QStringLiteral("TranDate2"),  QStringLiteral("PartyCode"),     QStringLiteral("TranType"),
        QStringLiteral("TrAmount"),   QStringLiteral("TrAmountExTax"), QStringLiteral("Return"),
        QStringLiteral("Payment"),    QStringLiteral("WHTaxRt"),       QStringLiteral("WHTax"),
        QStringLiteral("FloodTaxRt"), QStringLiteral("FloodTax"),      QStringLiteral("STRt"),
        QStringLiteral("STax"),       QStringLiteral("Discount"),      QStringLiteral("AdvAdj"),
        QStringLiteral("TotPayment"), QStringLiteral("FYID"),          QStringLiteral("CompanyID")};
    // The extra column stands last and its value is appended last under the same condition, so
    // both kinds of row below fit either table.
    if (row.payables)
        openItem.columns << QStringLiteral("VendorInvNo");
    if (cancelled)
        return openItem;
    const QString date = row.date.toString(Qt::ISODate);
    const double paid = Money::roundStored(row.paid);
    // An open item points to itself: its number and date fill both pairs. With a net total of 1000
    // and 200 paid at once, TrAmount is 1000 and both Payment and TotPayment are 200.
    QVariantList values = {row.docNo,
                           row.docNo,
                           date,
                           date,
                           row.partyCode,
                           row.kind,
                           Money::roundStored(row.amount),
                           Money::roundStored(row.amountExTax),
                           0,
                           paid,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           paid,
                           row.fyId,
                           row.companyId};
    // A return replaces the whole value list: the first number and date are the returned
    // document's, the second pair the return's own. For 1000 returned with 300 in cash and a
    // balance of 700, Return is 1000, Payment -300 and TotPayment 700. Adding 0.0 keeps a return
    // without cash from storing -0.0.
    if (const auto &settlement = row.returnSettlement) {
        values = {row.docNo,
                  settlement->docNo,
                  date,
                  settlement->date.toString(Qt::ISODate),
                  row.partyCode,
                  row.kind,
                  0,
                  0,
                  Money::roundStored(settlement->netTotal),
                  Money::roundStored(-settlement->paidBack) + 0.0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  Money::roundStored(settlement->balance),
                  row.fyId,
                  row.companyId};
    }
    if (row.payables)
        values << row.vendorInvNo;
    openItem.rows << LineRow{{}, values};
    return openItem;
}

// An aggregate query gives one row even when nothing matches, and TOTAL then yields 0.0 where SUM
// would yield null. No settlements therefore comes back as count 0 and amount 0, while nullopt
// means the query failed.
std::optional<Settlements> settlementsAgainst(const Connection &connection, const OpenItemRow &item,
                                              qint64 tranNo, QString *error)
{
    // The join reaches the settling document's kind and cancel mark. IFNULL lets a stored null
    // vendor number compare as empty text, since null equals nothing in SQL.
    QString sql = item.payables
                      ? QStringLiteral("SELECT COUNT(*), TOTAL(A.TotPayment) FROM AgingCr AS A "
                                       "INNER JOIN Transactions AS T ON T.TranNo = A.TranNo "
                                       "WHERE T.TranType NOT IN (%1) "
                                       "AND IFNULL(A.VendorInvNo, '') = ? AND ")
                            .arg(codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill,
                                           DocKind::PurchaseBill}))
                      : QStringLiteral("SELECT COUNT(*), TOTAL(A.TotPayment) FROM AgingDr AS A "
                                       "INNER JOIN Transactions AS T ON T.TranNo = A.TranNo "
                                       "WHERE T.TranType NOT IN (%1) AND ")
                            .arg(codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice,
                                           DocKind::SaleInvoice}));
    sql += QStringLiteral("A.TranNo <> ? AND A.DocNo = ? AND A.TranDate = ? AND A.PartyCode = ? "
                          "AND A.FYID = ? AND A.CompanyID = ? AND T.Cancel = 0");
    // Values are bound in the order of the question marks; for a bill the vendor number's mark
    // comes first, ahead of the shared conditions.
    QVariantList params;
    if (item.payables)
        params << item.vendorInvNo;
    params << tranNo << item.docNo << sqlDate(item.date) << item.partyCode << item.fyId
           << item.companyId;
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (!query.isActive() || !query.next()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return Settlements{query.value(0).toInt(), query.value(1).toDouble()};
}

std::optional<int> settlementCount(const Connection &connection, const OpenItemRow &item,
                                   qint64 tranNo, QString *error)
{
    const std::optional<Settlements> found = settlementsAgainst(connection, item, tranNo, error);
    // The error text was already set by the call above. Callers must keep nullopt apart from 0,
    // which means that nothing settles the item.
    if (!found)
        return std::nullopt;
    return found->count;
}

} // namespace meridex

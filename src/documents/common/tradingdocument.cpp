/*
 * Turns the typed values and totals of an invoice, bill, return or order into the rows a save
 * stores. For a trading document, tradingRows fills the header, the stock lines, the account
 * voucher and the open item; orderRows makes a header and stock lines alone. tradingVoucher builds
 * the account lines, and tradingVoucherRefusal runs it on the same document, so the check weighs
 * the lines that the rows carry. The side and whether the document is a return together decide
 * debit or credit and the stock direction. The functions share no state, and companyDefaultText
 * alone reads the database.
 */
#include "documents/common/tradingdocument.h"

#include "base/accounttypes.h"
#include "base/formats.h"
#include "domain/documentchecks.h"
#include "domain/documentrows.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"
#include "base/money.h"

#include <QMap>

namespace meridex {

namespace {

constexpr qint64 CashAccount = SystemAccount::CashInHand;
constexpr qint64 SalesTaxAccount = SystemAccount::SalesTaxPayable;
constexpr qint64 ExciseAccount = SystemAccount::ExciseDutyPayable;

// Decided through Money::compare rather than a plain > on doubles; an amount that compares equal
// to 0 gets no voucher line.
bool positive(double amount)
{
    return Money::compare(amount, 0) > 0;
}

} // namespace

QString documentWord(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("invoice") : QStringLiteral("bill");
}

AccountRef advanceTaxAccount(TradeSide side)
{
    return side == TradeSide::Sale
               ? AccountRef{SystemAccount::IncomeTaxDeducted,
                            QStringLiteral("Income Tax Deducted of Other Parties")}
               : AccountRef{SystemAccount::AdvanceIncomeTax,
                            QStringLiteral("Advance Income Tax Deducted")};
}

AccountRef carriageAccount(TradeSide side)
{
    return side == TradeSide::Sale ? AccountRef{SystemAccount::CarriageOutwards,
                                                QStringLiteral("Carriage & Freight Outwards")}
                                   : AccountRef{SystemAccount::CarriageInwards,
                                                QStringLiteral("Carriage & Freight Inwards")};
}

// Leaves text[0], the party's name, to the caller. It overwrites text[1] to text[4], so a caller
// that assigns the whole text array has to do so before this call, as tradingRows does.
void fillPartyHeader(DocumentHeader &header, const PartyDocumentValues &values, int kind)
{
    header.docNo = values.docNo;
    header.tranDate = values.date;
    header.nature = values.terms;
    header.empId = values.empId;
    header.desc = values.remarks;
    header.tranType = kind;
    header.text[1] = values.address;
    header.text[2] = values.telephone;
    header.text[3] = values.gstNo;
    header.text[4] = values.ntn;
    header.locationFrom = header.locationTo = values.locationId;
    header.cancel = values.cancel;
}

DocumentRows orderRows(const PartyDocumentValues &values, const QString &partyCode,
                       const QString &partyName, int kind, double amount, StockDirection direction,
                       const QStringList &keptOnUpdate, const SaveContext &context)
{
    DocumentRows rows;
    rows.tranNo = values.tranNo;
    DocumentHeader &h = rows.header;
    fillPartyHeader(h, values, kind);
    // A code that does not read as a whole number ends as 0 in both party fields; nothing is
    // refused here.
    h.partyCode = h.partyCode2 = Formats::wholeNumber(partyCode).value_or(0);
    h.text[0] = partyName;
    h.trAmount = amount;
    h.wordsAmt = storedWords(amount);
    h.stamp(context);
    h.posted = true;
    h.invLedger = true; // never moves stock
    rows.lineSets = {stockLineSet(keptLines(values.lines), values.locationId, direction)};
    rows.checkBalance = false; // no account lines
    rows.keptOnUpdate = keptOnUpdate;
    return rows;
}

// The qualified name is needed: inside this method a plain keptLines would find the method itself
// and hide the free function.
QList<TradingLine> TradingValues::keptLines() const
{
    return meridex::keptLines(lines);
}

// Works on a copy of the typed amounts, so the walk-in choice passed in replaces the one in typed
// without changing the stored values. The lines go in as they stand, not through keptLines.
InvoiceTotals TradingValues::totalsFor(bool cashParty) const
{
    InvoiceAmountsTyped amounts = typed;
    amounts.walkInCustomer = cashParty;
    return DocumentTotals(lineAmounts(lines), amounts);
}

// Puts debits ahead of credits: a sale opens with cash and the party's net total, a purchase with
// the account, the taxes and carriage. A carriage below 0 keeps its place though it changes sides.
QList<VoucherLine> taxVoucherOrder(TradeSide side)
{
    using L = VoucherLine;
    return side == TradeSide::Sale
               ? QList<VoucherLine>{L::Cash,     L::PartyNet,   L::PartyAmount, L::Account,
                                    L::SalesTax, L::ExciseDuty, L::AdvanceTax,  L::Carriage}
               : QList<VoucherLine>{L::Account,  L::SalesTax,    L::ExciseDuty, L::AdvanceTax,
                                    L::Carriage, L::PartyAmount, L::Cash,       L::PartyNet};
}

// Collects the lines by role first and lays them out in document.order at the end. For a sale with
// tax lines, itemValue 100, sales tax 17, net total 117 and 50 received (balance 67), it debits
// cash 50 and the party 117, and credits the party 50, the account 100 and sales tax 17: 167 on
// each side.
QList<AccountLine> tradingVoucher(const TradingDocument &document)
{
    const InvoiceTotals &t = document.totals;
    // A return's voucher is its side's turned round: laid out as the other side's.
    const bool sale = (document.side == TradeSide::Sale) != document.returned.has_value();
    const AccountRef &party = document.party;
    // convertedLines, when set, is itself the narration and replaces the one made from the kept
    // lines.
    const QString narration = document.convertedLines.value_or(
        lineNarration(document.values.keptLines(), document.taxLines));
    const QString named = party.name + QStringLiteral(" - ") + narration;
    // The goods' side of the voucher: credit when laid out as a sale, debit otherwise.
    // settlementLine is its mirror, for cash and the party.
    const auto valueLine = [sale](const AccountRef &account, const QString &desc, double amount) {
        return sale ? creditLine(account.code, account.name, desc, amount)
                    : debitLine(account.code, account.name, desc, amount);
    };
    const auto settlementLine = [sale](const AccountRef &account, const QString &desc,
                                       double amount) {
        return sale ? debitLine(account.code, account.name, desc, amount)
                    : creditLine(account.code, account.name, desc, amount);
    };

    // A bill books its discount by lowering the cost; an invoice with sales tax and a return do
    // not book their discount, and the balance check refuses it. Without tax lines the account
    // takes the lines' whole value less the discount.
    double accountValue = t.lines.itemValue;
    // With itemValue 100, totalInclTax 117 and discount 5, the account takes 112 without tax
    // lines; with them a bill takes 95, an invoice or a return 100.
    if (!document.taxLines)
        accountValue = Money::roundCents(t.lines.totalInclTax - t.discount);
    else if (!sale && !document.returned)
        accountValue = Money::roundCents(t.lines.itemValue - t.discount);

    QMap<VoucherLine, AccountLine> lines;
    lines.insert(VoucherLine::Account, valueLine(document.account, named, accountValue));
    if (document.taxLines && positive(t.lines.tax1Amt))
        lines.insert(VoucherLine::SalesTax,
                     valueLine({SalesTaxAccount, QStringLiteral("Sales Tax Payable")}, named,
                               t.lines.tax1Amt));
    if (document.taxLines && positive(t.lines.tax2Amt))
        lines.insert(VoucherLine::ExciseDuty,
                     valueLine({ExciseAccount, QStringLiteral("Excise Duty Payable")}, named,
                               t.lines.tax2Amt));
    if (positive(t.addTax))
        lines.insert(VoucherLine::AdvanceTax, valueLine(document.advanceTax, named, t.addTax));
    // A carriage below 0 is booked as a positive amount on the opposite side: -20 on an invoice
    // becomes a debit of 20.
    if (positive(t.carriage))
        lines.insert(VoucherLine::Carriage, valueLine(document.carriage, named, t.carriage));
    else if (positive(-t.carriage))
        lines.insert(VoucherLine::Carriage, settlementLine(document.carriage, named, -t.carriage));
    if (positive(t.received))
        lines.insert(VoucherLine::Cash,
                     settlementLine({CashAccount, QStringLiteral("Cash in Hand")},
                                    document.cashNarration, t.received));
    // A document settled in full at once skips the party and books cash straight against the
    // account, unless convertedLines is set, which puts the party's lines in even with no balance
    // left.
    if (positive(t.balance) || document.convertedLines) {
        // The party is booked with the whole net total and, on the other side, with what was
        // received, so its account shows both: 117 less 50 leaves 67.
        lines.insert(VoucherLine::PartyNet, settlementLine(party, narration, t.netTotal));
        if (positive(t.received))
            lines.insert(VoucherLine::PartyAmount, valueLine(party, narration, t.received));
    }

    QList<AccountLine> voucher;
    // A role without a line is passed over. A role absent from document.order drops out of the
    // voucher even if its line was built, which would unbalance it.
    for (VoucherLine which : document.order) {
        if (lines.contains(which))
            voucher << lines.value(which);
    }
    return voucher;
}

// Empty means the voucher may be saved. The limit check also covers totals that may have no
// voucher line of their own, such as the discount and the grand total.
QString tradingVoucherRefusal(const TradingDocument &document)
{
    const QList<AccountLine> voucher = tradingVoucher(document);
    const InvoiceTotals &t = document.totals;
    // Figures beyond what cents hold are refused as such, not weighed as a voucher.
    if (const QString refusal = DocumentChecks::withinLimit(
            voucherAmounts(voucher)
            + QList<double>{t.lines.grossAmt, t.lines.discAmt, t.lines.itemValue, t.lines.tax1Amt,
                            t.lines.tax2Amt, t.lines.totalInclTax, t.addTax, t.discount,
                            t.grandTotal, t.carriage, t.netTotal, t.received, t.balance});
        !refusal.isEmpty())
        return refusal;
    // An invoice with tax lines, itemValue 100, tax 17, discount 5 and net total 112 stops here:
    // credits of 117 against a debit of 112.
    const VoucherSums sums = voucherSums(voucher);
    if (sums.balanced())
        return {};
    return unbalancedVoucherMessage(sums, document.totals,
                                    document.returned ? QStringLiteral("note")
                                                      : documentWord(document.side));
}

// The vendor's invoice number is set for a purchase only; one passed for a sale is ignored.
OpenItemRow openItemKey(TradeSide side, qint64 docNo, const QString &vendorInvNo, const QDate &date,
                        qint64 partyCode, int fyId, int companyId)
{
    OpenItemRow item;
    item.payables = side == TradeSide::Purchase;
    item.docNo = docNo;
    if (item.payables)
        item.vendorInvNo = vendorInvNo; // payments pick the bill by it
    item.date = date;
    item.partyCode = partyCode;
    item.fyId = fyId;
    item.companyId = companyId;
    return item;
}

DocumentRows tradingRows(const TradingDocument &document, const SaveContext &context)
{
    const TradingValues &v = document.values;
    const InvoiceTotals &t = document.totals;
    DocumentRows rows;
    rows.tranNo = v.tranNo;

    DocumentHeader &h = rows.header;
    h.d1 = document.references[0];
    h.d1Date = document.references[1];
    h.d2 = document.references[2];
    h.d2Date = document.references[3];
    h.partyCode = document.account.code;
    h.partyCode2 = document.party.code;
    h.text = document.text;
    // Has to follow the assignment of h.text, which would otherwise wipe the address, telephone
    // and tax numbers set here. The party's name then goes over text[0].
    fillPartyHeader(h, v, document.kind);
    h.text[0] = document.party.name;
    setHeaderTotals(h, t);
    h.stamp(context);
    h.posted = v.posted;

    const auto &returned = document.returned;
    // A return is keyed by the number and date of the document it returns, so that it lands on
    // that document's open item; its own number and date go into returnSettlement.
    OpenItemRow openItem = openItemKey(document.side, returned ? returned->docNo : v.docNo,
                                       document.vendorInvNo, returned ? returned->date : v.date,
                                       document.party.code, context.fyId, context.companyId);
    openItem.kind = document.kind;
    if (returned) {
        openItem.returnSettlement =
            OpenItemRow::ReturnSettlement{v.docNo, v.date, t.netTotal, t.received, t.balance};
    } else {
        openItem.amount = t.netTotal;
        openItem.amountExTax =
            document.taxLines || document.convertedLines ? t.lines.tax1Amt : t.netTotal;
        openItem.paid = t.received;
    }
    // Sales and purchase returns send goods out; purchases and sales returns bring them in.
    const StockDirection direction = (document.side == TradeSide::Sale) != returned.has_value()
                                         ? StockDirection::Out
                                         : StockDirection::In;
    // Stock takes the kept lines, while the voucher and the open item rest on document.totals,
    // which the caller must have worked out from the same values.
    rows.lineSets = {stockLineSet(v.keptLines(), v.locationId, direction),
                     accountLineSet(tradingVoucher(document)), openItemLineSet(openItem, v.cancel)};
    rows.checkBalance = true;
    return rows;
}

// nullopt means the read failed, with the reason in *error when a pointer is given. A null value
// comes back as an empty text, not as a failure.
std::optional<QString> companyDefaultText(const Connection &connection, const QString &column,
                                          qint64 companyId, QString *error)
{
    QString failure;
    // Qualified: a quoted name that matches no column is then an error, never a text.
    const QVariant text =
        connection.scalar(QStringLiteral("SELECT Companies.") + quoteIdentifier(column)
                              + QStringLiteral(" FROM Companies WHERE CompanyID = ?"),
                          {companyId}, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return text.toString();
}

} // namespace meridex

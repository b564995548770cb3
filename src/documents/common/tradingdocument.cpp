#include "documents/common/tradingdocument.h"

#include "domain/documentrows.h"
#include "domain/money.h"


namespace meridex {

namespace {

constexpr qint64 CashAccount = 10001001;
constexpr qint64 SalesTaxAccount = 22001002;
constexpr qint64 ExciseAccount = 22001003;

bool positive(double amount)
{
    return Money::toCents(amount) > 0;
}

} // namespace

QString documentWord(TradeSide side)
{
    return side == TradeSide::Sale ? QStringLiteral("invoice") : QStringLiteral("bill");
}

AccountRef advanceTaxAccount(TradeSide side)
{
    return side == TradeSide::Sale
        ? AccountRef{22001001, QStringLiteral("Income Tax Deducted of Other Parties")}
        : AccountRef{14001001, QStringLiteral("Advance Income Tax Deducted")};
}

AccountRef carriageAccount(TradeSide side)
{
    return side == TradeSide::Sale
        ? AccountRef{60001001, QStringLiteral("Carriage & Freight Outwards")}
        : AccountRef{50001004, QStringLiteral("Carriage & Freight Inwards")};
}

QList<TradingLine> TradingValues::keptLines() const
{
    return meridex::keptLines(lines);
}

InvoiceTotals TradingValues::totalsFor(bool cashParty) const
{
    InvoiceAmountsTyped amounts = typed;
    amounts.walkInCustomer = cashParty;
    return DocumentTotals(lineAmounts(lines), amounts);
}

QList<AccountLine> tradingVoucher(const TradingDocument &document)
{
    const InvoiceTotals &t = document.totals;
    // A return's voucher is its side's turned round: laid out as the other side's.
    const bool sale = (document.side == TradeSide::Sale) != document.returned.has_value();
    const AccountRef &party = document.party;
    const QString narration = lineNarration(document.values.keptLines());
    const QString named = party.name + QStringLiteral(" - ") + narration;
    const auto valueLine = [sale](const AccountRef &account, const QString &desc, double amount) {
        return sale ? creditLine(account.code, account.name, desc, amount)
                    : debitLine(account.code, account.name, desc, amount);
    };
    const auto settlementLine = [sale](const AccountRef &account, const QString &desc,
                                       double amount) {
        return sale ? debitLine(account.code, account.name, desc, amount)
                    : creditLine(account.code, account.name, desc, amount);
    };

    QList<AccountLine> value;
    // A bill books its discount by lowering the cost; an invoice's or a return's discount is
    // not booked, and the balance check refuses it.
    value << valueLine(document.account, named,
                       sale || document.returned
                           ? t.lines.itemValue
                           : Money::roundCents(t.lines.itemValue - t.discount));
    if (positive(t.lines.tax1Amt))
        value << valueLine({SalesTaxAccount, QStringLiteral("Sales Tax Payable")}, named,
                           t.lines.tax1Amt);
    if (positive(t.lines.tax2Amt))
        value << valueLine({ExciseAccount, QStringLiteral("Excise Duty Payable")}, named,
                           t.lines.tax2Amt);
    if (positive(t.addTax))
        value << valueLine(document.advanceTax, named, t.addTax);
    if (positive(t.carriage))
        value << valueLine(document.carriage, named, t.carriage);
    else if (positive(-t.carriage))
        value << settlementLine(document.carriage, named, -t.carriage);

    std::optional<AccountLine> cash, partyNet, partyAmount;
    if (positive(t.received))
        cash = settlementLine({CashAccount, QStringLiteral("Cash in Hand")},
                              document.cashNarration, t.received);
    if (positive(t.balance)) {
        partyNet = settlementLine(party, narration, t.netTotal);
        if (positive(t.received))
            partyAmount = valueLine(party, narration, t.received);
    }
    const QList<std::optional<AccountLine>> ordered = sale
        ? QList<std::optional<AccountLine>>{cash, partyNet, partyAmount}
        : QList<std::optional<AccountLine>>{partyAmount, cash, partyNet};
    QList<AccountLine> settlement;
    for (const std::optional<AccountLine> &line : ordered) {
        if (line)
            settlement << *line;
    }
    return sale ? settlement + value : value + settlement;
}

QString tradingVoucherRefusal(const TradingDocument &document)
{
    const VoucherSums sums = voucherSums(tradingVoucher(document));
    if (sums.balanced())
        return {};
    return unbalancedVoucherMessage(sums, document.totals,
                                    document.returned ? QStringLiteral("note")
                                                      : documentWord(document.side));
}

OpenItemRow openItemKey(TradeSide side, qint64 docNo, const QString &vendorInvNo,
                        const QDate &date, qint64 partyCode, int fyId, int companyId)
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
    h.docNo = v.docNo;
    h.tranDate = v.date;
    h.nature = v.terms;
    h.empId = v.empId;
    h.desc = v.remarks;
    h.tranType = document.kind;
    h.d1 = document.references[0];
    h.d1Date = document.references[1];
    h.d2 = document.references[2];
    h.d2Date = document.references[3];
    h.partyCode = document.account.code;
    h.partyCode2 = document.party.code;
    h.text = document.text;
    h.text[0] = document.party.name;
    h.text[1] = v.address;
    h.text[2] = v.telephone;
    h.text[3] = v.gstNo;
    h.text[4] = v.ntn;
    setHeaderTotals(h, t);
    h.locationFrom = h.locationTo = v.locationId;
    h.stamp(context);
    h.posted = v.posted;
    h.cancel = v.cancel;

    const auto &returned = document.returned;
    OpenItemRow openItem = openItemKey(document.side, returned ? returned->docNo : v.docNo,
                                       document.vendorInvNo, returned ? returned->date : v.date,
                                       document.party.code, context.fyId, context.companyId);
    openItem.kind = document.kind;
    if (returned) {
        openItem.returnSettlement =
            OpenItemRow::ReturnSettlement{v.docNo, v.date, t.netTotal, t.received, t.balance};
    } else {
        openItem.amount = t.netTotal;
        openItem.salesTax = t.lines.tax1Amt;
        openItem.paid = t.received;
    }
    const StockDirection direction = (document.side == TradeSide::Sale) != returned.has_value()
        ? StockDirection::Out
        : StockDirection::In;
    rows.lineSets = {stockLineSet(v.keptLines(), v.locationId, direction),
                     accountLineSet(tradingVoucher(document)),
                     openItemLineSet(openItem, v.cancel)};
    rows.checkBalance = true;
    return rows;
}

} // namespace meridex

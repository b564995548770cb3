/*
 * Turns the invoice's values into the rows a save stores and into the sale voucher among them.
 * Nothing is cached: each step calls totals() again, which works from the lines and the typed
 * amounts. The balance check and the stored rows both take their voucher from accountLines(), so
 * for the same values the voucher checked is the voucher written.
 */
#include "documents/common/saleinvoice.h"

#include "domain/money.h"

namespace meridex::SaleInvoice {

namespace {

constexpr qint64 CashAccount = 10001001;
constexpr qint64 SalesTaxAccount = 22001002;
constexpr qint64 ExciseAccount = 22001003;
constexpr qint64 AdvanceTaxAccount = 22001001;
constexpr qint64 CarriageAccount = 60001001;

// Compares in whole cents, so an amount such as 0.004 counts as nothing and gets no voucher line.
bool positive(double amount)
{
    return Money::toCents(amount) > 0;
}

} // namespace

// Swaps 31 and 32; a kind that is neither also gives 31.
int otherKind(int kind)
{
    return kind == TaxKind ? NonTaxKind : TaxKind;
}

InvoiceTotals Values::totals() const
{
    // A copy, because this method is const. The walk-in flag is set from the customer code here,
    // so whatever typed held for it has no effect.
    InvoiceAmountsTyped amountsTyped = typed;
    amountsTyped.walkInCustomer = customerCode == WalkInCustomer;
    return DocumentTotals(lineAmounts(lines), amountsTyped);
}

QList<Line> Values::keptLines() const
{
    return meridex::keptLines(lines);
}

QList<AccountLine> accountLines(const Values &invoice)
{
    const InvoiceTotals t = invoice.totals();
    const QString narration = lineNarration(invoice.keptLines());
    const QString named = invoice.customerName + QStringLiteral(" - ") + narration;
    QList<AccountLine> lines;
    if (positive(t.received))
        lines << debitLine(CashAccount, QStringLiteral("Cash in Hand"),
                           invoice.customerName + QStringLiteral(" - Invoice No ")
                               + QString::number(invoice.docNo),
                           t.received);
    // With a net total of 1000, 400 received and 600 left, the customer is debited 1000 and
    // credited 400, and cash is debited 400. With nothing left to pay the customer gets no lines,
    // and the cash debit alone stands against the credits.
    if (positive(t.balance)) {
        lines << debitLine(invoice.customerCode, invoice.customerName, narration, t.netTotal);
        if (positive(t.received))
            lines << creditLine(invoice.customerCode, invoice.customerName, narration,
                                t.received);
    }
    // The one line written without a test of its amount, so a voucher has an income line even at
    // zero.
    lines << creditLine(invoice.incomeCode, invoice.incomeName, named, t.lines.itemValue);
    if (positive(t.lines.tax1Amt))
        lines << creditLine(SalesTaxAccount, QStringLiteral("Sales Tax Payable"), named,
                            t.lines.tax1Amt);
    if (positive(t.lines.tax2Amt))
        lines << creditLine(ExciseAccount, QStringLiteral("Excise Duty Payable"), named,
                            t.lines.tax2Amt);
    if (positive(t.addTax))
        lines << creditLine(AdvanceTaxAccount,
                            QStringLiteral("Income Tax Deducted of Other Parties"), named,
                            t.addTax);
    // The sign picks the side: -50 becomes a debit of 50, and zero writes no line.
    if (positive(t.carriage))
        lines << creditLine(CarriageAccount, QStringLiteral("Carriage & Freight Outwards"), named,
                            t.carriage);
    else if (positive(-t.carriage))
        lines << debitLine(CarriageAccount, QStringLiteral("Carriage & Freight Outwards"), named,
                           -t.carriage);
    return lines;
}

QString voucherBalanceRefusal(const Values &invoice)
{
    const VoucherSums sums = voucherSums(accountLines(invoice));
    if (sums.balanced())
        return {};
    return unbalancedVoucherMessage(sums, invoice.totals(), QStringLiteral("invoice"));
}

DocumentRows rows(const Values &invoice, const Context &context)
{
    const InvoiceTotals t = invoice.totals();
    DocumentRows rows;
    rows.tranNo = invoice.tranNo;

    DocumentHeader &h = rows.header;
    h.docNo = invoice.docNo;
    h.tranDate = invoice.date;
    h.nature = invoice.terms;
    h.empId = invoice.empId;
    h.desc = invoice.remarks;
    h.tranType = invoice.kind;
    h.d1 = invoice.d1;
    h.d1Date = invoice.d1Date;
    h.d2 = invoice.d2;
    h.d2Date = invoice.d2Date;
    // The header's first party is the income account and its second the customer, whereas the open
    // item below carries the customer as its party.
    h.partyCode = invoice.incomeCode;
    h.partyCode2 = invoice.customerCode;
    // Position decides the column, text1 to text12. The empty strings hold places 6, 7, 9 and 11,
    // so that conditions lands in text8, convertedTo in text10 and invoiceType in text12.
    h.text = {invoice.customerName, invoice.address, invoice.telephone, invoice.gstNo,
              invoice.ntn, QString(), QString(), invoice.conditions, QString(),
              invoice.convertedTo, QString(), invoice.invoiceType};
    setHeaderTotals(h, t);
    h.locationFrom = h.locationTo = invoice.locationId;
    h.stamp(context.fyId, context.companyId, context.userId, context.now);
    h.posted = invoice.posted;
    h.cancel = invoice.cancel;
    h.invLedger = context.invLedger;

    OpenItemRow openItem;
    openItem.docNo = invoice.docNo;
    openItem.date = invoice.date;
    openItem.partyCode = invoice.customerCode;
    openItem.kind = invoice.kind;
    // The full net total, not the remainder; what was received goes separately into paid.
    openItem.amount = t.netTotal;
    openItem.salesTax = t.lines.tax1Amt;
    openItem.paid = t.received;
    openItem.fyId = context.fyId;
    openItem.companyId = context.companyId;
    rows.lineSets = {stockLineSet(invoice.keptLines(), invoice.locationId, StockDirection::Out),
                     accountLineSet(accountLines(invoice)),
                     openItemLineSet(openItem, invoice.cancel)};
    rows.checkBalance = true;
    return rows;
}

} // namespace meridex::SaleInvoice

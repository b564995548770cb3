#include "documents/common/saleinvoice.h"

#include "documents/common/itemqueries.h"
#include "domain/amountinwords.h"
#include "domain/formats.h"
#include "domain/money.h"

namespace meridex::SaleInvoice {

namespace {

constexpr qint64 CashAccount = 10001001;
constexpr qint64 SalesTaxAccount = 22001002;
constexpr qint64 ExciseAccount = 22001003;
constexpr qint64 AdvanceTaxAccount = 22001001;
constexpr qint64 CarriageAccount = 60001001;

QVariant stored(const std::optional<double> &value)
{
    return value ? QVariant(Money::roundStored(*value) + 0.0) : QVariant();
}

QVariant kind(const std::optional<bool> &value)
{
    return value ? QVariant(int(*value)) : QVariant();
}

bool positive(double amount)
{
    return Money::toCents(amount) > 0;
}

QString shown(double amount)
{
    return Formats::format(amount, QStringLiteral("#,##0.00;(#,##0.00)"));
}

// A narration part: a null value adds nothing.
QString part(const QVariant &value)
{
    if (value.isNull())
        return {};
    return value.toString();
}

QString part(const std::optional<double> &value)
{
    return value ? plainNumber(*value) : QString();
}

AccountLine debitLine(qint64 code, const QString &name, const QString &desc, double amount)
{
    return {code, name, desc, amount, std::nullopt};
}

AccountLine creditLine(qint64 code, const QString &name, const QString &desc, double amount)
{
    return {code, name, desc, std::nullopt, amount};
}

} // namespace

int otherKind(int kind)
{
    return kind == TaxKind ? NonTaxKind : TaxKind;
}

Line Line::read(const std::function<QVariant(const QString &)> &get)
{
    Line line;
    line.flowId = get(QStringLiteral("FlowId"));
    line.itemCode = get(QStringLiteral("ItemCode"));
    line.itemName = get(QStringLiteral("ItemName"));
    line.productSerials = get(QStringLiteral("ProductSerials"));
    line.batchNo = get(QStringLiteral("BatchNo"));
    line.expiry = get(QStringLiteral("Expiry"));
    line.amounts = ItemLine::read(get);
    line.unit = get(QStringLiteral("Unit"));
    line.packing = get(QStringLiteral("Packing"));
    return line;
}

InvoiceTotals Values::totals() const
{
    QList<ItemLine> amounts;
    for (const Line &line : lines)
        amounts << line.amounts;
    InvoiceAmountsTyped amountsTyped = typed;
    amountsTyped.walkInCustomer = customerCode == WalkInCustomer;
    return DocumentTotals(amounts, amountsTyped);
}

QList<Line> Values::keptLines() const
{
    QList<Line> kept;
    for (const Line &line : lines) {
        if (line.isBlank())
            continue;
        Line saved = line;
        // Stock leaves by the quantity and the free bonus together.
        saved.amounts.totalQuantity = Money::roundCents(saved.amounts.quantity.value_or(0)
                                                        + saved.amounts.bonus.value_or(0));
        kept << saved;
    }
    return kept;
}

QString lineNarration(const QList<Line> &keptLines)
{
    QString narration;
    for (const Line &line : keptLines) {
        const ItemLine &a = line.amounts;
        const QString taxes = a.tax1Amt && a.tax2Amt ? plainNumber(*a.tax1Amt + *a.tax2Amt)
                                                      : QString();
        narration += u'(' + part(line.itemName) + QStringLiteral(" - ") + part(a.totalQuantity)
            + part(line.unit) + QStringLiteral(" @Rs.") + part(a.rate) + QStringLiteral(" =Rs.")
            + part(a.itemValue) + QStringLiteral(" +S.Tax Rs.") + taxes + QStringLiteral(" =Rs.")
            + part(a.totalInclTax) + QStringLiteral(") ");
    }
    return narration;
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
    if (positive(t.balance)) {
        lines << debitLine(invoice.customerCode, invoice.customerName, narration, t.netTotal);
        if (positive(t.received))
            lines << creditLine(invoice.customerCode, invoice.customerName, narration,
                                t.received);
    }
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
    double debits = 0;
    double credits = 0;
    for (const AccountLine &line : accountLines(invoice)) {
        debits += line.debit.value_or(0);
        credits += line.credit.value_or(0);
    }
    if (Money::equalCents(debits, credits))
        return {};
    const InvoiceTotals t = invoice.totals();
    QString reason;
    if (Money::toCents(t.lines.tax1Amt) < 0)
        reason = QStringLiteral("its sales tax total is negative");
    else if (Money::toCents(t.lines.tax2Amt) < 0)
        reason = QStringLiteral("its excise duty total is negative");
    else if (Money::toCents(t.addTax) < 0)
        reason = QStringLiteral("its advance income tax is negative");
    else if (Money::toCents(t.netTotal) < 0)
        reason = QStringLiteral("its net total is negative");
    else if (!Money::isZero(t.discount))
        reason = QStringLiteral("it carries an invoice discount");
    else
        reason = QStringLiteral("its amounts do not add up");
    return QStringLiteral("The voucher of this invoice would not balance (debits %1, credits %2) "
                          "because %3. Correct the lines with negative quantities, rates or tax "
                          "amounts, and the carriage, before saving.")
        .arg(shown(debits), shown(credits), reason);
}

const QStringList &stockColumns()
{
    static const QStringList columns = {
        QStringLiteral("Serial"),       QStringLiteral("ItemCode"),     QStringLiteral("ItemName"),
        QStringLiteral("ProductSerials"), QStringLiteral("BatchNo"),    QStringLiteral("Expiry"),
        QStringLiteral("Packs"),        QStringLiteral("PackPcs"),      QStringLiteral("StockOut"),
        QStringLiteral("Unit"),         QStringLiteral("Rate"),         QStringLiteral("GrossAmt"),
        QStringLiteral("DiscRate"),     QStringLiteral("DiscAmt"),      QStringLiteral("ItemValue"),
        QStringLiteral("Tax1RateType"), QStringLiteral("Tax1Rate"),     QStringLiteral("Tax1Amt"),
        QStringLiteral("Tax2RateType"), QStringLiteral("Tax2Rate"),     QStringLiteral("Tax2Amt"),
        QStringLiteral("TotalInclTax"), QStringLiteral("Packing"),      QStringLiteral("LocationID"),
    };
    return columns;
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
    h.partyCode = invoice.incomeCode;
    h.partyCode2 = invoice.customerCode;
    h.text = {invoice.customerName, invoice.address, invoice.telephone, invoice.gstNo,
              invoice.ntn, QString(), QString(), invoice.conditions, QString(),
              invoice.convertedTo, QString(), invoice.invoiceType};
    h.numeric1 = t.addTaxRate;
    h.discount = t.discount;
    h.tax1 = t.lines.tax1Amt;
    h.tax2 = t.lines.tax2Amt;
    h.additionalTax = t.addTax;
    h.carriage = t.carriage;
    h.trAmount = t.netTotal;
    h.received = t.received;
    h.balance = t.balance;
    h.wordsAmt = amountInWords(wordsAmount(t.netTotal)) + QStringLiteral(" only.");
    h.locationFrom = h.locationTo = invoice.locationId;
    h.stamp(context.fyId, context.companyId, context.userId, context.now);
    h.posted = invoice.posted;
    h.cancel = invoice.cancel;
    h.invLedger = context.invLedger;

    LineSet stock;
    stock.table = QStringLiteral("StockFlow");
    stock.keyColumn = QStringLiteral("FlowId");
    stock.policy = LinePolicy::UpdateInPlace;
    stock.columns = stockColumns();
    int serial = 0;
    for (const Line &line : invoice.keptLines()) {
        const ItemLine &a = line.amounts;
        stock.rows << LineRow{line.flowId,
                              {++serial, line.itemCode, line.itemName, line.productSerials,
                               line.batchNo, line.expiry, stored(a.quantity), stored(a.bonus),
                               stored(a.totalQuantity), line.unit, stored(a.rate),
                               stored(a.grossAmt), stored(a.discRate), stored(a.discAmt),
                               stored(a.itemValue), kind(a.tax1Type), stored(a.tax1Rate),
                               stored(a.tax1Amt), kind(a.tax2Type), stored(a.tax2Rate),
                               stored(a.tax2Amt), stored(a.totalInclTax), line.packing,
                               invoice.locationId}};
    }

    LineSet voucher;
    voucher.table = QStringLiteral("SubTransactions");
    voucher.keyColumn = QStringLiteral("Serial");
    voucher.policy = LinePolicy::Rewrite;
    voucher.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"),
                       QStringLiteral("Desc"), QStringLiteral("Debit"), QStringLiteral("Credit")};
    for (const AccountLine &line : accountLines(invoice))
        voucher.rows << LineRow{{}, {line.accCode, line.accName, line.desc, stored(line.debit),
                                     stored(line.credit)}};

    LineSet openItem;
    openItem.table = QStringLiteral("AgingDr");
    openItem.keyColumn = QStringLiteral("Serial");
    openItem.policy = LinePolicy::Rewrite;
    openItem.columns = {QStringLiteral("DocNo"),      QStringLiteral("DocNo2"),
                        QStringLiteral("TranDate"),   QStringLiteral("TranDate2"),
                        QStringLiteral("PartyCode"),  QStringLiteral("TranType"),
                        QStringLiteral("TrAmount"),   QStringLiteral("TrAmountExTax"),
                        QStringLiteral("Return"),     QStringLiteral("Payment"),
                        QStringLiteral("WHTaxRt"),    QStringLiteral("WHTax"),
                        QStringLiteral("FloodTaxRt"), QStringLiteral("FloodTax"),
                        QStringLiteral("STRt"),       QStringLiteral("STax"),
                        QStringLiteral("Discount"),   QStringLiteral("AdvAdj"),
                        QStringLiteral("TotPayment"), QStringLiteral("FYID"),
                        QStringLiteral("CompanyID")};
    if (!invoice.cancel) {
        const QString date = invoice.date.toString(Qt::ISODate);
        const double received = Money::roundStored(t.received);
        openItem.rows << LineRow{{},
                                 {invoice.docNo, invoice.docNo, date, date, invoice.customerCode,
                                  invoice.kind, Money::roundStored(t.netTotal),
                                  Money::roundStored(t.lines.tax1Amt), 0, received, 0, 0, 0, 0,
                                  0, 0, 0, 0, received, context.fyId, context.companyId}};
    }
    rows.lineSets = {stock, voucher, openItem};
    rows.checkBalance = true;
    return rows;
}

} // namespace meridex::SaleInvoice

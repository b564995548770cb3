#include "documents/purchases/purchasebill.h"

#include "domain/documentchecks.h"
#include "domain/documentrows.h"
#include "domain/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::PurchaseBill {

namespace {

constexpr qint64 CashAccount = 10001001;
constexpr qint64 SalesTaxAccount = 22001002;
constexpr qint64 ExciseAccount = 22001003;
constexpr qint64 AdvanceTaxAccount = 14001001;
constexpr qint64 CarriageAccount = 50001004;

bool positive(double amount)
{
    return Money::toCents(amount) > 0;
}

} // namespace

InvoiceTotals Values::totals() const
{
    InvoiceAmountsTyped amounts = typed;
    amounts.walkInCustomer = vendorCode == CashVendor;
    return DocumentTotals(lineAmounts(lines), amounts);
}

QList<TradingLine> Values::keptLines() const
{
    return meridex::keptLines(lines);
}

QList<AccountLine> accountLines(const Values &bill)
{
    const InvoiceTotals t = bill.totals();
    const QString narration = lineNarration(bill.keptLines());
    const QString named = bill.vendorName + QStringLiteral(" - ") + narration;
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    QList<AccountLine> lines;
    lines << debitLine(bill.purchaseCode, bill.purchaseName, named,
                       Money::roundCents(t.lines.itemValue - t.discount));
    if (positive(t.lines.tax1Amt))
        lines << debitLine(SalesTaxAccount, QStringLiteral("Sales Tax Payable"), named,
                           t.lines.tax1Amt);
    if (positive(t.lines.tax2Amt))
        lines << debitLine(ExciseAccount, QStringLiteral("Excise Duty Payable"), named,
                           t.lines.tax2Amt);
    if (positive(t.addTax))
        lines << debitLine(AdvanceTaxAccount, QStringLiteral("Advance Income Tax Deducted"),
                           named, t.addTax);
    if (positive(t.carriage))
        lines << debitLine(CarriageAccount, carriageName, named, t.carriage);
    else if (positive(-t.carriage))
        lines << creditLine(CarriageAccount, carriageName, named, -t.carriage);
    if (positive(t.received) && positive(t.balance))
        lines << debitLine(bill.vendorCode, bill.vendorName, narration, t.received);
    if (positive(t.received))
        lines << creditLine(CashAccount, QStringLiteral("Cash in Hand"),
                            bill.vendorName + QStringLiteral(" - Invoice No ")
                                + QString::number(bill.docNo) + u'/' + bill.vendorInvoiceNo,
                            t.received);
    if (positive(t.balance))
        lines << creditLine(bill.vendorCode, bill.vendorName, narration, t.netTotal);
    return lines;
}

QString voucherBalanceRefusal(const Values &bill)
{
    const VoucherSums sums = voucherSums(accountLines(bill));
    if (sums.balanced())
        return {};
    return unbalancedVoucherMessage(sums, bill.totals(), QStringLiteral("bill"));
}

DocumentRows rows(const Values &bill, const Context &context)
{
    const InvoiceTotals t = bill.totals();
    DocumentRows rows;
    rows.tranNo = bill.tranNo;

    DocumentHeader &h = rows.header;
    h.docNo = bill.docNo;
    h.tranDate = bill.date;
    h.nature = bill.terms;
    h.empId = bill.empId;
    h.desc = bill.remarks;
    h.tranType = Kind;
    h.d1 = bill.vendorInvoiceNo;
    h.d1Date = bill.vendorInvoiceDate;
    h.d2 = bill.orderNo;
    h.d2Date = bill.orderDate;
    h.partyCode = bill.purchaseCode;
    h.partyCode2 = bill.vendorCode;
    h.text = {bill.vendorName, bill.address, bill.telephone, bill.gstNo, bill.ntn};
    setHeaderTotals(h, t);
    h.locationFrom = h.locationTo = bill.locationId;
    h.stamp(context.fyId, context.companyId, context.userId, context.now);
    h.posted = bill.posted;
    h.cancel = bill.cancel;
    h.invLedger = context.invLedger;

    OpenItemRow openItem;
    openItem.payables = true;
    openItem.docNo = bill.docNo;
    openItem.vendorInvNo = bill.vendorInvoiceNo; // payments pick the bill by it
    openItem.date = bill.date;
    openItem.partyCode = bill.vendorCode;
    openItem.kind = Kind;
    openItem.amount = t.netTotal;
    openItem.salesTax = t.lines.tax1Amt;
    openItem.paid = t.received;
    openItem.fyId = context.fyId;
    openItem.companyId = context.companyId;
    rows.lineSets = {stockLineSet(bill.keptLines(), bill.locationId, StockDirection::In),
                     accountLineSet(accountLines(bill)), openItemLineSet(openItem, bill.cancel)};
    rows.checkBalance = true;
    return rows;
}

std::optional<QDate> purchaseOrderDate(const Connection &connection,
                                       const CountingRules::Scope &scope,
                                       const QString &orderNoText, QString *error)
{
    if (!DocumentChecks::numberIsNumeric(orderNoText).isEmpty())
        return std::nullopt;
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT TranDate FROM Transactions AS T WHERE T.DocNo = ? AND T.TranType = 92 "
                       "AND ")
            + CountingRules::documentCounts(QStringLiteral("T")),
        QVariantList{DocumentChecks::documentNumber(orderNoText)} + CountingRules::scopeParams(scope),
        &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return QDate::fromString(query.value(0).toString(), Qt::ISODate);
}

} // namespace meridex::PurchaseBill

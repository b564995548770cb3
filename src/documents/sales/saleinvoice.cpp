/*
 * Turns the values of a sale invoice into the shared trading document and its rows, and reads a
 * sale order's date by the customer's order reference. rows() works from document(), which takes
 * its figures from totals(), the same ones the save checks weigh. Nothing here writes to the
 * database.
 */
#include "documents/sales/saleinvoice.h"

#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::SaleInvoice {

TradingDocument Values::document() const
{
    TradingDocument d(*this, totals(), TradeSide::Sale, kind);
    d.account = {incomeCode, incomeName};
    d.party = {customerCode, customerName};
    d.references = {d1, d1Date, d2, d2Date};
    d.text[7] = conditions;
    d.text[9] = convertedTo;
    d.text[11] = invoiceType;
    // Takes the number as it stands now, so a renumbered invoice must get its new docNo before
    // document() is called, as save() does.
    d.cashNarration = customerName + QStringLiteral(" - Invoice No ") + QString::number(docNo);
    d.advanceTax = advanceTaxAccount(TradeSide::Sale);
    d.carriage = carriageAccount(TradeSide::Sale);
    d.taxLines = kind == TaxKind;
    d.convertedLines = convertedLines;
    if (convertedLines) // the customer, the taxes, then the sales
        d.order = {VoucherLine::PartyNet, VoucherLine::SalesTax, VoucherLine::ExciseDuty,
                   VoucherLine::Account};
    return d;
}

int otherKind(int kind)
{
    return kind == TaxKind ? NonTaxKind : TaxKind;
}

InvoiceTotals Values::totals() const
{
    return totalsFor(customerCode == WalkInCustomer && !convertedLines);
}

DocumentRows rows(const Values &invoice, const Context &context)
{
    return tradingRows(invoice.document(), context);
}

std::optional<QDate> saleOrderDate(const Connection &connection, const CountingRules::Scope &scope,
                                   const QString &orderNo, QString *error, OrderMatch match)
{
    QString failure;
    // Only one of two fixed texts enters the SQL; the order number itself is bound. NOCASE folds A
    // to Z only, so accented letters must match exactly.
    const QString condition = match == OrderMatch::Pattern
                                  ? QStringLiteral("T.D1 LIKE ?")
                                  : QStringLiteral("T.D1 = ? COLLATE NOCASE");
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT T.TranDate FROM Transactions AS T WHERE ") + condition
            + QStringLiteral(" AND T.TranType = ? AND ")
            + CountingRules::documentCounts(QStringLiteral("T"))
            + QStringLiteral(" ORDER BY T.TranNo LIMIT 1"),
        QVariantList{orderNo, DocKind::SaleOrder} + CountingRules::scopeParams(scope), &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // Leaves *error untouched, which is how a caller tells no match from a failed read.
    if (!query.next())
        return std::nullopt;
    // The first ten characters drop any time part: "2024-03-05T00:00:00" gives 5 March 2024.
    return QDate::fromString(query.value(0).toString().left(10), Qt::ISODate);
}

} // namespace meridex::SaleInvoice

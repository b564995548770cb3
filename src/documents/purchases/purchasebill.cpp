/*
 * Turns the bill on screen into the shared trading form and from there into the rows to store.
 * rows() calls Values::document(), which takes the amounts from totals() and picks the voucher
 * layout by kind. purchaseOrderDate() stands apart and only reads the database.
 */
#include "documents/purchases/purchasebill.h"

#include "domain/documentchecks.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::PurchaseBill {

TradingDocument Values::document() const
{
    TradingDocument d(*this, totals(), TradeSide::Purchase, kind);
    d.account = {purchaseCode, purchaseName};
    d.party = {vendorCode, vendorName};
    d.references = {vendorInvoiceNo, vendorInvoiceDate, orderNo, orderDate};
    d.vendorInvNo = vendorInvoiceNo;
    // Bill 12 with vendor invoice A-7 gives the vendor's name followed by " - Invoice No 12/A-7".
    d.cashNarration = vendorName + QStringLiteral(" - Invoice No ") + QString::number(docNo) + u'/'
                      + vendorInvoiceNo;
    d.advanceTax = advanceTaxAccount(TradeSide::Purchase);
    d.carriage = carriageAccount(TradeSide::Purchase);
    d.convertedLines = convertedLines;
    if (kind == NonTaxKind) {
        using L = VoucherLine;
        d.taxLines = false;
        d.order = {L::Account, L::Carriage, L::PartyAmount, L::AdvanceTax, L::Cash, L::PartyNet};
    }
    return d;
}

InvoiceTotals Values::totals() const
{
    // The cash vendor's bill counts as paid in full, except one written by a conversion, which
    // stays on credit.
    return totalsFor(vendorCode == CashVendor && !convertedLines);
}

DocumentRows rows(const Values &bill, const Context &context)
{
    return tradingRows(bill.document(), context);
}

std::optional<QDate> purchaseOrderDate(const Connection &connection,
                                       const CountingRules::Scope &scope,
                                       const QString &orderNoText, QString *error)
{
    // Text that is no number ends here with *error untouched, as does an order that is not found,
    // so a caller can tell both from a failed query.
    if (!DocumentChecks::numberIsNumeric(orderNoText).isEmpty())
        return std::nullopt;
    QString failure;
    // The values must follow the placeholders: number, kind, then those of documentCounts().
    QSqlQuery query = connection.query(
        QStringLiteral(
            "SELECT TranDate FROM Transactions AS T WHERE T.DocNo = ? AND T.TranType = ? "
            "AND ")
            + CountingRules::documentCounts(QStringLiteral("T")),
        QVariantList{DocumentChecks::documentNumber(orderNoText), DocKind::PurchaseOrder}
            + CountingRules::scopeParams(scope),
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

#include "documents/purchases/purchaseorderconversion.h"

#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "base/documentkinds.h"

namespace meridex::PurchaseOrderConversion {

using DocumentConversion::Carried;
using DocumentConversion::Context;
using DocumentConversion::Route;
using DocumentConversion::Source;

namespace {

// The bill an order becomes, as the bill window would hold it.
PurchaseBill::Values billOfOrder(const Source &source, const Route &route, qint64 docNo,
                                 const Context &context)
{
    const bool withTax = route.targetKind == DocKind::PurchaseTaxBill;
    PurchaseBill::Values bill;
    bill.kind = route.targetKind;
    bill.docNo = docNo;
    bill.date = context.now.date();
    bill.terms = source.terms;
    bill.remarks = source.remarks;
    bill.empId = route.carried.keepsEmployee ? source.empId : 0;
    const DocumentConversion::References references =
        DocumentConversion::referencesOf(source, route.carried);
    bill.orderNo = references.d2;
    bill.orderDate = references.d2Date;
    bill.locationId = context.lineLocation.value_or(source.locationId);
    bill.posted = context.autoPost;
    bill.purchaseCode = PurchaseBill::DefaultPurchaseAccount;
    bill.purchaseName = QStringLiteral("Purchases");
    bill.vendorCode = source.customerCode;
    bill.vendorName = source.customerName;
    bill.address = source.address;
    bill.telephone = source.telephone;
    bill.gstNo = source.gstNo;
    bill.ntn = source.ntn;
    QList<TradingLine> orderLines;
    for (const QVariantMap &row : source.lines)
        orderLines << TradingLine::read([&row](const QString &field) { return row.value(field); },
                                        StockDirection::In);
    // The voucher is narrated by the order's lines as the order holds them, taxes included.
    bill.convertedLines = lineNarration(orderLines, true);
    for (TradingLine line : std::as_const(orderLines)) {
        line.flowId = QVariant();
        line.packing = QVariant();
        line.batchNo = line.expiry = line.productSerials = QVariant();
        if (!withTax) {
            line.amounts.tax1Rate = line.amounts.tax1Amt = 0.0;
            line.amounts.tax2Rate = line.amounts.tax2Amt = 0.0;
            line.amounts.totalInclTax = line.amounts.itemValue;
        }
        bill.lines << line;
    }
    return bill;
}

qint64 writeOrderBill(Connection &connection, const Source &source, const Route &route,
                      qint64 docNo, const Context &context, QString *error)
{
    const auto saved =
        PurchaseBill::save(connection, billOfOrder(source, route, docNo, context), context, error);
    return saved ? saved->tranNo : 0;
}

DocumentConversion::Routes purchaseOrderRoutes()
{
    const QString text9 = QStringLiteral("text9"), text10 = QStringLiteral("text10");
    const Carried toBill{
        .keepsEmployee = true, .namesSourceInD2 = true, .lines = StockDirection::In};
    Carried toPass = toBill;
    toPass.timeOfSupply = true;
    DocumentConversion::Routes side;
    side.routes = {
        {DocKind::PurchaseOrder,
         DocKind::PurchaseTaxBill,
         toBill,
         {text10, QStringLiteral("Purchase (Tax) No. ")},
         writeOrderBill},
        {DocKind::PurchaseOrder,
         DocKind::PurchaseBill,
         toBill,
         {text10, QStringLiteral("Purchase (Non Tax) No. ")},
         writeOrderBill},
        {DocKind::PurchaseOrder,
         DocKind::InwardGatePass,
         toPass,
         {text9, QStringLiteral("I.G.P. No. ")},
         nullptr},
    };
    side.sources = {{DocKind::PurchaseOrder, QStringLiteral("purchase order"), false, true}};
    return side;
}

} // namespace

const DocumentConversion::Routes &routes()
{
    static const DocumentConversion::Routes side = purchaseOrderRoutes();
    return side;
}

} // namespace meridex::PurchaseOrderConversion

/*
 * Defines what a purchase order can be converted into and writes the bills that result. routes()
 * offers three targets: a tax bill, a bill without tax and an inward gate pass. Each route carries
 * its target kind, what is taken over from the order, the back-reference and the function that
 * writes the new document. Both bill routes share writeBill, which fills a bill through billOf and
 * saves it as the bill entry does.
 */
#include "documents/purchases/purchaseorderconversion.h"

#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "base/documentkinds.h"
#include "documents/common/conversionwrite.h"
#include "documents/common/deliverydocument.h"
#include "documents/common/tradingdocument.h"
#include "domain/documentwriter.h"

namespace meridex::PurchaseOrderConversion {

using DocumentConversion::Carried;
using DocumentConversion::Context;
using DocumentConversion::Route;
using DocumentConversion::Source;

namespace {

// The bill a purchasing source becomes, as the bill window would hold it: dated today, on
// credit to the source's vendor, to the purchases account, the order reference as the route
// carries it (no vendor invoice), the source's lines as saved, its voucher narrated by the
// source's lines with their taxes.
PurchaseBill::Values billOf(const Source &source, const Route &route, qint64 docNo,
                            const Context &context)
{
    // The kind is set first from the route, the one thing that separates the two bills; the last
    // argument of takeSource is true only for the tax bill.
    PurchaseBill::Values bill;
    bill.kind = route.targetKind;
    DocumentConversion::takeSource(bill, bill.convertedLines, source, route, docNo, context,
                                   route.targetKind == DocKind::PurchaseTaxBill);
    const DocumentConversion::References references =
        DocumentConversion::referencesOf(source, route.carried);
    bill.orderNo = references.d2;
    bill.orderDate = references.d2Date;
    bill.purchaseCode = PurchaseBill::DefaultPurchaseAccount;
    bill.purchaseName = QStringLiteral("Purchases");
    // The shared source calls its party the customer; for a purchase order that is the vendor.
    bill.vendorCode = source.customerCode;
    bill.vendorName = source.customerName;
    return bill;
}

} // namespace

qint64 writeBill(Connection &connection, const Source &source, const Route &route, qint64 docNo,
                 const Context &context, QString *error)
{
    // The voucher is tested before anything is stored. A return of 0 stands for failure in both
    // exits, so a caller has to test for it before using the number.
    const PurchaseBill::Values bill = billOf(source, route, docNo, context);
    if (!DocumentConversion::voucherBalances(bill.document(), context, error))
        return 0;
    const auto saved = PurchaseBill::save(connection, bill, context, error);
    return saved ? saved->tranNo : 0;
}

namespace {

DocumentConversion::Routes purchaseOrderRoutes()
{
    const Carried toBill{
        .keepsEmployee = true, .namesSourceInD2 = true, .lines = StockDirection::In};
    // The gate pass carries all that a bill does, and the time of supply as well.
    Carried toPass = toBill;
    toPass.timeOfSupply = true;
    DocumentConversion::Routes side;
    side.routes = {
        {DocKind::PurchaseOrder, DocKind::PurchaseTaxBill, toBill,
         DocumentConversion::writtenReference(DocKind::PurchaseOrder, DocKind::PurchaseTaxBill),
         writeBill},
        {DocKind::PurchaseOrder, DocKind::PurchaseBill, toBill,
         DocumentConversion::writtenReference(DocKind::PurchaseOrder, DocKind::PurchaseBill),
         writeBill},
        {DocKind::PurchaseOrder, DocKind::InwardGatePass, toPass,
         DocumentConversion::writtenReference(DocKind::PurchaseOrder, DocKind::InwardGatePass),
         DeliveryDocument::writeConverted},
    };
    // PurchaseOrder::conversionRefusal looks this entry up by kind and relies on finding it.
    side.sources = {{.kind = DocKind::PurchaseOrder,
                     .name = QStringLiteral("purchase order"),
                     .todayInYear = true}};
    return side;
}

} // namespace

const DocumentConversion::Routes &routes()
{
    // Built once on first use and kept, so pointers to its sources stay valid.
    static const DocumentConversion::Routes side = purchaseOrderRoutes();
    return side;
}

} // namespace meridex::PurchaseOrderConversion

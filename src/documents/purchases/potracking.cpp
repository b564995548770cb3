#include "documents/purchases/potracking.h"

#include "base/documentkinds.h"

namespace meridex::PurchaseOrderTracking {

namespace {

// The order's number as text, quoted by the receipts in D2.
OrderTracking::Side purchaseSide()
{
    using OrderTracking::printColumn;
    const QString quantity = QStringLiteral("#,##0.00;(#,##0.00)");
    const QString amount = QStringLiteral("0.00;(0.00)");
    const QString date = QStringLiteral("dd-MM-yyyy");
    OrderTracking::Side side;
    side.orderKind = DocKind::PurchaseOrder;
    side.answeringKinds = {DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
                           DocKind::PurchaseBill};
    side.orderKey = QStringLiteral("CAST(T.DocNo AS TEXT)");
    side.keyField = QStringLiteral("Doc2");
    side.link = QStringLiteral("D2");
    side.orderParameter = QStringLiteral("orderNo");
    side.nameField = QStringLiteral("text1");
    side.orderQuantity = side.movedQuantity = QStringLiteral("StockIn");
    side.listKey = QStringLiteral("DocNo");
    side.listOrder = QStringLiteral("DocNo, TranNo");
    side.caption = QStringLiteral("Purchase Orders Tracking");
    side.balanceColumns = {
        reportColumn("      Order No.", "Doc2", 1200, Alignment::Centre),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, date),
        reportColumn("Party", "text1", 2800),
        reportColumn("   Item Code", "ItemCode", 1300, Alignment::Centre),
        reportColumn(" Item Name", "ItemName", 2800),
        reportColumn("  Quantity Ordered", "QtyOrder", 1500, Alignment::Right, quantity),
        reportColumn(" Quantity Supplied", "QtyOut", 1500, Alignment::Right, quantity),
        reportColumn("         Balance", "Bal", 1400, Alignment::Right, quantity),
    };
    side.lineColumns = {
        reportColumn("  Voucher No.", "TranRefShort", 1200, Alignment::Centre),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, date),
        reportColumn("         Quantity", "StockIn", 1100, Alignment::Centre, amount),
        reportColumn("       Unit", "Unit", 800, Alignment::Centre),
        reportColumn("            Rate", "Rate", 1100, Alignment::Right, amount),
        reportColumn("    Gross Amount", "GrossAmt", 1300, Alignment::Right, amount),
        reportColumn("Disc %", "DiscRate", 700, Alignment::Centre),
        reportColumn("  Discount", "DiscAmt", 1000, Alignment::Right, amount),
        reportColumn("   Value Excl. Tax", "ItemValue", 1400, Alignment::Right, amount),
        reportColumn(" GST Rate", "Tax1Rate", 900, Alignment::Centre),
        reportColumn("  GST Amount", "Tax1Amt", 1100, Alignment::Right, amount),
        reportColumn("    Value Incl. Tax", "TotalInclTax", 1400, Alignment::Right, amount),
    };
    // POTrack.
    side.printTitle = QStringLiteral("Purchase Order Tracking");
    side.printLabel = QStringLiteral("Detail of Purchase Order");
    side.printColumns = {
        printColumn("Order No.", "Doc2", 0, 1400),
        printColumn("Date", "TranDate", 1440, 960, Alignment::Left, "dd-MM-yy"),
        printColumn("Party", "text1", 2448, 2700),
        printColumn("Item Code", "ItemCode", 5184, 1100),
        printColumn("Item Name", "ItemName", 6336, 3400),
        printColumn("Qty Ordered", "QtyOrder", 9792, 1250, Alignment::Right),
        printColumn("Qty Supplied", "QtyOut", 11088, 1250, Alignment::Right),
        printColumn("Balance", "Bal", 12384, 1250, Alignment::Right, "0;(0)"),
    };
    return side;
}

} // namespace

const OrderTracking::Side &side()
{
    static const OrderTracking::Side purchases = purchaseSide();
    return purchases;
}

ReportDefinition balancesReport()
{
    return OrderTracking::balancesReport(side());
}

ReportDefinition receiptsReport()
{
    return OrderTracking::linesReport(side());
}

} // namespace meridex::PurchaseOrderTracking

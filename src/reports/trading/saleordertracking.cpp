#include "reports/trading/saleordertracking.h"

#include "base/documentkinds.h"

namespace meridex::SaleOrderTracking {

namespace {

// The customer's order reference, quoted by the supplies in D1.
OrderTracking::Side saleSide()
{
    using OrderTracking::printColumn;
    const QString quantity = QStringLiteral("#,##0.00;(#,##0.00)");
    const QString amount = QStringLiteral("0.00;(0.00)");
    const QString date = QStringLiteral("dd-MM-yyyy");
    OrderTracking::Side side;
    side.orderKind = DocKind::SaleOrder;
    side.answeringKinds = {DocKind::OutwardGatePass, DocKind::SalesTaxInvoice, DocKind::SaleInvoice,
                           DocKind::DeliveryChallan};
    side.orderKey = QStringLiteral("T.D1");
    side.keyField = QStringLiteral("D1");
    side.link = QStringLiteral("D1");
    side.orderParameter = QStringLiteral("orderRef");
    side.nameField = QStringLiteral("Text1");
    side.orderQuantity = side.movedQuantity = QStringLiteral("StockOut");
    side.listKey = QStringLiteral("D1");
    side.listOrder = QStringLiteral("TranNo");
    side.caption = QStringLiteral("Sale Orders Tracking");
    side.balanceColumns = {
        reportColumn("     Order No.", "D1", 1500),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, date),
        reportColumn("Party", "Text1", 2800),
        reportColumn("   Item Code", "ItemCode", 1300),
        reportColumn(" Item Name", "ItemName", 2800),
        reportColumn("  Quantity Ordered", "QtyOrder", 1500, Alignment::Right, quantity),
        reportColumn(" Quantity Supplied", "QtyOut", 1500, Alignment::Right, quantity),
        reportColumn("         Balance", "Bal", 1400, Alignment::Right, quantity),
    };
    side.lineColumns = {
        reportColumn("  Voucher No.", "TranRefShort", 1200),
        reportColumn("        Date", "TranDate", 1100, Alignment::Centre, date),
        reportColumn("         Quantity", "StockOut", 1100, Alignment::Right, amount),
        reportColumn("       Unit", "Unit", 800),
        reportColumn("            Rate", "Rate", 1100, Alignment::Right, amount),
        reportColumn("    Gross Amount", "GrossAmt", 1300, Alignment::Right, amount),
        reportColumn("Disc %", "DiscRate", 700, Alignment::Right),
        reportColumn("  Discount", "DiscAmt", 1000, Alignment::Right, amount),
        reportColumn("   Value Excl. Tax", "ItemValue", 1400, Alignment::Right, amount),
        reportColumn(" GST Rate", "Tax1Rate", 900, Alignment::Right),
        reportColumn("  GST Amount", "Tax1Amt", 1100, Alignment::Right, amount),
        reportColumn("    Value Incl. Tax", "TotalInclTax", 1400, Alignment::Right, amount),
    };
    // SOTrack.
    side.printTitle = QStringLiteral("Sale Order Tracking");
    side.printLabel = QStringLiteral("Detail of Sale Order");
    side.printColumns = {
        printColumn("Order No.", "D1", 0, 1600),
        printColumn("Date", "TranDate", 1650, 1000, Alignment::Left, "dd-MM-yy"),
        printColumn("Party", "Text1", 2700, 3300),
        printColumn("Item Code", "ItemCode", 6050, 1400),
        printColumn("Item Name", "ItemName", 7500, 3300),
        printColumn("Qty Ordered", "QtyOrder", 10850, 1300, Alignment::Right),
        printColumn("Qty Supplied", "QtyOut", 12200, 1300, Alignment::Right),
        printColumn("Balance", "Bal", 13550, 1200, Alignment::Right, "0;(0)"),
    };
    return side;
}

} // namespace

const OrderTracking::Side &side()
{
    static const OrderTracking::Side sales = saleSide();
    return sales;
}

ReportDefinition balancesReport()
{
    return OrderTracking::balancesReport(side());
}

ReportDefinition suppliesReport()
{
    return OrderTracking::linesReport(side());
}

} // namespace meridex::SaleOrderTracking

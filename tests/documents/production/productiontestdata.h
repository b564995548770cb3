#pragma once

#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

namespace meridex::ProductionTestData {

// A component line of a bill of material: the quantity for one batch.
struct BillComponent
{
    QString code;
    QString name;
    double quantity = 0;
};

// A bill of material as the bill window stores it (kind 95): the product in text1 (its name and
// unit in text2 and text3), the by-product's code, name and unit in text4 to text6, the cost
// shares in Numeric1 and Numeric2, the labour and overhead of one batch in Tax1 and Tax2, the
// batch size in AdditionalTax and the by-product's quantity in Carriage; Posted No, Cancel and
// InvLedger Yes; its components as StockFlow lines numbered from 1 with the quantity in StockOut.
struct Bill
{
    qint64 docNo = 1;
    int companyId = 1;
    int fyId = 1;
    QString product = QStringLiteral("P");
    double batchSize = 10;
    double labour = 30;
    double overhead = 10;
    double productShare = 80;
    QString byProduct = QStringLiteral("S");
    double byProductQuantity = 1;
    QList<BillComponent> components = {{QStringLiteral("A"), QStringLiteral("Part A"), 4},
                                       {QStringLiteral("B"), QStringLiteral("Part B"), 2}};
};

inline qint64 writeBill(Connection &connection, const Bill &bill)
{
    DocumentRows rows;
    DocumentHeader &h = rows.header;
    h.docNo = bill.docNo;
    h.tranDate = QDate(2024, 1, 15);
    h.tranType = DocKind::BillOfMaterial;
    h.text[0] = bill.product;
    h.text[1] = QStringLiteral("Product ") + bill.product;
    h.text[2] = QStringLiteral("Pcs");
    h.text[3] = bill.byProduct;
    h.text[4] = bill.byProduct.isEmpty() ? QString() : QStringLiteral("Scrap ") + bill.byProduct;
    h.text[5] = bill.byProduct.isEmpty() ? QString() : QStringLiteral("Kg");
    h.numeric1 = bill.productShare;
    h.numeric2 = 100 - bill.productShare;
    h.tax1 = bill.labour;
    h.tax2 = bill.overhead;
    h.additionalTax = bill.batchSize;
    h.carriage = bill.byProductQuantity;
    h.stamp(bill.fyId, bill.companyId, 1, QDateTime(h.tranDate, QTime(9, 0)));
    h.posted = false;
    h.cancel = true;
    h.invLedger = true;
    LineSet lines;
    lines.table = QStringLiteral("StockFlow");
    lines.keyColumn = QStringLiteral("FlowId");
    lines.orderColumn = QStringLiteral("Serial");
    lines.columns = {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Unit"),
                     QStringLiteral("StockOut")};
    for (const BillComponent &c : bill.components)
        lines.rows << LineRow{{}, {c.code, c.name, QStringLiteral("Pcs"), c.quantity}};
    rows.lineSets << lines;
    QString error;
    const qint64 tranNo = writeDocument(connection, rows, &error);
    EXPECT_GT(tranNo, 0) << error.toStdString();
    return tranNo;
}

} // namespace meridex::ProductionTestData

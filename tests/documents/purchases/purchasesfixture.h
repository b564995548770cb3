#pragma once

#include "documents/common/documentstestdata.h"
#include "documents/common/lineamounts.h"
#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/sales/salesfixture.h"

#include <QSqlRecord>

namespace meridex {

// The sales fixture's data file with a vendor, and a purchase bill that tests vary and save.
class PurchasesFixture : public SalesFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;
    static constexpr qint64 OtherVendor = 21001003;

    void SetUp() override
    {
        SalesFixture::SetUp();
        addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
               {Vendor, "Karim Suppliers", 210, 21001});
        addRow("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
               {OtherVendor, "Noor Traders", 210, 21001});
    }

    // An item line as the grid leaves it after the item fill and the typed cells.
    static TradingLine line(const QString &code, const QString &name, const QString &unit,
                            double quantity, double bonus, double rate, bool tax1Percent,
                            double tax1Rate, bool tax2Percent = true, double tax2Rate = 0,
                            std::optional<double> discRate = std::nullopt)
    {
        TradingLine line;
        line.itemCode = code;
        line.itemName = name;
        line.unit = unit;
        line.batchNo = QStringLiteral("B1");
        line.expiry = QStringLiteral("2030-06-30");
        ItemLine &a = line.amounts;
        a.quantity = quantity;
        a.bonus = bonus;
        a.rate = rate;
        a.discRate = discRate;
        a.discAmt = 0;
        a.tax1Type = tax1Percent;
        a.tax1Rate = tax1Rate;
        a.tax2Type = tax2Percent;
        a.tax2Rate = tax2Rate;
        LineAmounts(a);
        return line;
    }

    // Bill 1 of Karim Suppliers on credit: Widget 10 + 2 bonus at 50 with 17 % sales tax
    // (500.00 + 85.00), Gadget 4 at 25 less 10 % with 17 % sales tax and 10 % excise duty
    // (90.00 + 15.00 + 9.00); advance tax at 1 % of 699.00 is 6.99, carriage 50.00: net 755.99.
    // The lines stand among blank rows, as in the grid.
    PurchaseBill::Values bill(qint64 docNo = 1) const
    {
        PurchaseBill::Values v;
        v.docNo = docNo;
        v.date = day(5);
        v.vendorInvoiceNo = QStringLiteral("INV-77");
        v.vendorInvoiceDate = QStringLiteral("01/07/2024");
        v.orderNo = QStringLiteral("12");
        v.terms = QStringLiteral("30 days");
        v.purchaseName = QStringLiteral("Purchases");
        v.vendorCode = Vendor;
        v.vendorName = QStringLiteral("Karim Suppliers");
        v.address = QStringLiteral("Shop 4, Main Road");
        v.locationId = 1;
        v.posted = true;
        v.typed.addTaxRate = 1;
        v.typed.carriage = 50;
        v.lines = {
            TradingLine(), line("MED010001", "Widget", "Pcs", 10, 2, 50, true, 17), TradingLine(),
            line("MED010002", "Gadget", "Box", 4, 0, 25, true, 17, true, 10, 10), TradingLine()};
        return v;
    }

    PurchaseBill::Context context(bool invLedger = false) const
    {
        return {Year, Company, 1, QDateTime(day(5), QTime(10, 30)), invLedger};
    }

    qint64 save(const PurchaseBill::Values &v, bool invLedger = false)
    {
        QString error;
        const std::optional<SavedDocument> saved =
            PurchaseBill::save(mDb, v, context(invLedger), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // The rows of a table for one document, each as its columns joined by "|".
    QStringList rowsOf(const QString &sql, qint64 tranNo) const
    {
        return TestData::rowsOf(mDb, sql, {tranNo});
    }
};

} // namespace meridex

#pragma once

#include "documents/common/documentstestdata.h"
#include "documents/sales/salesfixture.h"
#include "documents/stock/stockdocument.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

// The sales fixture's data file (locations 1 "Main Store" and 2 "Shop", items MED010001 and
// MED010002) with the items valued at weighted average, and stock documents that tests vary
// and save through the core entry.
class StockFixture : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1, PurchasePrice = 90"));
    }

    // A grid line as the item fill and the typed cells leave it.
    static TradingLine line(const QString &code, double quantity, double rate, double bonus = 0,
                            const QString &batch = {}, const QString &expiry = {},
                            std::optional<double> discRate = std::nullopt)
    {
        TradingLine line;
        line.itemCode = code;
        line.itemName = code == u"MED010001" ? QStringLiteral("Widget") : QStringLiteral("Gadget");
        line.unit = QStringLiteral("Pcs");
        line.batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
        line.expiry = expiry.isEmpty() ? QVariant() : QVariant(expiry);
        line.packing = QStringLiteral("10 x 10");
        ItemLine &a = line.amounts;
        a.quantity = quantity;
        a.bonus = bonus;
        a.rate = rate;
        a.discRate = discRate;
        a.discAmt = 0;
        a.tax1Type = true;
        a.tax1Rate = 17;
        a.tax2Type = false;
        a.tax2Rate = 0;
        EXPECT_TRUE(LineAmounts(a));
        return line;
    }

    // Document 1 at location 2 (a transfer: from 1 to 2), dated day 10, posted, its lines in
    // rows 1, 4 and 9 of 100.
    StockDocument::Values stockValues(const QList<TradingLine> &filled, qint64 docNo = 1) const
    {
        StockDocument::Values v;
        v.header.docNo = docNo;
        v.header.tranDate = day(10);
        v.header.desc = QStringLiteral("Count of March");
        v.header.posted = true;
        v.locationFrom = 2;
        v.locationTo = 2;
        for (int row = 0; row < 100; ++row)
            v.lines << TradingLine();
        const int rows[] = {1, 4, 9, 12, 15};
        for (int i = 0; i < filled.size(); ++i)
            v.lines[rows[i]] = filled[i];
        return v;
    }

    StockDocument::Inputs inputs(const StockDocument::Values &v,
                                 const QString &docNoText = {}) const
    {
        StockDocument::Inputs in;
        in.scope = scope();
        in.docNoText = docNoText.isNull() ? QString::number(v.header.docNo) : docNoText;
        in.loadedTranNo = v.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationValid = true;
        in.locationToValid = true;
        return in;
    }

    SaveContext context() const
    {
        return {Year, Company, 1, QDateTime(day(10), QTime(10, 30)), false};
    }

    qint64 save(const StockDocument::Kind &kind, StockDocument::Values &v)
    {
        QString error;
        const auto saved = StockDocument::save(kind, mDb, v, context(), &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return saved ? saved->tranNo : 0;
    }

    // The rows of a query for one document, each as its columns joined by "|".
    QStringList rowsOf(const QString &sql, qint64 tranNo) const
    {
        return TestData::rowsOf(mDb, sql, {tranNo});
    }

    // Every row of the document tables, to show that a failed save wrote nothing.
    QString tablesState() const
    {
        QStringList state;
        for (const char *table : {"Transactions", "StockFlow", "SubTransactions"})
            state << mDb.scalar(QStringLiteral("SELECT COUNT(*) || ':' || TOTAL(TranNo) FROM ")
                                + QString::fromLatin1(table))
                         .toString();
        return state.join(u' ');
    }
};

} // namespace meridex

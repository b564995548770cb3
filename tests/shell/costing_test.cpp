#include "domain/costing.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "shell/parent.h"
#include "signedinfixture.h"

using namespace meridex;

namespace {

struct Receipt
{
    int tranType = 21;
    QDate date;
    double quantity = 0;
    QVariant value;
    int posted = 1;
    int cancel = 0;
    int invLedger = 0;
    int companyId = 1;
};

class CostingTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('C1', 'Goods')"));
        exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('C101', "
                            "'General', 'C1')"));
        mStart = parent()->session().FYStart;
        mEnd = parent()->session().FYEnd;
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        QString error;
        ASSERT_TRUE(db().exec(sql, params, &error)) << error.toStdString();
    }

    void addItem(const QString &code, bool weightedAverage, double cost1 = 0, double cost2 = 0)
    {
        exec(QStringLiteral(
                 "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, ValuationType,"
                 " ValuationCost1, ValuationCost2) VALUES (?, ?, 'C1', 'C101', ?, ?, ?)"),
             {code, code, weightedAverage ? 1 : 0, cost1, cost2});
    }

    void receive(const QString &itemCode, const Receipt &r)
    {
        exec(QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, "
                            "CompanyID, Posted,"
                            " Cancel, InvLedger) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?)"),
             {r.date.toString(Qt::ISODate), r.tranType, parent()->session().FYID, r.companyId,
              r.posted, r.cancel, r.invLedger});
        const qint64 tranNo =
            db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
        exec(QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, Packs, "
                            "StockIn, ItemValue)"
                            " VALUES (?, 1, ?, ?, ?, ?, ?)"),
             {tranNo, itemCode, itemCode, r.quantity, r.quantity, r.value});
    }

    Receipt receipt(const QDate &date, double quantity, const QVariant &value)
    {
        Receipt r;
        r.date = date;
        r.quantity = quantity;
        r.value = value;
        return r;
    }

    double cost(const QString &itemCode, int which)
    {
        return db()
            .scalar(QStringLiteral("SELECT ValuationCost%1 FROM StockLevel3 WHERE ItemCode = ?")
                        .arg(which),
                    {itemCode})
            .toDouble();
    }

    void runCosting(const QDate &start, const QDate &end)
    {
        ASSERT_TRUE(parent()->CostUpdater(start, end)) << responder.lastText().toStdString();
    }

    QDate mStart;
    QDate mEnd;
};

TEST_F(CostingTest, WeightedAverageOfTheYearsReceipts)
{
    addItem(QStringLiteral("A"), true);
    receive(QStringLiteral("A"), receipt(mStart, 10, 1000));
    receive(QStringLiteral("A"), receipt(mStart.addDays(1), 30, 3600));
    runCosting(mStart.addDays(-1), mEnd);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 2), 115.0); // 4600 / 40
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 1), 0.0);
}

TEST_F(CostingTest, DivisionIsNotTruncatedToWholeNumbers)
{
    addItem(QStringLiteral("A"), true);
    receive(QStringLiteral("A"), receipt(mStart, 3, 10)); // integer columns must not give 3
    runCosting(mStart.addDays(-1), mEnd);
    EXPECT_NEAR(cost(QStringLiteral("A"), 2), 10.0 / 3.0, 1e-9);
}

TEST_F(CostingTest, CutOffDates)
{
    const QDate start = mStart.addDays(10);
    const QDate end = mStart.addDays(20);
    addItem(QStringLiteral("A"), true);
    receive(QStringLiteral("A"), receipt(start.addDays(-1), 1, 100)); // before start: both
    receive(QStringLiteral("A"), receipt(start, 1, 200));             // on start: closing only
    receive(QStringLiteral("A"), receipt(end, 1, 300));               // on end: closing only
    receive(QStringLiteral("A"), receipt(end.addDays(1), 1, 10000));  // after end: neither
    runCosting(start, end);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 1), 100.0);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 2), 200.0); // (100 + 200 + 300) / 3
}

// Both costs come from one pass over the receipts: with the start after the end, the opening
// cost still reads every receipt before the start and the closing cost only those up to the end.
TEST_F(CostingTest, CutOffDatesWithTheStartAfterTheEnd)
{
    const QDate end = mStart.addDays(10);
    const QDate start = mStart.addDays(20);
    addItem(QStringLiteral("A"), true);
    receive(QStringLiteral("A"), receipt(end, 1, 100));            // on end: both
    receive(QStringLiteral("A"), receipt(end.addDays(1), 3, 500)); // after end: opening only
    receive(QStringLiteral("A"), receipt(start, 1, 10000));        // on start: neither
    runCosting(start, end);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 1), 150.0); // (100 + 500) / 4
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("A"), 2), 100.0);
}

TEST_F(CostingTest, OnlyPostedStockMovingReceiptsOfTheCompanyCount)
{
    struct Case
    {
        const char *name;
        Receipt receipt;
        bool counts;
    };
    auto make = [&](auto change) {
        Receipt r = receipt(mStart, 10, 5000);
        change(r);
        return r;
    };
    const Case cases[] = {
        {"purchase bill", make([](Receipt &) {}), true},
        {"opening balances", make([](Receipt &r) { r.tranType = 11; }), true},
        {"bill without tax", make([](Receipt &r) { r.tranType = 22; }), true},
        {"production", make([](Receipt &r) { r.tranType = 42; }), true},
        {"stock addition", make([](Receipt &r) { r.tranType = 45; }), true},
        {"production note", make([](Receipt &r) { r.tranType = 99; }), true},
        {"unposted", make([](Receipt &r) { r.posted = 0; }), false},
        {"cancelled", make([](Receipt &r) { r.cancel = 1; }), false},
        {"stock-neutral", make([](Receipt &r) { r.invLedger = 1; }), false},
        {"inward gate pass", make([](Receipt &r) { r.tranType = 20; }), false},
        {"sale return", make([](Receipt &r) { r.tranType = 35; }), false},
        {"transfer", make([](Receipt &r) { r.tranType = 43; }), false},
        {"other company", make([](Receipt &r) { r.companyId = 2; }), false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QStringLiteral("I%1").arg(++n);
        addItem(item, true);
        receive(item, receipt(mStart, 10, 1000)); // an ordinary receipt at 100 a unit
        receive(item, c.receipt);                 // 10 units at 500 a unit, if it counts
        runCosting(mStart.addDays(-1), mEnd);
        EXPECT_DOUBLE_EQ(cost(item, 2), c.counts ? 300.0 : 100.0);
    }
}

TEST_F(CostingTest, ManualItemsKeepTheirCost)
{
    addItem(QStringLiteral("M"), false, 1, 42.5);
    receive(QStringLiteral("M"), receipt(mStart, 10, 1000));
    runCosting(mStart.addDays(-1), mEnd);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("M"), 2), 42.5);
    EXPECT_DOUBLE_EQ(cost(QStringLiteral("M"), 1), 42.5);
}

TEST_F(CostingTest, AverageItemWithoutReceiptsOrValuesEndsAtZero)
{
    addItem(QStringLiteral("E"), true, 7, 9);
    addItem(QStringLiteral("N"), true, 7, 9);
    receive(QStringLiteral("N"), receipt(mStart, 5, QVariant())); // no value on any line
    addItem(QStringLiteral("Z"), true, 7, 9);
    receive(QStringLiteral("Z"), receipt(mStart, 5, 100));
    receive(QStringLiteral("Z"), receipt(mStart, -5, -100)); // quantities add up to 0
    runCosting(mStart.addDays(-1), mEnd);
    for (const char *item : {"E", "N", "Z"}) {
        SCOPED_TRACE(item);
        EXPECT_DOUBLE_EQ(cost(QString::fromLatin1(item), 1), 0.0);
        EXPECT_DOUBLE_EQ(cost(QString::fromLatin1(item), 2), 0.0);
    }
}

TEST_F(CostingTest, ItemCodesWithQuotesAreWritten)
{
    const QString code = QStringLiteral("O'Neil");
    addItem(code, true);
    receive(code, receipt(mStart, 2, 50));
    runCosting(mStart.addDays(-1), mEnd);
    EXPECT_DOUBLE_EQ(cost(code, 2), 25.0);
}

// A recompute is left out only while nothing it depends on changed since the last one with the
// same bounds: the same bounds again write nothing, other bounds are recomputed, and a recompute
// inside a caller's transaction that was rolled back is not taken as done.
TEST_F(CostingTest, RecomputeIsLeftOutOnlyWhileNothingChanged)
{
    const QString item = QStringLiteral("A");
    Connection &own = parent()->MDXconn;
    addItem(item, true);
    receive(item, receipt(mStart, 10, 1000));
    runCosting(mStart, mEnd);
    EXPECT_DOUBLE_EQ(cost(item, 2), 100.0);
    const auto mark = own.changeMark();
    ASSERT_TRUE(mark.has_value());
    runCosting(mStart, mEnd);
    EXPECT_EQ(own.changeMark(), mark) << "nothing changed: nothing is written again";

    runCosting(mStart.addDays(1), mEnd); // the receipt now lies before the start
    EXPECT_DOUBLE_EQ(cost(item, 1), 100.0);
    runCosting(mStart, mEnd);
    EXPECT_DOUBLE_EQ(cost(item, 1), 0.0);

    receive(item, receipt(mStart, 10, 3000)); // through another connection
    {
        Transaction outer(own);
        ASSERT_TRUE(outer.isActive());
        QString error;
        ASSERT_TRUE(updateAverageCosts(own, parent()->session().FYID, parent()->session().CompanyID,
                                       mStart, mEnd, &error))
            << error.toStdString();
        outer.rollback(); // the costs go back to 100 while the new receipt stays
    }
    EXPECT_DOUBLE_EQ(cost(item, 2), 100.0);
    runCosting(mStart, mEnd);
    EXPECT_DOUBLE_EQ(cost(item, 2), 200.0);
}

} // namespace

// Only what moves an average cost makes the last run stale: a line of a posted, uncancelled
// receipt of a costed kind, that receipt's header or an item's valuation. The lines of a sale,
// an order, a recipe (kept outside stock), a draft or a cancelled receipt leave it current, so
// that the stock windows opened after them do not cost the whole year again.
TEST_F(CostingTest, OnlyCountedReceiptsMakeTheCostsStale)
{
    const QString item = QStringLiteral("A");
    addItem(item, true);
    receive(item, receipt(mStart, 10, 1000));
    const qint64 bill =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    auto current = [this] {
        return db().scalar(QStringLiteral("SELECT Current FROM CostingState WHERE Id = 1")).toInt();
    };

    struct Write
    {
        const char *what;
        int tranType;
        int posted;
        int cancel;
        int invLedger;
        bool stale;
    };
    const Write writes[] = {
        {"a sales tax invoice", DocKind::SalesTaxInvoice, 1, 0, 0, false},
        {"a sale order", DocKind::SaleOrder, 1, 0, 1, false},
        {"a bill of material", DocKind::BillOfMaterial, 0, 1, 1, false},
        {"an unposted purchase bill", DocKind::PurchaseTaxBill, 0, 0, 0, false},
        {"a cancelled purchase bill", DocKind::PurchaseTaxBill, 1, 1, 0, false},
        {"a posted purchase bill", DocKind::PurchaseTaxBill, 1, 0, 0, true},
        {"a posted inventory addition", DocKind::InventoryAddition, 1, 0, 0, true},
    };
    for (const Write &w : writes) {
        runCosting(mStart, mEnd);
        ASSERT_EQ(current(), 1);
        Receipt r = receipt(mStart.addDays(3), 5, 700);
        r.tranType = w.tranType;
        r.posted = w.posted;
        r.cancel = w.cancel;
        r.invLedger = w.invLedger;
        receive(item, r);
        EXPECT_EQ(current(), w.stale ? 0 : 1) << w.what;
    }

    // The stored receipt's own writes: its line's quantity or value changed, the header
    // un-posted, deleted. The bin cards' running quantity written on its line moves no cost.
    const struct
    {
        const char *sql;
        bool stale;
    } receiptWrites[] = {
        {"UPDATE StockFlow SET Balance = 999 WHERE TranNo = ?", false},
        {"UPDATE StockFlow SET StockIn = 12 WHERE TranNo = ?", true},
        {"UPDATE StockFlow SET ItemValue = 1300 WHERE TranNo = ?", true},
        {"UPDATE Transactions SET Posted = 0 WHERE TranNo = ?", true},
        {"UPDATE Transactions SET Posted = 1 WHERE TranNo = ?", true},
        {"DELETE FROM Transactions WHERE TranNo = ?", true},
    };
    for (const auto &w : receiptWrites) {
        runCosting(mStart, mEnd);
        ASSERT_EQ(current(), 1);
        exec(QString::fromLatin1(w.sql), {bill});
        EXPECT_EQ(current(), w.stale ? 0 : 1) << w.sql;
    }
    runCosting(mStart, mEnd);
    exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 0 WHERE ItemCode = ?"), {item});
    EXPECT_EQ(current(), 0) << "an item's valuation";
}

#include "datafilefixture.h"
#include "platform/db/insertrow.h"
#include "platform/db/runningtotals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

using namespace meridex;

namespace {

// The running totals must equal what their fill statement computes from the lines as they
// stand, after every kind of write a document goes through.
class RunningTotalsTest : public DataFileFixture
{
protected:
    qint64 document(const QString &date, bool posted = true, bool invLedger = false,
                    int company = 1)
    {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {1, 31, date, posted, false, invLedger, 1, company}, &mError, &tranNo))
            << mError.toStdString();
        return tranNo;
    }
    qint64 accountLine(qint64 tranNo, qint64 account, double debit, double credit)
    {
        qint64 serial = 0;
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("SubTransactions"),
                              {"TranNo", "AccCode", "Debit", "Credit"},
                              {tranNo, account, debit ? QVariant(debit) : QVariant(),
                               credit ? QVariant(credit) : QVariant()},
                              &mError, &serial))
            << mError.toStdString();
        return serial;
    }
    qint64 stockLine(qint64 tranNo, const QString &item, double in, double out)
    {
        qint64 flowId = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "StockIn", "StockOut"},
            {tranNo, item, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant()},
            &mError, &flowId))
            << mError.toStdString();
        return flowId;
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(mDb.exec(sql, params, &mError)) << mError.toStdString();
    }

    // The kept rows, zero totals left out, as text in key order.
    QStringList kept(const QString &table)
    {
        const QString sql =
            table == QLatin1String("AccountMonthTotals")
                ? QStringLiteral(
                    "SELECT CompanyID, FYID, AccCode, Month, ROUND(Debit, 4), ROUND(Credit, 4) "
                    "FROM AccountMonthTotals WHERE ROUND(Debit, 4) <> 0 OR ROUND(Credit, 4) <> 0 "
                    "ORDER BY 1, 2, 3, 4")
                : QStringLiteral("SELECT CompanyID, FYID, UPPER(ItemCode), ROUND(Quantity, 4) FROM "
                                 "ItemStockTotals WHERE ROUND(Quantity, 4) <> 0 ORDER BY 1, 2, 3");
        QStringList rows;
        QSqlQuery q = mDb.query(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            rows << row.join(u'|');
        }
        return rows;
    }
    // What the totals should be: refilled from the lines.
    QStringList recomputed(const RunningTotals::Derived &derived)
    {
        Transaction scratch(mDb);
        EXPECT_TRUE(mDb.exec(QStringLiteral("DELETE FROM ") + derived.table));
        EXPECT_TRUE(mDb.exec(derived.fillSql, {}, &mError)) << mError.toStdString();
        const QStringList rows = kept(derived.table);
        scratch.rollback();
        return rows;
    }
    void expectKeptAsRecomputed(const char *step)
    {
        for (const RunningTotals::Derived &derived : RunningTotals::derivedTables())
            EXPECT_EQ(kept(derived.table), recomputed(derived))
                << step << ": " << derived.table.toStdString();
    }
};

TEST_F(RunningTotalsTest, KeptTotalsFollowEveryWriteOfTheLinesAndTheirDocument)
{
    const qint64 a = document(QStringLiteral("2026-08-10"));
    const qint64 b = document(QStringLiteral("2026-09-01"));
    const qint64 quote = document(QStringLiteral("2026-09-02"), true, true);
    const qint64 draft = document(QStringLiteral("2026-09-03"), false);
    accountLine(a, 12001002, 1000, 0);
    const qint64 credit = accountLine(a, 40001001, 0, 1000);
    accountLine(b, 12001002, 250.5, 0);
    accountLine(draft, 12001002, 70, 0);
    const qint64 flow = stockLine(a, QStringLiteral("MED010001"), 0, 4);
    stockLine(b, QStringLiteral("med010001"), 10, 0); // the same item in other letters
    stockLine(quote, QStringLiteral("MED010001"), 0, 99);
    stockLine(draft, QStringLiteral("MED010002"), 5, 0);
    expectKeptAsRecomputed("inserted");
    ASSERT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|6"});

    struct Step
    {
        const char *name;
        std::function<void()> write;
    };
    const Step steps[] = {
        {"line changed in place",
         [&] {
             exec(QStringLiteral("UPDATE SubTransactions SET Credit = 900, AccCode = 40001002 "
                                 "WHERE Serial = ?"),
                  {credit});
         }},
        {"stock line changed",
         [&] {
             exec(QStringLiteral(
                      "UPDATE StockFlow SET StockOut = 3, ItemCode = 'MED010003' WHERE FlowId = ?"),
                  {flow});
         }},
        {"same values written again",
         [&] {
             exec(QStringLiteral("UPDATE StockFlow SET StockOut = 3 WHERE FlowId = ?"), {flow});
         }},
        {"draft posted",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {draft});
         }},
        {"document cancelled",
         [&] { exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {b}); }},
        {"moved to another month",
         [&] {
             exec(
                 QStringLiteral("UPDATE Transactions SET TranDate = '2026-10-05' WHERE TranNo = ?"),
                 {a});
         }},
        {"moved to another company",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET CompanyID = 2 WHERE TranNo = ?"), {a});
         }},
        {"quotation moves stock",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET InvLedger = 0 WHERE TranNo = ?"),
                  {quote});
         }},
        {"line deleted",
         [&] { exec(QStringLiteral("DELETE FROM SubTransactions WHERE Serial = ?"), {credit}); }},
        {"lines rewritten",
         [&] {
             exec(QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ?"), {draft});
             stockLine(draft, QStringLiteral("MED010002"), 8, 0);
         }},
        {"document deleted with its lines",
         [&] { exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {quote}); }},
        {"every document deleted", [&] { exec(QStringLiteral("DELETE FROM Transactions")); }},
    };
    for (const Step &step : steps) {
        step.write();
        expectKeptAsRecomputed(step.name);
    }
    EXPECT_TRUE(kept(QStringLiteral("AccountMonthTotals")).isEmpty());
    EXPECT_TRUE(kept(QStringLiteral("ItemStockTotals")).isEmpty());
}

TEST_F(RunningTotalsTest, AFileWithoutTheTotalsGetsThemFilledAndItsIndexesWhenOpened)
{
    const qint64 a = document(QStringLiteral("2026-08-10"));
    accountLine(a, 12001002, 1000, 0);
    stockLine(a, QStringLiteral("MED010001"), 7, 0);
    const QStringList accounts = kept(QStringLiteral("AccountMonthTotals"));
    const QStringList stock = kept(QStringLiteral("ItemStockTotals"));
    ASSERT_EQ(stock, QStringList{"1|1|MED010001|7"});

    // As a file of an earlier version: no totals, no triggers, an index of its own.
    QSqlQuery list = mDb.query(QStringLiteral(
        "SELECT 'DROP ' || type || ' ' || name FROM sqlite_master WHERE type = 'trigger' OR "
        "name IN ('AccountMonthTotals', 'ItemStockTotals', "
        "'IX_StockFlow_ItemCode_BatchNo_Expiry_TranNo_StockIn_StockOut_LocationID')"));
    QStringList drops;
    while (list.next())
        drops << list.value(0).toString();
    list.finish();
    for (const QString &drop : drops)
        exec(drop);
    exec(QStringLiteral("CREATE INDEX IX_StockFlow_ItemCode ON StockFlow (ItemCode)"));
    const QString path = mDb.filePath();
    mDb.close();

    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(kept(QStringLiteral("AccountMonthTotals")), accounts);
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), stock);
    EXPECT_EQ(scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                  "'IX_StockFlow_ItemCode_BatchNo_Expiry_TranNo_StockIn_StockOut_LocationID'")),
              1);
    EXPECT_EQ(scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_StockFlow_ItemCode'")),
              0)
        << "an index the schema no longer describes is dropped";
    stockLine(a, QStringLiteral("MED010001"), 1, 0);
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|8"})
        << "kept again";

    // Opened again as it is, the file keeps its totals as they stand (nothing is refilled)...
    exec(QStringLiteral("UPDATE ItemStockTotals SET Quantity = Quantity + 100"));
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|108"});
    // ... while totals of another definition are made again from the lines.
    exec(QStringLiteral("DROP TABLE ItemStockTotals"));
    exec(QStringLiteral(
        "CREATE TABLE ItemStockTotals (CompanyID INTEGER, FYID INTEGER, ItemCode TEXT, "
        "Quantity REAL, PRIMARY KEY (CompanyID, FYID, ItemCode))"));
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|8"});
}

} // namespace

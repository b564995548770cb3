#include "documents/common/itemqueries.h"
#include "documents/common/partybalance.h"
#include "documents/sales/salesfixture.h"

using namespace meridex;

namespace {

class ItemQueriesTest : public SalesFixture
{
protected:
    // MED010001 came in in batch AS-2612 (opening stock) and was sold out of it, went out in
    // AS2612 only, and came in in KE on documents that do not count and in GONE on one deleted;
    // MED010003 came in without a batch; MED010005 was sold before it came in.
    void stockKnownBatches()
    {
        const qint64 opening = document(11);
        stockLine(opening, "MED010001", "AS-2612", "2027-12-31", 190, 0);
        stockLine(opening, "MED010003", "", "", 10, 0); // an item kept without batches
        const qint64 sale = document(31);
        stockLine(sale, "MED010001", "AS-2612", "2027-12-31", 0, 190); // sold out, still had
        stockLine(sale, "MED010001", "AS2612", "", 0, 2);              // only ever went out
        stockLine(sale, "MED010005", "", "", 0, 2);                    // sold before it came in
        // Lines that do not count, and a batch whose only document was deleted.
        for (int flags : {Unposted, Cancelled, NoStock, OtherYear, OtherCompany})
            stockLine(document(21, 2, {}, 0, {}, flags), "MED010001", "KE", "2027-06-30", 10, 0);
        const qint64 deleted = document(21, 3);
        stockLine(deleted, "MED010001", "GONE", "2027-06-30", 10, 0);
        ASSERT_TRUE(
            mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {deleted}));
    }

    struct KnownBatch
    {
        const char *item;
        const char *batch;
        bool had;
    };
    static constexpr KnownBatch KnownBatchCases[] = {
        {"MED010001", "AS-2612", true},   {"med010001", "as-2612", true},
        {"MED010001", "AS2612", false},   {"MED010001", "AS", false},
        {"MED010001", "AS-2612 ", false}, {"MED010001", "AS-%", false},
        {"MED010001", "", false},         {"MED010001", "KE", false},
        {"MED010001", "GONE", false},     {"MED010002", "AS-2612", false},
        {"MED010003", "", true},          {"MED010003", "X", false},
        {"MED010004", "", true},          {"MED010004", "AS-2612", false},
        {"MED010005", "", true},
    };
};

TEST_F(ItemQueriesTest, BatchListHoldsTheItemsNonZeroBatchesByExpiry)
{
    const qint64 opening = document(11);
    stockLine(opening, "MED010001", "B-LATE", "2027-12-31", 10, 0);
    stockLine(opening, "MED010001", "B-EARLY", "2027-01-31", 4, 0);
    stockLine(opening, "MED010001", "B-EARLY", "2027-01-31", 3, 0, 2); // second location
    stockLine(opening, "MED010001", "B-GONE", "2026-06-30", 5, 0);
    stockLine(opening, "MED010002", "B-OTHER", "2025-01-01", 8, 0); // another item
    const qint64 sale = document(31);
    stockLine(sale, "MED010001", "B-GONE", "2026-06-30", 0, 5); // sold out: not listed
    stockLine(sale, "MED010001", "B-NEG", "2027-06-30", 0, 2);  // oversold: listed
    // Documents that do not count.
    stockLine(document(31, 1, {}, 0, {}, Unposted), "MED010001", "B-LATE", "2027-12-31", 0, 10);
    stockLine(document(31, 1, {}, 0, {}, Cancelled), "MED010001", "B-LATE", "2027-12-31", 0, 10);
    stockLine(document(31, 1, {}, 0, {}, NoStock), "MED010001", "B-LATE", "2027-12-31", 0, 10);
    stockLine(document(31, 1, {}, 0, {}, OtherYear), "MED010001", "B-LATE", "2027-12-31", 0, 10);
    stockLine(document(31, 1, {}, 0, {}, OtherCompany), "MED010001", "B-LATE", "2027-12-31", 0, 10);

    const auto batches = batchList(mDb, scope(), QStringLiteral("med010001"), &mError);
    ASSERT_TRUE(batches) << mError.toStdString();
    QStringList shown;
    for (const BatchBalance &b : *batches)
        shown << b.longBatch();
    EXPECT_EQ(shown, (QStringList{"Batch B-EARLY - Expiry 2027-01-31 - Balance 7",
                                  "Batch B-NEG - Expiry 2027-06-30 - Balance -2",
                                  "Batch B-LATE - Expiry 2027-12-31 - Balance 10"}));

    EXPECT_NE(findBatch(*batches, "MED010001", "b-early"), nullptr);
    EXPECT_EQ(findBatch(*batches, "MED010002", "B-EARLY"), nullptr) << "another item's batch";
    EXPECT_EQ(findBatch(*batches, "MED010001", "B-%"), nullptr) << "typed text is not a pattern";

    EXPECT_EQ(anyBatchInStock(mDb, scope()), std::optional<bool>(true));
    EXPECT_EQ(anyBatchInStock(mDb, {99, scope().companyId}), std::optional<bool>(false));
}

// A line that takes goods out or returns them may carry a batch in which counted lines of the
// year and company brought its item in, in any letter case; no batch only where the item came in
// without one, or never came in. A mistyped batch is none of them, even once a delivery took it
// out.
TEST_F(ItemQueriesTest, KnownBatchesAreTheItemsCountedBatchesOfTheYear)
{
    stockKnownBatches();
    KnownBatches known(mDb, scope());
    for (int round = 0; round < 2; ++round) { // the second round from the kept answers
        for (const KnownBatch &c : KnownBatchCases) {
            const std::optional<bool> had =
                known.has(QString::fromLatin1(c.item), QString::fromLatin1(c.batch), &mError);
            ASSERT_TRUE(had) << mError.toStdString();
            EXPECT_EQ(*had, c.had) << c.item << " " << c.batch << ", round " << round;
        }
    }
    EXPECT_EQ(KnownBatches(mDb, {99, scope().companyId}).has("MED010001", ""),
              std::optional<bool>(true))
        << "a year without lines: every item is one without batches";
}

// A document's lines are asked at once, in one read of the kept batches: the answers are those of
// one look-up each, and none is read again (the kept batches gone, they still answer; a batch not
// asked with them cannot be read).
TEST_F(ItemQueriesTest, KnownBatchesOfADocumentAreReadAtOnce)
{
    stockKnownBatches();
    QList<KnownBatches::ItemBatch> asked;
    for (const KnownBatch &c : KnownBatchCases)
        asked.append({QString::fromLatin1(c.item), QString::fromLatin1(c.batch)});
    asked.append(asked.first()); // a batch named on two lines
    KnownBatches known(mDb, scope());
    ASSERT_TRUE(known.readAll(asked, &mError)) << mError.toStdString();
    ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE BatchesHad RENAME TO BatchesGone")));
    for (const KnownBatch &c : KnownBatchCases) {
        const std::optional<bool> had =
            known.has(QString::fromLatin1(c.item), QString::fromLatin1(c.batch), &mError);
        ASSERT_TRUE(had) << c.item << " " << c.batch << ": " << mError.toStdString();
        EXPECT_EQ(*had, c.had) << c.item << " " << c.batch;
    }
    EXPECT_FALSE(known.has(QStringLiteral("MED010001"), QStringLiteral("B9"), &mError));
    EXPECT_FALSE(mError.isEmpty());
}

TEST_F(ItemQueriesTest, StockAvailableToALine)
{
    const qint64 opening = document(11);
    stockLine(opening, "MED010001", "", "", 15, 0);
    const qint64 sale = document(31);
    stockLine(sale, "MED010001", "", "", 0, 10);

    EXPECT_EQ(ItemStockBalance(mDb, scope(), "MED010001", 10), std::optional<double>(15))
        << "a line of a posted invoice may take its own quantity again";
    EXPECT_EQ(ItemStockBalance(mDb, scope(), "MED010001", 0), std::optional<double>(5));
    EXPECT_EQ(ItemStockBalance(mDb, scope(), "MED010002", 7), std::optional<double>(0))
        << "an item never moved this year has nothing available";
}

TEST_F(ItemQueriesTest, SaleHistoryShowsTheLastFiveSales)
{
    stockLine(document(11), "MED010001", "", "", 100, 0);
    for (int n = 1; n <= 6; ++n) {
        const qint64 customer = n % 2 ? Customer : OtherCustomer;
        const qint64 sale =
            document(31, n, day(n), customer, QStringLiteral("Customer %1").arg(customer));
        stockLine(sale, "MED010001", "", "", 0, n, 1, 5);
    }
    stockLine(document(32, 9, day(30)), "MED010001", "", "", 0, 1);
    stockLine(document(31, 10, day(30), 0, {}, Unposted), "MED010001", "", "", 0, 1);

    auto history = ItemSaleHistory(mDb, scope(), "MED010001", "Pcs", std::nullopt, {});
    ASSERT_TRUE(history);
    EXPECT_EQ(history->party, QStringLiteral("All Parties"));
    EXPECT_EQ(history->balanceText, QStringLiteral("78 Pcs")); // 100 - 21 - 1 (kind 32)
    QList<qint64> numbers;
    for (const SaleHistoryLine &line : history->lines)
        numbers << line.docNo;
    EXPECT_EQ(numbers, (QList<qint64>{6, 5, 4, 3, 2}));
    EXPECT_DOUBLE_EQ(history->lines.first().grossAmt, 30);

    history = ItemSaleHistory(mDb, scope(), "MED010001", "Pcs", Customer, "Ali Traders");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->party, QStringLiteral("Ali Traders"));
    numbers.clear();
    for (const SaleHistoryLine &line : history->lines)
        numbers << line.docNo;
    EXPECT_EQ(numbers, (QList<qint64>{5, 3, 1}));

    history = ItemSaleHistory(mDb, scope(), "MED010002", "Box", std::nullopt, {});
    ASSERT_TRUE(history);
    EXPECT_EQ(history->balanceText, QStringLiteral("0 Box"));
    EXPECT_TRUE(history->lines.isEmpty());
}

// The fifth line is counted in lines, not documents: a document with several lines of the item
// fills several places, the documents on the fifth line's date and number (of either kind) are
// all listed, and the history follows the documents as they are un-posted, cancelled, deleted and
// moved to another date.
TEST_F(ItemQueriesTest, SaleHistoryCountsLinesAndListsTheDocumentsTiedWithTheFifth)
{
    const QString item = QStringLiteral("MED010001");
    const qint64 a = document(31, 1, day(5));
    for (double quantity : {1.0, 2.0, 3.0})
        stockLine(a, item, "", "", 0, quantity);
    stockLine(a, "MED010002", "", "", 0, 50); // another item on the same invoice
    stockLine(document(32, 2, day(4)), item, "", "", 0, 10);
    const qint64 c = document(31, 3, day(4));
    stockLine(c, item, "", "", 0, 100);
    stockLine(c, item.toLower(), "", "", 0, 200);              // the same item in other letters
    stockLine(document(32, 3, day(4)), item, "", "", 0, 1000); // tied with the fifth line
    const qint64 e = document(31, 4, day(4));
    stockLine(e, item, "", "", 0, 10000);
    const qint64 f = document(31, 1, day(3));
    stockLine(f, item, "", "", 0, 100000);
    stockLine(document(33, 9, day(9)), item, "", "", 0, 7); // a kind not asked for

    const auto shown = [&](const char *step) {
        const auto history =
            ItemSaleHistory(mDb, scope(), item, "Pcs", std::nullopt, {}, {31, 32}, &mError);
        EXPECT_TRUE(history) << step << ": " << mError.toStdString();
        QList<qint64> numbers;
        double quantity = 0;
        for (const SaleHistoryLine &line : history ? history->lines : QList<SaleHistoryLine>{}) {
            numbers << line.docNo;
            quantity += line.quantity;
        }
        return std::pair{numbers, quantity};
    };
    const auto write = [&](const QString &sql, qint64 tranNo) {
        ASSERT_TRUE(mDb.exec(sql, {tranNo}, &mError)) << mError.toStdString();
    };
    EXPECT_EQ(shown("typed"), std::pair(QList<qint64>{1, 1, 1, 2, 3, 3, 3}, 1316.0));
    write(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), a);
    EXPECT_EQ(shown("un-posted"), std::pair(QList<qint64>{2, 3, 3, 3, 4}, 11310.0));
    write(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), c);
    EXPECT_EQ(shown("cancelled"), std::pair(QList<qint64>{2, 3, 4, 1}, 111010.0));
    write(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), e);
    EXPECT_EQ(shown("deleted"), std::pair(QList<qint64>{2, 3, 1}, 101010.0));
    write(QStringLiteral("UPDATE Transactions SET TranDate = '") + day(6).toString(Qt::ISODate)
              + QStringLiteral("' WHERE TranNo = ?"),
          f);
    EXPECT_EQ(shown("moved"), std::pair(QList<qint64>{1, 2, 3}, 101010.0));
    write(QStringLiteral("UPDATE Transactions SET Posted = 1, Cancel = 0 WHERE TranNo IN (?, ")
              + QString::number(c) + u')',
          a);
    EXPECT_EQ(shown("posted again"), std::pair(QList<qint64>{1, 1, 1, 1, 2}, 100016.0));
}

TEST_F(ItemQueriesTest, PartyBalanceText)
{
    const qint64 first = document(31);
    accountLine(first, Customer, 2000, 0);
    accountLine(first, OtherCustomer, 0, 1500);
    const qint64 second = document(39);
    accountLine(second, Customer, 0, 500);
    accountLine(document(31, 1, {}, 0, {}, Unposted), Customer, 999, 0);
    accountLine(document(31, 1, {}, 0, {}, Cancelled), Customer, 999, 0);
    const qint64 evened = document(41);
    accountLine(evened, 12001004, 10, 0);
    accountLine(evened, 12001004, 0, 10);

    struct Case
    {
        QString code;
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {QString::number(Customer), "1500.00 Dr", 1500},
        {QString::number(OtherCustomer), "1500.00 Cr", -1500},
        {"12001004", "0.00 Cr", 0},
        {"12009999", "0.00", 0},
        {"", "0.00", std::nullopt},
        {"12a", "0.00", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const auto balance = AccountBalanceOfParty(mDb, scope(), c.code);
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->text, c.text);
        EXPECT_EQ(balance->value, c.value);
    }
}

} // namespace

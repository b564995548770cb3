/*
 * Stores stock additions, reductions and transfers in a test data file and checks the rows,
 * balances, average cost and refusals that result. Values built by stockValues go to the fixture's
 * save, which writes the TranNo back into them, so saving the same Values again edits that
 * document instead of adding one. The outcome is read with plain SQL, or through onHand and
 * averageCost, which ask the costing code. StockDocument::check is called on its own, with Inputs
 * that carry the typed number and the validity of the chosen locations and employee.
 */
#include "documents/stock/stockfixture.h"
#include "domain/costing.h"
#include "base/documentkinds.h"

namespace meridex {
namespace {

using StockDocument::Kind;

class StockDocumentTest : public StockFixture
{
protected:
    // Without a location the balance spans the item's locations, and without a batch its batches.
    // After a transfer of 4 out of 10, location 1 gives 6, location 2 gives 4 and no location
    // gives 10.
    double onHand(const QString &item, std::optional<int> location = std::nullopt,
                  const QString &batch = {})
    {
        CountingRules::StockFilter filter;
        filter.locationId = location;
        // The default argument is a null string and sets no batch filter. An empty but non-null
        // string would pass this test and filter on an empty batch number.
        if (!batch.isNull())
            filter.batchNo = batch;
        const auto balance = CountingRules::stockOnHand(mDb, scope(), item, filter);
        EXPECT_TRUE(balance);
        // EXPECT_TRUE does not stop the test, so a failed query still has to return something; -1
        // matches none of the balances expected here.
        return balance.value_or(-1);
    }

    // Recalculates the costs for the whole financial year before reading the item's figure, so
    // documents saved since the last call are taken into account. Reading ValuationCost2 alone
    // would give the cost of the previous calculation.
    double averageCost(const QString &item)
    {
        EXPECT_TRUE(updateAverageCosts(mDb, Year, Company, mStart, mEnd, &mError))
            << mError.toStdString();
        return mDb
            .scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"),
                    {item})
            .toDouble();
    }
};

// Three lines among blank rows (Widget 10 + 2 at 50.00, Gadget 4 at 25.00 less 10 %, Widget 1
// at 7.50): a header with the total of the values excluding tax, the lines numbered 1 to 3 at
// the document's location moving quantity + bonus in the kind's column, and the voucher of two
// lines of that total.
TEST_F(StockDocumentTest, AdjustmentWritesHeaderLinesAtItsLocationAndTwoAccountLines)
{
    struct Case
    {
        const Kind *kind;
        const char *stockColumn;
        // The quantity column that must stay NULL for this kind; the query below turns NULL into
        // the text 'null' to tell it from a stored 0.
        const char *emptyColumn;
        // Expected rows as code, name, description, debit and credit joined by "|"; the side
        // without an amount is empty.
        QStringList voucher;
    };
    // The two kinds mirror each other: an addition debits Purchases and credits the adjustment
    // account, a reduction does the reverse, and the debit line comes first in both.
    const Case cases[] = {
        {&StockDocument::addition(),
         "StockIn",
         "StockOut",
         {"50001002|Purchases|Count of March|597.5|",
          "50001005|Cost of Inventory Adjusted|Count of March||597.5"}},
        {&StockDocument::reduction(),
         "StockOut",
         "StockIn",
         {"50001005|Cost of Inventory Adjusted|Count of March|597.5|",
          "50001002|Purchases|Count of March||597.5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind->kind);
        // Built anew for each kind, because save leaves its TranNo in the values and a second save
        // of them would be an edit of the first kind's document.
        StockDocument::Values v =
            stockValues({line("MED010001", 10, 50, 2), line("MED010002", 4, 25, 0, {}, {}, 10),
                         line("MED010001", 1, 7.5)});
        EXPECT_DOUBLE_EQ(v.total(), 597.5); // 500 + 90 + 7.50
        const qint64 tranNo = save(*c.kind, v);
        ASSERT_GT(tranNo, 0);

        EXPECT_EQ(rowsOf(QStringLiteral("SELECT TranType, DocNo, TrAmount, WordsAmt, LocationFrom, "
                                        "LocationTo, InvLedger, Posted, Cancel, \"Desc\" FROM "
                                        "Transactions WHERE TranNo = ?"),
                         tranNo),
                  QStringList{QStringLiteral("%1|1|597.5|five hundred ninety-seven and 50/100 "
                                             "only.|2|2|0|1|0|Count of March")
                                  .arg(c.kind->kind)});
        // The first line moves 12, which is 10 plus 2 bonus, but its value stays 10 x 50 = 500:
        // bonus units count in the stock and not in the amount. Serial runs 1 to 3 although the
        // lines sit in grid rows 1, 4 and 9.
        EXPECT_EQ(
            rowsOf(QStringLiteral("SELECT Serial, ItemCode, %1, IFNULL(%2, 'null'), LocationID, "
                                  "ItemValue, Packing FROM StockFlow WHERE TranNo = ? "
                                  "ORDER BY Serial")
                       .arg(QLatin1String(c.stockColumn), QLatin1String(c.emptyColumn)),
                   tranNo),
            (QStringList{"1|MED010001|12|null|2|500|10 x 10", "2|MED010002|4|null|2|90|10 x 10",
                         "3|MED010001|1|null|2|7.5|10 x 10"}));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT AccCode, AccName, \"Desc\", Debit, Credit FROM "
                                        "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                         tranNo),
                  c.voucher);
        mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {tranNo});
    }
}

TEST_F(StockDocumentTest, DocumentWithoutLinesIsAHeaderOfZeroAndTwoAccountLinesOfZero)
{
    // An empty list still gives 100 blank grid rows, so this also shows that blank rows are not
    // stored as lines.
    StockDocument::Values v = stockValues({});
    const qint64 tranNo = save(StockDocument::addition(), v);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TrAmount, WordsAmt FROM Transactions WHERE TranNo = ?"),
                     tranNo),
              QStringList{"0|zero and 00/100 only."});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              0);
    // The zero is written on the debit side of the first line and the credit side of the second,
    // and the opposite sides stay empty, just as with a real amount.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Debit, Credit FROM SubTransactions WHERE TranNo = ? "
                                    "ORDER BY Serial"),
                     tranNo),
              (QStringList{"0|", "|0"}));
}

// A posted addition raises the stock and takes part in the weighted-average cost; a posted
// reduction lowers the stock only; cancelled or unposted ones count nowhere.
TEST_F(StockDocumentTest, PostedAdjustmentsMoveStockAndTheAverageCost)
{
    // The starting point is a purchase of 10 units worth 1000 at location 2, which makes the
    // average cost 100.
    const qint64 bill = document(DocKind::PurchaseTaxBill, 1, day(2));
    addRow("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "ItemValue", "LocationID"},
           {bill, 1, "MED010001", 10.0, 1000.0, 2});
    EXPECT_DOUBLE_EQ(onHand("MED010001"), 10);
    EXPECT_DOUBLE_EQ(averageCost("MED010001"), 100);

    // The steps build on each other in one data file, so stockAfter and costAfter are running
    // figures and the order of the steps matters.
    struct Step
    {
        const Kind *kind;
        bool posted;
        bool cancelled;
        double stockAfter;
        double costAfter;
    };
    const Step steps[] = {
        {&StockDocument::addition(), false, false, 10, 100}, // unposted: nowhere
        {&StockDocument::addition(), true, true, 10, 100},   // cancelled: nowhere
        {&StockDocument::reduction(), false, false, 10, 100},
        {&StockDocument::reduction(), true, true, 10, 100},
        {&StockDocument::addition(), true, false, 20, 75},  // (1000 + 10 x 50) / 20
        {&StockDocument::reduction(), true, false, 15, 75}, // the cost stays
    };
    qint64 number = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(number);
        // Each step takes the next number, 1 to 6, while the trace above shows the value before
        // the increment, starting at 0.
        StockDocument::Values v = stockValues({line("MED010001", 10, 50)}, ++number);
        // Kinds are compared by address, which relies on reduction() returning a reference to the
        // same object each time. The rate of 80 differs from the average of 75 on purpose: if the
        // reduction entered the cost, 1500 less 400 over 15 units would give 73.33 and the step
        // would fail.
        if (step.kind == &StockDocument::reduction())
            v.lines[1] = line("MED010001", 5, 80);
        v.header.posted = step.posted;
        v.header.cancel = step.cancelled;
        ASSERT_GT(save(*step.kind, v), 0);
        EXPECT_DOUBLE_EQ(onHand("MED010001"), step.stockAfter);
        // The documents and the bill are all at location 2, so its balance has to equal the item's
        // total.
        EXPECT_DOUBLE_EQ(onHand("MED010001", 2), step.stockAfter);
        EXPECT_DOUBLE_EQ(averageCost("MED010001"), step.costAfter);
    }
}

TEST_F(StockDocumentTest, NumberTakenInTheSameKindIsRefusedInTheOtherAccepted)
{
    StockDocument::Values first = stockValues({line("MED010001", 1, 5)}, 7);
    ASSERT_GT(save(StockDocument::addition(), first), 0);
    const QString taken = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");

    // These values were never saved and have no TranNo, so inputs passes 0 as the loaded document
    // and the number 7 counts as taken by another.
    const StockDocument::Values again = stockValues({line("MED010001", 1, 5)}, 7);
    const SaveCheck same =
        StockDocument::check(StockDocument::addition(), mDb, again, inputs(again));
    EXPECT_EQ(same.refusal, taken);
    EXPECT_TRUE(same.focusNumber);
    StockDocument::Values elsewhere = again;
    // stockValues sets both locations to 2, which a transfer would refuse for a reason that has
    // nothing to do with the number.
    elsewhere.locationTo = 1; // a transfer goes to another location
    for (const Kind *other : {&StockDocument::reduction(), &StockDocument::transfer()})
        EXPECT_FALSE(StockDocument::check(*other, mDb, elsewhere, inputs(elsewhere)).refused())
            << other->kind;

    // A stored document keeps its own number; taking another's is refused.
    StockDocument::Values second = stockValues({line("MED010001", 1, 5)}, 8);
    // Saving puts the TranNo into second, and inputs hands it on as loadedTranNo; that is how the
    // next check can tell the document's own number 8 from a taken one.
    ASSERT_GT(save(StockDocument::addition(), second), 0);
    EXPECT_FALSE(
        StockDocument::check(StockDocument::addition(), mDb, second, inputs(second)).refused());
    second.header.docNo = 7;
    EXPECT_EQ(StockDocument::check(StockDocument::addition(), mDb, second, inputs(second)).refusal,
              taken);
    // Number 9 is free, so a stored document may also be renumbered.
    second.header.docNo = 9;
    EXPECT_FALSE(
        StockDocument::check(StockDocument::addition(), mDb, second, inputs(second)).refused());
}

// The checks in their order. A number that is not one never reaches the duplicate query: it is
// refused after the two date checks.
TEST_F(StockDocumentTest, ChecksRefuseInTheirOrder)
{
    // Holds number 1 among the transfers. Its two locations are both 2, which check would refuse,
    // but save is called here without check.
    StockDocument::Values stored = stockValues({}, 1);
    ASSERT_GT(save(StockDocument::transfer(), stored), 0);
    const QString notNumeric = QStringLiteral("Serial number must be a numeric figure.");
    enum When { Before, First, Within, Last, After };
    const auto dateOf = [this](When when) {
        switch (when) {
        case Before: return mStart.addDays(-1);
        case First: return mStart;
        case Within: return mStart.addDays(5);
        case Last: return mEnd;
        case After: return mEnd.addDays(1);
        }
        // Not reached for the five enumerators; it gives the lambda a return value on the path
        // after the switch.
        return QDate();
    };
    struct Case
    {
        const char *name;
        QString docNo;
        When when;
        // Whether the chosen from location, to location and employee are valid, copied into the
        // Inputs below.
        bool from, to, employee;
        QString refusal;
        int toLocation = 1; // the transfer leaves location 2
    };
    // Several cases break later rules as well, so the expected message proves the order. "before
    // the year" has all three selections invalid and still reports the date, and "after the year"
    // has the number "abc" and also reports the date. An empty refusal means the document is
    // accepted.
    const Case cases[] = {
        {"first day, all well", "2", First, true, true, true, {}},
        {"last day", "2", Last, true, true, true, {}},
        {"before the year", "2", Before, false, false, false,
         "Transaction date cannot be before starting date of financial year."},
        {"after the year", "abc", After, true, true, true,
         "Transaction date cannot be after ending date of financial year."},
        {"empty number", "", Within, false, true, true, notNumeric},
        {"number with a letter, the taken one", "1a", Within, true, true, true, notNumeric},
        {"from location", "2", Within, false, false, false,
         "Select a correct location of inventory to transfer from."},
        {"to location", "2", Within, true, false, false,
         "Select a correct location of inventory to transfer to."},
        {"to its own location", "2", Within, true, true, false,
         "Select a location of inventory to transfer to other than the location to transfer "
         "from.",
         2},
        {"employee", "2", Within, true, true, false,
         "Select a correct employee or leave it blank if you do not want to save an employee "
         "reference."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The header keeps number 1, the one already stored, while the typed text differs. The
        // first two cases expect no refusal with "2", so the duplicate check must go by the text.
        StockDocument::Values v = stockValues({line("MED010001", 1, 5)});
        v.header.tranDate = dateOf(c.when);
        v.locationTo = c.toLocation;
        // An empty docNo in a case is a non-null string, so inputs passes it on as typed; only a
        // null string is replaced by the header's number.
        StockDocument::Inputs in = inputs(v, c.docNo);
        in.locationValid = c.from;
        in.locationToValid = c.to;
        in.employeeValid = c.employee;
        EXPECT_EQ(StockDocument::check(StockDocument::transfer(), mDb, v, in).refusal, c.refusal);
    }
    // An adjustment has one location, with its own message.
    StockDocument::Values v = stockValues({});
    StockDocument::Inputs in = inputs(v, QStringLiteral("3"));
    in.locationValid = false;
    EXPECT_EQ(StockDocument::check(StockDocument::reduction(), mDb, v, in).refusal,
              QStringLiteral("Select a correct location of inventory."));
}

TEST_F(StockDocumentTest, EditMovesEveryLineToTheNewLocationWithStillTwoAccountLines)
{
    StockDocument::Values v = stockValues({line("MED010001", 3, 10), line("MED010002", 2, 20)});
    // An adjustment carries its single location in both fields, so both are set together here and
    // in the edit below.
    v.locationFrom = v.locationTo = 1;
    const qint64 tranNo = save(StockDocument::addition(), v);
    // The row keys before the edit, kept to show afterwards that the lines were updated in place
    // and not deleted and inserted again.
    const QStringList keys = rowsOf(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                   "ORDER BY Serial"),
                                    tranNo);
    // As the window loads it: the stored lines with their keys.
    QSqlQuery stored = mDb.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                "ORDER BY Serial"),
                                 {tranNo});
    // Rows 1 and 4 are where stockValues put the two lines, and the query's order by Serial
    // matches them.
    for (int row : {1, 4}) {
        ASSERT_TRUE(stored.next());
        v.lines[row].flowId = stored.value(0);
    }
    // Ends the open SELECT so that no read cursor is left on the SQLite connection while save
    // writes.
    stored.finish();
    v.locationFrom = v.locationTo = 2;
    v.header.desc = QStringLiteral("Moved to the shop");
    // The values hold the TranNo of the first save, so the same number must come back.
    ASSERT_EQ(save(StockDocument::addition(), v), tranNo);

    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT LocationFrom, LocationTo FROM Transactions WHERE TranNo = ?"),
               tranNo),
        QStringList{"2|2"});
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
               tranNo),
        keys)
        << "the stored lines stay the same rows";
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2"),
              {tranNo}),
        2);
    // The amount is 3 x 10 + 2 x 20 = 70. Exactly two rows show that the edit replaced the voucher
    // instead of adding another pair, and the new description reached both.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT AccCode, \"Desc\", Debit, Credit FROM SubTransactions "
                                    "WHERE TranNo = ? ORDER BY Serial"),
                     tranNo),
              (QStringList{"50001002|Moved to the shop|70|", "50001005|Moved to the shop||70"}));
}

// 4 of batch B moved from location 1 to 2: an issuing and a receiving line of the same batch,
// expiry and packing; location 1 goes 4 down, location 2 4 up, the item's and the batch's totals
// stay. A second save leaves one receiving line per issuing line.
TEST_F(StockDocumentTest, TransferMovesTheBatchBetweenLocations)
{
    const qint64 bill = document(DocKind::PurchaseTaxBill, 1, day(2));
    stockLine(bill, "MED010001", "B", "2030-06-30", 10, 0, 1);
    const double itemBefore = onHand("MED010001");

    StockDocument::Values v = stockValues({line("MED010001", 4, 90, 0, "B", "2030-06-30")});
    v.locationFrom = 1;
    v.locationTo = 2;
    const qint64 tranNo = save(StockDocument::transfer(), v);
    ASSERT_GT(tranNo, 0);
    // Sorted by FlowId because the issuing and the receiving line share Serial 1; the issuing line
    // is expected to have the lower key.
    const QString sql = QStringLiteral(
        "SELECT Serial, ItemCode, BatchNo, Expiry, Packing, IFNULL(StockIn, 'null'), "
        "IFNULL(StockOut, 'null'), LocationID, Rate, ItemValue FROM StockFlow WHERE TranNo = ? "
        "ORDER BY FlowId");
    EXPECT_EQ(rowsOf(sql, tranNo),
              (QStringList{"1|MED010001|B|2030-06-30|10 x 10|null|4|1|90|360",
                           "1|MED010001|B|2030-06-30|10 x 10|4|null|2|90|360"}));
    // A transfer has no voucher, unlike an adjustment, although its header carries the amount of
    // 360.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        0);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT TranType, TrAmount, LocationFrom, LocationTo FROM "
                                    "Transactions WHERE TranNo = ?"),
                     tranNo),
              QStringList{"43|360|1|2"});
    EXPECT_DOUBLE_EQ(onHand("MED010001", 1), 6);
    EXPECT_DOUBLE_EQ(onHand("MED010001", 2), 4);
    EXPECT_DOUBLE_EQ(onHand("MED010001"), itemBefore);
    EXPECT_DOUBLE_EQ(onHand("MED010001", std::nullopt, QStringLiteral("B")), 10);

    // Saved again as the window loads it (the issuing line with its key): the issuing line
    // stays, the receiving line is written anew.
    const QString issuing = rowsOf(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                  "AND StockOut IS NOT NULL"),
                                   tranNo)
                                .value(0);
    const QString receiving = rowsOf(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                    "AND StockIn IS NOT NULL"),
                                     tranNo)
                                  .value(0);
    // With its key the grid line stands for the stored issuing row. The line added in row 4 has no
    // key and becomes a new row.
    v.lines[1].flowId = issuing.toLongLong();
    v.lines[4] = line("MED010002", 2, 10);
    ASSERT_EQ(save(StockDocument::transfer(), v), tranNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND "
                                   "StockOut IS NOT NULL"),
                    {tranNo}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND FlowId = ? "
                                   "AND StockOut IS NOT NULL"),
                    {tranNo, issuing.toLongLong()}),
              1)
        << "the issuing line stays the same row";
    // Were the old receiving line left in place, Serial 1 would appear twice and location 2 would
    // gain 8 instead of 4.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Serial, ItemCode, StockIn, LocationID FROM StockFlow "
                                    "WHERE TranNo = ? AND StockIn IS NOT NULL ORDER BY Serial"),
                     tranNo),
              (QStringList{"1|MED010001|4|2", "2|MED010002|2|2"}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND FlowId = ?"),
              {tranNo, receiving.toLongLong()}),
        0)
        << "receiving lines are new rows";

    // All lines removed: the header stays, at 0, without any line.
    v.lines = stockValues({}).lines;
    // Still an edit, since only the lines were exchanged for blank rows and the TranNo stayed in
    // the values.
    ASSERT_EQ(save(StockDocument::transfer(), v), tranNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              0);
    // The helper is used here to read the header's amount, not a number of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), {tranNo}),
              0);
}

// A save that fails part-way (here the voucher lines cannot be written) leaves the data file as
// it was: neither a new document's header and lines nor an edit of a stored one remain.
TEST_F(StockDocumentTest, FailingSaveLeavesTheFileUnchanged)
{
    StockDocument::Values stored = stockValues({line("MED010001", 3, 10)}, 1);
    ASSERT_GT(save(StockDocument::addition(), stored), 0);
    // Created after the first save, which has to succeed. From here on an insert into
    // SubTransactions aborts with the text 'disk full', and being TEMP the trigger belongs to this
    // connection only.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TEMP TRIGGER NoVoucher BEFORE INSERT ON "
                                        "SubTransactions BEGIN SELECT RAISE(ABORT, 'disk "
                                        "full'); END")));
    const QString before = tablesState();

    StockDocument::Values fresh = stockValues({line("MED010002", 1, 5)}, 2);
    QString error;
    // Calls the document's save directly, because the fixture's wrapper expects success and would
    // report the intended failure as an error.
    EXPECT_FALSE(StockDocument::save(StockDocument::addition(), mDb, fresh, context(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();

    // These values carry a TranNo, so the second attempt is an edit of the stored document, while
    // the one above was a new document.
    stored.locationFrom = stored.locationTo = 1;
    stored.header.desc = QStringLiteral("changed");
    EXPECT_FALSE(StockDocument::save(StockDocument::addition(), mDb, stored, context(), &error));
    EXPECT_EQ(tablesState(), before);
    // tablesState compares row counts and sums of TranNo, which a changed description would not
    // alter, so the header's text is read separately.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT \"Desc\" FROM Transactions WHERE TranNo = ?"),
                         {*stored.tranNo})
                  .toString(),
              QStringLiteral("Count of March"));
}

} // namespace
} // namespace meridex

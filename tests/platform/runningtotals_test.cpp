/*
 * Checks that the tables which SQLite triggers keep from document lines stay equal to what those
 * lines add up to, through inserts, updates, deletes and reopening of the data file. The fixture
 * writes headers and lines, reads a kept table as text rows, and compares them with the table's
 * own fill statement or with sums written out in the test. Tests with a list of steps run them in
 * order on one file and compare after each, so a step starts from what the earlier ones left. The
 * other tests alter the stored triggers, tables or indexes, close the file, open it again by its
 * path and check what opening restored.
 */
#include "datafilefixture.h"
#include "keptrows.h"
#include "platform/db/insertrow.h"
#include "platform/db/runningtotals.h"

#include <QRegularExpression>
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
    // Writes a document header of kind 31 in year 1, not cancelled, and returns the TranNo that
    // insertRow hands back. A failed insert is reported with EXPECT, since gtest's ASSERT macros
    // work only in functions returning void; the caller then goes on with whatever tranNo holds, 0
    // to begin with.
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
    // A debit or credit of 0 is written as NULL, not as 0, so a call with 1000 and 0 leaves Credit
    // NULL. The returned Serial lets a test change or delete this very line later.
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
    // As with accountLine, 0 becomes NULL: a line with neither in nor out holds two NULLs. A test
    // that needs a stored 0 has to insert the row itself.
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
        // A failure here leaves only exec, not the test that called it: the test is marked failed
        // and its next statements still run.
        ASSERT_TRUE(mDb.exec(sql, params, &mError)) << mError.toStdString();
    }

    QStringList kept(const QString &table) { return keptRows(mDb, table); }
    // What the totals should be: refilled from the lines.
    QStringList recomputed(const RunningTotals::Derived &derived)
    {
        // An error of the fill statement is reported apart from the rows, so that it does not show
        // up merely as a difference in totals.
        QString error;
        const QStringList rows = recomputedRows(mDb, derived, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return rows;
    }
    // The rows of a query as one text, a row a line, so that a difference reads as rows.
    std::string rows(const QString &sql)
    {
        // Columns are joined by "|" and NULL reads as empty text, the same as ''. The rows come in
        // the order of the query, so a query compared with a kept table needs an ORDER BY that
        // matches the order kept returns.
        QStringList result;
        QSqlQuery q = mDb.query(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            result << row.join(u'|');
        }
        return result.join(u'\n').toStdString();
    }
    std::string keptText(const QString &table) { return kept(table).join(u'\n').toStdString(); }
    // A write a document goes through, named for the failure message.
    struct Step
    {
        const char *what;
        // Returning void is what lets a step use ASSERT macros inside its lambda. The lambdas
        // capture the test's locals by reference, so they must run while the test body is still
        // active.
        std::function<void()> write;
    };
    void expectKeptAsRecomputed(const char *step)
    {
        // Goes through derivedTables, so a table added there is checked after every step without a
        // change here.
        for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
            if (derived.table != QLatin1String("CostingState")
                && derived.table != QLatin1String("StaleRunningQuantities")) { // marks, not totals
                // EXPECT rather than ASSERT, so that one wrong table does not hide others broken
                // by the same step; the message gives step and table.
                EXPECT_EQ(kept(derived.table), recomputed(derived))
                    << step << ": " << derived.table.toStdString();
            }
        }
    }
};

// Builds four documents that differ in what counts, pins the first totals as literal values, then
// runs the steps, each followed by a comparison with a fresh fill.
TEST_F(RunningTotalsTest, KeptTotalsFollowEveryWriteOfTheLinesAndTheirDocument)
{
    // A customer of the chart, so that its lines count under its main type.
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                          {"AccCode", "AccName", "Level1ID", "Level2ID"},
                          {12001002, QStringLiteral("A Customer"), 120, 12001}, &mError))
        << mError.toStdString();
    // Of the four, a and b are posted in different months, quote is posted with InvLedger set, and
    // draft is not posted. The steps below switch these flags one at a time, so that lines enter
    // and leave the totals by a change of the header alone.
    const qint64 a = document(QStringLiteral("2026-08-10"));
    const qint64 b = document(QStringLiteral("2026-09-01"));
    const qint64 quote = document(QStringLiteral("2026-09-02"), true, true);
    const qint64 draft = document(QStringLiteral("2026-09-03"), false);
    accountLine(a, 12001002, 1000, 0);
    // The serial is kept because this line is edited in the first step and deleted in a later one.
    const qint64 credit = accountLine(a, 40001001, 0, 1000);
    accountLine(b, 12001002, 250.5, 0);
    accountLine(draft, 12001002, 70, 0);
    const qint64 flow = stockLine(a, QStringLiteral("MED010001"), 0, 4);
    stockLine(b, QStringLiteral("med010001"), 10, 0); // the same item in other letters
    stockLine(quote, QStringLiteral("MED010001"), 0, 99);
    stockLine(draft, QStringLiteral("MED010002"), 5, 0);
    expectKeptAsRecomputed("inserted");
    // 10 in from b less 4 out from a gives 6, in one row although the codes differ in letter case.
    // The 99 of quote stay out because InvLedger is set, and draft brings nothing because it is
    // not posted.
    ASSERT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|6"});
    // Two dates give two rows for main type 120. The unposted 70 is missing, and the credit on
    // 40001001 gives no row because only some main types are kept here.
    ASSERT_EQ(kept(QStringLiteral("AccountTypeDayTotals")),
              (QStringList{"1|1|120|2026-08-10|1000|0|1", "1|1|120|2026-09-01|250.5|0|1"}));

    const Step steps[] = {
        {"line changed in place",
         [&] {
             // Amount and account change in one statement, so 1000 has to leave 40001001 and 900
             // has to arrive at 40001002.
             exec(QStringLiteral("UPDATE SubTransactions SET Credit = 900, AccCode = 40001002 "
                                 "WHERE Serial = ?"),
                  {credit});
         }},
        {"stock line changed",
         [&] {
             // The same for stock: MED010001 goes from 6 back to 10, and MED010003 starts at -3.
             exec(QStringLiteral(
                      "UPDATE StockFlow SET StockOut = 3, ItemCode = 'MED010003' WHERE FlowId = ?"),
                  {flow});
         }},
        {"same values written again",
         [&] {
             // The line already holds 3, so the totals must not move; a trigger that added the new
             // value without taking off the old one would show here.
             exec(QStringLiteral("UPDATE StockFlow SET StockOut = 3 WHERE FlowId = ?"), {flow});
         }},
        {"draft posted",
         [&] {
             // Only the header is written, yet the draft's lines have to come in: 70 of debit and
             // 5 pieces of MED010002.
             exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {draft});
         }},
        {"document cancelled",
         [&] { exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {b}); }},
        {"moved to another month",
         [&] {
             // Totals keyed by month or day have to leave August and turn up under October,
             // although no line was touched.
             exec(
                 QStringLiteral("UPDATE Transactions SET TranDate = '2026-10-05' WHERE TranNo = ?"),
                 {a});
         }},
        {"moved to another company",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET CompanyID = 2 WHERE TranNo = ?"), {a});
         }},
        // The chart: an account's lines move with its main type, in and out of the kept ones.
        {"account given another main type",
         [&] {
             // From here on the chart changes and the documents stand still. 12001002 still
             // carries the 1000 of a and the 70 of draft, which must leave type 120 with it.
             exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = 210 WHERE AccCode = 12001002"));
         }},
        {"account of other lines given a kept main type",
         [&] {
             // 40001002 has carried the credit of 900 since the first step, so its line can now
             // come under a kept main type.
             exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = 110 WHERE AccCode = 40001002"));
         }},
        {"account renumbered away from its lines",
         [&] {
             // The line keeps its AccCode 40001002, for which the chart then has no row, so it has
             // no main type to count under.
             exec(QStringLiteral(
                 "UPDATE AccLevel3 SET AccCode = 12001009 WHERE AccCode = 40001002"));
         }},
        {"account removed from the chart",
         [&] { exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = 12001002")); }},
        {"account added to the chart after its lines",
         [&] {
             // The two steps before took both codes out of the chart while lines still used them.
             // Adding the accounts again must pick up lines that are older than the accounts.
             ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                                   {"AccCode", "AccName", "Level1ID"},
                                   {40001002, QStringLiteral("Returns"), 100}, &mError))
                 << mError.toStdString();
             ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                                   {"AccCode", "AccName", "Level1ID"},
                                   {12001002, QStringLiteral("A Customer"), 120}, &mError))
                 << mError.toStdString();
         }},
        {"account moved out of the kept main types and back",
         [&] {
             exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = 400 WHERE AccCode = 40001002"));
             exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = 400 WHERE AccCode = 12001002"));
             // Checked in the middle of the step as well: the comparison after the step sees only
             // the state once 12001002 is back under 120.
             expectKeptAsRecomputed("account moved out of the kept main types");
             exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = 120 WHERE AccCode = 12001002"));
         }},
        {"quotation moves stock",
         [&] {
             // Clearing InvLedger makes the posted document count, so its 99 pieces out of
             // MED010001 come into the stock totals.
             exec(QStringLiteral("UPDATE Transactions SET InvLedger = 0 WHERE TranNo = ?"),
                  {quote});
         }},
        // Every line of an opening document counts among the batches had, of any quantity.
        {"made an opening document with a line of 0",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET TranType = 11 WHERE TranNo = ?"),
                  {quote});
             // stockLine writes NULL for both quantities here, so the line counts, where it does,
             // by its being there and not by an amount.
             stockLine(quote, QStringLiteral("MED010004"), 0, 0);
         }},
        {"renumbered, given a party and another kind",
         [&] {
             // None of these columns is an amount. They matter to kept tables that copy header
             // columns: ItemDocuments, for one, holds the number, the kind and the party.
             exec(QStringLiteral("UPDATE Transactions SET DocNo = 7, PartyCode2 = 12001003, "
                                 "TranType = 32 WHERE TranNo = ?"),
                  {draft});
         }},
        {"line deleted",
         [&] { exec(QStringLiteral("DELETE FROM SubTransactions WHERE Serial = ?"), {credit}); }},
        {"lines rewritten",
         [&] {
             // The lines are deleted and typed anew under the same document: the 5 of MED010002
             // must be gone before the 8 count, leaving 8 and not 13.
             exec(QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ?"), {draft});
             stockLine(draft, QStringLiteral("MED010002"), 8, 0);
         }},
        {"lines moved to another document",
         [&] {
             // The parameters are the new document, then the old. b is cancelled and draft is
             // posted, so the 250.5 that did not count under b counts again under draft.
             exec(QStringLiteral("UPDATE SubTransactions SET TranNo = ? WHERE TranNo = ?"),
                  {draft, b});
         }},
        {"moved to another year",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET FYID = 2 WHERE TranNo = ?"), {draft});
         }},
        {"document deleted with its lines",
         [&] { exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {quote}); }},
        {"every document deleted", [&] { exec(QStringLiteral("DELETE FROM Transactions")); }},
    };
    // The order is part of the test: later steps rely on accounts, flags and lines as earlier ones
    // left them, so a step put in between changes what those after it check.
    for (const Step &step : steps) {
        step.write();
        expectKeptAsRecomputed(step.what);
    }
    // Rows have to go with their last line; a row left behind with zero totals would fail here.
    EXPECT_TRUE(kept(QStringLiteral("AccountMonthTotals")).isEmpty());
    EXPECT_TRUE(kept(QStringLiteral("ItemStockTotals")).isEmpty());
}

// Keeps the totals as the triggers made them, strips the file of triggers, tables and an index,
// and opens it again: opening must bring back the same rows. The second half checks when opening
// refills a table and when it leaves it alone.
TEST_F(RunningTotalsTest, AFileWithoutTheTotalsGetsThemFilledAndItsIndexesWhenOpened)
{
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                          {"AccCode", "AccName", "Level1ID"},
                          {12001002, QStringLiteral("A Customer"), 120}, &mError))
        << mError.toStdString();
    const qint64 a = document(QStringLiteral("2026-08-10"));
    const qint64 line = accountLine(a, 12001002, 1000, 0);
    // This snapshot and the ones below are taken before anything is dropped; after reopening they
    // are the expected values.
    const QStringList typeDays = kept(QStringLiteral("AccountTypeDayTotals"));
    ASSERT_EQ(typeDays, QStringList{"1|1|120|2026-08-10|1000|0|1"});
    stockLine(a, QStringLiteral("MED010001"), 7, 0);
    const QStringList accounts = kept(QStringLiteral("AccountMonthTotals"));
    const QStringList stock = kept(QStringLiteral("ItemStockTotals"));
    ASSERT_EQ(stock, QStringList{"1|1|MED010001|7"});
    const QStringList dates = kept(QStringLiteral("AccountLineDates"));
    // The row starts with the serial of the line and ends with the TranNo of its document. The
    // first arg call fills %1 and the second %2.
    ASSERT_TRUE(dates.contains(QStringLiteral("%1|1|1|12001002|2026-08-10|1|%2").arg(line).arg(a)));
    const QStringList stockDates = kept(QStringLiteral("StockLineDates"));
    ASSERT_EQ(stockDates.size(), 1);
    // Only the end of the row is compared, because the FlowId that stockLine returned was not
    // kept.
    ASSERT_TRUE(stockDates.first().endsWith(QStringLiteral("|1|1|MED010001|2026-08-10")));

    // As a file of an earlier version: no totals, no triggers, an index of its own.
    QSqlQuery list = mDb.query(QStringLiteral(
        "SELECT 'DROP ' || type || ' ' || name FROM sqlite_master WHERE type = 'trigger' OR "
        "name IN ('AccountMonthTotals', 'AccountTypeDayTotals', 'ItemStockTotals', "
        "'AccountLineDates', 'StockLineDates', "
        "'IX_StockFlow_ItemCode_BatchNo_Expiry_TranNo_StockIn_StockOut_LocationID')"));
    // The DROP statements are collected first and run after the read, because they change the very
    // sqlite_master table being read.
    QStringList drops;
    while (list.next())
        drops << list.value(0).toString();
    // SQLite refuses to drop a table while a SELECT on the same connection is unfinished, so the
    // query is finished before the drops run.
    list.finish();
    for (const QString &drop : drops)
        exec(drop);
    // Stands for an index that the schema does not have under this name; after reopening its count
    // must be 0, while the longer index dropped above must be there again.
    exec(QStringLiteral("CREATE INDEX IX_StockFlow_ItemCode ON StockFlow (ItemCode)"));
    // The path is read before close, as it is needed for both this opening and the later ones.
    const QString path = mDb.filePath();
    mDb.close();

    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(kept(QStringLiteral("AccountMonthTotals")), accounts);
    EXPECT_EQ(kept(QStringLiteral("AccountTypeDayTotals")), typeDays);
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), stock);
    EXPECT_EQ(kept(QStringLiteral("AccountLineDates")), dates);
    EXPECT_EQ(kept(QStringLiteral("StockLineDates")), stockDates);
    EXPECT_EQ(scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                  "'IX_StockFlow_ItemCode_BatchNo_Expiry_TranNo_StockIn_StockOut_LocationID'")),
              1);
    EXPECT_EQ(scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_StockFlow_ItemCode'")),
              0)
        << "an index the schema no longer describes is dropped";
    // A line written after the opening shows that the triggers are back too, not just the rows: 7
    // and 1 make 8.
    stockLine(a, QStringLiteral("MED010001"), 1, 0);
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|8"})
        << "kept again";

    // Opened again as it is, the file keeps its totals as they stand (nothing is refilled)...
    exec(QStringLiteral("UPDATE ItemStockTotals SET Quantity = Quantity + 100"));
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // The 100 added by hand agree with no lines, which makes them a marker: a refill would have
    // brought back 8, so 108 shows that the table was left as it stood.
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|108"});
    // ... while totals of another definition are made again from the lines.
    exec(QStringLiteral("DROP TABLE ItemStockTotals"));
    // The new table starts empty and its definition differs in wording from the schema's, so the 8
    // expected after opening can come only from the lines, 7 and 1.
    exec(QStringLiteral(
        "CREATE TABLE ItemStockTotals (CompanyID INTEGER, FYID INTEGER, ItemCode TEXT, "
        "Quantity REAL, PRIMARY KEY (CompanyID, FYID, ItemCode))"));
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    EXPECT_EQ(kept(QStringLiteral("ItemStockTotals")), QStringList{"1|1|MED010001|8"});
}

// A kept table whose keeping rule changed (a trigger the file stores differs from this
// version's) is filled again from the lines when the file is opened: BatchesHad kept by an
// earlier version's rule, which counted every opening line whatever its quantity and batch, had
// the blank batch of an item imported into the opening stock at 0; opened, it keeps only what
// lines brought in, by this version's triggers.
TEST_F(RunningTotalsTest, AKeptTableWhoseRuleChangedIsRefilledWhenOpened)
{
    // Inserted directly, because document writes kind 31 and this test needs an opening document,
    // kind 11.
    qint64 opening = 0;
    ASSERT_TRUE(insertRow(
        mDb.database(), QStringLiteral("Transactions"),
        {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
        {1, 11, QStringLiteral("2026-07-01"), true, false, false, 1, 1}, &mError, &opening))
        << mError.toStdString();
    // The triggers as the earlier version stored them: any opening line brought its batch in.
    const QRegularExpression rule(
        QStringLiteral(R"( OR \((\w+)\.TranType = 11 AND IFNULL\(\w+\.BatchNo, ''\) <> ''\)\))"));
    // An underscore matches any character in LIKE, so the ESCAPE clause makes those in the trigger
    // names literal; the doubled backslash in the source is a single one in the SQL.
    QSqlQuery list = mDb.query(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name IN "
        "('StockFlow', 'Transactions') AND name LIKE 'TR\\_BatchesHad\\_%' ESCAPE '\\'"));
    QList<std::pair<QString, QString>> earlier;
    while (list.next()) {
        QString sql = list.value(1).toString();
        // The first group holds the row alias, whatever it is. For an alias T, " OR (T.TranType =
        // 11 AND IFNULL(S.BatchNo, '') <> ''))" becomes " OR T.TranType = 11)", with the closing
        // bracket of the outer condition kept.
        sql.replace(rule, QStringLiteral(" OR \\1.TranType = 11)"));
        // If the wording of the triggers changes so that the pattern no longer matches, the test
        // stops here; otherwise it would reopen a file whose rule had not changed at all.
        ASSERT_NE(sql, list.value(1).toString()) << list.value(0).toString().toStdString();
        earlier.append({list.value(0).toString(), sql});
    }
    list.finish();
    // Fixes the number of triggers rewritten, so that a trigger added or renamed makes the test
    // stop instead of leaving one with the current rule among the earlier ones.
    ASSERT_EQ(earlier.size(), 5);
    for (const auto &[name, sql] : earlier) {
        // Trigger names cannot be bound as parameters, so the name is joined into the text. The
        // drop comes first because the new trigger takes the same name.
        exec(QStringLiteral("DROP TRIGGER ") + name);
        exec(sql);
    }
    // The Widget imported at 0 without a batch, the Gadget's SOLD-1 carried at 0, the Gizmo
    // brought in without a batch.
    for (const auto &[item, batch, in] :
         {std::tuple{"MED010001", QVariant(), QVariant(0.0)},
          std::tuple{"MED010002", QVariant(QStringLiteral("SOLD-1")), QVariant()},
          std::tuple{"MED010003", QVariant(), QVariant(5.0)}})
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "ItemCode", "BatchNo", "StockIn"},
                              {opening, QString::fromLatin1(item), batch, in}, &mError))
            << mError.toStdString();
    // Under the earlier rule the kind of document is enough, so all three lines left a row, the
    // NULL batches reading as empty text.
    ASSERT_EQ(kept(QStringLiteral("BatchesHad")),
              (QStringList{"1|MED010001||1|1", "1|MED010002|SOLD-1|1|1", "1|MED010003||1|1"}))
        << "kept by the earlier rule";
    const QString path = mDb.filePath();
    mDb.close();

    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // MED010001 drops out, having neither a quantity nor a batch. MED010002 stays because its
    // opening line names a batch, and MED010003 because 5 pieces came in.
    const QStringList now{"1|MED010002|SOLD-1|1|1", "1|MED010003||1|1"};
    EXPECT_EQ(kept(QStringLiteral("BatchesHad")), now);
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
        if (derived.table != QLatin1String("BatchesHad"))
            continue;
        // SQLite stores the text of a CREATE TRIGGER statement, so comparing sql with triggerSql
        // shows that the rewritten triggers were replaced word for word, each of them once.
        for (const QString &trigger : derived.triggerSql)
            EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE "
                                               "type = 'trigger' AND sql = ?"),
                                {trigger}),
                      1)
                << trigger.left(60).toStdString();
    }
    // Kept by this version's rule from now on.
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                          {"TranNo", "ItemCode", "StockIn"}, {opening, "MED010004", 0.0}, &mError))
        << mError.toStdString();
    // An opening line of 0 without a batch adds no row, where the earlier rule would have added
    // one for MED010004.
    EXPECT_EQ(kept(QStringLiteral("BatchesHad")), now);
}

// The batches whose text may read as another's (a character beyond the printable ASCII ones, a
// NUL inside, a space at an end, two spaces side by side) have an index of their own, which holds
// those rows of BatchesHad alone, however they were kept, so that the look-alike read of an item
// seeks them without the item's plain batches; a file made before the index, or with the index
// of an earlier version that left out two spaces side by side, gets it as it is when opened.
TEST_F(RunningTotalsTest, TheBatchesATextMayReadAsHaveAnIndexOfTheirOwn)
{
    qint64 opening = 0;
    ASSERT_TRUE(insertRow(
        mDb.database(), QStringLiteral("Transactions"),
        {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
        {1, 11, QStringLiteral("2026-07-01"), true, false, false, 1, 1}, &mError, &opening))
        << mError.toStdString();
    // These sit at the edge of what counts as plain: one space inside the text, and "~" and "!",
    // which are the last printable ASCII character and the first after the space.
    const QStringList plain = {QStringLiteral("B-1"), QStringLiteral("b 2"), QStringLiteral("~!")};
    // Listed in the order in which ORDER BY BatchNo returns them, because the lists are compared
    // as they stand. The NUL is added as a QChar: written into one literal before the 1, it would
    // be read as the octal escape \01.
    const QStringList lookAlikes = {
        QStringLiteral(" MX"),      QStringLiteral("AS") + QChar(u'\0') + QStringLiteral("1"),
        QStringLiteral("LK\u034F"), QStringLiteral("MX "),
        QStringLiteral("N  B"),     QStringLiteral("N\u00A0B"),
        QStringLiteral("T\tB"),     QStringLiteral("\u00C9-1")};
    for (const QString &batch : plain + lookAlikes)
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "ItemCode", "BatchNo", "StockIn"},
                              {opening, QStringLiteral("MED010001"), batch, 5.0}, &mError))
            << mError.toStdString();
    // INDEXED BY makes SQLite reject the statement if it cannot use that index, so an active query
    // already shows that the index exists and that its condition covers the one asked for. What it
    // returns is then compared with the list.
    const auto indexed = [this] {
        QString error;
        QSqlQuery query =
            mDb.query(QStringLiteral("SELECT BatchNo FROM BatchesHad INDEXED BY ")
                          + RunningTotals::LookAlikeBatches
                          + QStringLiteral(" WHERE CompanyID = 1 AND ItemCode = 'MED010001' AND ")
                          + RunningTotals::lookAlikeBatchCondition(QStringLiteral("BatchNo"))
                          + QStringLiteral(" ORDER BY BatchNo"),
                      {}, &error);
        EXPECT_TRUE(query.isActive()) << error.toStdString();
        QStringList batches;
        while (query.next())
            batches << query.value(0).toString();
        return batches;
    };
    // Eleven batches were written for the item and eight come back; the three plain ones are left
    // out.
    EXPECT_EQ(indexed(), lookAlikes);
    // The same read without INDEXED BY: the planner has to choose the index by itself. It can use
    // a partial index only where the WHERE clause implies the index's condition, which is why the
    // condition is taken from the same function.
    const QString plan = queryPlan(
        QStringLiteral("SELECT BatchNo FROM BatchesHad WHERE CompanyID = 1 AND ItemCode = ? AND ")
            + RunningTotals::lookAlikeBatchCondition(QStringLiteral("BatchNo")),
        {QStringLiteral("MED010001")});
    EXPECT_TRUE(plan.contains(RunningTotals::LookAlikeBatches)) << plan.toStdString();

    // Same name, narrower condition: of the eight batches only "N  B" is missed, since its
    // characters are all printable and it has no space at either end.
    const QString earlier =
        QStringLiteral("CREATE INDEX ") + RunningTotals::LookAlikeBatches
        + QStringLiteral(" ON BatchesHad (CompanyID, ItemCode) WHERE (BatchNo GLOB '*[^ -~]*' OR "
                         "BatchNo GLOB ' *' OR BatchNo GLOB '* ' OR length(CAST(BatchNo AS BLOB)) "
                         "<> length(BatchNo))");
    // Two rounds on the same file, first with the index missing and then with the earlier one in
    // its place. The second round starts by dropping the index that the first reopening made.
    for (const QString &before : {QString(), earlier}) {
        // Adds the round to any failure message below, as both rounds run the same checks.
        SCOPED_TRACE(before.isEmpty() ? "no index" : "the earlier index");
        exec(QStringLiteral("DROP INDEX ") + RunningTotals::LookAlikeBatches);
        if (!before.isEmpty())
            exec(before);
        const QString path = mDb.filePath();
        mDb.close();
        ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
        // All eight are expected, "N  B" among them, so an index merely kept under its name would
        // not do.
        EXPECT_EQ(indexed(), lookAlikes) << "made again when opened";
    }
}

// Each kept table filled again from the lines holds what its triggers kept, on keys that differ
// only in letter case. The key columns compare by the engine's NOCASE, which folds the ASCII
// letters alone: "B-1" and "b-1" are one batch (as the batch look-ups take them), "É-1" and "é-1"
// two, and so with item codes, party names and suppliers' invoice numbers; a line without an item
// code and one with an empty code are one key too. The upgrade that refills every table whose
// triggers differ from this version's opens such a file and refills it the same.
TEST_F(RunningTotalsTest, EveryKeptTableRefillsAsItsTriggersKeptItOnKeysThatDifferInCase)
{
    // Party and name are QVariants so that a document can have NULL for either, as the opening and
    // the cash sale below do.
    const auto doc = [&](int kind, const QVariant &party, const QVariant &name) {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID",
             "PartyCode2", "Text1"},
            {1, kind, QStringLiteral("2026-08-10"), true, false, false, 1, 1, party, name}, &mError,
            &tranNo))
            << mError.toStdString();
        return tranNo;
    };
    // Every line of one company, year, month, expiry and location: only the texts tell them.
    const auto line = [&](qint64 tranNo, const QVariant &item, const QVariant &batch, double in,
                          double out) {
        // Packs is the quantity moved and ItemValue ten times that, so a line put under the wrong
        // key alters several figures at once.
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "ItemCode", "BatchNo", "Expiry", "LocationID", "Packs",
                               "StockIn", "StockOut", "ItemValue"},
                              {tranNo, item, batch, QStringLiteral("2027-03-31"), 1, in + out,
                               in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant(),
                               (in + out) * 10},
                              &mError))
            << mError.toStdString();
    };
    const QString upperA = QStringLiteral("MED-A1");
    const QString lowerA = QStringLiteral("med-a1");
    // This pair differs in É and é as well, which NOCASE does not fold, so it makes two item
    // codes, where the pair above makes one.
    const QString upperE = QStringLiteral("MÉD-1");
    const QString lowerE = QStringLiteral("méd-1");
    const qint64 opening = doc(11, QVariant(), QVariant());
    line(opening, upperA, QStringLiteral("B-1"), 4, 0);
    // Differs from the line before only in letter case and has no quantity, so it must join the
    // same key as a second line and change no amount.
    line(opening, lowerA, QStringLiteral("b-1"), 0, 0);
    line(opening, upperE, QStringLiteral("É-1"), 0, 0);
    const qint64 bill = doc(21, 21001001, QStringLiteral("Noor Mills"));
    // Sixteen lines of 10 each. Four of them, two spellings of the item by two of the batch, fall
    // on the key of MED-A1 and B-1, which with the opening 4 has 44 in.
    for (const QString &item : {upperA, lowerA, upperE, lowerE})
        for (const char *batch : {"B-1", "b-1", "É-1", "é-1"})
            line(bill, item, QString::fromUtf8(batch), 10, 0);
    // NULL and empty codes share one key, so these two lines make a single row with 3 in.
    line(bill, QVariant(), QVariant(), 1, 0);
    line(bill, QStringLiteral(""), QStringLiteral(""), 2, 0);
    // Four spellings of the party name make three names: the first two differ in ASCII letters
    // alone, while Ç and ç stay apart. The batches are sold in both spellings too, so the keys are
    // mixed on several columns at a time.
    for (const char *name : {"Ali Traders", "ALI TRADERS", "Çelik", "çelik"}) {
        const qint64 sale = doc(31, 12001002, QString::fromUtf8(name));
        line(sale, lowerA, QStringLiteral("B-1"), 0, 1);
        line(sale, upperA, QStringLiteral("b-1"), 0, 2);
        line(sale, lowerE, QStringLiteral("é-1"), 0, 3);
        line(sale, upperE, QStringLiteral("é-1"), 0, 4);
    }
    const qint64 cashSale = doc(32, QVariant(), QVariant());
    line(cashSale, upperA, QStringLiteral("B-1"), 0, 1);
    // The supplier's invoice numbers of one bill's settlement rows, in other letters.
    for (const char *invoice : {"VI-a", "vi-A", "VÍ-1", "ví-1"})
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("AgingCr"),
                              {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode",
                               "TranType", "TrAmount", "TotPayment", "FYID", "CompanyID"},
                              {bill, 1, QString::fromUtf8(invoice), QStringLiteral("2026-08-10"),
                               21001001, 21, 100.0, 25.0, 1, 1},
                              &mError))
            << mError.toStdString();
    // The lambdas and the loop above report with EXPECT and go on, so this stops the test before
    // it compares tables built from incomplete data.
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(kept(QStringLiteral("BatchStockTotals")).size(), 10)
        << "three items (MED-A1 in two spellings, MÉD-1, méd-1) by three batches (B-1 in two, "
           "É-1, é-1), and no item: "
        << keptText(QStringLiteral("BatchStockTotals"));

    // Each table but the costs' state, one row that the lines do not key.
    QList<RunningTotals::Derived> keptFromLines;
    // Wider than expectKeptAsRecomputed, which also leaves out StaleRunningQuantities; here that
    // table has to refill the same as well.
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables())
        if (derived.table != QLatin1String("CostingState"))
            keptFromLines << derived;
    // Holds the rows of each table as its triggers kept them, so that the rows after reopening are
    // compared with those and not with another computation.
    QHash<QString, QStringList> triggersKept;
    for (const RunningTotals::Derived &derived : keptFromLines) {
        const QStringList rows = kept(derived.table);
        triggersKept.insert(derived.table, rows);
        // First check, with the file still open: the fill statement alone gives the rows that the
        // triggers kept. Joined into one text, a difference reads row by row.
        EXPECT_EQ(recomputed(derived).join(u'\n').toStdString(), rows.join(u'\n').toStdString())
            << derived.table.toStdString();
    }

    // A file whose triggers all differ from this version's: every table is refilled as it opens.
    QSqlQuery list = mDb.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'trigger' AND name LIKE 'TR\\_%' ESCAPE '\\'"));
    QStringList triggers;
    while (list.next())
        triggers << list.value(0).toString();
    list.finish();
    // as_const keeps the loop from detaching, and so copying, the shared Qt list.
    for (const QString &trigger : std::as_const(triggers))
        exec(QStringLiteral("DROP TRIGGER ") + trigger);
    const QString path = mDb.filePath();
    mDb.close();
    ASSERT_TRUE(mDb.open(path, &mError)) << mError.toStdString();
    // Second check, through the opening itself: what it leaves in each table must match the rows
    // saved above.
    for (const RunningTotals::Derived &derived : std::as_const(keptFromLines))
        EXPECT_EQ(keptText(derived.table),
                  triggersKept.value(derived.table).join(u'\n').toStdString())
            << "refilled as the file opened: " << derived.table.toStdString();
}

// The stock by batch, expiry, location and month, and the account totals of unposted documents,
// against sums written here from the lines (not the fill statement): documents of several kinds,
// two companies and two years, three-decimal quantities, batches typed in other letters, lines
// without batch, expiry or location, and every write a document goes through.
TEST_F(RunningTotalsTest, BatchTotalsAndDraftAccountTotalsAreTheSumsOfTheLines)
{
    const auto doc = [&](int kind, const QString &date, int company, int year) {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {1, kind, date, true, false, false, year, company}, &mError, &tranNo))
            << mError.toStdString();
        return tranNo;
    };
    // Batch, expiry and location are QVariants so that a line can leave them NULL; a quantity of 0
    // is written as NULL. The FlowId is returned for the steps that edit or delete a line.
    const auto line = [&](qint64 tranNo, const QString &item, const QVariant &batch,
                          const QVariant &expiry, const QVariant &location, double in, double out) {
        qint64 flowId = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "BatchNo", "Expiry", "LocationID", "StockIn", "StockOut"},
            {tranNo, item, batch, expiry, location, in ? QVariant(in) : QVariant(),
             out ? QVariant(out) : QVariant()},
            &mError, &flowId))
            << mError.toStdString();
        return flowId;
    };
    // Four comparisons after each step: stock by batch, unposted account lines, the documents of
    // each item, and at the end every kept table against its fill statement. The first three use
    // SQL written here, so a mistake in the fill statement cannot confirm itself.
    const auto expectSums = [&](const char *step) {
        // The query has to form the keys as the table does: letters in upper case, NULL as '' or
        // 0, the month as the first seven characters of the date. TOTAL gives 0.0 where SUM would
        // give NULL, and four decimals hide differences that come only from the order of adding.
        EXPECT_EQ(
            keptText(QStringLiteral("BatchStockTotals")),
            rows(QStringLiteral(
                "SELECT T.CompanyID, T.FYID, UPPER(S.ItemCode), UPPER(IFNULL(S.BatchNo, '')), "
                "IFNULL(S.Expiry, ''), IFNULL(S.LocationID, 0), substr(T.TranDate, 1, 7), "
                "printf('%.4f', TOTAL(S.StockIn)), printf('%.4f', TOTAL(S.StockOut)), COUNT(*) "
                "FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
                "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7")))
            << step;
        // AccountMonthTotals is summed over its months here. HAVING leaves out accounts whose rows
        // hold posted lines alone, which have no counterpart in the query on the other side.
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT CompanyID, FYID, AccCode, ROUND(TOTAL(DraftDebit), 4), "
                      "ROUND(TOTAL(DraftCredit), 4), TOTAL(DraftLines) FROM AccountMonthTotals "
                      "GROUP BY 1, 2, 3 HAVING TOTAL(DraftLines) <> 0 ORDER BY 1, 2, 3")),
                  rows(QStringLiteral(
                      "SELECT T.CompanyID, T.FYID, S.AccCode, ROUND(TOTAL(S.Debit), 4), "
                      "ROUND(TOTAL(S.Credit), 4), COUNT(*) FROM Transactions AS T "
                      "INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                      "WHERE T.Posted = 0 AND T.Cancel = 0 GROUP BY 1, 2, 3 ORDER BY 1, 2, 3")))
            << step << ": unposted account lines";
        // One row for a document and item however many lines it has. InvLedger is not asked for,
        // unlike in the batch totals, so a document that moves no stock is still listed.
        EXPECT_EQ(keptText(QStringLiteral("ItemDocuments")),
                  rows(QStringLiteral(
                      "SELECT T.TranNo, UPPER(S.ItemCode), T.CompanyID, T.FYID, T.TranType, "
                      "T.TranDate, T.DocNo, T.PartyCode2, COUNT(*) FROM Transactions AS T "
                      "INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                      "WHERE T.Posted = 1 AND T.Cancel = 0 GROUP BY 1, 2 ORDER BY 1, 2")))
            << step << ": the documents of each item";
        expectKeptAsRecomputed(step);
    };

    const QString item = QStringLiteral("MED010001");
    const qint64 purchase = doc(21, QStringLiteral("2026-07-31"), 1, 1);
    // A large quantity beside small ones such as 0.375 and 5.005, so that fractions lost in
    // running additions and subtractions would show in the sums.
    line(purchase, item, QStringLiteral("B1"), QStringLiteral("2027-03-31"), 1, 100000, 0);
    const qint64 second =
        line(purchase, item, QStringLiteral("B2"), QStringLiteral("2027-05-31"), 2, 12.125, 0);
    const qint64 sale = doc(31, QStringLiteral("2026-08-15"), 1, 1);
    // "b1" is the batch B1, but the sale is in August and the purchase in July, so the two are
    // separate rows of the batch totals.
    const qint64 sold =
        line(sale, item, QStringLiteral("b1"), QStringLiteral("2027-03-31"), 1, 0, 0.375);
    // One line with NULL batch, expiry and location and one with '' and 0 must share a key: 3.5
    // out over two lines.
    line(sale, QStringLiteral("MED010002"), QVariant(), QVariant(), QVariant(), 0, 2.5);
    line(sale, QStringLiteral("MED010002"), QStringLiteral(""), QStringLiteral(""), 0, 0, 1);
    const qint64 transfer = doc(45, QStringLiteral("2026-08-20"), 1, 1);
    // A transfer is two lines, out of location 2 and into location 1, so the batch as a whole does
    // not change while two rows by location do.
    line(transfer, item, QStringLiteral("B2"), QStringLiteral("2027-05-31"), 2, 0, 5.005);
    line(transfer, item, QStringLiteral("B2"), QStringLiteral("2027-05-31"), 1, 5.005, 0);
    const qint64 other = doc(21, QStringLiteral("2026-08-01"), 2, 1); // a second company
    line(other, item, QStringLiteral("B1"), QStringLiteral("2027-03-31"), 1, 300000, 0);
    const qint64 nextYear = doc(21, QStringLiteral("2027-07-01"), 1, 2);
    line(nextYear, item, QStringLiteral("B1"), QStringLiteral("2027-03-31"), 1, 7.777, 0);
    // The sale is posted, so these two lines are not among the unposted ones yet; they come in
    // when the first step un-posts it.
    accountLine(sale, 12001002, 1e6, 0);
    accountLine(sale, 40001001, 0, 1e6);
    expectSums("typed");
    // The literal value pins the row format and the order: 100000 in, nothing out and one line.
    // The "b1" sold in August is not in it.
    ASSERT_EQ(kept(QStringLiteral("BatchStockTotals")).first().toStdString(),
              "1|1|MED010001|B1|2027-03-31|1|2026-07|100000.0000|0.0000|1");

    const Step steps[] = {
        {"sale un-posted",
         [&] {
             // The three stock lines leave the batch totals, and the debit and credit of 1e6 move
             // into the draft columns, all from one change of the header.
             exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), {sale});
         }},
        {"sale posted again",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {sale});
         }},
        {"batch, expiry and location edited",
         [&] {
             // Three parts of the key and the quantity change at once: 12.125 must leave B2 at
             // location 2, and 12.5 arrive under B3 at location 3. The transfer's own B2 lines
             // stay.
             exec(QStringLiteral("UPDATE StockFlow SET BatchNo = 'B3', Expiry = '2028-01-31', "
                                 "LocationID = 3, StockIn = 12.5 WHERE FlowId = ?"),
                  {second});
         }},
        {"sale moved to another month",
         [&] {
             exec(
                 QStringLiteral("UPDATE Transactions SET TranDate = '2026-09-01' WHERE TranNo = ?"),
                 {sale});
         }},
        {"sale moved within its month",
         [&] {
             // The month stays the same, so the batch row must not move, but ItemDocuments holds
             // the full date and has to follow.
             exec(
                 QStringLiteral("UPDATE Transactions SET TranDate = '2026-09-30' WHERE TranNo = ?"),
                 {sale});
         }},
        {"transfer cancelled",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                  {transfer});
         }},
        {"transfer no longer moves stock",
         [&] {
             // Two flags change in one statement: the transfer is listed again among the item's
             // documents, but its lines stay out of the batch totals.
             exec(QStringLiteral("UPDATE Transactions SET Cancel = 0, InvLedger = 1 "
                                 "WHERE TranNo = ?"),
                  {transfer});
         }},
        {"sale line deleted",
         [&] { exec(QStringLiteral("DELETE FROM StockFlow WHERE FlowId = ?"), {sold}); }},
        {"second company's document moved to the year",
         [&] {
             // Company and year change together, so 300000 moves to company 1, year 2. It stays a
             // row apart from the 7.777 there, whose month is 2027-07 and not 2026-08.
             exec(
                 QStringLiteral("UPDATE Transactions SET CompanyID = 1, FYID = 2 WHERE TranNo = ?"),
                 {other});
         }},
        {"sale deleted with its lines",
         [&] { exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {sale}); }},
        {"everything deleted", [&] { exec(QStringLiteral("DELETE FROM Transactions")); }},
    };
    for (const auto &step : steps) {
        step.write();
        expectSums(step.what);
    }
    EXPECT_TRUE(kept(QStringLiteral("BatchStockTotals")).isEmpty());
}

// The trading totals by item and kind and the sale totals by party, party name and item, against
// sums written here from the lines: invoices, a return, a bill and a purchase return, a
// transfer and a quotation that are no trade, lines with every figure and an item typed in other
// letters, through every write a document goes through.
TEST_F(RunningTotalsTest, TradeTotalsAreTheSumsOfTheLines)
{
    const auto doc = [&](int kind, qint64 party, const QString &name) {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID",
             "PartyCode2", "text1"},
            {1, kind, QStringLiteral("2026-08-10"), true, false, false, 1, 1, party, name}, &mError,
            &tranNo))
            << mError.toStdString();
        return tranNo;
    };
    // Packs, bonus, gross, discount, tax and the quantities and value follow from quantity and
    // rate.
    const auto line = [&](qint64 tranNo, const QString &item, double quantity, double rate,
                          bool in) {
        // For quantity 10 at 12.5, gross is 125, discount 12.5, value 112.5, tax 19.125 and the
        // total 131.625. Stock moves by 11, one more than the packs, so a total that took packs
        // for pieces would differ.
        qint64 flowId = 0;
        const double gross = quantity * rate;
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "ItemCode", "Packs", "PackPcs", "StockIn", "StockOut",
                               "GrossAmt", "DiscAmt", "ItemValue", "Tax1Amt", "TotalInclTax"},
                              {tranNo, item, quantity, 1, in ? QVariant(quantity + 1) : QVariant(),
                               in ? QVariant() : QVariant(quantity + 1), gross, gross / 10,
                               gross * 0.9, gross * 0.153, gross * 1.053},
                              &mError, &flowId))
            << mError.toStdString();
        return flowId;
    };
    // The text ends in "IN " on purpose: each query below adds its own list of kinds. Lines
    // without an item code do not count in either.
    const QString counted =
        QStringLiteral(" FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                       "WHERE T.Posted = 1 AND T.Cancel = 0 AND S.ItemCode IS NOT NULL AND "
                       "T.TranType IN ");
    const auto expectSums = [&](const char *step) {
        // Builds the column list in the order of the kept table's columns, as rows are compared as
        // text. Adding 0.0 turns a minus zero left by rounding into plain 0, which could otherwise
        // read as a different text.
        QString figures;
        for (const char *column : {"Packs", "PackPcs", "GrossAmt", "DiscAmt", "Tax1Amt",
                                   "TotalInclTax", "StockIn", "StockOut", "ItemValue"})
            figures += QStringLiteral("ROUND(TOTAL(S.%1), 4) + 0.0, ").arg(QLatin1String(column));
        // Kinds 45 and 91, the transfer and the quotation below, are not in the list, so their
        // lines must leave no trace here.
        EXPECT_EQ(keptText(QStringLiteral("ItemTradeTotals")),
                  rows(QStringLiteral("SELECT T.CompanyID, T.FYID, UPPER(S.ItemCode), "
                                      "T.TranType, ")
                       + figures + QStringLiteral("COUNT(*)") + counted
                       + QStringLiteral("(21, 22, 25, 31, 32, 35) GROUP BY 1, 2, 3, 4 "
                                        "ORDER BY 1, 2, 3, 4")))
            << step;
        // A return, kind 35, counts with a minus and by what came in. For party 12001002 and
        // MED010001 the lines below give 11 and 3.125 out less 4 back, so 10.125.
        EXPECT_EQ(
            keptText(QStringLiteral("PartySaleTotals")),
            rows(QStringLiteral("SELECT T.CompanyID, T.FYID, T.PartyCode2, UPPER(T.text1), "
                                "UPPER(S.ItemCode), ROUND(TOTAL(IIF(T.TranType = 35, -S.StockIn, "
                                "S.StockOut)), 4) + 0.0, ROUND(TOTAL(IIF(T.TranType = 35, "
                                "-S.ItemValue, S.ItemValue)), 4) + 0.0, TOTAL(1)")
                 + counted
                 + QStringLiteral("(31, 32, 35) GROUP BY 1, 2, 3, 4, 5 "
                                  "ORDER BY 1, 2, 3, 4, 5")))
            << step << ": by party";
        expectKeptAsRecomputed(step);
    };

    const QString item = QStringLiteral("MED010001");
    const qint64 invoice = doc(31, 12001002, QStringLiteral("Ali Traders"));
    const qint64 sold = line(invoice, item, 10, 12.5, false);
    line(invoice, QStringLiteral("med010001"), 2.125, 12.5, false);
    line(invoice, QStringLiteral("MED010002"), 1, 3, false);
    const qint64 cashSale = doc(32, 12001001, QStringLiteral("Walk-in: Sara"));
    line(cashSale, item, 1, 13, false);
    const qint64 returned = doc(35, 12001002, QStringLiteral("Ali Traders"));
    line(returned, item, 3, 12.5, true);
    const qint64 bill = doc(21, 21001001, QStringLiteral("Noor"));
    line(bill, item, 100, 6.25, true);
    const qint64 back = doc(25, 21001001, QStringLiteral("Noor"));
    line(back, item, 5, 6.25, false);
    const qint64 transfer = doc(45, 0, QString());
    line(transfer, item, 7, 1, true);
    const qint64 quote = doc(91, 12001002, QStringLiteral("Ali Traders"));
    line(quote, item, 50, 12.5, false);
    expectSums("typed");
    // The cash sale of 1 at 13 moves 2 pieces and has a value of 13 less a tenth, 11.7. It comes
    // first because its party code is the lowest, and its name is compared in upper case.
    ASSERT_EQ(kept(QStringLiteral("PartySaleTotals")).first().toStdString(),
              "1|1|12001001|WALK-IN: SARA|MED010001|2|11.7|1");

    const Step steps[] = {
        {"invoice un-posted",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), {invoice});
         }},
        {"invoice posted again",
         [&] {
             exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {invoice});
         }},
        {"line's figures and item edited",
         [&] {
             // The line goes to another item with figures of its own, while discount and tax keep
             // their old amounts and must move along. The party's MED010001 falls from 10.125 to
             // -0.875.
             exec(QStringLiteral("UPDATE StockFlow SET Packs = 4, StockOut = 5, GrossAmt = 50, "
                                 "ItemValue = 45.5, TotalInclTax = 52, ItemCode = 'MED010003' "
                                 "WHERE FlowId = ?"),
                  {sold});
         }},
        {"return cancelled",
         [&] {
             // With the 4 returned no longer taken off, the same total rises from -0.875 to 3.125.
             exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                  {returned});
         }},
        {"invoice made one without tax",
         [&] {
             // The kind is part of the key of the trade totals, so their rows move from 31 to 32.
             // The party totals have no kind in their key and must stay the same.
             exec(QStringLiteral("UPDATE Transactions SET TranType = 32 WHERE TranNo = ?"),
                  {invoice});
         }},
        {"cash sale given another party and name",
         [&] {
             // Party and name are both in the key, so the 2 pieces leave their own row, which has
             // to disappear, and join the other party's: 3.125 becomes 5.125.
             exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = 12001002, "
                                 "text1 = 'Ali Traders' WHERE TranNo = ?"),
                  {cashSale});
         }},
        {"quotation made an invoice",
         [&] {
             // A document that had no part in either table enters both by its kind alone; its 51
             // pieces bring the party's 5.125 to 56.125.
             exec(QStringLiteral("UPDATE Transactions SET TranType = 31 WHERE TranNo = ?"),
                  {quote});
         }},
        {"bill moved to another company",
         [&] {
             // A purchase is not a sale, so this moves a row of the trade totals to company 2 and
             // leaves the party totals alone.
             exec(QStringLiteral("UPDATE Transactions SET CompanyID = 2 WHERE TranNo = ?"), {bill});
         }},
        {"invoice line deleted",
         [&] { exec(QStringLiteral("DELETE FROM StockFlow WHERE FlowId = ?"), {sold}); }},
        {"purchase return deleted with its lines",
         [&] { exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {back}); }},
        {"everything deleted", [&] { exec(QStringLiteral("DELETE FROM Transactions")); }},
    };
    // Each step is compared before the next one runs, so a failure names the write that first
    // broke a total.
    for (const auto &step : steps) {
        step.write();
        expectSums(step.what);
    }
    // With no documents left, both tables must be empty, not filled with rows of 0.
    EXPECT_TRUE(kept(QStringLiteral("ItemTradeTotals")).isEmpty());
    EXPECT_TRUE(kept(QStringLiteral("PartySaleTotals")).isEmpty());
}

} // namespace

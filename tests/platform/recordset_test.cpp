/*
 * Checks the record set against a small real database: filtering, searching, sorting, cursor
 * moves, clones, and writing rows back at once or as a batch. The fixture fills the tables Acc and
 * Lines before each test and has helpers that open record sets on them; Acc mostly serves the
 * reading tests and Lines the writing ones. A writing test changes rows through the record set and
 * then asks the file itself with scalar(), so that what is held in memory and what is stored are
 * checked apart. Statements given to run() bypass the record set, which is how a test changes the
 * file behind its back.
 */
#include "datafilefixture.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

// Tables of its own in the fresh data file, so that the tests do not depend on the real schema.
class RecordSetTest : public DataFileFixture
{
protected:
    // The rows are picked so that a wrong comparison shows: 9 and 10 swap places when compared as
    // text, "bank" and "Cash in hand" when compared by bytes, and one row has an empty name where
    // another has a null one.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function; without this check the
        // statements below would still run after it.
        ASSERT_FALSE(HasFatalFailure());
        run("CREATE TABLE Acc (AccCode TEXT PRIMARY KEY COLLATE NOCASE, AccName TEXT COLLATE "
            "NOCASE, "
            "Balance REAL, Opened TEXT)");
        run("INSERT INTO Acc VALUES ('12001001', 'Cash in hand', 10, '2008-04-01')");
        run("INSERT INTO Acc VALUES ('12001002', 'bank', 9, '2008-04-15')");
        run("INSERT INTO Acc VALUES ('12001003', 'Apple Traders', NULL, '2008-05-01 10:30:00')");
        run("INSERT INTO Acc VALUES ('20001001', '', 100.5, NULL)");
        run("INSERT INTO Acc VALUES ('20001002', NULL, -3, '2007-12-31')");
        // The three rows inserted below get the serials 1, 2 and 3, so the first row a test adds
        // gets 4. The unique item code ignores case, so 'a1' collides with 'A1'.
        run("CREATE TABLE Lines (Serial INTEGER PRIMARY KEY AUTOINCREMENT, TranNo INTEGER NOT "
            "NULL, "
            "ItemCode TEXT NOT NULL UNIQUE COLLATE NOCASE, Qty REAL, Note TEXT DEFAULT 'none')");
        run("INSERT INTO Lines (TranNo, ItemCode, Qty) VALUES (1, 'A1', 5)");
        run("INSERT INTO Lines (TranNo, ItemCode, Qty) VALUES (1, 'A2', 6)");
        run("INSERT INTO Lines (TranNo, ItemCode, Qty) VALUES (2, 'B1', 7)");
    }

    void run(const char *sql)
    {
        // A failed ASSERT leaves run() alone, not the test that called it: the test is marked
        // failed but goes on with its next line.
        ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql), {}, &mError)) << sql << qPrintable(mError);
    }
    QVariant scalar(const char *sql, const QVariantList &params = {})
    {
        return mDb.scalar(QString::fromLatin1(sql), params);
    }

    RecordSet openAcc(LockType lock = LockType::ReadOnly)
    {
        RecordSet rs;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(
            rs.open(mDb, QStringLiteral("SELECT * FROM Acc ORDER BY AccCode"), {}, lock, &mError))
            << qPrintable(mError);
        return rs;
    }
    // Takes only the lines of document 1, A1 and A2. B1 belongs to document 2 and stays in the
    // table unseen by the record set, which the batch tests use to check for rows touched or
    // collided with outside it.
    RecordSet openLines(LockType lock)
    {
        RecordSet rs;
        EXPECT_TRUE(rs.open(mDb,
                            QStringLiteral("SELECT * FROM Lines WHERE TranNo = ? ORDER BY Serial"),
                            {1}, lock, &mError))
            << qPrintable(mError);
        return rs;
    }

    // The values of one field over the visible rows, walked with a clone so the cursor stays.
    static QStringList column(const RecordSet &rs, const char *field)
    {
        QStringList out;
        // The clone carries the sort and the filter of rs along, so the values come out in the
        // order and selection that rs shows.
        RecordSet walk = rs.clone();
        for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
            const QVariant v = walk.value(QString::fromLatin1(field));
            // Nulls get a mark of their own, since toString() would turn both a null and an empty
            // text into "".
            out.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }
};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

TEST_F(RecordSetTest, ParsedCriteriaFilterTheRows)
{
    struct Case
    {
        const char *criterion;
        QStringList codes;
    };
    // Each criterion is run over the five rows of Acc. A null balance fails every comparison, "<>"
    // included: "Balance <> 10" gives three rows and not four, as 12001003 has no balance. In a
    // LIKE, "_" stands for exactly one character, so 'ban_' finds "bank" and 'ba_' does not. The
    // empty criterion lets every row through.
    const Case cases[] = {
        {"AccCode = 12001001", list({"12001001"})},   // text column against a number
        {"acccode = '12001002'", list({"12001002"})}, // field names ignore case
        {"AccName = 'BANK'", list({"12001002"})},     // texts ignore case
        {"AccName like 'c%'", list({"12001001"})},
        {"AccName LIKE '%TRADERS'", list({"12001003"})},
        {"AccName like 'ban_'", list({"12001002"})},
        {"AccName like 'ba_'", list({})},
        {"Balance > 9", list({"12001001", "20001001"})}, // numbers numerically, null never matches
        {"Balance <= 9 and Balance >= -3", list({"12001002", "20001002"})},
        {"Balance <> 10", list({"12001002", "20001001", "20001002"})},
        {"Balance < 9.5 OR AccName = 'cash in hand'", list({"12001001", "12001002", "20001002"})},
        {"NOT (Balance > 0) AND AccName Is Null", list({"20001002"})},
        {"AccName Is Null", list({"20001002"})},
        {"AccName Is Not Null AND Balance Is Null", list({"12001003"})},
        {"AccName = ''", list({"20001001"})},                       // empty text is not null
        {"Opened >= #2008-04-15#", list({"12001002", "12001003"})}, // ISO texts against dates
        {"Opened = #2008-04-01#", list({"12001001"})},
        {"Opened < #01-01-2008#", list({"20001002"})},
        {"(AccCode = 12001001 OR AccCode = 12001002) AND Balance = 9", list({"12001002"})},
        {"Acc.AccCode = '20001001'", list({"20001001"})},
        {"", list({"12001001", "12001002", "12001003", "20001001", "20001002"})},
    };
    RecordSet rs = openAcc();
    for (const Case &c : cases) {
        QString error;
        // A filter replaces the one before it, so a single record set serves all the cases without
        // clearing in between.
        rs.setFilter(Criteria::parse(QString::fromLatin1(c.criterion), &error));
        EXPECT_TRUE(error.isEmpty()) << c.criterion << ": " << qPrintable(error);
        EXPECT_EQ(column(rs, "AccCode"), c.codes) << c.criterion;
    }
}

// A criterion that cannot be parsed must hide every row and not show every row as the empty one
// does; otherwise a typing error would look like an unfiltered list. Besides broken syntax this
// covers a date with no such month and an ordering comparison with Null.
TEST_F(RecordSetTest, MalformedCriteriaMatchNothingAndSayWhy)
{
    RecordSet rs = openAcc();
    for (const char *bad : {"AccCode =", "AccCode 5", "(AccCode = 1", "AccName like 'x",
                            "Opened = #2008-13-45#", "AccCode = 1 AND", "= 5", "Balance > Null"}) {
        QString error;
        rs.setFilter(Criteria::parse(QString::fromLatin1(bad), &error));
        EXPECT_FALSE(error.isEmpty()) << bad;
        EXPECT_EQ(rs.recordCount(), 0) << bad;
    }
}

// Criteria built from typed text take "%", "_" and quotes literally, while parsed ones give them
// their meaning. Name has no NOCASE collation here, so finding "a_b" by "A_B" shows that ignoring
// case does not come from the column.
TEST_F(RecordSetTest, TypedTextMatchesOnlyItself)
{
    run("CREATE TABLE Names (Id INTEGER PRIMARY KEY, Name TEXT)");
    // The names come in pairs that only a literal match tells apart: "0%" read as a pattern would
    // also find "500 off", and "A_B" would also find "axb". The values are bound, so "it''s" is
    // stored with both its quotes.
    for (const char *name : {"50% off", "500 off", "a_b", "axb", "O'Brien", "Obrien", "it''s"})
        ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO Names (Name) VALUES (?)"),
                             {QString::fromLatin1(name)}));
    RecordSet rs;
    ASSERT_TRUE(rs.open(mDb, QStringLiteral("SELECT * FROM Names ORDER BY Id")));

    struct Case
    {
        Criteria criteria;
        QStringList names;
    };
    const Case cases[] = {
        {Criteria::contains(QStringLiteral("Name"), QStringLiteral("0%")), list({"50% off"})},
        {Criteria::contains(QStringLiteral("Name"), QStringLiteral("A_B")), list({"a_b"})},
        {Criteria::contains(QStringLiteral("Name"), QStringLiteral("'")),
         list({"O'Brien", "it''s"})},
        {Criteria::startsWith(QStringLiteral("Name"), QStringLiteral("o'b")), list({"O'Brien"})},
        {Criteria::startsWith(QStringLiteral("Name"), QStringLiteral("%")), list({})},
        {Criteria::equals(QStringLiteral("Name"), QStringLiteral("o'brien")), list({"O'Brien"})},
        {Criteria::equals(QStringLiteral("Name"), QStringLiteral("it''s")), list({"it''s"})},
        {Criteria::contains(QStringLiteral("Name"), QStringLiteral("off"))
             && Criteria::startsWith(QStringLiteral("Name"), QStringLiteral("5")),
         list({"50% off", "500 off"})},
        {Criteria::equals(QStringLiteral("Name"), QStringLiteral("axb"))
             || Criteria::equals(QStringLiteral("Name"), QStringLiteral("Obrien")),
         list({"axb", "Obrien"})},
    };
    for (const Case &c : cases) {
        rs.setFilter(c.criteria);
        EXPECT_EQ(column(rs, "Name"), c.names);
    }
    // The same pattern characters as a parsed LIKE are wildcards.
    rs.setFilter(Criteria::parse(QStringLiteral("Name like 'a_b'")));
    EXPECT_EQ(column(rs, "Name"), list({"a_b", "axb"}));
    // In a parsed criterion a doubled quote inside a text is one quote, so this looks for O'Brien.
    // Criteria::equals above took the same doubling as two characters.
    rs.setFilter(Criteria::parse(QStringLiteral("Name = 'O''Brien'")));
    EXPECT_EQ(column(rs, "Name"), list({"O'Brien"}));
}

// Positions count from 1, and 0 means that the cursor is on no row. Only an empty record set is at
// both ends at once; with rows in it, BOF lies before the first one and EOF after the last.
TEST_F(RecordSetTest, CursorKeepsBofAndEofApart)
{
    RecordSet empty;
    ASSERT_TRUE(empty.open(mDb, QStringLiteral("SELECT * FROM Acc WHERE 0")));
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.absolutePosition(), 0);

    RecordSet rs = openAcc();
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 5);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.moveNext(); // stays at EOF
    // One step back reaches the last row although moveNext() was called twice, so the second call
    // must not have gone any further than EOF.
    rs.movePrevious();
    EXPECT_EQ(rs.value(QStringLiteral("AccCode")).toString(), QStringLiteral("20001002"));
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    // From BOF one step forward lands on the first row, not on the second.
    rs.moveNext();
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.value(QStringLiteral("AccCode")).toString(), QStringLiteral("12001003"));
}

// A search tests the current row first and then walks on in its direction without wrapping round.
// When it fails, the cursor is left at EOF or, going backwards, at BOF, so a caller that wants to
// search again must first move to a row.
TEST_F(RecordSetTest, FindSearchesFromTheCurrentRow)
{
    RecordSet rs = openAcc();
    EXPECT_TRUE(rs.find(QStringLiteral("AccCode = 12001003")));
    EXPECT_EQ(rs.value(QStringLiteral("accname")).toString(), QStringLiteral("Apple Traders"));

    // From the third row forward, an earlier row is not found: the search ends past the last row.
    EXPECT_FALSE(rs.find(QStringLiteral("AccCode = 12001001")));
    EXPECT_TRUE(rs.eof());

    rs.moveLast();
    // The second argument is the number of rows to skip before testing, the third is false for a
    // backward search. From row 5 this walks back to row 1.
    EXPECT_TRUE(rs.find(QStringLiteral("AccCode = 12001001"), 0, false));
    EXPECT_EQ(rs.absolutePosition(), 1);
    // Starting on row 1 and skipping it, nothing is left to test, and the search ends before the
    // first row.
    EXPECT_FALSE(rs.find(QStringLiteral("AccCode = 20001001"), 1, false));
    EXPECT_TRUE(rs.bof());

    // skip = 1 leaves the current match behind and finds the next one.
    rs.moveFirst();
    const Criteria startsWith1 =
        Criteria::startsWith(QStringLiteral("AccCode"), QStringLiteral("1"));
    EXPECT_TRUE(rs.find(startsWith1));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_TRUE(rs.find(startsWith1, 1));
    EXPECT_EQ(rs.absolutePosition(), 2);

    rs.moveLast();
    // The last row itself is tested and does not match, so the search runs straight off the end.
    EXPECT_FALSE(rs.find(QStringLiteral("AccCode = 99")));
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordSetTest, SortIsStableNumericCaseInsensitiveAndNullFirst)
{
    RecordSet rs = openAcc();
    // As numbers the order is 100.5, 10, 9, -3, with the null last because descending reverses
    // "null first". Compared as text, 9 would come before both 100.5 and 10.
    rs.setSort(QStringLiteral("Balance DESC"));
    EXPECT_EQ(column(rs, "AccCode"),
              list({"20001001", "12001001", "12001002", "20001002", "12001003"}));
    // Null sorts before the empty text, and "bank" before "Cash in hand"; by bytes the capital C
    // would come first.
    rs.setSort(QStringLiteral("AccName"));
    EXPECT_EQ(column(rs, "AccName"), list({"<null>", "", "Apple Traders", "bank", "Cash in hand"}));
    rs.setSort(QStringLiteral("Acc.AccName DESC, AccCode"));
    EXPECT_EQ(column(rs, "AccName"), list({"Cash in hand", "bank", "Apple Traders", "", "<null>"}));
    EXPECT_EQ(rs.sort(), QStringLiteral("Acc.AccName DESC, AccCode"));

    // Equal keys keep the query's order.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Acc SET Balance = 1")));
    // The UPDATE went past the record set, so its rows still hold the old balances until they are
    // read again. Requery also drops the sort, which is why it is set anew below.
    ASSERT_TRUE(rs.requery());
    // With every balance at 1, a descending sort made by turning an ascending one round would list
    // 20001002 first. The codes must stay in rising order.
    rs.setSort(QStringLiteral("Balance desc"));
    EXPECT_EQ(column(rs, "AccCode"),
              list({"12001001", "12001002", "12001003", "20001001", "20001002"}));
}

// A bookmark names a row and not a position: the one taken at position 2 still finds "bank" under
// another sort and filter, and again once both are removed.
TEST_F(RecordSetTest, SortAndFilterCombineAndBookmarksSurviveThem)
{
    RecordSet rs = openAcc();
    ASSERT_TRUE(rs.find(QStringLiteral("AccCode = 12001002")));
    const RecordSet::Bookmark bank = rs.bookmark();

    rs.setSort(QStringLiteral("Balance"));
    EXPECT_EQ(rs.value(QStringLiteral("AccCode")).toString(),
              QStringLiteral("12001002")); // sort keeps the row
    rs.setFilter(Criteria::parse(QStringLiteral("AccCode like '1%'")));
    // By balance the order is null, -3, 9, 10, 100.5; the filter takes out -3 and 100.5, the two
    // accounts that begin with 2, which leaves 12001003, 12001002, 12001001.
    EXPECT_EQ(column(rs, "AccCode"), list({"12001003", "12001002", "12001001"}));
    EXPECT_EQ(rs.absolutePosition(), 1); // a filter starts at the first row
    ASSERT_TRUE(rs.setBookmark(bank));
    EXPECT_EQ(rs.value(QStringLiteral("AccName")).toString(), QStringLiteral("bank"));

    rs.setFilter(Criteria::parse(QStringLiteral("AccCode like '2%'")));
    EXPECT_FALSE(rs.setBookmark(bank)); // hidden by the filter
    rs.clearFilter();
    // An empty sort goes back to the order of the query, so the bookmarked row is at position 2
    // again.
    rs.setSort(QString());
    EXPECT_EQ(column(rs, "AccCode"),
              list({"12001001", "12001002", "12001003", "20001001", "20001002"}));
    ASSERT_TRUE(rs.setBookmark(bank));
    EXPECT_EQ(rs.absolutePosition(), 2);
}

// Clones share the rows and their pending edits, while the cursor and the sort are each clone's
// own. Copying a RecordSet object gives no second cursor, so code that walks rows without
// disturbing its caller needs clone().
TEST_F(RecordSetTest, CloneSharesRowsButNotTheCursor)
{
    RecordSet rs = openAcc(LockType::BatchOptimistic);
    rs.setSort(QStringLiteral("AccCode DESC"));
    rs.moveLast();
    RecordSet copy = rs.clone();
    EXPECT_EQ(copy.absolutePosition(), 1); // a clone starts at its first row, in the same order
    EXPECT_EQ(copy.value(QStringLiteral("AccCode")).toString(), QStringLiteral("20001002"));

    copy.setSort(QString());
    EXPECT_EQ(copy.value(QStringLiteral("AccCode")).toString(),
              QStringLiteral("20001002")); // sorting keeps the row
    copy.moveFirst();
    // The copy is back in the query's order, so its second row is 12001002, while rs is still
    // descending and rests on 12001001 at position 5.
    copy.moveNext();
    copy.setValue(QStringLiteral("AccName"), QStringLiteral("Bank account"));
    EXPECT_EQ(rs.absolutePosition(), 5); // the original did not move
    rs.moveFirst();
    ASSERT_TRUE(rs.find(QStringLiteral("AccCode = 12001002")));
    EXPECT_EQ(rs.value(QStringLiteral("AccName")).toString(), QStringLiteral("Bank account"));
    // The edit made through the copy marks the shared row itself as changed, so rs reports it too.
    EXPECT_EQ(rs.state(), RowState::Changed);

    // A row added through one is seen by the other; a copy of the handle is the same cursor.
    rs.addNew();
    EXPECT_EQ(copy.recordCount(), 6);
    RecordSet handle = rs;
    handle.moveFirst();
    EXPECT_EQ(rs.absolutePosition(), 1);
}

// Empty text and null must stay different on the way in and on the way out.
// QString(QLatin1String("")) is used since it is empty but not null; a default QString is a null
// one, which Qt's SQL layer can bind as NULL.
TEST_F(RecordSetTest, NullStaysApartFromEmptyText)
{
    RecordSet rs = openAcc(LockType::Optimistic);
    ASSERT_TRUE(rs.find(QStringLiteral("AccCode = 20001001")));
    // This check does the telling apart: in Qt a null and an empty QString compare equal, so the
    // next line alone would pass for both.
    EXPECT_FALSE(rs.value(QStringLiteral("AccName")).isNull());
    EXPECT_EQ(rs.value(QStringLiteral("AccName")).toString(), QString());
    EXPECT_TRUE(rs.value(QStringLiteral("Opened")).isNull());

    ASSERT_TRUE(
        rs.addNew({QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Opened")},
                  {QStringLiteral("30001001"), QString(QLatin1String("")), QVariant()}, &mError))
        << qPrintable(mError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Acc WHERE AccCode = '30001001' AND AccName = '' AND "
                     "Opened IS NULL")
                  .toInt(),
              1);

    // addNew() left the cursor on the new row, so this changes 30001001, swapping which of its two
    // fields is null and which is empty.
    ASSERT_TRUE(rs.update({QStringLiteral("AccName"), QStringLiteral("Opened")},
                          {QVariant(), QString(QLatin1String(""))}, &mError));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Acc WHERE AccCode = '30001001' AND AccName IS NULL AND "
                     "Opened = ''")
                  .toInt(),
              1);
}

// With an optimistic lock, addNew() and update() given fields and values write to the file before
// they return. A plain setValue() and an addNew() without fields only change memory until update()
// is called.
TEST_F(RecordSetTest, OptimisticEditsWriteAtOnce)
{
    RecordSet rs = openLines(LockType::Optimistic);
    // Serial is handed over as null so that the file assigns it; the record set must then fetch
    // the number, or the row could not be found again for a later update.
    ASSERT_TRUE(rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode"),
                           QStringLiteral("Qty"), QStringLiteral("Serial")},
                          {1, QStringLiteral("A3"), 2.5, QVariant()}, &mError))
        << qPrintable(mError);
    const qlonglong serial = scalar("SELECT Serial FROM Lines WHERE ItemCode = 'A3'").toLongLong();
    EXPECT_EQ(rs.value(QStringLiteral("Serial")).toLongLong(), serial); // read back from the insert
    EXPECT_EQ(serial, 4);
    EXPECT_EQ(rs.state(), RowState::Unchanged);
    // Note was not among the fields given. Writing it as null would have overridden the column's
    // default.
    EXPECT_EQ(scalar("SELECT Note FROM Lines WHERE Serial = 4").toString(),
              QStringLiteral("none")); // default kept

    rs.moveFirst();
    ASSERT_TRUE(rs.update({QStringLiteral("Qty"), QStringLiteral("ItemCode")},
                          {8, QStringLiteral("A1x")}, &mError));
    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE ItemCode = 'A1x'").toDouble(), 8.0);
    // After a write the original value follows the stored one, so the row counts as unchanged.
    EXPECT_EQ(rs.originalValue(QStringLiteral("Qty")).toDouble(), 8.0);

    rs.setValue(QStringLiteral("Qty"), 9);
    EXPECT_EQ(rs.state(), RowState::Changed);
    ASSERT_TRUE(rs.update(&mError));
    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE Serial = 1").toDouble(), 9.0);

    // A blank row is written by update().
    rs.addNew();
    rs.setValue(QStringLiteral("TranNo"), 1);
    rs.setValue(QStringLiteral("ItemCode"), QStringLiteral("A4"));
    ASSERT_TRUE(rs.update(&mError)) << qPrintable(mError);
    EXPECT_EQ(rs.value(QStringLiteral("Serial")).toLongLong(), 5);

    rs.moveFirst();
    ASSERT_TRUE(rs.deleteCurrent(&mError));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE Serial = 1").toInt(), 0);
    // Two rows at the start, two added and one deleted leave three: A2, A3 and A4. The cursor
    // stays where A1 was, so the next step must reach A2 and not pass over it.
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveNext(); // the row after the deleted one
    EXPECT_EQ(rs.value(QStringLiteral("ItemCode")).toString(), QStringLiteral("A2"));
}

// When the file refuses a write, the values in memory, the row count, the cursor and the row's
// state must be as before the call, and the error text must be filled.
TEST_F(RecordSetTest, FailedOptimisticWritesLeaveTheRowsAsTheyWere)
{
    RecordSet rs = openLines(LockType::Optimistic);
    rs.moveLast();
    QString error;
    EXPECT_FALSE(rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                           {1, QStringLiteral("a1")}, &error));
    EXPECT_FALSE(error.isEmpty()); // unique item code, regardless of case
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("ItemCode")).toString(), QStringLiteral("A2"));

    error.clear();
    EXPECT_FALSE(rs.update({QStringLiteral("ItemCode")}, {QVariant()}, &error)); // NOT NULL
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rs.value(QStringLiteral("ItemCode")).toString(), QStringLiteral("A2"));
    EXPECT_EQ(rs.state(), RowState::Unchanged);

    // A row deleted behind the record set's back cannot be updated, and says so.
    run("DELETE FROM Lines WHERE ItemCode = 'A2'");
    error.clear();
    // In SQL an UPDATE that finds no row is no error, so success of the statement alone does not
    // prove that the change was stored.
    EXPECT_FALSE(rs.update({QStringLiteral("Qty")}, {1}, &error));
    EXPECT_FALSE(error.isEmpty());

    RecordSet readOnly = openAcc();
    EXPECT_FALSE(readOnly.update({QStringLiteral("AccName")}, {QStringLiteral("x")}, &error));
    EXPECT_FALSE(readOnly.deleteCurrent(&error));
}

// Under a batch lock, changes, deletions and additions gather in memory until updateBatch() writes
// them together.
TEST_F(RecordSetTest, UpdateBatchWritesExactlyThePendingRows)
{
    RecordSet rs = openLines(LockType::BatchOptimistic);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    rs.setValue(QStringLiteral("Qty"), 50); // A1 changed
    rs.moveNext();
    ASSERT_TRUE(rs.deleteCurrent(&mError)); // A2 deleted
    ASSERT_TRUE(
        rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode"), QStringLiteral("Qty")},
                  {1, QStringLiteral("A3"), 3}, &mError));
    rs.addNew();
    rs.setValue(QStringLiteral("TranNo"), 1);
    rs.setValue(QStringLiteral("ItemCode"), QStringLiteral("A4"));
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines").toInt(), 3); // nothing written yet

    // Changed in the file by someone else: a row the batch does not touch keeps that change.
    run("UPDATE Lines SET Qty = 70 WHERE ItemCode = 'B1'");
    ASSERT_TRUE(rs.updateBatch(&mError)) << qPrintable(mError);

    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE ItemCode = 'A1'").toDouble(), 50.0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE ItemCode = 'A2'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE ItemCode = 'B1'").toDouble(), 70.0);
    // Three lines, less A2, plus A3 and A4.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines").toInt(), 4);
    EXPECT_FALSE(rs.hasPendingChanges());

    QStringList serials;
    for (const QString &code : {QStringLiteral("A3"), QStringLiteral("A4")}) {
        // find() only looks forward from the current row, so each search starts again from the
        // first one.
        rs.moveFirst();
        ASSERT_TRUE(rs.find(Criteria::equals(QStringLiteral("ItemCode"), code)));
        EXPECT_EQ(rs.state(), RowState::Unchanged);
        // The serials assigned by the file are read back as both the current and the original
        // value; a difference would make the new row look changed.
        EXPECT_EQ(rs.value(QStringLiteral("Serial")), rs.originalValue(QStringLiteral("Serial")));
        EXPECT_EQ(rs.value(QStringLiteral("Serial")).toLongLong(),
                  scalar("SELECT Serial FROM Lines WHERE ItemCode = ?", {code}).toLongLong());
    }
    EXPECT_EQ(column(rs, "ItemCode"), list({"A1", "A3", "A4"}));

    // Nothing pending: a second batch writes nothing.
    run("UPDATE Lines SET Qty = 71 WHERE ItemCode = 'A1'");
    ASSERT_TRUE(rs.updateBatch(&mError));
    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE ItemCode = 'A1'").toDouble(), 71.0);
}

// A batch is stored whole or not at all. After a failure the pending rows keep their states, new
// values and original values, so the user can correct the one at fault and save again.
TEST_F(RecordSetTest, FailedUpdateBatchWritesNothingAndKeepsThePendingRows)
{
    RecordSet rs = openLines(LockType::BatchOptimistic);
    rs.moveFirst();
    rs.setValue(QStringLiteral("Qty"), 50);
    rs.moveNext();
    ASSERT_TRUE(rs.deleteCurrent(&mError));
    ASSERT_TRUE(rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                          {1, QStringLiteral("A3")}, &mError));
    // Collides with B1 of document 2, which this record set does not hold, so only the file can
    // notice it, after the other pending rows are already in the batch.
    ASSERT_TRUE(rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                          {1, QStringLiteral("b1")}, &mError));

    QString error;
    EXPECT_FALSE(rs.updateBatch(&error)); // the second insert repeats an item code
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines").toInt(), 3);
    EXPECT_EQ(scalar("SELECT Qty FROM Lines WHERE ItemCode = 'A1'").toDouble(), 5.0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE ItemCode IN ('A2') ").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE ItemCode = 'A3'").toInt(), 0);

    EXPECT_TRUE(rs.hasPendingChanges());
    // The cursor is still on the row added last, the one that was refused, and it has no serial.
    EXPECT_EQ(rs.state(), RowState::New);
    EXPECT_TRUE(rs.value(QStringLiteral("Serial")).isNull());
    rs.moveFirst();
    EXPECT_EQ(rs.state(), RowState::Changed);
    EXPECT_EQ(rs.value(QStringLiteral("Qty")).toDouble(), 50.0);
    EXPECT_EQ(rs.originalValue(QStringLiteral("Qty")).toDouble(), 5.0);
    // The deletion is still pending too: A2 is back in the file but remains hidden here.
    EXPECT_EQ(column(rs, "ItemCode"), list({"A1", "A3", "b1"}));

    // Mended, the same pending rows go through.
    rs.moveLast();
    rs.setValue(QStringLiteral("ItemCode"), QStringLiteral("A4"));
    ASSERT_TRUE(rs.updateBatch(&mError)) << qPrintable(mError);
    // B1 comes before A3 and A4 because the list goes by serial, and the new rows were inserted
    // after it. A2 is gone now.
    EXPECT_EQ(
        scalar(
            "SELECT group_concat(ItemCode, ',') FROM (SELECT ItemCode FROM Lines ORDER BY Serial)")
            .toString(),
        QStringLiteral("A1,B1,A3,A4"));
}

// Inside a transaction of the caller the batch must not commit by itself, and its failure must
// spoil the whole transaction, so that the caller cannot store half of a document.
TEST_F(RecordSetTest, UpdateBatchJoinsTheCallersTransaction)
{
    RecordSet rs = openLines(LockType::BatchOptimistic);
    ASSERT_TRUE(rs.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                          {1, QStringLiteral("A3")}, &mError));
    {
        // The transaction is never committed, so its destructor rolls it back at the end of this
        // block, along with the batch.
        Transaction outer(mDb);
        ASSERT_TRUE(rs.updateBatch(&mError)) << qPrintable(mError);
        EXPECT_TRUE(mDb.inTransaction());
        // The caller gives up: the batch goes with it.
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE ItemCode = 'A3'").toInt(), 0);

    RecordSet failing = openLines(LockType::BatchOptimistic);
    ASSERT_TRUE(failing.addNew({QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                               {1, QStringLiteral("B1")}, &mError));
    Transaction outer(mDb);
    // This valid insert has nothing to do with the batch; it is here to show that the caller's own
    // work is undone as well.
    run("INSERT INTO Lines (TranNo, ItemCode) VALUES (3, 'C1')");
    EXPECT_FALSE(failing.updateBatch());
    QString error;
    EXPECT_FALSE(outer.commit(&error)); // a failed batch fails the caller's commit too
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE ItemCode = 'C1'").toInt(), 0);
}

TEST_F(RecordSetTest, CancelBatchRestoresTheStoredRows)
{
    RecordSet rs = openLines(LockType::BatchOptimistic);
    rs.moveFirst();
    rs.setValue(QStringLiteral("Qty"), 50);
    rs.moveNext();
    ASSERT_TRUE(rs.deleteCurrent());
    rs.addNew();
    // Undoes each kind of pending edit: the quantity returns to 5, the deleted A2 reappears and
    // the blank row vanishes.
    rs.cancelBatch();
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(column(rs, "ItemCode"), list({"A1", "A2"}));
    EXPECT_EQ(column(rs, "Qty"), list({"5", "6"}));
}

// A deleted row stays current, in the state Deleted, until the cursor moves. Were the cursor to
// advance on deletion, the loop's moveNext() would jump from A1 over A2 and leave it in the file.
TEST_F(RecordSetTest, DeletingWhileWalkingVisitsEveryRow)
{
    RecordSet rs;
    ASSERT_TRUE(rs.open(mDb, QStringLiteral("SELECT * FROM Lines ORDER BY Serial"), {},
                        LockType::BatchOptimistic));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("TranNo")).toInt() == 1) {
            ASSERT_TRUE(rs.deleteCurrent());
            EXPECT_EQ(rs.state(), RowState::Deleted);
        }
    }
    EXPECT_EQ(column(rs, "ItemCode"), list({"B1"}));
    ASSERT_TRUE(rs.updateBatch(&mError));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines").toInt(), 1);
}

// Requery keeps the SQL text and its parameter but discards the sort, the filter and the pending
// edits.
TEST_F(RecordSetTest, RequeryRunsTheSameQueryAgain)
{
    RecordSet rs = openLines(LockType::BatchOptimistic);
    rs.setSort(QStringLiteral("Qty DESC"));
    rs.setFilter(Criteria::parse(QStringLiteral("Qty > 5")));
    rs.addNew();
    run("INSERT INTO Lines (TranNo, ItemCode, Qty) VALUES (1, 'A0', 1)");
    run("INSERT INTO Lines (TranNo, ItemCode, Qty) VALUES (2, 'B2', 1)");
    ASSERT_TRUE(rs.requery(&mError));
    // A0 belongs to document 1 and comes last by serial, whereas B2 belongs to document 2 and
    // stays out. The old filter would have hidden both A1 and A0, whose quantities are 5 and 1.
    EXPECT_EQ(column(rs, "ItemCode"),
              list({"A1", "A2", "A0"})); // same parameter, no sort, no filter
    EXPECT_TRUE(rs.sort().isEmpty());
    EXPECT_FALSE(rs.hasPendingChanges());
}

TEST_F(RecordSetTest, OnlyPlainSelectsOfOneTableAreWritable)
{
    RecordSet joined;
    ASSERT_TRUE(joined.open(
        mDb,
        QStringLiteral("SELECT Lines.*, Acc.AccName FROM Lines INNER JOIN Acc ON Acc.AccCode = "
                       "Lines.ItemCode ORDER BY Serial"),
        {}, LockType::Optimistic));
    QString joinError;
    EXPECT_FALSE(joined.update({QStringLiteral("Qty")}, {1}, &joinError));
    EXPECT_FALSE(joinError.isEmpty());
    RecordSet rs;
    // One table under an alias can still be written, even with a computed column beside the stored
    // ones. The key column Serial is selected, so the row can be found in the file.
    ASSERT_TRUE(rs.open(
        mDb,
        QStringLiteral("SELECT Serial, ItemCode, Qty * 2 AS Twice FROM Lines l WHERE TranNo = 1"),
        {}, LockType::Optimistic));
    ASSERT_TRUE(rs.update({QStringLiteral("ItemCode"), QStringLiteral("Twice")},
                          {QStringLiteral("Z1"), 99}, &mError))
        << qPrintable(mError); // a column the table lacks stays in memory
    EXPECT_EQ(scalar("SELECT ItemCode FROM Lines WHERE Serial = 1").toString(),
              QStringLiteral("Z1"));
    EXPECT_EQ(rs.value(QStringLiteral("Twice")).toInt(), 99);

    RecordSet grouped;
    ASSERT_TRUE(grouped.open(
        mDb, QStringLiteral("SELECT TranNo, SUM(Qty) AS Qty FROM Lines GROUP BY TranNo"), {},
        LockType::Optimistic));
    QString error;
    EXPECT_FALSE(grouped.update({QStringLiteral("Qty")}, {1}, &error));
    EXPECT_FALSE(error.isEmpty());
    // A grouped row has no key of its own. Naming the table and the key columns makes it writable,
    // and the write reaches every row with that key: TranNo 1 matches two lines, and both get the
    // quantity 1.
    grouped.setUpdateTable(QStringLiteral("Lines"), {QStringLiteral("TranNo")});
    EXPECT_TRUE(grouped.update({QStringLiteral("Qty")}, {1}, &error)) << qPrintable(error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Lines WHERE Qty = 1").toInt(),
              2); // both lines of document 1
}

} // namespace

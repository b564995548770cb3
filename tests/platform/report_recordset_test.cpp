/*
 * Prints one three-level chart of accounts from different sources and expects the same texts. The
 * first fixture opens nested queries as a shaped record set and compares it with rows held in
 * memory. The second streams the queries and uses the shaped set as its reference, then asks for
 * chapters out of order, relates text and null keys, and checks queries before a layout. Streaming
 * depends on the order of the child rows, so the queries given to it sort by the relating column
 * first.
 */
#include "datafilefixture.h"
#include "platform/db/recordset.h"
#include "platform/report/queryrows.h"
#include "platform/report/shapedcheck.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "reportfixtures.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The chart of the memory fixture as three tables; the child queries are not restricted to
// their parents: the shaped set relates them.
class ReportOverRecordSet : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // Rows are inserted out of order on purpose, so the printed order has to come from the
        // ORDER BY of the queries. The null amount checks that an account without a value prints
        // as it does from memory.
        const QStringList statements{
            "CREATE TABLE RptTypes (TypeID INTEGER, Type TEXT)",
            "CREATE TABLE RptSubTypes (Level2ID INTEGER, TypeID INTEGER, L2AccName TEXT)",
            "CREATE TABLE RptAccounts (AccCode TEXT, Level2ID INTEGER, AccName TEXT, Amount REAL)",
            "INSERT INTO RptTypes VALUES (2, 'Liabilities'), (1, 'Assets')",
            "INSERT INTO RptSubTypes VALUES (202, 2, 'Loans'), (101, 1, 'Current Assets'), "
            "(201, 2, 'Creditors'), (102, 1, 'Fixed Assets')",
            "INSERT INTO RptAccounts VALUES ('10200001', 102, 'Building', 10000), "
            "('10100002', 101, 'Bank', -200), ('10100001', 101, 'Cash', 1500.25), "
            "('10100003', 101, 'Petty Cash', NULL)",
        };
        for (const QString &sql : statements)
            ASSERT_TRUE(mDb.exec(sql, {}, &mError)) << mError.toStdString();

        // Built from the innermost level outwards, because a parent query takes its finished child
        // query as part of its chapter. A chapter gives its name, the two columns that relate the
        // levels, and the child query.
        ShapedQuery accounts{"SELECT * FROM RptAccounts ORDER BY AccCode", {}, {}};
        ShapedQuery subTypes{"SELECT * FROM RptSubTypes ORDER BY Level2ID",
                             {},
                             {{"level3", "Level2ID", "Level2ID", accounts}}};
        ShapedQuery types{"SELECT * FROM RptTypes ORDER BY TypeID",
                          {},
                          {{"level2", "TypeID", "TypeID", subTypes}}};
        ASSERT_TRUE(openShaped(mChart, mDb, types, &mError)) << mError.toStdString();
    }

    RecordSet mChart;
};

} // namespace

TEST_F(ReportOverRecordSet, ShapedSetPrintsLikeTheSameRowsInMemory)
{
    Report fromMemory;
    defineChartReport(fromMemory);
    fromMemory.setDataSource(chartOfAccounts());
    Report fromRecordSet;
    defineChartReport(fromRecordSet);
    fromRecordSet.setDataSource(recordSetReportData(mChart));

    // There are two types, so the cursor now stands at position 2. A layout that moved this record
    // set instead of its own copy would leave it elsewhere.
    mChart.moveLast();
    const QList<ReportPage> pages = layoutReport(fromRecordSet);

    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().texts(), layoutReport(fromMemory).first().texts());
    // The report reads a clone: the record set's own cursor has not moved.
    EXPECT_EQ(mChart.absolutePosition(), 2);
}

TEST_F(ReportOverRecordSet, FilteredRecordSetPrintsItsVisibleRowsOnly)
{
    // Only Liabilities stays visible. The accounts in this fixture all belong to sub-types 101 and
    // 102, which are under Assets, so the grand total must fall to 0.00.
    mChart.setFilter(Criteria::equals("TypeID", 2));
    Report report;
    defineChartReport(report);
    report.setDataSource(recordSetReportData(mChart));

    const QStringList texts = layoutReport(report).first().texts();
    EXPECT_FALSE(texts.contains("Assets"));
    EXPECT_EQ(texts.mid(0, 2), QStringList({"2", "Liabilities"}));
    EXPECT_EQ(texts.mid(texts.size() - 3), QStringList({"Grand total", "0.00", "2"}));
}

namespace {

// The same chart streamed: each chapter's query ordered by its child column first. Orphans (a
// sub-type and an account whose parent is not printed) sort before, between and after the rows
// they would relate to, and a type has no sub-types.
class StreamedShape : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // Sorted by TypeID, the sub-types start with the null and 0 orphans and end with type 4.
        // Sorted by Level2ID, the accounts have orphans at 5, 150 and 999, around and between the
        // real keys 101, 102 and 202. A reader that moves forward must step over each of them
        // without losing the rows that follow. Capital is the type without sub-types.
        const QStringList statements{
            "CREATE TABLE RptTypes (TypeID INTEGER, Type TEXT)",
            "CREATE TABLE RptSubTypes (Level2ID INTEGER, TypeID INTEGER, L2AccName TEXT)",
            "CREATE TABLE RptAccounts (AccCode TEXT, Level2ID INTEGER, AccName TEXT, Amount REAL)",
            "INSERT INTO RptTypes VALUES (2, 'Liabilities'), (1, 'Assets'), (3, 'Capital')",
            "INSERT INTO RptSubTypes VALUES (202, 2, 'Loans'), (101, 1, 'Current Assets'), "
            "(201, 2, 'Creditors'), (102, 1, 'Fixed Assets'), (1, 0, 'Orphan'), "
            "(401, 4, 'Orphan too'), (301, NULL, 'No type')",
            "INSERT INTO RptAccounts VALUES ('10200001', 102, 'Building', 10000), "
            "('10100002', 101, 'Bank', -200), ('10100001', 101, 'Cash', 1500.25), "
            "('10100003', 101, 'Petty Cash', NULL), ('x', 150, 'Between', 7), "
            "('y', 999, 'After', 8), ('z', 5, 'Before', 9), ('20200001', 202, 'Loan', 300000)",
        };
        for (const QString &sql : statements)
            ASSERT_TRUE(mDb.exec(sql, {}, &mError)) << mError.toStdString();
    }

    // The callers choose the two child orders. A shaped set can use the plain order within a
    // parent, such as AccCode, while streaming needs the relating column in front: "Level2ID,
    // AccCode". Within one parent both give the same sequence, so the printed pages can be
    // compared.
    ShapedQuery chart(const QString &accountsOrder, const QString &subTypesOrder) const
    {
        ShapedQuery accounts{"SELECT * FROM RptAccounts ORDER BY " + accountsOrder, {}, {}};
        ShapedQuery subTypes{"SELECT * FROM RptSubTypes ORDER BY " + subTypesOrder,
                             {},
                             {{"level3", "Level2ID", "Level2ID", accounts}}};
        // The bound 3 lets all three types through; it is there so that a query with a parameter
        // is covered as well.
        return {"SELECT * FROM RptTypes WHERE TypeID <= ? ORDER BY TypeID",
                {3},
                {{"level2", "TypeID", "TypeID", subTypes}}};
    }

    // Defines a new report for each call, so that only the data source is shared between two
    // layouts.
    QList<ReportPage> printed(const QSharedPointer<ReportData> &data)
    {
        Report report;
        defineChartReport(report);
        report.setDataSource(data);
        return layoutReport(report);
    }
};

} // namespace

TEST_F(StreamedShape, PrintsTheSamePagesAsTheShapedRecordSet)
{
    RecordSet shaped;
    ASSERT_TRUE(openShaped(shaped, mDb, chart("AccCode", "Level2ID"), &mError))
        << mError.toStdString();
    const QList<ReportPage> expected = printed(recordSetReportData(shaped));
    ASSERT_FALSE(expected.isEmpty());
    // Makes sure the reference itself holds the type without sub-types and the loan under the
    // second type; otherwise two equally incomplete print-outs would compare as equal.
    EXPECT_TRUE(expected.first().texts().contains("Capital"));
    EXPECT_TRUE(expected.first().texts().contains("300,000.00"));

    const QSharedPointer<ReportData> streamed =
        shapedReportData(mDb, chart("Level2ID, AccCode", "TypeID, Level2ID"));
    const QList<ReportPage> pages = printed(streamed);
    ASSERT_EQ(pages.size(), expected.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages.at(i).texts(), expected.at(i).texts()) << "page " << i + 1;
    // Laid out again (as for the page count), it reads its queries from the start again.
    EXPECT_EQ(printed(streamed).first().texts(), expected.first().texts());
}

TEST_F(StreamedShape, ChaptersAskedOutOfOrderOrAgainReadTheirOwnRows)
{
    const QSharedPointer<ReportData> types =
        shapedReportData(mDb, chart("Level2ID, AccCode", "TypeID, Level2ID"));
    // Reads a chapter to its end. A null chapter gives an empty list, so callers that must tell
    // null from empty check the pointer themselves.
    const auto names = [](const QSharedPointer<ReportData> &rows, const QString &field) {
        QStringList read;
        for (int row = 0; rows && rows->hasRow(row); ++row)
            read << rows->value(row, field).toString();
        return read;
    };
    ASSERT_TRUE(types->hasRow(1));
    EXPECT_EQ(types->value(1, "Type"), QVariant("Liabilities"));
    // The second parent is asked for before the first, so its rows must be found past those
    // belonging to type 1.
    EXPECT_EQ(names(types->chapter(1, "level2"), "L2AccName"), QStringList({"Creditors", "Loans"}));
    // An earlier parent after a later one, the same parent twice, a parent without chapter rows.
    const QSharedPointer<ReportData> assets = types->chapter(0, "LEVEL2");
    EXPECT_EQ(names(assets, "L2AccName"), QStringList({"Current Assets", "Fixed Assets"}));
    EXPECT_EQ(names(types->chapter(0, "level2"), "L2AccName"),
              QStringList({"Current Assets", "Fixed Assets"}));
    // Uses the chapter obtained before the same parent was asked for again; the later request must
    // not spoil the earlier object. The accounts come in AccCode order, with Cash at 10100001
    // first.
    EXPECT_EQ(names(assets->chapter(0, "level3"), "AccName"),
              QStringList({"Cash", "Bank", "Petty Cash"}));
    const QSharedPointer<ReportData> capital = types->chapter(2, "level2");
    // A parent without matching rows has an empty chapter that still knows its fields, whereas an
    // unknown chapter name gives null.
    ASSERT_FALSE(capital.isNull());
    EXPECT_FALSE(capital->hasRow(0));
    EXPECT_TRUE(capital->hasField("L2AccName"));
    EXPECT_TRUE(types->chapter(0, "nosuchchapter").isNull());
    EXPECT_FALSE(types->hasRow(3));
}

TEST_F(StreamedShape, TextsRelateWithLetterCaseIgnoredAndNullsRelateToNothing)
{
    // NOCASE on both columns makes the sort order agree with the comparison. The lines come as
    // null, a0, A1, b2, B2, so the two spellings of one code stay together; a binary sort would
    // put B2 before a0 and b2 after it.
    const QStringList statements{
        "CREATE TABLE Cards (ItemCode TEXT COLLATE NOCASE, ItemName TEXT)",
        "CREATE TABLE CardLines (ItemCode TEXT COLLATE NOCASE, Qty REAL)",
        "INSERT INTO Cards VALUES ('a1', 'first'), ('B2', 'second'), (NULL, 'no code')",
        "INSERT INTO CardLines VALUES ('A1', 1), ('b2', 2), (NULL, 3), ('B2', 4), ('a0', 5)",
    };
    for (const QString &sql : statements)
        ASSERT_TRUE(mDb.exec(sql, {}, &mError)) << mError.toStdString();
    const ShapedQuery lines{"SELECT * FROM CardLines ORDER BY ItemCode, Qty", {}, {}};
    const QSharedPointer<ReportData> cards = shapedReportData(
        mDb,
        {"SELECT * FROM Cards ORDER BY ItemCode", {}, {{"lines", "ItemCode", "ItemCode", lines}}});
    QList<QStringList> quantities;
    for (int row = 0; cards->hasRow(row); ++row) {
        QStringList read;
        const QSharedPointer<ReportData> chapter = cards->chapter(row, "lines");
        for (int line = 0; chapter->hasRow(line); ++line)
            read << chapter->value(line, "Qty").toString();
        quantities << read;
    }
    // The card a1 gets the line A1, and B2 gets both b2 and B2 in Qty order. The line with a null
    // code is not given to the null card, and a0 matches no card.
    EXPECT_EQ(quantities, (QList<QStringList>{{}, {"1"}, {"2", "4"}})); // the null code first
}

// A streamed print-out refuses before its layout when one of its queries cannot run, at any
// depth, with the engine's text; a query that runs is only started, never read through.
TEST_F(StreamedShape, QueriesThatCannotRunAreToldBeforeTheLayout)
{
    EXPECT_TRUE(shapedQueryRuns(mDb, chart("Level2ID, AccCode", "TypeID, Level2ID"), &mError))
        << mError.toStdString();

    ShapedQuery broken = chart("Level2ID, AccCode", "TypeID, Level2ID");
    // The accounts query is two levels below the top, so the check has to go through nested
    // chapters to find it.
    broken.chapters[0].child.chapters[0].child.sql =
        "SELECT * FROM NoSuchAccounts ORDER BY AccCode";
    // Cleared so that the text tested below can only come from this call.
    mError.clear();
    EXPECT_FALSE(shapedQueryRuns(mDb, broken, &mError));
    EXPECT_TRUE(mError.contains("NoSuchAccounts")) << mError.toStdString();

    // An endless query is only started: none of its rows is read.
    const ShapedQuery slow{"WITH RECURSIVE N(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM N) "
                           "SELECT x FROM N ORDER BY x",
                           {},
                           {}};
    EXPECT_TRUE(shapedQueryRuns(mDb, slow, &mError)) << mError.toStdString();
}

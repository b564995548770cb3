#include "datafilefixture.h"
#include "platform/db/recordset.h"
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

    mChart.moveLast();
    const QList<ReportPage> pages = layoutReport(fromRecordSet);

    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().texts(), layoutReport(fromMemory).first().texts());
    // The report reads a clone: the record set's own cursor has not moved.
    EXPECT_EQ(mChart.absolutePosition(), 2);
}

TEST_F(ReportOverRecordSet, FilteredRecordSetPrintsItsVisibleRowsOnly)
{
    mChart.setFilter(Criteria::equals("TypeID", 2));
    Report report;
    defineChartReport(report);
    report.setDataSource(recordSetReportData(mChart));

    const QStringList texts = layoutReport(report).first().texts();
    EXPECT_FALSE(texts.contains("Assets"));
    EXPECT_EQ(texts.mid(0, 2), QStringList({"2", "Liabilities"}));
    EXPECT_EQ(texts.mid(texts.size() - 3), QStringList({"Grand total", "0.00", "2"}));
}

/*
 * Checks two ways of reading one large query: by pages for a grid, and as a forward stream for
 * reports and exports. The fixture fills a table whose numbers run from 1 to Rows, and the shared
 * query returns them in descending order. Row r must therefore hold N = Rows - r, which lets the
 * tests work out the expected value of a row from its index alone.
 */
#include "datafilefixture.h"

#include "platform/report/queryrows.h"
#include "platform/report/reportdata.h"
#include "platform/ui/pagedquerymodel.h"

namespace meridex {
namespace {

class ReportPaging : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("CREATE TABLE Numbers (N INTEGER PRIMARY KEY, Twice INTEGER)")));
        // The recursion stops once i reaches the bound value, so the last number inserted is Rows
        // itself.
        ASSERT_TRUE(mDb.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Numbers SELECT i, 2 * i FROM n"),
            {Rows}));
    }

    static constexpr int Rows = 5000;
    const ReportQuery mQuery{
        QStringLiteral("SELECT N, Twice FROM Numbers WHERE N > ?"), {0}, QStringLiteral("N DESC")};
};

// However far the grid is scrolled, the model holds a few pages; each row is the query's row.
TEST_F(ReportPaging, GridReadsPagesAsTheyAreShownAndHoldsAFew)
{
    GridColumn number;
    number.caption = QStringLiteral("N");
    number.field = QStringLiteral("N");
    PagedQueryModel model({number});
    model.setQuery(mDb, mQuery, Rows);
    EXPECT_EQ(model.rowCount(), Rows);
    EXPECT_EQ(model.pagesRead(), 0) << "nothing is read before it is shown";
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("5000"));
    // The last row holds N = 1, so Twice is 2. The field is no grid column and is asked for in
    // another letter case, yet it must be found.
    EXPECT_EQ(model.value(Rows - 1, QStringLiteral("twice")).toInt(), 2);
    // The first and last rows lie on different pages, so two reads are enough and the rows between
    // stay unread.
    EXPECT_EQ(model.pagesRead(), 2);
    for (int row = 0; row < Rows; row += 37)
        ASSERT_EQ(model.value(row, QStringLiteral("N")).toInt(), Rows - row) << row;
    EXPECT_LE(model.pagesHeld(), PagedQueryModel::PagesHeld);
    EXPECT_FALSE(model.value(Rows, QStringLiteral("N")).isValid());
    EXPECT_FALSE(model.value(0, QStringLiteral("Nothing")).isValid());

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.pagesHeld(), 0);
}

// A streamed source reads forward and starts again for an earlier row (the layout's second pass).
TEST_F(ReportPaging, StreamedRowsReadForwardAndStartAgain)
{
    const QSharedPointer<ReportData> rows = queryReportData(mDb, mQuery);
    for (int pass = 0; pass < 2; ++pass) {
        int count = 0;
        for (int row = 0; rows->hasRow(row); ++row, ++count)
            ASSERT_EQ(rows->value(row, QStringLiteral("n")).toInt(), Rows - row);
        EXPECT_EQ(count, Rows);
    }
    EXPECT_TRUE(rows->hasField(QStringLiteral("TWICE")));
    // A query that cannot run gives a source without rows, not a null pointer.
    EXPECT_FALSE(
        queryReportData(mDb, {QStringLiteral("SELECT Nothing FROM Nowhere"), {}, {}})->hasRow(0));

    QVariantList values;
    QString error;
    // Values come in the order of the requested fields: the first row has N = 5000, so Twice is
    // 10000, and the unknown field leaves an invalid value in its place.
    ExportRowSource source =
        queryExportRows(mDb, mQuery, {QStringLiteral("Twice"), QStringLiteral("None")});
    ASSERT_TRUE(source(values, &error));
    EXPECT_EQ(values, (QVariantList{10000, QVariant()}));
    // Creating the source reports nothing; the failure shows when a row is asked for.
    ExportRowSource failing =
        queryExportRows(mDb, {QStringLiteral("SELECT Nothing FROM Nowhere"), {}, {}}, {});
    EXPECT_FALSE(failing(values, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace meridex

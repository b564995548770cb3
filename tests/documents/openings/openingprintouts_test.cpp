/*
 * Runs the queries behind the two opening-balance print-outs against a small data file and
 * compares the rows they give, as text. Each test adds lines to the opening document, opens the
 * query for that document, and walks from the group rows down through their named chapters to the
 * detail rows. Lists are compared whole, so the order of the rows is checked along with their
 * content.
 */
#include "openingsdata.h"

#include "documents/openings/openingprintouts.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

class OpeningPrintOutsTest : public OpeningsData
{
protected:
    RecordSet open(const ShapedQuery &query)
    {
        // A query that fails is reported here but the set is still returned, so the test goes on
        // and its comparisons fail too.
        RecordSet rows;
        EXPECT_TRUE(openShaped(rows, mDb, query, &mError)) << mError.toStdString();
        return rows;
    }

    // Each row of rows as "field=value ..." of the fields given.
    static QStringList texts(RecordSet rows, const QStringList &fields)
    {
        QStringList out;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QStringList row;
            for (const QString &field : fields)
                row << rows.value(field).toString();
            out << row.join(u' ');
        }
        return out;
    }
};

TEST_F(OpeningPrintOutsTest, AccountsAreGroupedByMainTypeAndSubTypeWithTheirSide)
{
    const qint64 tranNo = opening();
    accountLine(tranNo, 10001001, 300.0, {});
    accountLine(tranNo, Customer, 200.0, {});
    accountLine(tranNo, Customer, 50.0, {});
    // The net of both lines decides the side: 700 credit less 200 debit leaves 500, printed as
    // Credit.
    accountLine(tranNo, Supplier, {}, 700.0);
    accountLine(tranNo, Supplier, 200.0, {});
    // An account whose main type is missing belongs to no group.
    add(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {99901001, QStringLiteral("Stray"), 999, 99901});
    accountLine(tranNo, 99901001, 40.0, {});

    RecordSet types = open(OpeningPrintOuts::accountsData({Year, Company}, tranNo));
    EXPECT_EQ(texts(types, {"Level1ID", "Type", "Bal", "Status"}),
              (QStringList{QStringLiteral("100 Cash 300 Debit"),
                           QStringLiteral("120 Customers 250 Debit"),
                           QStringLiteral("210 Suppliers 500 Credit")}));
    // A chapter holds the rows under the row the cursor stands on, so the cursor goes to the
    // second group, 120 Customers, before it is taken.
    types.moveFirst();
    types.moveNext();
    RecordSet subTypes = types.chapter(QStringLiteral("level2"));
    EXPECT_EQ(texts(subTypes, {"Level2ID", "L2AccName", "Bal", "Status"}),
              QStringList{QStringLiteral("12001 Trade Debtors 250 Debit")});
    // An account on two lines prints twice.
    subTypes.moveFirst();
    EXPECT_EQ(texts(subTypes.chapter(QStringLiteral("level3")), {"AccCode", "Debit"}),
              (QStringList{QStringLiteral("12001002 200"), QStringLiteral("12001002 50")}));
}

TEST_F(OpeningPrintOutsTest, StockIsGroupedByCategoryAtOneLocation)
{
    const qint64 tranNo = opening();
    const QStringList columns = {"TranNo", "ItemCode",  "ItemName",  "StockIn",
                                 "Rate",   "ItemValue", "LocationID"};
    // 101002 is added before 101001, yet the print-out lists 101001 first.
    add(QStringLiteral("StockFlow"), columns,
        {tranNo, QStringLiteral("101002"), QStringLiteral("Blue"), 2.0, 20.0, 40.0, MainStore});
    add(QStringLiteral("StockFlow"), columns,
        {tranNo, QStringLiteral("101001"), QStringLiteral("White"), 10.0, 5.0, -1250.0, MainStore});
    // No StockLevel3 row has this code, so the line has no category to stand under and is left
    // out.
    add(QStringLiteral("StockFlow"), columns,
        {tranNo, QStringLiteral("GONE"), QStringLiteral("Removed"), 1.0, 1.0, 1.0, MainStore});
    add(QStringLiteral("StockFlow"), columns,
        {tranNo, QStringLiteral("101001"), QStringLiteral("White"), 3.0, 5.0, 15.0, SecondStore});

    RecordSet categories = open(OpeningPrintOuts::stockData({Year, Company}, tranNo, MainStore));
    EXPECT_EQ(texts(categories, {"CatID", "CatName"}), QStringList{QStringLiteral("1 Goods")});
    categories.moveFirst();
    EXPECT_EQ(
        texts(categories.chapter(QStringLiteral("level3")), {"ItemCode", "StockIn", "ItemValue"}),
        (QStringList{QStringLiteral("101001 10 -1250"), QStringLiteral("101002 2 40")}));
}

} // namespace

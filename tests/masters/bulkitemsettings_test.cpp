/*
 * Checks the bulk editing of item settings in two layers. The plain tests pass values straight to
 * the functions that accept a cell, check a command's input or compute the new value. The
 * BulkQueries tests fill a small catalogue and run the SQL that query() builds for a kind of
 * setting and a filter, comparing the item codes that come back. A check returns its message, or
 * nothing when the input is fine.
 */
#include "cataloguefixture.h"

#include "masters/bulkitemsettings.h"

#include <QSqlQuery>

using namespace meridex;
using namespace meridex::BulkItemSettings;
using meridex::test::CatalogueFixture;

namespace {

TEST(BulkItemSettings, CellValuesWithinTheirLimits)
{
    const Column limited = definition(Kind::Prices).columns.at(3);
    const Column unlimited = definition(Kind::Taxes).columns.at(2);
    // The two columns are picked by position, so their flags are confirmed first. If the columns
    // were reordered, the cases below would otherwise test the wrong kind of cell.
    ASSERT_TRUE(limited.editable && limited.limited);
    ASSERT_TRUE(unlimited.editable && !unlimited.limited);
    struct Case
    {
        const char *text;
        bool limitedOk;
        bool unlimitedOk;
    };
    // The bound lies between 99999999 and 100000000 and applies to the limited column only.
    // Negative numbers pass in both columns, while empty text and letters fail in both.
    const Case cases[] = {
        {"99999999", true, true}, {"100000000", false, true}, {"-1", true, true},
        {"", false, false},       {"abc", false, false},      {"12.5", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(acceptCell(limited, QString::fromLatin1(c.text)).has_value(), c.limitedOk)
            << c.text;
        EXPECT_EQ(acceptCell(unlimited, QString::fromLatin1(c.text)).has_value(), c.unlimitedOk)
            << c.text;
    }
    for (Kind kind : {Kind::Prices, Kind::Taxes, Kind::ReorderLevels, Kind::Valuation})
        for (int i = 0; i < 2; ++i) // code and name are never editable
            EXPECT_FALSE(definition(kind).columns.at(i).editable);
    for (const Column &c : definition(Kind::Valuation).columns)
        EXPECT_FALSE(c.editable);
}

TEST(BulkItemSettings, CommandsAndTheirChecks)
{
    EXPECT_EQ(checkMargin(QStringLiteral("x")), QStringLiteral("Enter profit margin in numeric."));
    EXPECT_EQ(checkMargin({}), QStringLiteral("Enter profit margin in numeric."));
    EXPECT_FALSE(checkMargin(QStringLiteral("-5")));
    // The margin is a percentage added to the cost: 80 with 25 gives 80 * 1.25 = 100. A negative
    // margin lowers the price, so 100 with -5 gives 95.
    EXPECT_DOUBLE_EQ(sellingPriceWithMargin(80.0, 25).toDouble(), 100);
    EXPECT_DOUBLE_EQ(sellingPriceWithMargin(80.0, 0).toDouble(), 80);
    EXPECT_DOUBLE_EQ(sellingPriceWithMargin(100.0, -5).toDouble(), 95);
    // Without a cost there is nothing to add a margin to, so the price stays null rather than
    // becoming 0.
    EXPECT_TRUE(sellingPriceWithMargin(QVariant(), 25).isNull());

    // The upper bound is exclusive: 100 itself is refused and 99.5 passes.
    EXPECT_EQ(checkTaxRate(QStringLiteral("100")),
              QStringLiteral("G.S.T. rate must be smaller than 100%."));
    EXPECT_EQ(checkTaxRate(QStringLiteral("ab")), QStringLiteral("Enter G.S.T. rate in numeric."));
    EXPECT_FALSE(checkTaxRate(QStringLiteral("99.5")));

    EXPECT_EQ(flippedValuation(1).toInt(), 0);
    EXPECT_EQ(flippedValuation(0).toInt(), 1);
    // An unset valuation has no opposite, so it stays null and its text is empty.
    EXPECT_TRUE(flippedValuation(QVariant()).isNull());
    EXPECT_EQ(valuationText(1), QStringLiteral("Weighted Average Cost"));
    EXPECT_EQ(valuationText(0), QStringLiteral("Manual Cost"));
    EXPECT_EQ(valuationText(QVariant()), QString());
}

// Fills the catalogue the queries run on: three stock items under two categories, and one service
// that the lists must leave out.
class BulkQueries : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        addCategory(QStringLiteral("B"), QStringLiteral("Bolts"));
        addSubCategory(QStringLiteral("B01"), QStringLiteral("Hex"), QStringLiteral("B"));
        addCategory(QStringLiteral("N"), QStringLiteral("Nuts"));
        addSubCategory(QStringLiteral("N01"), QStringLiteral("Wing"), QStringLiteral("N"));
        addCategory(QStringLiteral("Service"), QStringLiteral("Services"));
        addSubCategory(QStringLiteral("S1"), QStringLiteral("Fitting"), QStringLiteral("Service"));
        mBrand = addBrand(QStringLiteral("Acme"));
        // The items go in out of code order, so a sorted result has to come from the query and not
        // from the order of insertion.
        addItem(QStringLiteral("N010001"), QStringLiteral("Wing nut"), QStringLiteral("N01"),
                mBrand);
        // The only item with brand 1; the others carry mBrand, which gives the brand filter two
        // distinct groups to separate.
        addItem(QStringLiteral("B010002"), QStringLiteral("Hex bolt"), QStringLiteral("B01"), 1, 0,
                true);
        addItem(QStringLiteral("B010001"), QStringLiteral("Hex bolt small"), QStringLiteral("B01"),
                mBrand);
        addItem(QStringLiteral("SV1"), QStringLiteral("Fitting"), QStringLiteral("S1"), mBrand);
    }
    // Runs the query with its bound values and collects the first column, which holds the item
    // code. A query that failed is not active and is reported here, so it cannot pass for an empty
    // list.
    QStringList codes(Kind kind, Filter filter, const QVariant &value = {})
    {
        const BoundQuery q = query(kind, filter, value);
        QSqlQuery rows = mDb.query(q.sql, q.params);
        EXPECT_TRUE(rows.isActive());
        QStringList result;
        while (rows.next())
            result << rows.value(0).toString();
        return result;
    }
    qint64 mBrand = 0;
};

TEST_F(BulkQueries, ListStockItemsOfTheFilterInCodeOrder)
{
    for (Kind kind : {Kind::Prices, Kind::Taxes, Kind::ReorderLevels, Kind::Valuation}) {
        EXPECT_EQ(codes(kind, Filter::AllItems), (QStringList{"B010001", "B010002", "N010001"}));
        // The category was stored as "B", so the filter has to ignore case.
        EXPECT_EQ(codes(kind, Filter::Category, QStringLiteral("b")),
                  (QStringList{"B010001", "B010002"}));
        EXPECT_EQ(codes(kind, Filter::Brand, mBrand), (QStringList{"B010001", "N010001"}));
        EXPECT_EQ(codes(kind, Filter::Brand, 1), (QStringList{"B010002"}));
        // SV1 does belong to this category, yet it stays out even when its category is asked for
        // by name.
        EXPECT_TRUE(codes(kind, Filter::Category, QStringLiteral("Service")).isEmpty());
        // As a LIKE pattern "_" would match the one-letter categories B and N. The empty result
        // shows that it is compared as a plain character.
        EXPECT_TRUE(codes(kind, Filter::Category, QStringLiteral("_")).isEmpty());
    }
}

} // namespace

/*
 * Runs the catalogue's queries on a fresh data file and compares the rows with short texts, so
 * both the content and the order of each list are checked. StockCounting sets up items and
 * documents in which few lines count as stock, and its tests read them through the below-reorder
 * list, the item search and the catalogue browser. The later tests cover the search by serial
 * number, and the ids and name checks of locations and brands.
 */
#include "cataloguefixture.h"

#include "domain/reorder.h"
#include "masters/cataloguequeries.h"
#include "masters/locationsandbrands.h"

#include <QSqlQuery>

using namespace meridex;
using meridex::test::CatalogueFixture;

namespace {

// Rows of a query as "code=value" texts, for compact comparisons.
QStringList pairs(Connection &db, const BoundQuery &query, const QString &key, const QString &value)
{
    QString error;
    QSqlQuery q = db.query(query.sql, query.params, &error);
    // A query that fails is reported with its error text and then gives an empty list, as next()
    // returns false on it.
    EXPECT_TRUE(q.isActive()) << error.toStdString();
    QStringList rows;
    while (q.next()) {
        const QVariant v = q.value(value);
        // NULL is written out as a word so that a missing sum can be told from a sum of 0, as in
        // "12010002=null" against "12010002=0".
        rows << q.value(key).toString() + QLatin1Char('=')
                    + (v.isNull() ? QStringLiteral("null") : v.toString());
    }
    return rows;
}

BoundQuery belowReorder(int fyId, int companyId, bool showAll)
{
    // The scope is given as year first, then company; both are plain ints, so swapping them would
    // still compile.
    return {Reorder::itemsBelowReorderSql(showAll), CountingRules::scopeParams({fyId, companyId})};
}

class StockCounting : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
        addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
        mAcme = addBrand(QStringLiteral("Acme"));
        // Red is the only item of brand Acme, so a search for "acm" must find it alone.
        addItem(QStringLiteral("12010001"), QStringLiteral("Red"), QStringLiteral("1201"), mAcme,
                5);
        addItem(QStringLiteral("12010002"), QStringLiteral("Blue"), QStringLiteral("1201"), 1, 5);
        addItem(QStringLiteral("12010003"), QStringLiteral("Green"), QStringLiteral("1201"), 1, 0);
        // White is inactive. With level 10 and no stock it would be in the below-reorder list if
        // inactive items were not left out.
        addItem(QStringLiteral("12010004"), QStringLiteral("White"), QStringLiteral("1201"), 1, 10,
                true);
        addCategory(QStringLiteral("Service"), QStringLiteral("Services"));
        addSubCategory(QStringLiteral("S01"), QStringLiteral("Painting work"),
                       QStringLiteral("Service"));
        // Like White, this service has level 10 and no stock, so it would show up as below its
        // level if services were listed.
        addItem(QStringLiteral("SRV1"), QStringLiteral("Red wall"), QStringLiteral("S01"), 1, 10);

        // Red: 8 in, 3 out counted -> 5 (equal to its level). Lines that must not count:
        const qint64 counted = addDocument({});
        addLine(counted, QStringLiteral("12010001"), 8, 0);
        addLine(counted, QStringLiteral("12010001"), 0, 3);
        Doc unposted;
        unposted.posted = false;
        Doc cancelled;
        cancelled.cancel = true;
        Doc ledger;
        ledger.invLedger = true;
        Doc otherYear;
        // Year 2 thus holds 100 of Red and 100 of Green, both above their levels, which leaves
        // only Blue in that year's list.
        otherYear.fyId = 2;
        Doc otherCompany;
        otherCompany.companyId = 2;
        // Each case differs from a counted document in one field only. If one of these rules
        // broke, Red would hold 105 instead of 5 and drop off the list.
        for (const Doc &d : {unposted, cancelled, ledger, otherYear, otherCompany}) {
            addLine(addDocument(d), QStringLiteral("12010001"), 100, 0);
            addLine(addDocument(d), QStringLiteral("12010003"), 100, 0);
        }
        // Green: only uncounted lines (stock 0 in the year), reorder level 0. Blue: no line at all.
    }
    qint64 mAcme = 0;
};

TEST_F(StockCounting, BelowReorderCountsOnlyPostedStockMovingLinesOfTheYear)
{
    // An item is listed when its stock is at or below its level: Red with 5 against 5, Blue with 0
    // against 5, Green with 0 against 0.
    EXPECT_EQ(
        pairs(mDb, belowReorder(1, 1, true), QStringLiteral("ItemCode"), QStringLiteral("TBal")),
        (QStringList{"12010001=5", "12010002=0", "12010003=0"}));
    // Without reorder level 0
    EXPECT_EQ(
        pairs(mDb, belowReorder(1, 1, false), QStringLiteral("ItemCode"), QStringLiteral("TBal")),
        (QStringList{"12010001=5", "12010002=0"}));
    // The welcome window's figure is the same list.
    EXPECT_EQ(*Reorder::itemsBelowReorderCount(mDb, {1, 1}), 3);

    // One more counted unit lifts Red above its level.
    addLine(addDocument({}), QStringLiteral("12010001"), 1, 0);
    EXPECT_EQ(
        pairs(mDb, belowReorder(1, 1, true), QStringLiteral("ItemCode"), QStringLiteral("TBal")),
        (QStringList{"12010002=0", "12010003=0"}));
    // The count falls from 3 to 2 and still takes in Green, so it includes items with level 0, as
    // the list does with showAll.
    EXPECT_EQ(*Reorder::itemsBelowReorderCount(mDb, {1, 1}), 2);

    // In the other year, the uncounted lines of this year are counted there.
    EXPECT_EQ(
        pairs(mDb, belowReorder(2, 1, true), QStringLiteral("ItemCode"), QStringLiteral("TBal")),
        (QStringList{"12010002=0"}));
}

TEST_F(StockCounting, BelowReorderWithNegativeStockAndZeroLevel)
{
    // Green has no counted line before this one, so its stock becomes 0 - 2 = -2.
    addLine(addDocument({}), QStringLiteral("12010003"), 0, 2);
    EXPECT_TRUE(
        pairs(mDb, belowReorder(1, 1, true), QStringLiteral("ItemCode"), QStringLiteral("TBal"))
            .contains(QStringLiteral("12010003=-2")));
    // Level 0 keeps an item out of the shorter list even when its stock is negative.
    EXPECT_FALSE(
        pairs(mDb, belowReorder(1, 1, false), QStringLiteral("ItemCode"), QStringLiteral("TBal"))
            .contains(QStringLiteral("12010003=-2")));
}

// The text may stand anywhere in a name and in either case: "acm" finds Acme and "ENAMEL" finds
// Enamel. Unlike the below-reorder list, the search gives null, not 0, for an item without counted
// lines, and it also finds inactive items such as White.
TEST_F(StockCounting, ItemSearchMatchesAnyNamedColumnWithItsStockInHand)
{
    // "Red" is in an item name and in a service name; the stock counts only the counted lines.
    EXPECT_EQ(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("red")), QStringLiteral("ItemCode"),
                    QStringLiteral("SumOfBal")),
              (QStringList{"12010001=5", "SRV1=null"}));
    // A brand name alone
    EXPECT_EQ(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("acm")), QStringLiteral("ItemCode"),
                    QStringLiteral("ItemName")),
              (QStringList{"12010001=Red"}));
    // Category and sub-category names
    EXPECT_EQ(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("ENAMEL")),
                    QStringLiteral("ItemCode"), QStringLiteral("SumOfBal")),
              (QStringList{"12010001=5", "12010002=null", "12010003=null", "12010004=null"}));
    // Pattern characters are literal
    EXPECT_TRUE(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("%")), QStringLiteral("ItemCode"),
                      QStringLiteral("ItemName"))
                    .isEmpty());
    // As a wildcard, the underscore would make this match "Red".
    EXPECT_TRUE(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("R_d")), QStringLiteral("ItemCode"),
                      QStringLiteral("ItemName"))
                    .isEmpty());
    // A quote that ended the SQL string early would make the query fail, which pairs() reports.
    EXPECT_TRUE(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("'")), QStringLiteral("ItemCode"),
                      QStringLiteral("ItemName"))
                    .isEmpty());
    // An item whose brand is missing is never listed
    mDb.exec(QStringLiteral("UPDATE StockLevel3 SET BrandID = 999 WHERE ItemCode = '12010002'"));
    // The name still matches, but no brand has the id 999, so the row drops out.
    EXPECT_EQ(pairs(mDb, itemSearchQuery(1, 1, QStringLiteral("blue")), QStringLiteral("ItemCode"),
                    QStringLiteral("ItemName")),
              QStringList());
}

TEST_F(StockCounting, CatalogueBrowserListsItemsButNotServices)
{
    // Orphan has a brand that does not exist and must be missing from the list, while the inactive
    // White stays in it.
    addItem(QStringLiteral("12010009"), QStringLiteral("Orphan"), QStringLiteral("1201"), 999);
    EXPECT_EQ(pairs(mDb, catalogueBrowserQuery(), QStringLiteral("ItemCode"),
                    QStringLiteral("BrandName")),
              (QStringList{"12010001=Acme", "12010002=None", "12010003=None", "12010004=None"}));
}

// No items are added here: X, Y and Z occur only on stock lines, so the search must work without a
// catalogue row for them.
class SerialSearch : public CatalogueFixture
{};

TEST_F(SerialSearch, FindsLinesOfTheYearWhoseSerialsContainTheText)
{
    Doc late;
    // This document is entered first but has the later date, so the expected order, PTB 3 before
    // STI 7, can't come from the order of entry.
    late.date = QDate(2024, 8, 2);
    late.docNo = QStringLiteral("7");
    const qint64 lateNo = addDocument(late);
    // Both serials contain "123", yet the line is expected once: the result has one row for a
    // line, not one for a serial.
    addLine(lateNo, QStringLiteral("X"), 0, 1, QStringLiteral("A1234, A1235"));
    addLine(lateNo, QStringLiteral("Y"), 0, 1, QStringLiteral("b123"));
    Doc early; // unposted and cancelled still listed
    early.date = QDate(2024, 7, 5);
    early.posted = false;
    early.cancel = true;
    early.tranType = 21;
    early.docNo = QStringLiteral("3");
    addLine(addDocument(early), QStringLiteral("X"), 1, 0, QStringLiteral("A1234"));
    Doc otherYear;
    otherYear.fyId = 2;
    addLine(addDocument(otherYear), QStringLiteral("X"), 1, 0, QStringLiteral("A1234"));
    Doc unknownKind;
    // The serial matches, but the line must stay out of the result because of its document kind.
    unknownKind.tranType = 77;
    addLine(addDocument(unknownKind), QStringLiteral("X"), 1, 0, QStringLiteral("A1234"));
    Doc percent;
    percent.docNo = QStringLiteral("9");
    // "123" must not find this serial, and "%" must find this one alone, which shows that the
    // percent sign is taken literally.
    addLine(addDocument(percent), QStringLiteral("Z"), 1, 0, QStringLiteral("1%3"));

    EXPECT_EQ(pairs(mDb, serialSearchQuery(1, 1, QStringLiteral("123")),
                    QStringLiteral("TranRefShort"), QStringLiteral("ItemCode")),
              (QStringList{"PTB 3=X", "STI 7=X", "STI 7=Y"}));
    EXPECT_EQ(pairs(mDb, serialSearchQuery(1, 1, QStringLiteral("%")),
                    QStringLiteral("TranRefShort"), QStringLiteral("ItemCode")),
              (QStringList{"STI 9=Z"}));
    EXPECT_TRUE(pairs(mDb, serialSearchQuery(1, 1, QStringLiteral("none")),
                      QStringLiteral("TranNo"), QStringLiteral("ItemCode"))
                    .isEmpty());
    // The first day is not counted: from the 5th to the 15th is 10, and the same day gives 0.
    EXPECT_EQ(daysPassedText(QDate(2024, 7, 5), QDate(2024, 7, 15)),
              QStringLiteral("No of days Passed 10"));
    EXPECT_EQ(daysPassedText(QDate(2024, 7, 5), QDate(2024, 7, 5)),
              QStringLiteral("No of days Passed 0"));
}

using LocationsAndBrandsTest = CatalogueFixture;

TEST_F(LocationsAndBrandsTest, NewLocationTakesTheHighestIdPlusOne)
{
    using namespace LocationsAndBrands;
    // The expected id is worked out from the table, so the test does not depend on which locations
    // a fresh file has.
    EXPECT_EQ(nextLocationId(mDb),
              mDb.scalar(QStringLiteral("SELECT IFNULL(MAX(LocationID), 0) + 1 FROM StockLocation"))
                  .toLongLong());
    mDb.exec(QStringLiteral("DELETE FROM StockLocation"));
    EXPECT_EQ(nextLocationId(mDb), 1);
    // A null first id adds a location under the id that follows. With 1, 2 and 5 the highest plus
    // one is 6, while the number of rows plus one would be 4.
    for (int id : {1, 2, 5})
        ASSERT_TRUE(saveLocation(mDb, QVariant(), id, QStringLiteral("L%1").arg(id), {}, nullptr));
    EXPECT_EQ(nextLocationId(mDb), 6); // a gap never makes an id collide
    // With a first id given, the existing row is changed; it is still found under 2 although 0 is
    // passed as the new id.
    ASSERT_TRUE(saveLocation(mDb, 2, 0, QStringLiteral("Store"), QStringLiteral("Back"), nullptr));
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationID = 2"))
            .toString(),
        QStringLiteral("Store"));
    EXPECT_EQ(checkLocationName({})->text, QStringLiteral("Give location name to save."));
    // A name made of spaces passes; only the empty one above gets a message.
    EXPECT_FALSE(checkLocationName(QStringLiteral("  ")));

    qint64 id = 0;
    ASSERT_TRUE(saveBrand(mDb, QVariant(), QStringLiteral("Zeta"), &id, nullptr));
    // Brand 1 comes with the fresh file, so a new brand must get a higher id.
    EXPECT_GT(id, 1);
    // The check gives a message when no brand is chosen and nothing when there is one.
    EXPECT_TRUE(checkPriceListBrand(QVariant()));
    EXPECT_FALSE(checkPriceListBrand(id));
}

} // namespace

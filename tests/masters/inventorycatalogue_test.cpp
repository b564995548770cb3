/*
 * Calls the catalogue's rules directly, without windows, against a test database. A check or a
 * delete guard returns an empty Check when the action may go ahead, otherwise a refusal with a
 * text, a title and the name of the field to focus. Saving is a separate step: the tests check an
 * edit first, turn it into column values and store it with saveItem or saveSubCategory. Services
 * share the item table under the category "Service", so items and services also share one set of
 * codes.
 */
#include "cataloguefixture.h"

#include "documents/common/itemgridrules.h"
#include "masters/inventorycatalogue.h"
#include "masters/locationsandbrands.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

using namespace meridex;
using namespace meridex::InventoryCatalogue;
using meridex::test::CatalogueFixture;

namespace {

// Gives an empty string for a passed check, so a comparison with an expected text fails with a
// readable message instead of reading an empty Check.
QString messageOf(const Check &check)
{
    return check ? check->text : QString();
}

// The proposal is the highest used suffix plus one, padded with zeros to the given number of
// digits. An empty result means that the range is used up.
TEST(CatalogueCodes, ProposesTheNextCodeFromTheSuffix)
{
    struct Case
    {
        const char *parent;
        QStringList existing;
        int digits;
        const char *expected;
    };
    // With 1201, 1207 and 1203 in use the highest suffix is 7, giving 1208; the gap at 1202 is not
    // filled. "120100001" has five digits after 1201 where four are asked for, so it is ignored
    // and 12010001 is proposed.
    const Case cases[] = {
        {"12", {}, 2, "1201"},
        {"12", {"1201", "1207", "1203"}, 2, "1208"},
        {"12", {"1201", "1299"}, 2, ""}, // full
        {"RM", {"RM01", "RM99"}, 2, ""}, // letters in the category code: still full
        {"RM", {"RM01", "RM05"}, 2, "RM06"},
        {"1201", {}, 4, "12010001"},
        {"1201", {"12010001", "12010007"}, 4, "12010008"},
        {"1201", {"12019999"}, 4, ""},
        {"1201", {"1201ABCD", "12010003"}, 4, "12010004"}, // rows of another form are ignored
        {"1201", {"1201ABCD", "120100001"}, 4, "12010001"},
        {"A0", {"A099", "A0100"}, 2, ""}, // a longer code never hides the full suffix
    };
    for (const Case &c : cases)
        EXPECT_EQ(proposeChildCode(QString::fromLatin1(c.parent), c.existing, c.digits),
                  QString::fromLatin1(c.expected))
            << c.parent << " " << c.existing.join(QLatin1Char(',')).toStdString();
}

TEST(CatalogueCodes, NumericAcceptsNumbersOnly)
{
    EXPECT_EQ(numeric(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(numeric(QStringLiteral("0.00")), 0.0);
    EXPECT_EQ(numeric(QStringLiteral("-3")), -3.0);
    EXPECT_EQ(numeric(QStringLiteral("(1.50)")), -1.5); // a rate box shows negatives so
    // "inf" and "nan" matter because Qt's own text conversion accepts them as numbers, while a
    // price must not.
    for (const char *bad : {"", " ", ".", "abc", "1.2.3", "12a", "inf", "nan"})
        EXPECT_FALSE(numeric(QString::fromLatin1(bad))) << bad;
}

// Starts from one item category with a sub category and an item, and from one service category
// without services. The helpers build edits that are complete, so a test has to spoil just the
// field it is about.
class CatalogueRules : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        addCategory(QStringLiteral("AB1"), QStringLiteral("Raw"));
        addSubCategory(QStringLiteral("AB101"), QStringLiteral("Sheets"), QStringLiteral("AB1"));
        addItem(QStringLiteral("AB1010001"), QStringLiteral("Steel sheet"),
                QStringLiteral("AB101"));
        // Services live under the category with the fixed code "Service", and its sub categories
        // are the service categories.
        addCategory(QStringLiteral("Service"), QStringLiteral("Services"));
        addSubCategory(QStringLiteral("S01"), QStringLiteral("Repairs"), QStringLiteral("Service"));
    }
    // Describes a new row: there is no stored code, so the typed code is checked against the table
    // as a new one.
    GroupEdit adding(const QString &code, const QString &name, const QString &parent = {})
    {
        GroupEdit e;
        e.adding = true;
        e.hasRow = true;
        e.code = code;
        e.name = name;
        e.parentCode = parent;
        return e;
    }
    // Describes a change to an existing row. storedCode is what the table holds and code is what
    // was typed; when the two differ the edit is a change of code.
    GroupEdit editing(const QString &stored, const QString &code, const QString &name)
    {
        GroupEdit e;
        e.hasRow = true;
        e.storedCode = stored;
        e.code = code;
        e.name = name;
        return e;
    }
    // Starts from the defaults of a new service, so prices and rates already pass and only code
    // and name need filling in.
    ServiceEdit service(const QString &code, const QString &name)
    {
        ServiceEdit e = ServiceEdit::newService();
        e.code = code;
        e.name = name;
        return e;
    }
    // Returns the first row of the result by column name, or an empty map when there is none. The
    // keys keep the table's letter case, which is why the selling price columns are looked up as
    // "sellingprice2" and "sellingprice3".
    QVariantMap row(const QString &sql, const QVariantList &params)
    {
        QSqlQuery q = mDb.query(sql, params);
        QVariantMap map;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                map.insert(q.record().fieldName(i), q.value(i));
        return map;
    }
};

TEST_F(CatalogueRules, CategoryChecksInOrder)
{
    // A default edit is neither a new row nor an existing one, the state before Add is clicked.
    GroupEdit none;
    EXPECT_EQ(checkCategory(mDb, none)->text,
              QStringLiteral("Click on Add Button before adding record."));
    // The code is checked before the name. The focus value names the field that the operator is
    // sent back to.
    EXPECT_EQ(checkCategory(mDb, adding({}, QStringLiteral("x")))->focus,
              QStringLiteral("CatCode"));
    EXPECT_EQ(messageOf(checkCategory(mDb, adding({}, QStringLiteral("x")))),
              QStringLiteral("Enter category code to save."));
    EXPECT_EQ(messageOf(checkCategory(mDb, adding(QStringLiteral("Z"), {}))),
              QStringLiteral("Enter inventory category name to save."));
    // An empty Check converts to false, so EXPECT_FALSE means the edit was accepted.
    EXPECT_FALSE(checkCategory(mDb, adding(QStringLiteral("Z"), QStringLiteral("Zinc"))));
    // A changed name of the stored row passes its own code.
    EXPECT_FALSE(checkCategory(
        mDb, editing(QStringLiteral("AB1"), QStringLiteral("AB1"), QStringLiteral("New"))));
}

// Codes are compared without regard to letter case, across all rows of the same table. That
// includes rows the operator sees in another window, such as items when a service is being added.
TEST_F(CatalogueRules, DuplicateCodesAreFoundWhateverTheLetterCase)
{
    const QString category =
        QStringLiteral("A category is already present with the same code. Give a different code.");
    EXPECT_EQ(messageOf(checkCategory(mDb, adding(QStringLiteral("ab1"), QStringLiteral("x")))),
              category);
    // The built-in service category occupies its code too, so "SERVICE" cannot be used for an item
    // category.
    EXPECT_EQ(messageOf(checkCategory(mDb, adding(QStringLiteral("SERVICE"), QStringLiteral("x")))),
              category);

    EXPECT_EQ(messageOf(checkSubCategory(mDb, adding(QStringLiteral("ab101"), QStringLiteral("x"),
                                                     QStringLiteral("AB1")))),
              QStringLiteral(
                  "A sub category is already present with the same code. Give a different code."));

    // A service code equal to an item's code, and a service category code equal to an item
    // sub-category's code, are refused.
    EXPECT_EQ(messageOf(checkService(mDb, service(QStringLiteral("ab1010001"), QStringLiteral("x")),
                                     true, true, {})),
              QStringLiteral("A service is already present with the same service code. Give a "
                             "different service code."));
    // Both kinds of category use the same wording, so the text from above is compared again.
    EXPECT_EQ(
        messageOf(checkServiceCategory(mDb, adding(QStringLiteral("Ab101"), QStringLiteral("x")))),
        category);

    // Changing only the letter case of a stored code is refused; keeping it is not.
    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("s01a"), QStringLiteral("Fix")),
                                       QStringLiteral("S01")),
                         true, {}, nullptr));
    // The last argument is the stored code. "S01A" differs from "s01a" and so is looked up, where
    // it meets its own row and is refused; an identical code needs no look-up against itself.
    EXPECT_TRUE(checkService(mDb, service(QStringLiteral("S01A"), QStringLiteral("Fix")), false,
                             true, QStringLiteral("s01a")));
    EXPECT_FALSE(checkService(mDb, service(QStringLiteral("s01a"), QStringLiteral("Fix")), false,
                              true, QStringLiteral("s01a")));
}

// Codes may contain the SQL wildcards % and _ and the quote. The look-ups must take them literally
// while still ignoring letter case.
TEST_F(CatalogueRules, CodesWithPatternCharactersAreExactCodes)
{
    addCategory(QStringLiteral("1%"), QStringLiteral("Percent"));
    // As patterns, "1_" would match the stored "1%", "%" would match every code and "A_1" would
    // match AB1.
    EXPECT_EQ(categoryExists(mDb, QStringLiteral("1_")), false);
    EXPECT_EQ(categoryExists(mDb, QStringLiteral("%")), false);
    EXPECT_EQ(categoryExists(mDb, QStringLiteral("A_1")), false);
    EXPECT_EQ(categoryExists(mDb, QStringLiteral("1%")), true);
    // As patterns, both of these would match the stored item AB1010001.
    EXPECT_EQ(itemExists(mDb, QStringLiteral("AB1%")), false);
    EXPECT_EQ(itemExists(mDb, QStringLiteral("AB101000_")), false);
    addCategory(QStringLiteral("O'B"), QStringLiteral("Quote"));
    // A quote in the code must not end the SQL text early, and the lower case form must still find
    // the row.
    EXPECT_EQ(categoryExists(mDb, QStringLiteral("o'b")), true);
    addSubCategory(QStringLiteral("O'B01"), QStringLiteral("Quoted"), QStringLiteral("O'B"));
    EXPECT_EQ(subCategoryCount(mDb, QStringLiteral("o'b")), 1);
    // As a pattern, O_B would match O'B and count its sub category.
    EXPECT_EQ(subCategoryCount(mDb, QStringLiteral("O_B")), 0);
}

TEST_F(CatalogueRules, SubCategoryChecksInOrder)
{
    GroupEdit none;
    EXPECT_EQ(messageOf(checkSubCategory(mDb, none)),
              QStringLiteral("Click on Add Button before adding record."));
    // The code of a sub category is proposed, not typed. An empty one therefore means that no
    // number was left in the category, and the message says so instead of asking for a code.
    EXPECT_EQ(
        messageOf(checkSubCategory(mDb, adding({}, QStringLiteral("x"), QStringLiteral("AB1")))),
        QStringLiteral(
            "You have added maximum number of sub categories in the selected main category."));
    EXPECT_EQ(messageOf(checkSubCategory(
                  mDb, adding(QStringLiteral("AB102"), {}, QStringLiteral("AB1")))),
              QStringLiteral("Enter sub inventory category name to save."));
    const GroupEdit ok =
        adding(QStringLiteral("AB102"), QStringLiteral("Rods"), QStringLiteral("AB1"));
    EXPECT_FALSE(checkSubCategory(mDb, ok));
    // Saving comes after the check has passed. The query below then shows the parent code stored
    // in CatID.
    ASSERT_TRUE(saveSubCategory(mDb, ok, nullptr));
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT CatID FROM StockLevel2 WHERE SubCatID = 'AB102'"))
                  .toString(),
              QStringLiteral("AB1"));
}

// An item with only a code and a name must pass the checks and be stored with a usable value in
// every column listed below.
TEST_F(CatalogueRules, NewItemSavedWithItsDefaults)
{
    ItemEdit edit = ItemEdit::newItem(QStringLiteral("AB1010002"));
    edit.name = QStringLiteral("Copper sheet");
    // The arguments after the edit say that a row is being added, that there is a row to save, and
    // that no stored code exists yet.
    ASSERT_FALSE(checkItem(mDb, edit, true, true, {}));
    QString error;
    ASSERT_TRUE(saveItem(mDb, itemValues(edit, QStringLiteral("AB1"), QStringLiteral("AB101")),
                         true, {}, &error))
        << error.toStdString();
    const QVariantMap r =
        row(QStringLiteral("SELECT * FROM StockLevel3 WHERE ItemCode = ?"), {edit.code});
    // The values are compared as text, so a number reads the same whether the column returns it as
    // an integer or as a real: both give "0".
    const QVariantMap expected = {
        {"ItemName", "Copper sheet"},
        {"Description", ""},
        {"BrandID", 1},
        {"Rack", ""},
        {"PurchasePrice", 0},
        {"SellingPrice", 0},
        {"sellingprice2", 0},
        {"sellingprice3", 0},
        {"PackPcs", 1},
        {"Unit", "Packs"},
        {"ReorderLevel", 0},
        {"Tax1RateType", 1},
        {"Tax1Rate", 0},
        {"Tax2RateType", 1},
        {"Tax2Rate", 0},
        {"ValuationCost1", 0},
        {"ValuationCost2", 0},
        {"ValuationType", 1},
        {"Status", 0},
        {"CatID", "AB1"},
        {"SubCatID", "AB101"},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(r.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
}

// Saves over the stored item instead of adding one. One selling price on the form feeds the
// further price column, and one valuation cost feeds both cost columns.
TEST_F(CatalogueRules, ItemEditWritesAllSellingPricesAndBothCosts)
{
    ItemEdit edit = ItemEdit::newItem(QStringLiteral("AB1010001"));
    edit.name = QStringLiteral("Steel sheet");
    edit.sellingPrice = QStringLiteral("99.5");
    edit.valuationCost = QStringLiteral("12.5");
    // Turning the flag off stores valuation type 0, where the default for a new item is 1. The tax
    // flag below works the same way for its rate type.
    edit.weightedAverage = false;
    edit.tax1Percent = false;
    ASSERT_FALSE(checkItem(mDb, edit, false, true, edit.code));
    ASSERT_TRUE(saveItem(mDb, itemValues(edit, QStringLiteral("AB1"), QStringLiteral("AB101")),
                         false, edit.code, nullptr));
    const QVariantMap r =
        row(QStringLiteral("SELECT * FROM StockLevel3 WHERE ItemCode = ?"), {edit.code});
    EXPECT_EQ(r.value("sellingprice3").toDouble(), 99.5);
    EXPECT_EQ(r.value("ValuationCost1").toDouble(), 12.5);
    EXPECT_EQ(r.value("ValuationCost2").toDouble(), 12.5);
    EXPECT_EQ(r.value("ValuationType").toInt(), 0);
    EXPECT_EQ(r.value("Tax1RateType").toInt(), 0);
    // The count is still one, so the row was updated under its stored code and not added a second
    // time.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3")).toInt(), 1);
}

// Each case starts from a valid new item and spoils it, so the refusal can only come from that
// change.
TEST_F(CatalogueRules, ItemChecksInOrder)
{
    struct Case
    {
        // Applied to a fresh valid edit, so no case carries over what another changed.
        std::function<void(ItemEdit &)> change;
        const char *message;
        const char *focus;
    };
    const Case cases[] = {
        {[](ItemEdit &e) { e.code.clear(); }, "Enter item code to save.", "InvTxt0"},
        {[](ItemEdit &e) { e.code = QStringLiteral("ab1010001"); },
         "An item is already present with the same item code. Give a different item code.",
         "InvTxt0"},
        {[](ItemEdit &e) { e.name.clear(); }, "Enter item name to save.", "InvTxt1"},
        {[](ItemEdit &e) { e.brandId.reset(); }, "Select correct brand name.", "BrandList"},
        {[](ItemEdit &e) { e.purchasePrice.clear(); }, "Enter a numeric purchase price.",
         "InvTxt2"},
        {[](ItemEdit &e) { e.sellingPrice = QStringLiteral("1.2.3"); },
         "Enter a numeric selling price.", "InvTxt3"},
        {[](ItemEdit &e) { e.unit.clear(); }, "Enter measurement unit to save.", "InvTxt4"},
        {[](ItemEdit &e) { e.reorderLevel.clear(); }, "Enter a numeric re-order quantity.",
         "InvTxt5"},
        {[](ItemEdit &e) { e.tax1Rate.clear(); }, "Enter a numeric sales tax rate.", "InvTxt8"},
        {[](ItemEdit &e) { e.tax2Rate = QStringLiteral("x"); }, "Enter a numeric excise duty rate.",
         "InvTxt6"},
        {[](ItemEdit &e) { e.valuationCost.clear(); }, "Enter a numeric valuation cost.",
         "InvTxt9"},
        // the order: a missing name is reported before a missing price
        {[](ItemEdit &e) {
             e.name.clear();
             e.purchasePrice.clear();
         },
         "Enter item name to save.", "InvTxt1"},
    };
    // Text and focus are both compared, since a correct message that sent the operator to the
    // wrong field would still mislead.
    for (const Case &c : cases) {
        ItemEdit edit = ItemEdit::newItem(QStringLiteral("AB1010002"));
        edit.name = QStringLiteral("x");
        c.change(edit);
        const Check check = checkItem(mDb, edit, true, true, {});
        ASSERT_TRUE(check) << c.message;
        EXPECT_EQ(check->text, QString::fromLatin1(c.message));
        EXPECT_EQ(check->focus, QString::fromLatin1(c.focus));
    }
    ItemEdit ok = ItemEdit::newItem(QStringLiteral("AB1010002"));
    ok.name = QStringLiteral("x");
    // Description and rack may be empty, unlike the unit, which an item must have.
    ok.description.clear();
    ok.rack.clear();
    EXPECT_FALSE(checkItem(mDb, ok, true, true, {}));
    // With neither a new row nor a stored one, the same valid edit is refused before its fields
    // matter.
    EXPECT_EQ(messageOf(checkItem(mDb, ok, false, false, {})),
              QStringLiteral("Click on Add Button before adding record."));
}

// A price a document's line takes as its rate is refused beyond what the Rate cell takes, in
// the cell's own words: the purchase and selling prices, a manual valuation cost and a
// service's selling price. A weighted average cost is the costing's and holds no save back.
TEST_F(CatalogueRules, PricesKeepToWhatARateCellTakes)
{
    const QString beyond = QStringLiteral("99999999999999"); // fourteen digits, as the box takes
    const QString cellWords =
        QStringLiteral("\"99999999999999\" cannot be taken. Give a number up to 99,999,999.");
    // Asks the document grid's own Rate rule first and pins its wording. The comparisons below
    // then show that the catalogue refuses in the same words as the cell.
    QVariant taken;
    QString cellRefusal;
    ASSERT_FALSE(ItemGridRules::acceptValue(QStringLiteral("Rate"), beyond, ItemLine(), &taken,
                                            &cellRefusal));
    ASSERT_EQ(cellRefusal, cellWords);
    struct Case
    {
        // Applied to a valid new item, whose valuation is weighted average unless the change turns
        // that off.
        std::function<void(ItemEdit &)> change;
        const char *focus; // nullptr: saved
    };
    // The same excessive cost is refused as a manual cost but passes while the item is on weighted
    // average. The last case shows that 99,999,999 itself is allowed, and that commas between
    // thousands and decimals are read as part of the number.
    const Case cases[] = {
        {[&](ItemEdit &e) { e.purchasePrice = beyond; }, "InvTxt2"},
        {[&](ItemEdit &e) { e.sellingPrice = beyond; }, "InvTxt3"},
        {[&](ItemEdit &e) {
             e.weightedAverage = false;
             e.valuationCost = beyond;
         },
         "InvTxt9"},
        {[&](ItemEdit &e) { e.valuationCost = beyond; }, nullptr},
        {[](ItemEdit &e) {
             e.purchasePrice = QStringLiteral("99999999");
             e.sellingPrice = QStringLiteral("99,999,999.00");
         },
         nullptr},
    };
    for (const Case &c : cases) {
        ItemEdit edit = ItemEdit::newItem(QStringLiteral("AB1010002"));
        edit.name = QStringLiteral("x");
        c.change(edit);
        const Check check = checkItem(mDb, edit, true, true, {});
        if (!c.focus) {
            // The text after << is evaluated only when the expectation fails, so an empty check is
            // never read here.
            EXPECT_FALSE(check) << check->text.toStdString();
            continue;
        }
        ASSERT_TRUE(check) << c.focus;
        EXPECT_EQ(check->title, QStringLiteral("Invalid Value"));
        EXPECT_EQ(check->text, cellWords);
        EXPECT_EQ(check->focus, QString::fromLatin1(c.focus));
    }
    // A service has no purchase price, but its selling price can become a line's rate as well, so
    // the same limit applies.
    ServiceEdit repair = service(QStringLiteral("S010001"), QStringLiteral("Repair"));
    repair.sellingPrice = beyond;
    const Check check = checkService(mDb, repair, true, true, {});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->title, QStringLiteral("Invalid Value"));
    EXPECT_EQ(check->text, cellWords);
    EXPECT_EQ(check->focus, QStringLiteral("InvTxt3"));
}

// One stock line anywhere blocks the deletion, whatever state its document is in.
TEST_F(CatalogueRules, ItemWithAnyStockLineCannotBeDeleted)
{
    const QString code = QStringLiteral("AB1010001");
    // Without stock lines the guard lets the item go, which shows that the refusal below comes
    // from the added line.
    EXPECT_FALSE(itemDeleteGuard(mDb, code, QStringLiteral("Steel sheet")));
    Doc other; // another company and year, unposted and cancelled: still a stock line
    other.fyId = 7;
    other.companyId = 3;
    other.posted = false;
    other.cancel = true;
    // The line has zero quantities and its code is in lower case. It still counts, because the
    // guard asks whether a line exists, not what the balance is.
    addLine(addDocument(other), QStringLiteral("ab1010001"), 0, 0);
    const Check guard = itemDeleteGuard(mDb, code, QStringLiteral("Steel sheet"));
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->text,
              QStringLiteral(
                  "There have been ledger entries recorded for the selected item, Steel sheet."));
    EXPECT_EQ(guard->title, QStringLiteral("Cannot Delete"));
    // An empty code means that nothing is selected, and the refusal has a title of its own.
    EXPECT_EQ(itemDeleteGuard(mDb, {}, {})->title, QStringLiteral("No Item Found"));
}

// A group can go only when it is empty, so deletion has to work upwards: the item first, then its
// sub category, then the category.
TEST_F(CatalogueRules, GroupDeleteGuards)
{
    EXPECT_EQ(messageOf(categoryDeleteGuard(mDb, QStringLiteral("AB1"))),
              QStringLiteral("There have been sub categories present in this category. Delete them "
                             "before deleting it."));
    EXPECT_EQ(
        messageOf(subCategoryDeleteGuard(mDb, QStringLiteral("AB101"))),
        QStringLiteral(
            "There have been items present in this sub category. Delete them before deleting it."));
    EXPECT_EQ(categoryDeleteGuard(mDb, {})->title, QStringLiteral("No Category"));
    EXPECT_EQ(subCategoryDeleteGuard(mDb, {})->title, QStringLiteral("No Sub Category"));

    // Each deletion removes what held back the next level, and the guard asked after it now
    // passes.
    ASSERT_TRUE(deleteItem(mDb, QStringLiteral("AB1010001"), nullptr));
    EXPECT_FALSE(subCategoryDeleteGuard(mDb, QStringLiteral("AB101")));
    ASSERT_TRUE(deleteSubCategory(mDb, QStringLiteral("AB101"), nullptr));
    EXPECT_FALSE(categoryDeleteGuard(mDb, QStringLiteral("AB1")));
}

TEST_F(CatalogueRules, ServiceGuards)
{
    // The only service category cannot go, even without services.
    EXPECT_EQ(messageOf(serviceCategoryDeleteGuard(mDb, QStringLiteral("S01"))),
              QStringLiteral("The only service category cannot be deleted."));
    // With a second service category present, one of the two may be deleted, provided it holds no
    // services.
    addSubCategory(QStringLiteral("S02"), QStringLiteral("Hire"), QStringLiteral("Service"));
    EXPECT_FALSE(serviceCategoryDeleteGuard(mDb, QStringLiteral("S02")));

    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("FIX1"), QStringLiteral("Fix")),
                                       QStringLiteral("S02")),
                         true, {}, nullptr));
    EXPECT_EQ(
        messageOf(serviceCategoryDeleteGuard(mDb, QStringLiteral("S02"))),
        QStringLiteral(
            "There have been service present in this category. Delete them before deleting it."));
    // FIX1 is the sole service at this point and must stay, although it has no ledger entries yet.
    EXPECT_EQ(messageOf(serviceDeleteGuard(mDb, QStringLiteral("FIX1"), QStringLiteral("Fix"),
                                           QStringLiteral("S02"))),
              QStringLiteral("The only service cannot be deleted."));
    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("FIX2"), QStringLiteral("Tune")),
                                       QStringLiteral("S02")),
                         true, {}, nullptr));
    // With FIX2 stored beside it, FIX1 is free to go.
    EXPECT_FALSE(serviceDeleteGuard(mDb, QStringLiteral("FIX1"), QStringLiteral("Fix"),
                                    QStringLiteral("S02")));
    // The document belongs to another year. As with items, a line from any year is enough to hold
    // the service back.
    Doc doc;
    doc.fyId = 9;
    addLine(addDocument(doc), QStringLiteral("FIX1"), 0, 1);
    EXPECT_EQ(
        messageOf(serviceDeleteGuard(mDb, QStringLiteral("FIX1"), QStringLiteral("Fix"),
                                     QStringLiteral("S02"))),
        QStringLiteral("There have been ledger entries recorded for the selected service, Fix."));
}

// Rows elsewhere refer to a service category or a service by its code, so the code is frozen as
// soon as such a row exists. Until then it may change.
TEST_F(CatalogueRules, CodesInUseCannotChange)
{
    addSubCategory(QStringLiteral("S02"), QStringLiteral("Hire"), QStringLiteral("Service"));
    // A service category without services may take a new code; one with services may not.
    EXPECT_FALSE(checkServiceCategory(
        mDb, editing(QStringLiteral("S02"), QStringLiteral("S03"), QStringLiteral("Hire"))));
    // The service H1 filed under S02 is what turns the allowed change into a refused one; the edit
    // itself is the same.
    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("H1"), QStringLiteral("Crane")),
                                       QStringLiteral("S02")),
                         true, {}, nullptr));
    EXPECT_EQ(
        messageOf(checkServiceCategory(
            mDb, editing(QStringLiteral("S02"), QStringLiteral("S03"), QStringLiteral("Hire")))),
        QStringLiteral(
            "There have been service present in this category. Its code cannot be changed."));
    // Only the code is frozen. With the code unchanged, a new name is accepted although the
    // category holds a service.
    EXPECT_FALSE(checkServiceCategory(
        mDb, editing(QStringLiteral("S02"), QStringLiteral("S02"), QStringLiteral("Hiring"))));

    // A service without stock lines may take a new code; one with lines may not.
    EXPECT_FALSE(checkService(mDb, service(QStringLiteral("H2"), QStringLiteral("Crane")), false,
                              true, QStringLiteral("H1")));
    // A default document with a single line for H1 is enough to freeze its code.
    addLine(addDocument({}), QStringLiteral("H1"), 0, 1);
    EXPECT_EQ(messageOf(checkService(mDb, service(QStringLiteral("H2"), QStringLiteral("Crane")),
                                     false, true, QStringLiteral("H1"))),
              QStringLiteral("There have been ledger entries recorded for the selected service. "
                             "Its code cannot be changed."));
}

// The operator gives a service only a few values, and the rest are fixed on saving. The refusals
// are tried first on copies with one field emptied, and the intact edit is then stored.
TEST_F(CatalogueRules, ServiceSavedWithItsFixedValues)
{
    ServiceEdit edit = service(QStringLiteral("R1"), QStringLiteral("Repair"));
    edit.sellingPrice = QStringLiteral("250");
    edit.tax1Percent = false;
    edit.unit.clear(); // the unit is not required
    EXPECT_EQ(messageOf(checkService(mDb, service({}, QStringLiteral("x")), true, true, {})),
              QStringLiteral("Enter service code to save."));
    EXPECT_EQ(messageOf(checkService(mDb, service(QStringLiteral("R1"), {}), true, true, {})),
              QStringLiteral("Enter service name to save."));
    // Copied from the valid edit, so the emptied price is the only reason for a refusal.
    ServiceEdit noPrice = edit;
    noPrice.sellingPrice.clear();
    EXPECT_EQ(messageOf(checkService(mDb, noPrice, true, true, {})),
              QStringLiteral("Enter a numeric selling price."));
    ServiceEdit noTax = edit;
    noTax.tax2Rate.clear();
    EXPECT_EQ(messageOf(checkService(mDb, noTax, true, true, {})),
              QStringLiteral("Enter a numeric excise duty rate."));
    // The edit is valid, but with no row being added or changed there is nothing to save it to.
    EXPECT_EQ(messageOf(checkService(mDb, edit, false, false, {})),
              QStringLiteral("Click on Add Button before adding record."));

    ASSERT_FALSE(checkService(mDb, edit, true, true, {}));
    ASSERT_TRUE(saveItem(mDb, serviceValues(edit, QStringLiteral("S01")), true, {}, nullptr));
    const QVariantMap r =
        row(QStringLiteral("SELECT * FROM StockLevel3 WHERE ItemCode = 'R1'"), {});
    // The price of 250 goes into all three selling price columns. Tax1RateType is 0 because its
    // percent flag was turned off above, while the untouched second tax keeps 1.
    const QVariantMap expected = {
        {"BrandID", 1},         {"Rack", ""},           {"PurchasePrice", 0}, {"SellingPrice", 250},
        {"sellingprice2", 250}, {"sellingprice3", 250}, {"PackPcs", 1},       {"ReorderLevel", 0},
        {"Tax1RateType", 0},    {"Tax2RateType", 1},    {"ValuationType", 1}, {"ValuationCost1", 0},
        {"ValuationCost2", 0},  {"CatID", "Service"},   {"SubCatID", "S01"},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(r.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
}

} // namespace

namespace {

// Covers a failed query, as opposed to one that finds nothing. If a failure were taken as "no
// rows", a duplicate code could be saved or a group in use deleted.
TEST_F(CatalogueRules, ChecksAndGuardsRefuseWhenTheirLookUpCannotTell)
{
    // A look-up that cannot read its table is never read as "absent" or 0: each check and guard
    // refuses with the engine's text, titled as its other refusals.
    addSubCategory(QStringLiteral("S02"), QStringLiteral("Hire"), QStringLiteral("Service"));
    // Two services are needed: with FIX1 alone, its delete guard would refuse because it is the
    // only one, and the case below could not pass while the table is readable.
    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("FIX1"), QStringLiteral("Fix")),
                                       QStringLiteral("S02")),
                         true, {}, nullptr));
    ASSERT_TRUE(saveItem(mDb,
                         serviceValues(service(QStringLiteral("FIX2"), QStringLiteral("Tune")),
                                       QStringLiteral("S02")),
                         true, {}, nullptr));
    // The code is free and the name is filled in, so nothing but the failed look-up can refuse
    // this item.
    ItemEdit item = ItemEdit::newItem(QStringLiteral("AB1010002"));
    item.name = QStringLiteral("Copper");
    struct Case
    {
        // The table that the check has to read; the loop renames it to make that look-up fail.
        const char *table;
        const char *title;
        std::function<Check()> check;
    };
    // Each case is chosen to pass in normal conditions: Z9 has no sub categories, AB109 has no
    // items, S01 has no services and is not the only service category. A table appears more than
    // once where different checks read it.
    const Case cases[] = {
        {"StockLevel1", "Cannot Save",
         [&] { return checkCategory(mDb, adding(QStringLiteral("Z"), QStringLiteral("Zinc"))); }},
        {"StockLevel2", "Cannot Save",
         [&] {
             return checkSubCategory(mDb, adding(QStringLiteral("AB102"), QStringLiteral("Rods"),
                                                 QStringLiteral("AB1")));
         }},
        {"StockLevel3", "Cannot Save", [&] { return checkItem(mDb, item, true, true, {}); }},
        {"StockLevel2", "Cannot Save",
         [&] {
             return checkServiceCategory(mDb,
                                         adding(QStringLiteral("S03"), QStringLiteral("Cranes")));
         }},
        {"StockLevel3", "Cannot Save", // the services filed under the old code
         [&] {
             return checkServiceCategory(
                 mDb, editing(QStringLiteral("S01"), QStringLiteral("S09"), QStringLiteral("x")));
         }},
        {"StockLevel3", "Cannot Save",
         [&] {
             return checkService(mDb, service(QStringLiteral("R9"), QStringLiteral("x")), true,
                                 true, {});
         }},
        {"StockFlow", "Cannot Save", // the document lines of the old code
         [&] {
             return checkService(mDb, service(QStringLiteral("FIX9"), QStringLiteral("Fix")), false,
                                 true, QStringLiteral("FIX1"));
         }},
        {"StockLevel2", "Cannot Delete",
         [&] { return categoryDeleteGuard(mDb, QStringLiteral("Z9")); }},
        {"StockLevel3", "Cannot Delete",
         [&] { return subCategoryDeleteGuard(mDb, QStringLiteral("AB109")); }},
        {"StockFlow", "Cannot Delete",
         [&] {
             return itemDeleteGuard(mDb, QStringLiteral("AB1010001"),
                                    QStringLiteral("Steel sheet"));
         }},
        {"StockLevel2", "Cannot Delete",
         [&] { return serviceCategoryDeleteGuard(mDb, QStringLiteral("S01")); }},
        {"StockLevel3", "Cannot Delete",
         [&] {
             return serviceDeleteGuard(mDb, QStringLiteral("FIX1"), QStringLiteral("Fix"),
                                       QStringLiteral("S02"));
         }},
        {"StockFlow", "Cannot Delete",
         [&] {
             return serviceDeleteGuard(mDb, QStringLiteral("FIX1"), QStringLiteral("Fix"),
                                       QStringLiteral("S02"));
         }},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // The check has to pass first, otherwise a refusal after the rename would prove nothing.
        EXPECT_FALSE(c.check()) << c.table << " "
                                << messageOf(c.check()).toStdString(); // passes while it can read
        // Renaming the table makes SQLite refuse the query while the data stays intact. A table
        // name cannot be bound as a parameter, so it is put into the text from the constants
        // above.
        ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table)));
        // The result is kept and judged only after the table has its name back. A failed ASSERT
        // leaves the test at once, and the next case needs the table in place.
        const Check refusal = c.check();
        ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(table)));
        ASSERT_TRUE(refusal) << c.table;
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title)) << c.table;
        // The engine's own wording has to reach the operator, not just a general refusal.
        EXPECT_TRUE(refusal->text.contains(QStringLiteral("no such table")))
            << refusal->text.toStdString();
    }

    // The next location id is never guessed.
    ASSERT_TRUE(mDb.exec(QStringLiteral("ALTER TABLE StockLocation RENAME TO Gone")));
    // StockLocation keeps its changed name because nothing after this point reads it.
    QString error;
    // An unreadable table gives no id at all. A fallback number could collide with a location that
    // exists.
    EXPECT_EQ(LocationsAndBrands::nextLocationId(mDb, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

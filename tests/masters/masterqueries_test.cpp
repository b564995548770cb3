/*
 * Runs the list queries against the fixture's database and compares the first column of the rows,
 * joined into one string, so that order and membership are tested together. Several rows are
 * inserted against the expected order, which keeps insertion order from passing by chance. Some
 * expected ids, such as 12001, are not added here and have to be in the data the fixture opens.
 */
#include "datafilefixture.h"
#include "masters/cataloguequeries.h"
#include "masters/masterqueries.h"
#include "platform/db/insertrow.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace meridex;

namespace {

class MasterQueriesTest : public DataFileFixture
{
protected:
    // ASSERT_TRUE needs a void function and leaves only this helper, so the test carries on after
    // a failed insert.
    void add(const char *table, const QStringList &columns, const QVariantList &values)
    {
        QString error;
        ASSERT_TRUE(insertRow(mDb.database(), QString::fromLatin1(table), columns, values, &error))
            << table << ": " << error.toStdString();
    }

    // The first column of each row, joined by ",".
    QString firstColumn(const BoundQuery &query)
    {
        QSqlQuery rows = mDb.query(query.sql, query.params, &mError);
        // A failed query yields the same empty string as an empty list, so without this check the
        // case that expects no rows would pass on broken SQL.
        EXPECT_TRUE(rows.isActive()) << mError.toStdString();
        QStringList values;
        while (rows.next())
            values << rows.value(0).toString();
        return values.join(u',');
    }
};

// Each editor's list holds its rows in its order, and only its rows.
TEST_F(MasterQueriesTest, EachEditorListsItsRowsInItsOrder)
{
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12003, "Dealers", 120});
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Retail", 120});
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {12002002, "Zahid", 120, 12002});
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {12002001, "Yasir", 120, 12002});
    add("Regions1", {"Region1ID", "Region1Name"}, {2, "North"});
    add("Regions1", {"Region1ID", "Region1Name"}, {3, "East"});
    add("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {2, "Swat", 2});
    add("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {3, "Chitral", 2});
    add("Employees", {"EmpID", "EmpName", "Department"}, {2, "Asif", "Sales"});
    add("Employees", {"EmpID", "EmpName", "Department"}, {3, "Bashir", "Sales"});
    // Zubair's row leaves Department out, yet the departments case expects just Administration and
    // Sales: he adds no entry, and Sales, shared by two employees, appears once.
    add("Employees", {"EmpID", "EmpName"}, {4, "Zubair"});
    add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
    // Codes and names sort opposite ways, AUT before MED but Medicines before Tools, which tells
    // the two category queries apart.
    add("StockLevel1", {"CatID", "CatName"}, {"AUT", "Tools"});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED02", "Syrups", "MED"});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
    add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"SRV01", "Repairs", "Service"});
    add("StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID"},
        {"MED010002", "B", "MED", "MED01"});
    add("StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID"},
        {"MED010001", "A", "MED", "MED01"});
    add("Brands", {"BrandID", "BrandName"}, {2, "Acme"});
    add("StockLocation", {"LocationID", "LocationName"}, {2, "Annexe"});

    struct Case
    {
        const char *list;
        BoundQuery query;
        const char *rows;
    };
    // Regions come back as East (3), the stored region 1, then North (2), so by name and not by
    // id; the editable list drops region 1. Lower-case "med" must still find MED.
    const QList<Case> cases{
        {"sub types of 120", MasterQueries::subTypesOf(120), "12001,12002,12003"},
        {"no main type", MasterQueries::subTypesOf(0), ""},
        {"accounts of 12002", MasterQueries::accountsOf(12002), "12002001,12002002"},
        {"sub-regions of North", MasterQueries::subRegionsOf(2), "3,2"},
        {"every region", MasterQueries::regions(), "3,1,2"},
        {"editable regions", MasterQueries::editableRegions(), "3,2"},
        {"employees", MasterQueries::employees(), "2,3,1,4"},
        {"departments", MasterQueries::departments(), "Administration,Sales"},
        {"categories by code", stockCategories(), "AUT,MED"},
        {"categories by name", stockCategoriesByName(), "MED,AUT"},
        {"sub-categories of med", subCategoriesOf(QStringLiteral("med")), "MED01,MED02"},
        {"service sub-categories", serviceSubCategories(), "SRV01"},
        {"items of MED01", itemsOfSubCategory(QStringLiteral("MED01")), "MED010001,MED010002"},
        {"brands", brandNameList(), "2,1"},
        {"editable brands", editableBrandList(), "2"},
        {"locations", locationList(), "2,1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstColumn(c.query), QString::fromLatin1(c.rows)) << c.list;
    // record() describes the result's columns, so this 3 is a column count, not a number of rows.
    EXPECT_EQ(mDb.query(MasterQueries::mainTypes().sql).record().count(), 3);
}

TEST_F(MasterQueriesTest, AMainTypeCodeIsTakenOnlyWhenStored)
{
    EXPECT_EQ(MasterQueries::mainTypeExists(mDb, 120, &mError), true);
    EXPECT_EQ(MasterQueries::mainTypeExists(mDb, 130, &mError), true);
    EXPECT_EQ(MasterQueries::mainTypeExists(mDb, 125, &mError), false);
    // With the table gone the look-up itself fails, unlike 125 above, where it works and finds
    // nothing.
    mDb.exec(QStringLiteral("ALTER TABLE AccLevel1 RENAME TO Gone"));
    QString error;
    EXPECT_FALSE(MasterQueries::mainTypeExists(mDb, 120, &error)); // cannot tell: refuses
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

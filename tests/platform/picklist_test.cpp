#include "platform/ui/picklist.h"

#include "datafilefixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using PickListTest = DataFileFixture;

// A grid whose column has no pick list still owns a list: asking it to list lists nothing and
// asks the data file nothing; a list with a source lists its rows.
TEST_F(PickListTest, ListsItsSourceAndNothingWithoutOne)
{
    QWidget window;
    PickList empty(&window);
    empty.setSource(&mDb, {});
    EXPECT_TRUE(empty.requery());
    EXPECT_EQ(empty.count(), 0);

    PickList companies(&window);
    companies.setSource(&mDb, {QStringLiteral("SELECT CompanyID, name FROM Companies ORDER BY CompanyID"),
                               {}, QStringLiteral("CompanyID"), QStringLiteral("name")});
    ASSERT_TRUE(companies.requery());
    EXPECT_GT(companies.count(), 0);
}

} // namespace
} // namespace meridex

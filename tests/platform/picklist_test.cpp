#include "platform/ui/picklist.h"

#include "platform/db/connection.h"
#include "base/sqltext.h"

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
    companies.setSource(&mDb,
                        {QStringLiteral("SELECT CompanyID, name FROM Companies ORDER BY CompanyID"),
                         {},
                         QStringLiteral("CompanyID"),
                         QStringLiteral("name")});
    ASSERT_TRUE(companies.requery());
    EXPECT_GT(companies.count(), 0);
}

// Typed text narrows the list; the entry whose key is the typed text becomes current, else the
// first. A list of given entries narrows by their key.
TEST_F(PickListTest, NarrowsToTheTypedTextWithTheTypedCodeCurrent)
{
    mDb.exec(QStringLiteral("CREATE TABLE Codes (Code TEXT, Name TEXT)"));
    for (const auto &[code, name] : {std::pair{"A1", "Apples"}, std::pair{"A10", "Apricots"},
                                     std::pair{"B_1", "Bananas"}, std::pair{"B21", "Berries"}})
        mDb.exec(QStringLiteral("INSERT INTO Codes VALUES (?, ?)"), {code, name});
    const QString select = QStringLiteral("SELECT Code, Code || ' ' || Name AS Entry FROM Codes");
    PickList::Source source{select + QStringLiteral(" ORDER BY Code"),
                            select + QStringLiteral(" WHERE Code || ' ' || Name LIKE ? ")
                                + likeEscapeClause() + QStringLiteral(" ORDER BY Code"),
                            QStringLiteral("Code"), QStringLiteral("Entry")};
    QWidget window;
    PickList list(&window);
    list.setSource(&mDb, source);
    const auto shown = [&list] {
        QStringList keys;
        for (int i = 0; i < list.count(); ++i)
            keys << list.item(i)
                        ->data(Qt::UserRole)
                        .toMap()
                        .value(QStringLiteral("code"))
                        .toString();
        return keys.join(u',');
    };

    ASSERT_TRUE(list.requery(QStringLiteral("a1")));
    EXPECT_EQ(shown(), QStringLiteral("A1,A10"));
    EXPECT_EQ(list.currentKey().toString(), QStringLiteral("A1"));
    ASSERT_TRUE(list.requery(QStringLiteral("a10")));
    EXPECT_EQ(list.currentKey().toString(), QStringLiteral("A10"));
    ASSERT_TRUE(list.requery(QStringLiteral("p")));
    EXPECT_EQ(shown(), QStringLiteral("A1,A10")) << "the names match too";
    EXPECT_EQ(list.currentKey().toString(), QStringLiteral("A1")) << "no code typed: the first";

    // A typed "_" is a character of the text, or, where the operator types patterns, any one.
    ASSERT_TRUE(list.requery(QStringLiteral("B_1")));
    EXPECT_EQ(shown(), QStringLiteral("B_1"));
    source.typedWildcards = true;
    list.setSource(&mDb, source);
    ASSERT_TRUE(list.requery(QStringLiteral("B_1")));
    EXPECT_EQ(shown(), QStringLiteral("B21,B_1"));
    EXPECT_EQ(list.currentKey().toString(), QStringLiteral("B_1"));

    list.setEntries({{{QStringLiteral("batchno"), QStringLiteral("X7")},
                      {QStringLiteral("text"), QStringLiteral("Batch X7 - Balance 4")}},
                     {{QStringLiteral("batchno"), QStringLiteral("L17")},
                      {QStringLiteral("text"), QStringLiteral("Batch L17 - Balance 9")}}},
                    QStringLiteral("BatchNo"), QStringLiteral("Text"));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Batch L17 - Balance 9"));
    ASSERT_TRUE(list.requery(QStringLiteral("7")));
    EXPECT_EQ(list.count(), 2);
    ASSERT_TRUE(list.requery(QStringLiteral("l")));
    ASSERT_EQ(list.count(), 1) << "the batch number narrows, not the rest of the text";
    EXPECT_EQ(list.currentKey().toString(), QStringLiteral("L17"));
}

} // namespace
} // namespace meridex

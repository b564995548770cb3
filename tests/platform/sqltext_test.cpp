/*
 * Checks the helpers that turn typed text, names and dates into SQL. The pattern test fills a
 * table with look-alike names and runs real LIKE queries, so pattern and escape clause are proved
 * together; the second test compares finished strings and values.
 */
#include "datafilefixture.h"
#include "base/sqltext.h"

#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

using SqlText = DataFileFixture;

TEST_F(SqlText, TypedTextInALikePatternMatchesOnlyItself)
{
    Connection &db = mDb;
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Names (Name TEXT COLLATE NOCASE)")));
    // Most names come in pairs that differ where a wildcard, quote or backslash stands, so a badly
    // escaped character brings in the neighbour: an unescaped a_b would also find axb.
    const QStringList names{"50% off", "500 off",     "a_b",        "axb",       "O'Brien",
                            "OBrien",  "back\\slash", "backxslash", "Plain Name"};
    for (const QString &name : names)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Names (Name) VALUES (?)"), {name}));

    const auto matches = [&](const QString &pattern) {
        QStringList found;
        QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM Names WHERE Name LIKE ? ")
                                   + likeEscapeClause(),
                               {pattern});
        while (q.next())
            found << q.value(0).toString();
        return found;
    };
    // Unescaped, the start 5% would match both 50% off and 500 off; taken literally, no name
    // begins with it, so nothing may come back. An empty text must return the whole list.
    const struct
    {
        QString pattern;
        QStringList expected;
    } cases[] = {
        {likeContains("0%"), {"50% off"}},
        {likeContains("a_b"), {"a_b"}},
        {likeContains("'B"), {"O'Brien"}},
        {likeContains("o'brien"), {"O'Brien"}}, // letter case ignored
        {likeContains("k\\s"), {"back\\slash"}},
        {likeContains("name"), {"Plain Name"}},
        {likeStartsWith("50"), {"50% off", "500 off"}},
        {likeStartsWith("5%"), {}},
        {likeContains(""), names},
    };
    for (const auto &c : cases) {
        // The query has no ORDER BY, so both lists are sorted the same way before comparing.
        QStringList expected = c.expected;
        expected.sort(Qt::CaseInsensitive);
        QStringList found = matches(c.pattern);
        found.sort(Qt::CaseInsensitive);
        EXPECT_EQ(found.join(u'|').toStdString(), expected.join(u'|').toStdString())
            << c.pattern.toStdString();
    }
}

TEST_F(SqlText, IdentifiersAndValuesForTheDataFile)
{
    EXPECT_EQ(quoteIdentifier(QStringLiteral("Desc")), QStringLiteral("\"Desc\""));
    // A quote inside a name is doubled; a single one would end the identifier early.
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(insertStatement(QStringLiteral("T"), {"A", "Desc"}),
              QStringLiteral("INSERT INTO \"T\" (\"A\", \"Desc\") VALUES (?, ?)"));
    EXPECT_EQ(sqlDate(QDate(2008, 4, 1)).toString(), QStringLiteral("2008-04-01"));
    EXPECT_TRUE(sqlDate(QDate()).isNull());
    EXPECT_EQ(sqlDateTime(QDateTime(QDate(2008, 12, 3), QTime(14, 5, 9))).toString(),
              QStringLiteral("2008-12-03 14:05:09"));
}

} // namespace

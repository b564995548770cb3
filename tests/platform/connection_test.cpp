#include "platform/db/connection.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mConnection.open(mFolder.filePath(QStringLiteral("data/test.db")), &mError))
            << mError.toStdString();
        ASSERT_TRUE(
            mConnection.exec(QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT)")));
    }
    int rows() const
    {
        return mConnection.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
    }

    QTemporaryDir mFolder;
    Connection mConnection;
    QString mError;
};

TEST_F(ConnectionTest, CreatesTheFolderAndTurnsForeignKeysOn)
{
    EXPECT_TRUE(QFileInfo::exists(mFolder.filePath(QStringLiteral("data/test.db"))));
    EXPECT_EQ(mConnection.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

TEST_F(ConnectionTest, BindsValuesLiterally)
{
    const QString nasty = QStringLiteral("O'Brien'); DROP TABLE T; --");
    ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {nasty}));
    EXPECT_EQ(mConnection.scalar(QStringLiteral("SELECT Name FROM T")).toString(), nasty);
}

TEST_F(ConnectionTest, ReportsEngineErrors)
{
    QString error;
    EXPECT_FALSE(mConnection.exec(QStringLiteral("INSERT INTO Missing VALUES (1)"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ConnectionTest, TransactionWithoutCommitRollsBack)
{
    {
        Transaction tx(mConnection);
        ASSERT_TRUE(tx.isActive());
        mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('a')"));
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(ConnectionTest, FailedInnerGuardMakesTheOuterCommitFail)
{
    Transaction outer(mConnection);
    mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('a')"));
    {
        Transaction inner(mConnection);
        mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('b')"));
        // no commit: the inner work failed
    }
    QString error;
    EXPECT_FALSE(outer.commit(&error));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(mConnection.inTransaction());
}

TEST_F(ConnectionTest, NestedCommitsJoinTheOuterTransaction)
{
    Transaction outer(mConnection);
    {
        Transaction inner(mConnection);
        mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('b')"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(mConnection.inTransaction());
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(rows(), 1);
}

} // namespace

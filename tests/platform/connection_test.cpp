#include "platform/db/connection.h"
#include "platform/db/walcheckpointer.h"

#include <QFileInfo>
#include <QSqlQuery>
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

// While open, the file keeps a write-ahead log whose commits the connection's copier puts into
// the file without being asked twice; a reader of another connection sees the last commit, not
// a transaction under way. Once the last connection closes, the file is whole by itself again:
// back to its journal, the log removed, every committed row in it.
TEST_F(ConnectionTest, WriteAheadLogIsCopiedAfterCommitsAndGoneOnceClosed)
{
    const QString path = mFolder.filePath(QStringLiteral("data/test.db"));
    EXPECT_EQ(mConnection.scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    ASSERT_NE(mConnection.checkpointer(), nullptr);
    {
        Transaction saving(mConnection);
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"),
                                         {QStringLiteral("row %1").arg(i)}));
        ASSERT_TRUE(saving.commit());
    }
    mConnection.checkpointer()->waitUntilIdle();
    EXPECT_GE(mConnection.checkpointer()->copies(), 1) << "the commit's copy is done once idle";

    Connection reader;
    ASSERT_TRUE(reader.open(path));
    {
        Transaction saving(mConnection);
        ASSERT_TRUE(mConnection.exec(QStringLiteral("DELETE FROM T")));
        EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 500)
            << "a reader sees the last commit while a save is under way";
    }
    reader.close();
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")))
        << "the log stays while a connection has the file open";

    mConnection.close();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    raw.setDatabaseName(path);
    ASSERT_TRUE(raw.open());
    {
        QSqlQuery mode(raw);
        ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
        EXPECT_EQ(mode.value(0).toString(), QStringLiteral("delete"));
        QSqlQuery count(raw);
        ASSERT_TRUE(count.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && count.next());
        EXPECT_EQ(count.value(0).toInt(), 500);
    }
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

} // namespace

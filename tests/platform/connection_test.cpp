#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "platform/db/preparedstatement.h"
#include "platform/db/walcheckpointer.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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
    // The count of commits the data file's mark holds.
    qint64 commits() const
    {
        return mConnection.scalar(QStringLiteral("SELECT Commits FROM DataFileMark")).toLongLong();
    }
    // How long the log beside the file is, in bytes.
    qint64 logSize() const
    {
        return QFileInfo(mConnection.filePath() + QStringLiteral("-wal")).size();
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

// Every commit that writes the data file raises its mark by exactly one, whichever way it is
// made: a guard's (nested guards commit once), and a write outside a transaction, made inside
// one of its own (through the connection, a row inserted, a statement prepared once and run for
// each row: a commit a run), which reports the statement's own rows changed. A commit that writes
// nothing to the file (a guard that only read, temporary tables alone, a guard rolled back, a
// statement that failed or changed no row, a transaction begun and rolled back by hand) leaves
// the mark alone and the log unwritten.
TEST_F(ConnectionTest, EveryCommitThatWritesTheFileRaisesItsMarkOnce)
{
    ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Id, Name) VALUES (1, 'one')")));
    struct Case
    {
        const char *name;
        std::function<void()> commit;
        int raised;
    };
    const auto insert = [this](const char *name) {
        ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES (?)"),
                                     {QString::fromLatin1(name)}));
    };
    const Case cases[] = {
        {"a save",
         [&] {
             Transaction saving(mConnection);
             insert("saved");
             ASSERT_TRUE(saving.commit());
         },
         1},
        {"a nested guard",
         [&] {
             Transaction outer(mConnection);
             insert("outer");
             {
                 Transaction inner(mConnection);
                 insert("inner");
                 ASSERT_TRUE(inner.commit());
             }
             ASSERT_TRUE(outer.commit());
         },
         1},
        {"a write outside a transaction", [&] { insert("alone"); }, 1},
        {"an update of two rows outside a transaction",
         [&] {
             QSqlQuery two = mConnection.query(QStringLiteral("UPDATE T SET Name = Name || '!' "
                                                              "WHERE Id <= 2"));
             ASSERT_TRUE(two.isActive());
             EXPECT_EQ(two.numRowsAffected(), 2);
         },
         1},
        {"an update of no row outside a transaction",
         [&] {
             QSqlQuery none = mConnection.query(QStringLiteral("UPDATE T SET Name = 'x' WHERE "
                                                               "Id = 999"));
             ASSERT_TRUE(none.isActive());
             EXPECT_EQ(none.numRowsAffected(), 0);
         },
         0},
        {"a transaction begun outside the guards, to write",
         [&] {
             ASSERT_TRUE(mConnection.exec(QStringLiteral("BEGIN IMMEDIATE")));
             ASSERT_TRUE(mConnection.exec(QStringLiteral("ROLLBACK")));
         },
         0},
        {"a row inserted outside a transaction",
         [&] {
             QString error;
             qint64 key = 0;
             ASSERT_TRUE(insertRow(mConnection.database(), QStringLiteral("T"), {"Name"},
                                   {QStringLiteral("row")}, &error, &key))
                 << error.toStdString();
             EXPECT_EQ(key,
                       mConnection.scalar(QStringLiteral("SELECT MAX(Id) FROM T")).toLongLong());
         },
         1},
        {"a statement prepared once, run twice outside a transaction",
         [&] {
             PreparedStatement insertName(mConnection,
                                          QStringLiteral("INSERT INTO T (Name) VALUES (?)"));
             QString error;
             ASSERT_TRUE(insertName.run({QStringLiteral("first")}, &error)) << error.toStdString();
             ASSERT_TRUE(insertName.run({QStringLiteral("second")}, &error)) << error.toStdString();
         },
         2},
        {"a guard that only read",
         [&] {
             Transaction reading(mConnection);
             EXPECT_GT(rows(), 0);
             ASSERT_TRUE(reading.commit());
         },
         0},
        {"temporary tables alone",
         [&] {
             ASSERT_TRUE(mConnection.exec(QStringLiteral("CREATE TEMP TABLE Sums (Total REAL)")));
             ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO temp.Sums VALUES (1)")));
             Transaction saving(mConnection);
             ASSERT_TRUE(mConnection.exec(QStringLiteral("DELETE FROM temp.Sums")));
             ASSERT_TRUE(saving.commit());
             ASSERT_TRUE(mConnection.exec(QStringLiteral("DROP TABLE temp.Sums")));
         },
         0},
        {"a guard rolled back",
         [&] {
             Transaction saving(mConnection);
             insert("rolled back");
         },
         0},
        {"a statement that failed",
         [&] {
             QString error;
             EXPECT_FALSE(
                 mConnection.exec(QStringLiteral("INSERT INTO T (Id) VALUES (1)"), {}, &error));
             EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE"))) << error.toStdString();
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mConnection.checkpointer()->waitUntilIdle();
        const qint64 before = commits();
        const qint64 logBefore = logSize();
        c.commit();
        EXPECT_EQ(commits(), before + c.raised);
        if (c.raised == 0) {
            mConnection.checkpointer()->waitUntilIdle();
            EXPECT_EQ(logSize(), logBefore) << "nothing was written to the file";
        }
    }
}

// A commit on the program's connection that writes the file without raising its mark (a
// transaction begun and committed behind the guards' back, a raw write outside a transaction) is
// refused and rolled back, and says so: it would leave the start after a crash without its count.
TEST_F(ConnectionTest, CommitThatWritesTheFileWithoutTheMarkIsRefused)
{
    const qint64 before = commits();
    ASSERT_TRUE(mConnection.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('behind')")));
    QString error;
    EXPECT_FALSE(mConnection.exec(QStringLiteral("COMMIT"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("without raising the data file's mark")))
        << error.toStdString();
    EXPECT_EQ(rows(), 0);

    QSqlQuery raw(mConnection.database());
    EXPECT_FALSE(raw.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('raw')")));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(commits(), before);
    EXPECT_FALSE(mConnection.inTransaction());
    // The connection goes on as before.
    ASSERT_TRUE(mConnection.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('counted')")));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(commits(), before + 1);
}

// A new data file gets its mark with its first commit: a new id of 16 bytes each time, the
// creation counted once. A file made before the mark gets it from the upgrade, counted as the
// upgrade's commit; an opening with nothing to upgrade writes nothing.
TEST(DataFileMark, ComesWithANewFileOrTheUpgradeAndOpeningsWithNothingToDoLeaveIt)
{
    QTemporaryDir folder;
    const auto markOf = [](const QString &path) {
        Connection connection;
        EXPECT_TRUE(connection.open(path));
        QSqlQuery mark = connection.query(QStringLiteral("SELECT FileID, Commits, COUNT(*) FROM "
                                                         "DataFileMark"));
        EXPECT_TRUE(mark.next());
        EXPECT_EQ(mark.value(2).toInt(), 1) << "one row";
        return std::pair{mark.value(0).toByteArray(), mark.value(1).toLongLong()};
    };
    const QString first = folder.filePath(QStringLiteral("first.MDB"));
    const QString second = folder.filePath(QStringLiteral("second.MDB"));
    const auto [firstId, firstCommits] = markOf(first);
    EXPECT_EQ(firstId.size(), 16);
    EXPECT_EQ(firstCommits, 1);
    EXPECT_EQ(markOf(first), std::pair(firstId, qint64(1))) << "an opening writes nothing";
    const auto [secondId, secondCommits] = markOf(second);
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(secondCommits, 1);

    // Made before the mark: the table is not there.
    {
        const QString name = QStringLiteral("before the mark");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(second);
            ASSERT_TRUE(db.open());
            QSqlQuery drop(db);
            ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE DataFileMark")))
                << drop.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    const auto [upgradedId, upgradedCommits] = markOf(second);
    EXPECT_EQ(upgradedId.size(), 16);
    EXPECT_NE(upgradedId, secondId);
    EXPECT_EQ(upgradedCommits, 1);
    EXPECT_EQ(markOf(second), std::pair(upgradedId, qint64(1)));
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

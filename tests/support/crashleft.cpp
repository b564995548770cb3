/*
 * Copies the files of an open database so that a test can open them as if the program had died.
 * Both functions first wait for the log's copier to finish. The second then opens a reader, runs
 * the commit and leaves the copying to the first.
 */
#include "crashleft.h"

#include "platform/db/connection.h"
#include "platform/db/walcheckpointer.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace meridex {

void copyAsACrashLeavesIt(Connection &open, const QString &target, bool withIndex)
{
    ASSERT_NE(open.checkpointer(), nullptr) << "the file is kept with its log";
    open.checkpointer()->waitUntilIdle();
    QStringList suffixes = {QString(), QStringLiteral("-wal")};
    if (withIndex)
        suffixes << QStringLiteral("-shm");
    for (const QString &suffix : suffixes) {
        // QFile::copy does not overwrite, so an old target must go first.
        QFile::remove(target + suffix);
        ASSERT_TRUE(QFile::copy(open.filePath() + suffix, target + suffix)) << suffix.toStdString();
    }
}

void copyAsACrashRightAfter(Connection &open, const std::function<void()> &commit,
                            const QString &target, bool withIndex)
{
    ASSERT_NE(open.checkpointer(), nullptr) << "the file is kept with its log";
    open.checkpointer()->waitUntilIdle();
    const QString readerName = QStringLiteral("holds the copier back");
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readerName);
        reader.setDatabaseName(open.filePath());
        ASSERT_TRUE(reader.open());
        QSqlQuery reading(reader);
        ASSERT_TRUE(reading.exec(QStringLiteral("BEGIN")));
        // BEGIN alone takes no snapshot in SQLite; this first read does, and it keeps later writes
        // from being copied out of the log.
        ASSERT_TRUE(reading.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")));
        commit();
        copyAsACrashLeavesIt(open, target, withIndex);
        reading.finish();
        ASSERT_TRUE(reading.exec(QStringLiteral("ROLLBACK")));
        reader.close();
    }
    // This has to wait until the block has ended, when no QSqlDatabase or QSqlQuery object uses
    // the connection any more.
    QSqlDatabase::removeDatabase(readerName);
}

} // namespace meridex

#include "crashleft.h"

#include "platform/db/connection.h"
#include "platform/db/walcheckpointer.h"

#include <QFile>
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
        QFile::remove(target + suffix);
        ASSERT_TRUE(QFile::copy(open.filePath() + suffix, target + suffix)) << suffix.toStdString();
    }
}

} // namespace meridex

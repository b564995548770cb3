/*
 * Checks that this Qt installation offers the SQLite database driver.
 */
#include <QSqlDatabase>
#include <gtest/gtest.h>

TEST(Toolchain, SqliteDriverIsAvailable)
{
    EXPECT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
}

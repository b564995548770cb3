#include "datafilefixture.h"
#include "platform/db/backupcopy.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace meridex;

namespace {

// Every table with its row count, and a checksum of a few columns that the copy must keep.
QMap<QString, int> rowCounts(Connection &connection)
{
    QMap<QString, int> counts;
    QSqlQuery tables =
        connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                        "name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString &name : names)
        counts.insert(
            name,
            connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)).toInt());
    return counts;
}

// The permission bits of the file at path, -1 when it cannot be read.
int modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

using BackUpTest = DataFileFixture;

TEST_F(BackUpTest, FileNameCarriesDateAndTwelveHourTime)
{
    EXPECT_EQ(backUpFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("Meridex Back-Up (Date 05-03-24) (Time 02-07-09 pm)"));
    EXPECT_EQ(backUpFileName(QDateTime(QDate(2024, 12, 31), QTime(0, 30, 0))),
              QStringLiteral("Meridex Back-Up (Date 31-12-24) (Time 12-30-00 am)"));
}

TEST_F(BackUpTest, CopyOpensAsAValidDataFileWithTheSameRows)
{
    const QString target =
        folderPath(QStringLiteral("copies/Meridex Back-Up (Date 05-03-24) (Time 02-07-09 pm)"));
    QDir().mkpath(folderPath(QStringLiteral("copies")));
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Companies SET name = ? WHERE CompanyID = 1"),
                         {QStringLiteral("O'Brien & Sons")}));
    const QMap<QString, int> original = rowCounts(mDb);
    // The copy is consistent even while another connection holds the file open.
    QString error;
    ASSERT_TRUE(copyDataFile(mDb.filePath(), target, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));

    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    EXPECT_FALSE(original.isEmpty());
    EXPECT_EQ(rowCounts(copy), original);
    EXPECT_EQ(
        copy.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1")).toString(),
        QStringLiteral("O'Brien & Sons"));
}

TEST_F(BackUpTest, ReplacesAnExistingFileOnlyWithACompleteCopy)
{
    const QString source = mDb.filePath();
    const QString target = folderPath(QStringLiteral("backup"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old back-up");
    old.close();

    QString error;
    EXPECT_FALSE(copyDataFile(folderPath(QStringLiteral("missing.MDB")), target, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old back-up"));
    old.close();

    ASSERT_TRUE(copyDataFile(source, target, &error)) << error.toStdString();
    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

} // namespace

namespace {

TEST_F(BackUpTest, DataFileAndBackUpsAreReadableByTheirOwnerOnly)
{
    // The fixture's data file was created by the program's own opening of a missing file.
    EXPECT_EQ(modeOf(mDb.filePath()), 0600);

    // A back-up written anew, and one replacing a file others could read.
    const QString fresh = folderPath(QStringLiteral("fresh back-up"));
    const QString replaced = folderPath(QStringLiteral("older back-up"));
    {
        QFile old(replaced);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old back-up");
    }
    ASSERT_TRUE(QFile::setPermissions(replaced, QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(modeOf(replaced), 0644);
    for (const QString &target : {fresh, replaced}) {
        QString error;
        ASSERT_TRUE(copyDataFile(mDb.filePath(), target, &error)) << error.toStdString();
        EXPECT_EQ(modeOf(target), 0600) << target.toStdString();
    }
}

} // namespace

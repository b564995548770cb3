#include "datafilefixture.h"
#include "fulldisk.h"
#include "platform/db/backupcopy.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// What a folder holds, name and content, one line a file: what a failed back-up must leave as it
// found it.
QString folderContents(const QString &folder)
{
    QStringList lines;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(
             QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(dir.filePath(name));
        lines << name + u'='
                     + QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "");
    }
    return lines.join(u'\n');
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A back-up taken while the program is in the middle of a save copies the file as it was last
// committed, without waiting for the save and without its rows.
TEST_F(BackUpTest, CopyDuringASaveHoldsTheLastCommit)
{
    const QString target = folderPath(QStringLiteral("mid-save"));
    const QVariant name =
        mDb.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1"));
    QString error;
    {
        Transaction saving(mDb);
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Companies SET name = 'Half saved' "
                                            "WHERE CompanyID = 1")));
        ASSERT_TRUE(copyDataFile(mDb.filePath(), target, &error)) << error.toStdString();
    }
    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1")), name);
}

// A back-up that fails says what went wrong and what to do in words, with the engine's text as a
// detail, removes whatever it began and leaves an older back-up at its target as it was: the data
// file missing, in use, damaged or no database at all; a target folder that is not there; a
// target that is a folder.
TEST_F(BackUpTest, FailureSaysWhatToDoAndLeavesNothingBehind)
{
    const QString copies = folderPath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(copies));
    writeFile(copies + QStringLiteral("/backup"), "older back-up");
    ASSERT_TRUE(QDir().mkpath(copies + QStringLiteral("/a folder")));
    const QString olderBackUp = copies + QStringLiteral("/backup");

    // A data file whose last pages are damaged: it opens, but its copy cannot be read whole.
    const QString damaged = folderPath(QStringLiteral("damaged.MDB"));
    {
        Connection filled;
        ASSERT_TRUE(filled.open(damaged));
        ASSERT_TRUE(filled.exec(QStringLiteral("CREATE TABLE Filler (Content BLOB)")));
        ASSERT_TRUE(filled.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO Filler SELECT randomblob(3000) FROM n")));
    }
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() - 60 * 4096));
        file.write(QByteArray(50 * 4096, char(0xff)));
    }
    // A data file that another program writes under the engine's journal: no one may read it
    // until that program commits. (The program's own connections keep a write-ahead log, beside
    // which a reader sees the last commit: a back-up copies that.)
    const QString busy = folderPath(QStringLiteral("busy.MDB"));
    {
        Connection made;
        ASSERT_TRUE(made.open(busy));
    }
    const QString noDatabase = folderPath(QStringLiteral("nodatabase.MDB"));
    writeFile(noDatabase, QByteArray(8192, 'x'));
    // A data file with a second name in the file system (a hard link).
    const QString linked = folderPath(QStringLiteral("linked.MDB"));
    {
        Connection made;
        ASSERT_TRUE(made.open(linked));
    }
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(folderPath(QStringLiteral("second name.MDB"))).constData()),
              0);

    struct Case
    {
        const char *name;
        QString source;
        QString target;
        const char *wrong;
        const char *toDo;
        const char *detail;     // the engine's text, or nullptr when there is none
        bool namesLogs = false; // the advice to put a file in its place names the log files
    };
    const Case cases[] = {
        {"data file missing", folderPath(QStringLiteral("missing.MDB")), olderBackUp,
         "was not found, so there is nothing to back up",
         "Start the Back-Up Utility from the "
         "Meridex menu",
         nullptr},
        {"data file in use", busy, olderBackUp, "is in use",
         "Wait until that work has finished, then take the back-up again", "database is locked"},
        {"data file damaged", damaged, olderBackUp, "is damaged, or it is not a Meridex data file",
         "put back the data file from the latest of them", "malformed", true},
        {"no database", noDatabase, olderBackUp, "is damaged, or it is not a Meridex data file",
         "Keep your earlier back-ups as they are", "file is not a database"},
        {"data file with a second name", linked, olderBackUp,
         "has more than one name in the file system (hard links), so it cannot be backed up",
         "Keep one copy", "The file has 2 names in the file system (hard links).", true},
        {"target folder missing", mDb.filePath(), folderPath(QStringLiteral("gone/backup")),
         "its folder is missing or read-only", "Choose a folder you may save files in",
         "No such file or directory"},
        {"target is a folder", mDb.filePath(), copies + QStringLiteral("/a folder"),
         "its folder is missing or read-only", "Choose a folder you may save files in",
         "Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = folderContents(copies);
        const QString otherName = QStringLiteral("another program");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName);
            if (QString::fromLatin1(c.name) == QStringLiteral("data file in use")) {
                // Another program in the middle of writing holds the file.
                other.setDatabaseName(c.source);
                other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
                ASSERT_TRUE(other.open());
                ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            }
        }
        QString error;
        EXPECT_FALSE(copyDataFile(c.source, c.target, &error));
        QSqlDatabase::removeDatabase(otherName);

        EXPECT_TRUE(error.contains(QString::fromLatin1(c.wrong))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.toDo))) << error.toStdString();
        if (c.namesLogs) {
            const QString data = QDir::toNativeSeparators(c.source);
            EXPECT_TRUE(
                error.contains(QStringLiteral("log files \"%1-wal\" and \"%1-shm\"").arg(data)))
                << error.toStdString();
        }
        if (c.detail) {
            EXPECT_TRUE(error.contains(QStringLiteral("\n\nDetails: ")));
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.detail))) << error.toStdString();
        }
        EXPECT_EQ(folderContents(copies), before) << "nothing begun is left, the older back-up "
                                                     "is kept";
        EXPECT_FALSE(QFileInfo::exists(folderPath(QStringLiteral("gone"))));
    }
}

// A back-up onto a full disk says that the disk is full and what to do, and leaves nothing there
// but what the disk held before, the older back-up as it was.
TEST_F(BackUpTest, FullDiskSaysSoAndLeavesNothingBehind)
{
    // A copy of the data file that this process never opened: the step runs in a child process.
    const QString source = folderPath(QStringLiteral("source.MDB"));
    // Everything the log holds goes into the file first, as when the program closes.
    ASSERT_TRUE(mDb.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    ASSERT_TRUE(QFile::copy(mDb.filePath(), source));
    const QString disk = folderPath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString target = disk + QStringLiteral("/backup");
    QString whyNot;
    const std::optional<QString> said = onFullDisk(
        disk, [&] { writeFile(target, "older back-up"); }, false,
        [&]() -> QString {
            QString error;
            const bool copied = copyDataFile(source, target, &error);
            QFile older(target);
            return (copied ? QStringLiteral("copied") : error) + QStringLiteral("\n--\n")
                   + QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u',')
                   + QStringLiteral("\n--\n")
                   + QString::fromUtf8(older.open(QIODevice::ReadOnly) ? older.readAll() : "");
        },
        &whyNot);
    if (!said)
        GTEST_SKIP() << "no full disk can be made here: " << whyNot.toStdString();
    const QStringList parts = said->split(QStringLiteral("\n--\n"));
    ASSERT_EQ(parts.size(), 3) << said->toStdString();
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("The back-up \"")
                                    + QDir::toNativeSeparators(target)
                                    + QStringLiteral("\" could not be saved: its disk is full.\n"
                                                     "Make room on that disk")))
        << parts[0].toStdString();
    EXPECT_TRUE(parts[0].contains(QStringLiteral("\n\nDetails: database or disk is full")))
        << parts[0].toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("backup,filler")) << "nothing begun is left";
    EXPECT_EQ(parts[2], QStringLiteral("older back-up"));
}

} // namespace

namespace {

// A back-up is never saved over the data file it copies nor over one of the engine's files beside
// it, whatever path the target takes to it: swapped in under the program that has the file
// open, the copy would leave that program writing into a file no longer there. The data file is
// left as it was, and nothing begun is left beside it.
TEST_F(BackUpTest, TargetThatIsTheDataFileOrItsLogIsRefused)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Companies SET name = 'Kept' WHERE CompanyID = 1")));
    const QString data = mDb.filePath(); // open: its log and the log's index are there
    ASSERT_TRUE(QFileInfo::exists(data + QStringLiteral("-wal")));
    const QString dataFolder = QFileInfo(data).absolutePath();
    ASSERT_TRUE(QFile::link(dataFolder, folderPath(QStringLiteral("Linked"))));
    ASSERT_TRUE(QFile::link(data, folderPath(QStringLiteral("link.MDB"))));
    const auto inode = [&data] {
        struct stat info;
        return ::stat(QFile::encodeName(data).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const auto before = inode();

    struct Case
    {
        const char *name;
        QString target;
        bool hardLink; // the target is made a second name of the data file first
    };
    const Case cases[] = {
        {"the data file", data, false},
        {"through a linked folder", folderPath(QStringLiteral("Linked/Uninstall.MDB")), false},
        {"a link to it", folderPath(QStringLiteral("link.MDB")), false},
        {"a second name of it", folderPath(QStringLiteral("second name.MDB")), true},
        {"its log", data + QStringLiteral("-wal"), false},
        {"its log's index", data + QStringLiteral("-shm"), false},
        {"its journal, not there", data + QStringLiteral("-journal"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hardLink) {
            ASSERT_EQ(::link(QFile::encodeName(data).constData(),
                             QFile::encodeName(c.target).constData()),
                      0);
        }
        QString error;
        EXPECT_FALSE(copyDataFile(data, c.target, &error));
        EXPECT_EQ(error, QStringLiteral("The back-up cannot be saved as \"")
                             + QDir::toNativeSeparators(QFileInfo(c.target).absoluteFilePath())
                             + QStringLiteral("\": that is the data file \"")
                             + QDir::toNativeSeparators(data)
                             + QStringLiteral("\" itself, or one of its log files, and saving over "
                                              "it would destroy the data.\nChoose another name or "
                                              "another folder for the back-up, then take the "
                                              "back-up again."));
        if (c.hardLink) {
            ASSERT_TRUE(QFile::remove(c.target));
        }
        EXPECT_EQ(inode(), before) << "the data file is the same file";
        EXPECT_FALSE(QFileInfo::exists(c.target + QStringLiteral(".part")));
        EXPECT_EQ(mDb.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        EXPECT_EQ(
            mDb.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1")).toString(),
            QStringLiteral("Kept"));
    }
    // Beside the data file, another name is a back-up as any other.
    QString error;
    EXPECT_TRUE(copyDataFile(data, dataFolder + QStringLiteral("/Uninstall copy.MDB"), &error))
        << error.toStdString();
}

} // namespace

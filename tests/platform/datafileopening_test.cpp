#include "platform/db/connection.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/preparedstatement.h"
#include "platform/db/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace meridex;

namespace {

// The permission bits of the file at path, -1 when it cannot be read.
int modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// What a folder holds, a line a file: name, permissions and a checksum of the content. What a
// refused opening must leave as it found it.
QString folderState(const QString &folder)
{
    QStringList lines;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(dir.filePath(name));
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        lines << QStringLiteral("%1 %2 %3")
                     .arg(name)
                     .arg(modeOf(dir.filePath(name)), 0, 8)
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
    }
    return lines.join(u'\n');
}

// A database made by the engine alone, as another program makes one: statements run in order.
void makeDatabase(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("another program");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file at the data file's place that is not a data file of the program is refused before
// anything writes to it, with a reason the start-up words as "not a Meridex data file", and it
// is left as it was: its bytes, its permissions, and no file of the engine beside it. A
// database of another program used to get the program's tables written into it.
TEST(DataFileOpening, FileThatIsNotTheProgramsIsRefusedAndLeftAsItWas)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"a short text", [](const QString &path) { writeFile(path, "Ledger notes\n"); }},
        {"a page of bytes", [](const QString &path) { writeFile(path, QByteArray(8192, 'x')); }},
        {"another program's database",
         [](const QString &path) {
             makeDatabase(path, {QStringLiteral("CREATE TABLE Notes (Id INTEGER, Body TEXT)"),
                                 QStringLiteral("INSERT INTO Notes VALUES (1, 'keep me')")});
         }},
        {"another program's database kept with a log",
         [](const QString &path) {
             makeDatabase(path, {QStringLiteral("PRAGMA journal_mode = WAL"),
                                 QStringLiteral("CREATE TABLE Notes (Id INTEGER, Body TEXT)")});
         }},
        {"another program's marked database without tables",
         [](const QString &path) {
             makeDatabase(path, {QStringLiteral("PRAGMA application_id = 1234")});
         }},
        {"another program's marked database with the program's tables",
         [](const QString &path) {
             {
                 Connection made;
                 ASSERT_TRUE(made.open(path));
             }
             makeDatabase(path, {QStringLiteral("PRAGMA application_id = 1234")});
         }},
        {"some of the program's tables without its mark",
         [](const QString &path) {
             makeDatabase(path, {QStringLiteral("CREATE TABLE Users (UserID INTEGER)"),
                                 QStringLiteral("CREATE TABLE Companies (CompanyID INTEGER)"),
                                 QStringLiteral("CREATE TABLE Transactions (TranNo INTEGER)")});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
        c.make(path);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner
                                                    | QFile::ReadGroup | QFile::ReadOther));
        const QString before = folderState(folder.path());

        Connection connection;
        QString error;
        EXPECT_FALSE(connection.open(path, &error));
        EXPECT_FALSE(connection.isOpen());
        EXPECT_EQ(dataFileProblem(error), DataFileProblem::NotADataFile) << error.toStdString();
        EXPECT_TRUE(dataFileFailure(path, error)
                        .contains(QStringLiteral("is not a Meridex data file, or it is damaged")));
        EXPECT_EQ(folderState(folder.path()).toStdString(), before.toStdString());
    }
}

// A file without a single table is new, whoever made it: a first start killed before its tables
// were written left one. It is built whole, starter rows included, so that the operator can sign
// in. The program's own files open with their rows: one made before the program marked its
// files (which then gets the mark), and one a write was cut short in (its journal put back).
TEST(DataFileOpening, FileWithoutTablesIsBuiltWholeAndTheProgramsOwnOpen)
{
    const auto companyName = [](Connection &connection) {
        return connection.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1"))
            .toString();
    };
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        bool kept; // the company renamed before is there as renamed
    };
    const Case cases[] = {
        {"a first start cut short",
         [](const QString &path) {
             ASSERT_TRUE(createOwnerOnlyFile(path));
             makeDatabase(path, {QStringLiteral("PRAGMA journal_mode = WAL")});
             ASSERT_GE(QFileInfo(path).size(), 512);
         },
         false},
        {"a database without tables",
         [](const QString &path) {
             makeDatabase(path, {QStringLiteral("PRAGMA user_version = 3")});
             ASSERT_GE(QFileInfo(path).size(), 512);
         },
         false},
        {"made before the mark",
         [&companyName](const QString &path) {
             {
                 Connection made;
                 ASSERT_TRUE(made.open(path));
                 ASSERT_TRUE(made.exec(
                     QStringLiteral("UPDATE Companies SET name = 'Renamed' WHERE CompanyID = 1")));
                 ASSERT_EQ(companyName(made), QStringLiteral("Renamed"));
             }
             makeDatabase(path, {QStringLiteral("PRAGMA application_id = 0")});
         },
         true},
        {"a write cut short",
         [](const QString &path) {
             {
                 Connection made;
                 ASSERT_TRUE(made.open(path));
                 ASSERT_TRUE(made.exec(
                     QStringLiteral("UPDATE Companies SET name = 'Renamed' WHERE CompanyID = 1")));
             }
             // The file and its journal as a writer killed in the middle of a change leaves them.
             const QString writing = path + QStringLiteral(".writing");
             ASSERT_TRUE(QFile::copy(path, writing));
             const QString name = QStringLiteral("killed writer");
             {
                 QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                 db.setDatabaseName(writing);
                 ASSERT_TRUE(db.open());
                 QSqlQuery change(db);
                 ASSERT_TRUE(change.exec(QStringLiteral("BEGIN")));
                 ASSERT_TRUE(change.exec(QStringLiteral(
                     "UPDATE Companies SET name = 'Half written' WHERE CompanyID = 1")));
                 ASSERT_TRUE(QFileInfo(writing + QStringLiteral("-journal")).size() > 0);
                 QFile::remove(path);
                 ASSERT_TRUE(QFile::copy(writing, path));
                 ASSERT_TRUE(QFile::copy(writing + QStringLiteral("-journal"),
                                         path + QStringLiteral("-journal")));
                 change.exec(QStringLiteral("ROLLBACK"));
                 db.close();
             }
             QSqlDatabase::removeDatabase(name);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
        c.make(path);

        Connection connection;
        QString error;
        ASSERT_TRUE(connection.open(path, &error)) << error.toStdString();
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA application_id")).toInt(),
                  Schema::ApplicationId);
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 1"))
                      .toString(),
                  QStringLiteral("Administrator"));
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")).toInt(),
                  1);
        EXPECT_EQ(companyName(connection) == QStringLiteral("Renamed"), c.kept)
            << companyName(connection).toStdString();
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

// A data file with a second name in the file system is refused, through either name, with what
// to do; the file is left as it was. Once one name is left, it opens.
TEST(DataFileOpening, HardLinkedFileIsRefusedWithWhatToDo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
    {
        Connection made;
        ASSERT_TRUE(made.open(path));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("other")));
    const QString other = folder.filePath(QStringLiteral("other/Uninstall.MDB"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const QString before = folderState(folder.path());

    for (const QString &name : {path, other}) {
        SCOPED_TRACE(name.toStdString());
        Connection connection;
        QString error;
        EXPECT_FALSE(connection.open(name, &error));
        const QString words = dataFileFailure(name, error);
        EXPECT_TRUE(words.startsWith(QStringLiteral("The data file \"")
                                     + QDir::toNativeSeparators(name)
                                     + QStringLiteral("\" has more than one name in the file "
                                                      "system (hard links)")))
            << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("Keep one copy")));
        EXPECT_TRUE(words.contains(QStringLiteral("latest back-up")));
        EXPECT_TRUE(words.endsWith(QStringLiteral("Details: The file has 2 names in the file "
                                                  "system (hard links).")))
            << words.toStdString();
        EXPECT_EQ(folderState(folder.path()).toStdString(), before.toStdString());
        EXPECT_FALSE(QFileInfo::exists(name + QStringLiteral("-wal")));
    }

    ASSERT_TRUE(QFile::remove(other));
    Connection connection;
    QString error;
    EXPECT_TRUE(connection.open(path, &error)) << error.toStdString();
}

// Whenever the program opens its data file, the file and the engine's files beside it become
// their owner's alone: a file others could read, with its log and its index of the log, and an
// empty file the user made.
TEST(DataFileOpening, DataFileAndItsLogsBecomeTheOwnersAlone)
{
    const QFile::Permissions everyoneReads =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QTemporaryDir folder;

    const QString existing = folder.filePath(QStringLiteral("existing.MDB"));
    Connection first;
    ASSERT_TRUE(first.open(existing));
    const QStringList files = {existing, existing + QStringLiteral("-wal"),
                               existing + QStringLiteral("-shm")};
    for (const QString &file : files)
        ASSERT_TRUE(QFile::setPermissions(file, everyoneReads)) << file.toStdString();
    Connection second;
    ASSERT_TRUE(second.open(existing));
    for (const QString &file : files)
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();

    const QString empty = folder.filePath(QStringLiteral("empty.MDB"));
    writeFile(empty, {});
    ASSERT_TRUE(QFile::setPermissions(empty, everyoneReads));
    Connection made;
    ASSERT_TRUE(made.open(empty));
    for (const char *suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(modeOf(empty + QLatin1String(suffix)), 0600) << suffix;
}

// A full disk met while the program works says what is full and what to do, the engine's text
// following as a detail: a statement, a statement run for many rows, a commit. The start-up's
// own words take the engine's text from it, once.
TEST(DataFileOpening, FullDiskIsToldInTheProgramsWords)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
    Connection connection;
    ASSERT_TRUE(connection.open(path));
    ASSERT_TRUE(connection.exec(QStringLiteral("CREATE TABLE Filler (Content BLOB)")));
    // The file may grow no further than it is: every new page is refused as on a full disk.
    const int pages = connection.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    ASSERT_TRUE(connection.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));

    const QString words = QStringLiteral("The disk that holds the data file \"")
                          + QDir::toNativeSeparators(path)
                          + QStringLiteral("\" is full, so the change could not be written.\n"
                                           "Make room on it (delete or move files you do not "
                                           "need), then try again.\n\nDetails: database or disk "
                                           "is full");
    QString statement;
    EXPECT_FALSE(connection.exec(QStringLiteral("INSERT INTO Filler VALUES (randomblob(100000))"),
                                 {}, &statement));
    EXPECT_TRUE(statement.startsWith(words)) << statement.toStdString();

    QString manyRows;
    {
        Transaction saving(connection);
        PreparedStatement insert(connection,
                                 QStringLiteral("INSERT INTO Filler VALUES (randomblob(?))"));
        EXPECT_FALSE(insert.run({100000}, &manyRows));
    }
    EXPECT_TRUE(manyRows.startsWith(words)) << manyRows.toStdString();

    EXPECT_EQ(engineText(statement),
              statement.mid(statement.indexOf(QStringLiteral("Details: ")) + 9));
    const QString atStartUp = dataFileFailure(path, statement);
    EXPECT_TRUE(atStartUp.contains(QStringLiteral("then start Meridex again.\n\nDetails: "
                                                  "database or disk is full")))
        << atStartUp.toStdString();
    EXPECT_EQ(atStartUp.count(QStringLiteral("Details: ")), 1) << atStartUp.toStdString();
    // Other failures keep the engine's text.
    QString other;
    EXPECT_FALSE(connection.exec(QStringLiteral("INSERT INTO Missing VALUES (1)"), {}, &other));
    EXPECT_TRUE(other.startsWith(QStringLiteral("no such table"))) << other.toStdString();
}

} // namespace

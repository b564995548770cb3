#include "crashleft.h"
#include "base/documentkinds.h"
#include "platform/db/backupcopy.h"
#include "platform/db/boundquery.h"
#include "platform/db/connection.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/datafileprobe.h"
#include "platform/db/preparedstatement.h"
#include "platform/db/schema.h"
#include "platform/db/walcheckpointer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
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

// The engine's log files beside the data file at path, as a message names them.
QString logNames(const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    return QStringLiteral("\"%1-wal\" and \"%1-shm\"").arg(file);
}

// How the refusal of the log files beside the data file at path begins: naming both, or the log
// alone where its index is not there.
QString foreignLogStart(const QString &path, bool indexThere)
{
    const QString file = QDir::toNativeSeparators(path);
    return indexThere ? QStringLiteral("The log files ") + logNames(path)
                            + QStringLiteral(" beside the data file \"") + file
                            + QStringLiteral("\" do not belong to it")
                      : QStringLiteral("The log file \"") + file
                            + QStringLiteral("-wal\" beside the data file \"") + file
                            + QStringLiteral("\" does not belong to it");
}

// The first company's name as the data file at path holds it by itself, whatever log lies
// beside it.
QString companyInFileAlone(const QString &path)
{
    const QString name = QStringLiteral("file alone");
    QString company;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:")
                           + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
                           + QStringLiteral("?immutable=1"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1"))
                && query.next())
                company = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return company;
}

QString companyName(Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT name FROM Companies WHERE CompanyID = 1"))
        .toString();
}

// Starts a report named `name` on the data file at path: a read transaction of a connection of
// its own, which holds the log's copier back from what was committed after it began.
bool startReport(const QString &path, const QString &name)
{
    QSqlDatabase report = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    report.setDatabaseName(path);
    QSqlQuery reading(report);
    return report.open() && reading.exec(QStringLiteral("BEGIN"))
           && reading.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && reading.next();
}

void endReport(const QString &name)
{
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// A data file's day, in `folder`: the file is made and closed ("At rest"), copied as it lies and
// backed up; then a session of the program writes to it (the first company renamed and notes
// added each time), is copied as it runs ("Before the copy"), writes again twice, each save copied
// into the file ("After the copy", then "Saved after", which starts the log afresh) and is ended by
// a crash, taken three times: while the program idles ("idle/Uninstall.MDB", its log copied into
// the file), in the middle of a save ("busy/Uninstall.MDB": the last commit, "Last commit", in a
// log started afresh alone, a reader holding the log's copier back; the file copied right before
// it is "copy since the log began.MDB") and after two more saves while reports held the copier
// back ("held/Uninstall.MDB": the first, "Held back", copied into the file but for the pages the
// second, "Last of the held", wrote again). Beside them, a copy of another data file taken while
// the program ran ("Another file").
void liveADay(const QString &folder)
{
    const QString path = folder + QStringLiteral("/Uninstall.MDB");
    const auto write = [](Connection &connection, const char *name) {
        Transaction saving(connection);
        ASSERT_TRUE(connection.exec(QStringLiteral("UPDATE Companies SET name = ? WHERE "
                                                   "CompanyID = 1"),
                                    {QString::fromLatin1(name)}));
        ASSERT_TRUE(connection.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 40) INSERT INTO DayNotes SELECT ?, randomblob(300) FROM n"),
            {QString::fromLatin1(name)}));
        ASSERT_TRUE(saving.commit());
    };
    {
        Connection made;
        ASSERT_TRUE(made.open(path));
        ASSERT_TRUE(made.exec(QStringLiteral("CREATE TABLE DayNotes (Step TEXT, Note BLOB)")));
        write(made, "At rest");
    }
    ASSERT_TRUE(QFile::copy(path, folder + QStringLiteral("/earlier copy.MDB")));
    QString error;
    ASSERT_TRUE(copyDataFile(path, folder + QStringLiteral("/back-up.MDB"), &error))
        << error.toStdString();

    {
        Connection another;
        ASSERT_TRUE(another.open(folder + QStringLiteral("/another.MDB")));
        Transaction saving(another);
        ASSERT_TRUE(another.exec(QStringLiteral("UPDATE Companies SET name = 'Another file'")));
        ASSERT_TRUE(saving.commit());
        another.checkpointer()->waitUntilIdle();
        ASSERT_TRUE(QFile::copy(another.filePath(),
                                folder + QStringLiteral("/another file's running copy.MDB")));
    }

    Connection session;
    ASSERT_TRUE(session.open(path));
    write(session, "Before the copy");
    session.checkpointer()->waitUntilIdle();
    ASSERT_TRUE(QFile::copy(path, folder + QStringLiteral("/running copy.MDB")));
    write(session, "After the copy");
    session.checkpointer()->waitUntilIdle();
    write(session, "Saved after");
    for (const char *crash : {"idle", "busy", "held"})
        ASSERT_TRUE(QDir(folder).mkdir(QString::fromLatin1(crash)));
    copyAsACrashLeavesIt(session, folder + QStringLiteral("/idle/Uninstall.MDB"));

    ASSERT_TRUE(QFile::copy(path, folder + QStringLiteral("/copy since the log began.MDB")));
    copyAsACrashRightAfter(
        session, [&] { write(session, "Last commit"); },
        folder + QStringLiteral("/busy/Uninstall.MDB"));

    // A report reading the file alone keeps the copier from the first save; one that began after
    // it keeps the copier from the second: the copier then copies the first save's pages but
    // those the second wrote again, which keep their content from before both.
    session.checkpointer()->request();
    session.checkpointer()->waitUntilIdle();
    ASSERT_TRUE(startReport(path, QStringLiteral("first report")));
    write(session, "Held back");
    // The copier's pass after that save is over while the first report holds it back: run late,
    // after the first report ends, it would copy the whole save.
    session.checkpointer()->waitUntilIdle();
    ASSERT_TRUE(startReport(path, QStringLiteral("second report")));
    endReport(QStringLiteral("first report"));
    write(session, "Last of the held");
    copyAsACrashLeavesIt(session, folder + QStringLiteral("/held/Uninstall.MDB"));
    endReport(QStringLiteral("second report"));
    // What each file holds by itself: the busy crash's last commit lies in its log alone.
    ASSERT_EQ(companyInFileAlone(folder + QStringLiteral("/idle/Uninstall.MDB")),
              QStringLiteral("Saved after"));
    ASSERT_EQ(companyInFileAlone(folder + QStringLiteral("/busy/Uninstall.MDB")),
              QStringLiteral("Saved after"));
}

// Sales as a save writes them: `documents` posted invoices (numbered from `first`) of `lines`
// stock lines each, one piece of an item out a line, and their two account lines; the kept
// totals follow by their triggers. In one transaction.
void writeSales(Connection &connection, int first, int documents, int lines)
{
    Transaction saving(connection);
    for (int document = first; document < first + documents; ++document) {
        QString error;
        ASSERT_TRUE(connection.exec(
            QStringLiteral("INSERT INTO Transactions (DocNo, TranDate, TranType, PartyCode2, "
                           "FYID, CompanyID, Posted, Cancel, InvLedger) VALUES (?, '2024-08-01', "
                           "31, 1, 1, 1, 1, 0, 0)"),
            {document}, &error))
            << error.toStdString();
        const QVariant tranNo = connection.scalar(QStringLiteral("SELECT last_insert_rowid()"));
        for (int serial = 1; serial <= lines; ++serial)
            ASSERT_TRUE(connection.exec(
                QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, BatchNo, "
                               "StockIn, StockOut, ItemValue, LocationID) VALUES (?, ?, ?, 'B-1', "
                               "0, 1, 100, 1)"),
                {tranNo, serial, QStringLiteral("ITEM-%1").arg(serial)}, &error))
                << error.toStdString();
        for (const auto &[account, debit] : {std::pair{1, 100.0 * lines}, {2, 0.0}})
            ASSERT_TRUE(connection.exec(QStringLiteral("INSERT INTO SubTransactions (TranNo, "
                                                       "AccCode, Debit, Credit) VALUES (?, ?, ?, "
                                                       "?)"),
                                        {tranNo, account, debit, 100.0 * lines - debit}, &error))
                << error.toStdString();
    }
    ASSERT_TRUE(saving.commit());
}

// One more piece of every line of sale `docNo` goes out (a save of its window).
void sellOneMore(Connection &connection, int docNo)
{
    Transaction saving(connection);
    ASSERT_TRUE(connection.exec(QStringLiteral("UPDATE StockFlow SET StockOut = StockOut + 1 "
                                               "WHERE TranNo = (SELECT TranNo FROM Transactions "
                                               "WHERE DocNo = ? AND TranType = 31)"),
                                {docNo}));
    ASSERT_TRUE(saving.commit());
}

// The first value `sql` gives on the data file at path read with whatever log lies beside it (a
// scratch copy: the engine writes the log into it), as text; "failed: …" when it fails.
QString readWithItsLog(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("read with its log");
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open())
            value = QStringLiteral("failed: ") + db.lastError().text();
        else if (!query.exec(sql) || !query.next())
            value = QStringLiteral("failed: ") + query.lastError().text();
        else
            value = query.value(0).toString();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// How many items' kept stock totals differ from their lines (as the table holds them, whatever
// its indexes hold).
const QString StockTotalsOff = QStringLiteral(
    "SELECT COUNT(*) FROM ItemStockTotals AS k WHERE k.Quantity <> (SELECT TOTAL(S.StockIn) - "
    "TOTAL(S.StockOut) FROM StockFlow AS S NOT INDEXED JOIN Transactions AS T ON T.TranNo = "
    "S.TranNo WHERE S.ItemCode = k.ItemCode AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = "
    "0)");

// Copies the files of a crash (the data file of folder `from` and its logs) into folder `to`.
void copyCrash(const QString &from, const QString &to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QString name = QStringLiteral("/Uninstall.MDB") + QLatin1String(suffix);
        ASSERT_TRUE(QFile::copy(from + name, to + name)) << suffix;
    }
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
        const QString words = dataFileFailure(path, error);
        EXPECT_TRUE(words.contains(QStringLiteral("is not a Meridex data file, or it is damaged")));
        // Putting back a back-up beside a crash's log gets the log written over it.
        EXPECT_TRUE(words.contains(QStringLiteral("Put back the data file from your latest "
                                                  "back-up and move away the log files ")
                                   + logNames(path)))
            << words.toStdString();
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
        // The copy takes the data file's place beside its log; a back-up put back does not.
        EXPECT_TRUE(words.contains(QStringLiteral("put the copy in its place, leaving the log "
                                                  "files ")
                                   + logNames(name)))
            << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("move those log files away")))
            << words.toStdString();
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

// After a crash the engine's log stays beside the data file and is read with whatever file lies
// under its name. The file's own log is read with it, and its last commits are there, also one
// that lay in the log alone, and one whose copy a report held back. So does a copy of the file
// taken since the log was last started afresh: read with the log, it holds every save.
TEST(DataFileOpening, CrashsOwnLogOpensWithItsLastCommits)
{
    QTemporaryDir day;
    liveADay(day.path());
    struct Case
    {
        const char *crash;
        const char *company;
        int notes;
        const char *copy = nullptr; // put in the file's place, else the crash's own file
    };
    const Case cases[] = {{"idle", "Saved after", 160},
                          {"busy", "Last commit", 200},
                          {"held", "Last of the held", 280},
                          {"busy", "Last commit", 200, "copy since the log began.MDB"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.crash) + (c.copy ? std::string(", ") + c.copy : ""));
        QTemporaryDir folder;
        copyCrash(day.filePath(QString::fromLatin1(c.crash)), folder.path());
        const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
        if (c.copy) {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::copy(day.filePath(QString::fromLatin1(c.copy)), path));
        }

        Connection connection;
        QString error;
        ASSERT_TRUE(connection.open(path, &error)) << error.toStdString();
        EXPECT_EQ(companyName(connection), QString::fromLatin1(c.company));
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DayNotes")).toInt(),
                  c.notes);
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

// A copy put in the data file's place beside a crash's log (a back-up of the Back-Up Utility, a
// copy of the file at rest, a copy taken while the program ran before saves that were copied into
// the file, another data file) is refused before the log is read with it: the file, the log and
// its index are left byte for byte, and the words name the log files, what was found and what to
// do. Neither is it backed up. Once the log files are moved away, the copy opens as it was put
// back.
TEST(DataFileOpening, CopyPutBackBesideACrashsLogIsRefusedAndLeftAsItWas)
{
    QTemporaryDir day;
    liveADay(day.path());
    struct Case
    {
        const char *crash;
        const char *copy;
        const char *company;    // as the copy holds it
        QString found;          // what the refusal says was found
        bool indexLost = false; // the log's index is not there: the refusal names the log alone
    };
    // A file closed whole has no log of its own. A copy taken while the program ran is told by
    // the pages the engine had copied from the log into the file before the crash, or, where it
    // had copied none (in the middle of a save), by the mark: older than the log's start, or
    // another file's.
    const QString older = QStringLiteral("the file is older than the log: its mark counts");
    const QString another = QStringLiteral("its mark names another data file");
    const QString closedWhole = QStringLiteral("the file was closed whole");
    const QString copiedPage = QStringLiteral("is not the page the log copied into it");
    const Case cases[] = {
        {"idle", "back-up.MDB", "At rest", closedWhole},
        {"idle", "earlier copy.MDB", "At rest", closedWhole},
        {"idle", "running copy.MDB", "Before the copy", copiedPage},
        {"idle", "another file's running copy.MDB", "Another file", copiedPage},
        {"busy", "back-up.MDB", "At rest", closedWhole},
        {"busy", "earlier copy.MDB", "At rest", closedWhole},
        {"busy", "running copy.MDB", "Before the copy", older},
        {"busy", "another file's running copy.MDB", "Another file", another},
        {"held", "running copy.MDB", "Before the copy", copiedPage},
        {"busy", "back-up.MDB", "At rest", closedWhole, true},
        {"busy", "running copy.MDB", "Before the copy", older, true},
        {"busy", "another file's running copy.MDB", "Another file", another, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.crash) + ", " + c.copy + (c.indexLost ? ", index lost" : ""));
        QTemporaryDir folder;
        copyCrash(day.filePath(QString::fromLatin1(c.crash)), folder.path());
        const QString path = folder.filePath(QStringLiteral("Uninstall.MDB"));
        if (c.indexLost) {
            ASSERT_TRUE(QFile::remove(path + QStringLiteral("-shm")));
        }
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(day.filePath(QString::fromLatin1(c.copy)), path));
        const QString before = folderState(folder.path());

        Connection connection;
        QString error;
        EXPECT_FALSE(connection.open(path, &error)) << companyName(connection).toStdString();
        connection.close();
        EXPECT_EQ(folderState(folder.path()).toStdString(), before.toStdString());
        const QString words = dataFileFailure(path, error);
        EXPECT_TRUE(words.startsWith(foreignLogStart(path, !c.indexLost))) << words.toStdString();
        EXPECT_TRUE(words.contains(c.found)) << words.toStdString();
        EXPECT_TRUE(words.contains(c.indexLost ? QStringLiteral("Move that log file away, "
                                                                "together with the old data file "
                                                                "if you kept it")
                                               : QStringLiteral("Move those log files away, "
                                                                "together with the old data file "
                                                                "if you kept it")))
            << words.toStdString();

        QString backUpError;
        EXPECT_FALSE(copyDataFile(path, folder.filePath(QStringLiteral("back-up")), &backUpError));
        EXPECT_TRUE(backUpError.startsWith(foreignLogStart(path, !c.indexLost)))
            << backUpError.toStdString();
        EXPECT_EQ(folderState(folder.path()).toStdString(), before.toStdString());

        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("moved away")));
        for (const QString &log : QDir(folder.path()).entryList({QStringLiteral("*.MDB-*")}))
            ASSERT_TRUE(QFile::rename(folder.filePath(log),
                                      folder.filePath(QStringLiteral("moved away/") + log)));
        ASSERT_TRUE(connection.open(path, &error)) << error.toStdString();
        EXPECT_EQ(companyName(connection), QString::fromLatin1(c.company));
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

// A copy of the data file taken while the program ran, then saves copied into the file (the log
// started afresh after them), then one small edit behind an open report and a crash: the copy put
// back beside the crash's log holds none of the saves between the copy and the log, and read with
// the log it passes the engine's quick_check all the same. The mark tells it: it is refused before
// the log is read into it, whether the log's index is there or lost, the file and the files beside
// it left byte for byte and no file added; the words say what was found and name the log files
// that are there. The crash's own file opens with the edit.
TEST(DataFileOpening, CopyTakenWhileTheProgramRanBesideALogOfCommitsAfterItIsRefused)
{
    struct Edit
    {
        const char *name;
        std::function<void(Connection &)> edit;
        QString check; // what the crash's own file holds once opened
        QString edited;
    };
    const Edit edits[] = {
        {"an item renamed",
         [](Connection &session) {
             Transaction saving(session);
             ASSERT_TRUE(session.exec(QStringLiteral("UPDATE StockLevel3 SET ItemName = 'Renamed' "
                                                     "WHERE ItemCode = 'ITEM-1'")));
             ASSERT_TRUE(saving.commit());
         },
         QStringLiteral("SELECT ItemName FROM StockLevel3 WHERE ItemCode = 'ITEM-1'"),
         QStringLiteral("Renamed")},
        {"a line's quantity changed", [](Connection &session) { sellOneMore(session, 120); },
         QStringLiteral("SELECT TOTAL(StockOut) FROM StockFlow"), QString::number(120 * 8 + 3 * 8)},
    };
    for (const Edit &e : edits) {
        for (const bool withIndex : {true, false}) {
            SCOPED_TRACE(std::string(e.name)
                         + (withIndex ? ", the log's index kept" : ", the log's index lost"));
            QTemporaryDir day;
            const QString path = day.filePath(QStringLiteral("Uninstall.MDB"));
            const QString crash = day.filePath(QStringLiteral("crash"));
            ASSERT_TRUE(QDir().mkpath(crash));
            {
                Connection session;
                ASSERT_TRUE(session.open(path));
                ASSERT_TRUE(session.exec(QStringLiteral("INSERT INTO StockLevel3 (ItemCode, "
                                                        "ItemName) VALUES ('ITEM-1', 'First')")));
                writeSales(session, 1, 120, 8);
                session.checkpointer()->waitUntilIdle();
                ASSERT_TRUE(QFile::copy(path, day.filePath(QStringLiteral("running copy.MDB"))));
                // Saved and copied into the file: the copy does not hold them.
                sellOneMore(session, 1);
                session.checkpointer()->waitUntilIdle();
                sellOneMore(session, 2);
                copyAsACrashRightAfter(
                    session, [&] { e.edit(session); }, crash + QStringLiteral("/Uninstall.MDB"),
                    withIndex);
            }
            const QStringList logs =
                withIndex ? QStringList{QStringLiteral("-wal"), QStringLiteral("-shm")}
                          : QStringList{QStringLiteral("-wal")};

            // The mix as the engine would make it, read in a scratch folder.
            const QString scratch = day.filePath(QStringLiteral("scratch"));
            ASSERT_TRUE(QDir().mkpath(scratch));
            ASSERT_TRUE(QFile::copy(day.filePath(QStringLiteral("running copy.MDB")),
                                    scratch + QStringLiteral("/Uninstall.MDB")));
            for (const QString &log : logs)
                ASSERT_TRUE(QFile::copy(crash + QStringLiteral("/Uninstall.MDB") + log,
                                        scratch + QStringLiteral("/Uninstall.MDB") + log));
            ASSERT_EQ(readWithItsLog(scratch + QStringLiteral("/Uninstall.MDB"),
                                     QStringLiteral("PRAGMA quick_check")),
                      QStringLiteral("ok"));

            const QString putBack = day.filePath(QStringLiteral("put back"));
            ASSERT_TRUE(QDir().mkpath(putBack));
            const QString copy = putBack + QStringLiteral("/Uninstall.MDB");
            ASSERT_TRUE(QFile::copy(day.filePath(QStringLiteral("running copy.MDB")), copy));
            for (const QString &log : logs)
                ASSERT_TRUE(
                    QFile::copy(crash + QStringLiteral("/Uninstall.MDB") + log, copy + log));
            const QString before = folderState(putBack);
            Connection connection;
            QString error;
            EXPECT_FALSE(connection.open(copy, &error)) << companyName(connection).toStdString();
            connection.close();
            EXPECT_EQ(folderState(putBack).toStdString(), before.toStdString());
            EXPECT_EQ(dataFileProblem(engineText(error)), DataFileProblem::ForeignLog)
                << error.toStdString();
            const QString words = dataFileFailure(copy, error);
            EXPECT_TRUE(words.startsWith(foreignLogStart(copy, withIndex))) << words.toStdString();
            EXPECT_TRUE(words.contains(QStringLiteral("the file is older than the log")))
                << words.toStdString();
            EXPECT_TRUE(words.contains(withIndex ? QStringLiteral("Move those log files away")
                                                 : QStringLiteral("Move that log file away")))
                << words.toStdString();

            Connection own;
            ASSERT_TRUE(own.open(crash + QStringLiteral("/Uninstall.MDB"), &error))
                << error.toStdString();
            EXPECT_EQ(own.scalar(e.check).toString(), e.edited);
            EXPECT_EQ(own.scalar(StockTotalsOff).toInt(), 0);
        }
    }
}

// A crash's own log opens where reports held the log's copier back over two sales: the copier
// copied the first sale's lines into the file but not the kept totals the second wrote again, so
// the file alone holds lines and totals of two moments. Read with the log it is whole, and so it
// opens with both sales.
TEST(DataFileOpening, CrashsOwnLogOpensWhereTheFileAloneHoldsTotalsOfAnEarlierMoment)
{
    QTemporaryDir day;
    const QString path = day.filePath(QStringLiteral("Uninstall.MDB"));
    const QString crash = day.filePath(QStringLiteral("crash/Uninstall.MDB"));
    ASSERT_TRUE(QDir().mkpath(day.filePath(QStringLiteral("crash"))));
    {
        Connection session;
        ASSERT_TRUE(session.open(path));
        writeSales(session, 1, 120, 8);
        session.checkpointer()->request();
        session.checkpointer()->waitUntilIdle();
        ASSERT_TRUE(startReport(path, QStringLiteral("first report")));
        sellOneMore(session, 1);
        // The copier's pass after the first sale is over while the first report holds it back:
        // run late, after the first report ends, it would copy that sale whole, totals too.
        session.checkpointer()->waitUntilIdle();
        ASSERT_TRUE(startReport(path, QStringLiteral("second report")));
        endReport(QStringLiteral("first report"));
        sellOneMore(session, 120);
        // The copier's pass, held back by the second report, is over before the files are
        // copied: the file alone then holds what it copied, not whatever moment it had reached.
        session.checkpointer()->request();
        session.checkpointer()->waitUntilIdle();
        copyAsACrashLeavesIt(session, crash);
        endReport(QStringLiteral("second report"));
    }
    const QString alone = day.filePath(QStringLiteral("alone/Uninstall.MDB"));
    ASSERT_TRUE(QDir().mkpath(day.filePath(QStringLiteral("alone"))));
    ASSERT_TRUE(QFile::copy(crash, alone));
    ASSERT_NE(readWithItsLog(alone, StockTotalsOff), QStringLiteral("0"));

    Connection connection;
    QString error;
    ASSERT_TRUE(connection.open(crash, &error)) << error.toStdString();
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT TOTAL(StockOut) FROM StockFlow")).toInt(),
              120 * 8 + 2 * 8);
    EXPECT_EQ(connection.scalar(StockTotalsOff).toInt(), 0);
}

// The log's index a crash left is trusted only where it is whole and names the log's last commit.
// An index that is stale (of an earlier moment of the same log, or of the log before it was
// started afresh), torn, or of a log cut short after it (a power loss) leaves the log to be read
// whole: the crash's own file opens with what the engine takes from the log, and a copy put back
// beside the log is refused all the same, the files left byte for byte.
TEST(DataFileOpening, IndexStaleOrTornStillOpensTheCrashWholeAndRefusesACopyPutBack)
{
    QTemporaryDir day;
    liveADay(day.path());
    const QString path = day.filePath(QStringLiteral("Uninstall.MDB"));
    const QString earlier = day.filePath(QStringLiteral("earlier/Uninstall.MDB"));
    const QString later = day.filePath(QStringLiteral("later/Uninstall.MDB"));
    ASSERT_TRUE(QDir().mkpath(day.filePath(QStringLiteral("earlier"))));
    ASSERT_TRUE(QDir().mkpath(day.filePath(QStringLiteral("later"))));
    {
        // Two saves behind a report, the files copied as a crash leaves them after each.
        Connection session;
        ASSERT_TRUE(session.open(path));
        session.checkpointer()->request();
        session.checkpointer()->waitUntilIdle();
        ASSERT_TRUE(startReport(path, QStringLiteral("report")));
        const auto rename = [&session](const char *name) {
            Transaction saving(session);
            ASSERT_TRUE(session.exec(QStringLiteral("UPDATE Companies SET name = ? WHERE "
                                                    "CompanyID = 1"),
                                     {QString::fromLatin1(name)}));
            ASSERT_TRUE(saving.commit());
        };
        rename("First behind the report");
        copyAsACrashLeavesIt(session, earlier);
        rename("Second behind the report");
        copyAsACrashLeavesIt(session, later);
        endReport(QStringLiteral("report"));
    }
    const auto tornIndex = [](const QString &crash) {
        QFile index(crash + QStringLiteral("-shm"));
        ASSERT_TRUE(index.open(QIODevice::ReadWrite));
        ASSERT_TRUE(index.seek(48 + 16)); // the second copy of the header's last frame
        ASSERT_TRUE(index.write(QByteArray(4, '\x7f')) == 4);
    };
    struct Case
    {
        const char *name;
        QString crash;     // the crash's data file, whose log is kept
        QString index;     // the index put beside the log
        QString copy;      // put in the file's place, else the crash's own file
        QString company;   // once opened; empty: refused as older than the log
        bool torn = false; // the index's header torn
        QString logFrom{}; // the log put beside the file instead of the crash's own
    };
    const QString busy = day.filePath(QStringLiteral("busy/Uninstall.MDB"));
    const QString idle = day.filePath(QStringLiteral("idle/Uninstall.MDB"));
    const QString runningCopy = day.filePath(QStringLiteral("running copy.MDB"));
    const Case cases[] = {
        {"an index of the same log, a commit behind",
         later,
         earlier,
         {},
         QStringLiteral("Second behind the report")},
        {"a log cut short after its index",
         later,
         later,
         {},
         QStringLiteral("First behind the report"),
         false,
         earlier},
        {"an index of the log before it was started afresh",
         busy,
         idle,
         {},
         QStringLiteral("Last commit")},
        {"a torn index", busy, busy, {}, QStringLiteral("Last commit"), true},
        {"a copy beside an index of the log before it was started afresh",
         busy,
         idle,
         runningCopy,
         {}},
        {"a copy beside a torn index", busy, busy, runningCopy, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Uninstall.MDB"));
        ASSERT_TRUE(QFile::copy(c.copy.isEmpty() ? c.crash : c.copy, file));
        ASSERT_TRUE(
            QFile::copy((c.logFrom.isEmpty() ? c.crash : c.logFrom) + QStringLiteral("-wal"),
                        file + QStringLiteral("-wal")));
        ASSERT_TRUE(QFile::copy(c.index + QStringLiteral("-shm"), file + QStringLiteral("-shm")));
        if (c.torn)
            tornIndex(file);
        const QString before = folderState(folder.path());

        Connection connection;
        QString error;
        if (c.company.isEmpty()) {
            EXPECT_FALSE(connection.open(file, &error)) << companyName(connection).toStdString();
            connection.close();
            EXPECT_EQ(folderState(folder.path()).toStdString(), before.toStdString());
            const QString words = dataFileFailure(file, error);
            EXPECT_TRUE(words.startsWith(foreignLogStart(file, true))) << words.toStdString();
            EXPECT_TRUE(words.contains(QStringLiteral("the file is older than the log")))
                << words.toStdString();
            continue;
        }
        ASSERT_TRUE(connection.open(file, &error)) << error.toStdString();
        EXPECT_EQ(companyName(connection), c.company);
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

// A data file as the version before the mark left it at path: made by the program, without the
// mark's table, kept with a log.
void makeFileOfThePreviousVersion(const QString &path)
{
    {
        Connection made;
        ASSERT_TRUE(made.open(path));
    }
    makeDatabase(path, {QStringLiteral("DROP TABLE DataFileMark"),
                        QStringLiteral("PRAGMA journal_mode = WAL")});
}

// Writes to the data file at path as the version before the mark did (no mark raised), each
// statement committed on its own, and copies the files to target as a crash right after leaves
// them: the commits in the log alone.
void crashOfThePreviousVersion(const QString &path, const QList<BoundQuery> &statements,
                               const QString &target)
{
    const QString name = QStringLiteral("the previous version");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        for (const BoundQuery &statement : statements) {
            ASSERT_TRUE(query.prepare(statement.sql)) << query.lastError().text().toStdString();
            for (const QVariant &value : statement.params)
                query.addBindValue(value);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        query.finish();
        for (const char *suffix : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(path + QLatin1String(suffix), target + QLatin1String(suffix)))
                << suffix;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A crash's own log opens with every committed save, whatever the log holds beside them and
// whatever the file alone holds: a log started afresh over the frames of a longer one, a
// transaction cut short whose pages the log holds after its last commit, the upgrade that gave
// the file its mark in the log alone (the file alone holds no mark), account totals in the
// trillions whose lines the crash's commit took away, and a log the previous version left, with
// no mark in it (an opening stock line of 0 without a batch): it is not weighed, and the upgrade
// gives the file its mark.
TEST(DataFileOpening, CrashsOwnLogOpensWithEveryCommittedSave)
{
    struct Case
    {
        const char *name;
        // Leaves the crash's files at the path given, in a folder of their own.
        std::function<void(const QString &path, const QString &crash)> make;
        QString check; // read from the opened file
        QString saved; // what it gives with every committed save
    };
    const Case cases[] = {
        {"a log started afresh with stale frames behind",
         [](const QString &path, const QString &crash) {
             Connection session;
             ASSERT_TRUE(session.open(path));
             writeSales(session, 1, 200, 8);
             session.checkpointer()->waitUntilIdle();
             const qint64 longLog = QFileInfo(path + QStringLiteral("-wal")).size();
             copyAsACrashRightAfter(
                 session, [&] { sellOneMore(session, 5); }, crash);
             ASSERT_EQ(QFileInfo(crash + QStringLiteral("-wal")).size(), longLog)
                 << "the short log lies over the long one's frames";
         },
         QStringLiteral("SELECT TOTAL(StockOut) FROM StockFlow"), QString::number(200 * 8 + 8)},
        {"a transaction cut short",
         [](const QString &path, const QString &crash) {
             Connection session;
             ASSERT_TRUE(session.open(path));
             ASSERT_TRUE(startReport(path, QStringLiteral("report")));
             writeSales(session, 1, 10, 3);
             const qint64 committed = QFileInfo(path + QStringLiteral("-wal")).size();
             // A small cache spills the transaction's pages into the log before its commit.
             ASSERT_TRUE(session.exec(QStringLiteral("PRAGMA cache_size = 10")));
             {
                 Transaction cut(session);
                 writeSales(session, 11, 100, 8);
                 copyAsACrashLeavesIt(session, crash);
             }
             endReport(QStringLiteral("report"));
             ASSERT_GT(QFileInfo(crash + QStringLiteral("-wal")).size(), committed)
                 << "the log holds pages of the transaction cut short";
         },
         QStringLiteral("SELECT COUNT(*) || ' ' || TOTAL(StockOut) FROM StockFlow"),
         QStringLiteral("30 30.0")},
        {"an upgrade in the log",
         [](const QString &path, const QString &crash) {
             makeFileOfThePreviousVersion(path);
             ASSERT_TRUE(startReport(path, QStringLiteral("report")));
             Connection session;
             ASSERT_TRUE(session.open(path));
             Transaction saving(session);
             ASSERT_TRUE(session.exec(QStringLiteral("UPDATE Companies SET name = 'Upgraded' "
                                                     "WHERE CompanyID = 1")));
             ASSERT_TRUE(saving.commit());
             copyAsACrashLeavesIt(session, crash);
             endReport(QStringLiteral("report"));
             ASSERT_NE(companyInFileAlone(crash), QStringLiteral("Upgraded"));
         },
         QStringLiteral("SELECT name || ' ' || (SELECT Commits FROM DataFileMark) FROM Companies "
                        "WHERE CompanyID = 1"),
         QStringLiteral("Upgraded 2")},
        {"totals in the trillions gone to zero",
         [](const QString &path, const QString &crash) {
             Connection session;
             ASSERT_TRUE(session.open(path));
             {
                 Transaction saving(session);
                 for (int document = 1; document <= 30; ++document) {
                     ASSERT_TRUE(session.exec(
                         QStringLiteral("INSERT INTO Transactions (DocNo, TranDate, TranType, "
                                        "FYID, CompanyID, Posted, Cancel, InvLedger) VALUES (?, "
                                        "'2024-08-01', ?, 1, 1, 1, 0, 0)"),
                         {document, DocKind::JournalVoucher}));
                     const QVariant tranNo =
                         session.scalar(QStringLiteral("SELECT last_insert_rowid()"));
                     const double amount = 4.0e12 / 3 + document * 0.01;
                     for (const auto &[account, debit] : {std::pair{1, amount}, {2, 0.0}})
                         ASSERT_TRUE(session.exec(
                             QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, Debit, "
                                            "Credit) VALUES (?, ?, ?, ?)"),
                             {tranNo, account, debit, amount - debit}));
                 }
                 ASSERT_TRUE(saving.commit());
             }
             copyAsACrashRightAfter(
                 session,
                 [&] {
                     Transaction clearing(session);
                     ASSERT_TRUE(session.exec(QStringLiteral("DELETE FROM Transactions WHERE "
                                                             "FYID = 1 AND CompanyID = 1")));
                     ASSERT_TRUE(clearing.commit());
                 },
                 crash);
         },
         QStringLiteral("SELECT COUNT(*) FROM SubTransactions"), QStringLiteral("0")},
        {"a crash of the previous version",
         [](const QString &path, const QString &crash) {
             makeFileOfThePreviousVersion(path);
             crashOfThePreviousVersion(
                 path,
                 {{QStringLiteral("INSERT INTO Transactions (DocNo, TranDate, TranType, FYID, "
                                  "CompanyID, Posted, Cancel, InvLedger) VALUES (1, "
                                  "'2024-07-01', ?, 1, 1, 1, 0, 0)"),
                   {DocKind::OpeningBalance}},
                  {QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, BatchNo, "
                                  "StockIn, StockOut, LocationID) VALUES (last_insert_rowid(), 1, "
                                  "'ITEM-1', NULL, 0, 0, 1)"),
                   {}}},
                 crash);
             ASSERT_TRUE(QFileInfo::exists(crash + QStringLiteral("-wal")));
         },
         QStringLiteral("SELECT COUNT(*) || ' ' || (SELECT Commits FROM DataFileMark) FROM "
                        "StockFlow WHERE BatchNo IS NULL AND StockIn = 0"),
         QStringLiteral("1 1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("crash")));
        const QString crash = folder.filePath(QStringLiteral("crash/Uninstall.MDB"));
        c.make(folder.filePath(QStringLiteral("Uninstall.MDB")), crash);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFileInfo::exists(crash + QStringLiteral("-wal")));

        Connection connection;
        QString error;
        ASSERT_TRUE(connection.open(crash, &error)) << error.toStdString();
        EXPECT_EQ(connection.scalar(c.check).toString(), c.saved);
        EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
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

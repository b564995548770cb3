#include "platform/db/backupcopy.h"
#include "platform/db/connection.h"
#include "platform/db/datafileprobe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace meridex;

namespace {

// Where the engine's shared locks lie in every database file: the bytes a reader locks for
// reading, which a connection that means to take the file for itself (the last one to close,
// copying the log into the file and deleting it) must lock for writing.
constexpr off_t SharedFirst = 0x40000000 + 2;
constexpr off_t SharedSize = 510;

// The process that holds the engine's locks on the file at path, as another process sees it:
// -1 when it cannot be told, 0 when none does. Asked of the system, which lets the locks of a
// process go at any close of a descriptor of the file, whatever the engine believes it holds.
pid_t sharedLockHolder(const char *path)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = SharedFirst;
    range.l_len = SharedSize;
    const int asked = ::fcntl(file, F_GETLK, &range);
    ::close(file);
    if (asked != 0)
        return -1;
    return range.l_type == F_UNLCK ? 0 : range.l_pid;
}

pid_t sharedLockHolder(const QString &path)
{
    return sharedLockHolder(QFile::encodeName(path).constData());
}

// The same asked from a child of this process, which sees this process's locks as another's
// (and whose close of the file drops none of them). The child only asks the system and ends.
pid_t sharedLockHolderSeenFromAnother(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const pid_t holder = sharedLockHolder(name.constData());
        const ssize_t written = ::write(pipeEnds[1], &holder, sizeof holder);
        ::_exit(written == sizeof holder ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    pid_t holder = -1;
    if (child < 0 || ::read(pipeEnds[0], &holder, sizeof holder) != sizeof holder)
        holder = -1;
    ::close(pipeEnds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return holder;
}

// The program signed in on folder, run as its own process (see signedinprogram.cpp).
class SignedInProgram
{
public:
    explicit SignedInProgram(const QString &folder)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QStringLiteral(MERIDEX_SIGNED_IN_PROGRAM),
                       {QStringLiteral("--data-folder"), folder});
        mProcess.waitForStarted();
    }
    ~SignedInProgram() { kill(); }

    // The next line the program says, empty when it says none in time.
    QString nextLine()
    {
        const QDeadlineTimer deadline(60000);
        while (!mProcess.canReadLine()) {
            if (deadline.hasExpired() || mProcess.state() != QProcess::Running)
                return {};
            mProcess.waitForReadyRead(200);
        }
        return QString::fromUtf8(mProcess.readLine()).trimmed();
    }
    // Saves a brand; its answer.
    QString saveBrand(const QString &name)
    {
        mProcess.write(QStringLiteral("brand %1\n").arg(name).toUtf8());
        mProcess.waitForBytesWritten();
        return nextLine();
    }
    pid_t pid() const { return pid_t(mProcess.processId()); }
    // A power cut: nothing of the program runs on.
    void kill()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        mProcess.kill();
        mProcess.waitForFinished();
    }

private:
    QProcess mProcess;
};

// The brands "Before" and "After" that the data file at path holds, read as the program opens it
// after a crash.
QStringList brandsIn(const QString &path)
{
    Connection connection;
    QString error;
    if (!connection.open(path, &error))
        return {QStringLiteral("failed: ") + error};
    QSqlQuery rows = connection.query(
        QStringLiteral("SELECT BrandName FROM Brands WHERE BrandName IN (?, ?) ORDER BY 1"),
        {QStringLiteral("Before"), QStringLiteral("After")});
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

// While the program runs, another process reads its data file and ends, as an SQLite browser or
// the Back-Up Utility does. The program keeps the engine's shared lock on the file all along, so
// the other's close finds another user: the log stays beside the file, and a save made after it,
// then a crash, is in the file. A program that had let its locks go (by closing a descriptor of
// the file opened outside the engine, which drops every record lock of the process) had its log
// copied and deleted under it by the other's close, and lost that save.
TEST(RunningProgram, AnotherProcessReadingItsDataFileLosesNothingAtACrash)
{
    struct Reader
    {
        const char *name;
        std::function<void(const QString &dataFile, const QTemporaryDir &folder)> read;
    };
    const Reader readers[] = {
        {"an SQLite browser counting the accounts",
         [](const QString &dataFile, const QTemporaryDir &) {
             const QString name = QStringLiteral("another program");
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                 other.setDatabaseName(dataFile);
                 ASSERT_TRUE(other.open());
                 QSqlQuery count(other);
                 ASSERT_TRUE(count.exec(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")));
                 ASSERT_TRUE(count.next());
                 EXPECT_GT(count.value(0).toInt(), 0);
                 count.finish();
                 other.close();
             }
             QSqlDatabase::removeDatabase(name);
         }},
        {"a back-up", [](const QString &dataFile, const QTemporaryDir &folder) {
             QString error;
             const QString copy = folder.filePath(QStringLiteral("Back-Up.MDB"));
             ASSERT_TRUE(copyDataFile(dataFile, copy, &error)) << error.toStdString();
             EXPECT_EQ(brandsIn(copy), QStringList{QStringLiteral("Before")});
         }}};
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        QTemporaryDir folder;
        const QString dataFile = folder.filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
        SignedInProgram program(QDir(folder.path()).absolutePath());
        ASSERT_EQ(program.nextLine(), QStringLiteral("signed in"));
        EXPECT_EQ(sharedLockHolder(dataFile), program.pid()) << "signed in";
        ASSERT_EQ(program.saveBrand(QStringLiteral("Before")), QStringLiteral("saved Before"));

        reader.read(dataFile, folder);
        EXPECT_TRUE(QFileInfo::exists(dataFile + QStringLiteral("-wal")))
            << "the log the program writes into is still there";
        EXPECT_EQ(sharedLockHolder(dataFile), program.pid()) << "after the other's close";

        ASSERT_EQ(program.saveBrand(QStringLiteral("After")), QStringLiteral("saved After"));
        EXPECT_EQ(sharedLockHolder(dataFile), program.pid()) << "after a save";
        program.kill();
        EXPECT_EQ(brandsIn(dataFile),
                  (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));
    }
}

// Within one process: a second connection to the data file, made as the main window makes its own
// while the sign-in window's is open, a look at the file (probeDataFile) and a back-up taken by
// the process itself read the file beside the first connection without letting the engine's locks
// go, as another process sees them.
TEST(RunningProgram, SecondConnectionAndLooksOfTheOpenFileKeepTheEngineLocks)
{
    QTemporaryDir folder;
    const QString dataFile = folder.filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
    Connection first;
    QString error;
    ASSERT_TRUE(first.open(dataFile, &error)) << error.toStdString();
    ASSERT_EQ(sharedLockHolderSeenFromAnother(dataFile), ::getpid()) << "one connection";

    Connection second;
    ASSERT_TRUE(second.open(dataFile, &error)) << error.toStdString();
    EXPECT_EQ(sharedLockHolderSeenFromAnother(dataFile), ::getpid()) << "a second connection";
    EXPECT_EQ(probeDataFile(dataFile).content, DataFileContent::Ours);
    EXPECT_EQ(sharedLockHolderSeenFromAnother(dataFile), ::getpid()) << "a look at the file";
    ASSERT_TRUE(copyDataFile(dataFile, folder.filePath(QStringLiteral("Back-Up.MDB")), &error))
        << error.toStdString();
    EXPECT_EQ(sharedLockHolderSeenFromAnother(dataFile), ::getpid()) << "a back-up";
    second.close();
    EXPECT_EQ(sharedLockHolderSeenFromAnother(dataFile), ::getpid()) << "the second closed";
    first.close();
    EXPECT_EQ(sharedLockHolderSeenFromAnother(dataFile), 0) << "both closed";
}

} // namespace

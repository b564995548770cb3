#include "platform/db/datafilelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace meridex;

namespace {

QString dataFileIn(const QTemporaryDir &folder)
{
    return QDir(folder.path()).absoluteFilePath(QStringLiteral("Uninstall/Uninstall.MDB"));
}

bool waitFor(const std::function<bool()> &condition, int milliseconds = 20000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A second copy on the same data file is refused with the file's path and leaves the file as it
// is; when the first lets go, the next copy gets the file. A missing data file is made by the
// lock, empty and its owner's alone, for the opening to fill.
TEST(DataFileLock, SecondCopyIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir folder;
    const QString dataFile = dataFileIn(folder);
    auto first = std::make_unique<DataFileLock>();
    QString error;
    ASSERT_TRUE(first->acquire(dataFile, &error)) << error.toStdString();
    EXPECT_TRUE(first->isHeld());
    const QFileInfo made(dataFile);
    ASSERT_TRUE(made.isFile());
    EXPECT_EQ(made.size(), 0);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(dataFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    DataFileLock second;
    EXPECT_FALSE(second.acquire(dataFile, &error));
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(error, QStringLiteral("The data file ") + QDir::toNativeSeparators(dataFile)
                         + QStringLiteral(" is open in another copy of the program."));
    EXPECT_EQ(QFileInfo(dataFile).size(), 0) << "the refused copy writes nothing";
    EXPECT_TRUE(first->isHeld()) << "the first copy keeps its lock";

    first.reset();
    error.clear();
    EXPECT_TRUE(second.acquire(dataFile, &error)) << error.toStdString();

    // Another data file is another lock.
    QTemporaryDir other;
    DataFileLock third;
    EXPECT_TRUE(third.acquire(dataFileIn(other), &error)) << error.toStdString();
}

// However a copy reaches the data file (through a symlinked folder, a symlink to the file or a
// hard link to it), it meets the lock of a copy that reached it by another path, in whichever
// order the two start.
TEST(DataFileLock, EveryPathToTheFileMeetsTheSameLock)
{
    struct Case
    {
        const char *name;
        // Makes another path to the data file of the folder and returns it.
        std::function<QString(const QTemporaryDir &, const QString &)> otherPath;
    };
    const Case cases[] = {
        {"symlinked folder",
         [](const QTemporaryDir &folder, const QString &) -> QString {
             const QString link = folder.filePath(QStringLiteral("Linked"));
             EXPECT_TRUE(QFile::link(folder.filePath(QStringLiteral("Uninstall")), link));
             return link + QStringLiteral("/Uninstall.MDB");
         }},
        {"symlinked file",
         [](const QTemporaryDir &folder, const QString &dataFile) {
             const QString link = folder.filePath(QStringLiteral("Linked.MDB"));
             EXPECT_TRUE(QFile::link(dataFile, link));
             return link;
         }},
        {"hard link",
         [](const QTemporaryDir &folder, const QString &dataFile) {
             const QString link = folder.filePath(QStringLiteral("Other/Uninstall.MDB"));
             EXPECT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Other"))));
             EXPECT_EQ(::link(QFile::encodeName(dataFile).constData(),
                              QFile::encodeName(link).constData()),
                       0);
             return link;
         }},
    };
    for (const Case &c : cases) {
        for (const bool realPathFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name)
                         + (realPathFirst ? ", real path first" : ", link first"));
            QTemporaryDir folder;
            const QString dataFile = dataFileIn(folder);
            {
                DataFileLock maker; // the data file is there before the link is made
                ASSERT_TRUE(maker.acquire(dataFile));
            }
            const QString other = c.otherPath(folder, dataFile);
            ASSERT_TRUE(QFileInfo::exists(other));
            const QString firstPath = realPathFirst ? dataFile : other;
            const QString secondPath = realPathFirst ? other : dataFile;

            auto first = std::make_unique<DataFileLock>();
            QString error;
            ASSERT_TRUE(first->acquire(firstPath, &error)) << error.toStdString();
            DataFileLock second;
            EXPECT_FALSE(second.acquire(secondPath, &error));
            EXPECT_EQ(error, DataFileLock::heldElsewhereMessage(secondPath));
            first.reset();
            EXPECT_TRUE(second.acquire(secondPath, &error)) << error.toStdString();
        }
    }
}

// The real program holds the lock while it runs: a second copy is refused while the first keeps
// running, and a first copy that is killed, and so cannot let go, blocks no later start.
TEST(DataFileLock, RunningProgramHoldsItsDataFileAndADeadOneBlocksNothing)
{
    QTemporaryDir folder;
    const QString dataFile = dataFileIn(folder);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MERIDEX_PROGRAM),
                  {QStringLiteral("--data-folder"), QDir(folder.path()).absolutePath()});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    // The first copy has filled its new data file and shows its sign-in window.
    ASSERT_TRUE(waitFor([&] {
        return QFileInfo(dataFile).size() > 0 && program.state() == QProcess::Running;
    })) << "the program did not start on its data file";
    QThread::msleep(300); // the sign-in window is up

    DataFileLock second;
    QString error;
    EXPECT_FALSE(second.acquire(dataFile, &error));
    EXPECT_EQ(error, DataFileLock::heldElsewhereMessage(dataFile));
    EXPECT_EQ(program.state(), QProcess::Running) << "the first copy keeps working";

    program.kill();
    ASSERT_TRUE(program.waitForFinished());
    error.clear();
    EXPECT_TRUE(second.acquire(dataFile, &error)) << error.toStdString();
}

} // namespace

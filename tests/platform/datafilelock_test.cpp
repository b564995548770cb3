#include "platform/db/datafilelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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

// A second copy on the same data file is refused with the file's path and touches nothing; when
// the first lets go, the next copy gets the file.
TEST(DataFileLock, SecondCopyIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir folder;
    const QString dataFile = dataFileIn(folder);
    auto first = std::make_unique<DataFileLock>();
    QString error;
    ASSERT_TRUE(first->acquire(dataFile, &error)) << error.toStdString();
    EXPECT_TRUE(first->isHeld());

    DataFileLock second;
    EXPECT_FALSE(second.acquire(dataFile, &error));
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(error, QStringLiteral("The data file ") + QDir::toNativeSeparators(dataFile)
                         + QStringLiteral(" is open in another copy of the program."));
    EXPECT_FALSE(QFileInfo::exists(dataFile)) << "the refused copy creates no data file";
    EXPECT_TRUE(first->isHeld()) << "the first copy keeps its lock";

    first.reset();
    error.clear();
    EXPECT_TRUE(second.acquire(dataFile, &error)) << error.toStdString();

    // Another data file is another lock.
    QTemporaryDir other;
    DataFileLock third;
    EXPECT_TRUE(third.acquire(dataFileIn(other), &error)) << error.toStdString();
}

// The real program holds the lock while it runs: a second copy is refused while the first keeps
// running, and the lock the first leaves behind when it is killed does not block the next start.
TEST(DataFileLock, RunningProgramHoldsItsDataFileAndADeadOnesLockIsTakenOver)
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
    // The first copy has created its data file and shows its sign-in window.
    ASSERT_TRUE(waitFor([&] {
        return QFileInfo::exists(DataFileLock::lockFilePath(dataFile))
               && QFileInfo::exists(dataFile) && program.state() == QProcess::Running;
    })) << "the program did not start on its data file";
    QThread::msleep(300); // the sign-in window is up

    DataFileLock second;
    QString error;
    EXPECT_FALSE(second.acquire(dataFile, &error));
    EXPECT_EQ(error, DataFileLock::heldElsewhereMessage(dataFile));
    EXPECT_EQ(program.state(), QProcess::Running) << "the first copy keeps working";

    // Killed, it cannot let go: its lock stays behind, names a dead process and blocks nothing.
    program.kill();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(DataFileLock::lockFilePath(dataFile)));
    error.clear();
    EXPECT_TRUE(second.acquire(dataFile, &error)) << error.toStdString();
}

} // namespace

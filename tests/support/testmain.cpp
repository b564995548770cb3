#include "base/clock.h"
#include "platform/ui/windowfit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs inside a QApplication (offscreen in ctest) and in a working folder of
// its own, so that the data file the program creates there never touches the source tree, and
// with a home folder of its own.
//
// The program's clock stands still at one moment for the whole run, so that no test depends on
// the day it runs or crosses midnight halfway. MERIDEX_TEST_NOW (ISO date and time) runs the
// tests at another moment, e.g. the last second of a financial year.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    meridex::setUpProgramLook(app); // the program's style, font and window fitting

    QDateTime now = QDateTime::fromString(qEnvironmentVariable("MERIDEX_TEST_NOW"), Qt::ISODate);
    if (!now.isValid())
        now = QDateTime(QDate(2026, 11, 20), QTime(10, 30));
    const meridex::Clock::Fixed clock(now);

    QTemporaryDir workFolder;
    QDir::setCurrent(workFolder.path());
    // Files written for the operator (exported workbooks) go under the home folder: a run's own.
    QTemporaryDir homeFolder;
    qputenv("HOME", QFile::encodeName(homeFolder.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

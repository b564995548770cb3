#include "base/clock.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The main of the core tests: no widgets, only what the core links (a QGuiApplication for the
// report painting and fonts). Like the window tests, each binary runs in a working folder of its
// own with the clock held at one moment (MERIDEX_TEST_NOW may choose another).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QDateTime now = QDateTime::fromString(qEnvironmentVariable("MERIDEX_TEST_NOW"), Qt::ISODate);
    if (!now.isValid())
        now = QDateTime(QDate(2026, 11, 20), QTime(10, 30));
    const meridex::Clock::Fixed clock(now);

    QTemporaryDir workFolder;
    QDir::setCurrent(workFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "base/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <gtest/gtest.h>

// The main of the base layer's tests: QtCore only, the clock held at one moment as in the other
// tests.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const meridex::Clock::Fixed clock(QDateTime(QDate(2026, 11, 20), QTime(10, 30)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

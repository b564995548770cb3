#include "platform/ui/boxfilters.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace meridex {
namespace {

// A date box as the windows make it, on 15-01-2024, its day part current.
struct DateBox
{
    DateBox()
    {
        box.setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        box.setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
        box.setDate(QDate(2024, 1, 15));
        box.setCurrentSection(QDateTimeEdit::DaySection);
        acceptTypedDates(&box);
    }
    QString shown() const { return box.findChild<QLineEdit *>()->text(); }

    QDateEdit box;
};

// A whole date typed in day-month-year order is taken as soon as it is whole, with or without
// separators; one that is no date, or lies outside the box's range, gives the former date back.
TEST(DateBoxes, TakeAWholeDateTypedWithOrWithoutSeparators)
{
    const std::pair<const char *, QDate> cases[] = {
        {"30062028", QDate(2028, 6, 30)},   {"30-06-2028", QDate(2028, 6, 30)},
        {"30/06/2028", QDate(2028, 6, 30)}, {"3/6/2028", QDate(2028, 6, 3)},
        {"31022028", QDate(2024, 1, 15)},   {"01011999", QDate(2024, 1, 15)},
    };
    for (const auto &[typed, expected] : cases) {
        DateBox date;
        QTest::keyClicks(&date.box, QString::fromLatin1(typed));
        EXPECT_EQ(date.box.date(), expected) << typed;
        EXPECT_EQ(date.shown(), expected.toString(QStringLiteral("dd-MM-yyyy"))) << typed;
    }
}

// While a date is typed it shows as typed; Esc gives the former date back, and a key that
// leaves the typing (Enter) takes what makes a date. A lone number goes into the part of the
// date where the typing began.
TEST(DateBoxes, ShowTheTypingAndTakeOrDropItWhenItEnds)
{
    DateBox date;
    QTest::keyClicks(&date.box, QStringLiteral("30/06"));
    EXPECT_EQ(date.shown(), QStringLiteral("30/06"));
    QTest::keyClick(&date.box, Qt::Key_Backspace);
    EXPECT_EQ(date.shown(), QStringLiteral("30/0"));
    QTest::keyClick(&date.box, Qt::Key_Escape);
    EXPECT_EQ(date.box.date(), QDate(2024, 1, 15));
    EXPECT_EQ(date.shown(), QStringLiteral("15-01-2024"));

    QTest::keyClicks(&date.box, QStringLiteral("3-6-2028"));
    EXPECT_EQ(date.box.date(), QDate(2028, 6, 3));

    const std::tuple<QDateTimeEdit::Section, const char *, QDate> lone[] = {
        {QDateTimeEdit::DaySection, "9", QDate(2024, 1, 9)},
        {QDateTimeEdit::MonthSection, "7", QDate(2024, 7, 15)},
        {QDateTimeEdit::YearSection, "2026", QDate(2026, 1, 15)},
        {QDateTimeEdit::DaySection, "32", QDate(2024, 1, 15)},
        {QDateTimeEdit::YearSection, "26", QDate(2024, 1, 15)},
    };
    for (const auto &[section, typed, expected] : lone) {
        DateBox box;
        box.box.setCurrentSection(section);
        QTest::keyClicks(&box.box, QString::fromLatin1(typed));
        QTest::keyClick(&box.box, Qt::Key_Return);
        EXPECT_EQ(box.box.date(), expected) << typed;
    }
}

} // namespace
} // namespace meridex

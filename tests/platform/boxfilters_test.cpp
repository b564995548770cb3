#include "platform/ui/boxfilters.h"
#include "base/cellvalues.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QClipboard>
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

// Text copied from another program (a spreadsheet cell, an address) often carries line breaks;
// pasted into a one-line box it is kept on one line. Every box gets this from the program's
// look, without a call of its own.
TEST(OneLineBoxes, KeepPastedTextOnOneLine)
{
    struct Case
    {
        const char *before; // the box's text, "|" the cursor
        const char *pasted;
        const char *after;
    };
    const Case cases[] = {
        {"|", "12001002\r\n", "12001002|"},
        {"|", "\nAli Traders\n", "Ali Traders|"},
        {"|", "Shop 4 \n Main Bazaar\r\n\r\nLahore", "Shop 4 Main Bazaar Lahore|"},
        {"Order |7", "PO\n", "Order PO|7"},
        {"Order |7", "PO\nNo. ", "Order PO No. |7"},
        {"|", "One line", "One line|"},
    };
    QLineEdit box;
    box.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString before = QString::fromUtf8(c.before);
        box.setText(QString(before).remove(u'|'));
        box.setCursorPosition(int(before.indexOf(u'|')));
        QString edited;
        const QMetaObject::Connection seen = QObject::connect(
            &box, &QLineEdit::textEdited, [&edited](const QString &text) { edited = text; });
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QObject::disconnect(seen);
        const QString after = QString::fromUtf8(c.after);
        EXPECT_EQ(box.text(), QString(after).remove(u'|'));
        EXPECT_EQ(box.cursorPosition(), after.indexOf(u'|'));
        EXPECT_EQ(edited, box.text()) << "the box's own handlers see the text it keeps";
    }
}

// A one-line box of limited length takes the start of a longer paste and says so, quoting only
// the start of what was pasted; a key typed into the full box is not taken, without a word, and
// a text within the length is not told. Given a new length, the box keeps that one and tells
// once.
TEST(OneLineBoxes, SayWhenALongPasteIsCut)
{
    ScriptedResponder responder;
    QLineEdit box;
    limitLength(&box, 250);
    box.show();
    const auto paste = [&box](const QString &text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };

    const QString long10000 = QString(9000, u'x') + QString(1000, u'y');
    paste(long10000);
    EXPECT_EQ(box.text(), QString(250, u'x'));
    EXPECT_EQ(responder.texts(), QStringList{Formats::cutToLength(long10000, 250)});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("\"") + QString(40, u'x')
                                        + QStringLiteral("…\" is cut to its first 250 characters. "
                                                         "Give at most 250 characters."));

    responder.clear();
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Z);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), QString(250, u'x'));
    EXPECT_TRUE(responder.messages().isEmpty());

    responder.clear();
    box.clear();
    paste(QString(250, u'w'));
    EXPECT_EQ(box.text(), QString(250, u'w'));
    EXPECT_TRUE(responder.messages().isEmpty());

    limitLength(&box, 100);
    box.clear();
    paste(QString(150, u'v'));
    EXPECT_EQ(box.text(), QString(100, u'v'));
    EXPECT_EQ(responder.messages().size(), 1);
}

} // namespace
} // namespace meridex

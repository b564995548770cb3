/*
 * Checks the Messages functions in both of their modes. While a ScriptedResponder is alive, calls
 * are recorded and answered from its queue without a box; once it is destroyed, the same calls
 * open a real QMessageBox. The real-box tests arm a zero timer before the blocking call, and its
 * callback inspects the box and then presses a button or key so that the call can return.
 */
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace meridex;
using Messages::Answer;
using Messages::Buttons;
using Messages::Icon;

TEST(ScriptedResponder, RecordsEveryMessageAndAnswersFromItsQueue)
{
    // Constructing the responder is enough to put it in force; it is never passed to the Messages
    // calls.
    ScriptedResponder responder;
    // Answers leave the queue in the order they went in: No goes to the first question, Cancel to
    // the second.
    responder.answerNext(Answer::No);
    responder.answerNext(Answer::Cancel);

    EXPECT_FALSE(Messages::askYesNo(nullptr, QStringLiteral("Delete this?"),
                                    QStringLiteral("Delete Confirmation")));
    EXPECT_EQ(Messages::show(nullptr, QStringLiteral("Save back-up?"),
                             QStringLiteral("Back-Up Confirmation"), Icon::Question,
                             Buttons::YesNoCancel),
              Answer::Cancel);
    // With the queue empty: Yes to questions, Ok to the rest.
    EXPECT_TRUE(Messages::askYesNo(nullptr, QStringLiteral("Continue?"),
                                   QStringLiteral("Save Confirmation"), Icon::Warning));
    // The fallback follows the buttons offered: Yes, No and Cancel give Yes, while Ok and Cancel
    // below give Ok.
    EXPECT_EQ(Messages::show(nullptr, QStringLiteral("a"), QStringLiteral("b"), Icon::Question,
                             Buttons::YesNoCancel),
              Answer::Yes);
    EXPECT_EQ(Messages::show(nullptr, QStringLiteral("a"), QStringLiteral("b"), Icon::Warning,
                             Buttons::OkCancel),
              Answer::Ok);
    // These three calls return nothing that is checked here, but they are recorded too, as entries
    // 5 to 7.
    Messages::inform(nullptr, QStringLiteral("Saved."), QStringLiteral("Done"));
    Messages::warn(nullptr, QStringLiteral("Careful."), QStringLiteral("Cannot Save"));
    Messages::critical(nullptr, QStringLiteral("Broken."), QStringLiteral("Error"));

    const QList<Messages::Message> &m = responder.messages();
    // Two scripted answers, three fallback answers and three plain notices make eight. A wrong
    // count must stop the test here, because the indexes below would run past the end of the list.
    ASSERT_EQ(m.size(), 8);
    EXPECT_EQ(m[0].title, QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(m[0].icon, Icon::Question);
    EXPECT_EQ(m[0].buttons, Buttons::YesNo);
    EXPECT_EQ(m[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(m[2].icon, Icon::Warning);
    EXPECT_EQ(m[5].icon, Icon::Information);
    EXPECT_EQ(m[5].buttons, Buttons::Ok);
    EXPECT_EQ(m[6].icon, Icon::Warning);
    EXPECT_EQ(m[7].icon, Icon::Critical);
    EXPECT_EQ(responder.texts().first(), QStringLiteral("Delete this?"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Broken."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Error"));

    // The fallback for a question is Yes, so the false result below can come only from this No,
    // queued before clear() emptied the record.
    responder.answerNext(Answer::No);
    responder.clear();
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_TRUE(responder.lastText().isEmpty());
    EXPECT_FALSE(Messages::askYesNo(nullptr, QStringLiteral("q"), QStringLiteral("t")))
        << "queued answers survive clear()";
}

// Without a responder a real modal box is shown with the given title, text, icon and buttons,
// and the button pressed is returned.
TEST(Messages, RealBoxShowsTheMessageAndReturnsThePressedButton)
{
    struct Case
    {
        Icon icon;
        Buttons buttons;
        QMessageBox::Icon boxIcon;
        QMessageBox::StandardButtons boxButtons;
        QMessageBox::StandardButton press;
        Answer expected;
    };
    const Case cases[] = {
        {Icon::Question, Buttons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, Answer::No},
        {Icon::Information, Buttons::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         Answer::Ok},
        {Icon::Warning, Buttons::YesNoCancel, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
         Answer::Cancel},
        {Icon::Critical, Buttons::OkCancel, QMessageBox::Critical,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, Answer::Ok},
    };
    {
        // The inner block ends this responder's life before the loop starts. If it stayed in
        // force, the calls below would be answered without a box and the callback would find no
        // modal widget.
        ScriptedResponder scoped; // its destruction must restore real boxes
    }
    for (const Case &c : cases) {
        // The box can be gone once show() returns, so its properties are copied into these locals
        // while it is open. Capturing them by reference works because show() blocks within the
        // same loop pass.
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::WindowFlags flags;
        QIcon windowIcon;
        // This has to be armed before show(), which does not return until the box is closed. The
        // callback runs once the box's own event loop is turning.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            flags = box->windowFlags();
            windowIcon = box->windowIcon();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            // The click comes last because it closes the box and lets show() return.
            box->button(c.press)->click();
        });
        EXPECT_EQ(Messages::show(nullptr, QStringLiteral("Some text"), QStringLiteral("Some Title"),
                                 c.icon, c.buttons),
                  c.expected);
        EXPECT_EQ(title, QStringLiteral("Some Title"));
        EXPECT_EQ(text, QStringLiteral("Some text"));
        EXPECT_EQ(icon, c.boxIcon);
        EXPECT_EQ(buttons, c.boxButtons);
        // A title bar with its close box only, and the program's icon.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(windowIcon.isNull());
        // QIcon has no equality operator; equal cache keys mean that both icons share the same
        // data.
        EXPECT_EQ(windowIcon.cacheKey(), QApplication::windowIcon().cacheKey());
    }
}

// A message may name the button Enter presses where it is not the first: the real box makes it
// its default, and Enter answers it.
TEST(Messages, RealBoxTakesTheDefaultButtonTheMessageNames)
{
    // With no button named, the first one, Yes, is the default; naming No moves the default there.
    // The same two buttons are shown both times, so only the named answer differs.
    for (const auto &[named, pressed] : {std::pair{std::optional<Answer>(), Answer::Yes},
                                         std::pair{std::optional(Answer::No), Answer::No}}) {
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            defaultButton = box->standardButton(box->defaultButton());
            // The key goes to the box and not to a particular button, so the default button
            // decides the answer.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(Messages::show(nullptr, QStringLiteral("Save?"), QStringLiteral("Question"),
                                 Icon::None, Buttons::YesNo, named),
                  pressed);
        // Checked apart from the returned answer, so the box must really have marked the button as
        // its default.
        EXPECT_EQ(defaultButton, pressed == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    }
}

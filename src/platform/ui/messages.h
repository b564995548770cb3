#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace meridex {

// The one way windows show the system's messages and questions. In the program a real modal
// box is shown; a test installs a Responder that answers instead and records each message, so
// that tests can assert the exact texts.
namespace Messages {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message
{
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button Enter presses; unset: the first one (Ok, or Yes).
    std::optional<Answer> defaultAnswer = std::nullopt;
};

// Shows the box (or asks the installed responder) and returns the button pressed. When the box
// closes, the focus is back where it was and the window that had it stays in front.
// defaultAnswer: the button Enter presses (one of buttons), where it is not the first, as for a
// question whose Yes does more than the operator may mean to.
Answer show(QWidget *parent, const QString &text, const QString &title,
            Icon icon = Icon::Information, Buttons buttons = Buttons::Ok,
            std::optional<Answer> defaultAnswer = std::nullopt);

// Short forms for the common kinds.
void inform(QWidget *parent, const QString &text, const QString &title);   // information, OK
void warn(QWidget *parent, const QString &text, const QString &title);     // exclamation, OK
void critical(QWidget *parent, const QString &text, const QString &title); // critical, OK
bool askYesNo(QWidget *parent, const QString &text, const QString &title,
              Icon icon = Icon::Question); // true on Yes

// A responder answers a message instead of a real box. Install one for a scope with
// ScriptedResponder (tests); with none installed, real boxes are shown.
using Responder = std::function<Answer(const Message &)>;
void setResponder(Responder responder); // an empty function restores real boxes

} // namespace Messages

// Test helper: answers messages from a queue of answers (Ok, or the first offered button when
// the queue is empty: Yes for Yes/No questions), and records every message shown.
class ScriptedResponder
{
public:
    ScriptedResponder();
    ~ScriptedResponder(); // restores real boxes
    ScriptedResponder(const ScriptedResponder &) = delete;
    ScriptedResponder &operator=(const ScriptedResponder &) = delete;

    void answerNext(Messages::Answer answer); // queue an answer
    const QList<Messages::Message> &messages() const { return mMessages; }
    QStringList texts() const;
    QStringList titles() const;
    QString lastText() const;
    QString lastTitle() const;
    void clear(); // forgets the recorded messages; queued answers stay

private:
    QList<Messages::Answer> mAnswers;
    QList<Messages::Message> mMessages;
};

} // namespace meridex

/*
 * Routes messages and questions through show(), which packs its arguments into a Message and hands
 * it to the installed responder or, when there is none, to a modal box. The responder sits in one
 * slot shared by the whole program. ScriptedResponder fills that slot for its own lifetime,
 * recording the messages and answering from a queue. Around a real box, FocusKeeper notes the
 * focus before the box opens and gives it back once the box is gone.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>

namespace meridex {

namespace Messages {

namespace {

// Created at the first use and empty until setResponder() fills it; an empty function means real
// boxes.
Responder &installedResponder()
{
    static Responder responder;
    return responder;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// After a box closes, the focus goes back to the control that had it (or, when that control is
// gone, to the window that asked) and its window inside the main window stays the active one:
// the main window, activated again, would otherwise hand the focus and the front to another of
// its windows.
class FocusKeeper
{
public:
    // Must be constructed before the box opens, while the focus is still on the operator's
    // control.
    explicit FocusKeeper(QWidget *asking) : mFocused(QApplication::focusWidget()), mAsking(asking)
    {
    }

    ~FocusKeeper()
    {
        // The guarded pointers turn null when their widgets are deleted while the box is open. A
        // control that still exists but is hidden is passed over too, in favour of the asking
        // window; with neither visible, the focus is left alone.
        QWidget *target = mFocused && mFocused->isVisible() ? mFocused.data()
                          : mAsking && mAsking->isVisible() ? mAsking.data()
                                                            : nullptr;
        if (!target)
            return;
        // Climbs from the target to the nearest enclosing MDI subwindow and activates it before
        // the focus is set. A target outside any MDI area gets the focus only.
        for (QWidget *widget = target; widget; widget = widget->parentWidget()) {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(widget)) {
                if (QMdiArea *area = frame->mdiArea())
                    area->setActiveSubWindow(frame);
                break;
            }
        }
        target->setFocus(Qt::PopupFocusReason);
    }

private:
    QPointer<QWidget> mFocused;
    QPointer<QWidget> mAsking;
};

Answer showBox(QWidget *parent, const Message &message)
{
    // Declared before the box, so it is destroyed after it: the focus is handed back when the box
    // no longer exists to hold it.
    const FocusKeeper keeper(parent);
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
                    parent);
    // A title and a close box; no minimise or maximise buttons.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    switch (message.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        defaultButton = QMessageBox::Yes;
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        defaultButton = QMessageBox::Yes;
        break;
    }
    // The first button, as the message boxes always had, unless the message names another.
    if (message.defaultAnswer) {
        // The named answer should be one of the buttons offered above, as the default button is
        // looked up among those of the box.
        switch (*message.defaultAnswer) {
        case Answer::Ok: defaultButton = QMessageBox::Ok; break;
        case Answer::Cancel: defaultButton = QMessageBox::Cancel; break;
        case Answer::Yes: defaultButton = QMessageBox::Yes; break;
        case Answer::No: defaultButton = QMessageBox::No; break;
        }
    }
    box.setDefaultButton(defaultButton);
    box.exec();
    // Closing the box can leave no clicked button or an escape button such as Cancel; whatever
    // matches none of the four answers falls through to the rule below.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closing a Yes/No box without a button (it has no Cancel) counts as No.
    return message.buttons == Buttons::YesNo ? Answer::No
           : message.buttons == Buttons::Ok  ? Answer::Ok
                                             : Answer::Cancel;
}

} // namespace

Answer show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons,
            std::optional<Answer> defaultAnswer)
{
    const Message message{title, text, icon, buttons, defaultAnswer};
    // The responder gets the message without the parent, and its answer is returned unchecked
    // against the buttons offered.
    if (const Responder &responder = installedResponder())
        return responder(message);
    return showBox(parent, message);
}

void inform(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, text, title, Icon::Information, Buttons::Ok);
}

void warn(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, text, title, Icon::Warning, Buttons::Ok);
}

void critical(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, text, title, Icon::Critical, Buttons::Ok);
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title, Icon icon)
{
    // Every answer other than Yes is false, so a box closed without a choice counts as a refusal.
    return show(parent, text, title, icon, Buttons::YesNo) == Answer::Yes;
}

void setResponder(Responder responder)
{
    installedResponder() = std::move(responder);
}

} // namespace Messages

ScriptedResponder::ScriptedResponder()
{
    // The lambda holds this object's address, so the object must stay where it is until its
    // destructor empties the slot; copying is deleted for the same reason.
    Messages::setResponder([this](const Messages::Message &message) {
        // Recorded before it is answered, so the message is in the list whichever way the answer
        // is found.
        mMessages += message;
        // Answers are used in the order they were queued: after No and then Yes, the first message
        // gets No and the second Yes. The message's defaultAnswer plays no part, even when the
        // queue is empty.
        if (!mAnswers.isEmpty())
            return mAnswers.takeFirst();
        switch (message.buttons) {
        case Messages::Buttons::YesNo:
        case Messages::Buttons::YesNoCancel: return Messages::Answer::Yes;
        case Messages::Buttons::Ok:
        case Messages::Buttons::OkCancel: break;
        }
        return Messages::Answer::Ok;
    });
}

ScriptedResponder::~ScriptedResponder()
{
    // Empties the slot; a responder installed before this object is not put back.
    Messages::setResponder({});
}

void ScriptedResponder::answerNext(Messages::Answer answer)
{
    mAnswers += answer;
}

QStringList ScriptedResponder::texts() const
{
    QStringList result;
    for (const Messages::Message &message : mMessages)
        result += message.text;
    return result;
}

QStringList ScriptedResponder::titles() const
{
    QStringList result;
    for (const Messages::Message &message : mMessages)
        result += message.title;
    return result;
}

QString ScriptedResponder::lastText() const
{
    return mMessages.isEmpty() ? QString() : mMessages.last().text;
}

QString ScriptedResponder::lastTitle() const
{
    return mMessages.isEmpty() ? QString() : mMessages.last().title;
}

void ScriptedResponder::clear()
{
    mMessages.clear();
}

} // namespace meridex

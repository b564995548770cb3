/*
 * Builds the buttons, heading and layout the editors share, shows refused checks and delete
 * questions, and serves the panel keys. A CheckResult steers the message helpers: an empty one
 * lets the action go on, a filled one is shown and stops it. The keys come from an event filter on
 * the application object, which passes matching key presses to the functions held in PanelKeys.
 */
#include "masters/masterwidgets.h"

#include "platform/db/recordset.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowlook.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace meridex::MasterWidgets {

namespace {

// Watches the whole application so the keys work whichever control of the window has the focus.
class PanelKeyFilter : public QObject
{
public:
    PanelKeyFilter(QWidget *window, PanelKeys keys)
        : QObject(window)
        , mWindow(window)
        , mKeys(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events for objects all over the application pass through here, so the cheap type test
        // comes first. isEnabled() is also false while a widget around the panel is disabled.
        if (event->type() != QEvent::KeyPress || !mKeys.panel->isEnabled())
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // isAncestorOf() stops at window borders, so a dialog or drop-down list opened from this
        // window keeps its own Esc.
        if (!widget || (widget != mWindow && !mWindow->isAncestorOf(widget)))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            mKeys.cancel();
            return true;
        }
        // The mask drops flags such as the keypad's. Ctrl+Shift+S leaves Control and Shift, which
        // differs from Control alone, so that key goes on to the focused control.
        const Qt::KeyboardModifiers shifts = key->modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (shifts != Qt::ControlModifier)
            return false;
        if (key->key() == Qt::Key_N) {
            if (!mKeys.adding())
                mKeys.add();
            return true;
        }
        if (key->key() == Qt::Key_S) {
            mKeys.save();
            return true;
        }
        return false;
    }

private:
    QWidget *mWindow;
    // Held by value, so the caller's struct may go. Each function must be set: calling an empty
    // std::function throws.
    PanelKeys mKeys;
};

} // namespace

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A button inside a QDialog is auto-default unless told otherwise, and the dialog would press
    // it on Enter.
    b->setAutoDefault(false);
    return b;
}

EditButtons editButtons(QWidget *parent, QBoxLayout *layout, const QString &suffix)
{
    EditButtons buttons;
    buttons.add = button(QStringLiteral("Add"), QStringLiteral("AddBttn") + suffix, parent);
    buttons.save = button(QStringLiteral("Save"), QStringLiteral("SaveBttn") + suffix, parent);
    buttons.cancel = button(QStringLiteral("Cancel"), QStringLiteral("CancelBttn") + suffix, parent);
    buttons.del = button(QStringLiteral("Delete"), QStringLiteral("DelBttn") + suffix, parent);
    if (layout) {
        for (QPushButton *b : {buttons.add, buttons.save, buttons.cancel, buttons.del})
            layout->addWidget(b);
    }
    return buttons;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("HeadingLbl"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return label;
}

QVBoxLayout *setUpWindow(QDialog *window, const QString &name, const QString &title, const QString &headingText,
                         QLabel **headingLabel)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    removeMinMaxButtons(window);
    auto *layout = new QVBoxLayout(window);
    QLabel *label = heading(headingText, window);
    layout->addWidget(label);
    if (headingLabel)
        *headingLabel = label;
    return layout;
}

bool refused(QWidget *window, const CheckResult &check)
{
    if (!check)
        return false;
    Messages::inform(window, check->text, check->title);
    if (!check->focus.isEmpty()) {
        // The control is found by its object name, so a name used in a refusal, such as FSList,
        // must match setObjectName(). A hidden control is passed over and the focus stays put.
        if (auto *control = window->findChild<QWidget *>(check->focus); control && control->isVisibleTo(window))
            control->setFocus();
    }
    return true;
}

bool confirmDelete(QWidget *window, const CheckResult &check, const QString &question)
{
    if (check) {
        Messages::inform(window, check->text, check->title);
        return false;
    }
    return Messages::askYesNo(window, question, QStringLiteral("Delete Confirmation"), Messages::Icon::None);
}

bool confirmDelete(QWidget *window, RecordSet &rows, const QString &question)
{
    if (!confirmDelete(window, std::nullopt, question))
        return false;
    QString error;
    if (!rows.deleteCurrent(&error)) {
        Messages::critical(window, error, QStringLiteral("Cannot Delete"));
        return false;
    }
    // The row is already deleted here, so a failed reread is only reported and the answer stays
    // true.
    if (!rows.requery(&error))
        Messages::critical(window, error, window->windowTitle());
    rows.moveFirst();
    return true;
}

QObject *installPanelKeys(QWidget *window, const PanelKeys &keys)
{
    return new PanelKeyFilter(window, keys);
}

} // namespace meridex::MasterWidgets

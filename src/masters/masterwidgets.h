#pragma once

#include "masters/checkrefusal.h"

#include <functional>

class QBoxLayout;
class QDialog;
class QVBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QString;
class QWidget;

namespace meridex {

class RecordSet;

// The few controls and steps every master editor has alike.
namespace MasterWidgets {

// A push button named for the system; Enter in a field never presses it.
QPushButton *button(const QString &text, const QString &name, QWidget *parent);
// The Add, Save, Cancel and Delete buttons of an editor's panel, named AddBttn, SaveBttn,
// CancelBttn and DelBttn followed by suffix, and put in that order into layout when given.
struct EditButtons
{
    QPushButton *add = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *del = nullptr;
};
EditButtons editButtons(QWidget *parent, QBoxLayout *layout = nullptr, const QString &suffix = {});
// The bold heading label at the top of an editor.
QLabel *heading(const QString &text, QWidget *parent);
// Names and titles an editor window without minimise and maximise buttons, and gives it its
// column layout with the heading on top (*headingLabel receives the heading when given).
QVBoxLayout *setUpWindow(QDialog *window, const QString &name, const QString &title, const QString &headingText,
                         QLabel **headingLabel = nullptr);

// Shows a check's refusal over window and puts the focus in the control it names; true when
// there was a refusal.
bool refused(QWidget *window, const CheckResult &check);

// Shows the check's refusal (the focus stays where it is), or asks question ("Delete
// Confirmation", Yes and No, no icon); true when the answer is Yes.
bool confirmDelete(QWidget *window, const CheckResult &check, const QString &question);

// Asks question as above; on Yes deletes the current row of rows and
// reads them again with the first row current. False when the answer is No or the delete
// fails (the failure is shown; nothing changes).
bool confirmDelete(QWidget *window, RecordSet &rows, const QString &question);

// The keys of an editor's entry panel, for the whole window wherever the focus is and only
// while the panel is enabled: Esc (with any modifier) cancels, Ctrl+N adds and Ctrl+S saves.
// Ctrl+N does nothing while adding() is true (a new row is pending: a second Add would drop it
// unseen). The keys are taken, so Esc never closes the window while the panel is enabled.
struct PanelKeys
{
    QWidget *panel = nullptr;
    std::function<bool()> adding;
    std::function<void()> add;
    std::function<void()> save;
    std::function<void()> cancel;
};
// Installs the keys on window; they stop when the returned object is deleted (it is a child of
// window).
QObject *installPanelKeys(QWidget *window, const PanelKeys &keys);

} // namespace MasterWidgets
} // namespace meridex

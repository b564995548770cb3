#pragma once

#include "masters/checkrefusal.h"

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace meridex {

class RecordSet;

// The few controls and steps every master editor has alike.
namespace MasterWidgets {

// A push button named for the system; Enter in a field never presses it.
QPushButton *button(const QString &text, const QString &name, QWidget *parent);
// The bold heading label at the top of an editor.
QLabel *heading(const QString &text, QWidget *parent);

// Shows a check's refusal over window and puts the focus in the control it names; true when
// there was a refusal.
bool refused(QWidget *window, const CheckResult &check);

// Asks question ("Delete Confirmation", Yes and No); on Yes deletes the current row of rows and
// reads them again with the first row current. False when the answer is No or the delete
// fails (the failure is shown; nothing changes).
bool confirmDelete(QWidget *window, RecordSet &rows, const QString &question);

} // namespace MasterWidgets
} // namespace meridex

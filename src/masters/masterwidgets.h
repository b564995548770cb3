#pragma once

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace meridex {

// The few controls every master editor builds alike.
namespace MasterWidgets {

// A push button named for the system; Enter in a field never presses it.
QPushButton *button(const QString &text, const QString &name, QWidget *parent);
// The bold heading label at the top of an editor.
QLabel *heading(const QString &text, QWidget *parent);

} // namespace MasterWidgets
} // namespace meridex

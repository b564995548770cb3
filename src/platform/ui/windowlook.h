#pragma once

#include <QChar>

class QColor;
class QIcon;
class QLineEdit;
class QWidget;

namespace meridex {

// A window's background colour, and for a dialog without minimize and maximize buttons, its
// title-bar buttons (the close box stays).
void setBackground(QWidget *window, const QColor &colour);
void removeMinMaxButtons(QWidget *window);

// The first time window is shown inside a frame (its parent, such as the main window's MDI
// sub-window), the frame moves to the top left corner of its own parent.
void openAtTopLeft(QWidget *window);

// The program's own icon (a ledger-green tile lettered "M"), painted in the sizes title bars,
// task bars and window lists ask for. setUpProgramLook makes it every window's icon.
QIcon programIcon();

// Shows a password box's typed text masked with mask ('x', '*'), one character per typed
// character; the text itself is unchanged.
void setPasswordMask(QLineEdit *box, QChar mask);

} // namespace meridex

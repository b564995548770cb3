#pragma once

#include <QChar>

class QColor;
class QLineEdit;
class QWidget;

namespace meridex {

// A window's background colour, and for a dialog without minimize and maximize buttons, its
// title-bar buttons (the close box stays).
void setBackground(QWidget *window, const QColor &colour);
void removeMinMaxButtons(QWidget *window);

// Shows a password box's typed text masked with mask ('x', '*'), one character per typed
// character; the text itself is unchanged.
void setPasswordMask(QLineEdit *box, QChar mask);

} // namespace meridex

#pragma once

#include <functional>

class QChar;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace meridex {

// Enter or Return pressed in widget runs action instead of reaching the widget (a list whose
// Enter opens or picks its current row, as a double click does).
void onEnterKey(QWidget *widget, std::function<void()> action);

// Selects the box's whole text whenever it receives the focus.
void selectAllOnFocus(QLineEdit *box);
void selectAllOnFocus(QPlainTextEdit *box);
// Keeps a several-line box to at most maxLength characters: a longer text, typed, pasted or
// set, is cut back to its first maxLength characters.
void limitLength(QPlainTextEdit *box, int maxLength);

// The key filter of the price, quantity, rate and cost boxes: while the box holds at most 14
// characters only Backspace, the digits and one "." pass; beyond that only Backspace. Keys that
// type nothing (arrows, Tab, Delete) are left alone.
void acceptNumericKeysOnly(QLineEdit *box);
// What the filter does with a typed character on a box holding text: true when it passes.
bool numericKeyPasses(const QString &boxText, QChar typed);

} // namespace meridex

#pragma once

#include <functional>

class QChar;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace meridex {

// Enter or Return pressed in widget runs action instead of reaching the widget (a list whose
// Enter opens or picks its current row, as a double click does).
void onEnterKey(QWidget *widget, std::function<void()> action);

// A one-line box keeps its text on one line, typed, pasted or set: a line break at either end
// of the text or at the end of what was just pasted goes, and one inside (with the blanks
// around it) becomes one blank. Another program's clipboard often ends a copied cell or line
// with one. It wraps the box's validator; setUpProgramLook gives it to every QLineEdit that is
// no part of a date or number spin box, the grid cells' editors among them.
void keepOneLine(QLineEdit *box);
// The text as keepOneLine leaves it, cursor the position in it before and after.
void keepOnOneLine(QString &text, int &cursor);

// Selects the box's whole text whenever it receives the focus.
void selectAllOnFocus(QLineEdit *box);
void selectAllOnFocus(QPlainTextEdit *box);
// Keeps a several-line box to at most maxLength characters: a longer text, typed, pasted or
// set, is cut back to its first maxLength characters.
void limitLength(QPlainTextEdit *box, int maxLength);
// Keeps a one-line box to at most maxLength characters: a typed key that would make the text
// longer is not taken, without a word, wherever the cursor stands; a longer text pasted is cut
// back to its first maxLength characters, and once the box has taken it the operator is told
// (Formats::cutToLength, titled "Invalid Value"); the focus stays in the box. Called again, the
// box keeps the new length.
void limitLength(QLineEdit *box, int maxLength);

// Makes a date box take a whole date typed in the program's day-month-year order, with or
// without separators ("30062028", "30-06-2028", "30/06/2028", "3.6.2028"): the characters typed
// show as typed and the box takes the date as soon as they make one, or when the box is left
// or Enter or Tab is pressed. A lone number is taken into the part of the date where typing
// began (day, month, or a four-digit year). A text that makes no date within the box's range
// gives the box its former date back; so does Esc. Arrow keys and the calendar work as usual.
void acceptTypedDates(QDateEdit *box);

// The key filter of the price, quantity, rate and cost boxes: while the box holds at most 14
// characters only Backspace, the digits and one "." pass; beyond that only Backspace. Keys that
// type nothing (arrows, Tab, Delete) are left alone.
void acceptNumericKeysOnly(QLineEdit *box);
// What the filter does with a typed character on a box holding text: true when it passes.
bool numericKeyPasses(const QString &boxText, QChar typed);

} // namespace meridex

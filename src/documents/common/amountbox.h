#pragma once

class QLineEdit;

namespace meridex {

// Makes a text box an amount box of a document's totals: while the amount it holds is at most
// limit, the digits, Backspace, one decimal point and (when allowMinus) the minus sign are
// accepted and every other typed character is dropped; above the limit only Backspace is.
// Keys that type nothing (arrows, Delete, Tab) work as usual.
void makeAmountBox(QLineEdit *box, double limit, bool allowMinus = false);

} // namespace meridex

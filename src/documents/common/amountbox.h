#pragma once

class QLineEdit;

namespace meridex {

// Makes a text box an amount box of a document's totals: while the number at the start of the
// text a key would leave standing is below limit, the digits, Backspace, one decimal point and
// (when allowMinus) the minus sign are accepted and every other typed character is dropped; at
// the limit or above only Backspace is (a rate of 100 takes no further digit; the key that
// passes the limit, 9 after 99, is still taken). A dropped key says so: the text it would have
// left and, at the limit, the limit, else the form of a number (Formats::numberForm), under
// Formats::refusedValueTitle(); the operator stays in the box.
// Nothing is copied, cut or pasted. Keys that type nothing (arrows, Delete, Tab) work as usual.
void makeAmountBox(QLineEdit *box, double limit, bool allowMinus = false);

} // namespace meridex

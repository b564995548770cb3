#pragma once

class QLineEdit;

namespace meridex {

// Makes a text box a document-number box: typed characters other than the digits 0 to 9 and
// Backspace are discarded, and a digit is accepted only while the box holds fewer than
// maxDigits characters (the program may put a longer number into it; then only Backspace
// works). Nothing is copied, cut or pasted. Keys that type nothing (arrows, Delete, Tab) work
// as usual.
void makeNumberBox(QLineEdit *box, int maxDigits = 8);

} // namespace meridex

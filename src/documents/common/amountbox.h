#pragma once

class QLineEdit;

namespace meridex {

// What the key rules of an amount box read: the text a key would leave standing (a selected part
// gives way to the key), or the box's whole text as it stands, a selected part included (a point
// typed over a selected "0.00" is dropped, and so is every key but Backspace over a selected
// value at the limit).
enum class AmountKeysRead { TextLeft, WholeText };

// Makes a text box an amount box of a document's totals: while the number at the start of the
// text the rules read is below limit, the digits, Backspace, one decimal point and (when
// allowMinus) the minus sign are accepted and every other typed character is dropped; at the
// limit or above only Backspace is (a rate of 100 takes no further digit). A key is taken only
// where the number the box would then begin with lies within limit either side of zero, so
// that the box keeps to the limit its words name (9 after 99 in a box of 100 is dropped, and
// 12,345,678 is never typed into a box of 9,999,999). A dropped key says so, under
// Formats::refusedValueTitle(), in words that fit what is on screen: a second decimal point as
// Formats::pointHeld(), a key over a selected value at the limit (read whole) as
// Formats::backspaceAloneAt(), any other key by the text the box would hold with it (the
// selection replaced) and, at or past the limit, the limit (Formats::numberUpTo, or
// numberDownTo for a negative number), else the form of a number (Formats::numberForm); the
// operator stays in the box.
// Nothing is copied, cut or pasted. Keys that type nothing (arrows, Delete, Tab) work as usual.
void makeAmountBox(QLineEdit *box, double limit, bool allowMinus = false,
                   AmountKeysRead read = AmountKeysRead::TextLeft);

} // namespace meridex

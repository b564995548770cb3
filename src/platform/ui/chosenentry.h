#pragma once

#include <Qt>

class QComboBox;

namespace meridex {

// The entry an editable list names: the one the operator picked (its current entry, while the
// box still shows that entry's text), else the first entry whose text equals what was typed as
// typedMatch compares; -1 for an empty text, a text no entry has, or no list. Entries may share
// a name (a firm that buys and sells, two employees of one name): only a typed name falls back
// to the first of them.
int chosenEntry(const QComboBox *list, Qt::MatchFlags typedMatch = Qt::MatchExactly);

} // namespace meridex

#pragma once

#include <QString>
#include <QVariant>

class QComboBox;

namespace meridex {

class RecordSet;

// The look-up combos of the master editors: the rows' texts with their keys; what the operator
// types is kept and matched against them.
namespace ListBinding {

// A look-up combo: the rows' texts with their keys; the typed text is kept.
void fill(QComboBox *combo, const RecordSet &rows, const QString &textField,
          const QString &keyField);
// Whether the combo's text is exactly one of its rows' texts (case ignored, as the lists match).
bool matched(const QComboBox *combo);
// The key of the row whose text the combo holds; invalid when it matches none.
QVariant boundValue(const QComboBox *combo);
// Shows the row whose key is value; an empty text when no row has it.
void setBoundValue(QComboBox *combo, const QVariant &value);

} // namespace ListBinding
} // namespace meridex

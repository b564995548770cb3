#pragma once

#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;

namespace meridex {

class RecordSet;

// The master editors' lists show the rows of a record set: the text of one field, keyed by
// another (the key is the item's Qt::UserRole data; fillList fills them). They
// are filled again whenever the rows change; the record set's own cursor stays where it is.
namespace ListBinding {

// Selects the item whose key equals the current row's key field (none when there is no row).
void selectCurrent(QListWidget *list, const RecordSet &rows, const QString &keyField);
// Moves the record set to the row of the list's item at index; false when it is not there.
bool moveTo(RecordSet &rows, const QListWidget *list, int index, const QString &keyField);

// Reads the rows again, dropping pending rows and edits, and makes the row whose keyField is
// key current: the first row when key is invalid or no longer there. False with *error when the
// query fails.
bool reread(RecordSet &rows, const QString &keyField, const QVariant &key, QString *error = nullptr);
// Rereads the rows as above and fills list again with their displayField texts.
bool reread(RecordSet &rows, QListWidget *list, const QString &displayField, const QString &keyField,
            const QVariant &key = {}, QString *error = nullptr);

// A look-up combo: the rows' texts with their keys; the typed text is kept.
void fill(QComboBox *combo, const RecordSet &rows, const QString &textField, const QString &keyField);
// Whether the combo's text is exactly one of its rows' texts (case ignored, as the lists match).
bool matched(const QComboBox *combo);
// The key of the row whose text the combo holds; invalid when it matches none.
QVariant boundValue(const QComboBox *combo);
// Shows the row whose key is value; an empty text when no row has it.
void setBoundValue(QComboBox *combo, const QVariant &value);

} // namespace ListBinding
} // namespace meridex

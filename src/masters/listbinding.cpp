/*
 * Ties an editable combo box to look-up rows by keeping each row's text as the entry and its key
 * as the item data. The typed text decides which key is bound, so text without a matching entry
 * gives an invalid key.
 */
#include "masters/listbinding.h"

#include "platform/db/recordset.h"
#include "platform/ui/chosenentry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace meridex::ListBinding {

namespace {

bool sameKey(const QVariant &a, const QVariant &b)
{
    // Keys are compared as text, so a number 5 matches a string "5"; an entry with a null key
    // matches nothing.
    return a.isValid() && b.isValid() && !a.isNull() && a.toString() == b.toString();
}

} // namespace

void fill(QComboBox *combo, const RecordSet &rows, const QString &textField,
          const QString &keyField)
{
    // Clearing and refilling would emit index changes, and clearing also drops the typed text,
    // hence the blocker and the saved copy.
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    combo->clear();
    if (rows.isOpen()) {
        RecordSet each = rows.clone();
        for (each.moveFirst(); !each.eof(); each.moveNext())
            combo->addItem(each.value(textField).toString(), each.value(keyField));
    }
    // Adding to an empty combo selects its first entry, so the selection is removed before the
    // typed text is put back.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

bool matched(const QComboBox *combo)
{
    return boundValue(combo).isValid();
}

QVariant boundValue(const QComboBox *combo)
{
    const int entry = chosenEntry(combo, Qt::MatchFixedString);
    return entry >= 0 ? combo->itemData(entry) : QVariant();
}

void setBoundValue(QComboBox *combo, const QVariant &value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (sameKey(combo->itemData(i), value)) {
            combo->setCurrentIndex(i);
            combo->setEditText(combo->itemText(i));
            return;
        }
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace meridex::ListBinding

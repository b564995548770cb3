#include "masters/listbinding.h"

#include "platform/db/recordset.h"
#include "platform/ui/listfill.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace meridex::ListBinding {

namespace {

bool sameKey(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && !a.isNull() && a.toString() == b.toString();
}

} // namespace

void selectCurrent(QListWidget *list, const RecordSet &rows, const QString &keyField)
{
    const QSignalBlocker blocker(list);
    const QVariant key = rows.isOpen() && !rows.eof() && !rows.bof() ? rows.value(keyField) : QVariant();
    for (int i = 0; i < list->count(); ++i) {
        if (sameKey(list->item(i)->data(Qt::UserRole), key)) {
            list->setCurrentRow(i);
            return;
        }
    }
    list->setCurrentRow(-1);
}

bool moveTo(RecordSet &rows, const QListWidget *list, int index, const QString &keyField)
{
    if (index < 0 || index >= list->count() || !rows.isOpen())
        return false;
    const QVariant key = list->item(index)->data(Qt::UserRole);
    // Rows without a key (a pending new row) are found by position.
    if (!key.isValid() || key.isNull()) {
        rows.setAbsolutePosition(index + 1);
        return !rows.eof();
    }
    rows.moveFirst();
    return rows.find(Criteria::equals(keyField, key));
}

bool reread(RecordSet &rows, const QString &keyField, const QVariant &key, QString *error)
{
    if (!rows.isOpen())
        return true;
    const bool read = rows.requery(error);
    rows.moveFirst();
    if (key.isValid() && !rows.find(Criteria::equals(keyField, key)))
        rows.moveFirst();
    return read;
}

bool reread(RecordSet &rows, QListWidget *list, const QString &displayField, const QString &keyField,
            const QVariant &key, QString *error)
{
    const bool read = reread(rows, keyField, key, error);
    fillList(list, rows, displayField, keyField);
    return read;
}

void fill(QComboBox *combo, const RecordSet &rows, const QString &textField, const QString &keyField)
{
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    combo->clear();
    if (rows.isOpen()) {
        RecordSet each = rows.clone();
        for (each.moveFirst(); !each.eof(); each.moveNext())
            combo->addItem(each.value(textField).toString(), each.value(keyField));
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

bool matched(const QComboBox *combo)
{
    return boundValue(combo).isValid();
}

QVariant boundValue(const QComboBox *combo)
{
    const QString text = combo->currentText();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return combo->itemData(i);
    }
    return {};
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

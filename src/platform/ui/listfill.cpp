/*
 * Rebuilds a list widget from a record set, walking a clone so that the caller's cursor does not
 * move.
 */
#include "platform/ui/listfill.h"

#include "platform/db/recordset.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace meridex {

void fillList(QListWidget *list, const RecordSet &rows, const QString &displayField,
              const QString &boundField)
{
    // Handlers of the list's own signals stay quiet during the rebuild.
    const QSignalBlocker blocker(list);
    list->clear();
    if (!rows.isOpen())
        return;
    RecordSet reader = rows.clone();
    for (reader.moveFirst(); !reader.eof(); reader.moveNext()) {
        auto *entry = new QListWidgetItem(reader.value(displayField).toString(), list);
        entry->setData(Qt::UserRole, reader.value(boundField));
    }
}

} // namespace meridex

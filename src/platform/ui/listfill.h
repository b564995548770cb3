#pragma once

class QListWidget;
class QString;

namespace meridex {

class RecordSet;

// Fills a list with one entry per visible row of rows: the text of displayField, the value of
// boundField as the entry's data (Qt::UserRole). The record set's cursor is left where it was.
void fillList(QListWidget *list, const RecordSet &rows, const QString &displayField,
              const QString &boundField);

} // namespace meridex

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace meridex {

// Inserts one row: columns (names from code, quoted here) with values bound in the same order.
// On success *newKey, when given, receives the key the database assigned (AutoNumber tables).
// On failure returns false with the engine's text in *error.
bool insertRow(QSqlDatabase db, const QString &table, const QStringList &columns,
               const QVariantList &values, QString *error, qint64 *newKey = nullptr);

} // namespace meridex

#pragma once

#include <QSqlDatabase>
#include <QString>

namespace meridex::Schema {

// Creates every table, key, index and delete cascade of the data file in db.
bool create(QSqlDatabase db, QString *error);

} // namespace meridex::Schema

#pragma once

#include <QSqlDatabase>
#include <QString>

namespace meridex {

// Writes the rows a new data file comes with, so that a new user can sign in at once.
bool insertStarterRows(QSqlDatabase db, QString *error);

} // namespace meridex

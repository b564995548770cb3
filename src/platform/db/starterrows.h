#pragma once

#include <QSqlDatabase>
#include <QString>

class QDate;

namespace meridex {

// Writes the rows a new data file comes with, so that a new user can sign in at once: the five
// companies (company 1 active), the financial year (July to June) that holds today with its
// opening and closing-stock documents, the sign-in defaults, the administrator (user 1,
// "Administrator", password "admin", stored hashed), every numbered right, the document kinds,
// the statement structure, the fixed main types, sub types and system accounts, the reserved
// brand, region, sub region, sector, employee and stock location, the "Service" category, the
// currency list and the help topics. Runs inside the caller's transaction.
bool insertStarterRows(QSqlDatabase db, QString *error);

// The July-to-June financial year that contains day: its first and last day.
QDate financialYearStartFor(const QDate &day);

} // namespace meridex

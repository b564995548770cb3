#pragma once

#include <QSqlDatabase>
#include <QString>

class QDate;
class QDateTime;

namespace meridex {

// The documents that every financial year carries: for each company 1 to 5 an opening document
// (kind 11, "Opening Balance", dated the day before the year starts) and one closing-stock
// document (kind 51, "Closing Balance", company 1, dated the year's end) with its two zero lines
// on 13001001 (debit) and 50001006 (credit). All are posted, not cancelled, DocNo 1.
// Run these inside the caller's transaction: on failure they return false with *error set and
// the caller rolls back.
bool insertYearDocuments(QSqlDatabase db, int fyid, const QDate &start, const QDate &end,
                         int userId, const QDateTime &now, QString *error);

// One company's empty opening document of a year (as clearing a year writes it anew).
bool insertOpeningDocument(QSqlDatabase db, int fyid, int companyId, const QDate &start, int userId,
                           const QDateTime &now, QString *error);

// Re-dates a stored year's documents after its dates changed (or were saved unchanged): every
// opening document of the year (kind 11) gets the opening header again, dated the day before
// start and kept under its company, and the year's closing-stock document (kind 51, the lowest
// TranNo) the closing header, dated end, company 1; UserEdited and TimeEdited are stamped, the
// creator kept, and no line changes. A company without an opening document, or a year without
// its closing-stock document, gets it written anew as insertYearDocuments writes it. Run it
// inside the caller's transaction.
bool rewriteYearDocuments(QSqlDatabase db, int fyid, const QDate &start, const QDate &end,
                          int userId, const QDateTime &now, QString *error);

// The year's label: the start's year in four digits, "-", the end's year in two
// (2026-07-01 .. 2027-06-30 gives "2026-27").
QString financialYearAbbreviation(const QDate &start, const QDate &end);

} // namespace meridex

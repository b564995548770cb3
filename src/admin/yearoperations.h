#pragma once

#include "domain/countingrules.h"

#include <QDate>
#include <QString>
#include <optional>

class QDateTime;

namespace meridex {

class Connection;

// What the administrator does to whole financial years: adding a year with the documents every
// year carries, re-dating a stored year, and clearing a year's transactions of one company.
// Each writes all its rows in one transaction, or nothing.
namespace YearOperations {

// A financial year as the FinancialYear table keeps it.
struct Year
{
    int fyid = 0;
    QDate start;
    QDate end;
};

// The highest FYID a year may have: it is kept in one byte.
inline constexpr int HighestYearId = 255;

// The refusal of a year whose end is not after its start ("Invalid Date"); empty when the dates
// are in order.
QString dateRefusal(const QDate &start, const QDate &end);
QString dateTitle(); // "Invalid Date"

// The number a new year gets: the highest stored FYID + 1 (1 when there is none). nullopt with
// *error when it cannot be read or when the highest number is already taken.
// The financial years the year editor lists, by abbreviation: FYID, FinancialYearStart,
// FinancialYearEnd, Abbreviation.
QString yearListSql();

std::optional<int> nextYearId(const Connection &connection, QString *error = nullptr);

// Stores a new year (its abbreviation from its dates) and writes its six documents: an opening
// document for each company 1 to 5 and the closing-stock document with its two zero lines.
// Refuses dates out of order. False with *error when nothing was written.
bool addYear(Connection &connection, const Year &year, int userId, const QDateTime &now,
             QString *error = nullptr);

// Stores a stored year's dates (and abbreviation) and re-dates its documents' headers; no line
// changes. False with *error when nothing was written.
bool changeYear(Connection &connection, const Year &year, int userId, const QDateTime &now,
                QString *error = nullptr);

// The question asked before a clear, titled "Confirmation".
QString clearQuestion();

// Deletes every document of the year and company except the closing-stock document (kind 51),
// with their lines and open items, and the year's open items of the company that are left;
// then writes a new empty opening document of the company, dated the day before fyStart.
// Other companies and years stay. False with *error when nothing was changed.
bool clearTransactions(Connection &connection, const CountingRules::Scope &scope,
                       const QDate &fyStart, int userId, const QDateTime &now,
                       QString *error = nullptr);

} // namespace YearOperations
} // namespace meridex

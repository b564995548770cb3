#pragma once

#include "domain/countingrules.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <optional>

namespace meridex {

class Connection;

// The balance sheet and the income statement. The statement parts (FS) 1 and 2 are the two
// sides of the balance sheet (side 1 shown debit-positive, side 2 credit-positive), 3 and 4 the
// heads of the income statement; a main type belongs to a component (FSNature) of one part.
namespace BalanceSheetReport {

// "As On  " and the date as "mmmm dd, yyyy".
QString dateLine(const QDate &date);

// Refills the work table TempBS in one transaction: the profit row (TypeID 9999, component 30,
// "Profit / (Loss) For The Period", credit less debit over the accounts of parts 3 and 4) and a
// row per main type of sides 1 and 2 (also without lines), with its balance: debit less credit
// on side 1, credit less debit on side 2. With onDate only lines dated on or before it count,
// otherwise every counted line of the year. Lines on an account missing from the chart, or on
// one without a main type, get a row per account code on side 1 (its code, its name if any and
// "(not in the chart of accounts)"; debit less credit) in a component of their own, which the
// print data shows after the others: the sides still balance. On failure nothing changes and
// *error says why;
// *profit receives the profit row's amount.
bool fillWorkTable(Connection &connection, const CountingRules::Scope &scope,
                   const std::optional<QDate> &onDate, QString *error = nullptr,
                   double *profit = nullptr);

// The print data of the balance sheet: FSCmd (the FS rows 1 and 2), chapter NatureCmd (their components by
// NatureID), chapter DetailCmd (the TempBS rows of a component by TypeID). Each chapter's query
// is ordered by its relation first, so that shapedReportData streams it.
ShapedQuery printData();

} // namespace BalanceSheetReport

namespace IncomeStatementReport {

// The three period options of the window.
enum class PeriodOption { ToDate, Upto, Range };

struct Period
{
    QDate start;
    QDate end;
    QString dateLine; // "For The Period Ended On  <end>" / "For The Period From  <s>  To  <e>"
};

// ToDate: the year's start to today; Upto: the year's start to upto; Range: from .. to.
Period period(PeriodOption option, const QDate &yearStart, const QDate &today, const QDate &upto,
              const QDate &from, const QDate &to);

// "The ending date should be greater than the beginning date." when a range ends before it
// starts (equal dates pass).
std::optional<QString> periodRefusal(PeriodOption option, const QDate &from, const QDate &to);

// The print data of the income statement: MainHeads (the FS rows 3 and 4), chapter Heads (their components by
// NatureID), chapter ChildCmd (every main type of a component with Type, NatureID and Diff,
// credit less debit over its accounts' counted lines dated start .. end, 0 without any). Each
// chapter's query is ordered by its relation first, so that shapedReportData streams it.
ShapedQuery printData(const CountingRules::Scope &scope, const QDate &start, const QDate &end);

} // namespace IncomeStatementReport
} // namespace meridex

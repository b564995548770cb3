#pragma once

#include "domain/countingrules.h"
#include "platform/db/boundquery.h"
#include "platform/db/recordset.h"
#include "reports/accounts/accountselection.h"

#include <QDate>

namespace meridex {

class Connection;

// The queries of the trial balances, the party and cash balances and their print data. Only the
// account lines of posted, uncancelled documents of the signed-in year and company count,
// whatever the document's InvLedger; an empty amount counts as 0.
namespace TrialBalance {

// Lines on an account missing from the chart of accounts, or on one without a main type, are
// never dropped: the trial balances over every account list them under their code, named
// notInChart() (after the account's name when it has one), and the grouped print data puts
// them in a main type and sub type of their own (NotInChartGroup, after the others), so that
// the totals still balance.
QString notInChart(); // "(not in the chart of accounts)"
inline constexpr int NotInChartGroup = 999999999;

// Where the grouped print data reads the accounts' sums from: the lines, a sum per level, or
// the sums storeSums() stored once for the print, so that its three levels read the lines once.
enum class Sums { FromLines, Stored };

// Stores every account's debits and credits dated before first and up to last (the counted
// lines of the scope) in a temporary table of connection, replacing what an earlier call stored;
// the grouped print data over Sums::Stored reads them while it is laid out. False with the
// engine's text in *error.
bool storeSums(const Connection &connection, const CountingRules::Scope &scope, const QDate &first,
               const QDate &last, QString *error = nullptr);

// The balance of each selected account as on date (lines dated on or before it), leaving out the
// accounts whose debits and credits agree to the cent: AccCode, AccName, Level1ID, Level2ID,
// Debit1, Credit1 (the sums), Diff (their difference), Debits (Diff when it is 0 or more, else
// null), Credits (|Diff| when it is negative, else null), Debits2 and Credits2 (the same with 0
// for null); by account code.
BoundQuery asOnDate(const CountingRules::Scope &scope, const AccountSelection &selection,
                    const QDate &date);

// The grouped print data of the trial balance as on date (All, MainType or SubType): Level1 rows
// of the main types with at least one account (TypeID, Type, TDebits, TCredits, TDiff, TBalance,
// TStatus over their accounts' lines up to date), each with the chapter level2 of its sub types
// with at least one account (Level2ID, L2AccName, TypeID and the same sums), each with the
// chapter level3 of its accounts that have a balance (the columns of asOnDate). With SubType the
// one main-type row sums the chosen sub type's accounts only. Each chapter's query is ordered by
// its relation first (level2 by TypeID, level3 by Level2ID), so that shapedReportData streams it.
// With Sums::Stored it reads the sums storeSums() stored for date .. date.
ShapedQuery groupedAsOnDate(const CountingRules::Scope &scope, const AccountSelection &selection,
                            const QDate &date, Sums sums = Sums::FromLines);

// Opening, period and closing balances of every account that accountCondition (an SQL condition
// on the AccLevel3 row "a" and the Employees row "e" of its employee, with conditionParams)
// lets through, also of an account without any line: AccCode, AccName, EmpID, ODiff (debits
// less credits dated before first), OBalance, OStatus, Debits and Credits (dated first .. last;
// with first after last, minus those dated between them), CDiff (up to and including last),
// CBalance, CStatus, Level1ID, Level2ID, Department, SectorID, Region1ID, Region2ID; by account
// code. nonZeroClosingOnly leaves out the accounts whose closing balance is 0.00.
BoundQuery periodBalances(const CountingRules::Scope &scope, const QDate &first, const QDate &last,
                          const QString &accountCondition, const QVariantList &conditionParams,
                          bool nonZeroClosingOnly = false);

// The period trial balance's rows: periodBalances over the selection (All: accounts of a main
// type).
BoundQuery forPeriod(const CountingRules::Scope &scope, const AccountSelection &selection,
                     const QDate &first, const QDate &last);

// The grouped print data of the period trial balance (All, MainType or SubType): Level1 and
// level2 as groupedAsOnDate with the sums up to last (closing balances), and under each sub type
// the chapter level3 of all its accounts with the columns of periodBalances.
// With Sums::Stored it reads the sums storeSums() stored for first .. last.
ShapedQuery groupedForPeriod(const CountingRules::Scope &scope, const AccountSelection &selection,
                             const QDate &first, const QDate &last, Sums sums = Sums::FromLines);

} // namespace TrialBalance
} // namespace meridex

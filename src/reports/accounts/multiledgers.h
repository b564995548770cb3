#pragma once

#include "domain/countingrules.h"
#include "platform/db/recordset.h"
#include "reports/accounts/accountselection.h"

#include <QDate>

namespace meridex {

// The print data of the ledgers of many accounts (MultiLedgersQry): one ParentCmd row per
// selected account by code, every account whether or not it has lines, with the fields AccCode,
// AccountName, OpBalance and OpStatus (debits less credits of its counted lines dated before the
// from date, absolute, and its side; the from date counts also without a period), ClBalance and
// ClStatus, and the chapter ChildCmd of its counted lines with an amount (within the period, or
// the whole year): TranNo, TranDate, TranRefShort, AccCode, Desc, Debit, Credit, Balance and
// Status (the stored running balances), Serial, FYID, CompanyID, Posted, Cancel, by account, date
// and Serial (so that shapedReportData streams them).
//
// The closing balance is the running balance after the account's last line: with a period the
// opening balance plus the period's movements, without one the year's movements; with no line it
// is the opening balance (0.00 "Debit" without a period).
struct MultiLedgerRequest
{
    AccountSelection selection;
    bool period = false;
    QDate from;
    QDate to;
};

ShapedQuery multiLedgersQuery(const CountingRules::Scope &scope, const MultiLedgerRequest &request);

} // namespace meridex

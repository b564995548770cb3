#pragma once

#include "platform/db/recordset.h"
#include "reports/stock/stockselection.h"

namespace meridex {
class Connection;
}

// Bin cards: the stock ledgers of many items, each line with the item's quantity on hand over all
// locations after it, as stored in StockFlow.Balance.
namespace meridex::StockReports {

// Stores in StockFlow.Balance, for every counted line of the year and company, the item's
// running quantity over all locations after the line (by TranDate, then FlowId, from 0 at the
// item's first line of the year), writing only the lines whose stored quantity differs. Only the
// items marked in StaleRunningQuantities (platform/db/runningtotals.h: a line of theirs or its
// document changed since the last walk) are walked, and their marks are cleared; with nothing
// marked nothing is read. Lines that do not count keep what they hold. One transaction (joining
// the caller's): on failure nothing is written and *error says why.
bool storeRunningBalances(Connection &connection, const Scope &scope, QString *error = nullptr);

struct BinCardFilter
{
    ItemSelection items; // All, Category, SubCategory or Range; services never get a card
    QDate openingDate;   // OpBalance: lines dated before it (taken with or without a period)
    bool period = false; // false: the lines of the whole year
    QDate from;
    QDate to;
};

// The print data (MultiBinQry): a row per item of the selection (ParentCmd: ItemCode, ItemName,
// InvName = code, three blanks and name, OpBalance, ClBalance = the running quantity after the
// item's last line in the period, or OpBalance without one; both read from the kept totals) with its counted lines of the period under
// the chapter ChildCmd (TranNo, TranDate, TranRefShort, Text1, ItemCode, StockIn, StockOut, Unit,
// Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Balance, LocationName; by ItemCode, TranDate,
// FlowId, so that shapedReportData streams it).
ShapedQuery binCardData(const Scope &scope, const BinCardFilter &filter);

} // namespace meridex::StockReports

#pragma once

#include <QDate>
#include <QString>

namespace meridex {

class Connection;

// Recomputes the stored costs of the catalogue (StockLevel3) from the year's posted receipts of
// one company: opening balances, purchase bills with and without tax, production, stock
// additions and production notes whose header is posted, not cancelled and moves stock
// (InvLedger = 0), on lines with a non-zero StockIn.
//
// For every item valued at weighted average (ValuationType = 1):
//   ValuationCost2 = sum(ItemValue) / sum(StockIn) over the receipts dated on or before costEnd,
//   ValuationCost1 = the same over the receipts dated before costStart,
// each 0 when there is no such receipt (or the quantities add up to 0, or no line has a value).
// Items at a manual cost keep ValuationCost2 and get ValuationCost1 equal to it.
//
// All rows are written in one transaction (joining the caller's, if any): on failure nothing is
// written and *error holds the engine's text.
bool updateAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                        const QDate &costEnd, QString *error = nullptr);

// Makes the stored costs current for these bounds: runs updateAverageCosts unless the last run
// that committed in the data file was of the same year and company, no stock line, header of a
// document with stock lines or item valuation has changed since (through any connection), and
// no counted receipt with a stock line is dated between its start and costStart (the earlier
// one included) or between its end and costEnd (the later one included). The stored costs are
// then exactly what a run would write and are left as they are.
bool refreshAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                         const QDate &costEnd, QString *error = nullptr);

} // namespace meridex

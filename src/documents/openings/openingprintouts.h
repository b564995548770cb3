#pragma once

#include "domain/countingrules.h"
#include "platform/db/recordset.h"

class QDate;

namespace meridex {

class Report;
struct PrintHeading;

// The print data of the opening balances' print-outs, as hierarchical queries.
namespace OpeningPrintOuts {

// AccOB, "Accounts Opening Balances": main types (chapter "level2") of sub types (chapter
// "level3") of the account lines of document tranNo, by account code, then in the order
// entered. Each group carries Debits and Credits (0 when none: Drs, Crs), Diff = Drs - Crs,
// Bal = |Diff| and Status ("Credit" when Diff is below 0, else "Debit") over every opening
// document (kind 11) of the year and company; an account whose sub type or main type is
// missing belongs to no group.
ShapedQuery accountsData(const CountingRules::Scope &scope, qint64 tranNo);

// InvOB, "Inventory Opening Balances": the item categories (CatID, CatName) with opening stock
// at the location in the year's opening documents of the company, each with its chapter
// "level3" of the lines of document tranNo at the location (ItemCode, ItemName, StockIn, Unit,
// Rate, ItemValue, CatID) by item code; lines of items no longer in the catalogue are left out.
ShapedQuery stockData(const CountingRules::Scope &scope, qint64 tranNo, int locationId);

// The bands of AccOB over accountsData(): the company name, the title and "As On " the year's
// first day; per main type a grey band (code, type, balance, side), per sub type its band and
// the grey captions "Acc Code", "Account Name", "Debit " and "Credit " with the currency; the
// account lines; the reports' page footer; the grey totals of debits and credits.
void defineAccounts(Report &report, const PrintHeading &heading, const QDate &yearStart);

// The bands of InvOB over stockData(): the company name, the title, "As On " the year's first
// day and "Inventory Location: " the location's name; per category its name and captions
// ("Cost " and "Amount " with the currency), the lines and the category's totals; the page
// footer; "Total Value of Opening Inventory  " with the currency and the total value.
void defineStock(Report &report, const PrintHeading &heading, const QDate &yearStart,
                 const QString &locationName);

} // namespace OpeningPrintOuts
} // namespace meridex

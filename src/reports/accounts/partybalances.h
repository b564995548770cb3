#pragma once

#include "domain/countingrules.h"
#include "platform/db/boundquery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace meridex {

// The balances of customers (main type 120), vendors (210) and cash and bank accounts (100 and
// 110) over a period, and the report filters (SelectionOpt) that narrow them.
namespace PartyBalances {

enum class Parties { Customers, Vendors, CashAndBank };

// The filters under their fixed indexes of the SelectionOpt array.
namespace FilterIndex {
inline constexpr int PartyType = 0; // "Customer Type" / "Vendor Type"
inline constexpr int Employee = 1;
inline constexpr int Sector = 4;
inline constexpr int Department = 5;
inline constexpr int MainRegion = 6;
inline constexpr int SubRegion = 7;
} // namespace FilterIndex

// One filter as the window holds it: ticked or not, whether its list's text is one of the
// list's entries, and that entry's value.
struct Filter
{
    int index = 0;
    bool ticked = false;
    bool chosen = false;
    QVariant value;
};

struct FilterRefusal
{
    int index = 0; // the filter whose list gets the focus
    QString title;
    QString text;
};

// The check before a query: the first ticked filter whose list names no entry, in the order 0,
// 6, 7, 4, 5, 1; nullopt when every ticked filter names one.
std::optional<FilterRefusal> firstRefusal(Parties parties, const QList<Filter> &filters);

// The rows of the report: TrialBalance::periodBalances over the parties' accounts (only those
// of the ticked party type, then narrowed by the ticked department, employee, sector, main and
// sub region), the cash and bank accounts only with a closing balance other than 0.00. Filters
// that are not ticked are left out.
BoundQuery query(const CountingRules::Scope &scope, Parties parties, const QDate &first,
                 const QDate &last, const QList<Filter> &filters = {});

// The lists beside the filters, in list order.
QString partyTypesSql(Parties parties); // Level2ID, L2AccName, TypeID
QString employeesSql();                 // EmpID, EmpName
QString sectorsSql();                   // SectorID, SectorName
QString departmentsSql();               // Department
QString mainRegionsSql();               // Region1ID, Region1Name
QString subRegionsSql();                // Region2ID, Region2Name; one placeholder: Region1ID

} // namespace PartyBalances
} // namespace meridex

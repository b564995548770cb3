/*
 * Turns a party group and its filters into SQL text with parameters, and runs nothing itself.
 * query() builds a condition on the accounts, collects the values for its placeholders and hands
 * both to TrialBalance::periodBalances, which writes the statement. It binds a ticked filter's
 * value without looking at its chosen flag, so firstRefusal() has to pass first. The functions at
 * the end return the statements that fill the lists beside the filters.
 */
#include "reports/accounts/partybalances.h"

#include "base/accounttypes.h"
#include "reports/accounts/trialbalance.h"

namespace meridex::PartyBalances {

namespace {

// The pointer leads into the caller's list, so it is good only while that list lives unchanged.
// Unticked entries are passed over, and of two ticked ones with the same index the first wins.
const Filter *ticked(const QList<Filter> &filters, int index)
{
    for (const Filter &filter : filters) {
        if (filter.index == index && filter.ticked)
            return &filter;
    }
    return nullptr;
}

// Whatever is not Customers gets the suppliers' type. Cash and bank accounts have two main types
// and no single answer here, so query() deals with them before it calls this.
int mainType(Parties parties)
{
    return parties == Parties::Customers ? AccountType::Customers : AccountType::Suppliers;
}

} // namespace

std::optional<FilterRefusal> firstRefusal(Parties parties, const QList<Filter> &filters)
{
    struct Message
    {
        int index;
        const char *title;
        const char *text;
    };
    // The order of the rows is the order of the refusals, not that of the indexes: with Employee
    // (1) and Sector (4) both ticked and neither naming an entry, Sector is reported.
    static constexpr Message Messages[] = {
        {FilterIndex::PartyType, "Invalid Customer Type",
         "Select a valid customer type to view report"},
        {FilterIndex::MainRegion, "Invalid Region", "Select a valid region to view report"},
        {FilterIndex::SubRegion, "Invalid Region", "Select a valid region to view report"},
        {FilterIndex::Sector, "Invalid Sector", "Select a valid sector to view report"},
        {FilterIndex::Department, "Invalid Department", "Select a valid department to view report"},
        {FilterIndex::Employee, "Invalid Employee", "Select a valid employee to print report"},
    };
    for (const Message &message : Messages) {
        const Filter *filter = ticked(filters, message.index);
        if (!filter || filter->chosen)
            continue;
        // The table's texts for the party type speak of customers, so vendors get their own
        // wording; the other messages serve both.
        if (message.index == FilterIndex::PartyType && parties == Parties::Vendors)
            return FilterRefusal{message.index, QStringLiteral("Invalid Vendor Type"),
                                 QStringLiteral("Select a valid vendor type to view report")};
        return FilterRefusal{message.index, QString::fromLatin1(message.title),
                             QString::fromLatin1(message.text)};
    }
    return std::nullopt;
}

BoundQuery query(const CountingRules::Scope &scope, Parties parties, const QDate &first,
                 const QDate &last, const QList<Filter> &filters)
{
    // Text and values grow in step: each "?" added to the condition has its value appended in the
    // same branch, because placeholders are bound by position.
    QString condition;
    QVariantList params;
    if (parties == Parties::CashAndBank) {
        condition = QStringLiteral("a.Level1ID IN (?, ?)");
        params << AccountType::Cash << AccountType::Bank;
    } else if (const Filter *type = ticked(filters, FilterIndex::PartyType)) {
        // The ticked sub type replaces the test of the main type instead of adding to it, so its
        // value has to come from the list of the same parties (partyTypesSql).
        condition = QStringLiteral("a.Level2ID = ?");
        params << type->value;
    } else {
        condition = QStringLiteral("a.Level1ID = ?");
        params << mainType(parties);
    }
    if (parties == Parties::Customers) {
        struct Fragment
        {
            int index;
            const char *condition;
        };
        // Each fragment begins with AND and relies on the condition already holding a first test.
        // The aliases are those of the periodBalances statement: "a" the account, "e" its
        // employee. With Employee 7 and Sector 3 ticked and no type, the text is "a.Level1ID = ?
        // AND a.EmpID = ? AND a.SectorID = ?" with the values 120, 7, 3.
        static constexpr Fragment Fragments[] = {
            {FilterIndex::Department, " AND e.Department = ?"},
            {FilterIndex::Employee, " AND a.EmpID = ?"},
            {FilterIndex::Sector, " AND a.SectorID = ?"},
            {FilterIndex::MainRegion, " AND a.Region1ID = ?"},
            {FilterIndex::SubRegion, " AND a.Region2ID = ?"},
        };
        for (const Fragment &fragment : Fragments) {
            if (const Filter *filter = ticked(filters, fragment.index)) {
                condition += QString::fromLatin1(fragment.condition);
                params << filter->value;
            }
        }
    }
    return TrialBalance::periodBalances(scope, first, last, condition, params,
                                        parties == Parties::CashAndBank);
}

QString partyTypesSql(Parties parties)
{
    // The main type is an integer constant and goes straight into the text, so the list can be
    // opened without parameters, as PartyBalancesWindow::addFilter does.
    return QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2 WHERE TypeID = %1 "
                          "ORDER BY L2AccName")
        .arg(mainType(parties));
}

QString employeesSql()
{
    return QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName");
}

QString sectorsSql()
{
    return QStringLiteral("SELECT SectorID, SectorName FROM bizsectors ORDER BY SectorName");
}

QString departmentsSql()
{
    // Grouping gives each department once however many employees share it, and HAVING drops the
    // group of those without one.
    return QStringLiteral("SELECT Department FROM Employees GROUP BY Department "
                          "HAVING Department IS NOT NULL ORDER BY Department");
}

QString mainRegionsSql()
{
    return QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 ORDER BY Region1Name");
}

QString subRegionsSql()
{
    return QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2 WHERE Region1ID = ? "
                          "ORDER BY Region2Name");
}

} // namespace meridex::PartyBalances

/*
 * Customer variant of the party balances window with six optional filters. The constructor builds
 * a tick box and a list for each filter from one table and hands them to the base class through
 * addFilter(). It then ties the sub region to the main region, and starts the first run last.
 */
#include "reports/accounts/customerbalances.h"

#include "masters/listbinding.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowregistry.h"
#include "domain/session.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>

namespace meridex {

namespace {

const bool registeredCustomerBalances = WindowRegistry::add(
    QStringLiteral("CustomerBalances"), WindowKind::Child, [] { return new CustomerBalances; });

} // namespace

CustomerBalances::CustomerBalances(QWidget *parent)
    : PartyBalancesWindow(PartyBalances::Parties::Customers, QStringLiteral("Customers' Balances"),
                          parent)
{
    using namespace PartyBalances;
    struct FilterRow
    {
        int index;
        const char *caption;
        // The address of the member pointer, because the combo box does not exist yet when the
        // table is filled; the loop creates it and stores it through this.
        QComboBox **list;
        RecordSet *rows;
        QString sql;
        const char *text;
        const char *value;
        int left;
        int top;
    };
    // The sub region has an empty query because its rows depend on the chosen main region; the
    // handler on RegionList1 opens them.
    const FilterRow filters[] = {
        {FilterIndex::PartyType, "Customer Type", &SubList, &mTypes,
         partyTypesSql(Parties::Customers), "L2AccName", "Level2ID", 120, 600},
        {FilterIndex::Employee, "Employee", &EmployeeList, &mEmployees, employeesSql(), "EmpName",
         "EmpID", 5040, 600},
        {FilterIndex::Sector, "Business Sector", &SectorList, &mSectors, sectorsSql(), "SectorName",
         "SectorID", 9960, 600},
        {FilterIndex::Department, "Department", &EmpDeptt, &mDepartments, departmentsSql(),
         "Department", "Department", 120, 1020},
        {FilterIndex::MainRegion, "Main Region", &RegionList1, &mRegions, mainRegionsSql(),
         "Region1Name", "Region1ID", 5040, 1020},
        {FilterIndex::SubRegion, "Sub Region", &RegionList2, &R2Rst, QString(), "Region2Name",
         "Region2ID", 9960, 1020},
    };
    for (const FilterRow &filter : filters) {
        auto *box = new QCheckBox(QString::fromLatin1(filter.caption), this);
        placeTwips(box, filter.left, filter.top + 15, 1600, 285);
        *filter.list = new QComboBox(this);
        placeTwips(*filter.list, filter.left + 1680, filter.top, 3000, 315);
        // Stored under the filter's own index, so slots 2 and 3 stay null and code that walks the
        // array has to skip them.
        SelectionOpt[filter.index] = box;
        addFilter(filter.index, box, *filter.list, *filter.rows, filter.sql,
                  QString::fromLatin1(filter.text), QString::fromLatin1(filter.value));
    }

    // The sub region follows the main region: enabled with it, cleared without it, and its list
    // holds the chosen main region's sub regions.
    QCheckBox *mainRegion = SelectionOpt[FilterIndex::MainRegion];
    QCheckBox *subRegion = SelectionOpt[FilterIndex::SubRegion];
    // The main region starts unticked and toggled is emitted only on a change, so the first state
    // is set here.
    subRegion->setEnabled(false);
    connect(mainRegion, &QCheckBox::toggled, this, [subRegion](bool on) {
        subRegion->setEnabled(on);
        // Unticks the box as well, since a disabled box could otherwise stay ticked.
        if (!on)
            subRegion->setChecked(false);
    });
    connect(RegionList1, &QComboBox::currentTextChanged, this, [this] {
        // Runs on each change of the text, including half-typed names. Text that matches no entry
        // looks up region 0 instead of the value of an earlier choice.
        const QVariant region =
            ListBinding::matched(RegionList1) ? ListBinding::boundValue(RegionList1) : QVariant(0);
        QString error;
        // Opens the same record set again for the new region; if that fails, the list is not
        // refilled and the error is shown.
        if (R2Rst.open(SignedIn::connection(), subRegionsSql(), {region}, LockType::ReadOnly,
                       &error))
            ListBinding::fill(RegionList2, R2Rst, QStringLiteral("Region2Name"),
                              QStringLiteral("Region2ID"));
        else
            Messages::critical(this, error, windowTitle());
        // Done after success and failure alike, so that a sub region picked under the previous
        // main region is not carried over.
        RegionList2->setCurrentText(QString());
    });
    // Comes last, when the filters and their connections are in place.
    firstRun();
}

} // namespace meridex

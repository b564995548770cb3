#pragma once

#include "reports/accounts/partybalanceswindow.h"

namespace meridex {

// "Customer Balances": every customer account (main type 120), narrowed by the filter array
// SelectionOpt: 0 "Customer Type", 1 "Employee", 4 "Business Sector", 5 "Department",
// 6 "Main Region" and 7 "Sub Region" (enabled with the main region; its list holds the chosen
// main region's sub regions).
class CustomerBalances : public PartyBalancesWindow
{
    Q_OBJECT

public:
    explicit CustomerBalances(QWidget *parent = nullptr);

    std::array<QCheckBox *, 8> SelectionOpt{}; // indexes 0, 1, 4, 5, 6, 7
    QComboBox *SubList = nullptr;
    QComboBox *EmployeeList = nullptr;
    QComboBox *SectorList = nullptr;
    QComboBox *EmpDeptt = nullptr;
    QComboBox *RegionList1 = nullptr;
    QComboBox *RegionList2 = nullptr;
    RecordSet R2Rst;

private:
    RecordSet mTypes, mEmployees, mSectors, mDepartments, mRegions;
};

} // namespace meridex

#pragma once

#include "reports/accounts/partybalanceswindow.h"

namespace meridex {

// "Vendor Balances": every supplier account (main type 210), or those of the ticked vendor type.
class VendorBalances : public PartyBalancesWindow
{
    Q_OBJECT

public:
    explicit VendorBalances(QWidget *parent = nullptr);

    QCheckBox *SelectionOpt = nullptr; // "Vendor Type"
    QComboBox *SubList = nullptr;

private:
    RecordSet mTypes;
};

} // namespace meridex

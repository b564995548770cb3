#pragma once

#include "reports/accounts/partybalanceswindow.h"

namespace meridex {

// "Cash & Bank Balances -- Liquidity Report": the cash (100) and bank (110) accounts whose
// closing balance is not 0.00; no filters.
class CashBalances : public PartyBalancesWindow
{
    Q_OBJECT

public:
    explicit CashBalances(QWidget *parent = nullptr);
};

} // namespace meridex

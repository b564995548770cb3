#pragma once

#include "reports/profit/profitwindow.h"

namespace meridex {

// "Party-Wise Profits": the profit window over ProfitReports::partyProfitReport(), without the
// party filter, printed as PartyProfits.
class PartyProfit : public ProfitWindow
{
    Q_OBJECT

public:
    explicit PartyProfit(QWidget *parent = nullptr);
};

} // namespace meridex

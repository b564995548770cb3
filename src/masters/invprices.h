#pragma once

#include "masters/invbulksettings.h"

namespace meridex {

// "Inventory Price Settings": purchase and selling prices, and a margin for every listed item.
class InvPrices : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvPrices(QWidget *parent = nullptr);
    QLabel *ProfitLbl = nullptr;
    QLineEdit *ProfitTxt = nullptr;
    QPushButton *UpdateBttn = nullptr; // "Update": the selling price from the margin on cost
};

} // namespace meridex

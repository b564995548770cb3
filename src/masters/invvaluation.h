#pragma once

#include "masters/invbulksettings.h"

namespace meridex {

// "Inventory Cost Valuation Method": weighted average or manual cost, by double click or for
// every listed item.
class InvValuation : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvValuation(QWidget *parent = nullptr);
    QLabel *HintLbl = nullptr;
    QPushButton *WABttn = nullptr;
    QPushButton *PPBttn = nullptr;
    void flip(int row);
};

} // namespace meridex

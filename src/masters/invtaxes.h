#pragma once

#include "masters/invbulksettings.h"

namespace meridex {

// "Inventory Sales Tax & Excise Duty Rates": the sales-tax rate, and one rate for every listed
// item.
class InvTaxes : public InvBulkSettings
{
    Q_OBJECT

public:
    explicit InvTaxes(QWidget *parent = nullptr);
    QLabel *TaxLbl = nullptr;
    QLineEdit *TaxTxt = nullptr;
    QPushButton *UpdateGST = nullptr; // "Update GST": the rate for every listed item
};

} // namespace meridex

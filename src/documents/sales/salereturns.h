#pragma once

#include "documents/common/returnwindow.h"

class QDateEdit;

namespace meridex {

// The sale return window (kind 35, "Sale Returns / Credit Notes"): credit notes that take goods
// back from a customer, or lower the price of goods sold, against one sale invoice (D1, with
// or without sales tax). Its lines bring stock back in at the item's selling price; the save
// debits the return account (40001002 by default) and credits the customer, less the cash
// paid back, and settles the returned invoice in AgingDr. Prints `SReturn`.
class SaleReturns : public ReturnWindow
{
    Q_OBJECT

public:
    explicit SaleReturns(QWidget *parent = nullptr);
    ~SaleReturns() override;

    static DocumentDescriptor noteDescriptor();
    static ReturnWindowSetup noteSetup();

protected:
    void find() override;
};

} // namespace meridex

#pragma once

#include "documents/common/returnwindow.h"

class QDateEdit;

namespace meridex {

// The purchase return window (kind 25, "Purchase Returns / Debit Notes"): the sale return
// window on the supplier side. Debit notes send goods back to a vendor, or lower the price of
// goods bought, against one purchase bill (D2, with or without sales tax), whose look-up fills
// the vendor's own invoice number and date (D1, D1Dt). Its lines take stock out at the item's
// purchase price; the save debits the vendor (and cash received back) and credits the return
// account (50001003 by default), and settles the returned bill in AgingCr. Prints `PReturn`.
class PurchaseReturns : public ReturnWindow
{
    Q_OBJECT

public:
    explicit PurchaseReturns(QWidget *parent = nullptr);
    ~PurchaseReturns() override;

    static DocumentDescriptor noteDescriptor();
    static ReturnWindowSetup noteSetup();

protected:
    void find() override;
};

} // namespace meridex

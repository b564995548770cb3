#pragma once

#include "documents/purchases/purchasebills.h"

namespace meridex {

// The purchase bill window without sales tax (kind 22, "Purchases (Non Tax)"): PurchaseBills
// configured for bills whose items carry no tax (their tax rates fill as 0), with the bill
// discount typed, its own rights, search (FindPurchasesSimple) and printed bill (PurchaseBill).
class PurchaseBillsSimple : public PurchaseBills
{
    Q_OBJECT

public:
    explicit PurchaseBillsSimple(QWidget *parent = nullptr);
    ~PurchaseBillsSimple() override;

    static DocumentDescriptor nonTaxDescriptor();
    static TradingSetup nonTaxSetup();

protected:
    void printDocument() override;
    void find() override;
};

} // namespace meridex

#pragma once

#include "documents/sales/saleinvoices.h"

namespace meridex {

// The sale invoice window without sales tax (kind 32): SaleInvoices configured for invoices
// whose items carry no tax (their tax rates fill as 0), with the document discount typed, its
// own rights, search (FindSalesSimple), footer and print settings, and its own print-outs
// chosen by Parent::InvoiceType (Invoice, Invoice01, Invoice02, Invoice6).
class SaleInvoicesSimple : public SaleInvoices
{
    Q_OBJECT

public:
    explicit SaleInvoicesSimple(QWidget *parent = nullptr);
    ~SaleInvoicesSimple() override;

    static InvoiceSetup nonTaxSetup();

protected:
    void printDocument() override;
    void find() override;
};

} // namespace meridex

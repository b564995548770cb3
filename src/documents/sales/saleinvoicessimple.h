#pragma once

#include "documents/sales/saleinvoices.h"

namespace meridex {

// The sale invoice window without sales tax (kind 32): SaleInvoices configured for invoices
// whose items carry no tax (their tax rates fill as 0), with the document discount typed, its
// own rights, search (FindSalesSimple), footer and print settings, and its own print-outs
// chosen by Session::InvoiceType (Invoice, Invoice01, Invoice02, Invoice6).
// The posted mark stands as a disabled "Posted " box under the Post button.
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
    // Keeps the posted box under the Post button when the button moves (captions that need
    // more room push the button row aside when the window is first shown).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePostedBox();
};

} // namespace meridex

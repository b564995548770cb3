#pragma once

#include "documents/common/documentsearch.h"
#include "documents/common/tradingsearch.h"

namespace meridex {

// The search window of the sales tax invoice window: the invoices of the signed-in company and
// year, found by one of nine columns and opened in the invoice window.
class FindSales : public DocumentSearch
{
    Q_OBJECT

public:
    FindSales(DocumentHandOver *saleInvoices, QWidget *parent = nullptr);

    static SearchDescriptor salesDescriptor();
    // The search of the kind with sales tax; the window without tax changes what differs.
    static TradingSearch salesSearch();
};

} // namespace meridex

#pragma once

#include "documents/sales/quotations.h"

namespace meridex {

namespace SaleOrder {
struct Values;
}
namespace Quotation {
struct Values;
}

// The sale order window (kind 93): the quotation window configured for orders. Header with the
// customer's order reference (D1, required) and the delivery date text, no contact person or
// terms and conditions, number up to 8 digits, browse right 88, the amount in words of the
// value before discount and taxes, and three conversions: a delivery challan, a sales tax
// invoice and an invoice without tax. Its entry hooks call SaleOrder's core entry.
class SaleOrders : public Quotations
{
    Q_OBJECT

public:
    explicit SaleOrders(QWidget *parent = nullptr);

    static Setup saleOrderSetup();

    // The order on screen as plain values.
    SaleOrder::Values orderValues() const;
    // The order a quotation window's values show: the reference line is the customer's order
    // reference, its date text the delivery date.
    static SaleOrder::Values orderOf(const Quotation::Values &shown);

protected:
    SaveCheck checkDocument(const DocumentInputs &inputs) override;
    std::optional<SavedDocument> saveDocument(const SaveContext &context, QString *error) override;
    QString deleteRefusal(qint64 tranNo) override;
    bool removeDocument(qint64 tranNo, QString *refusal, QString *error) override;
};

} // namespace meridex

/*
 * Supplies what sets a sale order apart, its required customer reference, delivery date, amount
 * and back-reference columns, and leaves the shared steps of checking, row building and saving to
 * DocumentChecks and CustomerDocument.
 */
#include "documents/sales/saleorder.h"
#include "documents/common/tradingchecks.h"

#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "platform/db/connection.h"

namespace meridex::SaleOrder {

const QStringList &backReferenceColumns()
{
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const QStringList columns = {QStringLiteral("text9"), QStringLiteral("text10")};
    return columns;
}

double Values::amount() const
{
    return totals().grossAmt;
}

SaveCheck check(const Connection &connection, Values &order, const DocumentInputs &inputs)
{
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // The number is looked up before the dates; its numeric test comes after them.
    if (steps.storedOrDuplicate(order.docNo))
        return steps.check;
    // The chain stops at the first step that refuses, so its order is the order in which the user
    // meets the refusals. steps.own gets an empty text when the reference is present, which counts
    // as no refusal.
    if (steps.date(order.date) || steps.numeric()
        || steps.own(order.orderRef.isEmpty() ? referenceRefusal() : QString())
        || steps.party(CustomerDocument::customerRefusal(order.customerName)) || steps.employee()
        || steps.lines(TradingChecks::someQuantity(order.lines)))
        return steps.check;
    return steps.check;
}

QString referenceRefusal()
{
    return QStringLiteral("Select a correct sale order customer reference no.");
}

DocumentRows rows(const Values &order, const SaveContext &context)
{
    DocumentRows rows =
        CustomerDocument::rows(order, Kind, order.amount(), backReferenceColumns(), context);
    // The shared rows are built first and the order's own two fields then set on their header;
    // save passes on this finished result.
    rows.header.d1 = order.orderRef;
    rows.header.d1Date = order.deliveryDate;
    return rows;
}

QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd)
{
    return CustomerDocument::conversionRefusal(Kind, cancelled, today, fyStart, fyEnd);
}

std::optional<Saved> save(Connection &connection, Values &order, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    return CustomerDocument::save(connection, order, rows(order, context), context, conversion,
                                  error);
}

} // namespace meridex::SaleOrder

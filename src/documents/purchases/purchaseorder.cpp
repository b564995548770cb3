/*
 * Checks, builds and saves a purchase order, optionally together with the document it is converted
 * into. save() turns the order into rows and leaves the writing to DocumentConversion, with the
 * routes of PurchaseOrderConversion deciding what an order can become. check() does not run from
 * save(), so callers have to call it first.
 */
#include "documents/purchases/purchaseorder.h"
#include "documents/common/tradingchecks.h"

#include "documents/common/conversionwrite.h"
#include "documents/common/lineamounts.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "base/formats.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::PurchaseOrder {

const QStringList &backReferenceColumns()
{
    static const QStringList columns = {QStringLiteral("text9"), QStringLiteral("text10")};
    return columns;
}

LineTotals Values::totals() const
{
    return sumLines(lineAmounts(lines));
}

SaveCheck check(const Connection &connection, Values &order, const DocumentInputs &inputs)
{
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // The number is looked up before the dates; its numeric test comes after them.
    if (steps.storedOrDuplicate(order.docNo))
        return steps.check;
    // The || stops at the first step that refuses, and steps.check then holds that refusal, so
    // reordering the steps changes which message the user sees.
    if (steps.date(order.date) || steps.numeric()
        || steps.party(order.vendorName.isEmpty() ? QStringLiteral("Select a correct vendor.")
                                                  : QString()))
        return steps.check;
    if (!steps.employee())
        steps.lines(TradingChecks::someQuantity(order.lines));
    return steps.check;
}

QString lineSummary(const Values &order)
{
    return lineNarration(keptLines(order.lines));
}

DocumentRows rows(const Values &order, const SaveContext &context)
{
    // The amount passed is the sum before taxes: a line of 125 with 21.25 tax adds 125, not
    // 146.25.
    DocumentRows rows =
        orderRows(order, order.vendorCode, order.vendorName, Kind, order.totals().grossAmt,
                  StockDirection::In, backReferenceColumns(), context);
    rows.header.d1Date = order.deliveryDate;
    // The array counts from 0, so index 7 is the column text8.
    rows.header.text[7] = order.conditions;
    return rows;
}

QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd)
{
    // The source is dereferenced without a test, so the routes must keep an entry for this kind.
    return DocumentConversion::commandRefusal(*PurchaseOrderConversion::routes().source(Kind), true,
                                              cancelled, today, fyStart, fyEnd);
}

std::optional<Saved> save(Connection &connection, Values &order, const SaveContext &context,
                          const std::optional<DocumentConversion::Request> &conversion,
                          QString *error)
{
    std::optional<Saved> saved = DocumentConversion::writeWithConversion(
        connection, rows(order, context), order.docNo, context, PurchaseOrderConversion::routes(),
        conversion, error);
    // A failed save leaves the order's number as it was.
    if (saved)
        order.tranNo = saved->tranNo;
    return saved;
}

} // namespace meridex::PurchaseOrder

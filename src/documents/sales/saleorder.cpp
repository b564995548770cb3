#include "documents/sales/saleorder.h"

#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "platform/db/connection.h"

namespace meridex::SaleOrder {

const QStringList &backReferenceColumns()
{
    static const QStringList columns = {QStringLiteral("text9"), QStringLiteral("text10")};
    return columns;
}

double Values::amount() const
{
    return totals().grossAmt;
}

SaveCheck check(const Connection &connection, Values &order, const DocumentInputs &inputs)
{
    SaveCheck check;
    // The duplicate look-up runs only with a number that is one; the numeric test itself comes
    // after the dates.
    const bool numeric = DocumentChecks::numberIsNumeric(inputs.docNoText).isEmpty();
    if (numeric) {
        order.docNo = DocumentChecks::documentNumber(inputs.docNoText);
        const StoredDocument stored = storedDocument(connection, inputs);
        if (check.refuse(stored.refusal))
            return check;
        if (check.refuse(DocumentChecks::numberFree(connection, Kind, order.docNo, inputs,
                                                    stored.header),
                         true))
            return check;
    }
    if (check.refuse(DocumentChecks::dateInYear(order.date, inputs.fyStart, inputs.fyEnd)))
        return check;
    if (check.refuse(DocumentChecks::numberIsNumeric(inputs.docNoText)))
        return check;
    if (order.orderRef.isEmpty()) {
        check.refuse(QStringLiteral("Select a correct sale order customer reference no."));
        return check;
    }
    if (order.customerName.isEmpty()) {
        check.refuse(QStringLiteral("Select a correct customer."));
        return check;
    }
    check.refuse(DocumentChecks::employee(inputs.employeeValid));
    return check;
}

DocumentRows rows(const Values &order, const SaveContext &context)
{
    DocumentRows rows = CustomerDocument::rows(order, Kind, order.amount(), backReferenceColumns(),
                                               context);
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

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

} // namespace meridex::SaleOrder

#include "documents/sales/quotation.h"

#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::Quotation {

const QStringList &backReferenceColumns()
{
    static const QStringList columns = {QStringLiteral("text9"), QStringLiteral("text10"),
                                        QStringLiteral("text11")};
    return columns;
}

SaveCheck check(const Connection &connection, Values &quotation, const DocumentInputs &inputs)
{
    SaveCheck check;
    // The number is tested first, so that no query ever runs with a number that is not one.
    if (check.refuse(DocumentChecks::numberIsNumeric(inputs.docNoText)))
        return check;
    quotation.docNo = DocumentChecks::documentNumber(inputs.docNoText);
    const StoredDocument stored = storedDocument(connection, inputs);
    if (check.refuse(stored.refusal))
        return check;
    if (check.refuse(DocumentChecks::numberFree(connection, Kind, quotation.docNo, inputs,
                                                stored.header),
                     true))
        return check;
    if (check.refuse(DocumentChecks::dateInYear(quotation.date, inputs.fyStart, inputs.fyEnd)))
        return check;
    if (quotation.customerName.isEmpty()) {
        check.refuse(QStringLiteral("Select a correct customer."));
        return check;
    }
    check.refuse(DocumentChecks::employee(inputs.employeeValid));
    return check;
}

DocumentRows rows(const Values &quotation, const SaveContext &context)
{
    DocumentRows rows = CustomerDocument::rows(quotation, Kind, quotation.totals().totalInclTax,
                                               backReferenceColumns(), context);
    DocumentHeader &h = rows.header;
    h.d1 = quotation.subject;
    h.d1Date = quotation.validTill;
    h.text[5] = quotation.contact;
    h.text[7] = quotation.conditions;
    return rows;
}

QString conversionRefusal(bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd)
{
    return CustomerDocument::conversionRefusal(Kind, cancelled, today, fyStart, fyEnd);
}

std::optional<Saved> save(Connection &connection, Values &quotation, const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion,
                          QString *error)
{
    return CustomerDocument::save(connection, quotation, rows(quotation, context), context,
                                  conversion, error);
}

QString deleteRefusal(const Connection &, qint64)
{
    return {};
}

bool remove(Connection &connection, qint64 tranNo, QString *, QString *error)
{
    return deleteDocument(connection, tranNo, error);
}

} // namespace meridex::Quotation

/*
 * Checks a customer quotation and builds the rows it is saved as, leaving the shared work to
 * CustomerDocument. save builds its rows through rows but does not call check, so checking is a
 * separate step for the caller.
 */
#include "documents/sales/quotation.h"
#include "documents/common/tradingchecks.h"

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
    DocumentChecks::Steps steps(connection, Kind, inputs);
    // The number is looked up before the dates; its numeric test comes after them.
    if (steps.storedOrDuplicate(quotation.docNo))
        return steps.check;
    // The chain stops at the first step that returns true, so the order of the operands is the
    // order in which refusals are given.
    if (steps.date(quotation.date) || steps.numeric()
        || steps.party(CustomerDocument::customerRefusal(quotation.customerName))
        || steps.employee() || steps.lines(TradingChecks::someQuantity(quotation.lines)))
        return steps.check;
    return steps.check;
}

DocumentRows rows(const Values &quotation, const SaveContext &context)
{
    DocumentRows rows = CustomerDocument::rows(quotation, Kind, quotation.totals().totalInclTax,
                                               backReferenceColumns(), context);
    DocumentHeader &h = rows.header;
    h.d1 = quotation.subject;
    h.d1Date = quotation.validTill;
    // The array counts from 0 while the column names count from 1: text[5] is column text6 and
    // text[7] is text8.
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
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    return CustomerDocument::save(connection, quotation, rows(quotation, context), context,
                                  conversion, error);
}

} // namespace meridex::Quotation

/*
 * Holds the steps that quotations and sale orders share: totals, rows, refusals and the save.
 * Callers build the rows first and pass them to save() with the same document, which receives its
 * number there.
 */
#include "documents/sales/customerdocument.h"

#include "documents/common/lineamounts.h"
#include "domain/documentchecks.h"
#include "domain/documentwriter.h"
#include "base/formats.h"
#include "platform/db/connection.h"

namespace meridex::CustomerDocument {

LineTotals Values::totals() const
{
    // Sums the lines as they stand; lineSummary, in contrast, filters them through keptLines
    // first.
    return sumLines(lineAmounts(lines));
}

QString lineSummary(const Values &document)
{
    return lineNarration(keptLines(document.lines));
}

DocumentRows rows(const Values &document, int kind, double amount, const QStringList &keptOnUpdate,
                  const SaveContext &context)
{
    return orderRows(document, document.customerCode, document.customerName, kind, amount,
                     StockDirection::Out, keptOnUpdate, context);
}

QString customerRefusal(const QString &customerName)
{
    return customerName.isEmpty() ? QStringLiteral("Select a correct customer.") : QString();
}

QString conversionRefusal(int kind, bool cancelled, const QDate &today, const QDate &fyStart,
                          const QDate &fyEnd)
{
    // kind has to be one that a sale conversion starts from, since its source is dereferenced
    // directly.
    return DocumentConversion::commandRefusal(*SaleConversion::routes().source(kind), true,
                                              cancelled, today, fyStart, fyEnd);
}

std::optional<Saved> save(Connection &connection, Values &document, const DocumentRows &rows,
                          const SaveContext &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    std::optional<Saved> saved = SaleConversion::writeWithConversion(
        connection, rows, document.docNo, context, conversion, error);
    // Only a successful save sets the number; after a failure the document is unchanged and can be
    // saved again.
    if (saved)
        document.tranNo = saved->tranNo;
    return saved;
}

} // namespace meridex::CustomerDocument

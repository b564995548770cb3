/*
 * Saves a document together with the one converted from it, and builds the values such a target
 * starts with. writeWithConversion() commits only after both writes have succeeded. takeSource()
 * fills a target's header from the source, then reads the lines and strips what the target must
 * not inherit. voucherBalances() turns an unbalanced voucher into a refusal.
 */
#include "documents/common/conversionwrite.h"

#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::DocumentConversion {

std::optional<SavedWith> writeWithConversion(Connection &connection, const DocumentRows &rows,
                                             qint64 docNo, const SaveContext &context,
                                             const Routes &routes,
                                             const std::optional<Request> &conversion,
                                             QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    SavedWith saved;
    saved.tranNo = writeDocument(connection, rows, error);
    saved.docNo = docNo;
    if (saved.tranNo == 0)
        return std::nullopt;
    // Without a conversion asked, converted stays empty and the save still succeeds; a failed
    // conversion returns before the commit, giving up the source's save as well.
    if (conversion) {
        saved.converted = convert(connection, saved.tranNo, conversion->targetKind, routes,
                                  conversion->contextFrom(context), error);
        if (!saved.converted)
            return std::nullopt;
    }
    if (!transaction.commit(error))
        return std::nullopt;
    return saved;
}

QList<TradingLine> sourceLines(const Source &source, const Route &route)
{
    QList<TradingLine> lines;
    for (const QVariantMap &row : source.lines)
        lines << TradingLine::read([&row](const QString &field) { return row.value(field); },
                                   route.carried.lines);
    return lines;
}

QList<TradingLine> convertedLines(const QList<TradingLine> &lines, const Route &route, bool withTax)
{
    QList<TradingLine> converted;
    for (TradingLine line : lines) {
        // Cleared whatever the route; batches, expiry and serials go only where the route does not
        // keep them.
        line.flowId = QVariant();
        line.packing = QVariant();
        if (!route.carried.keepsBatches)
            line.batchNo = line.expiry = line.productSerials = QVariant();
        if (!withTax) {
            line.amounts.tax1Rate = line.amounts.tax1Amt = 0.0;
            line.amounts.tax2Rate = line.amounts.tax2Amt = 0.0;
            // The total must follow the zeroed taxes: an item value of 1000 with 170 tax goes from
            // 1170 to 1000.
            line.amounts.totalInclTax = line.amounts.itemValue;
        }
        converted << line;
    }
    return converted;
}

void takeSource(TradingValues &target, std::optional<QString> &lineSummary, const Source &source,
                const Route &route, qint64 docNo, const Context &context, bool withTax)
{
    target.docNo = docNo;
    target.date = context.now.date();
    target.terms = source.terms;
    target.remarks = source.remarks;
    target.empId = route.carried.keepsEmployee ? source.empId : 0;
    // A location in the context wins: with 3 there and 1 on the source the target gets 3, with
    // none it gets 1.
    target.locationId = context.lineLocation.value_or(source.locationId);
    // A target awaiting batches stays unposted even under automatic posting.
    target.posted = context.autoPost && !context.awaitsBatches;
    target.address = source.address;
    target.telephone = source.telephone;
    target.gstNo = source.gstNo;
    target.ntn = source.ntn;
    const QList<TradingLine> lines = sourceLines(source, route);
    // Built from the lines as read, before convertedLines() clears any of their values.
    lineSummary = lineNarration(lines, true);
    target.lines = convertedLines(lines, route, withTax);
}

bool voucherBalances(const TradingDocument &target, const Context &context, QString *error)
{
    const QString unbalanced = tradingVoucherRefusal(target);
    if (unbalanced.isEmpty())
        return true;
    refuse(context, error, unbalanced);
    return false;
}

} // namespace meridex::DocumentConversion

/*
 * Saves and deletes stored invoices: save renumbers if needed, checks the voucher and writes the
 * rows inside one transaction, and remove leaves the settlement test and the deletion to
 * TradingChecks.
 */
#include "documents/sales/saleinvoicewriter.h"

#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoicechecks.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::SaleInvoice {

std::optional<Saved> save(Connection &connection, Values &invoice, const Context &context,
                          QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, QStringLiteral("The data file could not start a transaction."));
        return std::nullopt;
    }
    // Only a new invoice, tranNo 0, is renumbered: if 120 has been taken and the highest is 124,
    // it is saved as 125. This precedes rows(), which must carry the final number.
    if (!invoice.tranNo
        && documentNumberUsed(connection, invoice.kind, invoice.docNo, context.companyId,
                              context.fyId))
        invoice.docNo =
            nextDocumentNumber(connection, invoice.kind, context.companyId, context.fyId);
    const QString unbalanced = tradingVoucherRefusal(invoice.document());
    if (!unbalanced.isEmpty()) {
        setDocumentError(error, unbalanced);
        return std::nullopt;
    }
    const qint64 tranNo = writeDocument(connection, rows(invoice, context), error);
    // writeDocument reports failure with 0; the commit is then not tried.
    if (tranNo == 0 || !transaction.commit(error))
        return std::nullopt;
    return Saved{tranNo, invoice.docNo};
}

bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error)
{
    return TradingChecks::removeUnlessSettled(connection, tranNo, TradeSide::Sale,
                                              SaleInvoiceChecks::settledInvoiceDelete(true),
                                              refusal, error);
}

} // namespace meridex::SaleInvoice

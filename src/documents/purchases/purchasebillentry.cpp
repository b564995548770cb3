#include "documents/purchases/purchasebillentry.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/tradingchecks.h"

#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillchecks.h"
#include "domain/documentchecks.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::PurchaseBill {

using namespace PurchaseBillChecks;

SaveCheck check(const Connection &connection, const Values &bill, const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, bill.kind, inputs);
    const InvoiceTotals totals = bill.totals();
    // The number goes into the duplicate query only once it is known to be a number.
    if (steps.storedDocument() || steps.duplicate() || steps.date(bill.date)
        || steps.numeric()
        // A bill saved cancelled holds no open item, which the number keys: a save that only
        // cancels a bill that carries none (a converted one) does not ask for it.
        || steps.own(bill.cancel ? QString() : vendorInvoiceNo(bill.vendorInvoiceNo))
        || steps.own(purchaseAccount(bill.purchaseName)) || steps.party(vendor(bill.vendorName))
        || steps.party(cashVendorBalance(bill.vendorCode, totals.balance))
        || steps.location(location(inputs.locationValid)) || steps.employee()
        || steps.lines(TradingChecks::someQuantity(bill.lines))
        || steps.line(TradingChecks::batchText(connection, inputs.scope, bill.lines))
        || steps.own(amountPaid(totals.received, totals.netTotal)))
        return steps.check;
    SaveCheck &check = steps.check;
    const std::optional<StoredHeader> &stored = steps.stored;

    QString error;
    // No number is none another bill uses (another converted bill carries none either).
    const auto other =
        bill.vendorInvoiceNo.isEmpty()
            ? std::optional<std::optional<qint64>>(std::optional<qint64>())
            : billWithVendorInvoice(connection, inputs.scope, bill.vendorCode, bill.vendorInvoiceNo,
                                    inputs.loadedTranNo, &error);
    if (!other) {
        check.refuse(error);
        return check;
    }
    if (check.refuse(vendorInvoiceUsed(*other)))
        return check;

    if (stored
        && check.refuse(TradingChecks::settledRefusal(
            connection, TradeSide::Purchase, *stored,
            TradingChecks::OpenItemOutcome{bill.docNo, bill.date, bill.vendorCode,
                                           bill.vendorInvoiceNo, bill.posted, bill.cancel,
                                           totals.netTotal, totals.received})))
        return check;
    if (check.refuse(tradingVoucherRefusal(bill.document())) || bill.cancel)
        return check;
    // The batch steps weigh the stock mark the save writes: a stored bill keeps its own whatever
    // the setting now says, unless the operator answers otherwise where it asks.
    const std::optional<bool> keptOut = AwaitingBatches::markStep(
        connection, steps,
        {inputs.isNew() ? std::nullopt : std::optional(inputs.loadedTranNo), bill.lines,
         bill.cancel, bill.posted, inputs.autoPost},
        inputs, !inputs.movesStock);
    if (!keptOut)
        return check;
    if (!*keptOut)
        steps.line(AwaitingBatches::intakeBatches(connection, inputs.loadedTranNo, inputs.scope,
                                                  bill.lines, &check.question));
    return check;
}

std::optional<SavedDocument> save(Connection &connection, const Values &bill,
                                  const Context &context, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    // A stored bill keeps its stock mark whatever the setting now says, unless the operator
    // answered otherwise (the answer is kept with it before its rows). One that waited for its
    // batches is finished by the save that names them, as its conversion would have written it:
    // posted where the company posts automatically.
    const std::optional<AwaitingBatches::Saved> waited = AwaitingBatches::bySave(
        connection, {bill.tranNo, bill.lines, bill.cancel, bill.posted, context.autoPost}, context,
        error);
    if (!waited || !AwaitingBatches::beforeRows(connection, bill.tranNo, *waited, error))
        return std::nullopt;
    Context saving = context;
    saving.invLedger = waited->keptOut;
    Values saved = bill;
    saved.posted = waited->posted;
    const qint64 tranNo = writeDocument(connection, rows(saved, saving), error);
    if (tranNo <= 0 || !AwaitingBatches::afterRows(connection, bill.tranNo, tranNo, *waited, error)
        || !transaction.commit(error))
        return std::nullopt;
    return SavedDocument{tranNo, bill.docNo};
}

QString deleteRefusal(const Connection &connection, qint64 tranNo)
{
    return TradingChecks::deleteRefusal(connection, tranNo, TradeSide::Purchase);
}

bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error)
{
    return TradingChecks::removeUnlessSettled(connection, tranNo, TradeSide::Purchase, refusal,
                                              error);
}

} // namespace meridex::PurchaseBill

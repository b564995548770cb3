#include "documents/sales/saleinvoiceentry.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/tradingchecks.h"

#include "documents/common/partybalance.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoicechecks.h"
#include "domain/documentchecks.h"
#include "domain/documentnumbers.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::SaleInvoice {

namespace {

using namespace SaleInvoiceChecks;

// The number rule over the data file: the number taken or not, and the highest number when a
// new invoice must be renumbered. A failed read refuses.
NumberDecision numberDecision(const Connection &connection, const Values &invoice,
                              const Inputs &inputs, const std::optional<Stored> &stored)
{
    QString error;
    const std::optional<bool> taken =
        documentNumberUsed(connection, invoice.kind, invoice.docNo, inputs.scope.companyId,
                           inputs.scope.fyid, NumberSeries::CompanyYear, &error);
    if (!taken)
        return {std::nullopt, error};
    qint64 highest = 0;
    if (*taken && !stored) {
        const std::optional<qint64> next =
            nextDocumentNumber(connection, invoice.kind, inputs.scope.companyId, inputs.scope.fyid,
                               NumberSeries::CompanyYear, &error);
        if (!next)
            return {std::nullopt, error};
        highest = *next - 1;
    }
    return numberRule(*taken, !stored, invoice.docNo, stored ? stored->docNo : 0, highest);
}

// Amount received, the other kind's invoice, the settlements against a stored invoice, the
// voucher balance.
QString amountChecks(const Connection &connection, const Values &invoice, const Inputs &inputs,
                     const std::optional<Stored> &stored)
{
    const InvoiceTotals totals = invoice.totals();
    QString message = amountReceived(totals.received, totals.netTotal);
    if (!message.isEmpty())
        return message;
    QString error;
    const std::optional<bool> other =
        invoice.cancel ? std::optional(false)
                       : otherKindExists(connection, inputs.scope, otherKind(invoice.kind),
                                         invoice.docNo, invoice.date, invoice.customerCode, &error);
    if (!other)
        return error;
    message = otherKindInvoice(*other, invoice.kind);
    if (!message.isEmpty())
        return message;
    if (stored) {
        message = TradingChecks::settledRefusal(connection, TradeSide::Sale, *stored,
                                                TradingChecks::OpenItemOutcome{invoice.docNo,
                                                                               invoice.date,
                                                                               invoice.customerCode,
                                                                               {},
                                                                               invoice.posted,
                                                                               invoice.cancel,
                                                                               totals.netTotal,
                                                                               totals.received});
        if (!message.isEmpty())
            return message;
    }
    return tradingVoucherRefusal(invoice.document());
}

// Whether the customer's balance after this save would exceed the credit limit: nullopt with
// *error when the customer's balance could not be read.
std::optional<bool> overCreditLimit(const Connection &connection, const Values &invoice,
                                    const Inputs &inputs, const std::optional<Stored> &stored,
                                    QString *error)
{
    const double balance = invoice.totals().balance;
    if (!creditLimitApplies(balance, inputs.creditLimit))
        return false; // the customer's balance is read only when it can matter
    const std::optional<PartyBalance> party = AccountBalanceOfParty(
        connection, inputs.scope, QString::number(invoice.customerCode), error);
    if (!party)
        return std::nullopt;
    // The stored invoice is part of the customer's balance only while it counts and is theirs.
    const bool storedCounts =
        stored && stored->posted && !stored->cancel && stored->partyCode == invoice.customerCode;
    return creditLimitExceeded(balance, inputs.creditLimit, party->value.value_or(0),
                               storedCounts ? stored->balance : 0.0);
}

} // namespace

SaveCheck check(const Connection &connection, Values &invoice, const Inputs &inputs)
{
    DocumentChecks::Steps steps(connection, invoice.kind, inputs);
    SaveCheck &check = steps.check;
    // The number rule runs only on a number. An invoice with sales tax tests the number first;
    // one without tests it after the dates.
    const bool numberFirst = invoice.kind == TaxKind;
    if ((numberFirst && steps.numeric()) || steps.storedDocument())
        return check;
    // The duplicate step of an invoice: a new invoice takes the next free number.
    if (steps.isNumeric()) {
        invoice.docNo = steps.number();
        const NumberDecision number = numberDecision(connection, invoice, inputs, steps.stored);
        if (steps.own(number.refusal, true))
            return check;
        if (number.renumberTo) {
            invoice.docNo = *number.renumberTo;
            check.renumberTo = number.renumberTo;
        }
    }
    if (steps.date(invoice.date) || steps.numeric() || steps.own(incomeAccount(invoice.incomeName))
        || steps.party(customer(invoice.customerName))
        || steps.party(walkInBalance(invoice.customerCode, invoice.totals().balance))
        || steps.location(location(inputs.locationValid)) || steps.employee()
        || steps.lines(TradingChecks::someQuantity(invoice.lines)))
        return check;
    // The batch step weighs the stock mark the save writes: a stored invoice keeps its own
    // whatever the setting now says, unless the operator answers otherwise where it asks (an
    // un-cancel a rule refuses, and the question, end the check here).
    const std::optional<bool> keptOut = AwaitingBatches::markStep(
        connection, steps,
        {inputs.isNew() ? std::nullopt : std::optional(inputs.loadedTranNo), invoice.lines,
         invoice.cancel, invoice.posted, inputs.autoPost},
        inputs, !inputs.movesStock);
    if (!keptOut)
        return check;
    QString error;
    if (steps.line(TradingChecks::lineBatches(connection, inputs.scope, invoice.lines, !*keptOut,
                                              invoice.cancel))
        || steps.own(amountChecks(connection, invoice, inputs, steps.stored)))
        return check;
    const std::optional<bool> over =
        overCreditLimit(connection, invoice, inputs, steps.stored, &error);
    if (!over) {
        check.refuse(error);
        return check;
    }
    if (*over)
        check.question = SaveQuestion{creditLimitQuestion(), creditLimitTitle()};
    return check;
}

std::optional<Saved> save(Connection &connection, Values &invoice, const Context &context,
                          const std::optional<SaleConversion::Request> &conversion, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    if (!invoice.tranNo) {
        const std::optional<bool> taken =
            documentNumberUsed(connection, invoice.kind, invoice.docNo, context.companyId,
                               context.fyId, NumberSeries::CompanyYear, error);
        if (!taken)
            return std::nullopt;
        if (*taken) {
            const std::optional<qint64> next =
                nextDocumentNumber(connection, invoice.kind, context.companyId, context.fyId,
                                   NumberSeries::CompanyYear, error);
            if (!next)
                return std::nullopt;
            invoice.docNo = *next;
        }
    }
    const QString unbalanced = tradingVoucherRefusal(invoice.document());
    if (!unbalanced.isEmpty()) {
        setDocumentError(error, unbalanced);
        return std::nullopt;
    }
    // A stored invoice keeps its stock mark whatever the setting now says, unless the operator
    // answered otherwise (the answer is kept with it before its rows). One that waited for
    // its batches is finished by the save that names them: stored as its conversion would have
    // written it, posted where the company posts automatically, whatever the operator's Post
    // button (the conversion itself posts); until then it stays unposted.
    const std::optional<AwaitingBatches::Saved> waited = AwaitingBatches::bySave(
        connection,
        {invoice.tranNo, invoice.lines, invoice.cancel, invoice.posted, context.autoPost}, context,
        error);
    if (!waited || !AwaitingBatches::beforeRows(connection, invoice.tranNo, *waited, error))
        return std::nullopt;
    SaveContext saving = context;
    saving.invLedger = waited->keptOut;
    invoice.posted = waited->posted;
    std::optional<Saved> saved = SaleConversion::writeWithConversion(
        connection, rows(invoice, saving), invoice.docNo, saving, conversion, error);
    if (!saved
        || !AwaitingBatches::afterRows(connection, invoice.tranNo, saved->tranNo, *waited, error)
        || !transaction.commit(error))
        return std::nullopt;
    return saved;
}

QString deleteRefusal(const Connection &connection, qint64 tranNo)
{
    return TradingChecks::deleteRefusal(connection, tranNo, TradeSide::Sale);
}

bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error)
{
    return TradingChecks::removeUnlessSettled(connection, tranNo, TradeSide::Sale, refusal, error);
}

} // namespace meridex::SaleInvoice

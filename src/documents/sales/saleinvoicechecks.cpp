#include "documents/sales/saleinvoicechecks.h"

#include "documents/sales/saleinvoice.h"
#include "domain/documentchecks.h"
#include "domain/documentnumbers.h"
#include "domain/money.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"

#include <QSqlQuery>

namespace meridex::SaleInvoiceChecks {

using TradingChecks::amountAboveTotal;
using TradingChecks::refusedIf;

NumberDecision numberRule(bool numberTaken, bool isNew, qint64 docNo, qint64 storedDocNo,
                          qint64 highestDocNo)
{
    if (!numberTaken)
        return {};
    if (isNew)
        return {highestDocNo + 1, {}};
    if (docNo != storedDocNo)
        return {std::nullopt, duplicateNumberMessage()};
    return {};
}

QString duplicateNumberMessage()
{
    return QStringLiteral("This Serial No. already exists in either Sales Tax Invoices or Sale "
                          "Invoices (Non Tax). Saving this would create duplicate values.");
}

QString incomeAccount(const QString &incomeAccountName)
{
    return refusedIf(incomeAccountName.isEmpty(),
                     QStringLiteral("Select a correct income account."));
}

QString customer(const QString &customerName)
{
    return refusedIf(customerName.isEmpty(),
                     QStringLiteral("Select a correct customer. You may select Account Code "
                                    "'12001001' for a Walk-in (Cash) Customer."));
}

QString walkInBalance(qint64 customerCode, double balance)
{
    return refusedIf(customerCode == SaleInvoice::WalkInCustomer && !Money::isZero(balance),
                     QStringLiteral("Select a correct customer to give debit for balance amount. "
                                    "Debit cannot be given to a Walk-in (Cash) Customer."));
}

QString amountReceived(double received, double netTotal)
{
    return amountAboveTotal(received, netTotal,
                            QStringLiteral("Amount received cannot be greater then the total "
                                           "receivable."));
}

QString otherKindInvoice(bool exists, int kind)
{
    if (!exists)
        return {};
    const QString other = kind == SaleInvoice::TaxKind
        ? QStringLiteral("Sale Invoice (Non Tax)")
        : QStringLiteral("Sales Tax Invoice");
    return QStringLiteral("A %1 with this Serial No., date and customer already exists. Saving "
                          "this would join both invoices into one open item of the customer. "
                          "Change the serial no. or the date.")
        .arg(other);
}

QString settledInvoiceChange(bool settled, bool keyChanged)
{
    return settled && keyChanged
        ? QStringLiteral("Receipts or returns have been settled against this invoice. Its "
                         "serial no., date and customer cannot be changed while those "
                         "settlements stand.")
        : QString();
}

QString settledInvoiceDelete(bool settled)
{
    return settled ? QStringLiteral("Receipts or returns have been settled against this invoice. "
                                    "It cannot be deleted while those settlements stand.")
                   : QString();
}

bool creditLimitExceeded(double balance, double creditLimit, double partyBalance,
                         double storedBalanceInParty)
{
    if (Money::isZero(balance) || Money::toCents(creditLimit) <= 0)
        return false;
    const double projected = partyBalance - storedBalanceInParty + balance;
    return Money::toCents(projected) > Money::toCents(creditLimit);
}

QString creditLimitQuestion()
{
    return QStringLiteral("This will increase the balance of party from assigned credit limit. "
                          "Do you want to continue?");
}

QString creditLimitTitle()
{
    return QStringLiteral("Credit Limit Increase");
}

std::optional<int> settlementCount(const Connection &connection, const Stored &invoice,
                                   QString *error)
{
    return TradingChecks::settlementCount(connection, invoice, TradeSide::Sale, error);
}

std::optional<bool> otherKindExists(const Connection &connection,
                                    const CountingRules::Scope &scope, int otherKind,
                                    qint64 docNo, const QDate &date, qint64 customerCode,
                                    QString *error)
{
    QString failure;
    const QVariant found = connection.scalar(
        QStringLiteral("SELECT 1 FROM Transactions WHERE TranType = ? AND DocNo = ? "
                       "AND TranDate = ? AND PartyCode2 = ? AND FYID = ? AND CompanyID = ? "
                       "LIMIT 1"),
        {otherKind, docNo, sqlDate(date), customerCode, scope.fyid, scope.companyId}, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return found.isValid();
}

QString headerChecks(const SaleInvoice::Values &invoice, bool locationValid)
{
    return TradingChecks::firstRefusal(
        {incomeAccount(invoice.incomeName), customer(invoice.customerName),
         walkInBalance(invoice.customerCode, invoice.totals().balance), location(locationValid)});
}

QString amountChecks(const Connection &connection, const CountingRules::Scope &scope,
                     const SaleInvoice::Values &invoice, const std::optional<Stored> &stored)
{
    const InvoiceTotals totals = invoice.totals();
    QString message = amountReceived(totals.received, totals.netTotal);
    if (!message.isEmpty())
        return message;
    QString failure;
    const std::optional<bool> other =
        otherKindExists(connection, scope, SaleInvoice::otherKind(invoice.kind), invoice.docNo,
                        invoice.date, invoice.customerCode, &failure);
    if (!other)
        return failure;
    message = otherKindInvoice(*other, invoice.kind);
    if (!message.isEmpty())
        return message;
    if (stored) {
        const std::optional<int> settlements = settlementCount(connection, *stored, &failure);
        if (!settlements)
            return failure;
        message = settledInvoiceChange(*settlements > 0,
                                       TradingChecks::keyChanged(*stored, invoice.docNo,
                                                                 invoice.date,
                                                                 invoice.customerCode));
        if (!message.isEmpty())
            return message;
    }
    return tradingVoucherRefusal(invoice.document());
}

bool askCreditLimit(const SaleInvoice::Values &invoice, const std::optional<Stored> &stored,
                    double creditLimit, double partyBalance)
{
    // The stored invoice is part of the customer's balance only while it counts and is theirs.
    const bool storedCounts = stored && stored->posted && !stored->cancel
        && stored->partyCode == invoice.customerCode;
    return creditLimitExceeded(invoice.totals().balance, creditLimit, partyBalance,
                               storedCounts ? stored->balance : 0.0);
}

Outcome run(Connection &connection, const CountingRules::Scope &scope,
            SaleInvoice::Values &invoice, const Inputs &inputs)
{
    Outcome outcome;
    auto refuse = [&outcome](const QString &message, bool focusNumber = false) {
        outcome.refusal = message;
        outcome.focusNumber = focusNumber;
        return !message.isEmpty();
    };
    if (refuse(DocumentChecks::numberIsNumeric(inputs.docNoText), true))
        return outcome;
    invoice.docNo = DocumentChecks::documentNumber(inputs.docNoText);

    const bool isNew = !inputs.stored;
    const bool taken = documentNumberUsed(connection, invoice.kind, invoice.docNo,
                                          scope.companyId, scope.fyid);
    const NumberDecision number =
        numberRule(taken, isNew, invoice.docNo, isNew ? 0 : inputs.stored->docNo,
                   taken && isNew
                       ? nextDocumentNumber(connection, invoice.kind, scope.companyId, scope.fyid)
                           - 1
                       : 0);
    if (refuse(number.refusal, true))
        return outcome;
    if (number.renumberTo) {
        invoice.docNo = *number.renumberTo;
        outcome.renumberTo = number.renumberTo;
    }

    if (refuse(DocumentChecks::dateInYear(invoice.date, inputs.fyStart, inputs.fyEnd))
        || refuse(headerChecks(invoice, inputs.locationValid))
        || refuse(DocumentChecks::employee(inputs.employeeValid))
        || refuse(amountChecks(connection, scope, invoice, inputs.stored)))
        return outcome;
    outcome.askCreditLimit =
        askCreditLimit(invoice, inputs.stored, inputs.creditLimit, inputs.partyBalance);
    return outcome;
}

} // namespace meridex::SaleInvoiceChecks

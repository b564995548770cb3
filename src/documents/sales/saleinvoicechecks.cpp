/*
 * Holds the rules a sale invoice must pass before it is saved. The rules work on values the caller
 * has already read and answer with a message, a decision or a yes or no, while settlementCount and
 * otherKindExists take the connection and look in the database. A failed read in otherKindExists
 * comes back as nullopt, kept apart from a plain no.
 */
#include "documents/sales/saleinvoicechecks.h"

#include "documents/sales/saleinvoice.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex::SaleInvoiceChecks {

using TradingChecks::amountAboveTotal;
using TradingChecks::refusedIf;

// Say number 12 is taken and the highest is 40: a new invoice moves to 41, an edited one stored as
// 15 is refused, and one stored as 12 passes, since the number it met is its own.
NumberDecision numberRule(bool numberTaken, bool isNew, qint64 docNo, qint64 storedDocNo,
                          qint64 highestDocNo)
{
    if (!numberTaken)
        return {};
    // The one branch that reads highestDocNo; the caller passes 0 for a stored invoice.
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

// The caller passes exists as false for a cancelled invoice. kind is the invoice being saved, so
// the message names the opposite one.
QString otherKindInvoice(bool exists, int kind)
{
    if (!exists)
        return {};
    const QString other = kind == SaleInvoice::TaxKind ? QStringLiteral("Sale Invoice (Non Tax)")
                                                       : QStringLiteral("Sales Tax Invoice");
    return QStringLiteral("A %1 with this Serial No., date and customer already exists. Saving "
                          "this would join both invoices into one open item of the customer. "
                          "Change the serial no. or the date.")
        .arg(other);
}

bool creditLimitExceeded(double balance, double creditLimit, double partyBalance,
                         double storedBalanceInParty)
{
    // Without this exit a limit of 0, meaning none, would be exceeded by any projected balance
    // above zero.
    if (!creditLimitApplies(balance, creditLimit))
        return false;
    // The stored version is already inside partyBalance, so it is taken out before the new balance
    // goes in. With 9000 owed, 2000 of it from this invoice, and a new balance of 2500, the result
    // is 9500, within a limit of 10000; adding alone would give 11500. Reaching the limit exactly
    // raises no question.
    const double projected = partyBalance - storedBalanceInParty + balance;
    return Money::compare(projected, creditLimit) > 0;
}

bool creditLimitApplies(double balance, double creditLimit)
{
    return !Money::isZero(balance) && Money::compare(creditLimit, 0) > 0;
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

// The plus before PartyCode2 keeps SQLite from using an index on that column. It also drops the
// column's type affinity, so the customer code must be bound as a number, not as text.
QString otherKindStatement()
{
    // Sought by the number (a kind's numbers in the year are few per number), never through the
    // customer's documents of the kind, which the planner would otherwise take as equally good:
    // a busy customer's year of invoices read on each check.
    return QStringLiteral("SELECT 1 FROM Transactions WHERE TranType = ? AND DocNo = ? "
                          "AND TranDate = ? AND +PartyCode2 = ? AND FYID = ? AND CompanyID = ? "
                          "AND Cancel = 0 LIMIT 1");
}

std::optional<bool> otherKindExists(const Connection &connection, const CountingRules::Scope &scope,
                                    int otherKind, qint64 docNo, const QDate &date,
                                    qint64 customerCode, QString *error)
{
    QString failure;
    // The values must stay in the order of the statement's placeholders; a change to one needs the
    // same change in the other.
    const QVariant found = connection.scalar(
        otherKindStatement(),
        {otherKind, docNo, sqlDate(date), customerCode, scope.fyid, scope.companyId}, &failure);
    // Tested before the result, so that a failed read stops the save instead of passing for no
    // such invoice.
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // The statement selects the constant 1, never NULL, so a valid value means a row was found.
    return found.isValid();
}

} // namespace meridex::SaleInvoiceChecks

#pragma once

#include "documents/common/tradingchecks.h"
#include "domain/countingrules.h"

#include <QDate>
#include <QString>
#include <optional>

namespace meridex {

class Connection;

namespace SaleInvoice {
struct Values;
}

// The check steps of a sale invoice; SaleInvoice::check (saleinvoiceentry.h) runs them in their
// order. Each returns the message shown under "Cannot Save", or an empty text when the invoice
// passes.
namespace SaleInvoiceChecks {

// The number rule of sale invoices: a new invoice whose number is taken is saved under the
// highest number plus 1 without a word; an edited invoice given the number of another is
// refused.
struct NumberDecision
{
    std::optional<qint64> renumberTo;
    QString refusal;
};
NumberDecision numberRule(bool numberTaken, bool isNew, qint64 docNo, qint64 storedDocNo,
                          qint64 highestDocNo);
QString duplicateNumberMessage();

QString incomeAccount(const QString &incomeAccountName);
QString customer(const QString &customerName);
// The walk-in cash customer cannot be left owing: its balance must be 0.00.
QString walkInBalance(qint64 customerCode, double balance);
using TradingChecks::location;
QString amountReceived(double received, double netTotal);

// An invoice of the other kind (with or without sales tax) with the same number, date and
// customer would merge with this one into one open item. Weighed only for an invoice saved not
// cancelled: a cancelled one makes no open item.
QString otherKindInvoice(bool exists, int kind);

// The credit-limit question: asked when a balance is left, the customer has a limit (0: none)
// and the customer's balance after this save would exceed it. partyBalance is the customer's
// balance now; storedBalanceInParty the part of it this invoice's stored version makes up (its
// stored balance while it is posted, not cancelled and of the same customer; 0 otherwise).
bool creditLimitExceeded(double balance, double creditLimit, double partyBalance,
                         double storedBalanceInParty);
// Whether the question can arise at all: a balance is left and the customer has a limit.
bool creditLimitApplies(double balance, double creditLimit);
QString creditLimitQuestion();
QString creditLimitTitle(); // "Credit Limit Increase"

// The stored header of an invoice, as the checks compare it with the window (partyCode: the
// customer).
using Stored = StoredHeader;
// Settlement rows that other documents (receipts, returns) keep against the invoice's open
// item: same number, date and customer, year and company, written by a document that is not
// cancelled. nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const Stored &invoice,
                                   QString *error = nullptr);
// Whether an invoice of otherKind with this number, date and customer is stored in the year
// and company, not cancelled (a cancelled invoice makes no open item; an unposted one makes one
// once it is posted).
std::optional<bool> otherKindExists(const Connection &connection, const CountingRules::Scope &scope,
                                    int otherKind, qint64 docNo, const QDate &date,
                                    qint64 customerCode, QString *error = nullptr);
// The statement otherKindExists runs, its values bound in the order kind, number, date (ISO),
// customer, year, company.
QString otherKindStatement();

} // namespace SaleInvoiceChecks
} // namespace meridex

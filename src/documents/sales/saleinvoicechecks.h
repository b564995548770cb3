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

// The checks a sale invoice passes before it is saved, in the order the window runs them. Each
// returns the message shown under "Cannot Save", or an empty text when the invoice passes.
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
// customer would merge with this one into one open item.
QString otherKindInvoice(bool exists, int kind);
// A stored invoice that receipts or returns have settled keeps its number, date and customer.
QString settledInvoiceChange(bool settled, bool keyChanged);
// ... and cannot be deleted (title "Cannot Delete").
QString settledInvoiceDelete(bool settled);

// The credit-limit question: asked when a balance is left, the customer has a limit (0: none)
// and the customer's balance after this save would exceed it. partyBalance is the customer's
// balance now; storedBalanceInParty the part of it this invoice's stored version makes up (its
// stored balance while it is posted, not cancelled and of the same customer; 0 otherwise).
bool creditLimitExceeded(double balance, double creditLimit, double partyBalance,
                         double storedBalanceInParty);
QString creditLimitQuestion();
QString creditLimitTitle(); // "Credit Limit Increase"

// The stored header of an invoice, as the checks compare it with the window (partyCode: the
// customer). loadStored: nullopt when the invoice is no longer stored or on a database error.
using Stored = TradingChecks::Stored;
using TradingChecks::loadStored;
// Settlement rows that other documents (receipts, returns) keep against the invoice's open
// item: same number, date and customer, year and company, written by a document that is not
// cancelled. nullopt on a database error.
std::optional<int> settlementCount(const Connection &connection, const Stored &invoice,
                                   QString *error = nullptr);
// Whether an invoice of otherKind with this number, date and customer is stored in the year
// and company.
std::optional<bool> otherKindExists(const Connection &connection,
                                    const CountingRules::Scope &scope, int otherKind,
                                    qint64 docNo, const QDate &date, qint64 customerCode,
                                    QString *error = nullptr);

// What the window states besides the invoice's values: the shared inputs and the customer's
// credit limit and balance.
struct Inputs : TradingChecks::Inputs
{
    double creditLimit = 0;
    double partyBalance = 0;     // AccountBalanceOfParty's value
};

struct Outcome
{
    QString refusal;                  // shown under "Cannot Save"; empty: the invoice passes
    bool focusNumber = false;         // the refusal is about the number: focus the number box
    std::optional<qint64> renumberTo; // a new invoice takes this number (already in invoice)
    bool askCreditLimit = false;      // ask creditLimitQuestion() before saving
};

// The stages of the checks, as a document window's hooks run them between the shared number,
// date and employee checks. Each returns the first refusal, or an empty text.
// Income account, customer, walk-in balance, location.
QString headerChecks(const SaleInvoice::Values &invoice, bool locationValid);
// Amount received, the other kind's invoice, a settled invoice's key, the voucher balance.
// stored: the invoice as stored, for an edited invoice. A database failure is returned as the
// refusal.
QString amountChecks(const Connection &connection, const CountingRules::Scope &scope,
                     const SaleInvoice::Values &invoice, const std::optional<Stored> &stored);
// Whether to ask creditLimitQuestion() before saving.
bool askCreditLimit(const SaleInvoice::Values &invoice, const std::optional<Stored> &stored,
                    double creditLimit, double partyBalance);

// Runs every check in order and stops at the first refusal: number numeric, number rule
// (renumbering invoice.docNo), dates, income account, customer, walk-in balance, location,
// employee, amount received, the other kind's invoice, a settled invoice's key, the voucher
// balance; then decides the credit-limit question. Reads the data file for the number, the
// other kind and settlements.
Outcome run(Connection &connection, const CountingRules::Scope &scope,
            SaleInvoice::Values &invoice, const Inputs &inputs);

} // namespace SaleInvoiceChecks
} // namespace meridex

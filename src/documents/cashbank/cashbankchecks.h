#pragma once

#include "documents/cashbank/settlement.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace meridex {

struct AccountLine;
struct CashBankKind;

// The checks a cash or bank voucher passes before it is saved, each a small function returning
// the message shown under "Cannot Save" (empty: it passes). CashBankVoucher::check() runs them
// in this order: number free, date in the year, number numeric, party, money account,
// employee, settlement rows of another party, rows with an amount but no item, negative
// deductions, items settled beyond their open balance (unless the voucher is saved cancelled),
// a petty total of zero, and last the voucher's balance.
namespace CashBankChecks {

// A refusal that points at a row of the settlement grid.
struct RowRefusal
{
    QString message;
    int row = -1;
};

// Party mode needs a party that is an account (its name box filled).
QString party(const CashBankKind &kind, bool petty, const QString &partyName);
// Both modes need a money account that is an account.
QString account(const CashBankKind &kind, const QString &accountName);

// The last used row naming an item whose party is not the voucher's: "Sale Invoice No. 102
// does not belong to D."; row is the first row naming that item.
std::optional<RowRefusal> foreignItem(const CashBankKind &kind, const QList<SettlementRow> &rows,
                                      std::optional<qint64> partyCode, const QString &partyName);
// A used row that names no invoice or bill: its amount would settle nothing.
std::optional<RowRefusal> itemMissing(const CashBankKind &kind, const QList<SettlementRow> &rows);
// A used row with a negative withholding tax, flood tax, sales tax or advance adjusted: the
// voucher writes no line for a negative total and would not balance. (A negative discount is
// posted on the other side and balances.)
std::optional<RowRefusal> negativeDeduction(const CashBankKind &kind,
                                            const QList<SettlementRow> &rows);

// An item's open balance, not counting the voucher's own stored rows; nullopt when it cannot be
// read (*error says why).
using OpenBalanceOf =
    std::function<std::optional<double>(const SettlementRow &row, QString *error)>;
// The first item whose totals over all the voucher's rows exceed its open balance; the excess
// belongs in the advance. A balance that cannot be read refuses with the reason.
std::optional<RowRefusal> settledBeyondBalance(const CashBankKind &kind,
                                               const QList<SettlementRow> &rows,
                                               const OpenBalanceOf &openBalance);

// A petty voucher whose total is zero.
QString pettyTotal(bool petty, double total);

// The voucher's lines do not balance to the cent (or hold a figure beyond the limit,
// DocumentChecks::withinLimit).
QString unbalanced(const QList<AccountLine> &lines);

} // namespace CashBankChecks
} // namespace meridex

/*
 * Decides whether a cash or bank voucher may be saved, stopping at the first reason against it.
 * The rule functions work on plain values and rows and return a message or a refused row, while
 * open balances reach them through a callback. check() puts them in order: the shared document
 * steps, then the settlement rows in party mode, then the petty total and the posted lines. That
 * order counts, since weighing items against their balances relies on the earlier rules having
 * shown that used rows name an item and that items belong to the party.
 */
#include "documents/cashbank/cashbankchecks.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbankvoucher.h"
#include "documents/common/tradinglines.h"
#include "domain/documentchecks.h"
#include "domain/settledbalances.h"
#include "base/formats.h"
#include "base/money.h"

namespace meridex {

namespace {

QString amountText(double amount)
{
    // Rounding a tiny negative such as -0.001 can leave a negative zero; adding 0.0 turns it into
    // plain zero, so a message reads "0.00" and not "-0.00".
    return QString::number(Money::roundCents(amount) + 0.0, 'f', 2);
}

// Rows name the same item when number, date (and for a bill the supplier's number) agree.
bool sameItem(const SettlementRow &a, const SettlementRow &b)
{
    // The supplier's number is compared without regard to case, so "ab-1" and "AB-1" with the same
    // number and date are weighed against one balance.
    return a.docNo == b.docNo && a.tranDate == b.tranDate
           && a.vendorInvNo.compare(b.vendorInvNo, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace CashBankChecks {

QString party(const CashBankKind &kind, bool petty, const QString &partyName)
{
    return !petty && partyName.isEmpty() ? kind.missingPartyMessage() : QString();
}

QString account(const CashBankKind &kind, const QString &accountName)
{
    return accountName.isEmpty() ? kind.missingAccountMessage() : QString();
}

std::optional<RowRefusal> foreignItem(const CashBankKind &kind, const QList<SettlementRow> &rows,
                                      std::optional<qint64> partyCode, const QString &partyName)
{
    QString foreign;
    for (const SettlementRow &row : rows) {
        // With an empty partyCode, a row that carries a party's code counts as foreign, because an
        // empty optional equals no number.
        if (row.hasItem(kind.receipt) && row.partyCode != partyCode)
            foreign = row.itemNumber(kind.receipt); // the last one is reported
    }
    if (foreign.isEmpty())
        return std::nullopt;
    // The loop needs no end test, as the number was taken from one of these rows. If rows 1 and 3
    // both name the reported item, the refusal points at row 1.
    int first = 0;
    while (rows[first].itemNumber(kind.receipt) != foreign)
        ++first;
    return RowRefusal{kind.itemCaption() + foreign + QStringLiteral(" does not belong to ")
                          + partyName + QStringLiteral("."),
                      first};
}

std::optional<RowRefusal> itemMissing(const CashBankKind &kind, const QList<SettlementRow> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const SettlementRow &row = rows[i];
        // totPayment is read without a test of its own, so isUsed() must be true only for a row
        // that has a total. The message counts rows from 1 and the refusal from 0: index 2 reads
        // "Row 3".
        if (row.isUsed() && !row.hasItem(kind.receipt))
            return RowRefusal{QStringLiteral("Row %1 has an amount of %2 but no invoice. Select "
                                             "the invoice, or enter the amount as an advance.")
                                  .arg(i + 1)
                                  .arg(amountText(*row.totPayment)),
                              i};
    }
    return std::nullopt;
}

std::optional<RowRefusal> negativeDeduction(const CashBankKind &kind,
                                            const QList<SettlementRow> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const SettlementRow &row = rows[i];
        if (!row.isUsed())
            continue;
        // The order here decides which figure is reported when several are negative. The caption
        // is completed with the item, e.g. "The flood tax of Sale Invoice No. 102 cannot be
        // negative."; a figure left empty passes.
        const std::pair<std::optional<double>, const char *> deductions[] = {
            {row.whTax, "The with-holding tax of "},
            {row.floodTax, "The flood tax of "},
            {row.sTax, "The sales tax of "},
            {row.advAdj, "The advance adjusted against "},
        };
        for (const auto &[amount, caption] : deductions) {
            if (amount && Money::compare(*amount, 0) < 0)
                return RowRefusal{QString::fromLatin1(caption) + kind.itemCaption()
                                      + row.itemNumber(kind.receipt)
                                      + QStringLiteral(" cannot be negative."),
                                  i};
        }
    }
    return std::nullopt;
}

std::optional<RowRefusal> settledBeyondBalance(const CashBankKind &kind,
                                               const QList<SettlementRow> &rows,
                                               const OpenBalanceOf &openBalance)
{
    // Indexes of the first row of each item already weighed. The inner loop below adds up the
    // item's later rows, so those are skipped when the outer loop comes to them.
    QList<int> checked;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].isUsed() || !rows[i].hasItem(kind.receipt))
            continue;
        bool seen = false;
        for (int first : std::as_const(checked))
            seen = seen || sameItem(rows[first], rows[i]);
        if (seen)
            continue;
        checked << i;
        QString error;
        const std::optional<double> balance = openBalance(rows[i], &error);
        const QString item = kind.itemCaption() + rows[i].itemNumber(kind.receipt);
        if (!balance)
            return RowRefusal{QStringLiteral("The open balance of ") + item
                                  + QStringLiteral(" could not be read.\n") + error,
                              i};
        // The running total is weighed after each row, and the row that carries it past the
        // balance is the one refused. With a balance of 500.00 and rows of 300, 150 and 100, the
        // totals 300 and 450 pass and 550 refuses the third row; exactly 500 would pass.
        double settled = 0;
        for (int j = i; j < rows.size(); ++j) {
            if (!rows[j].isUsed() || !sameItem(rows[i], rows[j]))
                continue;
            settled += *rows[j].totPayment;
            if (!std::is_lteq(Money::compare(settled, *balance)))
                return RowRefusal{item + QStringLiteral(" has an open balance of ")
                                      + amountText(*balance) + QStringLiteral(", but ")
                                      + amountText(settled) + QStringLiteral(" is ")
                                      + kind.creditedWord().toLower()
                                      + QStringLiteral(" against it. Enter the excess as an "
                                                       "advance."),
                                  j};
        }
    }
    return std::nullopt;
}

QString pettyTotal(bool petty, double total)
{
    // Party mode passes here whatever the total. The wording is taken from someAmount(), called
    // without amounts, instead of being repeated.
    return petty && Money::isZero(total) ? DocumentChecks::someAmount({}) : QString();
}

QString unbalanced(const QList<AccountLine> &lines)
{
    // The two sums are tested against the limit along with the single amounts, since lines that
    // each stay within it can still add up beyond it. This comes before the balance test, so a
    // figure too large is reported as such.
    const VoucherSums sums = voucherSums(lines);
    if (const QString refusal =
            DocumentChecks::withinLimit(voucherAmounts(lines) + QList{sums.debits, sums.credits});
        !refusal.isEmpty())
        return refusal;
    if (sums.balanced())
        return {};
    return QStringLiteral("The voucher would not balance: its debits come to %1 and its credits "
                          "to %2.")
        .arg(amountText(sums.debits), amountText(sums.credits));
}

} // namespace CashBankChecks

namespace CashBankVoucher {

SaveCheck check(const Connection &connection, const Values &values, const DocumentInputs &inputs)
{
    const CashBankKind &kind = cashBankKind(values.kind);
    SaveCheck check;
    // Turns a row refusal into the result, with the row to focus, and returns true when there was
    // one, so that the rules can be chained with || and stop at the first refusal.
    auto onRow = [&check](const std::optional<CashBankChecks::RowRefusal> &refusal) {
        if (!refusal)
            return false;
        check.refuse(refusal->message);
        check.focusLine = refusal->row;
        return true;
    };

    // The number is looked up only once it is known to be a number; one that is not is refused
    // after the dates.
    DocumentChecks::Steps steps(connection, kind.kind, inputs);
    // The steps collect their refusal in their own SaveCheck, which is why steps.check is returned
    // here and not the local check, still empty at this point.
    if (steps.storedDocument() || steps.duplicate() || steps.date(values.date) || steps.numeric()
        || steps.party(CashBankChecks::party(kind, values.petty, values.partyName))
        || steps.own(CashBankChecks::account(kind, values.accountName)) || steps.employee())
        return steps.check;
    if (!values.petty) {
        const std::optional<qint64> party = Formats::wholeNumber(values.partyCode);
        if (onRow(CashBankChecks::foreignItem(kind, values.rows, party, values.partyName))
            || onRow(CashBankChecks::itemMissing(kind, values.rows))
            || onRow(CashBankChecks::negativeDeduction(kind, values.rows)))
            return check;
        // The party's items once, without this voucher's own stored rows.
        std::optional<QList<CountingRules::OpenItem>> balances;
        QString balancesError;
        // The first call reads the balances of all the items and later calls search the kept list,
        // so many items cost one read. Nothing is read until a used row asks, and a failed read
        // refuses at once through settledBeyondBalance().
        auto openBalance = [&](const SettlementRow &row, QString *error) -> std::optional<double> {
            if (!balances) {
                // Only the invoices the rows settle: every row has its number by now.
                QList<qint64> numbers;
                for (const SettlementRow &settled : values.rows)
                    if (settled.docNo && !numbers.contains(*settled.docNo))
                        numbers << *settled.docNo;
                balances = CountingRules::settledBalances(connection, inputs.scope, kind.side(),
                                                          party.value_or(0), inputs.loadedTranNo,
                                                          numbers, &balancesError);
            }
            if (!balances) {
                *error = balancesError;
                return std::nullopt;
            }
            for (const CountingRules::OpenItem &item : std::as_const(*balances)) {
                // The same rule as sameItem(), written out for an OpenItem; the two must change
                // together, or rows would be added up for one item and weighed against another. An
                // item not in the list has a balance of zero, so a positive amount against it is
                // refused.
                if (item.docNo == row.docNo && item.tranDate == row.tranDate
                    && item.vendorInvNo.compare(row.vendorInvNo, Qt::CaseInsensitive) == 0)
                    return item.balance;
            }
            return 0.0; // nothing of it counts
        };
        // A cancelled voucher's rows settle nothing, so an item settled by another voucher
        // since leaves it free to be saved again (its remarks corrected); un-cancelled, its rows
        // are weighed again.
        if (!values.cancelled
            && onRow(CashBankChecks::settledBeyondBalance(kind, values.rows, openBalance)))
            return check;
    }
    if (check.refuse(CashBankChecks::pettyTotal(values.petty, pettyTotal(values.lines))))
        return check;
    // The checks from here on weigh the lines derived from the values in either mode, not the grid
    // rows.
    const QList<AccountLine> lines = accountLines(values);
    if (check.refuse(DocumentChecks::someAmount(voucherAmounts(lines)))) {
        check.focusLine = 0;
        return check;
    }
    // The result is not tested, as check is returned next whether or not this refuses.
    check.refuse(CashBankChecks::unbalanced(lines));
    return check;
}

} // namespace CashBankVoucher
} // namespace meridex

/*
 * Holds the arithmetic and the entry rules of one settlement row, apart from any grid:
 * SettlementRow::read and write reach the fields through callbacks. beforeEdit decides whether a
 * cell may be edited, findItem and fill put an open item into a row, and enter applies a typed
 * value together with the deductions that depend on it. enter does not take the deductions off the
 * money part; net does that, so it has to run after a change and before totals adds up the rows.
 * An empty value counts as 0 in the sums but stays distinct from a stored 0.
 */
#include "documents/cashbank/settlement.h"

#include "documents/common/cashbankkind.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/money.h"

#include <cmath>

namespace meridex {

namespace {

std::optional<double> numberOf(const QVariant &value)
{
    return Formats::numberOf(value);
}

// A number with a fraction is treated as no number instead of being cut: 12.0 gives 12, 12.5 gives
// nothing.
std::optional<qint64> wholeOf(const QVariant &value)
{
    const std::optional<double> number = Formats::numberOf(value);
    if (!number || *number != std::trunc(*number))
        return std::nullopt;
    return qint64(*number);
}

// An absent value becomes a null QVariant, so writing it empties the field instead of storing 0.
QVariant variantOf(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant variantOf(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

double valueOf(const std::optional<double> &value)
{
    return value.value_or(0.0);
}

// A deduction computed from a rate: the rate is divided by 100 first, then applied to the base,
// and the result brought to a whole unit, an exact half going to the even unit.
double deduction(const std::optional<double> &base, double rate)
{
    // Base 25 at 10 percent is 2.5 and gives 2; base 35 is 3.5 and gives 4. Adding 0.0 turns a
    // negative zero, left by rounding a small negative result, into a plain zero.
    return Money::roundWhole(valueOf(base) * (rate / 100.0)) + 0.0;
}

// A typed rate: empty is accepted (no rate); otherwise a number up to 100.
bool readRate(const QString &text, std::optional<double> *rate)
{
    // Success with an empty rate lets the callers tell a cleared rate from a refused one: they
    // drop the rate but keep the amount already in the row.
    if (text.trimmed().isEmpty()) {
        *rate = std::nullopt;
        return true;
    }
    bool ok = false;
    const double value = Formats::parseNumber(text, &ok);
    if (!ok || value > Settlement::MaxRate)
        return false;
    *rate = value;
    return true;
}

// A typed amount, to the cent: a number up to 99,999,999; empty is refused.
bool readAmount(const QString &text, double *amount)
{
    bool ok = false;
    // Rounding comes before the limit check, so the value tested is the value stored. On refusal
    // the caller's amount is left untouched.
    const double value = Money::roundCents(Formats::parseNumber(text, &ok));
    if (!ok || value > Settlement::MaxAmount)
        return false;
    *amount = value;
    return true;
}

// Flood tax is a percentage of the withholding tax, not of the payment, so this must run after
// each change of whTax: 200 withheld at a flood rate of 5 gives 10. Without a flood rate the
// amount in the row stays.
void recomputeFloodTax(SettlementRow &row)
{
    if (row.floodTaxRt)
        row.floodTax = deduction(row.whTax, *row.floodTaxRt);
}

// Supplies only the end of the sentence that beforeEdit starts, so each deduction column that
// beforeEdit guards needs its case here.
QString selectInvoiceMessage(int column)
{
    switch (column) {
    case SettlementColumn::WHTaxRt: return QStringLiteral("with-holding tax rate.");
    case SettlementColumn::WHTax: return QStringLiteral("with-holding tax amount.");
    case SettlementColumn::FloodTaxRt: return QStringLiteral("flood tax rate.");
    case SettlementColumn::FloodTax: return QStringLiteral("flood tax amount.");
    case SettlementColumn::STRt: return QStringLiteral("sales tax rate.");
    case SettlementColumn::STax: return QStringLiteral("sales tax amount.");
    case SettlementColumn::AdvAdj: return QStringLiteral("advance adjustment.");
    case SettlementColumn::Discount: return QStringLiteral("discount.");
    default: return {};
    }
}

} // namespace

// Receipts are known by the document number, payments by the vendor's invoice number; a row
// without one gives an empty string.
QString SettlementRow::itemNumber(bool receipt) const
{
    if (!receipt)
        return vendorInvNo;
    return docNo ? QString::number(*docNo) : QString();
}

SettlementRow SettlementRow::read(const std::function<QVariant(const QString &)> &get)
{
    SettlementRow row;
    row.serial = get(QStringLiteral("Serial"));
    row.docNo = wholeOf(get(QStringLiteral("DocNo")));
    row.vendorInvNo = get(QStringLiteral("VendorInvNo")).toString();
    // The first ten characters are the date part of an ISO date and time, so 2024-03-05T00:00:00
    // reads as 2024-03-05. Text that is no date gives an invalid date, which write stores as
    // empty.
    row.tranDate =
        QDate::fromString(get(QStringLiteral("TranDate")).toString().left(10), Qt::ISODate);
    row.payment = numberOf(get(QStringLiteral("Payment")));
    row.whTaxRt = numberOf(get(QStringLiteral("WHTaxRt")));
    row.whTax = numberOf(get(QStringLiteral("WHTax")));
    row.floodTaxRt = numberOf(get(QStringLiteral("FloodTaxRt")));
    row.floodTax = numberOf(get(QStringLiteral("FloodTax")));
    row.stRt = numberOf(get(QStringLiteral("STRt")));
    row.sTax = numberOf(get(QStringLiteral("STax")));
    row.advAdj = numberOf(get(QStringLiteral("AdvAdj")));
    row.discount = numberOf(get(QStringLiteral("Discount")));
    row.totPayment = numberOf(get(QStringLiteral("TotPayment")));
    row.partyCode = wholeOf(get(QStringLiteral("PartyCode")));
    row.trAmountExTax = numberOf(get(QStringLiteral("TrAmountExTax")));
    return row;
}

// Sets the fields that read takes, except Serial, which is left as the grid has it. Absent values
// are written as nulls, so a value cleared in the row is cleared in the grid too.
void SettlementRow::write(const std::function<void(const QString &, const QVariant &)> &set) const
{
    set(QStringLiteral("DocNo"), variantOf(docNo));
    set(QStringLiteral("VendorInvNo"), vendorInvNo.isEmpty() ? QVariant() : QVariant(vendorInvNo));
    set(QStringLiteral("TranDate"),
        tranDate.isValid() ? QVariant(tranDate.toString(Qt::ISODate)) : QVariant());
    set(QStringLiteral("Payment"), variantOf(payment));
    set(QStringLiteral("WHTaxRt"), variantOf(whTaxRt));
    set(QStringLiteral("WHTax"), variantOf(whTax));
    set(QStringLiteral("FloodTaxRt"), variantOf(floodTaxRt));
    set(QStringLiteral("FloodTax"), variantOf(floodTax));
    set(QStringLiteral("STRt"), variantOf(stRt));
    set(QStringLiteral("STax"), variantOf(sTax));
    set(QStringLiteral("AdvAdj"), variantOf(advAdj));
    set(QStringLiteral("Discount"), variantOf(discount));
    set(QStringLiteral("TotPayment"), variantOf(totPayment));
    set(QStringLiteral("PartyCode"), variantOf(partyCode));
    set(QStringLiteral("TrAmountExTax"), variantOf(trAmountExTax));
}

namespace Settlement {

EditGuard beforeEdit(const CashBankKind &kind, const SettlementRow &row, int column)
{
    switch (column) {
    // Refused without a message: the date comes from the chosen item through fill.
    case SettlementColumn::Date: return {false, {}, {}};
    // The money part is the result of net, so a value typed here would be lost at the next
    // calculation.
    case SettlementColumn::Payment:
        return {false,
                QStringLiteral("You can give amount in last column 'Amount ") + kind.creditedWord()
                    + QStringLiteral(" to Party'. This column is calculated automatically after "
                                     "adjusting taxes and other deductions."),
                QStringLiteral("Cannot Modify")};
    case SettlementColumn::WHTaxRt:
    case SettlementColumn::WHTax:
    case SettlementColumn::FloodTaxRt:
    case SettlementColumn::FloodTax:
    case SettlementColumn::STRt:
    case SettlementColumn::STax:
    case SettlementColumn::AdvAdj:
    case SettlementColumn::Discount:
        // Deductions apply to a chosen item, so they stay closed until the row has its number. The
        // number itself and the total are not held back here.
        if (row.hasItem(kind.receipt))
            return {};
        return {false,
                QStringLiteral("Select invoice no. before entering ")
                    + selectInvoiceMessage(column),
                QStringLiteral("Select Invoice")};
    default: return {};
    }
}

namespace {

// Parses before it assigns, so a refused text leaves the row as it was. Apart from the total, no
// column touches payment here.
bool enterValue(SettlementRow &row, int column, const QString &text)
{
    std::optional<double> rate;
    double amount = 0;
    switch (column) {
    case SettlementColumn::WHTaxRt:
        if (!readRate(text, &rate))
            return false;
        row.whTaxRt = rate;
        // A cleared rate keeps the last amount. The flood tax is recomputed afterwards because its
        // base is the amount set here.
        if (rate)
            row.whTax = deduction(row.totPayment, *rate);
        recomputeFloodTax(row);
        return true;
    case SettlementColumn::WHTax:
        if (!readAmount(text, &amount))
            return false;
        // The typed amount stands beside the rate without changing it; entering a rate or a new
        // total later computes the tax from the rate again.
        row.whTax = amount;
        recomputeFloodTax(row);
        return true;
    case SettlementColumn::FloodTaxRt:
        if (!readRate(text, &rate))
            return false;
        row.floodTaxRt = rate;
        if (rate)
            recomputeFloodTax(row);
        return true;
    case SettlementColumn::STRt:
        if (!readRate(text, &rate))
            return false;
        // The base is the amount excluding tax, which fill takes from the item, and not the row's
        // total as for withholding tax.
        row.stRt = rate;
        if (rate)
            row.sTax = deduction(row.trAmountExTax, *rate);
        return true;
    case SettlementColumn::FloodTax:
    case SettlementColumn::STax:
    case SettlementColumn::AdvAdj:
    case SettlementColumn::Discount: {
        if (!readAmount(text, &amount))
            return false;
        std::optional<double> &cell = column == SettlementColumn::FloodTax ? row.floodTax
                                      : column == SettlementColumn::STax   ? row.sTax
                                      : column == SettlementColumn::AdvAdj ? row.advAdj
                                                                           : row.discount;
        cell = amount;
        return true;
    }
    case SettlementColumn::TotPayment:
        if (!readAmount(text, &amount))
            return false;
        // A new total restarts the row: deductions go to 0 first, so those without a rate stay 0,
        // then the rates are applied, withholding before flood tax. A total of 10,000 with rates
        // of 5, 10 and 2 percent gives 500 withheld, 50 flood tax and 200 sales tax; payment holds
        // 10,000 until net brings it to 9,250.
        row.totPayment = amount;
        row.payment = amount;
        row.whTax = row.floodTax = row.sTax = row.advAdj = row.discount = 0.0;
        // From now on the sales tax withheld in this row is taken on the amount typed.
        row.trAmountExTax = amount;
        if (row.whTaxRt)
            row.whTax = deduction(row.totPayment, *row.whTaxRt);
        recomputeFloodTax(row);
        if (row.stRt)
            row.sTax = deduction(row.trAmountExTax, *row.stRt);
        return true;
    default: return false;
    }
}

} // namespace

// On refusal the row is unchanged and the message names the limit for that kind of column, a
// percentage or an amount. refusal may be null when no message is wanted.
bool enter(SettlementRow &row, int column, const QString &text, QString *refusal)
{
    if (enterValue(row, column, text))
        return true;
    const bool rate = column == SettlementColumn::WHTaxRt || column == SettlementColumn::FloodTaxRt
                      || column == SettlementColumn::STRt;
    if (refusal)
        *refusal = Formats::refusedNumber(
            text, rate ? Formats::numberUpTo(MaxRate, 0, QStringLiteral("percent"))
                       : Formats::numberUpTo(MaxAmount));
    return false;
}

// Total and money part both start at the item's balance, which agrees with deductions of 0. The
// row's rates are kept but not applied here; they take effect when a rate or the total is entered.
void fill(SettlementRow &row, const CountingRules::OpenItem &item)
{
    row.docNo = item.docNo;
    row.vendorInvNo = item.vendorInvNo;
    row.tranDate = item.tranDate;
    row.payment = item.balance;
    row.whTax = row.floodTax = row.sTax = row.advAdj = row.discount = 0.0;
    row.totPayment = item.balance;
    row.partyCode = item.partyCode;
    row.trAmountExTax = item.baseExTax;
}

// Returns a copy of the first match, or nothing. Receipts compare whole numbers, so text such as
// 12.5 finds no item; payments compare the vendor's number without regard to case.
std::optional<CountingRules::OpenItem> findItem(const QList<CountingRules::OpenItem> &items,
                                                bool receipt, const QString &typed)
{
    if (receipt) {
        const std::optional<qint64> number = Formats::wholeNumber(typed.trimmed());
        if (!number)
            return std::nullopt;
        for (const CountingRules::OpenItem &item : items) {
            if (item.docNo == *number)
                return item;
        }
        return std::nullopt;
    }
    if (typed.isEmpty())
        return std::nullopt;
    for (const CountingRules::OpenItem &item : items) {
        if (item.vendorInvNo.compare(typed, Qt::CaseInsensitive) == 0)
            return item;
    }
    return std::nullopt;
}

// Total less every deduction, overwriting the money part: 1,000 less 50 withheld, 5 flood tax, 100
// advance and 20 discount leaves 825. The result is not limited, so deductions above the total
// make it negative.
void net(SettlementRow &row)
{
    row.payment = valueOf(row.totPayment) - valueOf(row.whTax) - valueOf(row.floodTax)
                  - valueOf(row.sTax) - valueOf(row.advAdj) - valueOf(row.discount);
}

// An advance text that is no number counts as 0, and advanceWasNumber lets the caller tell that
// from a typed 0. The advance is returned beside the row sums and not added to them.
Totals totals(const QList<SettlementRow> &rows, const QString &advanceText)
{
    Totals totals;
    bool ok = false;
    const double advance = Formats::parseNumber(advanceText, &ok);
    totals.advanceWasNumber = ok;
    totals.advance = ok ? Money::roundCents(advance) : 0.0; // the box's amount, to the cent
    for (const SettlementRow &row : rows) {
        totals.payment += valueOf(row.payment);
        totals.whTax += valueOf(row.whTax);
        totals.floodTax += valueOf(row.floodTax);
        totals.sTax += valueOf(row.sTax);
        totals.advAdj += valueOf(row.advAdj);
        totals.discount += valueOf(row.discount);
        totals.totPayment += valueOf(row.totPayment);
    }
    return totals;
}

QString boxText(double amount)
{
    return Formats::format(amount, QStringLiteral("0.00; (0.00)"));
}

// Brings an amount to the cent and replaces a negative one by 0: -12.30 gives 0. Adding 0.0 covers
// -0.004, which may round to a negative zero that the comparison with 0 does not catch.
double plainValue(double amount)
{
    const double cents = Money::roundCents(amount);
    return cents < 0 ? 0.0 : cents + 0.0;
}

} // namespace Settlement
} // namespace meridex

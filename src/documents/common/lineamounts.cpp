/*
 * Works out the money figures of document lines and of the document as a whole. ItemLine::read
 * fills a line from named cells, LineAmounts or LineAmountsKeepTax derives its amounts, and
 * writeComputed hands the derived ones back through a setter. sumLines then adds up the lines, and
 * DocumentTotals applies the typed document amounts to reach the net total and balance. An empty
 * optional stands for a blank cell: it counts as 0 in sums, but an empty discount rate or tax kind
 * leaves the amount already there in place.
 */
#include "documents/common/lineamounts.h"

#include "base/amountinwords.h"

#include "base/cellvalues.h"
#include "base/money.h"

#include <limits>

namespace meridex {

namespace {

std::optional<double> numberOf(const QVariant &value)
{
    return Formats::numberOf(value);
}

// True is a percentage, false an amount per unit. A blank cell or any other text gives nullopt,
// and taxAmount then leaves the tax amount alone.
std::optional<bool> kindOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Text is matched by hand because QVariant::toBool takes almost any non-empty string as true,
    // which would make a percentage kind out of a stray word.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || text == u"1")
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || text == u"0")
            return false;
        return std::nullopt;
    }
    return value.toBool();
}

QVariant cell(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

double orZero(const std::optional<double> &value)
{
    return value.value_or(0.0);
}

// A whole-unit amount as the line holds it; nullopt when it does not fit a 32-bit whole number.
std::optional<double> wholeUnits(double value)
{
    const double rounded = Money::roundWhole(value);
    if (rounded < double(std::numeric_limits<qint32>::min())
        || rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    // Adding 0.0 turns a negative zero into plain zero, so -0.3 gives 0 and not -0.
    return rounded + 0.0;
}

// A tax amount by its kind; the amount as it stands for an empty kind. nullopt: out of range.
std::optional<std::optional<double>> taxAmount(const std::optional<bool> &kind,
                                               const std::optional<double> &rate,
                                               const std::optional<double> &amount,
                                               double valueExTax, double totalQuantity)
{
    if (!kind)
        return amount;
    // A percentage is taken of the value before tax (18 on 1000 gives 180); a per-unit rate
    // applies to the total quantity, bonus included (2.5 on 12 gives 30). An empty rate gives 0.
    const double base = *kind ? valueExTax * (orZero(rate) / 100.0) : totalQuantity * orZero(rate);
    const std::optional<double> whole = wholeUnits(base);
    if (!whole)
        return std::nullopt;
    return std::optional<double>(*whole);
}

// Steps shared by both procedures: total quantity and gross amount.
void quantities(ItemLine &line)
{
    const double q = orZero(line.quantity);
    const double b = orZero(line.bonus);
    line.totalQuantity = totalQuantity(q, b);
    // The bonus is counted but not charged: 10 plus 2 at rate 5 is a quantity of 12 and a gross of
    // 50.
    line.grossAmt = Money::roundCents(q * orZero(line.rate));
}

// Must run last, as it adds the item value and both taxes as they stand by then.
void finish(ItemLine &line)
{
    line.totalInclTax =
        Money::roundCents(orZero(line.tax1Amt) + orZero(line.itemValue) + orZero(line.tax2Amt));
}

} // namespace

ItemLine ItemLine::read(const std::function<QVariant(const QString &)> &get,
                        const QString &totalField)
{
    ItemLine line;
    line.quantity = numberOf(get(QStringLiteral("Packs")));
    line.bonus = numberOf(get(QStringLiteral("PackPcs")));
    line.totalQuantity = numberOf(get(totalField));
    line.rate = numberOf(get(QStringLiteral("Rate")));
    line.grossAmt = numberOf(get(QStringLiteral("GrossAmt")));
    line.discRate = numberOf(get(QStringLiteral("DiscRate")));
    line.discAmt = numberOf(get(QStringLiteral("DiscAmt")));
    line.itemValue = numberOf(get(QStringLiteral("ItemValue")));
    line.tax1Type = kindOf(get(QStringLiteral("Tax1RateType")));
    line.tax1Rate = numberOf(get(QStringLiteral("Tax1Rate")));
    line.tax1Amt = numberOf(get(QStringLiteral("Tax1Amt")));
    line.tax2Type = kindOf(get(QStringLiteral("Tax2RateType")));
    line.tax2Rate = numberOf(get(QStringLiteral("Tax2Rate")));
    line.tax2Amt = numberOf(get(QStringLiteral("Tax2Amt")));
    line.totalInclTax = numberOf(get(QStringLiteral("TotalInclTax")));
    return line;
}

// Inputs such as quantity, rates and tax kinds are not written. An empty amount goes out as a null
// QVariant, not as 0.
void ItemLine::writeComputed(const std::function<void(const QString &, const QVariant &)> &set,
                             const QString &totalField) const
{
    set(totalField, cell(totalQuantity));
    set(QStringLiteral("GrossAmt"), cell(grossAmt));
    set(QStringLiteral("DiscAmt"), cell(discAmt));
    set(QStringLiteral("ItemValue"), cell(itemValue));
    set(QStringLiteral("Tax1Amt"), cell(tax1Amt));
    set(QStringLiteral("Tax2Amt"), cell(tax2Amt));
    set(QStringLiteral("TotalInclTax"), cell(totalInclTax));
}

double totalQuantity(double quantity, double bonus)
{
    return Money::roundStored(quantity + bonus);
}

bool LineAmounts(ItemLine &line)
{
    // Works on a copy, so that a false return leaves the caller's line unchanged.
    ItemLine next = line;
    quantities(next);
    if (next.discRate) {
        const std::optional<double> disc = wholeUnits(*next.grossAmt * (*next.discRate / 100.0));
        if (!disc)
            return false;
        next.discAmt = Money::roundCents(*disc);
    }
    next.itemValue = *next.grossAmt - orZero(next.discAmt);
    const auto tax1 =
        taxAmount(next.tax1Type, next.tax1Rate, next.tax1Amt, *next.itemValue, *next.totalQuantity);
    // Both taxes rest on the same item value; the second is not charged on the first.
    const auto tax2 =
        taxAmount(next.tax2Type, next.tax2Rate, next.tax2Amt, *next.itemValue, *next.totalQuantity);
    if (!tax1 || !tax2)
        return false;
    next.tax1Amt = *tax1;
    next.tax2Amt = *tax2;
    finish(next);
    line = next;
    return true;
}

// Takes the tax amounts as they stand, whatever their kinds and rates. The discount is rounded to
// cents, not whole units: 10 percent of 254 is 25.40 here but 25 in LineAmounts.
void LineAmountsKeepTax(ItemLine &line)
{
    quantities(line);
    if (line.discRate)
        line.discAmt = Money::roundCents(*line.grossAmt * (*line.discRate / 100.0));
    line.itemValue = *line.grossAmt - orZero(line.discAmt);
    finish(line);
}

LineTotals sumLines(const QList<ItemLine> &lines)
{
    LineTotals totals;
    for (const ItemLine &line : lines) {
        totals.grossAmt += orZero(line.grossAmt);
        totals.discAmt += orZero(line.discAmt);
        totals.itemValue += orZero(line.itemValue);
        totals.tax1Amt += orZero(line.tax1Amt);
        totals.tax2Amt += orZero(line.tax2Amt);
        totals.totalInclTax += orZero(line.totalInclTax);
    }
    // Rounding after the loop drops the binary fractions that adding doubles gathers.
    totals.grossAmt = Money::roundCents(totals.grossAmt);
    totals.discAmt = Money::roundCents(totals.discAmt);
    totals.itemValue = Money::roundCents(totals.itemValue);
    totals.tax1Amt = Money::roundCents(totals.tax1Amt);
    totals.tax2Amt = Money::roundCents(totals.tax2Amt);
    totals.totalInclTax = Money::roundCents(totals.totalInclTax);
    return totals;
}

InvoiceTotals DocumentTotals(const QList<ItemLine> &lines, const InvoiceAmountsTyped &typed)
{
    InvoiceTotals totals;
    totals.lines = sumLines(lines);
    totals.addTaxRate = typed.addTaxRate;
    // A rate above 0 overrides the typed additional tax: 3 on lines of 1000 gives 30. A discount
    // of 50 and carriage of 20 then make a grand total of 980 and a net total of 1000.
    totals.addTax = typed.addTaxRate > 0
                        ? Money::roundCents(typed.addTaxRate * totals.lines.totalInclTax / 100.0)
                        : Money::roundCents(typed.addTax);
    totals.discount = Money::roundCents(typed.discount);
    totals.grandTotal =
        Money::roundCents(totals.lines.totalInclTax + totals.addTax - totals.discount);
    totals.carriage = Money::roundCents(typed.carriage);
    totals.netTotal = Money::roundCents(totals.grandTotal + totals.carriage);
    // A walk-in customer counts as having paid in full, so the typed receipt is ignored and the
    // balance is 0.
    totals.received = typed.walkInCustomer ? totals.netTotal : Money::roundCents(typed.received);
    totals.balance = Money::roundCents(totals.netTotal - totals.received);
    return totals;
}

double wordsAmount(double netTotal)
{
    return netTotal < 0 ? 0.0 : netTotal;
}

QString storedWords(double amount)
{
    return documentWords(wordsAmount(amount));
}

QString shownWords(const QString &currencyName, double amount)
{
    return shownDocumentWords(currencyName, wordsAmount(amount));
}

} // namespace meridex

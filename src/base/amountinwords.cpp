#include "base/amountinwords.h"

#include "base/formats.h"
#include "base/money.h"

#include <QStringList>
#include <cmath>

namespace meridex {

namespace {

const char *const Ones[] = {"zero", "one", "two",   "three", "four",
                            "five", "six", "seven", "eight", "nine"};
const char *const Teens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const Tens[] = {"",      "ten",   "twenty",  "thirty", "forty",
                            "fifty", "sixty", "seventy", "eighty", "ninety"};
const char *const Scales[] = {"", "thousand", "million", "billion", "trillion"};

constexpr double Limit = 1e15;

// Words of one group of three digits, each word followed by a blank; empty for 0.
QString groupWords(int group)
{
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    QString words;
    if (hundreds > 0)
        words += QLatin1String(Ones[hundreds]) + QLatin1String(" hundred ");
    if (tens == 1)
        words += QLatin1String(Teens[units]) + QLatin1Char(' ');
    else if (tens > 1)
        words += QLatin1String(Tens[tens])
                 + (units > 0 ? QLatin1Char('-') + QLatin1String(Ones[units]) : QString())
                 + QLatin1Char(' ');
    else if (units > 0)
        words += QLatin1String(Ones[units]) + QLatin1Char(' ');
    return words;
}

// Splits a non-negative amount below the limit into its whole part and its cents, rounded to
// the cent (a fraction that rounds to 100 carries into the whole part).
void splitCents(double amount, qint64 *whole, int *cents)
{
    // Up to Money::Limit the amount in cents is exact in a double; above it the fraction is below
    // the double's resolution of a cent anyway, and below this file's Limit the whole part fits.
    if (const std::optional<qint64> total = Money::toCents(amount)) {
        *whole = *total / 100;
        *cents = int(*total % 100);
        return;
    }
    const double wholePart = std::floor(amount);
    *whole = static_cast<qint64>(wholePart);
    *cents = int(std::llround((amount - wholePart) * 100.0));
    if (*cents >= 100) {
        *whole += 1;
        *cents -= 100;
    }
}

} // namespace

QString amountInWords(double amount)
{
    static const QString Error = QStringLiteral("#Error#");
    if (!std::isfinite(amount))
        return Error;
    const bool negative = amount < 0;
    const double magnitude = std::fabs(amount);
    if (magnitude >= Limit)
        return Error; // its whole part is not cast to an integer it may not fit
    qint64 whole = 0;
    int cents = 0;
    splitCents(magnitude, &whole, &cents);
    if (static_cast<double>(whole) >= Limit)
        return Error;

    QString words;
    if (whole == 0) {
        words = QStringLiteral("zero ");
    } else {
        QList<int> groups; // lowest first
        for (qint64 rest = whole; rest > 0; rest /= 1000)
            groups.append(static_cast<int>(rest % 1000));
        bool lowerAllZero = true;
        for (int index = 0; index < groups.size(); ++index) {
            if (groups[index] == 0)
                continue;
            QString group = groupWords(groups[index]);
            if (index > 0)
                group += QLatin1String(Scales[index])
                         + (lowerAllZero ? QStringLiteral(" ") : QStringLiteral(", "));
            lowerAllZero = false;
            words.prepend(group);
        }
    }
    if (negative && (whole > 0 || cents > 0))
        words.prepend(QStringLiteral("minus "));
    return words + QStringLiteral("and ") + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'))
           + QStringLiteral("/100");
}

QString documentWords(double amount)
{
    if (!Money::inRange(amount))
        return QStringLiteral("Beyond ") + Formats::format(Money::Limit, QStringLiteral("#,##0.00"))
               + QStringLiteral(", the most an amount may be.");
    return amountInWords(amount) + QStringLiteral(" only.");
}

QString shownDocumentWords(const QString &currencyName, double amount)
{
    if (!Money::inRange(amount))
        return documentWords(amount);
    return currencyName + u' ' + documentWords(amount);
}

} // namespace meridex

/*
 * Gives a balance its side, "Debit" or "Credit", in C++ and as SQL text. Both forms decide on the
 * amount rounded to cents and have to be changed together, or windows and queries would disagree.
 */
#include "reports/accounts/balanceside.h"

#include "base/formats.h"
#include "base/money.h"

#include <cmath>

namespace meridex::BalanceSide {

QString of(double balance)
{
    // -0.004 counts as zero and gives "Debit", while -0.01 gives "Credit".
    return Money::compare(balance, 0) < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

QString sql(const QString &expression)
{
    // A NULL expression fails the comparison and falls to ELSE, giving 'Debit'.
    return QStringLiteral("(CASE WHEN ROUND(") + expression
           + QStringLiteral(", 2) < 0 THEN 'Credit' ELSE 'Debit' END)");
}

QString isZeroSql(const QString &expression)
{
    return QStringLiteral("(ROUND(") + expression + QStringLiteral(", 2) = 0)");
}

QString totalText(double total)
{
    const QString pattern = QStringLiteral("0.00; (0.00)");
    if (Money::compare(total, 0) < 0)
        return Formats::format(std::fabs(total), pattern) + QStringLiteral(" Credit ");
    return Formats::format(total, pattern) + QStringLiteral("  Debit ");
}

} // namespace meridex::BalanceSide

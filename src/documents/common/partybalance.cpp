/*
 * Works out an account's balance from its month totals and words it as an amount with Dr or Cr.
 * The result starts as "0.00" without a value, gains a value once the query succeeds, and gets a
 * side only if lines were counted.
 */
#include "documents/common/partybalance.h"

#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex {

std::optional<PartyBalance> AccountBalanceOfParty(const Connection &connection,
                                                  const CountingRules::Scope &scope,
                                                  const QString &partyCode, QString *error,
                                                  BalanceDocuments documents)
{
    PartyBalance result{QStringLiteral("0.00"), std::nullopt};
    const std::optional<qint64> code = Formats::wholeNumber(partyCode);
    if (!code)
        return result;
    // The kept month totals of the account (platform/db/runningtotals.h): a dozen rows instead
    // of the account's lines of the year.
    const bool counted = documents == BalanceDocuments::Counted;
    // TOTAL gives 0.0 where SUM would give NULL, so an account without rows still returns a row of
    // zeros. The parameters have to follow the order year, company, account.
    const QString sql =
        counted ? QStringLiteral("SELECT TOTAL(Lines), TOTAL(Debit) - TOTAL(Credit) "
                                 "FROM AccountMonthTotals WHERE FYID = ? AND CompanyID = ? "
                                 "AND AccCode = ?")
                : QStringLiteral("SELECT TOTAL(Lines) + TOTAL(DraftLines), TOTAL(Debit) + "
                                 "TOTAL(DraftDebit) - TOTAL(Credit) - TOTAL(DraftCredit) "
                                 "FROM AccountMonthTotals WHERE FYID = ? AND CompanyID = ? "
                                 "AND AccCode = ?");
    QString failure;
    QSqlQuery query = connection.query(sql, CountingRules::scopeParams(scope) << *code, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    result.value = 0.0;
    if (query.next() && query.value(0).toDouble() > 0) {
        // Adding 0.0 turns a negative zero into a plain zero. Debits of 100 and credits of 250.50
        // give -150.5, shown as "150.50 Cr".
        const double difference = Money::roundCents(query.value(1).toDouble()) + 0.0;
        result.value = difference;
        result.text =
            QString::number(qAbs(difference), 'f', 2)
            + (Money::compare(difference, 0) > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    }
    return result;
}

} // namespace meridex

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
    const QString sql = QStringLiteral("SELECT COUNT(*), TOTAL(S.Debit) - TOTAL(S.Credit) "
                                       "FROM Transactions AS T INNER JOIN SubTransactions AS S "
                                       "ON S.TranNo = T.TranNo WHERE ")
                        + (documents == BalanceDocuments::Counted
                               ? CountingRules::documentCounts(QStringLiteral("T"))
                               : QStringLiteral("T.Cancel = 0 AND T.FYID = ? AND T.CompanyID = ?"))
                        + QStringLiteral(" AND S.AccCode = ?");
    QString failure;
    QSqlQuery query = connection.query(sql, CountingRules::scopeParams(scope) << *code, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    result.value = 0.0;
    if (query.next() && query.value(0).toLongLong() > 0) {
        const double difference = Money::roundCents(query.value(1).toDouble()) + 0.0;
        result.value = difference;
        result.text =
            QString::number(qAbs(difference), 'f', 2)
            + (Money::toCents(difference) > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    }
    return result;
}

} // namespace meridex

#include "reports/accounts/storedbalances.h"

#include "platform/db/connection.h"
#include "reports/accounts/balanceside.h"

namespace meridex {

namespace {

// The ledger's order (date, document number, document, line) over the counted lines read through
// the covering indexes of the headers and the lines; each line's document number is its row's in
// the kept AccountLineDates (one narrow row by its key), rather than the header's own row read
// whole for it.
const QString StoreSql = QStringLiteral(
    "WITH Run AS (SELECT s.Serial AS Serial, "
    "SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER (PARTITION BY s.AccCode "
    "ORDER BY t.TranDate, d.DocNo, t.TranNo, s.Serial ROWS UNBOUNDED PRECEDING) AS Running "
    "FROM Transactions t INNER JOIN SubTransactions s ON t.TranNo = s.TranNo "
    "CROSS JOIN AccountLineDates d ON d.Serial = s.Serial "
    "WHERE (s.Debit <> 0 OR s.Credit <> 0) AND %1) "
    "UPDATE SubTransactions SET Balance = ROUND(ABS(Run.Running), 4), Status = %2 "
    "FROM Run WHERE SubTransactions.Serial = Run.Serial AND "
    "(SubTransactions.Balance IS NOT ROUND(ABS(Run.Running), 4) OR "
    "SubTransactions.Status IS NOT %3)");

} // namespace

bool storeRunningBalances(Connection &connection, const CountingRules::Scope &scope, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        if (error)
            *error = QStringLiteral("Cannot begin a transaction on the data file.");
        return false;
    }
    const QString side = BalanceSide::sql(QStringLiteral("Run.Running"));
    const QString sql =
        StoreSql.arg(CountingRules::documentCounts(QStringLiteral("t")), side, side);
    return connection.exec(sql, CountingRules::scopeParams(scope), error)
           && transaction.commit(error);
}

} // namespace meridex

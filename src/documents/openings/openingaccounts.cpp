/*
 * Finds a year's opening document and rewrites or clears its account lines. Callers get the TranNo
 * from openingDocument() and pass it to save() or remove(), which both refuse 0, the answer for a
 * year without such a document. save() turns the grid's rows into a LineSet and leaves the writing
 * to writeDocumentLines(), while remove() runs its own transaction over three tables. Nothing is
 * kept between calls.
 */
#include "documents/openings/openingaccounts.h"

#include "documents/common/tradinglines.h"
#include "documents/openings/openingitems.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::OpeningAccounts {

namespace {

// An amount as the grid holds it: null or empty text stays null, anything else a number.
QVariant amount(const QVariant &value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    return storedAmount(value.toDouble());
}

} // namespace

QString broughtForward()
{
    return QStringLiteral("Balance Brought Forward");
}

QString missingDocumentMessage()
{
    return QStringLiteral("This financial year has no opening balances document for this "
                          "company, so its opening balances cannot be saved.");
}

std::optional<qint64> openingDocument(const Connection &connection,
                                      const CountingRules::Scope &scope, QString *error)
{
    QString failure;
    const QVariant tranNo = connection.scalar(
        QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ? "
                       "AND CompanyID = ? ORDER BY DocNo, TranNo LIMIT 1"),
        {DocKind::OpeningBalance, scope.fyid, scope.companyId}, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // 0 means the query ran and found no document; the nullopt above means it failed.
    return tranNo.isNull() ? 0 : tranNo.toLongLong();
}

std::optional<int> accountCount(const Connection &connection, QString *error)
{
    QString failure;
    const QVariant count = connection.scalar(
        QStringLiteral("SELECT COUNT(AccLevel3.AccCode) FROM AccLevel1 INNER JOIN AccLevel3 "
                       "ON AccLevel1.TypeID = AccLevel3.Level1ID"),
        {}, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return count.toInt();
}

LineSet lineSet(const QList<Line> &lines)
{
    // The voucher's table and columns; the stored lines keep their serials.
    LineSet set = accountLineSet({});
    set.policy = LinePolicy::UpdateInPlace;
    for (const Line &line : lines) {
        // The account code alone decides: a row with a debit but no account is left out, while an
        // account without amounts is written with both amounts null.
        if (line.accCode.isNull() || line.accCode.toString().trimmed().isEmpty())
            continue;
        set.rows.append({line.serial,
                         {line.accCode.toLongLong(), line.accName, broughtForward(),
                          amount(line.debit), amount(line.credit)}});
    }
    return set;
}

bool save(Connection &connection, qint64 tranNo, const QList<Line> &lines, QString *error)
{
    if (tranNo <= 0)
        return setDocumentError(error, missingDocumentMessage());
    return writeDocumentLines(connection, tranNo, {lineSet(lines)}, error);
}

bool remove(Connection &connection, qint64 tranNo, QString *error)
{
    if (tranNo <= 0)
        return setDocumentError(error, missingDocumentMessage());
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    // Both sides are checked before the first delete, because a single settled invoice or bill
    // refuses the whole removal.
    for (const CountingRules::Side side :
         {CountingRules::Side::Receivables, CountingRules::Side::Payables}) {
        const QString settled = OpeningItems::settledRefusal(connection, side, tranNo, {}, {});
        if (!settled.isEmpty())
            return setDocumentError(error, settled);
    }
    // SQL cannot bind a table name as a value, so the names go in through arg() from this fixed
    // list; only TranNo is bound. A delete that fails returns before commit().
    for (const char *table : {"SubTransactions", "AgingDr", "AgingCr"}) {
        if (!connection.exec(
                QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(QString::fromLatin1(table)),
                {tranNo}, error))
            return false;
    }
    return transaction.commit(error);
}

} // namespace meridex::OpeningAccounts

#include "domain/documentwriter.h"

#include "domain/documentrows.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "platform/db/preparedstatement.h"
#include "platform/db/recordsetdata.h"
#include "base/sqltext.h"
#include "base/documentkinds.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace meridex {

namespace {

QString assignments(const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts.append(quoteIdentifier(column) + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(", "));
}

bool writeHeader(Connection &connection, const DocumentRows &rows, qint64 *tranNo, QString *error)
{
    if (!rows.tranNo) {
        QString failure;
        QSqlQuery query = connection.query(
            insertStatement(QStringLiteral("Transactions"), DocumentHeader::insertColumns()),
            rows.header.insertValues(), &failure);
        if (!query.isActive())
            return setDocumentError(error, failure);
        *tranNo = query.lastInsertId().toLongLong();
        if (*tranNo <= 0)
            return setDocumentError(error,
                                    QStringLiteral("The new document's key could not be read."));
        return true;
    }
    *tranNo = *rows.tranNo;
    QStringList columns = DocumentHeader::updateColumns();
    QVariantList params = rows.header.updateValues();
    for (const QString &kept : rows.keptOnUpdate) {
        const int at = columns.indexOf(kept);
        if (at >= 0) {
            columns.removeAt(at);
            params.removeAt(at);
        }
    }
    params.append(*tranNo);
    QString failure;
    QSqlQuery query =
        connection.query(QStringLiteral("UPDATE Transactions SET ") + assignments(columns)
                             + QStringLiteral(" WHERE TranNo = ?"),
                         params, &failure);
    if (!query.isActive())
        return setDocumentError(error, failure);
    if (query.numRowsAffected() != 1)
        return setDocumentError(error, QStringLiteral("The document is no longer in the data file; "
                                                      "it may have been deleted."));
    return true;
}

// The condition that narrows a set's stored rows, after "WHERE TranNo = ?".
QString filterOf(const LineSet &set)
{
    return set.rowFilter.isEmpty() ? QString() : QStringLiteral(" AND (") + set.rowFilter + u')';
}

// The INSERT of a set's new lines: TranNo, the order column when the set has one, its columns.
QString insertSql(const LineSet &set)
{
    QStringList columns = {QStringLiteral("TranNo")};
    if (!set.orderColumn.isEmpty())
        columns.append(set.orderColumn);
    return insertStatement(set.table, columns + set.columns);
}

bool insertLine(PreparedStatement &insert, const LineSet &set, qint64 tranNo, const LineRow &row,
                int order, QString *error)
{
    QVariantList values = {tranNo};
    if (!set.orderColumn.isEmpty())
        values.append(order);
    return insert.run(values + row.values, error);
}

// Whether a value to write equals the stored one, so that writing it would change nothing.
bool sameValue(const QVariant &stored, const QVariant &written)
{
    if (stored.isNull() || written.isNull())
        return stored.isNull() && written.isNull();
    if (isNumberType(stored) && isNumberType(written))
        return stored.toDouble() == written.toDouble();
    return stored.toString() == written.toString(); // a change of letter case is a change
}

// The WHERE clause of the document's stored rows of a set (its scope included) and its values.
QString storedRowsWhere(const LineSet &set, qint64 tranNo, QVariantList *params)
{
    *params = {tranNo};
    if (set.scopeColumn.isEmpty())
        return QStringLiteral(" WHERE TranNo = ?") + filterOf(set);
    params->append(set.scopeValue);
    return QStringLiteral(" WHERE TranNo = ? AND ") + quoteIdentifier(set.scopeColumn)
           + QStringLiteral(" = ?") + filterOf(set);
}

bool writeInPlace(Connection &connection, const LineSet &set, qint64 tranNo, QString *error)
{
    QSet<qint64> kept;
    for (const LineRow &row : set.rows) {
        if (!row.key.isNull())
            kept.insert(row.key.toLongLong());
    }
    // The stored lines with their values: a line written back unchanged is left alone, so that
    // re-saving a long document rewrites only what was edited (and its indexes and totals).
    QStringList columns{quoteIdentifier(set.keyColumn)};
    for (const QString &column : set.columns)
        columns << quoteIdentifier(column);
    QString failure;
    QVariantList params;
    const QString where = storedRowsWhere(set, tranNo, &params);
    QSqlQuery stored =
        connection.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                             + QStringLiteral(" FROM ") + quoteIdentifier(set.table) + where,
                         params, &failure);
    if (!stored.isActive())
        return setDocumentError(error, failure);
    QList<qint64> removed;
    QHash<qint64, QVariantList> storedValues;
    while (stored.next()) {
        const qint64 key = stored.value(0).toLongLong();
        if (!kept.contains(key)) {
            removed.append(key);
            continue;
        }
        QVariantList values;
        for (int i = 1; i <= set.columns.size(); ++i)
            values << stored.value(i);
        storedValues.insert(key, values);
    }
    stored.finish();
    PreparedStatement remove(connection, QStringLiteral("DELETE FROM ") + quoteIdentifier(set.table)
                                             + QStringLiteral(" WHERE ")
                                             + quoteIdentifier(set.keyColumn)
                                             + QStringLiteral(" = ?"));
    for (qint64 key : removed) {
        if (!remove.run({key}, error))
            return false;
    }
    PreparedStatement update(
        connection, QStringLiteral("UPDATE ") + quoteIdentifier(set.table) + QStringLiteral(" SET ")
                        + assignments(set.columns) + QStringLiteral(" WHERE ")
                        + quoteIdentifier(set.keyColumn) + QStringLiteral(" = ? AND TranNo = ?"));
    // Stored lines first, then the new ones, so that new lines are keyed after the kept ones.
    for (const LineRow &row : set.rows) {
        if (row.key.isNull())
            continue;
        const auto found = storedValues.constFind(row.key.toLongLong());
        if (found == storedValues.constEnd())
            return setDocumentError(
                error, QStringLiteral("A line of the document is no longer in the data "
                                      "file; reload the document and save again."));
        bool unchanged = found->size() == row.values.size();
        for (int i = 0; unchanged && i < row.values.size(); ++i)
            unchanged = sameValue(found->at(i), row.values.at(i));
        if (unchanged)
            continue;
        if (!update.run(row.values + QVariantList{row.key, tranNo}, error))
            return false;
        if (update.rowsAffected() != 1)
            return setDocumentError(
                error, QStringLiteral("A line of the document is no longer in the data "
                                      "file; reload the document and save again."));
    }
    PreparedStatement insert(connection, insertSql(set));
    for (const LineRow &row : set.rows) {
        if (row.key.isNull() && !insertLine(insert, set, tranNo, row, 0, error))
            return false;
    }
    return true;
}

bool writeRewrite(Connection &connection, const LineSet &set, qint64 tranNo, QString *error)
{
    QVariantList params;
    const QString where = storedRowsWhere(set, tranNo, &params);
    if (!connection.exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(set.table) + where,
                         params, error))
        return false;
    PreparedStatement insert(connection, insertSql(set));
    int order = 0;
    for (const LineRow &row : set.rows) {
        if (!insertLine(insert, set, tranNo, row, ++order, error))
            return false;
    }
    return true;
}

bool writeLineSets(Connection &connection, const QList<LineSet> &lineSets, qint64 tranNo,
                   QString *error)
{
    for (const LineSet &set : lineSets) {
        const bool written = set.policy == LinePolicy::UpdateInPlace
                                 ? writeInPlace(connection, set, tranNo, error)
                                 : writeRewrite(connection, set, tranNo, error);
        if (!written)
            return false;
    }
    return true;
}

QString kindName(int kind)
{
    for (const DocKind::Entry &entry : DocKind::All) {
        if (entry.code == kind)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("Document");
}

// A document made from a delivery (a challan, a gate pass) stands only while no other document
// made from that delivery stands, so that its goods move and its party is billed once: saving
// it uncancelled (an un-cancel) is refused while another stands. Empty: it may stand; nullopt
// with *error when the conversions could not be read.
std::optional<QString> standingTwinRefusal(const Connection &connection, qint64 tranNo,
                                           QString *error)
{
    QString failure;
    QSqlQuery twin = connection.query(
        QStringLiteral("SELECT S.TranType, S.DocNo, T.TranType, T.DocNo "
                       "FROM ConvertedDocuments AS C "
                       "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo "
                       "JOIN ConvertedDocuments AS O ON O.SourceTranNo = C.SourceTranNo "
                       "AND O.TargetTranNo <> C.TargetTranNo "
                       "JOIN Transactions AS T ON T.TranNo = O.TargetTranNo AND T.Cancel = 0 "
                       "WHERE C.TargetTranNo = ? AND C.Once = 1 LIMIT 1"),
        {tranNo}, &failure);
    if (!twin.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!twin.next())
        return QString();
    const auto named = [&twin](int at) -> QString {
        return kindName(twin.value(at).toInt()) + QStringLiteral(" No. ")
               + QString::number(twin.value(at + 1).toLongLong());
    };
    return QStringLiteral("This document was made from ") + named(0)
           + QStringLiteral(", which has since been converted into ") + named(2)
           + QStringLiteral(". A delivery is billed once: keep this document cancelled, or cancel "
                            "or delete that one first.");
}

} // namespace

bool writeDocumentLines(Connection &connection, qint64 tranNo, const QList<LineSet> &lineSets,
                        QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    QString failure;
    const QVariant header = connection.scalar(
        QStringLiteral("SELECT TranNo FROM Transactions WHERE TranNo = ?"), {tranNo}, &failure);
    if (!failure.isEmpty())
        return setDocumentError(error, failure);
    if (header.isNull())
        return setDocumentError(error, QStringLiteral("The document is no longer in the data file; "
                                                      "it may have been deleted."));
    if (!writeLineSets(connection, lineSets, tranNo, error))
        return false;
    return transaction.commit(error);
}

bool setDocumentError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString transactionNotStarted()
{
    return QStringLiteral("The data file could not start a transaction; nothing was written.");
}

bool AccountLineTotals::balanced() const
{
    return Money::equalCents(debit, credit);
}

std::optional<AccountLineTotals> accountLineTotals(const Connection &connection, qint64 tranNo,
                                                   QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT TOTAL(Debit), TOTAL(Credit) FROM SubTransactions WHERE TranNo = ?"),
        {tranNo}, &failure);
    if (!query.isActive() || !query.next()) {
        setDocumentError(error, failure.isEmpty()
                                    ? QStringLiteral("The account lines could not be totalled.")
                                    : failure);
        return std::nullopt;
    }
    AccountLineTotals totals;
    totals.debit = query.value(0).toDouble();
    totals.credit = query.value(1).toDouble();
    return totals;
}

qint64 writeDocument(Connection &connection, const DocumentRows &rows, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return 0;
    }
    qint64 tranNo = 0;
    if (!writeHeader(connection, rows, &tranNo, error))
        return 0;
    if (rows.tranNo && !rows.header.cancel) {
        const std::optional<QString> twin = standingTwinRefusal(connection, tranNo, error);
        if (!twin)
            return 0;
        if (!twin->isEmpty()) {
            setDocumentError(error, *twin);
            return 0;
        }
    }
    if (!writeLineSets(connection, rows.lineSets, tranNo, error))
        return 0;
    if (rows.checkBalance) {
        QString failure;
        const std::optional<AccountLineTotals> totals =
            accountLineTotals(connection, tranNo, &failure);
        if (!totals) {
            setDocumentError(error, QStringLiteral("Whether the voucher balances could not be "
                                                   "checked; nothing was saved.\n")
                                        + failure);
            return 0;
        }
        if (!totals->balanced()) {
            setDocumentError(
                error, QStringLiteral("The debits (%1) and credits (%2) of this voucher are not "
                                      "equal; nothing was saved.")
                           .arg(totals->debit, 0, 'f', 2)
                           .arg(totals->credit, 0, 'f', 2));
            return 0;
        }
    }
    if (!transaction.commit(error))
        return 0;
    return tranNo;
}

bool deleteDocument(Connection &connection, qint64 tranNo, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    QString failure;
    QSqlQuery query = connection.query(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"),
                                       {tranNo}, &failure);
    if (!query.isActive())
        return setDocumentError(error, failure);
    if (query.numRowsAffected() != 1)
        return setDocumentError(error,
                                QStringLiteral("The document is no longer in the data file."));
    return transaction.commit(error);
}

} // namespace meridex

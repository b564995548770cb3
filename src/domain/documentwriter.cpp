#include "domain/documentwriter.h"

#include "domain/billedonce.h"
#include "domain/documentchecks.h"
#include "domain/documentrows.h"
#include "domain/stockmark.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "platform/db/preparedstatement.h"
#include "platform/db/recordsetdata.h"
#include "platform/db/runningtotals.h"
#include "base/sqltext.h"
#include "base/documentkinds.h"
#include "base/accounttypes.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <memory>

namespace meridex {

namespace {

QString assignments(const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts.append(quoteIdentifier(column) + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(", "));
}

// Every number the rows write, the header's and the lines'.
QList<double> figuresOf(const DocumentRows &rows)
{
    QList<double> figures;
    const auto add = [&figures](const QVariantList &values) {
        for (const QVariant &value : values) {
            if (value.typeId() == QMetaType::Double)
                figures << value.toDouble();
        }
    };
    add(rows.header.insertValues());
    for (const LineSet &set : rows.lineSets) {
        for (const LineRow &row : set.rows)
            add(row.values);
    }
    return figures;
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

// What a save writes into one line set, worked out before anything is written.
struct SetPlan
{
    QList<qint64> removed; // in place: the stored rows no longer among the rows
    // In place: the rows (indexes into rows) whose values changed, each with the columns
    // (indexes into the set's columns) that changed.
    QList<std::pair<int, QList<int>>> updated;
    int writes = 0; // the rows it deletes, updates and inserts
};

bool planInPlace(const Connection &connection, const LineSet &set, qint64 tranNo, SetPlan *plan,
                 QString *error)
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
    QHash<qint64, QVariantList> storedValues;
    while (stored.next()) {
        const qint64 key = stored.value(0).toLongLong();
        if (!kept.contains(key)) {
            plan->removed.append(key);
            continue;
        }
        QVariantList values;
        for (int i = 1; i <= set.columns.size(); ++i)
            values << stored.value(i);
        storedValues.insert(key, values);
    }
    stored.finish();
    int inserted = 0;
    for (int at = 0; at < set.rows.size(); ++at) {
        const LineRow &row = set.rows.at(at);
        if (row.key.isNull()) {
            ++inserted;
            continue;
        }
        const auto found = storedValues.constFind(row.key.toLongLong());
        if (found == storedValues.constEnd())
            return setDocumentError(
                error, QStringLiteral("A line of the document is no longer in the data "
                                      "file; reload the document and save again."));
        const bool comparable = found->size() == row.values.size();
        QList<int> changed;
        for (int i = 0; i < row.values.size(); ++i) {
            if (!comparable || !sameValue(found->at(i), row.values.at(i)))
                changed.append(i);
        }
        if (!changed.isEmpty())
            plan->updated.append({at, changed});
    }
    plan->writes = int(plan->removed.size() + plan->updated.size()) + inserted;
    return true;
}

bool writeInPlace(Connection &connection, const LineSet &set, const SetPlan &plan, qint64 tranNo,
                  QString *error)
{
    PreparedStatement remove(connection, QStringLiteral("DELETE FROM ") + quoteIdentifier(set.table)
                                             + QStringLiteral(" WHERE ")
                                             + quoteIdentifier(set.keyColumn)
                                             + QStringLiteral(" = ?"));
    for (qint64 key : plan.removed) {
        if (!remove.run({key}, error))
            return false;
    }
    // Stored lines first, then the new ones, so that new lines are keyed after the kept ones. A
    // line writes only the columns that changed, so that the indexes and the triggers over the
    // others are left alone (choosing a converted document's batches rewrites no index by item):
    // a statement per set of columns.
    std::map<QList<int>, std::unique_ptr<PreparedStatement>> updates;
    for (const auto &[at, changed] : plan.updated) {
        std::unique_ptr<PreparedStatement> &update = updates[changed];
        if (!update) {
            QStringList columns;
            for (int column : changed)
                columns << set.columns.at(column);
            update = std::make_unique<PreparedStatement>(
                connection, QStringLiteral("UPDATE ") + quoteIdentifier(set.table)
                                + QStringLiteral(" SET ") + assignments(columns)
                                + QStringLiteral(" WHERE ") + quoteIdentifier(set.keyColumn)
                                + QStringLiteral(" = ? AND TranNo = ?"));
        }
        const LineRow &row = set.rows.at(at);
        QVariantList values;
        for (int column : changed)
            values << row.values.at(column);
        if (!update->run(values + QVariantList{row.key, tranNo}, error))
            return false;
        if (update->rowsAffected() != 1)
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

bool isKept(const LineSet &set)
{
    return RunningTotals::keptLineTables().contains(set.table, Qt::CaseInsensitive);
}

// Plans every set of a document (tranNo 0: a new one, nothing stored) and counts the rows the
// save writes into the line tables the running totals are kept from.
bool planLineSets(const Connection &connection, const QList<LineSet> &lineSets, qint64 tranNo,
                  QList<SetPlan> *plans, int *keptWrites, QString *error)
{
    *keptWrites = 0;
    for (const LineSet &set : lineSets) {
        SetPlan plan;
        if (set.policy == LinePolicy::UpdateInPlace) {
            if (!planInPlace(connection, set, tranNo, &plan, error))
                return false;
        } else {
            plan.writes = int(set.rows.size());
            if (tranNo && isKept(set)) {
                QString failure;
                QVariantList params;
                const QString where = storedRowsWhere(set, tranNo, &params);
                const QVariant stored = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ")
                                                              + quoteIdentifier(set.table) + where,
                                                          params, &failure);
                if (!failure.isEmpty())
                    return setDocumentError(error, failure);
                plan.writes += stored.toInt();
            }
        }
        if (isKept(set))
            *keptWrites += plan.writes;
        plans->append(plan);
    }
    return true;
}

bool writeLineSets(Connection &connection, const QList<LineSet> &lineSets,
                   const QList<SetPlan> &plans, qint64 tranNo, QString *error)
{
    for (qsizetype i = 0; i < lineSets.size(); ++i) {
        const LineSet &set = lineSets.at(i);
        const bool written = set.policy == LinePolicy::UpdateInPlace
                                 ? writeInPlace(connection, set, plans.at(i), tranNo, error)
                                 : writeRewrite(connection, set, tranNo, error);
        if (!written)
            return false;
    }
    return true;
}

// Whether the save of a document keeps its running totals by a pass per table
// (RunningTotals::WriterMark) rather than through the triggers' pass per line: a new document's
// lines, a stored one's whose header the save recounts (posts, un-posts, cancels or moves in or
// out of stock: the header's triggers would walk every line of it besides the lines' own), or a
// stored one's when the save writes at least as many kept lines as the document holds. A line
// costs the pass about half what it costs the triggers, but the pass reads every line twice
// (taking the old rows away, adding the new): below that share, as for a long document of which
// a line or two were edited, the triggers are the cheaper.
std::optional<bool> keptByPass(const Connection &connection, qint64 storedTranNo, int keptWrites,
                               bool recounted, QString *error)
{
    if (keptWrites == 0)
        return false;
    if (!storedTranNo || recounted)
        return true;
    QStringList counts;
    QVariantList params;
    for (const QString &table : RunningTotals::keptLineTables()) {
        counts << QStringLiteral("(SELECT COUNT(*) FROM ") + quoteIdentifier(table)
                      + QStringLiteral(" WHERE TranNo = ?)");
        params << storedTranNo;
    }
    QString failure;
    const QVariant lines = connection.scalar(
        QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), params, &failure);
    if (!failure.isEmpty()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    return keptWrites >= lines.toInt();
}

bool runEach(Connection &connection, QStringList RunningTotals::Derived::*statements, qint64 tranNo,
             QString *error)
{
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
        for (const QString &sql : derived.*statements) {
            if (!connection.exec(sql, {tranNo}, error))
                return false;
        }
    }
    return true;
}

// Marks the document, so that the triggers leave it alone, and takes a stored one's rows as they
// stand away from the running totals.
bool markDocument(Connection &connection, qint64 tranNo, bool stored, QString *error)
{
    return connection.exec(QStringLiteral("INSERT INTO ") + RunningTotals::WriterMark
                               + QStringLiteral(" (TranNo) VALUES (?)"),
                           {tranNo}, error)
           && (!stored || runEach(connection, &RunningTotals::Derived::takenSql, tranNo, error));
}

// Adds the document's rows as they now stand to the running totals and removes its mark.
bool unmarkDocument(Connection &connection, qint64 tranNo, QString *error)
{
    return runEach(connection, &RunningTotals::Derived::addedSql, tranNo, error)
           && connection.exec(QStringLiteral("DELETE FROM ") + RunningTotals::WriterMark
                                  + QStringLiteral(" WHERE TranNo = ?"),
                              {tranNo}, error);
}

// What a stored header counts by: whether it is posted, cancelled and kept out of stock.
struct CountingFlags
{
    bool posted = false;
    bool cancel = false;
    bool invLedger = false;
};

// The stored document's flags; nullopt with *error when they could not be read (a document no
// longer stored reads with none set, left to the header's update to refuse).
std::optional<CountingFlags> storedFlags(const Connection &connection, qint64 tranNo,
                                         QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT Posted, Cancel, InvLedger FROM Transactions WHERE TranNo = ?"),
        {tranNo}, &failure);
    CountingFlags flags;
    if (query.isActive() && query.next()) {
        flags.posted = query.value(0).toInt() != 0;
        flags.cancel = query.value(1).toInt() != 0;
        flags.invLedger = query.value(2).toInt() != 0;
        return flags;
    }
    if (query.isActive() && !query.lastError().isValid())
        return flags;
    setDocumentError(error, failure.isEmpty() ? query.lastError().text() : failure);
    return std::nullopt;
}

} // namespace

std::optional<QString> uncancelTwinRefusal(const Connection &connection, qint64 tranNo,
                                           QString *error)
{
    QString failure;
    QSqlQuery twin = connection.query(
        QStringLiteral(
            "WITH RECURSIVE Above (TranNo, Once) AS ("
            "SELECT SourceTranNo, Once FROM ConvertedDocuments WHERE TargetTranNo = ? "
            "AND SourceTranNo IS NOT NULL "
            "UNION SELECT C.SourceTranNo, C.Once FROM ConvertedDocuments AS C "
            "JOIN Above AS A ON C.TargetTranNo = A.TranNo WHERE C.SourceTranNo IS NOT NULL), "
            "Below (TranNo) AS (SELECT ? UNION SELECT C.TargetTranNo FROM ConvertedDocuments AS C "
            "JOIN Below AS B ON C.SourceTranNo = B.TranNo), "
            "Made (Delivery, TranNo) AS (SELECT TranNo, TranNo FROM Above WHERE Once = 1 "
            "UNION SELECT M.Delivery, C.TargetTranNo FROM ConvertedDocuments AS C "
            "JOIN Made AS M ON C.SourceTranNo = M.TranNo) "
            "SELECT S.TranType, S.DocNo, T.TranType, T.DocNo, P.TranType, P.DocNo, "
            "X.TranType, X.DocNo, S.TranNo, P.TranNo, X.TranNo, T.TranNo FROM Made AS M "
            "JOIN Transactions AS S ON S.TranNo = M.Delivery "
            "JOIN Transactions AS T ON T.TranNo = M.TranNo AND T.Cancel = 0 "
            "JOIN ConvertedDocuments AS PC ON PC.TargetTranNo = M.TranNo "
            "JOIN Transactions AS P ON P.TranNo = PC.SourceTranNo "
            "LEFT JOIN ConvertedDocuments AS XC ON XC.TargetTranNo = ? "
            "LEFT JOIN Transactions AS X ON X.TranNo = XC.SourceTranNo "
            "WHERE M.TranNo NOT IN (SELECT TranNo FROM Above) "
            "AND M.TranNo NOT IN (SELECT TranNo FROM Below) ORDER BY T.TranNo DESC"),
        {tranNo, tranNo, tranNo}, &failure);
    if (!twin.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    const auto named = [&twin](int at) -> QString {
        return documentName(twin.value(at).toInt(), twin.value(at + 1).toLongLong());
    };
    // One that carries other goods (another part of an invoice made from the delivery) stands
    // beside this one; the latest that carries the same goods refuses it, else the latest whose
    // goods cannot be told apart from them.
    QString untold;
    bool same = false;
    while (!same && twin.next()) {
        const std::optional<BilledOnce::Goods> goods =
            BilledOnce::weigh(connection, tranNo, twin.value(11).toLongLong(), error);
        if (!goods)
            return std::nullopt;
        same = *goods == BilledOnce::Goods::Same;
        if (*goods == BilledOnce::Goods::Untold && untold.isEmpty()) {
            const QVariant kind = connection.scalar(
                QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo},
                &failure);
            if (!failure.isEmpty()) {
                setDocumentError(error, failure);
                return std::nullopt;
            }
            untold = BilledOnce::untoldUncancel(named(2), kind.toInt());
        }
    }
    if (!same)
        return untold;
    const QString delivery = named(0), other = named(2), otherFrom = named(4);
    const qint64 deliveryNo = twin.value(8).toLongLong(), otherFromNo = twin.value(9).toLongLong();
    // What this document was made from is on file: the conversions of a deleted document pass
    // to the one it was made from.
    const qint64 fromNo = twin.value(10).isNull() ? deliveryNo : twin.value(10).toLongLong();
    const QString from = twin.value(10).isNull() ? delivery : named(6);
    QString chain = QStringLiteral("This document was made from ") + from;
    if (otherFromNo == fromNo && fromNo == deliveryNo)
        chain += QStringLiteral(", which has since been converted into ") + other;
    else if (otherFromNo == fromNo)
        chain += QStringLiteral(", which was also converted into ") + other
                 + QStringLiteral("; both carry the goods of ") + delivery;
    else
        chain += QStringLiteral(", and ") + other + QStringLiteral(", made from ") + otherFrom
                 + QStringLiteral(", stands for the same delivery")
                 + (fromNo == deliveryNo ? QString() : QStringLiteral(", ") + delivery);
    return chain
           + QStringLiteral(". A delivery is billed once: keep this document cancelled, or "
                            "cancel or delete that one first.");
}

std::optional<QString> billedTwiceRefusal(const Connection &connection, qint64 tranNo,
                                          QString *error)
{
    QString failure;
    const QVariant kind = connection.scalar(
        QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo}, &failure);
    if (!failure.isEmpty()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!DocKind::isOneOf(kind.toInt(), DocKind::Bills))
        return QString();
    const std::optional<std::optional<BilledOnce::Billing>> billing =
        BilledOnce::billingOf(connection, tranNo, tranNo, error);
    if (!billing)
        return std::nullopt;
    if (!*billing)
        return QString();
    const QString named = documentName((*billing)->kind, (*billing)->docNo);
    if (!(*billing)->told)
        return BilledOnce::untoldUncancel(named, kind.toInt());
    return QStringLiteral("The goods this document bills are billed by ") + named
           + QStringLiteral(" already. A delivery is billed once: keep this document cancelled, or "
                            "cancel or delete that one first.");
}

namespace {

// Before tranNo is deleted, where it was made from none, or is a goods document made from an
// offer: what was made from it and is stored (the row of a target deleted before stays, naming no
// document to join) and what it was joined to (JoinedDocuments) are joined to the first of them,
// each as it stood to tranNo through the other (one chain where both were, else one offer's
// supplies), so that the goods they carry stay counted once. Made from a document of its own
// sort (goods from goods, an offer from an offer), it needs none: what was made from it passes
// to that one, and stands to it as it stood to tranNo.
bool joinThrough(Connection &connection, qint64 tranNo, QString *error)
{
    const QString offers = codeList(DocKind::Offers);
    QString failure;
    QSqlQuery joined = connection.query(
        QStringLiteral("SELECT C.TargetTranNo, (SELECT T.TranType FROM Transactions AS T "
                       "WHERE T.TranNo = ?) IN (")
            + offers
            + QStringLiteral(") FROM ConvertedDocuments AS C WHERE C.SourceTranNo = ? "
                             "AND C.TargetTranNo IN (SELECT TranNo FROM Transactions) "
                             "AND NOT EXISTS (SELECT 1 FROM ConvertedDocuments AS P "
                             "JOIN Transactions AS S ON S.TranNo = P.SourceTranNo "
                             "WHERE P.TargetTranNo = ? AND (S.TranType IN (")
            + offers
            + QStringLiteral(")) = ((SELECT T.TranType FROM Transactions AS T "
                             "WHERE T.TranNo = ?) IN (")
            + offers
            + QStringLiteral("))) "
                             "UNION ALL SELECT J.JoinedTranNo, J.Supplies FROM JoinedDocuments "
                             "AS J WHERE J.TranNo = ? UNION ALL SELECT J.TranNo, J.Supplies "
                             "FROM JoinedDocuments AS J WHERE J.JoinedTranNo = ?"),
        {tranNo, tranNo, tranNo, tranNo, tranNo, tranNo}, &failure);
    if (!joined.isActive())
        return setDocumentError(error, failure);
    QList<std::pair<qint64, bool>> members; // each with whether it stood as a supply
    while (joined.next())
        members.append({joined.value(0).toLongLong(), joined.value(1).toBool()});
    for (qsizetype i = 1; i < members.size(); ++i) {
        const auto &[first, firstSupply] = members.first();
        const auto &[other, otherSupply] = members.at(i);
        if (other == first)
            continue;
        if (!connection.exec(QStringLiteral("INSERT INTO JoinedDocuments (TranNo, JoinedTranNo, "
                                            "Supplies) VALUES (?, ?, ?) ON CONFLICT (TranNo, "
                                            "JoinedTranNo) DO UPDATE "
                                            "SET Supplies = Supplies AND excluded.Supplies"),
                             {first, other, (firstSupply || otherSupply) ? 1 : 0}, error))
            return false;
    }
    return true;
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
    QList<SetPlan> plans;
    int keptWrites = 0;
    if (!planLineSets(connection, lineSets, tranNo, &plans, &keptWrites, error))
        return false;
    const std::optional<bool> byPass = keptByPass(connection, tranNo, keptWrites, false, error);
    if (!byPass)
        return false;
    if (*byPass && !markDocument(connection, tranNo, true, error))
        return false;
    if (!writeLineSets(connection, lineSets, plans, tranNo, error))
        return false;
    if (*byPass && !unmarkDocument(connection, tranNo, error))
        return false;
    return transaction.commit(error);
}

bool setDocumentError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString documentName(int kind, qint64 docNo)
{
    return documentKindName(kind) + QStringLiteral(" No. ") + QString::number(docNo);
}

QString documentKindName(int kind)
{
    for (const DocKind::Entry &entry : DocKind::All) {
        if (entry.code == kind)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("Document");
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
    // A figure beyond what the file keeps to the cent would be written as nonsense, and its
    // voucher weighed by cents that do not hold it.
    if (const QString refusal = DocumentChecks::withinLimit(figuresOf(rows)); !refusal.isEmpty()) {
        setDocumentError(error, refusal);
        return 0;
    }
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return 0;
    }
    const qint64 storedTranNo = rows.tranNo.value_or(0);
    QList<SetPlan> plans;
    int keptWrites = 0;
    if (!planLineSets(connection, rows.lineSets, storedTranNo, &plans, &keptWrites, error))
        return 0;
    // A stored header as it stands, against what the update writes (a column it keeps stays).
    const std::optional<CountingFlags> stored =
        storedTranNo ? storedFlags(connection, storedTranNo, error) : CountingFlags();
    if (!stored)
        return 0;
    const auto changes = [&rows](const char *column, bool from, bool to) {
        return from != to && !rows.keptOnUpdate.contains(QString::fromLatin1(column));
    };
    const bool recounted = storedTranNo
                           && (changes("Posted", stored->posted, rows.header.posted)
                               || changes("Cancel", stored->cancel, rows.header.cancel)
                               || changes("InvLedger", stored->invLedger, rows.header.invLedger));
    const std::optional<bool> byPass =
        keptByPass(connection, storedTranNo, keptWrites, recounted, error);
    if (!byPass)
        return 0;
    // A stored document's rows are taken away before its header changes; a new one has none.
    if (*byPass && storedTranNo && !markDocument(connection, storedTranNo, true, error))
        return 0;
    // Only an un-cancel weighs the documents made from the same delivery, and those that count
    // the same goods: an edit of a standing document bills nothing again.
    const bool uncancel = storedTranNo && changes("Cancel", stored->cancel, rows.header.cancel)
                          && !rows.header.cancel;
    qint64 tranNo = 0;
    if (!writeHeader(connection, rows, &tranNo, error))
        return 0;
    if (*byPass && !storedTranNo && !markDocument(connection, tranNo, false, error))
        return 0;
    if (uncancel) {
        for (const auto &refusal :
             {uncancelTwinRefusal, billedTwiceRefusal, StockMark::uncancelRefusal}) {
            const std::optional<QString> refused = refusal(connection, tranNo, error);
            if (!refused)
                return 0;
            if (!refused->isEmpty()) {
                setDocumentError(error, *refused);
                return 0;
            }
        }
    }
    if (!writeLineSets(connection, rows.lineSets, plans, tranNo, error))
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
    if (*byPass && !unmarkDocument(connection, tranNo, error))
        return 0;
    if (!transaction.commit(error))
        return 0;
    return tranNo;
}

bool deleteDocument(Connection &connection, qint64 tranNo, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    // The documents converted from this one pass to the document it was made from, so that a
    // chain of conversions stays traceable through a deleted link (its own row, naming the
    // conversion made into it, stays with its source); made from none, they name no source, and
    // still tell that a conversion made them, and stay joined through it.
    if (!StockMark::beforeDelete(connection, tranNo, error)
        || !joinThrough(connection, tranNo, error))
        return false;
    if (!connection.exec(QStringLiteral("UPDATE ConvertedDocuments SET (SourceTranNo, Once) = "
                                        "(SELECT P.SourceTranNo, P.Once FROM ConvertedDocuments "
                                        "AS P WHERE P.TargetTranNo = ?) WHERE SourceTranNo = ?"),
                         {tranNo, tranNo}, error))
        return false;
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

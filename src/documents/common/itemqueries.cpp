#include "documents/common/itemqueries.h"

#include "documents/common/itemgridrules.h"

#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "platform/db/runningtotals.h"
#include "base/sqltext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace meridex {

using namespace CountingRules;

namespace {

bool failed(const QSqlQuery &query, const QString &failure, QString *error)
{
    if (query.isActive())
        return false;
    if (error)
        *error = failure;
    return true;
}

// Batches of the counted stock lines of one item, one row per batch and expiry whose balance is
// not zero, from the kept totals by batch (platform/db/runningtotals.h): the item's few kept rows
// instead of its lines of the year. Placeholders: FYID, CompanyID, the item code.
QString batchSql()
{
    return QStringLiteral(
        "SELECT ItemCode, ROUND(TOTAL(StockIn), 4), ROUND(TOTAL(StockOut), 4), BatchNo, Expiry "
        "FROM BatchStockTotals WHERE FYID = ? AND CompanyID = ? AND ItemCode = ? "
        "GROUP BY BatchNo, Expiry HAVING ROUND(TOTAL(StockIn) - TOTAL(StockOut), 4) <> 0 "
        "ORDER BY Expiry, BatchNo");
}

std::optional<QList<BatchBalance>> readBatches(const Connection &connection, const QString &sql,
                                               const QVariantList &params, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (failed(query, failure, error))
        return std::nullopt;
    QList<BatchBalance> batches;
    while (query.next()) {
        BatchBalance batch;
        batch.itemCode = query.value(0).toString();
        batch.stockIn = query.value(1).toDouble();
        batch.stockOut = query.value(2).toDouble();
        batch.batchNo = query.value(3).toString();
        batch.expiry = query.value(4).toString();
        batch.balance = Money::roundStored(batch.stockIn - batch.stockOut) + 0.0;
        batches << batch;
    }
    return batches;
}

} // namespace

QString plainNumber(double value)
{
    return Formats::format(QVariant(Money::roundStored(value) + 0.0), QString());
}

QString BatchBalance::longBatch() const
{
    return QStringLiteral("Batch ") + batchNo + QStringLiteral(" - Expiry ") + expiry
           + QStringLiteral(" - Balance ") + plainNumber(balance);
}

std::optional<QList<BatchBalance>> batchList(const Connection &connection, const Scope &scope,
                                             const QString &itemCode, QString *error)
{
    return readBatches(connection, batchSql(), scopeParams(scope) << itemCode, error);
}

std::optional<bool> anyBatchInStock(const Connection &connection, const Scope &scope,
                                    QString *error)
{
    // The kept totals by batch are in item, batch and expiry order (their key), so the first
    // batch in stock ends the read.
    const QString sql =
        QStringLiteral("SELECT 1 FROM BatchStockTotals WHERE FYID = ? AND CompanyID = ? "
                       "GROUP BY ItemCode, BatchNo, Expiry "
                       "HAVING ROUND(TOTAL(StockIn) - TOTAL(StockOut), 4) <> 0 LIMIT 1");
    QString failure;
    QSqlQuery query = connection.query(sql, scopeParams(scope), &failure);
    if (failed(query, failure, error))
        return std::nullopt;
    return query.next();
}

KnownBatches::KnownBatches(const Connection &connection, const Scope &scope)
    : mConnection(connection), mScope(scope)
{
}

namespace {

// Kept as the file compares: "ÄS-9" and "äs-9" are two batches there, so two answers here. The
// item code's length leads, so that no split of one text between item and batch reads as another.
QByteArray itemBatchKey(const QString &itemCode, const QString &batchNo)
{
    const QByteArray item = nocaseKey(itemCode);
    return QByteArray::number(item.size()) + ':' + item + nocaseKey(batchNo);
}

// The kept batches' rows H of the year bound (twice) and of the years that start before it.
QString hadYears()
{
    return QStringLiteral("(H.FYID = ? OR H.FYID IN (SELECT E.FYID FROM FinancialYear AS E "
                          "INNER JOIN FinancialYear AS Y "
                          "ON E.FinancialYearStart < Y.FinancialYearStart WHERE Y.FYID = ?))");
}

// For each asked pair (the JSON array bound first, of [item code, batch number, the UTF-8 bytes
// of each] lists, then the company, the year and the year again) whether the item has had the
// batch: none where a text read out of the array is not whole (the engine's JSON reader ends a
// text at a NUL, so "AS-2612" followed by a NUL would read as AS-2612); else the first batch
// from the asked one on in which the item came in, in this year or one that starts before it,
// in the kept batches' key order (one seek in the company's rows of the item, every year at
// once), is the asked batch itself when the item has had it; for no batch (''), the first of all
// is '' itself unless the item came in only in numbered batches, and there is none at all when
// it never came in (then no batch is had, and any other not). The pairs go in as one value: the
// engine's driver looks each placeholder up by name among all of them.
QString hadSql()
{
    return QStringLiteral(
               "WITH Asked AS (SELECT key AS Line, value ->> 0 AS ItemCode, value ->> 1 AS "
               "BatchNo, "
               "length(CAST(value ->> 0 AS BLOB)) IS value ->> 2 "
               "AND length(CAST(value ->> 1 AS BLOB)) = value ->> 3 AS Whole FROM json_each(?)) "
               "SELECT A.Line, A.Whole AND IFNULL((SELECT H.BatchNo = A.BatchNo "
               "FROM BatchesHad AS H WHERE H.CompanyID = ? AND H.ItemCode = A.ItemCode "
               "AND H.BatchNo >= A.BatchNo AND H.Lines > 0 AND ")
           + hadYears()
           + QStringLiteral(" ORDER BY H.BatchNo LIMIT 1), A.BatchNo = '') FROM Asked AS A");
}

bool failedRead(const QSqlQuery &query, QString *error)
{
    if (error) {
        const QString text = query.lastError().text().trimmed();
        *error = text.isEmpty() ? QStringLiteral("Unknown database error.") : text;
    }
    return false;
}

} // namespace

QSqlQuery KnownBatches::askedQuery(const QString &sql, const QJsonArray &asked,
                                   QString *error) const
{
    QString failure;
    QSqlQuery query =
        mConnection.query(sql,
                          {QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact)),
                           mScope.companyId, mScope.fyid, mScope.fyid},
                          &failure);
    if (!query.isActive() && error)
        *error = failure;
    return query;
}

bool KnownBatches::readAll(const QList<ItemBatch> &asked, QString *error)
{
    // Each pair not answered yet, once; no batch is asked as "", no item as null.
    QJsonArray unread;
    QList<QByteArray> keys;
    QSet<QByteArray> seen;
    for (const auto &[itemCode, batchNo] : asked) {
        const QByteArray key = itemBatchKey(itemCode, batchNo);
        if (mAnswers.contains(key) || seen.contains(key))
            continue;
        seen.insert(key);
        keys << key;
        const QString batch = batchNo.isNull() ? QStringLiteral("") : batchNo;
        unread.append(QJsonArray{itemCode.isNull() ? QJsonValue() : QJsonValue(itemCode), batch,
                                 itemCode.isNull() ? QJsonValue()
                                                   : QJsonValue(qint64(itemCode.toUtf8().size())),
                                 qint64(batch.toUtf8().size())});
    }
    if (keys.isEmpty())
        return true;
    QSqlQuery query = askedQuery(hadSql(), unread, error);
    if (!query.isActive())
        return false;
    QHash<QByteArray, bool> answers;
    while (query.next())
        answers.insert(keys.value(query.value(0).toLongLong()), query.value(1).toBool());
    if (answers.size() != keys.size()) // a read cut short
        return failedRead(query, error);
    mAnswers.insert(answers);
    return true;
}

std::optional<bool> KnownBatches::has(const QString &itemCode, const QString &batchNo,
                                      QString *error)
{
    if (!readAll({{itemCode, batchNo}}, error))
        return std::nullopt;
    return mAnswers.value(itemBatchKey(itemCode, batchNo));
}

namespace {

// For each asked item (the JSON array of item codes bound first, then the company, the year and
// the year again), the batches it has had, as hadSql weighs them, whose text may read as another
// (RunningTotals::lookAlikeBatchCondition): a seek per item in the partial index that holds those
// batches alone, in item and batch order, every year at once, none read where the company's
// batches are all plain; the few such texts are weighed by the caller.
QString lookAlikeSql()
{
    return QStringLiteral("SELECT A.key, H.BatchNo FROM json_each(?) AS A INNER JOIN BatchesHad "
                          "AS H INDEXED BY ")
           + RunningTotals::LookAlikeBatches
           + QStringLiteral(" ON H.CompanyID = ? AND H.ItemCode = A.value WHERE H.Lines > 0 AND ")
           + RunningTotals::lookAlikeBatchCondition(QStringLiteral("H.BatchNo"))
           + QStringLiteral(" AND ") + hadYears() + QStringLiteral(" ORDER BY A.key, H.BatchNo");
}

// For each asked pair (the JSON array of [item code, batch number] lists bound first, then the
// company, the year and the year again), the batch the item has had under that number as the
// file compares it (ASCII letters folded), as stored: one seek per pair in the kept batches.
QString storedSql()
{
    return QStringLiteral("SELECT A.key, H.BatchNo FROM json_each(?) AS A INNER JOIN BatchesHad "
                          "AS H ON H.CompanyID = ? AND H.ItemCode = A.value ->> 0 "
                          "AND H.BatchNo = A.value ->> 1 WHERE H.Lines > 0 AND ")
           + hadYears() + QStringLiteral(" ORDER BY A.key, H.BatchNo");
}

// Whether text is a batch text a stored batch could read as without being it: one not blank.
bool weighedForLookAlikes(const QString &text)
{
    return !text.isEmpty();
}

// The reading of text (ItemGridRules::batchReadingKey) where a plain stored batch could read as
// it without being text itself (ASCII letter case aside): a reading of plain characters that
// differs from the text (a stored batch of that text reads as itself but for a run of spaces,
// which no reading has, so that it is no row of the look-alike batches, and is sought by its
// text). Empty otherwise.
QString plainReading(const QString &text)
{
    const QString reading = ItemGridRules::batchReadingKey(text);
    return !reading.isEmpty() && ItemGridRules::isPlainBatchText(reading)
                   && nocaseKey(reading) != nocaseKey(text)
               ? reading
               : QString();
}

} // namespace

bool KnownBatches::readLookAlikes(const QList<ItemBatch> &asked, QString *error)
{
    // The items not read yet, once each, and the plain readings not sought yet; an item code
    // holding a NUL names no item.
    QJsonArray unread;
    QList<QByteArray> items;
    QJsonArray unsought;
    QList<QByteArray> readings;
    QSet<QByteArray> seen;
    for (const auto &[itemCode, batchNo] : asked) {
        if (!weighedForLookAlikes(batchNo) || itemCode.contains(QChar(u'\0')))
            continue;
        const QByteArray item = nocaseKey(itemCode);
        if (!mLookAlikeBatches.contains(item) && !seen.contains(item)) {
            seen.insert(item);
            items << item;
            unread.append(itemCode);
        }
        const QString reading = plainReading(batchNo);
        if (reading.isEmpty())
            continue;
        const QByteArray key = itemBatchKey(itemCode, reading);
        if (!mPlainBatches.contains(key) && !readings.contains(key)) {
            readings << key;
            unsought.append(QJsonArray{itemCode, reading});
        }
    }
    if (!items.isEmpty()) {
        QSqlQuery query = askedQuery(lookAlikeSql(), unread, error);
        if (!query.isActive())
            return false;
        QHash<QByteArray, QList<std::pair<QByteArray, QString>>> read;
        for (const QByteArray &item : std::as_const(items))
            read.insert(item, {});
        while (query.next()) {
            const QString batch = query.value(1).toString();
            const QByteArray reading = ItemGridRules::batchReadingKey(batch).toUtf8();
            if (!reading.isEmpty())
                read[items.value(query.value(0).toLongLong())].append({reading, batch});
        }
        if (query.lastError().isValid()) // a read cut short
            return failedRead(query, error);
        mLookAlikeBatches.insert(read);
    }
    if (!readings.isEmpty()) {
        QSqlQuery query = askedQuery(storedSql(), unsought, error);
        if (!query.isActive())
            return false;
        QHash<QByteArray, QString> found;
        for (const QByteArray &key : std::as_const(readings))
            found.insert(key, QString());
        while (query.next()) {
            QString &stored = found[readings.value(query.value(0).toLongLong())];
            if (stored.isEmpty()) // the first in key order
                stored = query.value(1).toString();
        }
        if (query.lastError().isValid()) // a read cut short
            return failedRead(query, error);
        mPlainBatches.insert(found);
    }
    // Whether the items have had the texts that read as one of those batches themselves.
    QList<ItemBatch> reading;
    for (const auto &[itemCode, batchNo] : asked) {
        if (!weighedForLookAlikes(batchNo))
            continue;
        if (!readAlike(itemCode, batchNo).isEmpty())
            reading.append({itemCode, batchNo});
    }
    return readAll(reading, error);
}

QString KnownBatches::readAlike(const QString &itemCode, const QString &batchNo) const
{
    const QString plain = plainReading(batchNo);
    if (!plain.isEmpty()) {
        const QString stored = mPlainBatches.value(itemBatchKey(itemCode, plain));
        if (!stored.isEmpty())
            return stored;
    }
    const auto batches = mLookAlikeBatches.constFind(nocaseKey(itemCode));
    if (batches == mLookAlikeBatches.constEnd() || batches->isEmpty())
        return {};
    const QByteArray typed = ItemGridRules::batchReadingKey(batchNo).toUtf8();
    for (const auto &[reading, batch] : *batches) {
        if (reading == typed)
            return batch;
    }
    return {};
}

std::optional<QString> KnownBatches::lookAlike(const QString &itemCode, const QString &batchNo,
                                               QString *error)
{
    if (!weighedForLookAlikes(batchNo))
        return QString();
    if (!readLookAlikes({{itemCode, batchNo}}, error))
        return std::nullopt;
    const QString stored = readAlike(itemCode, batchNo);
    if (stored.isEmpty())
        return stored;
    const std::optional<bool> had = has(itemCode, batchNo, error);
    if (!had)
        return std::nullopt;
    return *had ? QString() : stored;
}

std::optional<bool> KnownBatches::cameIn(const QString &itemCode, QString *error)
{
    const QByteArray key = nocaseKey(itemCode);
    if (const auto known = mCameIn.constFind(key); known != mCameIn.constEnd())
        return *known;
    QString failure;
    QSqlQuery query = mConnection.query(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM BatchesHad AS H WHERE H.CompanyID = ? "
                       "AND H.ItemCode = ? AND H.Lines > 0 AND ")
            + hadYears() + QStringLiteral(")"),
        {mScope.companyId, itemCode, mScope.fyid, mScope.fyid}, &failure);
    if (!query.isActive() || !query.next()) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("Unknown database error.") : failure;
        return std::nullopt;
    }
    const bool came = query.value(0).toBool();
    mCameIn.insert(key, came);
    return came;
}

const BatchBalance *findBatch(const QList<BatchBalance> &batches, const QString &itemCode,
                              const QString &batchNo)
{
    for (const BatchBalance &batch : batches) {
        if (batch.itemCode.compare(itemCode, Qt::CaseInsensitive) == 0
            && batch.batchNo.compare(batchNo, Qt::CaseInsensitive) == 0)
            return &batch;
    }
    return nullptr;
}

std::optional<ItemBalance> itemBalance(const Connection &connection, const Scope &scope,
                                       const QString &itemCode, QString *error)
{
    // The running totals count the item's counted lines and their balance
    // (platform/db/runningtotals.h): one row instead of the item's lines of the year.
    QString failure;
    QSqlQuery query =
        connection.query(QStringLiteral("SELECT Lines, ROUND(Quantity, 4) FROM ItemStockTotals "
                                        "WHERE FYID = ? AND CompanyID = ? AND ItemCode = ?"),
                         scopeParams(scope) << itemCode, &failure);
    if (failed(query, failure, error))
        return std::nullopt;
    ItemBalance balance;
    if (query.next()) {
        balance.hasLines = query.value(0).toLongLong() > 0;
        balance.balance = query.value(1).toDouble() + 0.0;
    }
    return balance;
}

std::optional<double> ItemStockBalance(const Connection &connection, const Scope &scope,
                                       const QString &itemCode, double lineQuantity, QString *error)
{
    const std::optional<ItemBalance> balance = itemBalance(connection, scope, itemCode, error);
    if (!balance)
        return std::nullopt;
    return balance->hasLines ? balance->balance + lineQuantity : 0.0;
}

namespace {

// A counted document on which the item has lines, from the kept ItemDocuments
// (platform/db/runningtotals.h).
struct ItemDocument
{
    qint64 tranNo = 0;
    QString tranDate; // as stored, "yyyy-MM-dd"
    qint64 docNo = 0;
    qint64 lines = 0;
};

// The order of the item panel's history: newest date first, then by number.
bool historyOrder(const ItemDocument &a, const ItemDocument &b)
{
    if (a.tranDate != b.tranDate)
        return a.tranDate > b.tranDate;
    return a.docNo < b.docNo;
}

bool sameDateAndNumber(const ItemDocument &a, const ItemDocument &b)
{
    return a.tranDate == b.tranDate && a.docNo == b.docNo;
}

// The item's documents of one kind (and party), newest first: the first `limit`, or with
// `exactly` those on its date and number. An index seek whatever the year holds.
bool readItemDocuments(const Connection &connection, const Scope &scope, const QString &itemCode,
                       int kind, std::optional<qint64> partyCode, const ItemDocument *exactly,
                       int limit, QList<ItemDocument> &documents, QString *error)
{
    QString sql = QStringLiteral("SELECT TranNo, TranDate, DocNo, Lines FROM ItemDocuments "
                                 "WHERE FYID = ? AND CompanyID = ? AND ItemCode = ? "
                                 "AND TranType = ?");
    QVariantList params = scopeParams(scope) << itemCode << kind;
    if (partyCode) {
        sql += QStringLiteral(" AND PartyCode2 = ?");
        params << *partyCode;
    }
    if (exactly) {
        sql += QStringLiteral(" AND TranDate = ? AND DocNo = ?");
        params << exactly->tranDate << exactly->docNo;
    } else {
        sql += QStringLiteral(" ORDER BY TranDate DESC, DocNo LIMIT ?");
        params << limit;
    }
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (failed(query, failure, error))
        return false;
    while (query.next())
        documents << ItemDocument{query.value(0).toLongLong(), query.value(1).toString(),
                                  query.value(2).toLongLong(), query.value(3).toLongLong()};
    return true;
}

// The item's balance and its last five lines on counted documents of the kinds, the lines that
// tie with the fifth on date and number included (the quantity column: StockOut or StockIn).
// The documents come from the kept ItemDocuments, newest first: at most five of each kind hold
// the fifth line, and the lines of the documents listed are read by their keys.
std::optional<ItemHistory> itemHistory(const Connection &connection, const Scope &scope,
                                       const QString &quantityColumn, const QString &itemCode,
                                       const QString &unit, std::optional<qint64> partyCode,
                                       const QString &partyName, const QList<int> &kinds,
                                       QString *error)
{
    const std::optional<ItemBalance> balance = itemBalance(connection, scope, itemCode, error);
    if (!balance)
        return std::nullopt;
    ItemHistory history;
    history.balanceText =
        (balance->hasLines ? plainNumber(balance->balance) : QStringLiteral("0")) + u' ' + unit;
    history.party = partyCode ? partyName : QStringLiteral("All Parties");

    constexpr int Shown = 5;
    QList<ItemDocument> newest;
    for (int kind : kinds)
        if (!readItemDocuments(connection, scope, itemCode, kind, partyCode, nullptr, Shown, newest,
                               error))
            return std::nullopt;
    std::stable_sort(newest.begin(), newest.end(), historyOrder);
    // The document holding the fifth line: it, those before it and those on its date and number
    // are listed.
    QList<ItemDocument> listed;
    qint64 lines = 0;
    for (const ItemDocument &document : std::as_const(newest)) {
        lines += document.lines;
        if (lines < Shown) {
            listed << document;
            continue;
        }
        while (!listed.isEmpty() && sameDateAndNumber(listed.last(), document))
            listed.removeLast();
        for (int kind : kinds)
            if (!readItemDocuments(connection, scope, itemCode, kind, partyCode, &document, 0,
                                   listed, error))
                return std::nullopt;
        break;
    }
    if (listed.isEmpty())
        return history;

    // The lines by their documents' keys (the unary + keeps the item's index, which would read
    // every line of the item, out of the plan).
    QStringList marks;
    QVariantList params{itemCode};
    for (const ItemDocument &document : std::as_const(listed)) {
        marks << QStringLiteral("?");
        params << document.tranNo;
    }
    const QString sql =
        QStringLiteral("SELECT T.TranNo, T.TranType, T.DocNo, T.D1, T.TranDate, T.text1, "
                       "S.ItemCode, S.")
        + quantityColumn
        + QStringLiteral(", S.Unit, S.Rate, S.GrossAmt FROM Transactions AS T INNER JOIN "
                         "StockFlow AS S ON S.TranNo = T.TranNo WHERE +S.ItemCode = ? "
                         "AND S.TranNo IN (")
        + marks.join(QStringLiteral(", "))
        + QStringLiteral(") ORDER BY T.TranDate DESC, T.DocNo, S.Serial");
    QString failure;
    QSqlQuery query = connection.query(sql, params, &failure);
    if (failed(query, failure, error))
        return std::nullopt;
    while (query.next()) {
        ItemHistoryLine line;
        line.tranNo = query.value(0).toLongLong();
        line.tranType = query.value(1).toInt();
        line.docNo = query.value(2).toLongLong();
        line.d1 = query.value(3).toString();
        line.tranDate = QDate::fromString(query.value(4).toString(), Qt::ISODate);
        line.party = query.value(5).toString();
        line.itemCode = query.value(6).toString();
        line.quantity = query.value(7).toDouble();
        line.unit = query.value(8).toString();
        line.rate = query.value(9).toDouble();
        line.grossAmt = query.value(10).toDouble();
        history.lines << line;
    }
    return history;
}

} // namespace

std::optional<ItemHistory> ItemSaleHistory(const Connection &connection, const Scope &scope,
                                           const QString &itemCode, const QString &unit,
                                           std::optional<qint64> partyCode,
                                           const QString &partyName, const QList<int> &kinds,
                                           QString *error)
{
    return itemHistory(connection, scope, QStringLiteral("StockOut"), itemCode, unit, partyCode,
                       partyName, kinds, error);
}

std::optional<ItemHistory> ItemPurchaseHistory(const Connection &connection, const Scope &scope,
                                               const QString &itemCode, const QString &unit,
                                               std::optional<qint64> partyCode,
                                               const QString &partyName, const QList<int> &kinds,
                                               QString *error)
{
    return itemHistory(connection, scope, QStringLiteral("StockIn"), itemCode, unit, partyCode,
                       partyName, kinds, error);
}

std::optional<StoredLineTake> storedLineTake(const Connection &connection, const Scope &scope,
                                             const QString &totalField, const QVariant &flowId,
                                             QString *error)
{
    QSqlQuery line = connection.query(
        QStringLiteral("SELECT IFNULL(S.ItemCode, ''), CASE WHEN ")
            + stockLinesCount(QStringLiteral("T")) + QStringLiteral(" THEN IFNULL(S.")
            + quoteIdentifier(totalField)
            + QStringLiteral(", 0) ELSE 0 END, IFNULL(S.BatchNo, '') FROM StockFlow AS S "
                             "JOIN Transactions AS T ON T.TranNo = S.TranNo WHERE S.FlowId = ?"),
        scopeParams(scope) << flowId, error);
    if (!line.isActive())
        return std::nullopt;
    StoredLineTake take;
    if (line.next()) {
        take.itemCode = line.value(0).toString();
        take.quantity = line.value(1).toDouble();
        take.batchNo = line.value(2).toString();
    }
    return take;
}

std::optional<BatchBalance> batchWithExpiry(const Connection &connection, int companyId,
                                            const QString &itemCode, const QString &batchNo,
                                            QString *error)
{
    QSqlQuery line = connection.query(
        QStringLiteral("SELECT S.BatchNo, S.Expiry FROM StockFlow AS S INNER JOIN Transactions "
                       "AS T ON T.TranNo = S.TranNo WHERE S.ItemCode = ? AND S.BatchNo = ? "
                       "COLLATE NOCASE AND IFNULL(S.Expiry, '') <> '' AND T.CompanyID = ? "
                       "ORDER BY S.FlowId DESC LIMIT 1"),
        {itemCode, batchNo, companyId}, error);
    if (!line.next())
        return std::nullopt;
    BatchBalance batch;
    batch.itemCode = itemCode;
    batch.batchNo = line.value(0).toString();
    batch.expiry = line.value(1).toString();
    return batch;
}

std::optional<QSqlRecord> catalogueItem(const Connection &connection, const QString &itemCode)
{
    QSqlQuery item = connection.query(
        QStringLiteral("SELECT * FROM StockLevel3 WHERE ItemCode = ?"), {itemCode});
    if (!item.isActive() || !item.next())
        return std::nullopt;
    return item.record();
}

std::optional<ItemPanelHeading> itemPanelHeading(const Connection &connection,
                                                 const QString &itemCode, const QString &priceField,
                                                 QString *error)
{
    QSqlQuery item = connection.query(
        QStringLiteral("SELECT S3.ItemCode, S3.Description, S3.") + quoteIdentifier(priceField)
            + QStringLiteral(", S3.Unit, (IFNULL(S1.CatName, '') || ' (' || "
                             "IFNULL(S2.SubCatName, '') || ')') AS ItemCategory "
                             "FROM StockLevel3 AS S3 LEFT JOIN StockLevel2 AS S2 "
                             "ON S2.SubCatID = S3.SubCatID "
                             "LEFT JOIN StockLevel1 AS S1 ON S1.CatID = S2.CatID "
                             "WHERE S3.ItemCode = ?"),
        {itemCode}, error);
    if (!item.isActive())
        return std::nullopt;
    ItemPanelHeading heading;
    if (item.next()) {
        heading.itemCode = item.value(0).toString();
        heading.description = item.value(1).toString();
        heading.price = item.value(2);
        heading.unit = item.value(3).toString();
        heading.category = item.value(4).toString();
    }
    return heading;
}

} // namespace meridex

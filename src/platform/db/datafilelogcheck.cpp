#include "platform/db/datafilelogcheck.h"

#include "platform/db/datafilepages.h"
#include "platform/db/runningtotals.h"

#include <QAtomicInt>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace meridex {

namespace {

// What a kept total may differ from its lines by: half a cent, far below what a line adds.
constexpr double TotalsTolerance = 0.005;

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A row's identity in its table: its row id, or the values of its primary key.
using Identity = QVariantList;

QString json(const QList<Identity> &identities)
{
    QJsonArray rows;
    for (const Identity &identity : identities)
        rows.append(QJsonArray::fromVariantList(identity));
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

bool looksDamaged(const QString &text)
{
    return text.contains(QLatin1String("malformed"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("not a database"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("corrupt"), Qt::CaseInsensitive);
}

QString uniqueName()
{
    static QAtomicInt counter;
    return QStringLiteral("meridex-file-alone-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Splits text at its top-level commas (outside parentheses and quotes).
QStringList splitList(const QString &text)
{
    QStringList parts;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << text.mid(start).trimmed();
    return parts;
}

// A kept total's fill statement, "INSERT INTO X (columns) SELECT items FROM from WHERE where
// GROUP BY groups", taken apart: the first groups.size() columns are a row's key, and the first
// items are the groups themselves. Empty for a fill of another shape.
struct Fill
{
    QStringList columns;
    QStringList items;
    QString from;
    QString where;
    QStringList groups;
};

std::optional<Fill> takeApart(const QString &fill)
{
    static const QString Nocase = QStringLiteral(" COLLATE NOCASE");
    if (!fill.startsWith(QLatin1String("INSERT INTO ")) || fill.contains(QLatin1String("(SELECT"))
        || fill.contains(QLatin1String(" ORDER BY "))
        || fill.contains(QLatin1String("ON CONFLICT")))
        return std::nullopt;
    const qsizetype open = fill.indexOf(u'(');
    const qsizetype select = fill.indexOf(QLatin1String(") SELECT "));
    const qsizetype from = fill.indexOf(QLatin1String(" FROM "));
    const qsizetype where = fill.indexOf(QLatin1String(" WHERE "));
    const qsizetype group = fill.indexOf(QLatin1String(" GROUP BY "));
    if (open < 0 || select < open || from < select || where < from || group < where)
        return std::nullopt;
    Fill parts;
    parts.columns = splitList(fill.mid(open + 1, select - open - 1));
    parts.items = splitList(fill.mid(select + 9, from - select - 9));
    parts.from = fill.mid(from + 6, where - from - 6);
    parts.where = fill.mid(where + 7, group - where - 7);
    parts.groups = splitList(fill.mid(group + 10));
    if (parts.items.size() != parts.columns.size() || parts.groups.size() >= parts.items.size())
        return std::nullopt;
    for (qsizetype i = 0; i < parts.groups.size(); ++i) {
        QString grouped = parts.groups.at(i);
        if (grouped.endsWith(Nocase))
            grouped.chop(Nocase.size());
        if (grouped != parts.items.at(i))
            return std::nullopt;
    }
    return parts;
}

struct Index
{
    QString name;
    QStringList columns;    // its key columns; empty when it keys an expression
    QStringList collations; // of each key column
    QStringList fields;     // the column of each field of its records ("rowid": the row id)
    QString where;          // of a partial index
};

struct Table
{
    QString name;
    bool withoutRowId = false;
    QStringList identity; // "rowid", or the columns of the primary key in order
    QStringList fields;   // kept without row ids: the column of each field of its records
    QList<Index> indexes;
    QList<qsizetype> trees;     // its b-tree and those of its indexes (BTree)
    QList<qsizetype> treeIndex; // for each tree: its index in indexes, -1 for the table
};

struct ForeignKey
{
    QString child;
    QString column; // of the child
    QString parent;
    QString key; // of the parent ("rowid" for its primary key of a row id)
};

// One look at the file read with the log; the first fault found is kept.
class Look
{
public:
    Look(QSqlDatabase db, const QString &realPath, const LogPages &log)
        : mDb(db), mPath(realPath), mLog(log), mPages(realPath, log)
    {
    }
    ~Look();
    LogCheck run();

private:
    bool select(QSqlDatabase db, const QString &sql, const QVariantList &params,
                QList<QVariantList> *rows, bool quiet = false);
    bool count(QSqlDatabase db, const QString &sql, qint64 *number, bool quiet = false);
    QSqlDatabase alone();
    bool readSchema();
    bool identities(const Table &table, QList<Identity> *found, bool *decoded);
    QString identityValues(const Table &table, const QString &alias) const;
    QString rowsAmong(const Table &table) const;
    bool checkCounts(const Table &table);
    bool checkEntries(const Table &table, const QList<Identity> &rows);
    bool checkParents(const Table &table, const QList<Identity> &rows);
    bool checkChildren(const Table &table, const QList<Identity> &rows);
    bool checkTotals(const Table &table, const Fill &fill, const QString &lines,
                     const QList<Identity> &rows, const QHash<QString, QList<Identity>> &changed);
    bool damaged(const QString &what)
    {
        if (mDamage.isEmpty())
            mDamage = what;
        return false;
    }
    void failed(const QString &text)
    {
        if (looksDamaged(text))
            damaged(text);
        else if (mFailure.isEmpty())
            mFailure = text;
    }

    QSqlDatabase mDb;
    QString mPath;
    const LogPages &mLog;
    DataFilePages mPages;
    QString mAloneName;
    QList<BTree> mTrees;
    QStringList mTreeTable; // the table of each tree
    QHash<QString, Table> mTables;
    QList<ForeignKey> mForeignKeys;
    QString mDamage;
    QString mFailure;
};

Look::~Look()
{
    if (mAloneName.isEmpty())
        return;
    QSqlDatabase::database(mAloneName, false).close();
    QSqlDatabase::removeDatabase(mAloneName);
}

// The rows of a statement; false when it failed (the failure noted, unless quiet: a statement
// on the file alone, which may lack what the log adds, tells no failure).
bool Look::select(QSqlDatabase db, const QString &sql, const QVariantList &params,
                  QList<QVariantList> *rows, bool quiet)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ran = query.prepare(sql);
    for (const QVariant &param : params)
        query.addBindValue(param);
    ran = ran && query.exec();
    while (ran && query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows->append(row);
    }
    if (ran && !query.lastError().isValid())
        return true;
    if (quiet)
        return false;
    const QString text = query.lastError().text().trimmed();
    failed(text.isEmpty() ? QStringLiteral("Unknown database error.") : text);
    return false;
}

// The number a counting statement gives; false when it failed (noted unless quiet).
bool Look::count(QSqlDatabase db, const QString &sql, qint64 *number, bool quiet)
{
    QList<QVariantList> rows;
    if (!select(db, sql, {}, &rows, quiet) || rows.isEmpty())
        return false;
    *number = rows.first().value(0).toLongLong();
    return true;
}

// The file as it lies, without the log: what shows a fault that the log did not make.
QSqlDatabase Look::alone()
{
    if (mAloneName.isEmpty()) {
        mAloneName = uniqueName();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mAloneName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:")
                           + QString::fromLatin1(QUrl::toPercentEncoding(mPath, "/"))
                           + QStringLiteral("?immutable=1"));
        db.open();
    }
    return QSqlDatabase::database(mAloneName, false);
}

bool Look::readSchema()
{
    QList<QVariantList> objects;
    if (!select(mDb,
                QStringLiteral("SELECT m.type, m.name, m.tbl_name, m.rootpage, m.sql, "
                               "IFNULL(l.wr, 0) FROM sqlite_master AS m LEFT JOIN "
                               "pragma_table_list AS l ON l.schema = 'main' AND l.name = m.name "
                               "WHERE m.type IN ('table', 'index') AND m.rootpage > 0"),
                {}, &objects))
        return false;
    mTrees.append({1, false, {}, {}});
    mTreeTable << QStringLiteral("sqlite_master");
    for (const QVariantList &object : objects) {
        const bool isTable = object.at(0).toString() == u"table";
        const QString tableName = object.at(2).toString();
        Table &table = mTables[tableName];
        table.name = tableName;
        table.trees.append(mTrees.size());
        if (isTable) {
            table.withoutRowId = object.at(5).toInt() != 0;
            table.treeIndex.append(-1);
        } else {
            Index index;
            index.name = object.at(1).toString();
            const QString sql = object.at(4).toString();
            const qsizetype where =
                sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
            if (where >= 0)
                index.where = sql.mid(where + 7);
            table.treeIndex.append(table.indexes.size());
            table.indexes.append(index);
        }
        mTrees.append(
            {quint32(object.at(3).toLongLong()), !isTable || object.at(5).toInt() != 0, {}, {}});
        mTreeTable << tableName;
    }

    for (Table &table : mTables) {
        QList<QVariantList> rows;
        if (!table.withoutRowId) {
            table.identity = {QStringLiteral("rowid")};
        } else {
            if (!select(mDb,
                        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 "
                                       "ORDER BY pk"),
                        {table.name}, &rows))
                return false;
            for (const QVariantList &row : rows)
                table.identity << row.at(0).toString();
            rows.clear();
            if (!select(mDb,
                        QStringLiteral("SELECT x.name FROM pragma_index_list(?) AS l, "
                                       "pragma_index_xinfo(l.name) AS x WHERE l.origin = 'pk' "
                                       "ORDER BY x.seqno"),
                        {table.name}, &rows))
                return false;
            for (const QVariantList &row : rows)
                table.fields << row.at(0).toString();
        }
        for (Index &index : table.indexes) {
            rows.clear();
            if (!select(mDb,
                        QStringLiteral("SELECT cid, name, coll, key FROM pragma_index_xinfo(?) "
                                       "ORDER BY seqno"),
                        {index.name}, &rows))
                return false;
            bool expression = false;
            for (const QVariantList &row : rows) {
                const int column = row.at(0).toInt();
                expression = expression || column == -2;
                const QString name = column == -1 ? QStringLiteral("rowid") : row.at(1).toString();
                index.fields << name;
                if (row.at(3).toInt() == 1) {
                    index.columns << name;
                    index.collations << row.at(2).toString();
                }
            }
            if (expression)
                index.columns.clear();
        }
        rows.clear();
        if (!select(mDb,
                    QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM "
                                   "pragma_foreign_key_list(?) ORDER BY id, seq"),
                    {table.name}, &rows))
            return false;
        QHash<int, int> columnsOf;
        for (const QVariantList &row : rows)
            ++columnsOf[row.at(0).toInt()];
        for (const QVariantList &row : rows) {
            if (columnsOf.value(row.at(0).toInt()) != 1)
                continue; // keys of several columns: the program has none
            const QString key = row.at(3).isNull() ? QStringLiteral("rowid") : row.at(3).toString();
            mForeignKeys.append({table.name, row.at(2).toString(), row.at(1).toString(), key});
        }
    }
    return true;
}

// The rows the log changed on the leaves of the table's trees that it holds: those of a cell that
// the file's page does not hold as the log's does, or the other way round (an entry of an index
// names its row). Their identities. *decoded false when such a cell's record spills over its
// page, and so cannot be read here.
bool Look::identities(const Table &table, QList<Identity> *found, bool *decoded)
{
    QSet<QString> seen;
    *decoded = true;
    const auto add = [&](const BTree &tree, const QList<qsizetype> &positions,
                         const LeafCell &cell) {
        Identity identity;
        if (!tree.indexKind) {
            identity << cell.rowId;
        } else {
            for (const qsizetype at : positions) {
                if (at < 0 || at >= cell.fields.size()) {
                    *decoded = false;
                    return;
                }
                identity << cell.fields.at(at);
            }
        }
        for (const QVariant &value : identity)
            if (value.typeId() == QMetaType::QByteArray)
                *decoded = false;
        const QString key = json({identity});
        if (!seen.contains(key)) {
            seen.insert(key);
            found->append(identity);
        }
    };
    for (qsizetype t = 0; t < table.trees.size(); ++t) {
        const BTree &tree = mTrees.at(table.trees.at(t));
        const qsizetype indexAt = table.treeIndex.at(t);
        const QStringList &fields = indexAt < 0 ? table.fields : table.indexes.at(indexAt).fields;
        QList<qsizetype> positions;
        for (const QString &column : table.identity)
            positions << fields.indexOf(column);
        for (const quint32 leaf : tree.leaves) {
            if (!mPages.inLog(leaf))
                continue;
            std::optional<QList<LeafCell>> cells[2];
            for (const bool withLog : {true, false}) {
                if (!withLog && leaf > mPages.pageCount(false))
                    continue;
                const QByteArray page = mPages.page(leaf, withLog);
                if (page.isEmpty()) {
                    failed(mPages.error());
                    return false;
                }
                // The file's page may have been another tree's, or free, before the log.
                cells[withLog ? 0 : 1] = leafCells(page, leaf, tree.indexKind, mPages.usableSize());
            }
            if (!cells[0]) {
                *decoded = false;
                continue;
            }
            QHash<QByteArray, const LeafCell *> before;
            if (cells[1])
                for (const LeafCell &cell : *cells[1])
                    before.insert(cell.bytes, &cell);
            for (const LeafCell &cell : *cells[0]) {
                // A record spilling onto a page the log holds may have changed there alone.
                bool spillChanged = false;
                if (cell.overflow != 0)
                    for (const quint32 spill : overflowChain(mPages, cell.overflow))
                        spillChanged = spillChanged || mPages.inLog(spill);
                if (before.remove(cell.bytes) == 0 || spillChanged)
                    add(tree, positions, cell);
            }
            for (const LeafCell *cell : std::as_const(before))
                add(tree, positions, *cell);
        }
    }
    return true;
}

// The columns of the identity of a row of `alias`, in order.
QString Look::identityValues(const Table &table, const QString &alias) const
{
    QStringList columns;
    for (const QString &column : table.identity)
        columns << alias + u'.' + (column == u"rowid" ? column : quoted(column));
    return columns.join(QStringLiteral(", "));
}

// The rows of the table (as "t") whose identities are bound as JSON (the statement's first
// parameter), each found by its key.
QString Look::rowsAmong(const Table &table) const
{
    QStringList keys;
    QStringList same;
    for (qsizetype i = 0; i < table.identity.size(); ++i) {
        const QString &column = table.identity.at(i);
        keys << QStringLiteral("json_extract(value, '$[%1]') AS identity%1").arg(i);
        same << QStringLiteral("t.%1 = identities.identity%2")
                    .arg(column == u"rowid" ? column : quoted(column))
                    .arg(i);
    }
    return QStringLiteral("(SELECT %1 FROM json_each(?)) AS identities CROSS JOIN %2 AS t ON %3")
        .arg(keys.join(QStringLiteral(", ")), quoted(table.name),
             same.join(QStringLiteral(" AND ")));
}

// Each index holds as many entries as its table has rows (a partial index: rows it covers), or
// differs from it as much as in the file alone.
bool Look::checkCounts(const Table &table)
{
    std::optional<qint64> allRows;
    for (const Index &index : table.indexes) {
        const QString where =
            index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where;
        const QString rowsSql =
            QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED%2").arg(quoted(table.name), where);
        const QString entriesSql = QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2%3")
                                       .arg(quoted(table.name), quoted(index.name), where);
        qint64 rows = 0;
        qint64 entries = 0;
        if (where.isEmpty() && allRows)
            rows = *allRows;
        else if (!count(mDb, rowsSql, &rows))
            return false;
        if (where.isEmpty())
            allRows = rows;
        if (!count(mDb, entriesSql, &entries))
            return false;
        if (rows == entries)
            continue;
        qint64 rowsBefore = 0;
        qint64 entriesBefore = 0;
        if (!count(alone(), rowsSql, &rowsBefore, true)
            || !count(alone(), entriesSql, &entriesBefore, true)
            || rowsBefore - entriesBefore != rows - entries)
            return damaged(QStringLiteral("the index %1 holds %2 entries, its table %3 %4 rows.")
                               .arg(index.name)
                               .arg(entries)
                               .arg(table.name)
                               .arg(rows));
    }
    return true;
}

// Each of the rows has its entry in every index of its table, unless it lacks it in the file
// alone too.
bool Look::checkEntries(const Table &table, const QList<Identity> &rows)
{
    for (const Index &index : table.indexes) {
        if (index.columns.isEmpty())
            continue;
        QStringList same;
        for (qsizetype i = 0; i < index.columns.size(); ++i) {
            const QString column =
                index.columns.at(i) == u"rowid" ? index.columns.at(i) : quoted(index.columns.at(i));
            same << QStringLiteral("x.%1 IS t.%1 COLLATE %2").arg(column, index.collations.at(i));
        }
        for (const QString &column : table.identity) {
            const QString name = column == u"rowid" ? column : quoted(column);
            same << QStringLiteral("x.%1 IS t.%1").arg(name);
        }
        const QString covered =
            index.where.isEmpty() ? QString() : QStringLiteral(" AND (") + index.where + u')';
        const QString sql =
            QStringLiteral("SELECT json_array(%1) FROM %3 WHERE 1%4 AND NOT EXISTS (SELECT 1 "
                           "FROM %2 AS x INDEXED BY %5 WHERE %6%4)")
                .arg(identityValues(table, QStringLiteral("t")), quoted(table.name),
                     rowsAmong(table), covered, quoted(index.name),
                     same.join(QStringLiteral(" AND ")));
        QList<QVariantList> missing;
        if (!select(mDb, sql, {json(rows)}, &missing))
            return false;
        if (missing.isEmpty())
            continue;
        QList<Identity> lacking;
        for (const QVariantList &row : missing)
            lacking
                << QJsonDocument::fromJson(row.at(0).toString().toUtf8()).array().toVariantList();
        QList<QVariantList> missingBefore;
        select(alone(), sql, {json(lacking)}, &missingBefore, true);
        if (missingBefore.size() < missing.size())
            return damaged(QStringLiteral("a row of %1 (%2) has no entry in its index %3.")
                               .arg(table.name, missing.first().at(0).toString(), index.name));
    }
    return true;
}

// Each of the rows names a row that is there where a foreign key names one, unless it names none
// in the file alone too.
bool Look::checkParents(const Table &table, const QList<Identity> &rows)
{
    for (const ForeignKey &key : mForeignKeys) {
        if (key.child != table.name)
            continue;
        const QString parentKey = key.key == u"rowid" ? key.key : quoted(key.key);
        const QString sql =
            QStringLiteral("SELECT count(*) FROM %1 WHERE t.%2 IS NOT NULL AND NOT "
                           "EXISTS (SELECT 1 FROM %3 AS p WHERE p.%4 = t.%2)")
                .arg(rowsAmong(table), quoted(key.column), quoted(key.parent), parentKey);
        QList<QVariantList> orphans;
        if (!select(mDb, sql, {json(rows)}, &orphans))
            return false;
        const qint64 withLog = orphans.value(0).value(0).toLongLong();
        if (withLog == 0)
            continue;
        QList<QVariantList> before;
        select(alone(), sql, {json(rows)}, &before, true);
        if (before.value(0).value(0).toLongLong() < withLog)
            return damaged(QStringLiteral("%1 rows of %2 name a row of %3 that is not there.")
                               .arg(withLog)
                               .arg(table.name, key.parent));
    }
    return true;
}

// No row that the file held among the rows, and that is gone read with the log, leaves a row
// that names it.
bool Look::checkChildren(const Table &table, const QList<Identity> &rows)
{
    for (const ForeignKey &key : mForeignKeys) {
        if (key.parent != table.name)
            continue;
        const QString parentKey = key.key == u"rowid" ? key.key : quoted(key.key);
        QList<QVariantList> keys;
        select(alone(), QStringLiteral("SELECT t.%1 FROM %2").arg(parentKey, rowsAmong(table)),
               {json(rows)}, &keys, true);
        if (keys.isEmpty())
            continue;
        QJsonArray values;
        for (const QVariantList &row : keys)
            values.append(QJsonValue::fromVariant(row.at(0)));
        QList<QVariantList> orphans;
        if (!select(mDb,
                    QStringLiteral("SELECT count(*) FROM %1 AS c WHERE c.%2 IN (SELECT value FROM "
                                   "json_each(?)) AND NOT EXISTS (SELECT 1 FROM %3 AS p WHERE "
                                   "p.%4 = c.%2)")
                        .arg(quoted(key.child), quoted(key.column), quoted(table.name), parentKey),
                    {QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact))},
                    &orphans))
            return false;
        if (orphans.value(0).value(0).toLongLong() > 0)
            return damaged(QStringLiteral("%1 rows of %2 name a row of %3 that is gone.")
                               .arg(orphans.value(0).value(0).toLongLong())
                               .arg(key.child, table.name));
    }
    return true;
}

// The figures of a kept total by key (its texts folded to lower case, as the program's keys are
// kept), those of rows with the same key added up.
using Figures = QHash<QString, QVariantList>;

QString keyName(const QVariantList &key)
{
    QVariantList folded;
    for (const QVariant &value : key)
        folded << (value.typeId() == QMetaType::QString ? QVariant(value.toString().toLower())
                                                        : value);
    return json({folded});
}

void addFigures(Figures *figures, const QVariantList &key, const QVariantList &values)
{
    QVariantList &sum = (*figures)[keyName(key)];
    if (sum.isEmpty()) {
        sum = values;
        return;
    }
    for (qsizetype i = 0; i < values.size() && i < sum.size(); ++i)
        if (values.at(i).typeId() != QMetaType::QString && sum.at(i).typeId() != QMetaType::QString)
            sum[i] = sum.at(i).toDouble() + values.at(i).toDouble();
}

// A kept total changes by what its lines change by: for each key of a kept total that the log
// changed, or of the lines it changed (their own rows, or the rows they are read with: a header,
// an account), the total read with the log less the total in the file alone equals the lines'
// share read with the log less their share in the file alone. So it holds for a log that the
// program wrote, whatever the totals held before; a total on a page of the log that holds
// changes the log does not make (a copy's older lines under a later total) does not add up.
bool Look::checkTotals(const Table &table, const Fill &fill, const QString &lines,
                       const QList<Identity> &rows, const QHash<QString, QList<Identity>> &changed)
{
    const qsizetype keySize = fill.groups.size();
    const QStringList keyColumns = fill.columns.mid(0, keySize);

    // The lines the log changed, or whose header (or any row they are read with) it changed: by
    // the aliases of the fill's tables, those the log changed rows of.
    QString lineAlias;
    QStringList affected;
    QVariantList affectedRows;
    static const QRegularExpression Named(QStringLiteral("(\\w+) AS (\\w+)"));
    for (auto match = Named.globalMatch(fill.from); match.hasNext();) {
        const QRegularExpressionMatch named = match.next();
        const QString source = named.captured(1);
        if (!mTables.contains(source) || mTables.value(source).withoutRowId)
            return true; // read with rows that have no row id: not told here
        if (source == lines)
            lineAlias = named.captured(2);
        const QList<Identity> rowsChanged = changed.value(source);
        if (rowsChanged.isEmpty())
            continue;
        affected << named.captured(2)
                        + QStringLiteral(".rowid IN (SELECT json_extract(value, '$[0]') FROM "
                                         "json_each(?))");
        affectedRows << json(rowsChanged);
    }
    if (lineAlias.isEmpty())
        return true;
    for (QString &rowsOf : affected)
        rowsOf =
            QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3").arg(lineAlias, fill.from, rowsOf);

    // A key column kept without NULL takes its default where the lines have none.
    QVariantList keyDefaults;
    for (const QString &column : keyColumns) {
        QList<QVariantList> declared;
        if (!select(mDb,
                    QStringLiteral("SELECT \"notnull\", dflt_value FROM pragma_table_info(?) WHERE "
                                   "name = ?"),
                    {table.name, column}, &declared))
            return false;
        QVariant fallback;
        if (!declared.isEmpty() && declared.first().at(0).toInt() == 1
            && !declared.first().at(1).isNull()) {
            QList<QVariantList> value;
            if (!select(mDb, QStringLiteral("SELECT ") + declared.first().at(1).toString(), {},
                        &value))
                return false;
            fallback = value.value(0).value(0);
        }
        keyDefaults << fallback;
    }

    Figures stored[2];
    Figures shares[2];
    QHash<QString, QVariantList> keyOf; // the keys to weigh, by name
    const auto noteKey = [&keyOf](const QVariantList &key) {
        const QString name = keyName(key);
        if (!keyOf.contains(name))
            keyOf.insert(name, key);
    };
    QStringList columns;
    for (const QString &column : fill.columns)
        columns << QStringLiteral("t.") + quoted(column);
    const QString changedRows = QStringLiteral("SELECT %1 FROM %2")
                                    .arg(columns.join(QStringLiteral(", ")), rowsAmong(table));
    for (const bool withLog : {true, false}) {
        QList<QVariantList> read;
        if (!select(withLog ? mDb : alone(), changedRows, {json(rows)}, &read, !withLog) && withLog)
            return false;
        for (const QVariantList &row : read)
            noteKey(row.mid(0, keySize));
    }
    if (!affected.isEmpty()) {
        const QString share =
            QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4.rowid IN (%5) GROUP BY %6")
                .arg(fill.items.join(QStringLiteral(", ")), fill.from, fill.where, lineAlias,
                     affected.join(QStringLiteral(" UNION ")),
                     fill.groups.join(QStringLiteral(", ")));
        for (const bool withLog : {true, false}) {
            QList<QVariantList> read;
            if (!select(withLog ? mDb : alone(), share, affectedRows, &read, !withLog)) {
                if (withLog)
                    return false;
                return true; // the file alone cannot tell: nothing to weigh against
            }
            for (const QVariantList &row : read) {
                QVariantList key = row.mid(0, keySize);
                for (qsizetype i = 0; i < keySize; ++i)
                    if (key.at(i).isNull() && keyDefaults.at(i).isValid())
                        key[i] = keyDefaults.at(i);
                noteKey(key);
                addFigures(&shares[withLog ? 0 : 1], key, row.mid(keySize));
            }
        }
    }
    if (keyOf.isEmpty())
        return true;

    // Every row of the kept total under those keys, read with the log and in the file alone.
    QStringList keyItems;
    QStringList sameKey;
    for (qsizetype i = 0; i < keySize; ++i) {
        keyItems << QStringLiteral("json_extract(value, '$[%1]') AS key%1").arg(i);
        sameKey << QStringLiteral("t.%1 IS keys.key%2").arg(quoted(keyColumns.at(i))).arg(i);
    }
    const QString byKey =
        QStringLiteral("SELECT %1 FROM (SELECT %2 FROM json_each(?)) AS keys CROSS JOIN %3 AS t "
                       "ON %4")
            .arg(columns.join(QStringLiteral(", ")), keyItems.join(QStringLiteral(", ")),
                 quoted(table.name), sameKey.join(QStringLiteral(" AND ")));
    for (const bool withLog : {true, false}) {
        QList<QVariantList> read;
        if (!select(withLog ? mDb : alone(), byKey, {json(keyOf.values())}, &read, !withLog)) {
            if (withLog)
                return false;
            return true;
        }
        for (const QVariantList &row : read)
            addFigures(&stored[withLog ? 0 : 1], row.mid(0, keySize), row.mid(keySize));
    }

    // A column that adds its lines up (a sum or a count) changes by what they change by; any
    // other is a copy of the lines' header, the same for every line of its key; a least or
    // greatest value cannot be told from the lines the log changed.
    static const QRegularExpression Adds(QStringLiteral("\\b(TOTAL|SUM|COUNT)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression Picks(QStringLiteral("\\b(MIN|MAX|GROUP_CONCAT)\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto same = [](const QVariant &a, const QVariant &b) {
        const bool numbers = a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString
                             && a.isValid() && b.isValid() && !a.isNull() && !b.isNull();
        if (numbers)
            return std::fabs(a.toDouble() - b.toDouble()) <= TotalsTolerance;
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    };
    const qsizetype valueCount = fill.columns.size() - keySize;
    QStringList suspects;
    for (const QString &key : keyOf.keys()) {
        const QVariantList storedNow = stored[0].value(key);
        const QVariantList storedThen = stored[1].value(key);
        const QVariantList shareNow = shares[0].value(key);
        const QVariantList shareThen = shares[1].value(key);
        for (qsizetype i = 0; i < valueCount; ++i) {
            const QString &item = fill.items.at(keySize + i);
            if (item.contains(Picks))
                continue;
            const QVariant now = storedNow.value(i);
            const QVariant then = storedThen.value(i);
            bool holds = true;
            if (!item.contains(Adds)) {
                // As the lines the log changed have it, or, where none of them counts now, as
                // it was.
                holds = !shareNow.isEmpty() ? same(shareNow.at(i), now)
                                            : storedNow.isEmpty() || same(now, then);
            } else {
                const double storedChange = now.toDouble() - then.toDouble();
                const double linesChange =
                    shareNow.value(i).toDouble() - shareThen.value(i).toDouble();
                holds = std::fabs(storedChange - linesChange) <= TotalsTolerance;
            }
            if (!holds) {
                suspects << key;
                break;
            }
        }
    }
    if (suspects.isEmpty())
        return true;

    // A file whose log's copier was held back by a reader holds pages of two moments, and the
    // changes read against it do not tell: a total that seems not to change by its lines' change
    // is weighed against all its lines, read with the log. It is damage where its lines do not
    // give it with the log, yet did in the file alone (where they did not, the fault is older).
    const auto agrees = [&](QSqlDatabase db, bool quiet, const QVariantList &key,
                            const QVariantList &storedRow) -> int {
        QStringList conditions;
        QVariantList params;
        QStringList groups;
        for (qsizetype i = 0; i < keySize; ++i) {
            QString group = fill.groups.at(i);
            const bool nocase = group.endsWith(QLatin1String(" COLLATE NOCASE"))
                                || key.at(i).typeId() == QMetaType::QString;
            if (group.endsWith(QLatin1String(" COLLATE NOCASE")))
                group.chop(15);
            QString condition =
                QStringLiteral("(%1) IS ?%2")
                    .arg(group, nocase ? QStringLiteral(" COLLATE NOCASE") : QString());
            if (keyDefaults.at(i).isValid() && same(key.at(i), keyDefaults.at(i)))
                condition = QStringLiteral("(%1 OR (%2) IS NULL)").arg(condition, group);
            conditions << condition;
            params << key.at(i);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4 GROUP BY %5")
                                .arg(fill.items.join(QStringLiteral(", ")), fill.from, fill.where,
                                     conditions.join(QStringLiteral(" AND ")),
                                     fill.groups.join(QStringLiteral(", ")));
        QList<QVariantList> read;
        if (!select(db, sql, params, &read, quiet))
            return -1;
        Figures all;
        for (const QVariantList &row : read)
            addFigures(&all, {}, row.mid(keySize));
        const QVariantList given = all.value(json({QVariantList{}}));
        for (qsizetype i = 0; i < valueCount; ++i) {
            const QString &item = fill.items.at(keySize + i);
            if (item.contains(Picks))
                continue;
            if (item.contains(Adds)) {
                const double kept = storedRow.value(i).toDouble();
                const double lines = given.value(i).toDouble();
                if (std::fabs(kept - lines) > std::max(TotalsTolerance, std::fabs(lines) * 1e-9))
                    return 0;
            } else if (!given.isEmpty() && !storedRow.isEmpty()
                       && !same(given.at(i), storedRow.at(i))) {
                return 0;
            }
        }
        return 1;
    };
    for (const QString &key : std::as_const(suspects)) {
        const int withLog = agrees(mDb, false, keyOf.value(key), stored[0].value(key));
        if (withLog < 0)
            return false;
        if (withLog == 1 || agrees(alone(), true, keyOf.value(key), stored[1].value(key)) != 1)
            continue;
        return damaged(QStringLiteral("a kept total of %1 (%2) does not add up to its lines.")
                           .arg(table.name, key));
    }
    return true;
}

LogCheck Look::run()
{
    QString error;
    QString damage;
    const auto outcome = [this] {
        if (!mDamage.isEmpty())
            return LogCheck{LogCheck::Outcome::Damaged, mDamage};
        if (!mFailure.isEmpty())
            return LogCheck{LogCheck::Outcome::Failed, mFailure};
        return LogCheck{LogCheck::Outcome::Whole, {}};
    };
    if (!mPages.open(&error))
        return {LogCheck::Outcome::Failed, error};
    if (!readSchema())
        return outcome();
    QSet<quint32> freePages;
    if (!mapTrees(mPages, &mTrees, &freePages, &damage, &error))
        return damage.isEmpty() ? LogCheck{LogCheck::Outcome::Failed, error}
                                : LogCheck{LogCheck::Outcome::Damaged, damage};

    // The tables whose trees hold a page of the log. A page of the log in no tree and not free
    // holds part of a record too long for its page, which a leaf the log holds names; a page that
    // none names has the whole file read with the log.
    QSet<QString> touched;
    bool spilled = false;
    QHash<quint32, qsizetype> treeOf;
    for (qsizetype t = 0; t < mTrees.size(); ++t)
        for (const quint32 page : mTrees.at(t).pages)
            treeOf.insert(page, t);
    for (qsizetype t = 0; t < mTrees.size(); ++t) {
        const BTree &tree = mTrees.at(t);
        for (const quint32 leaf : tree.leaves) {
            if (!mPages.inLog(leaf))
                continue;
            const QByteArray page = mPages.page(leaf, true);
            const auto cells = leafCells(page, leaf, tree.indexKind, mPages.usableSize());
            if (!cells)
                continue;
            for (const LeafCell &cell : *cells)
                if (cell.overflow != 0)
                    for (const quint32 spill : overflowChain(mPages, cell.overflow))
                        if (!treeOf.contains(spill))
                            treeOf.insert(spill, t);
        }
    }
    for (auto it = mLog.latestCopy.keyBegin(); it != mLog.latestCopy.keyEnd(); ++it) {
        if (const auto tree = treeOf.constFind(*it); tree != treeOf.cend())
            touched.insert(mTreeTable.at(*tree));
        else if (!freePages.contains(*it))
            spilled = true;
    }
    QList<QVariantList> result;
    if (spilled) {
        if (!select(mDb, QStringLiteral("PRAGMA quick_check(1)"), {}, &result))
            return outcome();
        if (result.value(0).value(0).toString() != u"ok")
            return {LogCheck::Outcome::Damaged, result.value(0).value(0).toString()};
    }

    // Each table the log touches, whole in itself; the rows the log changed in it.
    QHash<QString, QList<Identity>> changed;
    QSet<QString> unread;
    for (const QString &name : std::as_const(touched)) {
        if (!mTables.contains(name))
            continue; // the schema's own table: its pages made whole trees
        const Table &table = mTables.value(name);
        result.clear();
        if (!select(mDb, QStringLiteral("PRAGMA quick_check(%1)").arg(quoted(name)), {}, &result))
            return outcome();
        if (result.value(0).value(0).toString() != u"ok")
            return {LogCheck::Outcome::Damaged, result.value(0).value(0).toString()};
        QList<Identity> rows;
        bool decoded = true;
        if (!identities(table, &rows, &decoded) || !checkCounts(table))
            return outcome();
        if (decoded) {
            changed.insert(name, rows);
            continue;
        }
        // A record too long for its page: the engine compares the whole table with its indexes.
        unread.insert(name);
        result.clear();
        const QString sql = QStringLiteral("PRAGMA integrity_check(%1)").arg(quoted(name));
        if (!select(mDb, sql, {}, &result))
            return outcome();
        if (result.value(0).value(0).toString() != u"ok")
            return {LogCheck::Outcome::Damaged, result.value(0).value(0).toString()};
    }
    // The changed rows in every index, with the rows they name and the rows that name them.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const Table &table = mTables.value(it.key());
        if (!it.value().isEmpty()
            && (!checkEntries(table, it.value()) || !checkParents(table, it.value())
                || !checkChildren(table, it.value())))
            return outcome();
    }
    // The kept totals, against what their lines changed by.
    for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
        const std::optional<Fill> fill = takeApart(derived.fillSql);
        if (!fill || !mTables.contains(derived.table) || unread.contains(derived.table))
            continue;
        bool readable = true;
        bool linesChanged = false;
        for (const QString &source : mTables.keys()) {
            if (!fill->from.contains(source + QStringLiteral(" AS ")))
                continue;
            readable = readable && !unread.contains(source);
            linesChanged = linesChanged || !changed.value(source).isEmpty();
        }
        const QList<Identity> rows = changed.value(derived.table);
        if (readable && !derived.lineTables.isEmpty() && (linesChanged || !rows.isEmpty())
            && !checkTotals(mTables.value(derived.table), *fill, derived.lineTables.first(), rows,
                            changed))
            return outcome();
    }
    return outcome();
}

} // namespace

LogCheck checkReadWithLog(QSqlDatabase db, const QString &realPath, const LogPages &log)
{
    Look look(db, realPath, log);
    return look.run();
}

} // namespace meridex

/*
 * Writes and re-dates the fixed documents of a financial year in the Transactions and
 * SubTransactions tables. Both ways share one builder, which makes a complete header row as values
 * in the order of the schema's header columns: a new document inserts that row whole, a stored one
 * is updated with it less the creator's two values. Rewriting looks up the stored documents by
 * year and kind, openings also by company, updates those it finds and inserts the missing ones.
 * The first failure ends the work and leaves the rows already written to the caller's transaction.
 */
#include "platform/db/yeardocuments.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "platform/db/datafilefailure.h"
#include "platform/db/execcounted.h"
#include "platform/db/insertrow.h"
#include "platform/db/schema.h"
#include "base/sqltext.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace meridex {

namespace {

const QStringList &headerColumns()
{
    return Schema::documentHeaderColumns();
}

// A posted, empty header of one of the year's fixed documents.
QVariantList fixedHeader(int tranType, const QString &description, const QDate &date, int fyid,
                         int companyId, int userId, const QDateTime &now)
{
    const QString empty = QLatin1String("");
    // Values go by position: 13 here, 12 texts, 10 numbers and 12 at the end make 47, which must
    // match headerColumns() in count and order. A column added to or moved in the schema's list
    // needs the same change here, or later values land in the wrong columns.
    QVariantList values{1,     1,     sqlDate(date), empty, 0, description, tranType, empty,
                        empty, empty, empty,         0,     0};
    for (int i = 0; i < 12; ++i)
        values << empty; // text1 .. text12
    for (int i = 0; i < 10; ++i)
        values << 0.0; // Numeric1 .. Balance
    values << empty << 0 << 0 << fyid << companyId << userId << sqlDateTime(now) << userId
           << sqlDateTime(now) << 1 << 0 << 0;
    return values;
}

// The header columns an edit writes: all but the creator's two.
QStringList updateColumns()
{
    QStringList columns = headerColumns();
    columns.removeAll(QStringLiteral("UserAdded"));
    columns.removeAll(QStringLiteral("TimeAdded"));
    return columns;
}

// Drops from a full header row the two values whose columns updateColumns() leaves out, so that
// columns and values still pair up.
QVariantList updateValues(QVariantList values)
{
    const int timeAdded = int(headerColumns().indexOf(QStringLiteral("TimeAdded")));
    // The later position goes first, so that the earlier one has not shifted when it is removed.
    // This counts on UserAdded standing directly before TimeAdded in the header columns.
    values.removeAt(timeAdded);
    values.removeAt(timeAdded - 1); // UserAdded
    return values;
}

// Runs sql (which returns TranNo values) and collects them.
bool tranNos(QSqlDatabase db, const QString &sql, const QVariantList &params, QList<qint64> *keys,
             QString *error)
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &param : params)
        query.addBindValue(param);
    if (!query.exec()) {
        if (error)
            *error = engineFailure(query.lastError(), db.databaseName());
        return false;
    }
    while (query.next())
        keys->append(query.value(0).toLongLong());
    return true;
}

// Takes a full header row as fixedHeader() builds it and overwrites every column but the creator's
// two, whatever the document held before.
bool updateHeader(QSqlDatabase db, qint64 tranNo, const QVariantList &values, QString *error)
{
    QStringList assignments;
    for (const QString &column : updateColumns())
        assignments << quoteIdentifier(column) + QStringLiteral(" = ?");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE Transactions SET ")
                  + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE TranNo = ?"));
    for (const QVariant &value : updateValues(values))
        query.addBindValue(value);
    query.addBindValue(tranNo);
    QString failure;
    if (!execCounted(query, &failure)) {
        if (error)
            *error = engineFailure(failure, db.databaseName());
        return false;
    }
    return true;
}

bool insertClosingDocument(QSqlDatabase db, int fyid, const QDate &end, int userId,
                           const QDateTime &now, QString *error)
{
    // The header goes in first, since both lines need the TranNo it returns. The && below keeps
    // the second line from being tried when the first fails.
    qint64 closingTranNo = 0;
    if (!insertRow(db, QStringLiteral("Transactions"), headerColumns(),
                   fixedHeader(DocKind::ClosingStock, QStringLiteral("Closing Balance"), end, fyid,
                               1, userId, now),
                   error, &closingTranNo))
        return false;

    const QString closingInventory = QStringLiteral("Closing Inventory");
    const QString closingBalance = QStringLiteral("Closing Balance");
    return insertRow(db, QStringLiteral("SubTransactions"),
                     {"TranNo", "AccCode", "AccName", "Desc", "Debit"},
                     {closingTranNo, SystemAccount::ClosingInventory, closingInventory,
                      closingBalance, 0.0},
                     error)
           && insertRow(db, QStringLiteral("SubTransactions"),
                        {"TranNo", "AccCode", "AccName", "Desc", "Credit"},
                        {closingTranNo, SystemAccount::ClosingInventoryCredit, closingInventory,
                         closingBalance, 0.0},
                        error);
}

} // namespace

bool rewriteYearDocuments(QSqlDatabase db, int fyid, const QDate &start, const QDate &end,
                          int userId, const QDateTime &now, QString *error)
{
    // The same five companies as in insertYearDocuments(); the two loops must change together.
    for (int company = 1; company <= 5; ++company) {
        QList<qint64> openings;
        if (!tranNos(db,
                     QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND "
                                    "TranType = ? AND CompanyID = ? ORDER BY TranNo"),
                     {fyid, DocKind::OpeningBalance, company}, &openings, error))
            return false;
        // A company without an opening gets one here; openings stays empty, so the loop below does
        // not touch the new document.
        if (openings.isEmpty()
            && !insertOpeningDocument(db, fyid, company, start, userId, now, error))
            return false;
        // If a company has several openings, each gets this same header.
        const QVariantList values =
            fixedHeader(DocKind::OpeningBalance, QStringLiteral("Opening Balance"),
                        start.addDays(-1), fyid, company, userId, now);
        for (qint64 tranNo : openings) {
            if (!updateHeader(db, tranNo, values, error))
                return false;
        }
    }
    // Looked up without a company, so a closing document stored under another company is found too
    // and moves to company 1.
    QList<qint64> closing;
    if (!tranNos(db,
                 QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND "
                                "TranType = ? ORDER BY TranNo LIMIT 1"),
                 {fyid, DocKind::ClosingStock}, &closing, error))
        return false;
    if (closing.isEmpty())
        return insertClosingDocument(db, fyid, end, userId, now, error);
    return updateHeader(db, closing.first(),
                        fixedHeader(DocKind::ClosingStock, QStringLiteral("Closing Balance"), end,
                                    fyid, 1, userId, now),
                        error);
}

// A year that starts on 2026-07-01 has its opening dated 2026-06-30; only a header is written,
// with no lines.
bool insertOpeningDocument(QSqlDatabase db, int fyid, int companyId, const QDate &start, int userId,
                           const QDateTime &now, QString *error)
{
    return insertRow(db, QStringLiteral("Transactions"), headerColumns(),
                     fixedHeader(DocKind::OpeningBalance, QStringLiteral("Opening Balance"),
                                 start.addDays(-1), fyid, companyId, userId, now),
                     error);
}

bool insertYearDocuments(QSqlDatabase db, int fyid, const QDate &start, const QDate &end,
                         int userId, const QDateTime &now, QString *error)
{
    for (int company = 1; company <= 5; ++company)
        if (!insertOpeningDocument(db, fyid, company, start, userId, now, error))
            return false;
    return insertClosingDocument(db, fyid, end, userId, now, error);
}

QString financialYearAbbreviation(const QDate &start, const QDate &end)
{
    // At a century's turn the second part is just the last two digits: 2099-07-01 to 2100-06-30
    // gives "2099-00".
    return start.toString(QStringLiteral("yyyy")) + u'-' + end.toString(QStringLiteral("yy"));
}

} // namespace meridex

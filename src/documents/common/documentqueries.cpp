/*
 * Builds and runs the SQL behind browsing, loading and searching stored documents, using the
 * Connection the caller passes in and keeping no state between calls. One pair of helpers turns a
 * HeaderSet into a condition and its bound values, and both the browsing reads and the search
 * build on that pair, so they agree on which documents belong together. The reads that return an
 * optional keep a database failure (nullopt) apart from a missing row (0, false or an empty
 * result). Values are bound in the order their question marks stand in the SQL, so text and value
 * list must change together.
 */
#include "documents/common/documentqueries.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex {

// A failure is recognised by its text, collected in a local string. That way it is noticed even
// when the caller passes no error pointer, and text left in *error by an earlier call is not
// mistaken for a new failure.
std::optional<QVariant> scalarOf(const Connection &connection, const QString &sql,
                                 const QVariantList &params, QString *error)
{
    QString failure;
    const QVariant value = connection.scalar(sql, params, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return value;
}

namespace {

// The set's condition on the alias's columns (alias "N." or empty); values: seriesValues().
QString seriesCondition(const HeaderSet &set, const QString &alias = {})
{
    // The question marks come in the order kind, year, company; seriesValues must return its
    // values in that same order.
    const QString kind = alias + QStringLiteral("TranType = ?");
    if (set.series != NumberSeries::CompanyYear)
        return kind;
    return kind + QStringLiteral(" AND ") + alias + QStringLiteral("FYID = ? AND ") + alias
           + QStringLiteral("CompanyID = ?");
}

// Takes the same branch as seriesCondition: one value for a kind numbered over all companies and
// years, three for the others. If the two tests differed, the number of bound values would no
// longer match the question marks.
QVariantList seriesValues(const HeaderSet &set)
{
    if (set.series != NumberSeries::CompanyYear)
        return {set.kind};
    return {set.kind, set.fyId, set.companyId};
}

} // namespace

std::optional<QList<ListEntry>> listEntries(const Connection &connection, const QString &sql,
                                            QString *error)
{
    QSqlQuery rows = connection.query(sql, {}, error);
    // A query that failed to execute is inactive, whereas one that ran and found no rows is active
    // and gives an empty list.
    if (!rows.isActive())
        return std::nullopt;
    QList<ListEntry> entries;
    while (rows.next())
        entries.append({rows.value(0), rows.value(1).toString()});
    return entries;
}

std::optional<bool> headerSetHas(const Connection &connection, const HeaderSet &set, qint64 tranNo,
                                 QString *error)
{
    // Answered without asking the database, so a window that holds no stored document yet can pass
    // 0.
    if (tranNo <= 0)
        return false;
    // The key is bound first because its question mark stands before those of the series
    // condition. The constant 1 is selected since the existence of a row is the whole answer: an
    // invalid value means no row matched.
    const auto found = scalarOf(connection,
                                QStringLiteral("SELECT 1 FROM Transactions WHERE TranNo = ? AND ")
                                    + seriesCondition(set),
                                QVariantList{tranNo} + seriesValues(set), error);
    if (!found)
        return std::nullopt;
    return found->isValid();
}

std::optional<qint64> lastInHeaderSet(const Connection &connection, const HeaderSet &set,
                                      QString *error)
{
    // The key settles a tie between equal numbers: if number 7 is held by keys 40 and 52, the
    // result is 52. This is the reverse of the order neighbourInHeaderSet steps in, so stepping
    // forward from this document finds nothing.
    const auto last =
        scalarOf(connection,
                 QStringLiteral("SELECT TranNo FROM Transactions WHERE ") + seriesCondition(set)
                     + QStringLiteral(" ORDER BY DocNo DESC, TranNo DESC LIMIT 1"),
                 seriesValues(set), error);
    if (!last)
        return std::nullopt;
    // With no row the value is invalid, and an invalid QVariant converts to 0, which gives the
    // empty set its result.
    return last->toLongLong();
}

std::optional<qint64> neighbourInHeaderSet(const Connection &connection, const HeaderSet &set,
                                           qint64 tranNo, bool forward, QString *error)
{
    // C is the document stepped from and N the candidate. Number and key are compared as a pair,
    // so documents sharing a number are neither skipped nor visited twice. With (5, 20), (5, 31)
    // and (6, 8) as number and key, forward from key 31 gives 8, since 6 is above 5, and backward
    // gives 20. The series condition applies to N alone, so C supplies a position even when it
    // lies outside the set; if C does not exist, the join is empty and the result is 0.
    const QString sql =
        QStringLiteral("SELECT N.TranNo FROM Transactions AS C, Transactions AS N "
                       "WHERE C.TranNo = ? AND ")
        + seriesCondition(set, QStringLiteral("N."))
        + (forward ? QStringLiteral(" AND (N.DocNo, N.TranNo) > (C.DocNo, C.TranNo) "
                                    "ORDER BY N.DocNo, N.TranNo LIMIT 1")
                   : QStringLiteral(" AND (N.DocNo, N.TranNo) < (C.DocNo, C.TranNo) "
                                    "ORDER BY N.DocNo DESC, N.TranNo DESC LIMIT 1"));
    const auto neighbour =
        scalarOf(connection, sql, QVariantList{tranNo} + seriesValues(set), error);
    if (!neighbour)
        return std::nullopt;
    return neighbour->toLongLong();
}

std::optional<QSqlRecord> documentHeader(const Connection &connection, qint64 tranNo,
                                         QString *error)
{
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo}, error);
    if (!header.isActive())
        return std::nullopt;
    // An empty record tells the caller that the document does not exist, while nullopt above means
    // the question could not be answered.
    if (!header.next())
        return QSqlRecord();
    return header.record();
}

std::optional<QList<QVariantList>> lineRows(const Connection &connection, const QString &sql,
                                            const QVariantList &params, const QStringList &fields,
                                            QString *error)
{
    QSqlQuery query = connection.query(sql, params, error);
    if (!query.isActive())
        return std::nullopt;
    // Field names are resolved to column positions once, before the rows are walked. A name the
    // query does not return gets -1 and keeps its place, so the values in a row still line up with
    // fields.
    QList<int> columns;
    const QSqlRecord record = query.record();
    for (const QString &field : fields)
        columns.append(record.indexOf(field));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        // as_const keeps the loop from detaching the shared list, as columns itself is not const.
        for (int column : std::as_const(columns))
            row.append(column < 0 ? QVariant() : query.value(column));
        rows.append(row);
    }
    return rows;
}

// The brackets around condition keep an OR inside it from escaping the document: without them, A
// OR B would be read as (TranNo = ? AND A) OR B and bring in lines of other documents. The
// condition must hold no question mark of its own if used through openStoredStockLines, which
// binds the key alone.
QString stockLinesSql(const QStringList &fields, const QString &condition)
{
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", "))
           + QStringLiteral(" FROM StockFlow WHERE TranNo = ?")
           + (condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + u')')
           + QStringLiteral(" ORDER BY Serial");
}

QString accountLinesSql()
{
    // Desc is quoted because it is an SQL keyword and would not be read as a column name
    // otherwise.
    return QStringLiteral("SELECT Serial, TranNo, AccCode, AccName, \"Desc\", Debit, Credit "
                          "FROM SubTransactions WHERE TranNo = ? ORDER BY Serial");
}

bool openStoredStockLines(RecordSet &lines, Connection &connection, qint64 tranNo,
                          const QString &condition, QString *error)
{
    return lines.open(connection, stockLinesSql({QStringLiteral("*")}, condition), {tranNo},
                      LockType::ReadOnly, error);
}

std::optional<QList<ListEntry>> activeEmployees(const Connection &connection, QString *error)
{
    // A Status of NULL counts as 0, so employees whose status was not filled in are listed too.
    return listEntries(
        connection,
        QStringLiteral(
            "SELECT EmpID, EmpName FROM Employees WHERE IFNULL(Status, 0) = 0 ORDER BY EmpName"),
        error);
}

std::optional<QList<ListEntry>> stockLocations(const Connection &connection, QString *error)
{
    return listEntries(
        connection,
        QStringLiteral("SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName"),
        error);
}

bool saveCompanyText(const Connection &connection, int companyId, const QString &column,
                     const QString &text, QString *error)
{
    // A column name cannot be bound as a parameter, so it is quoted into the text, while the
    // stored text and the company key are bound in the order they appear.
    return connection.exec(QStringLiteral("UPDATE Companies SET ") + quoteIdentifier(column)
                               + QStringLiteral(" = ? WHERE CompanyID = ?"),
                           {text, companyId}, error);
}

// Builds two queries over the same rows: fullSql takes no parameter, filterSql takes one LIKE
// pattern matched against code and name together. The ids are integers, so writing them into the
// SQL needs no quoting; {1, 3} gives Level1ID IN (1, 3).
PickQuery accountPickQuery(const QList<int> &level1Ids)
{
    QStringList types;
    for (int id : level1Ids)
        types.append(QString::number(id));
    // With no ids the condition becomes 1 = 1, which leaves a WHERE clause in place for filterSql
    // to extend with AND.
    const QString select = QStringLiteral("SELECT AccCode, AccName, (AccCode || '  ' || AccName) "
                                          "AS Account FROM AccLevel3 WHERE ")
                           + (types.isEmpty() ? QStringLiteral("1 = 1")
                                              : QStringLiteral("Level1ID IN (")
                                                    + types.join(QStringLiteral(", ")) + u')');
    PickQuery source;
    source.fullSql = select + QStringLiteral(" ORDER BY AccCode");
    source.filterSql = select + QStringLiteral(" AND (AccCode || '  ' || AccName) LIKE ? ")
                       + likeEscapeClause() + QStringLiteral(" ORDER BY AccCode");
    source.keyField = QStringLiteral("AccCode");
    source.textField = QStringLiteral("Account");
    return source;
}

namespace DocumentSearchQuery {

// The names Users and Users_1 must be joined by the query that uses these columns, as
// standardJoins does.
QString auditColumns()
{
    return QStringLiteral("Users.UserName AS AddedBy, Transactions.TimeAdded AS TimeAdded, "
                          "Users_1.UserName AS EditedBy, Transactions.TimeEdited AS TimeEdited, "
                          "Transactions.Posted AS Posted, Transactions.Cancel AS Cancel");
}

// Users is joined twice, once for the user who added the document and once, as Users_1, for the
// one who edited it. The left joins keep a document whose employee or user row is gone.
QString standardJoins()
{
    return QStringLiteral(
        "FROM Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID "
        "LEFT JOIN Users ON Transactions.UserAdded = Users.UserID "
        "LEFT JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID");
}

// Returns a fragment meant to be appended after an existing WHERE condition, hence the leading
// AND. The value travels as a parameter, while column goes into the SQL as it stands and must
// therefore come from code.
Criterion criterion(Match match, const QString &column, const QVariant &value)
{
    switch (match) {
    case Match::Equal: return {QStringLiteral(" AND ") + column + QStringLiteral(" = ?"), {value}};
    // Both sides are rounded, so a stored 99.999999 is found by a typed 100, which a plain
    // comparison would miss.
    case Match::Amount:
        return {QStringLiteral(" AND ROUND(") + column + QStringLiteral(", 2) = ROUND(?, 2)"),
                {value}};
    case Match::Contains:
        return {QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ? ") + likeEscapeClause(),
                {likeContains(value.toString())}};
    case Match::Text:
        return {QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ? ") + likeEscapeClause(),
                {likeEscaped(value.toString())}};
    // The value is bound unescaped and without an escape clause, which is what leaves % and _
    // working as wildcards here, unlike the two cases above.
    case Match::Pattern:
        return {QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ?"), {value}};
    }
    return {};
}

namespace {

// A search lists one company's year, or every company and year for a kind numbered over all.
QString searchWhere(const HeaderSet &set)
{
    // The prefix keeps these columns apart from columns of the same name in joined tables. It also
    // works in count, where Transactions stands alone.
    return QStringLiteral(" WHERE ") + seriesCondition(set, QStringLiteral("Transactions."));
}

QVariantList searchValues(const HeaderSet &set, const Criterion &criterion)
{
    return seriesValues(set) + criterion.params;
}

} // namespace

// The sort is returned beside the SQL instead of inside it, so that a caller can replace it, as
// the header click in DocumentSearch does.
ReportQuery query(const QString &selectList, const QString &joins, const HeaderSet &set,
                  const Criterion &criterion)
{
    return {
        QStringLiteral("SELECT ") + selectList + u' ' + joins + searchWhere(set) + criterion.sql,
        searchValues(set, criterion), QStringLiteral("Transactions.DocNo, Transactions.TranNo")};
}

// Shares its condition and values with query, so the number fits the rows listed. As no other
// table is joined here, criterion may name columns of Transactions alone; a column of Users would
// make this count fail although the list itself could run.
std::optional<qint64> count(const Connection &connection, const HeaderSet &set,
                            const Criterion &criterion, QString *error)
{
    // The documents are counted in Transactions alone, from its index.
    const auto counted = scalarOf(connection,
                                  QStringLiteral("SELECT COUNT(*) FROM Transactions")
                                      + searchWhere(set) + criterion.sql,
                                  searchValues(set, criterion), error);
    if (!counted)
        return std::nullopt;
    return counted->toLongLong();
}

} // namespace DocumentSearchQuery

} // namespace meridex

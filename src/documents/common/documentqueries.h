#pragma once

#include "domain/documentnumbers.h"
#include "platform/db/pickquery.h"
#include "platform/report/queryrows.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;
class RecordSet;

// The queries a document window runs besides its kind's core entry: browsing the documents of
// its kind (the header set), loading a stored document, its lists, its line sets and its search.
// Each read returns nullopt on a database error, with *error holding the engine's text.

// The documents a window browses: one kind, and for most kinds one company and year.
struct HeaderSet
{
    int kind = 0;
    NumberSeries series = NumberSeries::CompanyYear;
    int companyId = 0;
    int fyId = 0;
};

// Whether the document tranNo belongs to the set (false for tranNo <= 0).
std::optional<bool> headerSetHas(const Connection &connection, const HeaderSet &set, qint64 tranNo,
                                 QString *error = nullptr);
// The set's last document by number (and key within a number); 0 when the set is empty.
std::optional<qint64> lastInHeaderSet(const Connection &connection, const HeaderSet &set,
                                      QString *error = nullptr);
// The document after (forward) or before tranNo in the set's order; 0 when there is none.
std::optional<qint64> neighbourInHeaderSet(const Connection &connection, const HeaderSet &set,
                                           qint64 tranNo, bool forward, QString *error = nullptr);

// The stored header row of a document; an empty record when there is no such document.
std::optional<QSqlRecord> documentHeader(const Connection &connection, qint64 tranNo,
                                         QString *error = nullptr);

// The rows of a line set: for each row the values of fields in their order (a field the query
// does not return gives an invalid value).
std::optional<QList<QVariantList>> lineRows(const Connection &connection, const QString &sql,
                                            const QVariantList &params, const QStringList &fields,
                                            QString *error = nullptr);
// The stock lines of a document (one "?" for its TranNo) with the given fields, in line order;
// condition, when given, narrows them (a fixed SQL condition from code, never typed text).
QString stockLinesSql(const QStringList &fields, const QString &condition = {});
// The account lines of a voucher (one "?" for its TranNo), in line order.
QString accountLinesSql();
// Opens lines on every column of a document's stock lines (narrowed as by stockLinesSql), read
// only, in line order.
bool openStoredStockLines(RecordSet &lines, Connection &connection, qint64 tranNo,
                          const QString &condition, QString *error = nullptr);

// An entry of a short list a window offers (employees, locations): its key and its name.
struct ListEntry
{
    QVariant id;
    QString name;
};
// The rows of sql (no parameters) as entries: the first column the key, the second the name;
// nothing (with the engine's text in error) when they cannot be read.
std::optional<QList<ListEntry>> listEntries(const Connection &connection, const QString &sql,
                                            QString *error);
// The employees still in service, by name.
std::optional<QList<ListEntry>> activeEmployees(const Connection &connection,
                                                QString *error = nullptr);
// The stock locations, by name.
// A single value of a query, or nothing (with the engine's text in error) when it cannot be read.
std::optional<QVariant> scalarOf(const Connection &connection, const QString &sql,
                                 const QVariantList &params, QString *error);

std::optional<QList<ListEntry>> stockLocations(const Connection &connection,
                                               QString *error = nullptr);

// The account pick list's rows: AccCode, AccName and Account (the code, two blanks and the
// name), in code order, of the given main types (all when none); typed text narrows them to the
// entries whose Account contains it.
PickQuery accountPickQuery(const QList<int> &level1Ids = {});

// Stores text as the company's default in the column of Companies (a column name from code:
// the invoice footer, the quotation's conditions).
bool saveCompanyText(const Connection &connection, int companyId, const QString &column,
                     const QString &text, QString *error = nullptr);

// A search window's list of documents of one kind, of one company and year or of all.
namespace DocumentSearchQuery {
// The list's audit columns (added and edited by whom and when, posted, cancelled).
QString auditColumns();
// FROM Transactions with the employee and the two users joined (each joins at most one row).
QString standardJoins();
// How a search field compares its column with the value typed.
enum class Match {
    Equal,    // column = value
    Amount,   // equal to the cent
    Contains, // the typed text anywhere (its % and _ literal)
    Text,     // the whole typed text, letter case ignored (its % and _ literal)
    Pattern,  // the typed text as a LIKE pattern, the operator's wildcards working
};
// The condition one search field adds (starting " AND ") and its bound values; column is the
// field's qualified column from code.
struct Criterion
{
    QString sql;
    QVariantList params;
};
Criterion criterion(Match match, const QString &column, const QVariant &value);
// The list's query (select list and joins from the kind's descriptor), by number and key.
ReportQuery query(const QString &selectList, const QString &joins, const HeaderSet &set,
                  const Criterion &criterion);
// How many documents the list holds (the joins neither add nor drop one).
std::optional<qint64> count(const Connection &connection, const HeaderSet &set,
                            const Criterion &criterion, QString *error = nullptr);
} // namespace DocumentSearchQuery

} // namespace meridex

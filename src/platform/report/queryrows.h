#pragma once

#include "platform/xlsx/spreadsheetexport.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace meridex {

class Connection;
class ReportData;
struct ShapedQuery;

// A report's query with its values in the order of its "?" placeholders. The order comes apart
// from the SELECT, so that the row count and the totals are read without sorting; text() is the
// query in its order.
struct ReportQuery
{
    QString sql{}; // one SELECT without its ORDER BY (or ending in it, when orderBy is empty)
    QVariantList params{};
    QString orderBy{}; // the terms after ORDER BY (no values bound there); empty: none
    // The same rows in a cheaper form for the row count and the totals (each totalled field under
    // its name), with its own values; empty: the count and totals are read over sql itself.
    QString countSql{};
    QVariantList countParams{};
    // The same rows in the same order (ending in its ORDER BY) in a form that stops at the page
    // asked for, with its own values; empty: the grid's pages are read from text().
    QString pageSql{};
    QVariantList pageParams{};
    // With pageSql: where its own "LIMIT ? OFFSET ?" takes the page's two values, as their index
    // in pageParams, for a form that picks the page's rows before it joins what they show; -1:
    // the page's bounds follow pageSql.
    qsizetype pageBoundsAt = -1;

    QString text() const
    {
        return orderBy.isEmpty() ? sql : sql + QStringLiteral(" ORDER BY ") + orderBy;
    }
};

// The rows of a query as report data, streamed: the query runs when the first row is asked for
// and only the row being read is held. Asked for an earlier row (the layout's second pass for
// the page count), it runs the query again. connection must outlive the data.
QSharedPointer<ReportData> queryReportData(const Connection &connection, const ReportQuery &query);
// The same, with the query run to its first row at once: null, with the database's error, when
// the query cannot be read (an empty result is data with no rows).
QSharedPointer<ReportData> readQueryReportData(const Connection &connection,
                                               const ReportQuery &query, QString *error);

// The rows of a hierarchical query (see openShaped) as report data, streamed: each query runs
// once, forward, as the layout walks its rows, and only the rows being read are held, whatever
// the year holds. A chapter's query must be ordered by its child column first, in the order of
// the parent query's rows by the parent column (then in the order its rows are printed in); a
// parent row's chapter is the run of child rows whose child column equals its parent column, as
// SQLite compares the two: numbers by value, texts with ASCII letter case ignored (the schema's
// text columns), nulls relating to nothing. A row whose chapter is asked for again, or an earlier
// row, reads its query from the start again. connection must outlive the data.
QSharedPointer<ReportData> shapedReportData(const Connection &connection, const ShapedQuery &query);

// The rows of a query for a spreadsheet export, one at a time: each row gives the values of
// fields in their order (an unknown field gives an empty cell). A failing query stops the export
// with the engine's text.
ExportRowSource queryExportRows(const Connection &connection, const ReportQuery &query,
                                const QStringList &fields);

// One page of a query's rows (ReportQueries::page: offset and size), each row the values in the
// query's column order, with the lower-case field names and their columns in *fields (filled
// when given and empty). nullopt when the page cannot be read.
std::optional<QList<QVariantList>> queryPage(const Connection &connection, const ReportQuery &query,
                                             qint64 offset, int size,
                                             QHash<QString, int> *fields = nullptr);

} // namespace meridex

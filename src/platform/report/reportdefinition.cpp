/*
 * Turns a report definition into the SQL that reads one page or the totals, and into its
 * spreadsheet. The row count and totals come either from an aggregate query that readSummary()
 * runs, or from the first page read, when summaryOfFirstRows() can tell them without a second
 * query. Both routes fill a ReportSummary keyed by lower-case field name, which totalText()
 * formats and reportSheet() places under the exported columns. The summary must therefore belong
 * to the same parameters as the exported rows.
 */
#include "platform/report/reportdefinition.h"

#include "base/formats.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <cmath>

namespace meridex {

ReportColumn reportColumn(const QString &caption, const QString &field, int width,
                          Alignment alignment, const QString &format)
{
    // The values follow the member order of ReportColumn, not the parameter order; the empty
    // braces leave the formatter unset, so that format applies.
    return {caption, field, format, {}, alignment, width};
}

ReportDrillDown ReportDrillDown::document(DrillSide side, const QList<int> &kinds)
{
    ReportDrillDown drillDown;
    drillDown.target = Target::Document;
    drillDown.keyField = QStringLiteral("TranNo");
    drillDown.kindField = QStringLiteral("TranType");
    drillDown.side = side;
    drillDown.kinds = kinds;
    return drillDown;
}

namespace ReportQueries {

ReportQuery page(const ReportQuery &query, qint64 offset, int limit)
{
    const bool own = !query.pageSql.isEmpty();
    if (own && query.pageBoundsAt >= 0) {
        QVariantList params = query.pageParams;
        // The page SQL has its two placeholders in mid-text, so the bounds go in among its other
        // parameters. Inserting the limit second at the same index puts it before the offset:
        // parameters (a, b) with pageBoundsAt 1, limit 50 and offset 100 become (a, 50, 100, b).
        params.insert(query.pageBoundsAt, offset);
        params.insert(query.pageBoundsAt, limit);
        return {query.pageSql, params, {}};
    }
    // Here the placeholders end the text, so the bounds are the last parameters, limit first.
    return {(own ? query.pageSql : query.text()) + QStringLiteral(" LIMIT ? OFFSET ?"),
            (own ? query.pageParams : query.params) + QVariantList{limit, offset},
            {}};
}

ReportQuery summary(const ReportQuery &query, const QList<ReportTotal> &totals)
{
    // TOTAL() counts an empty value as 0 and gives 0.0 over no rows.
    QString sql = QStringLiteral("SELECT COUNT(*)");
    // The totals follow the count in list order, so total i is column i + 1; readSummary() reads
    // them by that position.
    for (const ReportTotal &total : totals)
        sql += QStringLiteral(", TOTAL(") + quoteIdentifier(total.field) + QLatin1Char(')');
    // The count form stands in for the full SELECT, so it must give the same number of rows and
    // contain each total's field. Its parameters have to be swapped along with it.
    const bool cheaper = !query.countSql.isEmpty();
    sql += QStringLiteral(" FROM (") + (cheaper ? query.countSql : query.sql) + QLatin1Char(')');
    return {sql, cheaper ? query.countParams : query.params, {}};
}

bool readSummary(const Connection &connection, const ReportQuery &query,
                 const QList<ReportTotal> &totals, ReportSummary *summary, QString *error)
{
    const ReportQuery counted = ReportQueries::summary(query, totals);
    QSqlQuery row = connection.query(counted.sql, counted.params, error);
    // A query can run and still give no row without setting an error, hence the text of our own.
    // On failure *summary is left untouched.
    if (!row.isActive() || !row.next()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("The totals of the report could not be read.");
        return false;
    }
    ReportSummary result;
    result.rowCount = row.value(0).toLongLong();
    for (int i = 0; i < totals.size(); ++i)
        result.totals.insert(totals.at(i).field.toLower(), row.value(i + 1).toDouble());
    *summary = result;
    return true;
}

QString summaryColumns(const QList<std::pair<QString, QString>> &sums)
{
    // An empty OVER () spans the whole result and is evaluated before LIMIT, so even a short page
    // carries the full figures. Each name must equal a total's field apart from case, since
    // summaryOfFirstRows() looks for "summary" plus that field.
    QString columns = QStringLiteral("COUNT(*) OVER () AS SummaryRows");
    for (const auto &[expression, name] : sums)
        columns += QStringLiteral(", TOTAL(") + expression + QStringLiteral(") OVER () AS ")
                   + quoteIdentifier(QStringLiteral("Summary") + name);
    return columns;
}

std::optional<ReportSummary> summaryOfFirstRows(const QList<QVariantList> &rows,
                                                const QHash<QString, int> &fields,
                                                const QList<ReportTotal> &totals, int asked)
{
    ReportSummary result;
    const int carried = fields.value(QStringLiteral("summaryrows"), -1);
    if (carried >= 0) {
        // Every row carries the whole result's figures; no row, no result.
        const QVariantList first = rows.isEmpty() ? QVariantList() : rows.first();
        // With no rows, the empty list yields invalid values, which read as 0 for the count and
        // the totals.
        result.rowCount = first.value(carried).toLongLong();
        for (const ReportTotal &total : totals) {
            const int column = fields.value(QStringLiteral("summary") + total.field.toLower(), -1);
            // One total without its carried column makes the whole summary unusable; the caller
            // then needs the aggregate query.
            if (column < 0)
                return std::nullopt;
            result.totals.insert(total.field.toLower(), first.value(column).toDouble());
        }
        return result;
    }
    // A full read may have more rows behind it: with 50 asked, 50 rows tell nothing, while 49 are
    // the whole result and can be summed here.
    if (rows.size() >= asked)
        return std::nullopt;
    result.rowCount = rows.size();
    for (const ReportTotal &total : totals) {
        const int column = fields.value(total.field.toLower(), -1);
        if (column < 0)
            return std::nullopt;
        // Compensated, so that the order of the rows does not move the sum's last digits.
        double sum = 0;
        double lost = 0;
        for (const QVariantList &row : rows) {
            const double value = row.value(column).toDouble();
            const double next = sum + value;
            // Collects what rounding dropped, taken from the smaller operand. For 1e16, 1, -1e16
            // the plain sum ends at 0, but the second step puts 1 into lost, so the result is 1.
            lost += std::abs(sum) >= std::abs(value) ? (sum - next) + value : (value - next) + sum;
            sum = next;
        }
        result.totals.insert(total.field.toLower(), sum + lost);
    }
    return result;
}

} // namespace ReportQueries

std::pair<QDate, QDate> defaultPeriod(const QDate &today, const QDate &yearStart,
                                      const QDate &yearEnd)
{
    if (today >= yearStart && today <= yearEnd)
        return {today, today};
    return {yearStart, yearEnd};
}

QString totalText(const ReportDefinition &definition, const ReportSummary &summary,
                  const QString &field)
{
    for (const ReportTotal &total : definition.totals) {
        if (total.field.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        // The formatter takes precedence over the pattern. A field that is not among the totals
        // falls out of the loop and gives an empty text.
        return total.formatter ? total.formatter(summary.total(field))
                               : Formats::format(summary.total(field), total.format);
    }
    return {};
}

namespace {

// The decimals the grid shows a field with; nullopt when no grid column shows it in a number
// format.
std::optional<int> shownPlaces(const ReportDefinition &definition, const QString &field)
{
    for (const ReportColumn &column : definition.columns) {
        // Columns with a formatter are passed over, because their text need not follow the
        // pattern; a later column of the same field can still answer.
        if (column.field.compare(field, Qt::CaseInsensitive) == 0 && !column.formatter)
            return Formats::shownDecimals(column.format);
    }
    return std::nullopt;
}

} // namespace

ExportSheet reportSheet(const ReportDefinition &definition, const Connection &connection,
                        const ReportParameters &parameters, const ReportSummary &summary)
{
    const ReportExport &layout = definition.exportLayout;
    ExportSheet sheet;
    sheet.title = layout.title;
    if (layout.period)
        sheet.periodRow = layout.period(parameters);
    QStringList fields;
    for (const ReportExportColumn &column : layout.columns) {
        ExportColumn out;
        out.heading = column.heading;
        out.width = column.width;
        out.kind = column.kind;
        // Without a matching grid column, places keeps the default of ExportColumn.
        if (column.kind == ExportColumn::Kind::Quantity)
            out.places = shownPlaces(definition, column.field).value_or(out.places);
        sheet.columns.append(out);
        // Fields and sheet columns grow in step, so that one index means the same column in both.
        fields.append(column.field);
    }
    sheet.moreRows = queryExportRows(connection, definition.query(parameters), fields);
    bool anyTotal = false;
    for (int c = 0; c < layout.columns.size(); ++c) {
        // A totals list shorter than the columns gives empty names past its end. Those columns
        // still get a blank entry, which keeps later totals under their own columns.
        const QString field = layout.totals.value(c);
        sheet.totals.append(field.isEmpty() ? QVariant()
                                            : QVariant(totalText(definition, summary, field)));
        anyTotal = anyTotal || !field.isEmpty();
    }
    // A row of blanks alone would still count as a totals row, so it is removed.
    if (!anyTotal)
        sheet.totals.clear();
    return sheet;
}

} // namespace meridex

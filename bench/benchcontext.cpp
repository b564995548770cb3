/*
 * Runs raw SQL to its end and boils the result down to a short text that can be compared with the
 * program's own answer. The text goes through one pair of formatters, so equal figures give equal
 * strings. A query that cannot run ends in fail(), which throws out of the timed step. The window
 * helpers leave the main window quiet between cases: closing a child window also stops the welcome
 * window's timer.
 */
#include "benchcontext.h"

#include "platform/report/reportdata.h"

#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/navigation.h"
#include "shell/parent.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace meridex::Bench {

QString answer(double value)
{
    // Adding 0.0 turns a negative zero into a plain one, so an empty or balanced sum reads "0.00"
    // and not "-0.00".
    return QString::number(value + 0.0, 'f', 2);
}

QString rows(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" rows");
}

QString rawGroupedRun(const Context &c, const QString &sql, const QString &order,
                      const QStringList &totals, const QVariantList &params)
{
    QString sums;
    // The window totals are worked out before LIMIT cuts the rows, so they cover the whole result
    // although only one page is read.
    for (const QString &total : totals)
        sums += QStringLiteral(", TOTAL(R.") + total + QStringLiteral(") OVER ()");
    QString error;
    QSqlQuery query = c.raw.query(
        QStringLiteral("SELECT R.*, COUNT(*) OVER ()") + sums + QStringLiteral(" FROM (") + sql
            + QStringLiteral(") AS R ORDER BY R.") + order + QStringLiteral(" LIMIT ?"),
        params + QVariantList{PagedQueryModel::PageSize}, &error);
    if (!query.isActive())
        fail(QStringLiteral("The raw report did not run. ") + error);
    const int columns = query.record().count();
    // The columns run: those of R, the count, then the totals. With 5 columns in R and 2 totals
    // there are 8, so the count is at 8 - 1 - 2 = 5 and the first total at 6.
    const int counted = columns - 1 - int(totals.size());
    qint64 count = 0;
    double total = 0;
    // An empty result never enters the loop and answers "0 rows, 0.00".
    for (bool first = true; query.next(); first = false) {
        for (int i = 0; i < columns; ++i)
            query.value(i);
        if (first) {
            count = query.value(counted).toLongLong();
            total = query.value(counted + 1).toDouble();
        }
    }
    return rows(count) + QStringLiteral(", ") + answer(total);
}

qint64 rawNextDocNo(Connection &raw, int kind)
{
    return raw
        .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions WHERE "
                               "CompanyID = 1 AND FYID = 1 AND TranType = ?"),
                {kind})
        .toLongLong();
}

QString rawRows(Connection &connection, const QString &sql, const QVariantList &params)
{
    QString error;
    QSqlQuery query = connection.query(sql, params, &error);
    if (!query.isActive())
        fail(error);
    const int columns = query.record().count();
    qsizetype count = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            query.value(i);
        ++count;
    }
    return rows(count);
}

QString rawValue(Connection &connection, const QString &sql, const QVariantList &params)
{
    QString error;
    const QVariant value = connection.scalar(sql, params, &error);
    if (!error.isEmpty())
        fail(error);
    return answer(value.toDouble());
}

// Lets the welcome window's refresh wait: it is timed as a case of its own.
void quietWelcome(const Context &c)
{
    if (auto *welcome =
            qobject_cast<Navigation *>(c.parent->childWindow(QStringLiteral("Navigation"))))
        welcome->TodayTimer->stop();
}

void closeWindow(const Context &c, const QString &name)
{
    if (QWidget *window = c.parent->childWindow(name)) {
        // A child window inside an MDI frame is closed through that frame, so no empty frame stays
        // behind.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        else
            window->close();
        // Deferred deletions normally wait for the event loop; sending them here destroys the
        // closed window before the next step starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    quietWelcome(c);
}

QString walkPrintData(const QSharedPointer<ReportData> &data, const QString &chapter)
{
    qint64 rows = 0;
    qint64 lines = 0;
    // Null data ends the loop at once and gives "0 rows, 0 lines"; a row without a chapter adds no
    // lines.
    for (int row = 0; data && data->hasRow(row); ++row, ++rows) {
        const QSharedPointer<ReportData> child = data->chapter(row, chapter);
        for (int line = 0; child && child->hasRow(line); ++line, ++lines) {
            if (!child->value(line, QStringLiteral("TranNo")).isValid())
                fail(QStringLiteral("a line without TranNo"));
        }
    }
    return QStringLiteral("%1 rows, %2 lines").arg(rows).arg(lines);
}

} // namespace meridex::Bench

// The item, purchase and service analyses over the generated year: each window's run (count,
// total and first page) for the item with the most lines of its kinds, beside the raw SQL.

#include "benchcontext.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/analysis/itemanalysiswindow.h"
#include "shell/parent.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

namespace meridex::Bench {

namespace {

// Registers one benchmark case for each of three kinds of item analysis, setting a report window
// against raw SQL for the same item. The prepare step finds the item code and keeps it in a shared
// string, which the window step types in and the raw step binds, so it has to run before both. The
// two measured steps answer in the same form, a line count and an amount total, and each also
// reads a first page of rows.
void addAnalysis(Cases &cases, const Context &c, ItemAnalysis::Kind kind)
{
    const ItemAnalysis::Setup &setup = ItemAnalysis::setup(kind);
    const bool purchase = kind == ItemAnalysis::Kind::Purchase;
    const QVariantList kinds{setup.kinds[0], setup.kinds[1], setup.kinds[2]};
    // The busiest item of the kinds, goods or services as the window takes them.
    auto item = std::make_shared<QString>();
    // The steps hold the shared pointer by value, so the string outlives this function and all of
    // them see the one code.
    const auto prepare = [c, kinds, item, kind] {
        // A code found by an earlier run is kept, so the lookup is not repeated.
        if (!item->isEmpty())
            return;
        // The kinds alone do not part goods from services here; the category condition does.
        const QString category = kind == ItemAnalysis::Kind::Services
                                     ? QStringLiteral("S3.CatID = 'Service'")
                                     : QStringLiteral("S3.CatID <> 'Service'");
        QString error;
        *item = c.raw
                    .scalar(QStringLiteral("SELECT F.ItemCode FROM StockFlow AS F "
                                           "JOIN Transactions AS T ON T.TranNo = F.TranNo "
                                           "JOIN StockLevel3 AS S3 ON S3.ItemCode = F.ItemCode "
                                           "WHERE T.TranType IN (?, ?, ?) AND ")
                                + category
                                + QStringLiteral(" GROUP BY F.ItemCode ORDER BY COUNT(*) DESC, "
                                                 "F.ItemCode LIMIT 1"),
                            kinds, &error)
                    .toString();
        if (item->isEmpty())
            fail(QStringLiteral("No item has lines of the kinds. ") + error);
    };
    const QString name = setup.window;
    cases << Case{
        name + QStringLiteral(", busiest item, whole year"),
        QStringLiteral("item's lines of the year"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        prepare,
        [c, name, item] {
            auto *window = qobject_cast<ItemAnalysisWindow *>(c.parent->openWindow(name));
            if (!window)
                fail(name + QStringLiteral(" did not open."));
            // Setting the code should bring up the item's name. A blank name is read as a refused
            // code and ends the case before an empty report is measured.
            window->ICode->setText(*item);
            if (window->IName->text().isEmpty())
                fail(QStringLiteral("The item was not taken: ") + *item);
            window->ViewBttn->click();
            // The value itself is dropped. The read makes the first page part of the run, to match
            // the LIMIT query on the raw side.
            window->reportModel()->value(0, QStringLiteral("TranNo"));
            return QString(rows(window->summary().rowCount) + QStringLiteral(", ")
                           + answer(window->summary().total(QStringLiteral("AmtExclTax"))));
        },
        [c, kinds, item, purchase] {
            // Lines of the third kind count as negative: an ItemValue of 200 on such a line adds
            // -200 to the total.
            const QString select =
                QStringLiteral("SELECT T.TranNo, T.TranDate, T.DocNo, T.D1, T.Text1, F.Rate, "
                               "CASE WHEN T.TranType = ? THEN -F.ItemValue ELSE F.ItemValue END "
                               "AS AmtExclTax FROM StockFlow AS F "
                               "JOIN Transactions AS T ON T.TranNo = F.TranNo "
                               "WHERE F.ItemCode = ? AND T.TranType IN (?, ?, ?) "
                               "AND T.Posted = 1 AND T.Cancel = 0 AND T.FYID = 1 "
                               "AND T.CompanyID = 1");
            // The values follow the order of the markers in the text: the negated kind, the item,
            // then the three kinds of the IN list.
            const QVariantList params = QVariantList{kinds[2], *item} + kinds;
            // TOTAL gives 0.0 where SUM would give NULL, so an item without lines still answers
            // with a number.
            QSqlQuery query =
                c.raw.query(QStringLiteral("SELECT COUNT(*), TOTAL(AmtExclTax) FROM (") + select
                                + QLatin1Char(')'),
                            params);
            if (!query.next())
                fail(QStringLiteral("The raw report did not run."));
            // The page reuses the select and its five values, with the page size bound last for
            // the LIMIT. Purchases sort by D1 within a day, the other kinds by DocNo.
            rawRows(c.raw,
                    select
                        + (purchase ? QStringLiteral(" ORDER BY T.TranDate, T.D1")
                                    : QStringLiteral(" ORDER BY T.TranDate, T.DocNo"))
                        + QStringLiteral(" LIMIT ?"),
                    params + QVariantList{PagedQueryModel::PageSize});
            return QString(rows(query.value(0).toLongLong()) + QStringLiteral(", ")
                           + answer(query.value(1).toDouble()));
        }};
}

} // namespace

void addAnalysisCases(Cases &cases, const Context &c)
{
    addAnalysis(cases, c, ItemAnalysis::Kind::Sale);
    addAnalysis(cases, c, ItemAnalysis::Kind::Purchase);
    addAnalysis(cases, c, ItemAnalysis::Kind::Services);
}

} // namespace meridex::Bench

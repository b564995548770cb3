#include "profitfixture.h"

#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/profit/invoiceprofit.h"
#include "reports/profit/partyprofit.h"
#include "reports/profit/profitreports.h"
#include "shell/parent.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace meridex {

namespace {

class ProfitQueries : public ProfitFixture
{
protected:
    ReportParameters scope() const
    {
        return {{QStringLiteral("fyId"), parent()->session().FYID},
                {QStringLiteral("companyId"), parent()->session().CompanyID},
                {QStringLiteral("today"), sqlDate(day(100))}};
    }

    // The steps SQLite plans for a query.
    QStringList planOf(const QString &sql, const QVariantList &params)
    {
        QString error;
        QSqlQuery plan = db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, &error);
        EXPECT_TRUE(plan.isActive()) << error.toStdString();
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        return steps;
    }

    // Every row of a query, each value as a variant.
    QList<QVariantList> rowsOf(const QString &sql, const QVariantList &params)
    {
        QString error;
        QSqlQuery query = db().query(sql, params, &error);
        EXPECT_TRUE(query.isActive()) << error.toStdString();
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            rows << row;
        }
        return rows;
    }
};

// The invoice-wise and party-wise reports hand their rows over in the order of an index: the
// first page is read from the year's first days or first parties, not after grouping and
// sorting the whole year. (The invoices sort each day's documents among themselves.)
TEST_F(ProfitQueries, TheFirstPageComesFromTheFirstRowsInIndexOrder)
{
    const struct
    {
        const char *name;
        ReportDefinition definition;
        ReportParameters filters;
        const char *index;
    } reports[] = {
        {"invoices",
         ProfitReports::invoiceProfitReport(),
         {},
         "IX_Transactions_CompanyID_FYID_TranDate_"},
        {"parties, the whole year",
         ProfitReports::partyProfitReport(),
         {},
         "P USING PRIMARY KEY (CompanyID=? AND FYID=?)"},
        {"parties, one employee's",
         ProfitReports::partyProfitReport(),
         {{QStringLiteral("employee"), 2}},
         "IX_Transactions_CompanyID_FYID_PartyCode2_text1"},
    };
    for (const auto &report : reports) {
        SCOPED_TRACE(report.name);
        ReportParameters p = scope();
        p.insert(report.filters);
        const ReportQuery page =
            ReportQueries::page(report.definition.query(p), 0, PagedQueryModel::PageSize);
        const QString plan = planOf(page.sql, page.params).join(u'\n');
        EXPECT_TRUE(plan.contains(QLatin1String(report.index))) << plan.toStdString();
        for (const char *sort : {"TEMP B-TREE FOR ORDER BY", "TEMP B-TREE FOR GROUP BY"})
            EXPECT_FALSE(plan.contains(QLatin1String(sort))) << plan.toStdString();
    }
}

// The item and party rows of a whole year, read from the kept totals, are the rows the lines
// give for the same year (a period from its first to its last day), in the same order; a party
// filter, an employee or a period reads the lines.
TEST_F(ProfitQueries, WholeYearRowsFromTheKeptTotalsAreTheRowsOfTheLines)
{
    const auto shown = [this](const ReportQuery &query) {
        QStringList rows;
        for (const QVariantList &row : rowsOf(query.text(), query.params)) {
            QStringList cells;
            for (const QVariant &value : row)
                cells << (value.typeId() == QMetaType::Double
                              ? QString::number(value.toDouble(), 'f', 4)
                              : value.toString());
            rows << cells.join(u'|');
        }
        return rows;
    };
    const struct
    {
        const char *name;
        ReportDefinition definition;
        ReportParameters selection;
        const char *kept;
    } reports[] = {
        {"items", ProfitReports::itemProfitReport(), {}, "ItemTradeTotals"},
        {"items of a category",
         ProfitReports::itemProfitReport(),
         {{QStringLiteral("items"), 1}, {QStringLiteral("catId"), QStringLiteral("MED")}},
         "ItemTradeTotals"},
        {"parties", ProfitReports::partyProfitReport(), {}, "PartySaleTotals"},
    };
    // A walk-in sale (no party, no party name) and a sale to the customer under no name: the
    // kept totals hold them under keys of their own and give NULL back, first, as the lines do.
    const qint64 walkIn = write({DocKind::SaleInvoice, 9, Customer, {{ItemA, 2, 70}}});
    const qint64 unnamed = write({DocKind::SaleInvoice, 10, Customer, {{ItemB, 1.125, 55}}});
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = NULL, Text1 = NULL "
                                         "WHERE TranNo = ?"),
                          {walkIn}));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Text1 = NULL WHERE TranNo = ?"),
                          {unnamed}));
    {
        const ReportQuery parties = ProfitReports::partyProfitReport().query(scope());
        const QList<QVariantList> kept = rowsOf(parties.text(), parties.params);
        ASSERT_GE(kept.size(), 2);
        EXPECT_TRUE(kept[0][0].isNull() && kept[0][1].isNull());
        EXPECT_EQ(kept[1][0].toLongLong(), Customer);
        EXPECT_TRUE(kept[1][1].isNull());
    }
    for (const auto &report : reports) {
        SCOPED_TRACE(report.name);
        ReportParameters year = scope();
        year.insert(report.selection);
        ReportParameters period = year;
        period.insert(QStringLiteral("from"), sqlDate(parent()->session().FYStart));
        period.insert(QStringLiteral("to"), sqlDate(parent()->session().FYEnd));
        const ReportQuery whole = report.definition.query(year);
        const ReportQuery lines = report.definition.query(period);
        EXPECT_TRUE(whole.sql.contains(QLatin1String(report.kept)));
        EXPECT_FALSE(lines.sql.contains(QLatin1String(report.kept)));
        const QStringList expected = shown(lines);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(shown(whole), expected);
        ReportParameters employee = year;
        employee.insert(QStringLiteral("employee"), 2);
        EXPECT_FALSE(report.definition.query(employee).sql.contains(QLatin1String(report.kept)));
    }
}

// The invoices' rows read forward document by document are the rows of the grouped form that
// the row count, the totals and a run's kept rows read, in the same order, for every filter.
TEST_F(ProfitQueries, InvoiceRowsReadForwardAreTheGroupedRows)
{
    const struct
    {
        const char *name;
        ReportParameters filters;
    } cases[] = {
        {"the year", {}},
        {"days 1 to 25", {{"from", sqlDate(day(1))}, {"to", sqlDate(day(25))}}},
        {"the customer", {{"party", Customer}}},
        {"employee 2", {{"employee", 2}}},
        {"nothing", {{"party", Customer2}, {"from", sqlDate(day(1))}, {"to", sqlDate(day(25))}}},
    };
    const ReportDefinition invoices = ProfitReports::invoiceProfitReport();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportParameters p = scope();
        p.insert(c.filters);
        const ReportQuery query = invoices.query(p);
        ASSERT_FALSE(query.countSql.isEmpty());
        const QList<QVariantList> forward = rowsOf(query.text(), query.params);
        const QList<QVariantList> grouped =
            rowsOf(ReportQuery{query.countSql, {}, query.orderBy}.text(), query.countParams);
        EXPECT_EQ(forward, grouped);
        EXPECT_EQ(forward.isEmpty(), QLatin1String(c.name) == QLatin1String("nothing"));
    }
}

// "Print" of the invoice and party windows prints from the report's query and keeps no rows:
// the grid then shows the printed rows, and a later "Display" keeps its rows again.
TEST_F(ProfitQueries, PrintReadsTheQueryAndKeepsNoRows)
{
    const auto keptTables = [this] {
        return parent()
            ->MDXconn
            .scalar(QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = "
                                   "'table'"))
            .toInt();
    };
    for (const char *name : {"InvoiceProfit", "PartyProfit"}) {
        SCOPED_TRACE(name);
        auto *window =
            qobject_cast<ProfitWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        ASSERT_NE(window, nullptr);
        window->Costing->setInterval(0);
        const int before = keptTables();
        window->ViewBttn->click();
        ASSERT_TRUE(waitFor([window] { return window->ViewBttn->isEnabled(); }));
        EXPECT_EQ(keptTables(), before + 1);
        const QString displayed = window->STtl->text() + u'|' + window->pTtl->text();
        const int rowCount = window->reportModel()->rowCount();

        const qsizetype prints = printed.size();
        window->PrintBttn->click();
        ASSERT_TRUE(waitFor([window] { return window->ViewBttn->isEnabled(); }));
        EXPECT_EQ(printed.size(), prints + 1);
        EXPECT_EQ(keptTables(), before);
        EXPECT_EQ(window->STtl->text() + u'|' + window->pTtl->text(), displayed);
        EXPECT_EQ(window->reportModel()->rowCount(), rowCount);
        ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(name)));
    }
}

// "Display" of the invoice and party windows shows the first page of the report's query before
// the run's rows are kept: that page is the first page the kept rows then show, the totals
// stand empty until the count and the totals of the kept rows follow. A year of more invoices
// than a page, of both kinds, returns, round and large sums and rows that never count.
TEST_F(ProfitQueries, DisplayShowsTheFirstPageOfTheKeptRowsBeforeThem)
{
    const double rates[] = {100, 12345678.91, 0.01, 250, 999999.99};
    for (int i = 0; i < 300; ++i) {
        const int kinds[] = {DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn};
        write({.kind = kinds[i % 3],
               .day = 1 + i % 40,
               .party = i % 2 ? Customer : Customer2,
               .lines = {{ItemA, double(1 + i % 4), rates[i % 5]}, {ItemB, 1, 10}},
               .posted = i % 17 != 0,
               .cancelled = i % 19 == 0,
               .companyId = i % 23 == 0 ? 2 : 0});
    }
    for (const char *name : {"InvoiceProfit", "PartyProfit"}) {
        SCOPED_TRACE(name);
        auto *window =
            qobject_cast<ProfitWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        ASSERT_NE(window, nullptr);
        window->Costing->setInterval(0);
        const QList<int> columns = {0, 1, 2, 3, 4, 5};
        std::optional<QStringList> firstPage;
        QString totalsThen;
        QObject::connect(window, &ReportWindow::firstPageShown, window, [&] {
            if (!firstPage) {
                firstPage = rows(window->DetailGrid, columns);
                totalsThen = window->STtl->text() + window->CTtl->text() + window->pTtl->text();
            }
        });
        window->ViewBttn->click();
        ASSERT_TRUE(waitFor([window] { return window->ViewBttn->isEnabled(); }));
        ASSERT_TRUE(firstPage.has_value());
        const QStringList shown = rows(window->DetailGrid, columns);
        ASSERT_GE(shown.size(), firstPage->size());
        EXPECT_EQ(shown.mid(0, firstPage->size()), *firstPage);
        EXPECT_EQ(totalsThen, QString());
        EXPECT_FALSE(window->pTtl->text().isEmpty());
        EXPECT_FALSE(firstPage->isEmpty());
        if (QLatin1String(name) == QLatin1String("InvoiceProfit")) {
            EXPECT_GT(window->summary().rowCount, PagedQueryModel::PageSize);
        }
        ASSERT_TRUE(parent()->closeChildWindow(QString::fromLatin1(name)));
    }
}

} // namespace

} // namespace meridex

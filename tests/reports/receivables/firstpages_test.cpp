#include "receivablesfixture.h"

#include "base/sqltext.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/receivables/receivablesreports.h"

#include <QSqlQuery>

namespace meridex {
namespace {

using Receivables::Side;

class ReceivablesFirstPagesTest : public ReceivablesFixture
{
protected:
    // The steps SQLite plans for a report's first page over the whole year.
    QStringList planOf(const ReportDefinition &definition)
    {
        const ReportParameters p = {{QStringLiteral("fyId"), parent()->session().FYID},
                                    {QStringLiteral("companyId"), parent()->session().CompanyID},
                                    {QStringLiteral("today"), sqlDate(today())}};
        const ReportQuery page =
            ReportQueries::page(definition.query(p), 0, PagedQueryModel::PageSize);
        QString error;
        QSqlQuery plan = SignedIn::connection().query(
            QStringLiteral("EXPLAIN QUERY PLAN ") + page.sql, page.params, &error);
        EXPECT_TRUE(plan.isActive()) << error.toStdString();
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        return steps;
    }
};

// Every receivables report lists its rows in the order the indexes hand them over: a first
// page is read from the year's first rows, not after a sort of the whole year. The suppliers'
// party-wise report sorts one supplier's rows at a time by their documents' employee; the
// registers merge the lists of their two voucher kinds as they are read. The party-wise reports
// seek each party's own rows, never reading the year's rows once per party.
TEST_F(ReceivablesFirstPagesTest, TheFirstPageComesFromTheFirstRowsInIndexOrder)
{
    invoice(daysAgo(10), 1000);
    bill(daysAgo(9), 800, QStringLiteral("N-1"));
    struct Listed
    {
        const char *name;
        ReportDefinition definition;
        bool sortsEachParty = false;
        bool seeksEachParty = false;
    };
    const Listed reports[] = {
        {"ageing, receivables", Receivables::agingReport(Side::Receivables)},
        {"ageing, payables", Receivables::agingReport(Side::Payables)},
        {"realization, receivables", Receivables::realizationReport(Side::Receivables)},
        {"realization, payables", Receivables::realizationReport(Side::Payables)},
        {"activity, receivables", Receivables::activityReport(Side::Receivables), false, true},
        {"activity, payables", Receivables::activityReport(Side::Payables), true, true},
        {"register, receivables", Receivables::registerReport(Side::Receivables)},
        {"register, payables", Receivables::registerReport(Side::Payables)},
    };
    for (const Listed &report : reports) {
        const QStringList plan = planOf(report.definition);
        ASSERT_FALSE(plan.isEmpty()) << report.name;
        for (const QString &step : plan) {
            const bool partSort = step.contains(QStringLiteral("TEMP B-TREE FOR RIGHT PART"));
            EXPECT_TRUE(!step.contains(QStringLiteral("TEMP B-TREE"))
                        || (report.sortsEachParty && partSort))
                << report.name << "\n"
                << plan.join(u'\n').toStdString();
        }
        if (report.seeksEachParty) {
            const QStringList rows = plan.filter(QStringLiteral("SEARCH A "));
            ASSERT_EQ(rows.size(), 1) << report.name << "\n" << plan.join(u'\n').toStdString();
            EXPECT_TRUE(rows.first().contains(QStringLiteral("PartyCode=?")))
                << report.name << "\n"
                << plan.join(u'\n').toStdString();
        }
    }
}

} // namespace
} // namespace meridex

/*
 * Builds two print-outs grouped by item, and two report definitions without a print-out, for the
 * golden cases. itemSummary and salesTaxRegister each hand a query and a layout function to
 * itemGroupedReport, which runs the query and returns the finished report. Both get their query
 * through parameters(), which first adds the item data to the fixture's database when it is not
 * there yet.
 */
#include "itemreportcases.h"

#include "goldenfixture.h"
#include "itemreportsyear.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "reports/salespurchases/reportregister.h"
#include "reports/salespurchases/salepurchdetail.h"
#include "reports/salespurchases/salepurchitems.h"

#include <gtest/gtest.h>

namespace meridex::ItemReportCases {

namespace {

std::unique_ptr<Report>
itemGroupedReport(GoldenFixture &f, const ShapedQuery &data,
                  const std::function<void(Report &, const QString &)> &define)
{
    const ReportParameters p = parameters(f);
    RecordSet rows;
    QString error;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
    // report is still built and returned.
    EXPECT_TRUE(openShaped(rows, f.connection(), data, &error)) << error.toStdString();
    auto report = std::make_unique<Report>();
    define(*report, SalesPurchases::periodLine(p));
    report->setDataSource(recordSetReportData(rows));
    return report;
}

} // namespace

ReportParameters parameters(GoldenFixture &f)
{
    // The account Ali marks the data as written. Building one report calls this function twice,
    // and the test keeps the second call from inserting the same rows again.
    if (f.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"),
                    {test::ItemReportsYear::Ali})
            .toInt()
        == 0) {
        test::ItemReportsYear year;
        QString error;
        EXPECT_TRUE(test::writeItemReportsYear(f.connection(), year, &error))
            << error.toStdString();
    }
    return {{QStringLiteral("fyId"), f.scope.fyid},
            {QStringLiteral("companyId"), f.scope.companyId},
            {QStringLiteral("yearStart"), test::StockYear::start()},
            {QStringLiteral("yearEnd"), test::StockYear::end()}};
}

std::unique_ptr<Report> itemSummary(GoldenFixture &f, ReportItem::Side side)
{
    // The layout function holds the fixture by reference, which is sound because it is run before
    // itemGroupedReport returns and is not kept.
    return itemGroupedReport(f, ReportItem::printData(side, parameters(f)),
                             [&f, side](Report &report, const QString &period) {
                                 SalePurchItems::defineReport(report, side, f.heading(), period);
                             });
}

std::unique_ptr<Report> salesTaxRegister(GoldenFixture &f, ReportItem::Side side)
{
    return itemGroupedReport(f, ReportRegister::printData(side, parameters(f)),
                             [&f, side](Report &report, const QString &period) {
                                 SalePurchDetail::defineReport(report, side, f.heading(), period);
                             });
}

ReportDefinition itemDefinition(ReportItem::Side side)
{
    ReportDefinition definition = ReportItem::definition(side);
    // Emptied so that the definition carries no print-out of its own; itemSummary builds the
    // printed form with the fixture's heading.
    definition.printOut = {};
    return definition;
}

ReportDefinition registerDefinition(ReportItem::Side side)
{
    ReportDefinition definition = ReportRegister::definition(side);
    // Emptied for the same reason; here salesTaxRegister builds the printed form.
    definition.printOut = {};
    return definition;
}

} // namespace meridex::ItemReportCases

#include "base/formats.h"
#include "documents/common/printouts.h"
#include "platform/report/listprintout.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/pagedquerymodel.h"
#include "reportframe/reportwindow.h"
#include "shell/parent.h"
#include "signedinfixture.h"
#include "xlsxreader.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace meridex {
namespace {

// A report written as nothing but a definition: the accounts of a main type, with the count of
// their codes' digits as a total, a print-out and an export.
ReportDefinition accountsReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Accounts");
    report.query = [](const ReportParameters &p) {
        return ReportQuery{
            QStringLiteral("SELECT AccCode, AccName, Level1ID, 1 AS One FROM AccLevel3 "
                           "WHERE Level1ID = ?"),
            {p.value(QStringLiteral("type"))},
            QStringLiteral("AccCode")};
    };
    report.columns = {
        {QStringLiteral("Code"), QStringLiteral("AccCode"), {}, {}, Alignment::Left, 1440},
        {QStringLiteral("Name"), QStringLiteral("AccName"), {}, {}, Alignment::Left, 3000}};
    report.totals = {{QStringLiteral("One"), QStringLiteral("0")}};
    report.exportLayout.title = QStringLiteral("Accounts");
    report.exportLayout.period = [](const ReportParameters &p) -> QString {
        return QStringLiteral("Type ") + p.value(QStringLiteral("type")).toString();
    };
    report.exportLayout.columns = {{QStringLiteral("Code"), QStringLiteral("AccCode"), 10},
                                   {QStringLiteral("Name"), QStringLiteral("AccName"), 30}};
    report.exportLayout.totals = {{}, QStringLiteral("One")};
    report.printOut = [](const ReportPrint &print) {
        ListPrintOut layout;
        layout.title = QStringLiteral("Accounts");
        layout.reportLabel = QStringLiteral("Accounts");
        layout.periodName = QStringLiteral("TypeLbl");
        layout.columns = {
            {QStringLiteral("Code"), {}, QStringLiteral("AccCode"), {}, {}, 0, 1440},
            {QStringLiteral("Name"), {}, QStringLiteral("AccName"), {}, {}, 1440, 5000}};
        layout.totalsCaption = QStringLiteral("Accounts ");
        layout.totals = {{QStringLiteral("Count"), QStringLiteral("AccName"), QStringLiteral("0")}};
        return listPrintOut(layout, print);
    };
    return report;
}

// Amounts of a bookkeeper's year as a report: round and large sums, fractions of a cent and a
// three-decimal figure, with a print-out whose footer totals the amounts.
ReportDefinition amountsReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Amounts");
    report.query = [](const ReportParameters &) {
        return ReportQuery{QStringLiteral("WITH A(Line, Amount) AS (VALUES (1, ?), (2, ?), (3, ?), "
                                          "(4, ?), (5, ?), (6, ?)) SELECT Line, Amount FROM A"),
                           {300000.0, 0.004, 0.004, 1234.567, 50000000.0, -0.001},
                           QStringLiteral("Line")};
    };
    report.columns = {
        {QStringLiteral("Line"), QStringLiteral("Line"), {}, {}, Alignment::Left, 1000},
        {QStringLiteral("Amount"), QStringLiteral("Amount"), {}, {}, Alignment::Right, 2000}};
    report.totals = {{QStringLiteral("Amount"), QStringLiteral("#,##0.00")}};
    report.printOut = [](const ReportPrint &print) {
        ListPrintOut layout;
        layout.title = QStringLiteral("Amounts");
        layout.reportLabel = QStringLiteral("Amounts");
        layout.periodName = QStringLiteral("PeriodLbl");
        layout.columns = {{QStringLiteral("Line"), {}, QStringLiteral("Line"), {}, {}, 0, 1000},
                          {QStringLiteral("Amount"),
                           {},
                           QStringLiteral("Amount"),
                           QStringLiteral("#,##0.00"),
                           {},
                           1000,
                           2000}};
        layout.totalsCaption = QStringLiteral("Total ");
        layout.totals = {
            {QStringLiteral("TtlAmount"), QStringLiteral("Amount"), QStringLiteral("#,##0.00")}};
        return listPrintOut(layout, print);
    };
    return report;
}

class ReportWindowTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PrintOuts::setPresenter([this](Report &report, QWidget *) {
            report.initialise();
            mPrinted = layoutReport(report);
            report.terminate();
        });
    }
    void TearDown() override
    {
        PrintOuts::setPresenter({});
        SignedInFixture::TearDown();
    }

    QList<ReportPage> mPrinted;
};

TEST_F(ReportWindowTest, ADefinitionIsShownPrintedAndExportedByTheOneWindow)
{
    int type = 120;
    ReportWindow window(accountsReport());
    window.bindParameter(QStringLiteral("type"), [&type] { return type; });
    auto *count = window.addTotalBox(QStringLiteral("One"), &window, 0, 0, 1000);
    auto *name = window.addLabel({}, 0, 400, 3000);
    window.followCurrentRow(name, QStringLiteral("AccName"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Accounts"));

    ASSERT_TRUE(window.ShowReport());
    const int customers =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID = 120")).toInt();
    ASSERT_GT(customers, 0);
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), customers);
    EXPECT_EQ(count->text(), QString::number(customers));
    EXPECT_EQ(name->text(),
              db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE Level1ID = 120 "
                                         "ORDER BY AccCode"))
                  .toString());
    EXPECT_EQ(window.currentValue(QStringLiteral("Level1ID")).toInt(), 120)
        << "a field no column shows";

    window.PrintReport();
    ASSERT_EQ(mPrinted.size(), 1);
    EXPECT_EQ(mPrinted[0].findAll(QStringLiteral("AccCode")).size(), customers);
    EXPECT_EQ(mPrinted[0].find(QStringLiteral("CoName"))->text, parent()->session().BizName);
    EXPECT_EQ(mPrinted[0].find(QStringLiteral("PrintByLbl"))->text,
              QStringLiteral("Printed By: ") + parent()->session().UName);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("accounts.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(window.exportSheet(), path, &error)) << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A2")), QStringLiteral("Type 120"));
    EXPECT_EQ(book.rows().size(), 3 + customers + 1);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("B%1").arg(6 + customers))->number, customers);

    // The filter's value is read at each run; a type without accounts empties the grid.
    type = 999;
    ASSERT_TRUE(window.ShowReport());
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    EXPECT_EQ(name->text(), QString());
}

TEST_F(ReportWindowTest, AQueryThatFailsSaysSoAndShowsNothing)
{
    ReportDefinition broken = accountsReport();
    broken.query = [](const ReportParameters &) {
        return ReportQuery{
            QStringLiteral("SELECT AccCode FROM NoSuchTable"), {}, QStringLiteral("AccCode")};
    };
    ReportWindow window(broken);
    auto *count = window.addTotalBox(QStringLiteral("One"), &window, 0, 0, 1000);
    EXPECT_FALSE(window.ShowReport());
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("The report could not be read.")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Accounts"));
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    window.PrintReport();
    EXPECT_TRUE(mPrinted.isEmpty()) << "nothing is printed after a failure";
}

// Print from a window that shows nothing yet: the print-out is laid out from the query's rows
// with its own totals (no count or sum of the whole query first), then the grid shows the same
// run, and its total box agrees with the printed total to the cent.
TEST_F(ReportWindowTest, APrintSumsItsOwnTotalsAndTheGridThenShowsTheSameRun)
{
    ReportWindow window(amountsReport());
    auto *total = window.addTotalBox(QStringLiteral("Amount"), &window, 0, 0, 2000);
    std::optional<int> gridRowsWhilePrinting;
    PrintOuts::setPresenter([&](Report &report, QWidget *) {
        gridRowsWhilePrinting = window.reportGrid()->model()->rowCount();
        report.initialise();
        mPrinted = layoutReport(report);
        report.terminate();
    });

    window.PrintReport();
    ASSERT_EQ(mPrinted.size(), 1);
    EXPECT_EQ(gridRowsWhilePrinting, 0) << "the print does not wait for the grid's run";
    EXPECT_EQ(mPrinted[0].findAll(QStringLiteral("Amount")).size(), 6);
    ASSERT_NE(mPrinted[0].find(QStringLiteral("TtlAmount")), nullptr);
    EXPECT_EQ(mPrinted[0].find(QStringLiteral("TtlAmount"))->text, QStringLiteral("50,301,234.57"));
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), 6) << "the grid shows what was printed";
    EXPECT_EQ(window.summary().rowCount, 6);
    EXPECT_EQ(total->text(), QStringLiteral("50,301,234.57"));

    // Printed again over the same data, the grid's run is printed as it stands.
    gridRowsWhilePrinting.reset();
    window.PrintReport();
    EXPECT_EQ(gridRowsWhilePrinting, 6);
    EXPECT_EQ(mPrinted[0].find(QStringLiteral("TtlAmount"))->text, QStringLiteral("50,301,234.57"));
}

// A print-out that reads the run's summary gets it: the window counts and sums before it prints.
TEST_F(ReportWindowTest, APrintOutThatReadsTheSummaryIsPrintedAfterTheGridsRun)
{
    ReportDefinition definition = amountsReport();
    definition.printReadsSummary = true;
    std::optional<ReportSummary> seen;
    definition.printOut = [&seen](const ReportPrint &print) {
        seen = print.summary;
        auto report = std::make_unique<Report>();
        report->setDataSource(print.rows);
        return report;
    };
    ReportWindow window(definition);
    window.PrintReport();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->rowCount, 6);
    EXPECT_NEAR(seen->total(QStringLiteral("Amount")), 50301234.574, 1e-6);
}

// The window reads the first page before it counts: a result shorter than a page is counted and
// totalled from that page; a longer one is counted in the database, unless its page form
// carries the whole result's figures. Either way the count, the total to the cent and the rows
// beyond the first page are the query's.
TEST_F(ReportWindowTest, ShortAndLongResultsAreCountedAndTotalledAsTheDatabaseDoes)
{
    // Line i carries i and a half cents and, every seventh line, three hundred thousand.
    const QString lines = QStringLiteral(
        "WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < ?) "
        "SELECT i AS Line, i * 0.015 + CASE WHEN i % 7 = 0 THEN 300000 ELSE 0 END AS Amount "
        "FROM N WHERE i <= ?");
    const auto query = [lines](int count, bool carried) {
        ReportQuery query{lines, {count, count}, QStringLiteral("Line DESC")};
        if (carried) {
            query.pageSql = QStringLiteral("SELECT Line, Amount, ")
                            + ReportQueries::summaryColumns(
                                {{QStringLiteral("Amount"), QStringLiteral("Amount")}})
                            + QStringLiteral(" FROM (") + lines
                            + QStringLiteral(") ORDER BY Line DESC");
            query.pageParams = query.params;
            // The count of its own is never run: it could not be read.
            query.sql = QStringLiteral("SELECT Line, Amount FROM NoSuchTable");
            query.params.clear();
        }
        return query;
    };
    constexpr int page = PagedQueryModel::PageSize;
    const std::pair<int, bool> cases[] = {{0, false},    {1, false},        {page - 1, false},
                                          {page, false}, {page + 1, false}, {1000, false},
                                          {0, true},     {page + 1, true},  {1000, true}};
    for (const auto &[count, carried] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 lines, carried %2").arg(count).arg(carried).toStdString());
        ReportDefinition definition = amountsReport();
        definition.query = [&query, count, carried](const ReportParameters &) {
            return query(count, carried);
        };
        ReportWindow window(definition);
        auto *total = window.addTotalBox(QStringLiteral("Amount"), &window, 0, 0, 2000);
        ASSERT_TRUE(window.ShowReport()) << responder.lastText().toStdString();

        ReportSummary counted;
        QString error;
        ASSERT_TRUE(ReportQueries::readSummary(db(), query(count, false), definition.totals,
                                               &counted, &error))
            << error.toStdString();
        EXPECT_EQ(window.summary().rowCount, count);
        EXPECT_EQ(window.reportGrid()->model()->rowCount(), count);
        EXPECT_NEAR(window.summary().total(QStringLiteral("Amount")),
                    counted.total(QStringLiteral("Amount")), 1e-6);
        EXPECT_EQ(total->text(), Formats::format(counted.total(QStringLiteral("Amount")),
                                                 QStringLiteral("#,##0.00")));

        // The first page is held: nothing is read again until the grid goes past it.
        PagedQueryModel *rows = window.reportModel();
        if (count == 0)
            continue;
        EXPECT_EQ(rows->value(0, QStringLiteral("Line")).toInt(), count);
        EXPECT_EQ(rows->value(std::min(count, page) - 1, QStringLiteral("Line")).toInt(),
                  count - std::min(count, page) + 1);
        EXPECT_EQ(rows->pagesRead(), 1);
        EXPECT_EQ(rows->value(count - 1, QStringLiteral("Line")).toInt(), 1);
    }
}

// Print as the first step, on a query that cannot be read: the message, and no print-out.
TEST_F(ReportWindowTest, APrintOfAQueryThatFailsSaysSoAndPrintsNothing)
{
    ReportDefinition broken = amountsReport();
    broken.query = [](const ReportParameters &) {
        return ReportQuery{
            QStringLiteral("SELECT Line, Amount FROM NoSuchTable"), {}, QStringLiteral("Line")};
    };
    ReportWindow window(broken);
    window.PrintReport();
    EXPECT_TRUE(mPrinted.isEmpty());
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("The report could not be read.")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Amounts"));
}

} // namespace
} // namespace meridex

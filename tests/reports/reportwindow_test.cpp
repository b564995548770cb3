/*
 * Drives ReportWindow with a small report made only of a definition, to show that the window needs
 * no code of its own for a report. The definition supplies the query, columns, totals, export and
 * print-out; the test binds the filter, runs ShowReport and then compares grid, total box, label,
 * printed page and workbook with figures read straight from the database. Print-outs go to a
 * presenter set by the fixture, which lays them out into mPrinted. A second test swaps in a query
 * that fails and expects a message, an empty grid and no print-out.
 */
#include "documents/common/printouts.h"
#include "platform/report/listprintout.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/reportwindow.h"
#include "shell/parent.h"
#include "signedinfixture.h"
#include "xlsxreader.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace meridex {
namespace {

// A report written as nothing but a definition: the accounts of a main type, with the count of
// their codes' digits as a total, a print-out and an export.
ReportDefinition accountsReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Accounts");
    // One is 1 on each row, so its sum is the number of accounts. Level1ID is selected although no
    // column shows it, so that a test can read it from the current row.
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
    // The totals go by the position of the export columns: nothing under Code, the sum of One
    // under Name, which is column B of the sheet.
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

class ReportWindowTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Stands in for the preview: the report is laid out between initialise and terminate and
        // its pages kept. Each print-out replaces the pages of the one before.
        PrintOuts::setPresenter([this](Report &report, QWidget *) {
            report.initialise();
            mPrinted = layoutReport(report);
            report.terminate();
        });
    }
    void TearDown() override
    {
        // The presenter holds this, so it is taken away before the fixture goes.
        PrintOuts::setPresenter({});
        SignedInFixture::TearDown();
    }

    QList<ReportPage> mPrinted;
};

TEST_F(ReportWindowTest, ADefinitionIsShownPrintedAndExportedByTheOneWindow)
{
    int type = 120;
    ReportWindow window(accountsReport());
    // The lambda refers to the local variable, so a later change of type reaches the next run
    // without binding again.
    window.bindParameter(QStringLiteral("type"), [&type] { return type; });
    auto *count = window.addTotalBox(QStringLiteral("One"), &window, 0, 0, 1000);
    auto *name = window.addLabel({}, 0, 400, 3000);
    window.followCurrentRow(name, QStringLiteral("AccName"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Accounts"));

    ASSERT_TRUE(window.ShowReport());
    // The expected number is counted in the database and must not be 0, or the comparisons below
    // would prove little.
    const int customers =
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID = 120")).toInt();
    ASSERT_GT(customers, 0);
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), customers);
    EXPECT_EQ(count->text(), QString::number(customers));
    // After a run the first row is current, so the label shows the account with the lowest code.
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
    // Title, period and headings are 3 rows, then come the accounts and one row of totals. Blank
    // rows are not counted but do take a number: the accounts start at row 5, and with 4 accounts
    // the totals stand in row 10, that is 6 + 4.
    EXPECT_EQ(book.rows().size(), 3 + customers + 1);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("B%1").arg(6 + customers))->number, customers);

    // The filter's value is read at each run; a type without accounts empties the grid.
    type = 999;
    // Finding nothing is still a successful run, unlike the failed query in the next test.
    ASSERT_TRUE(window.ShowReport());
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    EXPECT_EQ(name->text(), QString());
}

TEST_F(ReportWindowTest, AQueryThatFailsSaysSoAndShowsNothing)
{
    ReportDefinition broken = accountsReport();
    // Only the query is replaced. It uses no parameters, so no filter is bound.
    broken.query = [](const ReportParameters &) {
        return ReportQuery{
            QStringLiteral("SELECT AccCode FROM NoSuchTable"), {}, QStringLiteral("AccCode")};
    };
    ReportWindow window(broken);
    auto *count = window.addTotalBox(QStringLiteral("One"), &window, 0, 0, 1000);
    EXPECT_FALSE(window.ShowReport());
    // Only the start of the message is compared; what follows it is left open.
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("The report could not be read.")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Accounts"));
    EXPECT_EQ(window.reportGrid()->model()->rowCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    window.PrintReport();
    EXPECT_TRUE(mPrinted.isEmpty()) << "nothing is printed after a failure";
}

} // namespace
} // namespace meridex

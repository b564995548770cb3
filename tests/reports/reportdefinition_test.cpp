// The report definitions and their print-outs run in the core alone: no window, no signed-in
// state; the values a print-out shows are the plain values it is given.
#include "datafilefixture.h"

#include "base/clock.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/report/printheading.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportdefinition.h"
#include "platform/report/reportlayout.h"
#include "reports/accounts/journalreport.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>

namespace meridex {
namespace {

// The year id the vouchers are stamped with and the report is asked for. A voucher that must fall
// outside the report gets Year + 1.
constexpr int Year = 7;
constexpr int Company = 1;

// Writes journal vouchers into mDb through writeDocument and builds the parameters that select
// them, so that a test can run the journal's own query against rows it knows.
class JournalDefinition : public DataFileFixture
{
protected:
    // A journal voucher of one date with its lines (debit, credit).
    void addVoucher(const QDate &date, qint64 docNo, const QList<std::pair<double, double>> &lines,
                    bool posted = true, int fyId = Year)
    {
        DocumentRows rows;
        rows.header.docNo = docNo;
        // Vouchers of kind 41 come back from the journal with a short reference of JV and their
        // docNo, the text the tests below compare.
        rows.header.tranType = 41;
        rows.header.tranDate = date;
        rows.header.posted = posted;
        rows.header.stamp(fyId, Company, 1, Clock::now());
        LineSet set;
        set.table = QStringLiteral("SubTransactions");
        set.keyColumn = QStringLiteral("Serial");
        set.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                       QStringLiteral("Debit"), QStringLiteral("Credit")};
        // An amount of 0 is written as null. The pair {0, 0} therefore makes a line with neither
        // debit nor credit, and a credit line can later be told by its null Debit.
        for (const auto &[debit, credit] : lines)
            set.rows.append(
                {{},
                 {10001001, QStringLiteral("Cash"), QStringLiteral("line of %1").arg(docNo),
                  debit ? QVariant(debit) : QVariant(), credit ? QVariant(credit) : QVariant()}});
        rows.lineSets.append(set);
        QString error;
        // An ASSERT leaves the function it stands in, so the helper has to return void. After a
        // failed write the calling test is marked as failed but still runs on.
        ASSERT_GT(writeDocument(mDb, rows, &error), 0) << error.toStdString();
    }

    ReportParameters period(const QDate &from, const QDate &to) const
    {
        // The dates travel as ISO text and both ends belong to the period: period(mDay, mDay)
        // finds the vouchers of that one day.
        return {{QStringLiteral("from"), from.toString(Qt::ISODate)},
                {QStringLiteral("to"), to.toString(Qt::ISODate)},
                {QStringLiteral("fyId"), Year},
                {QStringLiteral("companyId"), Company}};
    }

    // A fixed day, independent of the clock, because the print-out test compares it as printed:
    // "August 03, 2026" in the heading and "03-08-26" on a row.
    const QDate mDay{2026, 8, 3};
};

TEST_F(JournalDefinition, SummaryCountsAndSumsInTheDatabase)
{
    // Of the four vouchers 9 and 10 count, with two lines each that carry an amount: 4 rows,
    // debits 100 + 25.5 = 125.5 and the same in credits.
    addVoucher(mDay, 9, {{100, 0}, {0, 100}});
    addVoucher(mDay, 10, {{0, 0}, {25.5, 0}, {0, 25.5}}, false); // unposted: listed too
    addVoucher(mDay.addDays(1), 11, {{7, 0}, {0, 7}});           // after the period
    addVoucher(mDay, 12, {{40, 0}, {0, 40}}, true, Year + 1);    // another year
    const ReportDefinition journal = JournalReport::definition();
    const ReportParameters parameters = period(mDay, mDay);

    ReportSummary summary;
    QString error;
    ASSERT_TRUE(ReportQueries::readSummary(mDb, journal.query(parameters), journal.totals, &summary,
                                           &error))
        << error.toStdString();
    EXPECT_EQ(summary.rowCount, 4) << "the line without an amount is left out";
    EXPECT_DOUBLE_EQ(summary.total(QStringLiteral("debit")), 125.5);
    // The field is asked for once as "debit" and below as "Debit", and both must find the same
    // total: the case of the name does not matter.
    EXPECT_DOUBLE_EQ(summary.total(QStringLiteral("Credit")), 125.5);
    EXPECT_EQ(totalText(journal, summary, QStringLiteral("Debit")), QStringLiteral("125.50"));

    // Text order of the short reference: voucher 10 before voucher 9; debits first.
    QSqlQuery rows = mDb.query(journal.query(parameters).text(), journal.query(parameters).params);
    // Each row becomes its reference and its side, for example "JV 10/Dr". As text "10" sorts
    // before "9", because the first characters are compared first.
    QStringList order;
    while (rows.next())
        order << rows.value(QStringLiteral("TranRefShort")).toString() + QLatin1Char('/')
                     + (rows.value(QStringLiteral("Debit")).isNull() ? QStringLiteral("Cr")
                                                                     : QStringLiteral("Dr"));
    EXPECT_EQ(order, (QStringList{"JV 10/Dr", "JV 10/Cr", "JV 9/Dr", "JV 9/Cr"}));

    // No rows: a count of 0 and totals of 0.
    ASSERT_TRUE(ReportQueries::readSummary(mDb, journal.query(period(mDay.addDays(5), mDay)),
                                           journal.totals, &summary, &error));
    // The period asked for runs from 8 August back to 3 August. That is no error: the summary
    // still succeeds, and its totals read as 0 although there was nothing to add.
    EXPECT_EQ(summary.rowCount, 0);
    EXPECT_EQ(totalText(journal, summary, QStringLiteral("Credit")), QStringLiteral("0.00"));

    // A query that cannot run says so.
    EXPECT_FALSE(ReportQueries::readSummary(mDb,
                                            {QStringLiteral("SELECT Nothing FROM Nowhere"), {}, {}},
                                            journal.totals, &summary, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(JournalDefinition, PagesFollowTheReportsOrder)
{
    // Thirty vouchers of two lines make 60 rows. Numbers from 101 to 130 have the same length, so
    // their text order is also their number order.
    for (int voucher = 1; voucher <= 30; ++voucher)
        addVoucher(mDay, 100 + voucher, {{double(voucher), 0}, {0, double(voucher)}});
    const ReportQuery all = JournalReport::definition().query(period(mDay, mDay));
    QStringList whole;
    QSqlQuery rows = mDb.query(all.text(), all.params);
    // A debit row adds its amount to the reference and a credit row adds nothing, so the two rows
    // of a voucher stay distinct and a swap between them would show.
    while (rows.next())
        whole << rows.value(QStringLiteral("TranRefShort")).toString()
                     + rows.value(QStringLiteral("Debit")).toString();
    QStringList paged;
    // Seven is odd, so pages break inside vouchers: the first page ends with the debit of voucher
    // 104 and the second begins with its credit. The order must therefore be fixed within a
    // voucher too, or rows could be lost or repeated between pages. The ninth page holds the last
    // 4 rows.
    for (int offset = 0; offset < whole.size(); offset += 7) {
        const ReportQuery page = ReportQueries::page(all, offset, 7);
        QSqlQuery part = mDb.query(page.sql, page.params);
        while (part.next())
            paged << part.value(QStringLiteral("TranRefShort")).toString()
                         + part.value(QStringLiteral("Debit")).toString();
    }
    // The count is checked as well because two empty lists would also compare equal.
    EXPECT_EQ(whole.size(), 60);
    EXPECT_EQ(paged, whole);
}

TEST_F(JournalDefinition, PrintOutStreamsTheRowsOverManyPagesWithTheDatabaseTotals)
{
    for (int voucher = 1; voucher <= 60; ++voucher)
        addVoucher(mDay, voucher, {{10, 0}, {0, 10}});
    const ReportDefinition journal = JournalReport::definition();
    ReportPrint print;
    print.parameters = period(mDay, mDay);
    print.heading.company.name = QStringLiteral("Acme Traders");
    print.heading.currencySymbol = QStringLiteral("Rs");
    print.heading.userName = QStringLiteral("Admin");
    // The totals on paper are taken from this summary, so it is read with the same parameters
    // before the print-out is made.
    ASSERT_TRUE(ReportQueries::readSummary(mDb, journal.query(print.parameters), journal.totals,
                                           &print.summary, nullptr));
    print.rows = queryReportData(mDb, journal.query(print.parameters));
    const std::unique_ptr<Report> report = journal.printOut(print);
    // The print date is set by hand so that the pages do not depend on the day the test runs.
    report->printDate = QDate(2026, 8, 4);

    const QList<ReportPage> pages = layoutReport(*report);
    // With more than two pages there is at least one that is neither first nor last, so the
    // captions and the footer are checked on a middle page too.
    ASSERT_GT(pages.size(), 2);
    int lines = 0;
    for (const ReportPage &page : pages) {
        // The control appears once for each voucher line, so the sum over the pages must be 60 x 2
        // = 120; a line dropped or repeated at a page break would change it.
        lines += int(page.findAll(QStringLiteral("acccode")).size());
        // Captions on every page, the footer with the page of pages (the second pass read the
        // rows again from the database).
        EXPECT_EQ(page.find(QStringLiteral("Lbl1"))->text, QStringLiteral("Debit Rs"));
        EXPECT_TRUE(page.texts().contains(
            QStringLiteral("Page  %1  of  %2").arg(page.number).arg(pages.size())));
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Printed By: Admin")));
    }
    EXPECT_EQ(lines, 120);
    EXPECT_EQ(pages[0].find(QStringLiteral("CoName"))->text, QStringLiteral("Acme Traders"));
    EXPECT_EQ(pages[0].find(QStringLiteral("LedgerDate"))->text,
              QStringLiteral("For The Period From  August 03, 2026  To  August 03, 2026"));
    // The totals stand on the last page: 60 debits of 10 make 600.00.
    EXPECT_EQ(pages.last().find(QStringLiteral("Sumdebit"))->text, QStringLiteral("600.00"));
    EXPECT_EQ(pages.last().find(QStringLiteral("TtlLbl"))->text, QStringLiteral("Totals  Rs"));
    EXPECT_EQ(pages[0].find(QStringLiteral("trandate"))->text, QStringLiteral("03-08-26"));
}

// The one logo rule of the print-outs: the file is there and reads as a picture.
TEST(PrintHeading, LogoOnlyWhenItsFileReadsAsAPicture)
{
    QTemporaryDir folder;
    PrintHeading heading;
    heading.company.name = QStringLiteral("Acme Traders");
    // Only the path is made here. The folder is still empty, which the first case below relies on.
    heading.logoFile = companyLogoFile(folder.path(), 3);
    EXPECT_TRUE(heading.logoFile.endsWith(QStringLiteral("/mylogo3.jpg")));
    // With a logo the name starts at 2000, clear of the picture that ends at 1800, and is 6000
    // wide. Without one the heading may use the whole span of 9000.
    HeadingStyle style;
    style.name = QRect(2000, 0, 6000, 400);
    style.alignment = Alignment::Right;
    style.lines = 1;
    style.lineTop = 420;
    style.logo = QRect(0, 0, 1800, 1300);
    style.spanWidth = 9000;

    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        bool logo;
    };
    const QString file = heading.logoFile;
    // The cases share one file and build on each other, so their order matters: first no file,
    // then one that is no picture, then a real picture written over it.
    const Case cases[] = {
        {"missing", [] {}, false},
        {"damaged",
         [file] {
             // The file exists but cannot be decoded, so its presence alone must not count as a
             // logo. It is closed when the lambda returns, before hasLogo reads it.
             QFile damaged(file);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             damaged.write("not a picture");
         },
         false},
        {"picture",
         [file] {
             QImage image(30, 20, QImage::Format_RGB32);
             image.fill(Qt::red);
             ASSERT_TRUE(image.save(file, "JPG"));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The same path gives false for the damaged file and then true for the picture, so the
        // answer has to come from the file as it is now and cannot be remembered by name.
        EXPECT_EQ(hasLogo(heading), c.logo);
        // A new band for each case, so that no control of the case before is found in it.
        ReportBand band;
        addCompanyHeading(band, style, heading);
        EXPECT_EQ(band.control(QStringLiteral("Logo")) != nullptr, c.logo);
        const ReportControl *name = band.control(QStringLiteral("CoName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->caption, QStringLiteral("Acme Traders"));
        // Beside the logo the heading keeps its place; without it, it is centred across the span.
        EXPECT_EQ(name->alignment, c.logo ? Alignment::Right : Alignment::Centre);
        EXPECT_EQ(name->rect.left(), c.logo ? 2000 : 0);
        EXPECT_EQ(band.control(QStringLiteral("CoAdd"))->rect.width(), c.logo ? 6000 : 9000);
        EXPECT_EQ(band.control(QStringLiteral("CoTel")), nullptr) << "one line under the name";
    }
}

TEST(ReportPeriod, TodayWithinTheYearElseTheWholeYear)
{
    // Both ends belong to the year: its first and last day each give a period of that one day,
    // while one day outside on either side gives the whole year.
    const QDate start(2026, 7, 1);
    const QDate end(2027, 6, 30);
    EXPECT_EQ(defaultPeriod(QDate(2026, 11, 20), start, end),
              std::make_pair(QDate(2026, 11, 20), QDate(2026, 11, 20)));
    EXPECT_EQ(defaultPeriod(end, start, end), std::make_pair(end, end));
    EXPECT_EQ(defaultPeriod(start, start, end), std::make_pair(start, start));
    EXPECT_EQ(defaultPeriod(end.addDays(1), start, end), std::make_pair(start, end));
    EXPECT_EQ(defaultPeriod(start.addDays(-1), start, end), std::make_pair(start, end));
}

} // namespace
} // namespace meridex

/*
 * Lays out the account print-outs on data written for the test and reads the finished pages back
 * by control name. Each test fills the year, runs the report's query into a RecordSet, hands that
 * to an AccountPrintOuts function and passes the report to laidOut(), whose pages textsOf()
 * searches. The figures expected are the texts as printed, with their separators, parentheses and
 * double spaces, so a change of format fails here just as a wrong sum does.
 */
#include "accountstestdata.h"
#include "datafilefixture.h"

#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "reports/accounts/accountledger.h"
#include "reports/accounts/accountprintouts.h"
#include "domain/closingstock.h"
#include "reports/accounts/financialstatements.h"
#include "reports/accounts/multiledgers.h"
#include "reports/accounts/storedbalances.h"
#include "reports/accounts/trialbalance.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace AccountsTestData;

// The three texts turn up again in the expectations: the currency symbol in headings such as
// "Balance Rs" and the name in "Printed By: Administrator".
const AccountPrintOuts::Signature Signed{QStringLiteral("Company 1"), QStringLiteral("Rs"),
                                         QStringLiteral("Administrator")};

// The texts of a control on every page it is drawn on.
QStringList textsOf(const QList<ReportPage> &pages, const QString &name)
{
    // Texts are gathered page by page, so first() comes from the earliest page with the control
    // and the size tells how often it was drawn.
    QStringList texts;
    for (const ReportPage &page : pages)
        for (const PageItem *item : page.findAll(name))
            texts << item->text;
    return texts;
}

// Gives the tests an empty year and the helpers to run a query and lay out a report.
class AccountPrintOutsTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        addYear(mDb);
    }

    // Layout must lie between initialise() and terminate(). The pages are returned by value and
    // are read after the report has been terminated.
    QList<ReportPage> laidOut(Report &report)
    {
        report.initialise();
        const QList<ReportPage> pages = layoutReport(report);
        report.terminate();
        return pages;
    }

    RecordSet open(const BoundQuery &query)
    {
        // EXPECT is used because an ASSERT macro returns without a value and cannot stand in a
        // function that returns one. After a failure the RecordSet is still handed back, and the
        // test goes on with it.
        RecordSet rows;
        EXPECT_TRUE(rows.open(mDb, query.sql, query.params, LockType::ReadOnly, &mError))
            << mError.toStdString();
        return rows;
    }

    // The counterpart of open() for queries that come as a ShapedQuery, as the grouped reports do.
    RecordSet shaped(const ShapedQuery &query)
    {
        RecordSet rows;
        EXPECT_TRUE(openShaped(rows, mDb, query, &mError)) << mError.toStdString();
        return rows;
    }
};

TEST_F(AccountPrintOutsTest, LedgerRepeatsItsBroughtForwardRowOnEveryPageAndTotalsOnce)
{
    addLedgerYear(mDb);
    // Seventy small vouchers push the ledger over one page. They are also the whole debit side: 70
    // times 10 is the 700.00 expected below.
    for (int i = 0; i < 70; ++i)
        add(mDb, {41, day(20), {dr(Customer, 10), cr(Sales, 10)}});
    const AccountLedger::Request request{Customer, true, day(10), day(31)};
    const auto sums = AccountLedger::summarise(mDb, Scope, request);
    ASSERT_TRUE(sums);
    // The running balance starts from the brought-forward of the same request, so the summary must
    // be read before the lines.
    const BoundQuery query =
        AccountLedger::linesQuery(Scope, request, sums->broughtForward.value_or(0));
    const RecordSet lines = open(query);
    const AccountLedger::BroughtForwardCaptions bf = AccountLedger::broughtForwardCaptions(*sums);

    // Brought-forward and closing texts are handed to the report ready made. The closing 400.00
    // Debit is 800 brought forward plus 700 debits less 1,100 credits. The 2026 date does not show
    // in the printed line, because this request has a period.
    AccountPrintOuts::LedgerTexts texts{
        QString::number(Customer),
        QStringLiteral("Customer C"),
        AccountLedger::printedPeriodLine(request, QDate(2026, 11, 20)),
        bf.caption,
        bf.amount,
        bf.side,
        QStringLiteral("400.00"),
        QStringLiteral("Debit")};
    std::unique_ptr<Report> report =
        AccountPrintOuts::accLedger(Signed, texts, recordSetReportData(lines));
    const QList<ReportPage> pages = laidOut(*report);
    // At least two pages are needed, or the check that the brought-forward repeats would prove
    // nothing.
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(report->title, QStringLiteral("Accounts Ledgers"));
    EXPECT_EQ(textsOf(pages, QStringLiteral("LedgerDate")),
              QStringList{"Ledger For The Period From  July 10, 2023  To  July 31, 2023"});
    // One brought-forward row for each page, against a single totals row in the checks that
    // follow.
    EXPECT_EQ(textsOf(pages, QStringLiteral("Bal1")).size(), pages.size());
    EXPECT_EQ(textsOf(pages, QStringLiteral("Bal2")).first(), QStringLiteral("800.00"));
    EXPECT_EQ(textsOf(pages, QStringLiteral("Lbl3")).first(), QStringLiteral("Balance Rs"));
    EXPECT_EQ(textsOf(pages, QStringLiteral("TtlLbl")), QStringList{"Totals  Rs"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("Sumdebit")), QStringList{"700.00"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("Sumcredit")), QStringList{"1,100.00"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("Total1")), QStringList{"400.00"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("PrintByLbl")).first(),
              QStringLiteral("Printed By: Administrator"));
    // The first line's balance: 800.00 brought forward less a credit of 200 leaves 600.00.
    EXPECT_EQ(textsOf(pages, QStringLiteral("balance")).first(), QStringLiteral("600.00"));
}

TEST_F(AccountPrintOutsTest, ManyLedgersPrintAGroupPerAccount)
{
    addLedgerYear(mDb);
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError));
    MultiLedgerRequest request;
    // The range takes in both ends, the walk-in customer and Customer, and gives two ledgers.
    request.selection = {AccountSelection::Kind::Range, 0, 0, 12001001, Customer};
    request.period = true;
    request.from = day(10);
    request.to = day(31);
    const RecordSet data = shaped(multiLedgersQuery(Scope, request));
    const QString line =
        AccountLedger::printedPeriodLine({Customer, true, day(10), day(31)}, QDate(2026, 11, 20));
    std::unique_ptr<Report> report =
        AccountPrintOuts::accLedgerMulti(Signed, line, true, true, recordSetReportData(data));
    const QList<ReportPage> pages = laidOut(*report);
    ASSERT_EQ(pages.size(), 2); // a page per ledger
    EXPECT_EQ(textsOf(pages, QStringLiteral("AccountName")),
              (QStringList{"Walk-in (Cash) Customer", "Customer C"}));
    // The walk-in customer has no amounts and still gets a ledger of zeros. For the other account
    // 800 less 1,100 credits is -300, printed as 300.00 with the status Credit; a zero balance
    // reads as Debit.
    EXPECT_EQ(textsOf(pages, QStringLiteral("BBF2")), (QStringList{"0.00", "800.00"}));
    EXPECT_EQ(textsOf(pages, QStringLiteral("clbalance")), (QStringList{"0.00", "300.00"}));
    EXPECT_EQ(textsOf(pages, QStringLiteral("clstatus")), (QStringList{"Debit", "Credit"}));
    // This print-out shows 1100.00 without a thousands separator, where the single ledger prints
    // 1,100.00.
    EXPECT_EQ(textsOf(pages, QStringLiteral("Sumcredit")), (QStringList{"0.00", "1100.00"}));

    // Without a period the brought-forward row is not printed, and no page break is asked for.
    report = AccountPrintOuts::accLedgerMulti(
        Signed, QStringLiteral("Ledger For The Period Ended On  November 20, 2026"), false, false,
        recordSetReportData(data));
    // The same data as before, so the fall from two pages to one comes from the flags alone.
    const QList<ReportPage> onePage = laidOut(*report);
    EXPECT_EQ(onePage.size(), 1);
    EXPECT_TRUE(textsOf(onePage, QStringLiteral("BBF1")).isEmpty());
    EXPECT_TRUE(textsOf(onePage, QStringLiteral("BBF2")).isEmpty());
}

// One set of grouped rows is printed twice, with a flag that decides whether the report calls
// itself a trial balance or a list of balances.
TEST_F(AccountPrintOutsTest, GroupedTrialBalanceAndItsTitles)
{
    addTradingMonth(mDb);
    // Closing stock is revalued up to the report's day before the query runs, because the query
    // reads balances as they stand in the data.
    ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, QDate(2023, 7, 1), day(25), &mError));
    const RecordSet data = shaped(TrialBalance::groupedAsOnDate(Scope, {}, day(25)));
    std::unique_ptr<Report> report = AccountPrintOuts::accBalRpt2(
        Signed, true, QStringLiteral("As On Date  July 25, 2023"), recordSetReportData(data));
    const QList<ReportPage> pages = laidOut(*report);
    EXPECT_EQ(textsOf(pages, QStringLiteral("ReportLabel")), QStringList{"Trial Balance"});
    const QStringList subTypes = textsOf(pages, QStringLiteral("l2accname"));
    const int cogs = subTypes.indexOf(QStringLiteral("Cost of Goods Sold"));
    // indexOf gives -1 for a heading that was not printed, so zero or more means it is there.
    ASSERT_GE(cogs, 0);
    EXPECT_EQ(textsOf(pages, QStringLiteral("tbalance")).contains(QStringLiteral("240.00")), true);
    // Both sides must come to the same total, as in any trial balance that agrees.
    EXPECT_EQ(textsOf(pages, QStringLiteral("TotalDebits")), QStringList{"1,860.00"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("TotalCredits")), QStringList{"1,860.00"});
    EXPECT_TRUE(textsOf(pages, QStringLiteral("SumDebits2")).contains(QStringLiteral("600.00")));
    EXPECT_TRUE(textsOf(pages, QStringLiteral("SumCredits2")).contains(QStringLiteral("360.00")));

    report = AccountPrintOuts::accBalRpt2(Signed, false, {}, recordSetReportData(data));
    EXPECT_EQ(textsOf(laidOut(*report), QStringLiteral("ReportLabel")),
              QStringList{"Accounts Balances"});
}

// Prints the balance sheet and the income statement from one trading month; both show whole units,
// and negative figures stand in parentheses.
TEST_F(AccountPrintOutsTest, StatementsInWholeUnits)
{
    addTradingMonth(mDb);
    ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, QDate(2023, 6, 30), day(25), &mError));
    // The work table has to be filled first: printData() for the balance sheet takes neither a
    // scope nor a date, so the day is settled here.
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError));
    std::unique_ptr<Report> sheet =
        AccountPrintOuts::balSheet(Signed, BalanceSheetReport::dateLine(day(25)),
                                   recordSetReportData(shaped(BalanceSheetReport::printData())));
    const QList<ReportPage> sides = laidOut(*sheet);
    ASSERT_EQ(sides.size(), 2); // each side ends its page
    // The two sides of the sheet must be equal, one total on each page.
    EXPECT_EQ(textsOf(sides, QStringLiteral("SideTotal")), (QStringList{"1,210", "1,210"}));
    EXPECT_EQ(textsOf(sides, QStringLiteral("BSDate")).first(),
              QStringLiteral("As On  July 25, 2023"));
    const QStringList types = textsOf(sides, QStringLiteral("Type"));
    EXPECT_EQ(types.last(), QStringLiteral("Profit / (Loss) For The Period"));

    // The change in stock is written for the same days, 11 to 25 July, that the statement below is
    // asked for; the two ranges have to be kept alike.
    ASSERT_TRUE(ClosingStock::writeChange(mDb, Scope, day(11), day(25), &mError));
    std::unique_ptr<Report> statement = AccountPrintOuts::incStatement(
        Signed, QStringLiteral("For The Period From  July 11, 2023  To  July 25, 2023"),
        recordSetReportData(shaped(IncomeStatementReport::printData(Scope, day(11), day(25)))));
    const QList<ReportPage> pages = laidOut(*statement);
    // The second head is negative, and the net total is what the two leave: 400 less 290 is 110.
    EXPECT_EQ(textsOf(pages, QStringLiteral("HeadTotal")), (QStringList{"400", "(290)"}));
    EXPECT_EQ(textsOf(pages, QStringLiteral("NetTotal")), QStringList{"110"});
    EXPECT_EQ(textsOf(pages, QStringLiteral("Ttl")), QStringList{"Amount Rs"});
}

} // namespace
} // namespace meridex

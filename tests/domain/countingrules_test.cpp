/*
 * Checks the rules for which rows count towards stock on hand and towards a party's open invoices
 * and bills. Each test builds documents in Transactions, hangs StockFlow or aging rows on their
 * TranNo, and reads the result back through stockOnHand or openItems. Most of the data is there to
 * be left out: unposted, cancelled, or from another year or company. The last two tests look at
 * the SQL itself, first its text and parameter order, then the index that SQLite picks for it.
 */
#include "datafilefixture.h"
#include "domain/countingrules.h"
#include "platform/db/insertrow.h"
#include "platform/db/schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace meridex;
using namespace meridex::CountingRules;

namespace {

// The scope that the helpers read by default. Year 2 and company 2 appear in the tests as rows
// that must stay outside it.
constexpr int Year = 1;
constexpr int Company = 1;
constexpr qint64 Customer = 12001002;
constexpr qint64 OtherCustomer = 12001003;
constexpr qint64 Supplier = 21001002;

// The defaults describe a document that counts, so a test names only the fields in which its
// document differs.
struct Doc
{
    int kind = 31;
    QString date = QStringLiteral("2026-08-01");
    bool posted = true;
    bool cancelled = false;
    bool invLedger = false;
    int fyid = Year;
    int company = Company;
};

// Writes rows straight into the tables and reads them through the functions under test. A document
// must be created first, since its TranNo ties the stock and aging rows to it.
class CountingRulesTest : public DataFileFixture
{
protected:
    // Returns the new row's TranNo. DocNo is 1 for every document, so the item numbers that the
    // tests expect come from the aging rows and not from here. A failed insert is reported but
    // does not stop the test.
    qint64 document(const Doc &d)
    {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("Transactions"),
            {"DocNo", "TranType", "TranDate", "Posted", "Cancel", "InvLedger", "FYID", "CompanyID"},
            {1, d.kind, d.date, d.posted, d.cancelled, d.invLedger, d.fyid, d.company}, &mError,
            &tranNo))
            << mError.toStdString();
        return tranNo;
    }

    // A stock line: in > 0 fills StockIn, otherwise StockOut takes -in; the other stays NULL.
    void stock(qint64 tranNo, const QString &item, double in, int location = 1,
               const QString &batch = QStringLiteral("B1"))
    {
        // The sign picks the column: 10 is written as StockIn 10, and -3 as StockOut 3.
        EXPECT_TRUE(insertRow(
            mDb.database(), QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "BatchNo", "LocationID", in > 0 ? "StockIn" : "StockOut"},
            {tranNo, item, batch, location, in > 0 ? in : -in}, &mError))
            << mError.toStdString();
    }

    // A failed read is reported and then yields -999999, a figure no test expects, so it cannot
    // pass for an empty stock of 0.
    double onHand(const QString &item, const StockFilter &filter = {},
                  Scope scope = {Year, Company})
    {
        QString error;
        const std::optional<double> quantity = stockOnHand(mDb, scope, item, filter, &error);
        EXPECT_TRUE(quantity.has_value()) << error.toStdString();
        return quantity.value_or(-999999);
    }

    // Filled by position in the tests, so the order of the fields matters. An invoice sets amount
    // and exTax; a settlement leaves both 0 and sets paid.
    struct AgingRow
    {
        qint64 docNo;
        QString date;
        qint64 party;
        double amount = 0;
        double exTax = 0;
        double paid = 0;
        QString vendorInvNo = {};
    };

    // The open-item or settlement row that document tranNo writes.
    void aging(Side side, qint64 tranNo, const AgingRow &r)
    {
        // Kind, year and company are read back from the document, so a test that changes them in
        // Doc gets an aging row that agrees.
        const int kind =
            mDb.scalar(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"),
                       {tranNo})
                .toInt();
        const QVariantList scope{
            mDb.scalar(QStringLiteral("SELECT FYID FROM Transactions WHERE TranNo = ?"), {tranNo}),
            mDb.scalar(QStringLiteral("SELECT CompanyID FROM Transactions WHERE TranNo = ?"),
                       {tranNo})};
        QStringList columns{"TranNo",   "DocNo",         "TranDate",   "PartyCode", "TranType",
                            "TrAmount", "TrAmountExTax", "TotPayment", "FYID",      "CompanyID"};
        QVariantList values{tranNo,   r.docNo, r.date, r.party,  kind,
                            r.amount, r.exTax, r.paid, scope[0], scope[1]};
        // The supplier's own invoice number is written for the payables only.
        if (side == Side::Payables) {
            columns << QStringLiteral("VendorInvNo");
            values << r.vendorInvNo;
        }
        EXPECT_TRUE(insertRow(mDb.database(),
                              side == Side::Receivables ? QStringLiteral("AgingDr")
                                                        : QStringLiteral("AgingCr"),
                              columns, values, &mError))
            << mError.toStdString();
    }

    // Compares field by field, so a failure points at the field that differs. Amounts are compared
    // with the small tolerance of EXPECT_DOUBLE_EQ.
    static void expectSameItem(const OpenItem &a, const OpenItem &b)
    {
        EXPECT_EQ(a.tranNo, b.tranNo);
        EXPECT_EQ(a.tranType, b.tranType);
        EXPECT_EQ(a.docNo, b.docNo);
        EXPECT_EQ(a.tranDate, b.tranDate);
        EXPECT_EQ(a.partyCode, b.partyCode);
        EXPECT_EQ(a.vendorInvNo, b.vendorInvNo);
        // The first pair names its type so that the braced pairs after it can be read as the same
        // type.
        for (const auto &[x, y] : {std::pair{a.amount, b.amount},
                                   {a.baseExTax, b.baseExTax},
                                   {a.settled, b.settled},
                                   {a.balance, b.balance},
                                   {a.returns, b.returns},
                                   {a.netPayments, b.netPayments},
                                   {a.whTaxes, b.whTaxes},
                                   {a.floodTaxes, b.floodTaxes},
                                   {a.salesTaxes, b.salesTaxes},
                                   {a.advancesAdjusted, b.advancesAdjusted},
                                   {a.discounts, b.discounts}})
            EXPECT_DOUBLE_EQ(x, y);
    }

    // Without a party it reads the items of all parties in the scope. A failed read gives an empty
    // list, but the expectation above has then already failed the test.
    QList<OpenItem> open(Side side, std::optional<qint64> party = {}, Scope scope = {Year, Company})
    {
        QString error;
        const auto items = openItems(mDb, scope, side, party, &error);
        EXPECT_TRUE(items.has_value()) << error.toStdString();
        return items.value_or(QList<OpenItem>{});
    }
};

TEST_F(CountingRulesTest, StockOnHandCountsOnlyPostedUncancelledMovingLinesOfTheYearAndCompany)
{
    const QString item = QStringLiteral("A010001");
    // These four lines are the ones that count: 10 - 3 + 5 + 0.25 = 12.25. They are spread over
    // two locations, two batches and three months so that each filter below cuts them differently.
    stock(document({.kind = 21, .date = "2026-08-01"}), item, 10, 1, "B1");
    stock(document({.kind = 31, .date = "2026-09-01"}), item, -3, 1, "B1");
    stock(document({.kind = 21, .date = "2026-10-01"}), item, 5, 2, "B2");
    stock(document({.kind = 45, .date = "2026-10-02"}), "a010001", 0.25, 2, "b2"); // case ignored
    // Each line from here to the 1600 breaks one rule. The quantities double, so any mix of them
    // has its own sum, and a wrong total tells which rule let a line in: 112.25 would mean the
    // unposted one.
    stock(document({.kind = 21, .posted = false}), item, 100);
    stock(document({.kind = 21, .cancelled = true}), item, 200);
    stock(document({.kind = 20, .invLedger = true}), item, 400);
    stock(document({.kind = 21, .company = 2}), item, 800);
    stock(document({.kind = 21, .fyid = 2}), item, 1600);
    stock(document({.kind = 21}), QStringLiteral("A010002"), 7);

    // Filters narrow together: location 1 holds batch B1 only, so asking it for B2 gives 0. The
    // upTo day itself is included: 1 September takes in that day's sale, 10 - 3 = 7, and 1 October
    // adds the 5 but not the 0.25 of the next day, giving 12.
    const struct
    {
        const char *what;
        StockFilter filter;
        double expected;
    } cases[] = {
        {"all", {}, 12.25},
        {"location 1", {.locationId = 1}, 7},
        {"location 2", {.locationId = 2}, 5.25},
        {"batch B2", {.batchNo = QStringLiteral("B2")}, 5.25},
        {"location 1, batch B2", {.locationId = 1, .batchNo = QStringLiteral("B2")}, 0},
        {"up to the sale", {.upTo = QDate(2026, 9, 1)}, 7},
        {"up to before anything", {.upTo = QDate(2026, 7, 31)}, 0},
        {"up to a month's last day", {.upTo = QDate(2026, 9, 30)}, 7},
        {"up to inside a month", {.upTo = QDate(2026, 10, 1)}, 12},
        {"location 2 up to inside a month", {.locationId = 2, .upTo = QDate(2026, 10, 1)}, 5},
        {"batch b2 up to the year's end",
         {.batchNo = QStringLiteral("b2"), .upTo = QDate(2027, 6, 30)},
         5.25},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(onHand(item, c.filter), c.expected) << c.what;

    EXPECT_DOUBLE_EQ(onHand(QStringLiteral("A01000%")), 0); // a typed code is exact, not a pattern
    EXPECT_DOUBLE_EQ(onHand(QStringLiteral("A010009")), 0);
    // The other company sees just its own line, the 800 that the first company left out.
    EXPECT_DOUBLE_EQ(onHand(item, {}, {Year, 2}), 800);
}

TEST_F(CountingRulesTest, StockOnHandHasNoFloatingDust)
{
    const QString item = QStringLiteral("A010003");
    stock(document({.kind = 21}), item, 0.1);
    stock(document({.kind = 21}), item, 0.2);
    stock(document({.kind = 31}), item, -0.3);
    // Compared exactly on purpose. Plain binary addition of 0.1 + 0.2 - 0.3 leaves about 5.6e-17,
    // so the quantity needs more than a bare sum to come out as 0.
    EXPECT_EQ(onHand(item), 0.0);
}

TEST_F(CountingRulesTest, OpenInvoicesNetTheirCountedSettlements)
{
    const Side dr = Side::Receivables;
    // Invoice 1: 1000, partly received (400); an unposted receipt of 100 does not count.
    const qint64 invoice1 = document({.kind = 31, .date = "2026-08-01"});
    aging(dr, invoice1, {1, "2026-08-01", Customer, 1000, 150});
    // The settlement's document is dated 10 August, but its aging row repeats the invoice's
    // number, date and party. Those repeated values are what link it to the invoice.
    aging(dr, document({.kind = 39, .date = "2026-08-10"}), {1, "2026-08-01", Customer, 0, 0, 400});
    aging(dr, document({.kind = 39, .posted = false}), {1, "2026-08-01", Customer, 0, 0, 100});
    // Invoice 2: settled in full by a receipt and a return.
    aging(dr, document({.kind = 32}), {2, "2026-08-02", Customer, 500, 500});
    // 300 + 200 covers the 500, and an item with nothing left to pay drops out of the list.
    aging(dr, document({.kind = 39}), {2, "2026-08-02", Customer, 0, 0, 300});
    aging(dr, document({.kind = 35}), {2, "2026-08-02", Customer, 0, 0, 200});
    // Invoice 3: a tax and a non-tax invoice with the same number, date and customer.
    const qint64 tax3 = document({.kind = 31, .date = "2026-08-05"});
    const qint64 plain3 = document({.kind = 32, .date = "2026-08-05"});
    // The aging rows go in with the later document first, so the TranNo expected below cannot come
    // from the order of insertion.
    aging(dr, plain3, {3, "2026-08-05", Customer, 200, 200});
    aging(dr, tax3, {3, "2026-08-05", Customer, 300, 45});
    // Counted nowhere: cancelled, unposted, other company, other year.
    aging(dr, document({.kind = 31, .cancelled = true}), {4, "2026-08-06", Customer, 800});
    // Each of these would add an item of 800 if its rule were not kept. Number 6 is the one that
    // company 2 sees further down.
    aging(dr, document({.kind = 31, .posted = false}), {5, "2026-08-06", Customer, 800});
    aging(dr, document({.kind = 31, .company = 2}), {6, "2026-08-06", Customer, 800});
    aging(dr, document({.kind = 31, .fyid = 2}), {7, "2026-08-06", Customer, 800});
    // An opening invoice of the year comes first by date.
    aging(dr, document({.kind = 11, .date = "2026-06-30"}), {8, "2026-06-30", Customer, 250, 250});
    // A settlement without its invoice is no open item.
    aging(dr, document({.kind = 39}), {9, "2026-08-07", Customer, 0, 0, 50});
    // Paid to the cent through amounts that do not add up exactly in binary.
    aging(dr, document({.kind = 31}), {10, "2026-08-08", Customer, 100.3});
    aging(dr, document({.kind = 39}), {10, "2026-08-08", Customer, 0, 0, 100.1});
    aging(dr, document({.kind = 39}), {10, "2026-08-08", Customer, 0, 0, 0.2});
    // Another customer's invoice.
    aging(dr, document({.kind = 31}), {11, "2026-08-09", OtherCustomer, 70});

    const QList<OpenItem> items = open(dr, Customer);
    // Numbers 8, 1 and 3 remain. Numbers 2 and 10 are settled, 4 to 7 do not count, 9 has no
    // invoice and 11 belongs to the other customer. A trace of rounding left on number 10 would
    // make this 4.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].docNo, 8);
    EXPECT_EQ(items[0].tranType, 11);
    EXPECT_DOUBLE_EQ(items[0].balance, 250);

    EXPECT_EQ(items[1].docNo, 1);
    EXPECT_EQ(items[1].tranNo, invoice1);
    EXPECT_EQ(items[1].tranDate, QDate(2026, 8, 1));
    EXPECT_EQ(items[1].partyCode, Customer);
    EXPECT_DOUBLE_EQ(items[1].amount, 1000);
    EXPECT_DOUBLE_EQ(items[1].settled, 400);
    // 1000 less the posted receipt of 400; the unposted 100 would have made it 500.
    EXPECT_DOUBLE_EQ(items[1].balance, 600);
    EXPECT_DOUBLE_EQ(items[1].baseExTax, 150);

    EXPECT_EQ(items[2].docNo, 3);
    // The two invoices merge into one item of 300 + 200 = 500.
    EXPECT_DOUBLE_EQ(items[2].balance, 500);
    // The base is the larger of 45 and 200, neither their sum of 245 nor the 45 of the row that
    // gives the TranNo below.
    EXPECT_DOUBLE_EQ(items[2].baseExTax, 200);
    EXPECT_EQ(items[2].tranNo, tax3); // the invoice row of least TranNo, and its kind
    EXPECT_EQ(items[2].tranType, 31);

    // Every customer's items, read in one pass over the year's rows, are the parties' items
    // field for field, by date and number.
    QList<OpenItem> parties = items + open(dr, OtherCustomer);
    // Puts the joined one-party lists into the order expected of the whole year's list, by date
    // and then by number, so the two can be compared by position.
    std::stable_sort(parties.begin(), parties.end(), [](const OpenItem &a, const OpenItem &b) {
        return std::pair(a.tranDate, a.docNo) < std::pair(b.tranDate, b.docNo);
    });
    const QList<OpenItem> year = open(dr);
    // Three items of the first customer and one of the other.
    ASSERT_EQ(year.size(), 4);
    for (qsizetype i = 0; i < year.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameItem(year[i], parties[i]);
    }
    EXPECT_EQ(open(dr, OtherCustomer).size(), 1);
    EXPECT_EQ(open(dr, Customer, {Year, 2}).size(), 1);
    EXPECT_TRUE(open(Side::Payables).isEmpty()); // the sides do not mix

    // Deleting an invoice's document takes its open item with it.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo IN (?, ?)"),
                         {tax3, plain3}));
    // Only Transactions rows were deleted, yet the item must be gone. Both invoices of number 3
    // had to go, since either one would have kept it open; numbers 8 and 1 are left.
    EXPECT_EQ(open(dr, Customer).size(), 2);
}

// The settlement sums of an open item take only its counted rows: not an unposted or cancelled
// voucher's, nor a row of another year or company that shares the number, date and party.
TEST_F(CountingRulesTest, OpenItemsSettlementSumsTakeOnlyTheItemsCountedRows)
{
    // The aging helper writes only the total, so this fills in its parts on the same row. The
    // assertion inside leaves just the lambda when it fails, not the whole test.
    const auto settle = [this](Side side, qint64 tranNo, double payment, double whTax) {
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("UPDATE %1 SET Payment = ?, WHTax = ?, Discount = 1 WHERE TranNo = ?")
                .arg(side == Side::Receivables ? QStringLiteral("AgingDr")
                                               : QStringLiteral("AgingCr")),
            {payment, whTax, tranNo}));
    };
    for (const Side side : {Side::Receivables, Side::Payables}) {
        SCOPED_TRACE(side == Side::Receivables ? "receivables" : "payables");
        const bool dr = side == Side::Receivables;
        const qint64 party = dr ? Customer : Supplier;
        const QString vendor = dr ? QString() : QStringLiteral("V-9");
        const qint64 invoice = document({.kind = dr ? 31 : 21});
        aging(side, invoice, {1, "2026-08-01", party, 1000, 1000, 0, vendor});
        const qint64 counted = document({.kind = dr ? 39 : 29});
        aging(side, counted, {1, "2026-08-01", party, 0, 0, 420, vendor});
        // The parts agree with the total written above: 400 + 20 = 420.
        settle(side, counted, 400, 20);
        // Each of these vouchers breaks one rule and otherwise matches the invoice's number, date,
        // party and supplier number. One that slipped in would add 300 to the payments, 7 to the
        // tax and 1 to the discounts.
        for (const Doc &other :
             {Doc{.kind = dr ? 39 : 29, .posted = false},
              Doc{.kind = dr ? 39 : 29, .cancelled = true}, Doc{.kind = dr ? 39 : 29, .fyid = 2},
              Doc{.kind = dr ? 39 : 29, .company = 2}}) {
            const qint64 tranNo = document(other);
            aging(side, tranNo, {1, "2026-08-01", party, 0, 0, 300, vendor});
            settle(side, tranNo, 300, 7);
        }
        // Asked for all parties and for one party, the sums must be the same.
        for (const std::optional<qint64> oneParty :
             {std::optional<qint64>{}, std::optional<qint64>{party}}) {
            const QList<OpenItem> items = open(side, oneParty);
            ASSERT_EQ(items.size(), 1);
            EXPECT_EQ(items[0].tranNo, invoice);
            EXPECT_EQ(items[0].tranType, dr ? 31 : 21);
            // 1000 - 420. The discount of 1 lies outside the total, so a balance built from the
            // separate parts would give 579 instead.
            EXPECT_DOUBLE_EQ(items[0].balance, 580);
            EXPECT_DOUBLE_EQ(items[0].netPayments, 400);
            EXPECT_DOUBLE_EQ(items[0].whTaxes, 20);
            EXPECT_DOUBLE_EQ(items[0].discounts, 1);
        }
    }
}

TEST_F(CountingRulesTest, OpenBillsAreTheSupplierInvoicesOfTheirKinds)
{
    const Side cr = Side::Payables;
    // Two bills with the same number and date but the supplier's own numbers differ: two items.
    aging(cr, document({.kind = 21}), {1, "2026-08-01", Supplier, 900, 135, 0, "V-1"});
    aging(cr, document({.kind = 22}), {1, "2026-08-01", Supplier, 100, 100, 0, "V-2"});
    // Settles V-1 in full, 900 - 900, and must leave V-2 alone.
    aging(cr, document({.kind = 29}), {1, "2026-08-01", Supplier, 0, 0, 900, "V-1"});
    // A customer's invoice kind in the payables is not a bill.
    aging(cr, document({.kind = 31}), {2, "2026-08-02", Supplier, 50});
    // An opening balance, kind 11, counts as an open item here as it does among the receivables.
    aging(cr, document({.kind = 11, .date = "2026-06-30"}),
          {3, "2026-06-30", Supplier, 40, 40, 0, "OB"});

    const QList<OpenItem> items = open(cr, Supplier);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].docNo, 3);
    EXPECT_EQ(items[0].vendorInvNo, QStringLiteral("OB"));
    EXPECT_EQ(items[1].vendorInvNo, QStringLiteral("V-2"));
    EXPECT_DOUBLE_EQ(items[1].balance, 100);
    // If the two bills were merged, the balance would still be 1000 - 900 = 100. The kind tells
    // the difference, because 22 belongs to V-2 alone.
    EXPECT_EQ(items[1].tranType, 22);
}

// Looks only at the generated text and parameters, so it needs no data file.
TEST(CountingRulesSql, FragmentsBindTheScopeInOrder)
{
    // The placeholders are positional, so the year must come before the company here just as in
    // scopeParams. Swapping one without the other would still run but read the wrong scope.
    EXPECT_EQ(documentCounts(QStringLiteral("T")),
              QStringLiteral("T.Posted = 1 AND T.Cancel = 0 AND T.FYID = ? AND T.CompanyID = ?"));
    // The InvLedger condition is a literal and adds no placeholder, so the same two scope values
    // fit this fragment as well.
    EXPECT_EQ(stockLinesCount(QStringLiteral("T")).count(u'?'), 2);
    EXPECT_TRUE(stockLinesCount(QStringLiteral("T")).contains(QStringLiteral("T.InvLedger = 0")));
    // Two different values, so a swapped order would show.
    EXPECT_EQ(scopeParams({3, 4}), (QVariantList{3, 4}));
}

// One party's balances (a receipt's save check) read the party's rows by the party's index.
// The year's index covers every sum too, and read through for one party it cost a 50-item
// receipt's save 85 ms at a million documents.
TEST_F(CountingRulesTest, OnePartysBalancesReadThePartysIndex)
{
    for (const auto &[side, table, vendor] : {std::tuple{Side::Receivables, "AgingDr", false},
                                              std::tuple{Side::Payables, "AgingCr", true}}) {
        // EXPLAIN QUERY PLAN makes SQLite describe the query without running it, so party 1001
        // need not exist. The values are bound as year, company, party.
        QSqlQuery plan =
            mDb.query(QStringLiteral("EXPLAIN QUERY PLAN ") + openBalancesSql(side, true),
                      {Year, Company, 1001}, &mError);
        ASSERT_TRUE(plan.isActive()) << mError.toStdString();
        QStringList steps;
        // Column 3 of each plan row holds the readable description of the step.
        while (plan.next())
            steps << plan.value(3).toString();
        const QString index = Schema::agingPartyIndex(QString::fromLatin1(table), vendor);
        // The parentheses list the columns that SQLite matches by equality in the index. Requiring
        // PartyCode among them proves that the search narrows to one party rather than reading
        // through the whole year. The check depends on SQLite's wording and on the index's column
        // order, company before year.
        EXPECT_TRUE(steps.join(u'\n').contains(
            index + QStringLiteral(" (CompanyID=? AND FYID=? AND PartyCode=?)")))
            << table << "\n"
            << steps.join(u'\n').toStdString();
    }
}

} // namespace

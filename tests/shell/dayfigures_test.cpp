/*
 * Checks the figures computed for one day: sales, the balances of three account groups and the
 * number of items at or below their reorder level. The tests write documents, ledger lines and
 * stock lines straight into the fixture's data file, let compute read them into Values, and
 * compare those either with sums made independently or, after texts has formatted them, with
 * worked strings. A document counts when it is posted, not cancelled and of the asked year and
 * company, so many cases add documents that break one of these conditions. The fixture's database
 * has to be open before a helper runs.
 */
#include "datafilefixture.h"
#include "domain/reorder.h"
#include "platform/db/insertrow.h"
#include "domain/dayfigures.h"
#include "base/money.h"

#include <gtest/gtest.h>

using namespace meridex;
using namespace meridex::DayFigures;

namespace {

constexpr int Year = 1;
constexpr int Company = 1;
// An account code carries its groups in its leading digits: 12001002 / 100000 = 120 is the main
// type and 12001002 / 1000 = 12001 the second level. Types 100 and 110 make up cash and banks, 120
// the customers and 210 the vendors; 400 and 500 belong to none of these groups.
constexpr qint64 Cash = 10001001;
constexpr qint64 Bank = 11001001;
constexpr qint64 Customer = 12001002;
constexpr qint64 Vendor = 21001002;
constexpr qint64 SalesAccount = 40001001;
constexpr qint64 Purchases = 50001002;
const QString Symbol = QStringLiteral("Rs");
const QDate Day(2026, 8, 10);

// The defaults describe a counted invoice of Day, so a test names just the fields that differ.
// Designated initializers must follow the order of the members here. The amount goes to the header
// and feeds the sales figure, while the balances come from the lines; the two need not agree.
struct Doc
{
    int kind = 31;
    QDate date = Day;
    double amount = 0;
    bool posted = true;
    bool cancelled = false;
    bool invLedger = false;
    int fyid = Year;
    int company = Company;
};

struct Line
{
    qint64 account;
    double debit;
    double credit;
};

class DayFiguresTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the inserts would go on with a database that may not be open.
        ASSERT_FALSE(HasFatalFailure());
        // Cash and SalesAccount are not added here although the tests need their AccLevel3 rows,
        // so those must come with the data file.
        for (const auto &[code, name] :
             {std::pair{Bank, "City Bank"}, std::pair{Customer, "A Customer"},
              std::pair{Vendor, "A Vendor"}})
            ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"),
                                  {"AccCode", "AccName", "Level1ID", "Level2ID"},
                                  {code, QString::fromLatin1(name), code / 100000, code / 1000},
                                  &mError))
                << mError.toStdString();
    }

    // Writes the header first because each line needs its TranNo, and returns that number so stock
    // lines can be hung on the same document. The checks are EXPECT ones since ASSERT cannot be
    // used in a function that returns a value. Nothing makes the debits and credits of the lines
    // balance; the caller sees to that.
    qint64 document(const Doc &d, const QList<Line> &lines = {})
    {
        qint64 tranNo = 0;
        EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("Transactions"),
                              {"DocNo", "TranType", "TranDate", "TrAmount", "Posted", "Cancel",
                               "InvLedger", "FYID", "CompanyID"},
                              {1, d.kind, d.date.toString(Qt::ISODate), d.amount, d.posted,
                               d.cancelled, d.invLedger, d.fyid, d.company},
                              &mError, &tranNo))
            << mError.toStdString();
        // A zero side is stored as NULL, so the sums are also tested on missing amounts. A line
        // given as 0 and 0 still becomes a row, with both sides NULL.
        for (const Line &line : lines)
            EXPECT_TRUE(
                insertRow(mDb.database(), QStringLiteral("SubTransactions"),
                          {"TranNo", "AccCode", "Debit", "Credit"},
                          {tranNo, line.account, line.debit ? QVariant(line.debit) : QVariant(),
                           line.credit ? QVariant(line.credit) : QVariant()},
                          &mError))
                << mError.toStdString();
        return tranNo;
    }

    void item(const QString &code, double reorderLevel,
              const QString &category = QStringLiteral("GEN"), bool inactive = false)
    {
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockLevel3"),
                              {"ItemCode", "ItemName", "ReorderLevel", "CatID", "Status", "Unit"},
                              {code, QString(code + QStringLiteral(" name")), reorderLevel,
                               category, inactive, QStringLiteral("Pcs")},
                              &mError))
            << mError.toStdString();
    }

    // The sign picks the column: 4 is written as StockIn 4 and -6 as StockOut 6, so the stored
    // quantity stays positive.
    void stock(qint64 tranNo, const QString &item, double in)
    {
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "ItemCode", "LocationID", in > 0 ? "StockIn" : "StockOut"},
                              {tranNo, item, 1, in > 0 ? in : -in}, &mError))
            << mError.toStdString();
    }

    // The figures of day against one pass over the counted lines up to the day.
    void expectAsThePassOverTheLines(const QDate &day)
    {
        // Amounts are compared as whole cents because the two sides may add the same doubles in a
        // different order and differ in the last bits.
        struct Figures
        {
            // Keeps a group without a counted line apart from one whose lines add up to zero; both
            // would read as 0 cents.
            bool counted = false;
            qint64 opening = 0, debits = 0, credits = 0, current = 0; // cents
            bool operator==(const Figures &) const = default;
        };
        const auto figures = [](const Balances &b) {
            return Figures{!b.current.isNull(), Money::toCents(b.opening.toDouble()).value(),
                           Money::toCents(b.debits.toDouble()).value(),
                           Money::toCents(b.credits.toDouble()).value(),
                           Money::toCents(b.current.toDouble()).value()};
        };
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const QVariant date = day.toString(Qt::ISODate);
        // The opening takes debits less credits strictly before the day, the other two sums just
        // the day itself. TOTAL yields 0.0 where SUM would yield NULL, as for an account type with
        // no line on the day. The date is bound four times, in the order of the placeholders,
        // before the year and the company.
        QSqlQuery pass = mDb.query(
            QStringLiteral(
                "SELECT A.Level1ID, TOTAL(CASE WHEN T.TranDate < ? THEN IFNULL(S.Debit, 0) - "
                "IFNULL(S.Credit, 0) END), TOTAL(CASE WHEN T.TranDate = ? THEN S.Debit END), "
                "TOTAL(CASE WHEN T.TranDate = ? THEN S.Credit END) FROM Transactions T JOIN "
                "SubTransactions S ON S.TranNo = T.TranNo JOIN AccLevel3 A ON A.AccCode = "
                "S.AccCode WHERE T.TranDate <= ? AND T.Posted = 1 AND T.Cancel = 0 AND "
                "T.FYID = ? AND T.CompanyID = ? AND A.Level1ID IN (100, 110, 120, 210) "
                "GROUP BY A.Level1ID"),
            {date, date, date, date, Year, Company}, &mError);
        ASSERT_TRUE(pass.isActive()) << mError.toStdString();
        Balances cash, customers, vendors;
        // A type without a counted line up to the day yields no row, so its group keeps the null
        // current balance that compute is expected to give as well.
        while (pass.next()) {
            const int type = pass.value(0).toInt();
            // Types 100 and 110 arrive as separate rows and both land in cash, which is why the
            // figures are added to the group and not assigned.
            Balances &group = type == 120 ? customers : type == 210 ? vendors : cash;
            group.opening = group.opening.toDouble() + pass.value(1).toDouble();
            group.debits = group.debits.toDouble() + pass.value(2).toDouble();
            group.credits = group.credits.toDouble() + pass.value(3).toDouble();
            // Worked out again after each row, so that the second cash row brings the total up to
            // date. Vendors stay debits less credits here too; their sign is turned later, when
            // the texts are made.
            group.current =
                group.opening.toDouble() + group.debits.toDouble() - group.credits.toDouble();
        }
        QString error;
        const std::optional<Values> values = compute(mDb, {Year, Company}, day, &error);
        ASSERT_TRUE(values) << error.toStdString();
        EXPECT_EQ(figures(values->cashAndBanks), figures(cash));
        EXPECT_EQ(figures(values->customers), figures(customers));
        EXPECT_EQ(figures(values->vendors), figures(vendors));
    }

    Texts shown(const QDate &day, const Refusals &refused = {},
                CountingRules::Scope scope = {Year, Company})
    {
        QString error;
        const std::optional<Values> values = compute(mDb, scope, day, &error);
        EXPECT_TRUE(values.has_value()) << error.toStdString();
        // On a failed compute the blank Values let the caller run on without an exception; the
        // expectation above has already recorded the failure.
        return texts(values.value_or(Values{}), Symbol, refused);
    }
};

TEST_F(DayFiguresTest, SalesAreInvoicesLessReturnsOfCountedDocumentsOfTheDay)
{
    const QDate returnOnly = Day.addDays(1);
    const QDate quiet = Day.addDays(2);
    // Kinds 31 and 32 add and kind 35 subtracts: 6,000 + 4,000 - 2,500 = 7,500. The next day has
    // the return alone, so its sales are negative and shown in brackets.
    document({.kind = 31, .amount = 6000});
    document({.kind = 32, .amount = 4000});
    document({.kind = 35, .amount = 2500});
    document({.kind = 35, .date = returnOnly, .amount = 2500});
    // None of these counts on any day.
    for (const Doc &other : {Doc{.kind = 31, .date = quiet, .amount = 900, .posted = false},
                             Doc{.kind = 31, .date = quiet, .amount = 900, .cancelled = true},
                             Doc{.kind = 31, .date = quiet, .amount = 900, .fyid = Year + 1},
                             Doc{.kind = 31, .date = quiet, .amount = 900, .company = Company + 1},
                             Doc{.kind = 21, .date = quiet, .amount = 900}})
        document(other);

    EXPECT_EQ(shown(Day).sales, "Rs 7,500");
    EXPECT_EQ(shown(returnOnly).sales, "Rs (2,500)");
    // The quiet day holds nothing but the documents that must not count, so a single one slipping
    // in would replace NIL with an amount.
    EXPECT_EQ(shown(quiet).sales, "NIL");
}

TEST_F(DayFiguresTest, AccountGroupsShowOpeningMovementsAndCurrentBalanceInTheirSigns)
{
    const QDate before = Day.addDays(-3);
    // Before the day: opening cash 1,000 from a sale; the customer owes 2,000; a vendor bill of 700.
    document({.kind = 39, .date = before}, {{Cash, 1000, 0}, {SalesAccount, 0, 1000}});
    document({.kind = 31, .date = before}, {{Customer, 2000, 0}, {SalesAccount, 0, 2000}});
    document({.kind = 21, .date = before}, {{Purchases, 700, 0}, {Vendor, 0, 700}});
    // On the day.
    document({.kind = 39}, {{Cash, 500, 0}, {Customer, 0, 500}});           // cash receipt
    document({.kind = 29}, {{Vendor, 400, 0}, {Cash, 0, 400}});             // cash payment
    document({.kind = 28}, {{Purchases, 300, 0}, {Bank, 0, 300}});          // bank payment
    document({.kind = 21}, {{Purchases, 1000, 0}, {Vendor, 0, 1000}});      // vendor bill
    document({.kind = 31}, {{Customer, 3000, 0}, {SalesAccount, 0, 3000}}); // invoice
    // Never counted: after the day, unposted, cancelled, another company or year.
    document({.kind = 39, .date = Day.addDays(1)}, {{Cash, 50, 0}, {Customer, 0, 50}});
    document({.kind = 39, .posted = false}, {{Cash, 60, 0}, {Customer, 0, 60}});
    document({.kind = 39, .cancelled = true}, {{Cash, 70, 0}, {Customer, 0, 70}});
    document({.kind = 39, .company = Company + 1}, {{Cash, 80, 0}, {Customer, 0, 80}});
    document({.kind = 39, .fyid = Year + 1}, {{Cash, 90, 0}, {Vendor, 0, 90}});

    // The four texts are opening, increase, decrease and current balance. Cash and banks: 1,000 +
    // 500 - (400 + 300) = 800. Customers: 2,000 + 3,000 - 500 = 4,500. Vendors grow by credits, so
    // theirs are turned round: 700 owed + 1,000 billed - 400 paid = 1,300.
    const Texts t = shown(Day);
    const std::array<QString, 4> cash{"Rs 1,000", "Rs 500", "Rs (700)", "Rs 800"};
    const std::array<QString, 4> customers{"Rs 2,000", "Rs 3,000", "Rs (500)", "Rs 4,500"};
    const std::array<QString, 4> vendors{"Rs 700", "Rs 1,000", "Rs (400)", "Rs 1,300"};
    EXPECT_EQ(t.cashAndBanks, cash);
    EXPECT_EQ(t.customers, customers);
    EXPECT_EQ(t.vendors, vendors);

    // The day before anything: every group is empty.
    const Texts early = shown(before.addDays(-1));
    const std::array<QString, 4> nothing{"NIL", "NIL", "NIL", "NIL"};
    EXPECT_EQ(early.cashAndBanks, nothing);
    EXPECT_EQ(early.customers, nothing);
    EXPECT_EQ(early.vendors, nothing);
}

// Every day of a month and the days around it, early and late in the month, against sums of
// the lines written here: documents on the month's first, middle and last days, in the months
// before and after, one un-posted and one cancelled late in the month, and a round million.
TEST_F(DayFiguresTest, BalancesOnEveryDayOfAMonthAreTheSumsOfTheLinesUpToTheDay)
{
    const QDate first(2026, 8, 1);
    const struct
    {
        QDate date;
        double debit;  // the customer's
        double credit; // the customer's
        bool posted = true;
        bool cancelled = false;
    } docs[] = {
        {first.addDays(-1), 1e6, 0},        {first, 2500.25, 0},
        {first.addDays(14), 0, 300000},     {first.addDays(15), 100000, 0},
        {first.addDays(29), 0, 0.01},       {first.addDays(30), 50000000, 0},
        {first.addDays(30), 777, 0, false}, {first.addDays(28), 999, 0, true, true},
        {first.addDays(31), 123, 0},
    };
    // The sales account gets the mirror image of the customer's line, which keeps each document
    // balanced without touching the customers group.
    for (const auto &d : docs)
        document({.kind = 31, .date = d.date, .posted = d.posted, .cancelled = d.cancelled},
                 {{Customer, d.debit, d.credit}, {SalesAccount, d.credit, d.debit}});

    // Runs from 30 July to 2 September. On 1 August the opening is the million of the day before,
    // the debits are 2,500.25 and the current balance is 1,002,500.25; on 15 August that sum has
    // become the opening and the 300,000 credit leaves 702,500.25.
    for (QDate day = first.addDays(-2); day <= first.addDays(32); day = day.addDays(1)) {
        double opening = 0;
        double debits = 0;
        double credits = 0;
        bool any = false;
        for (const auto &d : docs) {
            // Skipped documents must not set any either: on 30 July nothing has counted yet, and
            // the balance is expected to be null, not 0.
            if (!d.posted || d.cancelled || d.date > day)
                continue;
            any = true;
            if (d.date < day)
                opening += d.debit - d.credit;
            else {
                debits += d.debit;
                credits += d.credit;
            }
        }
        QString error;
        const std::optional<Values> values = compute(mDb, {Year, Company}, day, &error);
        ASSERT_TRUE(values) << error.toStdString();
        const Balances &b = values->customers;
        const std::string on = day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(b.current.isNull(), !any) << on;
        EXPECT_EQ(Money::toCents(b.opening.toDouble()), Money::toCents(opening)) << on;
        EXPECT_EQ(Money::toCents(b.debits.toDouble()), Money::toCents(debits)) << on;
        EXPECT_EQ(Money::toCents(b.credits.toDouble()), Money::toCents(credits)) << on;
        EXPECT_EQ(Money::toCents(b.current.toDouble()), Money::toCents(opening + debits - credits))
            << on;
    }
}

// Every day from before a month to after the next two, at their starts, middles and ends,
// against one pass over the lines up to the day: cash, bank, customer and vendor lines on the
// months' first and last days, round and large sums, a line of no amount, and unposted,
// cancelled, other-company and other-year lines that never count.
TEST_F(DayFiguresTest, EveryDayReadsWhatThePassOverTheLinesGives)
{
    const auto on = [](int month, int day) { return QDate(2026, month, day); };
    document({.kind = 31, .date = on(7, 31)}, {{Customer, 1e6, 0}, {SalesAccount, 0, 1e6}});
    document({.kind = 39, .date = on(8, 1)}, {{Cash, 2500.25, 0}, {Customer, 0, 2500.25}});
    // The large amount with odd cents would show a loss of precision that round sums could hide.
    document({.kind = 41, .date = on(8, 1)}, {{Bank, 123456789.12, 0}, {Vendor, 0, 123456789.12}});
    document({.kind = 29, .date = on(8, 15)}, {{Vendor, 300, 0}, {Cash, 0, 300}});
    document({.kind = 41, .date = on(8, 15)}, {{Customer, 0, 0}, {SalesAccount, 0, 0}});
    document({.kind = 31, .date = on(8, 16)}, {{Customer, 0.01, 0}, {SalesAccount, 0, 0.01}});
    document({.kind = 39, .date = on(8, 31)}, {{Cash, 5e7, 0}, {Customer, 0, 5e7}});
    // This line and the next three documents each break one counting condition, in turn posted,
    // cancelled, company and year.
    document({.kind = 39, .date = on(9, 1), .posted = false}, {{Cash, 777, 0}, {Customer, 0, 777}});
    document({.kind = 28, .date = on(9, 15), .cancelled = true},
             {{Vendor, 999, 0}, {Bank, 0, 999}});
    document({.kind = 31, .date = on(9, 30), .company = Company + 1},
             {{Customer, 70, 0}, {SalesAccount, 0, 70}});
    document({.kind = 21, .date = on(9, 10), .fyid = Year + 1},
             {{Purchases, 90, 0}, {Vendor, 0, 90}});
    document({.kind = 28, .date = on(9, 30)}, {{Purchases, 1000, 0}, {Bank, 0, 1000}});
    document({.kind = 31, .date = on(10, 1)}, {{Customer, 333.33, 0}, {SalesAccount, 0, 333.33}});
    document({.kind = 21, .date = on(10, 16)}, {{Purchases, 66.67, 0}, {Vendor, 0, 66.67}});
    document({.kind = 29, .date = on(10, 31)}, {{Vendor, 12.5, 0}, {Cash, 0, 12.5}});

    // The range starts a day before the first document, where each group is still empty, and ends
    // two days after the last, where the whole balance is opening.
    for (QDate day = on(7, 30); day <= on(11, 2); day = day.addDays(1))
        expectAsThePassOverTheLines(day);
}

// An account given another main type shows its lines, on every day, in the group of its new
// type: the bank's lines among the customers', a customer's out of the figures, a sales
// account's among the cash and banks'.
TEST_F(DayFiguresTest, AnAccountGivenAnotherMainTypeMovesItsLinesToThatGroup)
{
    const auto on = [](int month, int day) { return QDate(2026, month, day); };
    document({.kind = 39, .date = on(8, 1)}, {{Bank, 2500.25, 0}, {Customer, 0, 2500.25}});
    document({.kind = 31, .date = on(8, 15)}, {{Customer, 1e6, 0}, {SalesAccount, 0, 1e6}});
    document({.kind = 41, .date = on(8, 31)}, {{Bank, 0, 300}, {Vendor, 300, 0}});
    document({.kind = 31, .date = on(9, 1)}, {{Customer, 0.01, 0}, {SalesAccount, 0, 0.01}});
    // The moves build on each other: the bank stays among the customers while the later ones are
    // made, and the customer account first leaves the figures with type 400, then returns as a
    // vendor with 210.
    const struct
    {
        qint64 account;
        int type;
    } moves[] = {{Bank, 120}, {Customer, 400}, {SalesAccount, 100}, {Customer, 210}};
    for (const auto &move : moves) {
        // Just the account's main type changes; its lines stay as written. Figures kept per type
        // from before the move would therefore fail the comparison below.
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = ? WHERE AccCode = ?"),
                             {move.type, move.account}, &mError))
            << mError.toStdString();
        SCOPED_TRACE(QStringLiteral("%1 made %2").arg(move.account).arg(move.type).toStdString());
        // Takes the days of the documents and days beside them, so both openings and movements are
        // seen after each move.
        for (const QDate &day :
             {on(7, 31), on(8, 1), on(8, 14), on(8, 15), on(8, 31), on(9, 1), on(9, 2)})
            expectAsThePassOverTheLines(day);
    }
    // By then the group holds the customer's 1,000,000 + 0.01 - 2,500.25 and the vendor's 300, all
    // on the debit side: 997,799.76. That rounds to 997,800 and is in brackets because vendors are
    // shown as credits less debits.
    EXPECT_EQ(shown(on(9, 1)).vendors[3], "Rs (997,800)") << "the customer among the vendors";
}

TEST_F(DayFiguresTest, ARefusedGroupShowsNotAvailableWhileTheOthersShowFigures)
{
    document({.kind = 31, .amount = 3000}, {{Customer, 3000, 0}, {SalesAccount, 0, 3000}});
    document({.kind = 39}, {{Cash, 500, 0}, {Customer, 0, 500}});

    // Refusing the customers blanks their four texts but not the sales, although the same invoice
    // feeds both.
    const Texts t = shown(Day, {.customers = true});
    const std::array<QString, 4> na{"N.A.", "N.A.", "N.A.", "N.A."};
    EXPECT_EQ(t.customers, na);
    EXPECT_EQ(t.sales, "Rs 3,000");
    EXPECT_EQ(t.cashAndBanks[1], "Rs 500");

    const Texts all = shown(Day, {true, true, true, true});
    EXPECT_EQ(all.sales, "N.A.");
    EXPECT_EQ(all.cashAndBanks, na);
    EXPECT_EQ(all.vendors, na);
    EXPECT_EQ(all.belowReorder, "0 Items"); // the item count has no right
}

TEST_F(DayFiguresTest, ValueTextRoundsToWholeUnitsAndShowsZeroAsNil)
{
    // The value 0.001 is negated on purpose: it rounds to a negative zero, which must read NIL and
    // not a bracketed 0. The value 2,500.5 shows that halves go up here, where rounding to even
    // would give 2,500.
    const struct
    {
        QVariant value;
        bool negate;
        const char *text;
    } cases[] = {
        {QVariant(), false, "NIL"},   {0.0, false, "NIL"},
        {0.001, true, "NIL"},         {1234567.4, false, "Rs 1,234,567"},
        {2500.5, false, "Rs 2,501"},  {-2500.0, false, "Rs (2,500)"},
        {2500.0, true, "Rs (2,500)"}, {-300.0, true, "Rs 300"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueText(c.value, c.negate, Symbol), QString::fromLatin1(c.text))
            << c.value.toString().toStdString();
}

TEST_F(DayFiguresTest, ItemsAtOrBelowReorderLevelCountTheSameOnEveryDay)
{
    item(QStringLiteral("A-EQUAL"), 10);  // stock 10 = level: counted
    item(QStringLiteral("B-NOSTOCK"), 5); // no counted line: stock 0, counted
    item(QStringLiteral("C-ABOVE"), 5);   // stock 8: not counted
    item(QStringLiteral("D-SERVICE"), 5, QStringLiteral("service")); // services never count
    item(QStringLiteral("E-INACTIVE"), 5, QStringLiteral("GEN"), true);
    item(QStringLiteral("F-NOTMOVING"), 5); // only lines that do not count: stock 0, counted
    item(QStringLiteral("G-OUT"), 0);       // in 4, out 6: -2 <= 0, counted

    const qint64 purchase = document({.kind = 21, .date = Day.addDays(-5)});
    stock(purchase, QStringLiteral("A-EQUAL"), 10);
    stock(purchase, QStringLiteral("C-ABOVE"), 8);
    stock(purchase, QStringLiteral("G-OUT"), 4);
    // Dated twenty days after Day and still needed for the count: without this sale G-OUT would
    // stand at 4, above its level of 0. The stock is that of the whole year, not of the day.
    stock(document({.kind = 31, .date = Day.addDays(20)}), QStringLiteral("G-OUT"), -6);
    // Each of these 50 units would lift its item above the level of 5 and out of the count if its
    // document were taken in.
    stock(document({.kind = 21, .cancelled = true}), QStringLiteral("F-NOTMOVING"), 50);
    stock(document({.kind = 21, .posted = false}), QStringLiteral("F-NOTMOVING"), 50);
    stock(document({.kind = 20, .invLedger = true}), QStringLiteral("F-NOTMOVING"), 50);
    stock(document({.kind = 21, .company = Company + 1}), QStringLiteral("F-NOTMOVING"), 50);
    stock(document({.kind = 21, .fyid = Year + 1}), QStringLiteral("B-NOSTOCK"), 50);

    EXPECT_EQ(shown(Day).belowReorder, "4 Items");
    // A date long before any document gives the same number, since the year in the scope is
    // unchanged and the day plays no part.
    EXPECT_EQ(shown(QDate(2001, 1, 1)).belowReorder, "4 Items");

    // The list behind the count, with its balances.
    QString error;
    QSqlQuery list = mDb.query(Reorder::itemsBelowReorderSql(),
                               CountingRules::scopeParams({Year, Company}), &error);
    ASSERT_TRUE(list.isActive()) << error.toStdString();
    QStringList rows;
    while (list.next())
        rows << list.value("ItemCode").toString() + u'='
                    + QString::number(list.value("TBal").toDouble());
    // The comparison is order-sensitive, so the query must also return the items in this order.
    // Balances at or below the level include negative ones, as G-OUT with 4 - 6 = -2.
    EXPECT_EQ(rows, QStringList({"A-EQUAL=10", "B-NOSTOCK=0", "F-NOTMOVING=0", "G-OUT=-2"}));

    // Without the items whose level is 0.
    const std::optional<int> count = Reorder::itemsBelowReorderCount(mDb, {Year, Company});
    // The count agrees with the full list above, items of level 0 included. An empty optional from
    // a failed query would not equal 4 either.
    EXPECT_EQ(count, 4);
    // Passing false drops G-OUT, the one listed item whose level is 0, so 4 becomes 3.
    QSqlQuery withLevels = mDb.query(Reorder::itemsBelowReorderSql(false),
                                     CountingRules::scopeParams({Year, Company}));
    int n = 0;
    while (withLevels.next())
        ++n;
    EXPECT_EQ(n, 3);
}

// The word is the same for each number, so one item reads "1 Items". The item has no stock line,
// and 0 is below its level of 1.
TEST_F(DayFiguresTest, ASingleItemIsCountedAsOneItems)
{
    item(QStringLiteral("ONLY"), 1);
    EXPECT_EQ(shown(Day).belowReorder, "1 Items");
}

} // namespace

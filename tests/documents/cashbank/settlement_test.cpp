/*
 * Checks the arithmetic and entry rules of one settlement row, using neither a window nor a
 * database. A row is built by picking an open item; texts are then entered by column and the money
 * part is netted, two separate calls in that order. A table of typed sequences drives the first
 * test. The others cover limits, the guards asked before a cell is edited, the lookup of a typed
 * number, and the totals. Every test builds its own rows, so they share no state.
 */
#include "documents/common/cashbankkind.h"
#include "documents/cashbank/settlement.h"
#include "base/documentkinds.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

namespace Col = SettlementColumn;

// An invoice picked into a row: its open balance as total and money part, its sales-tax base.
SettlementRow picked(double balance, double base)
{
    CountingRules::OpenItem item;
    item.docNo = 101;
    item.tranDate = QDate(2026, 8, 1);
    item.partyCode = 12001002;
    item.balance = balance;
    item.baseExTax = base;
    SettlementRow row;
    Settlement::fill(row, item);
    Settlement::net(row);
    return row;
}

// One sequence of entries and the row it must end in. Order matters: a total typed after a
// deduction resets it, one typed before it does not.
struct Typing
{
    // Becomes the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char *name;
    double balance;
    double base;
    QList<std::pair<int, const char *>> typed; // column, text, in order
    // Amounts expected after the last entry. Advance adjustment and discount show only through
    // payment: Invoice102 ends at 2050 - 20 - 100 - 30 = 1900.
    double whTax, floodTax, sTax, payment;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Typing; without it a failure would print the raw bytes of the struct.
void PrintTo(const Typing &typing, std::ostream *out)
{
    *out << typing.name;
}

class SettlementTyping : public ::testing::TestWithParam<Typing>
{};

TEST_P(SettlementTyping, DeductionsFollowTheRatesAndTheNetFollowsTheTotal)
{
    const Typing &t = GetParam();
    SettlementRow row = picked(t.balance, t.base);
    for (const auto &[column, text] : t.typed) {
        ASSERT_TRUE(Settlement::enter(row, column, QString::fromLatin1(text))) << text;
        Settlement::net(row);
    }
    // An unset amount reads as -1, which no case expects, so a deduction left empty fails where 0
    // is required.
    EXPECT_DOUBLE_EQ(row.whTax.value_or(-1), t.whTax);
    EXPECT_DOUBLE_EQ(row.floodTax.value_or(-1), t.floodTax);
    EXPECT_DOUBLE_EQ(row.sTax.value_or(-1), t.sTax);
    EXPECT_DOUBLE_EQ(row.payment.value_or(-1), t.payment);
}

// Rates are percentages: 1 percent of 250 is 2.5 and gives 2, of 350 is 3.5 and gives 4. In
// FloodOnWht the flood rate is entered before there is a withholding tax; the later 1 percent of
// 11700 gives 117, and 10 percent of that, 11.7, gives 12. In TotalResets the rate is applied
// again to 2050 (20.5, so 20), while the typed 100, 30 and 7 drop out: 2050 - 20 = 2030.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementTyping,
    ::testing::Values(
        // Whole units, an exact half to the even unit.
        Typing{"Wht1On250", 250, 0, {{Col::WHTaxRt, "1"}}, 2, 0, 0, 248},
        Typing{"Wht1On350", 350, 0, {{Col::WHTaxRt, "1"}}, 4, 0, 0, 346},
        Typing{"Wht5On1050", 1050, 0, {{Col::WHTaxRt, "5"}}, 52, 0, 0, 998},
        Typing{"Wht10On1005", 1005, 0, {{Col::WHTaxRt, "10"}}, 100, 0, 0, 905},
        Typing{"Wht10On1015", 1015, 0, {{Col::WHTaxRt, "10"}}, 102, 0, 0, 913},
        // The flood tax is a tax on the withholding tax, recomputed when that changes.
        Typing{"FloodOnWht",
               11700,
               1700,
               {{Col::FloodTaxRt, "10"}, {Col::WHTaxRt, "1"}},
               117,
               12,
               0,
               11571},
        Typing{"FloodFollowsTypedWht",
               10000,
               0,
               {{Col::FloodTaxRt, "10"}, {Col::WHTax, "100"}},
               100,
               10,
               0,
               9890},
        // The sales tax withheld is taken on the invoice's base, then on a typed total.
        Typing{"GstOnBase", 11700, 1700, {{Col::STRt, "20"}}, 0, 0, 340, 11360},
        Typing{"GstOnTypedTotal",
               11700,
               1700,
               {{Col::STRt, "20"}, {Col::TotPayment, "5000"}},
               0,
               0,
               1000,
               4000},
        // Typing the total resets typed deductions and recomputes only those with a rate.
        Typing{"TotalResets",
               5850,
               850,
               {{Col::WHTaxRt, "1"},
                {Col::AdvAdj, "100"},
                {Col::Discount, "30"},
                {Col::STax, "7"},
                {Col::TotPayment, "2050"}},
               20,
               0,
               0,
               2030},
        // The worked receipt's rows.
        Typing{"Invoice101",
               11700,
               1700,
               {{Col::WHTaxRt, "1"}, {Col::FloodTaxRt, "10"}, {Col::STRt, "20"}},
               117,
               12,
               340,
               11231},
        Typing{"Invoice102",
               5850,
               850,
               {{Col::TotPayment, "2050"},
                {Col::WHTaxRt, "1"},
                {Col::AdvAdj, "100"},
                {Col::Discount, "30"}},
               20,
               0,
               0,
               1900},
        // A negative discount raises the money part.
        Typing{"NegativeDiscount",
               1000,
               0,
               {{Col::WHTax, "100"}, {Col::Discount, "-20"}},
               100,
               0,
               0,
               920},
        // An emptied rate is taken and leaves its amount.
        Typing{"EmptiedRate", 1000, 0, {{Col::WHTaxRt, "10"}, {Col::WHTaxRt, ""}}, 100, 0, 0, 900}),
    [](const ::testing::TestParamInfo<Typing> &info) { return std::string(info.param.name); });

// Values sit on both sides of a limit: a rate of 100 is taken and 100.01 is not, an amount of
// 99999999 is taken and 99999999.01 is not. A rate may be emptied, the advance adjustment and the
// total may not. Money part, date and item are refused even when the text is well formed.
TEST(SettlementTest, LimitsAndWhatIsRefused)
{
    struct Case
    {
        int column;
        const char *text;
        bool taken;
    };
    const Case cases[] = {
        {Col::WHTaxRt, "100", true},
        {Col::WHTaxRt, "100.5", false},
        {Col::WHTaxRt, "100.01", false},
        {Col::WHTaxRt, "abc", false},
        {Col::WHTaxRt, "-5", true},
        {Col::STRt, "", true},
        {Col::WHTax, "99999999", true},
        {Col::WHTax, "100000000", false},
        {Col::Discount, "99999999.01", false},
        {Col::Discount, "-30", true},
        {Col::AdvAdj, "", false},
        {Col::TotPayment, "", false},
        {Col::TotPayment, "12a", false},
        {Col::Payment, "5", false},
        {Col::Date, "2026-01-01", false},
        {Col::Item, "101", false},
    };
    for (const Case &c : cases) {
        // A fresh row for each case keeps a value taken in one from reaching the next.
        SettlementRow row = picked(1000, 0);
        const SettlementRow before = row;
        EXPECT_EQ(Settlement::enter(row, c.column, QString::fromLatin1(c.text)), c.taken)
            << c.column << " " << c.text;
        if (!c.taken) { // a refused value changes nothing in the row
            EXPECT_EQ(row.whTaxRt, before.whTaxRt);
            EXPECT_EQ(row.whTax, before.whTax);
            EXPECT_EQ(row.totPayment, before.totPayment);
        }
    }
}

TEST(SettlementTest, ARefusedRateLeavesTheAmount)
{
    // 5 percent of 1000 is 50. The refused 150 must touch neither the rate nor the amount, or the
    // two would no longer match.
    SettlementRow row = picked(1000, 0);
    ASSERT_TRUE(Settlement::enter(row, Col::WHTaxRt, QStringLiteral("5")));
    EXPECT_FALSE(Settlement::enter(row, Col::WHTaxRt, QStringLiteral("150")));
    EXPECT_EQ(row.whTax, 50.0);
    EXPECT_EQ(row.whTaxRt, 5.0);
}

TEST(SettlementTest, EditGuardsByColumn)
{
    const CashBankKind &receipt = cashBankKind(DocKind::BankReceipt);
    const CashBankKind &payment = cashBankKind(DocKind::CashPayment);
    // Has neither a document number nor a supplier's number, so it counts as a row with no invoice
    // selected.
    const SettlementRow blank;
    const SettlementRow filled = picked(100, 0);

    // The date is refused silently: the guard gives no message to show.
    EXPECT_FALSE(Settlement::beforeEdit(receipt, filled, Col::Date).allowed);
    EXPECT_TRUE(Settlement::beforeEdit(receipt, filled, Col::Date).message.isEmpty());

    const Settlement::EditGuard money = Settlement::beforeEdit(receipt, filled, Col::Payment);
    EXPECT_FALSE(money.allowed);
    EXPECT_EQ(money.title, "Cannot Modify");
    EXPECT_EQ(money.message, "You can give amount in last column 'Amount Credited to Party'. This "
                             "column is calculated automatically after adjusting taxes and other "
                             "deductions.");
    EXPECT_TRUE(Settlement::beforeEdit(payment, filled, Col::Payment)
                    .message.contains(QStringLiteral("'Amount Debited to Party'")));

    const std::pair<int, const char *> messages[] = {
        {Col::WHTaxRt, "Select invoice no. before entering with-holding tax rate."},
        {Col::WHTax, "Select invoice no. before entering with-holding tax amount."},
        {Col::FloodTaxRt, "Select invoice no. before entering flood tax rate."},
        {Col::FloodTax, "Select invoice no. before entering flood tax amount."},
        {Col::STRt, "Select invoice no. before entering sales tax rate."},
        {Col::STax, "Select invoice no. before entering sales tax amount."},
        {Col::AdvAdj, "Select invoice no. before entering advance adjustment."},
        {Col::Discount, "Select invoice no. before entering discount."},
    };
    // Trying the column on a blank and on a filled row ties the refusal to the missing invoice,
    // not to the column.
    for (const auto &[column, message] : messages) {
        const Settlement::EditGuard guard = Settlement::beforeEdit(receipt, blank, column);
        EXPECT_FALSE(guard.allowed) << column;
        EXPECT_EQ(guard.message, QString::fromLatin1(message));
        EXPECT_EQ(guard.title, "Select Invoice");
        EXPECT_TRUE(Settlement::beforeEdit(receipt, filled, column).allowed) << column;
    }
    for (int column : {int(Col::Item), int(Col::TotPayment)})
        EXPECT_TRUE(Settlement::beforeEdit(receipt, blank, column).allowed);
    // A bill is named by the supplier's number.
    SettlementRow bill;
    // The document number stays unset, so the supplier's number alone must be enough.
    bill.vendorInvNo = QStringLiteral("A-17");
    EXPECT_TRUE(Settlement::beforeEdit(payment, bill, Col::Discount).allowed);
}

TEST(SettlementTest, TypedNumbersAreExactNeverPatterns)
{
    // The second argument of findItem() picks the key: false compares the supplier's number
    // without regard to case, true the document number. The whole text has to match, so 19 does
    // not find 9.
    CountingRules::OpenItem a17, a21, a21b, i9;
    a17.vendorInvNo = QStringLiteral("A-17");
    a21.vendorInvNo = QStringLiteral("A-21");
    a21.docNo = 9;
    a21b.vendorInvNo = QStringLiteral("A-21");
    a21b.docNo = 12; // later in the list: the earlier is taken
    i9.docNo = 9;
    const QList<CountingRules::OpenItem> bills = {a17, a21, a21b};
    EXPECT_EQ(Settlement::findItem(bills, false, QStringLiteral("A-21"))->docNo, 9);
    EXPECT_EQ(Settlement::findItem(bills, false, QStringLiteral("a-21"))->docNo, 9);
    // Read as file or SQL LIKE patterns, the first four would hit A-21.
    for (const char *pattern : {"A-2*", "A-2%", "A-2_", "A-_1", "%", ""})
        EXPECT_FALSE(Settlement::findItem(bills, false, QString::fromLatin1(pattern))) << pattern;

    const QList<CountingRules::OpenItem> invoices = {i9};
    EXPECT_TRUE(Settlement::findItem(invoices, true, QStringLiteral("9")));
    for (const char *typed : {"9*", "abc", "", "19"})
        EXPECT_FALSE(Settlement::findItem(invoices, true, QString::fromLatin1(typed))) << typed;
}

TEST(SettlementTest, TotalsTakeTheAdvanceAndEveryRow)
{
    // 5 percent of 5000 is 250, which leaves 4750 of money. With the advance of 1000 that makes
    // 5750, and 5000 + 1000 = 6000 for the party; the blank row must add nothing.
    SettlementRow row = picked(5000, 0);
    ASSERT_TRUE(Settlement::enter(row, Col::WHTaxRt, QStringLiteral("5")));
    Settlement::net(row);
    const Settlement::Totals totals =
        Settlement::totals({row, SettlementRow{}}, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(totals.amount(), 5750);
    EXPECT_DOUBLE_EQ(totals.toParty(), 6000);
    EXPECT_DOUBLE_EQ(totals.whTax, 250);

    // A lone point is no number: the flag reports it and the row's 4750 stands alone.
    const Settlement::Totals noAdvance = Settlement::totals({row}, QStringLiteral("."));
    EXPECT_FALSE(noAdvance.advanceWasNumber);
    EXPECT_DOUBLE_EQ(noAdvance.amount(), 4750);

    // The advance box and the typed amounts are taken to the cent.
    EXPECT_EQ(Settlement::totals({}, QStringLiteral("0.005")).advance, 0.01);
    EXPECT_EQ(Settlement::totals({}, QStringLiteral("99.994")).advance, 99.99);
    // 5849.995 goes up to 5850.00 and 0.0049 down to 0.00, so the net is the full 5850.
    SettlementRow cents = picked(5850, 0);
    ASSERT_TRUE(Settlement::enter(cents, Col::TotPayment, QStringLiteral("5849.995")));
    ASSERT_TRUE(Settlement::enter(cents, Col::Discount, QStringLiteral("0.0049")));
    Settlement::net(cents);
    EXPECT_EQ(cents.totPayment.value_or(-1), 5850.0);
    EXPECT_EQ(cents.discount.value_or(-1), 0.0);
    EXPECT_EQ(cents.payment.value_or(-1), 5850.0);

    // A negative is bracketed after a leading space in the box text, but becomes 0 as a plain
    // value.
    EXPECT_EQ(Settlement::boxText(1500), "1500.00");
    EXPECT_EQ(Settlement::boxText(-25), " (25.00)");
    EXPECT_DOUBLE_EQ(Settlement::plainValue(-25), 0);
    EXPECT_DOUBLE_EQ(Settlement::plainValue(12.5), 12.5);
}

} // namespace
} // namespace meridex

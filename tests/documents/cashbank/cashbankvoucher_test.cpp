/*
 * Saves cash and bank vouchers and compares what reaches the data file: the header's totals, the
 * account lines, the settlement rows and the items still open afterwards. Most tests build the
 * voucher in memory with the fixture's voucher(), row() and type(), save it, and read the tables
 * back; the refusal tests stop at check() and compare its message and the row it points to. Each
 * test has its own data file, but the passes of a loop share one. A pass therefore either removes
 * its voucher or relies on each kind having its own numbers and items.
 */
#include "cashbankfixture.h"

#include "documents/common/cashbankkind.h"
#include "base/amountinwords.h"
#include "domain/settledbalances.h"

#include <QSqlQuery>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

class CashBankVoucherTest : public CashBankFixture
{
protected:
    // The worked receipt: 101 in full at W.H.T. 1 %, flood rate 10 and G.S.T. 20 %; 102
    // credited 2,050 at W.H.T. 1 % with an advance adjusted of 100 and a discount of 30.
    CashBankVoucher::Values workedReceipt(int kind)
    {
        CashBankVoucher::Values v = voucher(kind, Data::C);
        // Row 101 keeps the proposed 11,700. W.H.T. is 1 % of that, 117; the flood rate applies to
        // the W.H.T., so 10 % gives 11.70, taken as 12; G.S.T. is 20 % of the 1,700 sales tax,
        // 340. The net is 11,700 - 117 - 12 - 340 = 11,231.
        v.rows[0] = row(kind, Data::C, QStringLiteral("101"));
        type(v.rows[0], Col::WHTaxRt, QStringLiteral("1"));
        type(v.rows[0], Col::FloodTaxRt, QStringLiteral("10"));
        type(v.rows[0], Col::STRt, QStringLiteral("20"));
        v.rows[1] = row(kind, Data::C, QStringLiteral("102"));
        // The amount is typed before the rate, and the tax expected is that of 2,050, not of the
        // full 5,850. 1 % is 20.50 and counts as 20, so the net is 2,050 - 20 - 100 - 30 = 1,900.
        type(v.rows[1], Col::TotPayment, QStringLiteral("2050"));
        type(v.rows[1], Col::WHTaxRt, QStringLiteral("1"));
        type(v.rows[1], Col::AdvAdj, QStringLiteral("100"));
        type(v.rows[1], Col::Discount, QStringLiteral("30"));
        return v;
    }

    // The worked payment: A-17 at W.H.T. 3.5 %, flood rate 10, G.S.T. 20 % and a discount of
    // 150; A-21 debited 1,015 at W.H.T. 10 % with an advance adjusted of 13.
    CashBankVoucher::Values workedPayment(int kind)
    {
        CashBankVoucher::Values v = voucher(kind, Data::V);
        // On 10,000 the W.H.T. is 350, the flood tax 10 % of that, 35, and the G.S.T. 20 % of
        // 2,000, 400. With the discount of 150 the net is 9,065.
        v.rows[0] = row(kind, Data::V, QStringLiteral("A-17"));
        type(v.rows[0], Col::WHTaxRt, QStringLiteral("3.5"));
        type(v.rows[0], Col::FloodTaxRt, QStringLiteral("10"));
        type(v.rows[0], Col::STRt, QStringLiteral("20"));
        type(v.rows[0], Col::Discount, QStringLiteral("150"));
        v.rows[1] = row(kind, Data::V, QStringLiteral("A-21"));
        // 10 % of 1,015 is 101.50 and counts as 102, while 20.50 in the worked receipt counts as
        // 20: a half goes to the even whole number. The net is 1,015 - 102 - 13 = 900.
        type(v.rows[1], Col::TotPayment, QStringLiteral("1015"));
        type(v.rows[1], Col::WHTaxRt, QStringLiteral("10"));
        type(v.rows[1], Col::AdvAdj, QStringLiteral("13"));
        return v;
    }

    // The column name goes into the SQL as it is, so a caller must quote a name that is a keyword,
    // as the "Desc" lookup further down does.
    QVariant headerValue(qint64 tranNo, const char *column) const
    {
        return mDb.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                              + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                          {tranNo});
    }

    // Lists what the party still has open in the test's year and company. A query that fails reads
    // as an empty list here.
    QList<CountingRules::OpenItem> pending(CountingRules::Side side, qint64 party)
    {
        return CountingRules::openItems(mDb, scope(), side, party)
            .value_or(QList<CountingRules::OpenItem>{});
    }
};

TEST_F(CashBankVoucherTest, WorkedReceiptWritesItsRowsAndLeaves102Pending)
{
    for (int kind : {DocKind::BankReceipt, DocKind::CashReceipt}) {
        SCOPED_TRACE(kind);
        const CashBankKind &k = cashBankKind(kind);
        const qint64 tranNo = save(workedReceipt(kind));
        ASSERT_GT(tranNo, 0);
        // Received is the sum of the nets, 11,231 + 1,900; TrAmount is the sum settled, 11,700 +
        // 2,050. The difference of 619 is made up by the deductions checked next: 137 + 12 + 340 +
        // 100 + 30.
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Received").toDouble(), 13131);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "TrAmount").toDouble(), 13750);
        // The column names do not tell what they hold: Carriage has the withholding tax (117 +
        // 20), Tax2 the flood tax, Tax1 the sales tax withheld and AdditionalTax the advance
        // adjusted.
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Carriage").toDouble(), 137);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Tax2").toDouble(), 12);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Tax1").toDouble(), 340);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "AdditionalTax").toDouble(), 100);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Discount").toDouble(), 30);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Balance").toDouble(), 0);
        // Every number is followed by a comma and a space, the last one too. The account lines
        // below repeat the list in this form.
        EXPECT_EQ(headerValue(tranNo, "text8").toString(), "101, 102, ");
        EXPECT_EQ(headerValue(tranNo, "Nature").toString(), "Customer Receipt");
        EXPECT_EQ(headerValue(tranNo, "text3").toString(), k.bank ? "Cheque" : "Cash");
        EXPECT_EQ(headerValue(tranNo, "WordsAmt").toString(),
                  amountInWords(13750) + QStringLiteral(" only."));

        const QString said = (k.bank ? QStringLiteral("Chq") : QStringLiteral("Cash"))
                             + QStringLiteral(" Rec Rs.13131.00, WHT Rs.137.00, FT Rs.12.00, ST "
                                              "Rs.340.00, Adv. Adj. Rs.100.00, Disc. Rs.30.00");
        const QString money = QString::number(k.bank ? Data::Bank : Data::Cash);
        const QString p = QStringLiteral("C - Invoices 101, 102, ") + said;
        // The single credit of 13,750 to the customer is balanced by six debits: the money
        // received and one line for each deduction. The advance adjusted is debited to the
        // customer's own account again, so that account is credited 13,650 on balance.
        EXPECT_EQ(lines(tranNo),
                  QStringList({QStringLiteral("Dr ") + money + QStringLiteral(" 13131.00 ") + p,
                               QStringLiteral("Cr 12001002 13750.00 ") + k.partyLinePrefix()
                                   + QStringLiteral("101, 102, ") + said,
                               QStringLiteral("Dr 14001001 137.00 ") + p,
                               QStringLiteral("Dr 22001004 12.00 ") + p,
                               QStringLiteral("Dr 22001002 340.00 ") + p,
                               QStringLiteral("Dr 12001002 100.00 Advance Adjusted - Invoices "
                                              "101, 102, ")
                                   + said,
                               QStringLiteral("Dr 60001002 30.00 ") + p}));
        const QString type = QString::number(kind);
        // Each row shows the amount settled and then the net: 11,700 against 11,231 and 2,050
        // against 1,900. TrAmount is 0 because the row settles an invoice and is not one itself;
        // the final 1 is the voucher's number.
        EXPECT_EQ(Data::settlementRows(mDb, tranNo),
                  QStringList({QStringLiteral("101 - 11700.00 11231.00 ") + type + " 0.00 1",
                               QStringLiteral("102 - 2050.00 1900.00 ") + type + " 0.00 1"}));

        // Invoice 101 is settled in full and drops out. 102 goes down by the gross 2,050, not by
        // the 1,900 received, which leaves 5,850 - 2,050 = 3,800.
        const auto open = pending(CountingRules::Side::Receivables, Data::C);
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0].docNo, 102);
        EXPECT_DOUBLE_EQ(open[0].netPayments, 1900);
        EXPECT_DOUBLE_EQ(open[0].settled, 2050);
        EXPECT_DOUBLE_EQ(open[0].balance, 3800);
        EXPECT_DOUBLE_EQ(open[0].whTaxes, 20);

        // Removing the voucher opens 101 and 102 again, which the pass for the other kind needs.
        // The count looks at the voucher's own key, so the invoices' rows in the same table do not
        // disturb it.
        ASSERT_TRUE(CashBankVoucher::remove(mDb, tranNo, nullptr));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}),
                  0);
    }
}

// What a voucher's save checks its rows against: the party's balances of the numbers its rows
// settle, the same as the party's balances of the year narrowed to those numbers, without the
// voucher's own stored rows.
TEST_F(CashBankVoucherTest, SettledBalancesAreThePartysBalancesOfTheNumbersOnly)
{
    // Turns each item into number, date, supplier number and balance. The list is sorted first, so
    // the comparison does not depend on the order in which either query returns its items.
    const auto text = [](const QList<CountingRules::OpenItem> &items) {
        QStringList shown;
        for (const CountingRules::OpenItem &item : items)
            shown << QStringLiteral("%1 %2 %3 %4")
                         .arg(item.docNo)
                         .arg(item.tranDate.toString(Qt::ISODate), item.vendorInvNo)
                         .arg(item.balance, 0, 'f', 2);
        shown.sort();
        return shown.join(u';').toStdString();
    };
    const qint64 stored = save(workedReceipt(DocKind::BankReceipt)); // settles 101 and 102
    ASSERT_GT(stored, 0);
    // The cases cover one number of two, a number that does not exist (999), the stored voucher
    // left out, a customer with no invoices, numbers that none of V's bills has, and no numbers.
    // Leaving the stored voucher out matters for the amounts: 102 has a balance of 3,800 with it
    // and 5,850 without it.
    const struct
    {
        CountingRules::Side side;
        qint64 party;
        qint64 exclude;
        QList<qint64> numbers;
    } cases[] = {
        {CountingRules::Side::Receivables, Data::C, 0, {102}},
        {CountingRules::Side::Receivables, Data::C, 0, {101, 102, 999}},
        {CountingRules::Side::Receivables, Data::C, stored, {101, 102}},
        {CountingRules::Side::Receivables, Data::D, 0, {101, 102}},
        {CountingRules::Side::Payables, Data::V, 0, {1, 2, 3, 101, 102}},
        {CountingRules::Side::Receivables, Data::C, 0, {}},
    };
    for (const auto &c : cases) {
        QString error;
        const auto all =
            CountingRules::partyBalances(mDb, scope(), c.side, c.party, c.exclude, &error);
        ASSERT_TRUE(all) << error.toStdString();
        // The expected result comes from the broader query, filtered here by document number, so
        // the two queries are held against each other and not against fixed amounts.
        QList<CountingRules::OpenItem> narrowed;
        for (const CountingRules::OpenItem &item : *all)
            if (c.numbers.contains(item.docNo))
                narrowed << item;
        const auto settled = CountingRules::settledBalances(mDb, scope(), c.side, c.party,
                                                            c.exclude, c.numbers, &error);
        ASSERT_TRUE(settled) << error.toStdString();
        EXPECT_EQ(text(*settled), text(narrowed)) << c.party << " excluding " << c.exclude;
    }
}

TEST_F(CashBankVoucherTest, TheRestOf102SettlesIt)
{
    save(workedReceipt(DocKind::BankReceipt));
    CashBankVoucher::Values v = voucher(DocKind::BankReceipt, Data::C);
    // The worked receipt already holds number 1 among the bank receipts.
    v.docNo = 2;
    v.rows[0] = row(DocKind::BankReceipt, Data::C, QStringLiteral("102"));
    // The row proposes what is left after the first receipt, 5,850 - 2,050. At 1 % that gives 38
    // of tax and 3,762 received.
    EXPECT_DOUBLE_EQ(*v.rows[0].totPayment, 3800);
    type(v.rows[0], Col::WHTaxRt, QStringLiteral("1"));
    const qint64 tranNo = save(v);
    EXPECT_DOUBLE_EQ(headerValue(tranNo, "Received").toDouble(), 3762);
    EXPECT_DOUBLE_EQ(headerValue(tranNo, "Carriage").toDouble(), 38);
    EXPECT_DOUBLE_EQ(headerValue(tranNo, "TrAmount").toDouble(), 3800);
    EXPECT_TRUE(pending(CountingRules::Side::Receivables, Data::C).isEmpty());
}

// A typed settlement is taken to the cent: 5849.995 settles 102 (5,850.00) in full, leaving
// nothing open at 0.01, and the voucher balances on what it shows.
TEST_F(CashBankVoucherTest, ATypedFractionOfACentSettlesToTheCent)
{
    CashBankVoucher::Values v = voucher(DocKind::BankReceipt, Data::C);
    v.rows[0] = row(DocKind::BankReceipt, Data::C, QStringLiteral("102"));
    type(v.rows[0], Col::TotPayment, QStringLiteral("5849.995"));
    // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ, because the amount must be exactly 5,850 and
    // not merely close to it.
    EXPECT_EQ(*v.rows[0].totPayment, 5850.0);
    const qint64 tranNo = save(v);
    EXPECT_EQ(headerValue(tranNo, "TrAmount").toDouble(), 5850.0);
    EXPECT_EQ(headerValue(tranNo, "Received").toDouble(), 5850.0);
    // Invoice 101 is still open in this test, so the list is searched for 102 and not expected to
    // be empty.
    for (const CountingRules::OpenItem &item : pending(CountingRules::Side::Receivables, Data::C))
        EXPECT_NE(item.docNo, 102) << "left open at " << item.balance;
}

TEST_F(CashBankVoucherTest, WorkedPaymentWritesItsRowsAndLeavesA21Pending)
{
    for (int kind : {DocKind::BankPayment, DocKind::CashPayment}) {
        SCOPED_TRACE(kind);
        const CashBankKind &k = cashBankKind(kind);
        const qint64 tranNo = save(workedPayment(kind));
        ASSERT_GT(tranNo, 0);
        // Received holds the money paid out here: 9,065 + 900. Adding the deductions of 452, 35,
        // 400, 13 and 150 gives the 11,015 settled.
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "Received").toDouble(), 9965);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "TrAmount").toDouble(), 11015);
        EXPECT_EQ(headerValue(tranNo, "text8").toString(), "A-17, A-21, ");
        EXPECT_EQ(headerValue(tranNo, "Nature").toString(), "Vendor Payment");

        const QString said = (k.bank ? QStringLiteral("Chq") : QStringLiteral("Cash"))
                             + QStringLiteral(" Paid Rs.9965.00, WHT Rs.452.00, FT Rs.35.00, ST "
                                              "Rs.400.00, Adv. Adj. Rs.13.00, Disc. Rs.150.00");
        const QString money = QString::number(k.bank ? Data::Bank : Data::Cash);
        const QString p = QStringLiteral("V - Invoices A-17, A-21, ") + said;
        // The sides are the reverse of the receipt's and the party line comes first: one debit of
        // 11,015 to the supplier against six credits. The advance adjusted is credited back to the
        // supplier's own account.
        EXPECT_EQ(lines(tranNo),
                  QStringList({QStringLiteral("Dr 21001002 11015.00 ") + k.partyLinePrefix()
                                   + QStringLiteral("A-17, A-21, ") + said,
                               QStringLiteral("Cr ") + money + QStringLiteral(" 9965.00 ") + p,
                               QStringLiteral("Cr 22001001 452.00 ") + p,
                               QStringLiteral("Cr 22001004 35.00 ") + p,
                               QStringLiteral("Cr 22001002 400.00 ") + p,
                               QStringLiteral("Cr 21001002 13.00 Advance Adjusted - Invoices "
                                              "A-17, A-21, ")
                                   + said,
                               QStringLiteral("Cr 40001003 150.00 ") + p}));
        const QString type = QString::number(kind);
        EXPECT_EQ(Data::settlementRows(mDb, tranNo),
                  QStringList({QStringLiteral("7 A-17 10000.00 9065.00 ") + type + " 0.00 1",
                               QStringLiteral("9 A-21 1015.00 900.00 ") + type + " 0.00 1"}));

        // A-21 keeps 4,680 - 1,015 = 3,665 open. Removing the voucher afterwards gives the cash
        // pass both bills again.
        const auto open = pending(CountingRules::Side::Payables, Data::V);
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0].vendorInvNo, "A-21");
        EXPECT_DOUBLE_EQ(open[0].netPayments, 900);
        EXPECT_DOUBLE_EQ(open[0].settled, 1015);
        EXPECT_DOUBLE_EQ(open[0].balance, 3665);
        ASSERT_TRUE(CashBankVoucher::remove(mDb, tranNo, nullptr));
    }
}

// With no rows filled the 500 is the whole voucher: it goes into Balance and into both account
// lines, without a line of its own. The list of invoice numbers is empty, so the narration runs
// straight from "Invoices" to "Chq Paid", and no settlement row is written.
TEST_F(CashBankVoucherTest, AnAdvanceAloneIsPostedInsideTheMoneyAndPartyLines)
{
    CashBankVoucher::Values v = voucher(DocKind::BankPayment, Data::V);
    v.advanceText = QStringLiteral("500");
    const qint64 tranNo = save(v);
    EXPECT_EQ(headerValue(tranNo, "text8").toString(), "");
    EXPECT_DOUBLE_EQ(headerValue(tranNo, "Balance").toDouble(), 500);
    EXPECT_EQ(lines(tranNo),
              QStringList({"Dr 21001002 500.00 Cheque Paid - Invoices Chq Paid Rs.500.00",
                           "Cr 11001001 500.00 V - Invoices Chq Paid Rs.500.00"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {tranNo}), 0);
}

// A discount of -50 raises the net, 1,000 + 50 = 1,050. The account line moves to the credit side
// with a positive 50, so debit 1,050 equals credit 1,000 + 50. The header keeps the sign, and the
// narration leaves the discount out.
TEST_F(CashBankVoucherTest, ANegativeDiscountIsPostedOnThePartySide)
{
    CashBankVoucher::Values v = voucher(DocKind::CashReceipt, Data::C);
    v.rows[0] = row(DocKind::CashReceipt, Data::C, QStringLiteral("102"));
    type(v.rows[0], Col::TotPayment, QStringLiteral("1000"));
    type(v.rows[0], Col::Discount, QStringLiteral("-50"));
    const qint64 tranNo = save(v);
    EXPECT_EQ(lines(tranNo),
              QStringList({"Dr 10001001 1050.00 C - Invoices 102, Cash Rec Rs.1050.00",
                           "Cr 12001002 1000.00 Cash Rcvd - Invoices 102, Cash Rec Rs.1050.00",
                           "Cr 60001002 50.00 C - Invoices 102, Cash Rec Rs.1050.00"}));
    EXPECT_DOUBLE_EQ(headerValue(tranNo, "Discount").toDouble(), -50);
}

TEST_F(CashBankVoucherTest, PettyVouchersCounterEachLineOrTheirTotal)
{
    struct Case
    {
        int kind;
        QStringList lines;
    };
    // Bank vouchers get one counter line for the total, 1,200 + 300.50 = 1,500.50, with the
    // voucher's narration. Cash vouchers get one counter line for each petty line, with that
    // line's narration.
    const Case cases[] = {
        {DocKind::BankReceipt,
         {"Cr 40001001 1200.00 Scrap sale", "Cr 50003002 300.50 Sundry receipts",
          "Dr 11001001 1500.50 Sundry receipts"}},
        {DocKind::CashReceipt,
         {"Cr 40001001 1200.00 Scrap sale", "Cr 50003002 300.50 Sundry receipts",
          "Dr 10001001 1200.00 Scrap sale", "Dr 10001001 300.50 Sundry receipts"}},
        {DocKind::BankPayment,
         {"Dr 40001001 1200.00 Scrap sale", "Dr 50003002 300.50 Sundry receipts",
          "Cr 11001001 1500.50 Sundry receipts"}},
        {DocKind::CashPayment,
         {"Dr 40001001 1200.00 Scrap sale", "Dr 50003002 300.50 Sundry receipts",
          "Cr 10001001 1200.00 Scrap sale", "Cr 10001001 300.50 Sundry receipts"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        CashBankVoucher::Values v = voucher(c.kind, 0, true);
        v.desc = QStringLiteral("Sundry receipts");
        // Entry 1 stays blank between the two filled ones, which shows that a gap is skipped. The
        // second filled line has no text of its own and takes the voucher's "Sundry receipts".
        v.lines[0] =
            pettyLine(40001001, QStringLiteral("Sales"), 1200, QStringLiteral("Scrap sale"));
        v.lines[2] = pettyLine(Data::Rent, QStringLiteral("Rent"), 300.50);
        const qint64 tranNo = save(v);
        EXPECT_EQ(lines(tranNo), c.lines);
        EXPECT_EQ(headerValue(tranNo, "PartyCode").toLongLong(), 0);
        EXPECT_DOUBLE_EQ(headerValue(tranNo, "TrAmount").toDouble(), 1500.50);
        EXPECT_EQ(headerValue(tranNo, "Nature").toString(), cashBankKind(c.kind).pettyNature());

        // Saved again as it was loaded (the petty side with its keys): the counter lines are
        // replaced, not added to.
        QSqlQuery stored = mDb.query(
            QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
            {tranNo});
        // The petty lines are stored before their counter lines, so the two lowest keys are
        // theirs, in grid order.
        ASSERT_TRUE(stored.next());
        v.lines[0].serial = stored.value(0);
        ASSERT_TRUE(stored.next());
        v.lines[2].serial = stored.value(0);
        // The key marks the voucher as already stored. Without it number 1 would be refused as a
        // duplicate of itself.
        v.tranNo = tranNo;
        EXPECT_EQ(save(v), tranNo);
        EXPECT_EQ(lines(tranNo), c.lines);
        ASSERT_TRUE(CashBankVoucher::remove(mDb, tranNo, nullptr));
    }
}

TEST_F(CashBankVoucherTest, ResavingKeepsSettlementKeysAndDoesNotCountItsOwnRows)
{
    CashBankVoucher::Values v = workedReceipt(DocKind::BankReceipt);
    const qint64 tranNo = save(v);
    QSqlQuery stored = mDb.query(
        QStringLiteral("SELECT Serial FROM AgingDr WHERE TranNo = ? ORDER BY Serial"), {tranNo});
    // Hands the stored keys back to the rows in the order they were saved, as a loaded voucher
    // would have them; the save can then match each row to its stored one.
    for (int i = 0; i < 2 && stored.next(); ++i)
        v.rows[i].serial = stored.value(0);
    const QVariant first = v.rows[0].serial;
    v.tranNo = tranNo;
    // 101 is settled in full by this voucher itself: its own rows are not held against it.
    ASSERT_EQ(save(v), tranNo);
    // If the rows were deleted and inserted anew, the lowest key could change even though the
    // count stayed at two, so both are checked.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT MIN(Serial) FROM AgingDr WHERE TranNo = ?"), {tranNo}),
        first);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 2);
    // Turned into a petty receipt it loses its settlement rows.
    v.petty = true;
    // The settlement rows are still filled in v, but petty mode ignores them: the stored ones are
    // deleted and the list of invoice numbers is emptied.
    v.lines[0] = pettyLine(40001001, QStringLiteral("Sales"), 10);
    ASSERT_EQ(save(v), tranNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(headerValue(tranNo, "text8").toString(), "");
}

// What one kind of voucher should report. The item belongs to party, while the voucher is made out
// to otherParty, which provokes the message about a foreign invoice.
struct Order
{
    int kind;
    qint64 party, otherParty;
    const char *item;
    QStringList messages;
};

TEST_F(CashBankVoucherTest, ChecksRunInOrder)
{
    // The position in this list is the order the checks must run in. The party and account
    // messages depend on the kind; the foreign invoice message is passed in.
    auto messages = [](int kind, const char *foreign) {
        const CashBankKind &k = cashBankKind(kind);
        return QStringList{
            "This Serial No. already exists. Saving this would create duplicate values.",
            "Transaction date cannot be before starting date of financial year.",
            "Transaction date cannot be after ending date of financial year.",
            "Serial number must be a numeric figure.",
            k.missingPartyMessage(),
            k.missingAccountMessage(),
            "Select a correct employee or leave it blank if you do not want to save an employee "
            "reference.",
            QString::fromLatin1(foreign),
            "Transaction must have some value greater than 0."};
    };
    const Order orders[] = {
        {DocKind::BankReceipt, Data::C, Data::D, "102",
         messages(DocKind::BankReceipt, "Sale Invoice No. 102 does not belong to D.")},
        {DocKind::CashReceipt, Data::C, Data::D, "101",
         messages(DocKind::CashReceipt, "Sale Invoice No. 101 does not belong to D.")},
        {DocKind::BankPayment, Data::V, Data::W, "A-17",
         messages(DocKind::BankPayment, "Purchase Invoice No. A-17 does not belong to W.")},
        {DocKind::CashPayment, Data::V, Data::W, "A-21",
         messages(DocKind::CashPayment, "Purchase Invoice No. A-21 does not belong to W.")},
    };
    // These messages are taken from the kind itself, so comparing them with what the check returns
    // would not notice a wrong text. A few are therefore pinned as literals.
    EXPECT_EQ(orders[0].messages[4],
              "Select a correct account from where payment has been received.");
    EXPECT_EQ(orders[1].messages[5], "Select correct cash account.");
    EXPECT_EQ(orders[2].messages[4], "Select a correct account to whom payment has been made.");
    EXPECT_EQ(orders[2].messages[5], "Select correct bank account.");
    for (const Order &o : orders) {
        SCOPED_TRACE(o.kind);
        // Takes number 1 for this kind so that the next voucher collides with it. An advance of 1
        // gives it a value without settling any item.
        CashBankVoucher::Values stored = voucher(o.kind, o.otherParty);
        stored.advanceText = QStringLiteral("1");
        ASSERT_GT(save(stored), 0);

        CashBankVoucher::Values v = voucher(o.kind, o.otherParty);
        v.rows[3] = row(o.kind, o.party, QString::fromLatin1(o.item)); // the other party's item
        const QString otherName = v.partyName;
        const QString otherCode = v.partyCode;
        // All the faults are present from the start or put in before their turn, and each step
        // below removes just the one reported last. The message that follows shows which check
        // comes next.
        v.partyName.clear();
        v.accountName.clear();
        v.date = mStart.addDays(-1);
        QString docNoText = QStringLiteral("1");
        bool employeeValid = false;
        QStringList seen;
        // Records the refusal, or "passes", and returns the whole result so that single steps can
        // also look at the focus.
        auto next = [&] {
            const SaveCheck refusal = check(v, docNoText, employeeValid);
            seen << (refusal.refused() ? refusal.refusal : QStringLiteral("passes"));
            return refusal;
        };
        EXPECT_TRUE(next().focusNumber); // the duplicate number
        // A text that is not a number cannot be a duplicate, so the date is reported next,
        // although the number is wrong as well: the numeric check comes after both date checks.
        docNoText = QStringLiteral("x");
        next();
        v.date = mEnd.addDays(1);
        next();
        v.date = mEnd; // the year's last day passes
        next();
        docNoText = QStringLiteral("2");
        next();
        v.partyName = otherName;
        v.partyCode = otherCode;
        next();
        v.accountName = QStringLiteral("Account");
        next();
        employeeValid = true;
        const SaveCheck foreign = next();
        EXPECT_FALSE(foreign.focusNumber);
        // The item was put into rows[3], and the focus counts rows from 0.
        EXPECT_EQ(foreign.focusLine, 3);
        v.petty = true; // petty mode: no party checks, but a total is needed
        next();
        v.lines[0] = pettyLine(Data::Rent, QStringLiteral("Rent"), 5);
        next();
        // Ten calls were made: the nine messages in order, then the voucher that passes.
        EXPECT_EQ(seen, o.messages + QStringList{QStringLiteral("passes")});
    }
}

TEST_F(CashBankVoucherTest, RowsThatWouldSettleWrongOrUnbalanceAreRefused)
{
    // The edit spoils an otherwise valid bank receipt. row is the index from 0 that the refusal
    // must point to.
    struct Case
    {
        const char *name;
        std::function<void(CashBankVoucher::Values &)> edit;
        const char *message;
        int row;
    };
    const Case cases[] = {
        {"ItemInTwoRows",
         [this](CashBankVoucher::Values &v) {
             // Each row alone fits the open 5,850; together they credit 11,700. The refusal points
             // to the second row, where the sum goes over the balance.
             v.rows[0] = row(DocKind::BankReceipt, Data::C, QStringLiteral("102"));
             v.rows[1] = row(DocKind::BankReceipt, Data::C, QStringLiteral("102"));
         },
         "Sale Invoice No. 102 has an open balance of 5850.00, but 11700.00 is credited against "
         "it. Enter the excess as an advance.",
         1},
        {"NegativeWithholding",
         [this](CashBankVoucher::Values &v) {
             v.rows[2] = row(DocKind::BankReceipt, Data::C, QStringLiteral("101"));
             type(v.rows[2], Col::WHTax, QStringLiteral("-117"));
         },
         "The with-holding tax of Sale Invoice No. 101 cannot be negative.", 2},
        {"NegativeRate",
         [this](CashBankVoucher::Values &v) {
             v.rows[0] = row(DocKind::BankReceipt, Data::C, QStringLiteral("101"));
             // Only the rate is typed as negative. The tax that follows from it, -20 % of 1,700,
             // is what gets refused, so a bad rate is caught as well as a bad amount.
             type(v.rows[0], Col::STRt, QStringLiteral("-20"));
         },
         "The sales tax of Sale Invoice No. 101 cannot be negative.", 0},
        {"AmountWithoutInvoice",
         [](CashBankVoucher::Values &v) {
             // The message counts rows from 1, so index 4 is "Row 5", while focusLine stays 4.
             type(v.rows[4], Col::TotPayment, QStringLiteral("500"));
         },
         "Row 5 has an amount of 500.00 but no invoice. Select the invoice, or enter the amount "
         "as an advance.",
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CashBankVoucher::Values v = voucher(DocKind::BankReceipt, Data::C);
        c.edit(v);
        const SaveCheck refusal = check(v);
        EXPECT_EQ(refusal.refusal, QString::fromLatin1(c.message));
        EXPECT_EQ(refusal.focusLine, c.row);
    }
    // Within the balance, an invoice may take two rows.
    CashBankVoucher::Values v = voucher(DocKind::BankPayment, Data::V);
    // 4,000 + 680 is exactly the 4,680 open on A-21. This shows that the first case was refused
    // for its sum and not for naming an invoice twice.
    v.rows[0] = row(DocKind::BankPayment, Data::V, QStringLiteral("A-21"));
    type(v.rows[0], Col::TotPayment, QStringLiteral("4000"));
    v.rows[1] = row(DocKind::BankPayment, Data::V, QStringLiteral("A-21"));
    type(v.rows[1], Col::TotPayment, QStringLiteral("680"));
    EXPECT_GT(save(v), 0);
}

// A cancelled voucher's rows count nowhere: once another voucher has settled the item it names,
// it is still saved again cancelled (its remarks corrected), but not un-cancelled.
TEST_F(CashBankVoucherTest, ACancelledVoucherSavesAgainOverAnItemSettledSince)
{
    const struct
    {
        int kind;
        qint64 party;
        const char *item;
        const char *refusal;
    } cases[] = {
        {DocKind::BankReceipt, Data::C, "102",
         "Sale Invoice No. 102 has an open balance of 0.00, but 5850.00 is credited against it. "
         "Enter the excess as an advance."},
        {DocKind::CashPayment, Data::V, "A-21",
         "Purchase Invoice No. A-21 has an open balance of 0.00, but 4680.00 is debited against "
         "it. Enter the excess as an advance."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const QString item = QString::fromLatin1(c.item);
        CashBankVoucher::Values cancelled = voucher(c.kind, c.party);
        cancelled.rows[0] = row(c.kind, c.party, item);
        // Cancelled before the first save, so its row never reduces the item's balance.
        cancelled.cancelled = true;
        const qint64 tranNo = save(cancelled);
        ASSERT_GT(tranNo, 0);
        CashBankVoucher::Values settling = voucher(c.kind, c.party);
        settling.docNo = 2;
        // The item is still offered with its full balance although a stored voucher already names
        // it. This one settles it completely and needs number 2, as the cancelled voucher holds
        // number 1.
        settling.rows[0] = row(c.kind, c.party, item);
        ASSERT_GT(save(settling), 0);

        // Loaded again as stored, with its settlement row's key.
        cancelled.tranNo = tranNo;
        // The table depends on the kind: receipts keep their settlement rows in AgingDr, payments
        // in AgingCr. The voucher has one row, so its key is enough to find it.
        cancelled.rows[0].serial =
            mDb.scalar(QStringLiteral("SELECT Serial FROM ") + cashBankKind(c.kind).openItemTable()
                           + QStringLiteral(" WHERE TranNo = ?"),
                       {tranNo});
        cancelled.desc = QStringLiteral("Remarks corrected");
        // The save runs the check first, so this shows that the balance of 0.00 is not held
        // against a cancelled voucher.
        EXPECT_EQ(save(cancelled), tranNo);
        EXPECT_EQ(headerValue(tranNo, "\"Desc\"").toString(), QStringLiteral("Remarks corrected"));
        EXPECT_EQ(headerValue(tranNo, "Cancel").toInt(), 1);

        // Now the row would count again: 5,850 for the receipt, or 4,680 for the payment, against
        // an item with nothing left. Only check() is called, so the stored voucher stays
        // cancelled.
        cancelled.cancelled = false;
        const SaveCheck refusal = check(cancelled);
        EXPECT_EQ(refusal.refusal, QString::fromLatin1(c.refusal));
        EXPECT_EQ(refusal.focusLine, 0);
    }
}

TEST_F(CashBankVoucherTest, AFailingSaveLeavesTheFileUnchanged)
{
    // The trigger makes the first insert of an account line fail. It is a temporary one, so it
    // lives on this connection only and is not stored in the data file.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TEMP TRIGGER Refuse BEFORE INSERT ON "
                                        "SubTransactions BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                        "END")));
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    const int settlementRows = count(QStringLiteral("SELECT COUNT(*) FROM AgingDr"));
    QString error;
    // Calls the voucher's own save, because the fixture's helper would report the expected error
    // as a test failure. Equal counts afterwards mean that no header or settlement row was left
    // behind without its account lines.
    EXPECT_FALSE(
        CashBankVoucher::save(mDb, workedReceipt(DocKind::BankReceipt), context(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headers);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr")), settlementRows);
}

TEST_F(CashBankVoucherTest, OpenItemsCountOnlyPostedInvoicesOfTheYear)
{
    // The first three each differ from a countable invoice in one way only: not posted, cancelled,
    // or in another year. The fourth is an opening balance, which does count.
    Data::invoice(mDb, 201, day(5), Data::C, 100, 0, Data::Unposted);
    Data::invoice(mDb, 202, day(5), Data::C, 100, 0, Data::Cancelled);
    Data::invoice(mDb, 203, day(5), Data::C, 100, 0, Data::OtherYear);
    Data::invoice(mDb, 204, day(5), Data::C, 100, 0, 0, DocKind::OpeningBalance);
    // Inserted so that neither the order of insertion (20, 14, 9) nor the plain number order (9,
    // 14, 20) matches the expected one. As text "14" would also come before "9", so the numbers
    // must be compared as numbers.
    Data::invoice(mDb, 20, day(1), Data::D, 10, 0);
    Data::invoice(mDb, 14, day(5), Data::D, 10, 0);
    Data::invoice(mDb, 9, day(5), Data::D, 10, 0);
    QList<qint64> numbers;
    for (const auto &item : pending(CountingRules::Side::Receivables, Data::C))
        numbers << item.docNo;
    // 204 is dated day 5 and so comes before 101 on day 10 and 102 on day 13, despite its higher
    // number.
    EXPECT_EQ(numbers, QList<qint64>({204, 101, 102}));
    numbers.clear();
    for (const auto &item : pending(CountingRules::Side::Receivables, Data::D))
        numbers << item.docNo;
    EXPECT_EQ(numbers, QList<qint64>({20, 9, 14})); // by date, then number
}

} // namespace
} // namespace meridex

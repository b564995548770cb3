/*
 * Tests the checks made before a sale invoice is saved. The number and credit-limit rules are
 * first tried as plain functions with tables of cases; the other tests run SaleInvoice::check on a
 * database, giving it the invoice values and the Inputs. Its SaveCheck result holds a refusal
 * text, a question for the user or a new number, along with flags for the box to focus. Most tests
 * start from an invoice that passes and change one thing, so the outcome can be traced to that
 * change.
 */
#include "base/sqltext.h"
#include "documents/sales/saleinvoicechecks.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/salesfixture.h"

using namespace meridex;
using namespace meridex::SaleInvoiceChecks;

namespace {

// The rule gets the findings as arguments and needs no database; the last argument, 9, is the
// highest number in use.
TEST(SaleInvoiceNumberRule, NewInvoicesAreRenumberedEditedOnesRefused)
{
    struct Case
    {
        const char *name;
        bool taken;
        bool isNew;
        qint64 docNo;
        qint64 storedDocNo;
        std::optional<qint64> renumberTo;
        bool refused;
    };
    // A taken number moves a new invoice to 9 + 1 = 10, but is refused on an edit, whose number is
    // never changed silently. An edited invoice that keeps its number 5 finds it taken by itself,
    // which is why the stored number is compared as well.
    const Case cases[] = {
        {"new, number free", false, true, 5, 0, std::nullopt, false},
        {"new, number taken: highest + 1", true, true, 5, 0, 10, false},
        {"edited, keeps its own number", true, false, 5, 5, std::nullopt, false},
        {"edited, takes another's number", true, false, 4, 5, std::nullopt, true},
        {"edited, moves to a free number", false, false, 6, 5, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NumberDecision d = numberRule(c.taken, c.isNew, c.docNo, c.storedDocNo, 9);
        EXPECT_EQ(d.renumberTo, c.renumberTo);
        EXPECT_EQ(d.refusal.isEmpty(), !c.refused);
    }
}

// The projection is the party's balance, less what this invoice already has in it, plus the
// balance now being saved. The question comes only when that exceeds the limit.
TEST(SaleInvoiceCreditLimit, AskedOnlyWhenTheProjectedBalanceExceedsTheLimit)
{
    struct Case
    {
        const char *name;
        double balance, limit, partyBalance, storedInParty;
        bool ask;
    };
    // With 900 owed, 700 of it from this invoice, a new balance of 800 projects to 900 - 700 + 800
    // = 1000 and passes, while 900 gives 1100 and asks. A limit of 0 means no limit, and a balance
    // of 0 never asks, even if the customer is already over.
    const Case cases[] = {
        {"within the limit", 400, 1000, 500, 0, false},
        {"equal to the limit passes", 500, 1000, 500, 0, false},
        {"over the limit", 500.01, 1000, 500, 0, true},
        {"no limit", 5000, 0, 5000, 0, false},
        {"nothing left owing skips the question", 0, 1000, 5000, 0, false},
        {"an edited invoice is projected without its stored balance", 800, 1000, 900, 700, false},
        {"cash received lowers the projection", 100, 1000, 950, 200, false},
        {"edited and over", 900, 1000, 900, 700, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(creditLimitExceeded(c.balance, c.limit, c.partyBalance, c.storedInParty), c.ask);
    }
}

// SaleInvoice::check, the entry the invoice window checks through.
class SaleInvoiceChecksTest : public SalesFixture
{
protected:
    using Inputs = SaleInvoice::Inputs;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it is tested
        // here before the database is used.
        ASSERT_FALSE(HasFatalFailure());
        // Both items came into the year in batch B1, the batch of the lines.
        const qint64 opening = document(DocKind::OpeningBalance);
        // The 100 pieces of each item cover the lines of 10 and 12 sold in these tests, so lack of
        // stock does not disturb the other checks.
        for (const char *code : {"MED010001", "MED010002"})
            stockLine(opening, QString::fromLatin1(code), QStringLiteral("B1"),
                      QStringLiteral("2027-01-31"), 100, 0);
    }

    // Builds inputs that pass, so that a test has to spoil only what it is about. The number is
    // copied as text at this moment; a later change to invoice.docNo does not reach it.
    Inputs inputs(const SaleInvoice::Values &invoice) const
    {
        Inputs in;
        in.scope = scope();
        in.docNoText = QString::number(invoice.docNo);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationValid = true;
        return in;
    }

    // The invoice is taken by non-const reference because the check can change it, for example by
    // giving it a new number.
    SaveCheck check(SaleInvoice::Values &invoice, const Inputs &in)
    {
        return SaleInvoice::check(mDb, invoice, in);
    }

    // Whether the check passes and asks the credit-limit question.
    bool asksCreditLimit(SaleInvoice::Values &invoice, const Inputs &in)
    {
        // A refused check carries no credit-limit answer worth reading, so a refusal fails the
        // test here instead of passing for "no question".
        const SaveCheck result = check(invoice, in);
        EXPECT_FALSE(result.refused()) << result.refusal.toStdString();
        return result.question.has_value();
    }
};

TEST_F(SaleInvoiceChecksTest, RefusalsInTheirOrder)
{
    struct Case
    {
        const char *name;
        // Each change gets both the values and the inputs, as some faults lie in the invoice and
        // others in what was typed or selected around it.
        std::function<void(SaleInvoice::Values &, Inputs &)> change;
        QString message;
    };
    const QString numeric = QStringLiteral("Serial number must be a numeric figure.");
    // An empty message means that the check passes. The limits are tried on both sides: 1180
    // received on a total of 1180 passes and 1180.01 does not, and the last day of the year passes
    // while the day after it does not.
    const Case cases[] = {
        {"empty number", [](auto &, auto &in) { in.docNoText.clear(); }, numeric},
        {"number with a letter", [](auto &, auto &in) { in.docNoText = "12a"; }, numeric},
        {"before the year", [this](auto &v, auto &) { v.date = mStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year."},
        {"after the year", [this](auto &v, auto &) { v.date = mEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year."},
        {"no income account", [](auto &v, auto &) { v.incomeName.clear(); },
         "Select a correct income account."},
        {"no customer", [](auto &v, auto &) { v.customerName.clear(); },
         "Select a correct customer. You may select Account Code '12001001' for a Walk-in "
         "(Cash) Customer."},
        {"wrong location", [](auto &, auto &in) { in.locationValid = false; },
         "Select a correct location of inventory."},
        {"wrong employee", [](auto &, auto &in) { in.employeeValid = false; },
         "Select a correct employee or leave it blank if you do not want to save an employee "
         "reference."},
        {"received above the total", [](auto &v, auto &) { v.typed.received = 1180.01; },
         "Amount received cannot be greater then the total receivable."},
        {"received equal to the total", [](auto &v, auto &) { v.typed.received = 1180; }, ""},
        {"first and last day of the year", [this](auto &v, auto &) { v.date = mEnd; }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh invoice, because the change and the check may both alter
        // it.
        SaleInvoice::Values invoice = creditSale();
        Inputs in = inputs(invoice);
        c.change(invoice, in);
        EXPECT_EQ(check(invoice, in).refusal, c.message);
    }
    // Steps stop at the first refusal: the date before the customer.
    SaleInvoice::Values invoice = creditSale();
    // Both faults are present at once, so the message shows which step runs first.
    invoice.customerName.clear();
    invoice.date = mEnd.addDays(1);
    EXPECT_TRUE(check(invoice, inputs(invoice)).refusal.startsWith("Transaction date"));
}

TEST_F(SaleInvoiceChecksTest, WalkInCustomerCannotOwe)
{
    SaleInvoice::Values invoice = creditSale();
    invoice.customerCode = WalkIn;
    // Nothing was entered as received, yet the check passes: a walk-in sale counts as paid in
    // full, so its balance is 0.
    EXPECT_EQ(check(invoice, inputs(invoice)).refusal, QString()) << "received follows the total";
    // The rule by itself refuses any balance left on the walk-in account, here 10, and lets
    // another customer owe the same amount.
    EXPECT_EQ(walkInBalance(WalkIn, 10),
              QStringLiteral("Select a correct customer to give debit for balance amount. Debit "
                             "cannot be given to a Walk-in (Cash) Customer."));
    EXPECT_EQ(walkInBalance(Customer, 10), QString());

    // Converted lines sell on credit whatever the customer: the walk-in customer would owe, and
    // the refusal is about the customer, whose box the window focuses.
    invoice.convertedLines = QStringLiteral("Delivery Challan No 4");
    const SaveCheck owing = check(invoice, inputs(invoice));
    EXPECT_EQ(owing.refusal, walkInBalance(WalkIn, 10));
    EXPECT_TRUE(owing.focusParty);
}

TEST_F(SaleInvoiceChecksTest, NumbersAreCheckedAmongSaleInvoicesOfTheYear)
{
    // Of these documents only 125 and 130 are sale invoices of this kind and company. Numbers 140,
    // of the other kind, and 150, of another company, must not count as taken or as the highest.
    const qint64 stored125 = document(31, 125);
    document(31, 130);
    document(32, 140, day(20), Customer); // same date and customer as the invoice
    document(31, 150, {}, 0, {}, OtherCompany);

    SaleInvoice::Values invoice = creditSale(); // number 125, taken
    SaveCheck outcome = check(invoice, inputs(invoice));
    EXPECT_TRUE(outcome.refusal.isEmpty()) << outcome.refusal.toStdString();
    // The highest number that counts is 130, so the new invoice gets 131. The check reports it and
    // writes it into the values as well.
    EXPECT_EQ(outcome.renumberTo, std::optional<qint64>(131));
    EXPECT_EQ(invoice.docNo, 131);

    // An edited invoice 125 moved onto 130 is refused; onto 150 (another company) it passes.
    SaleInvoice::Values edited = creditSale();
    Inputs in = inputs(edited);
    // The loaded TranNo makes this an edit of 125. The number checked is the typed text, as
    // edited.docNo was still 125 when 130 was refused.
    in.loadedTranNo = stored125;
    in.docNoText = QStringLiteral("130");
    outcome = check(edited, in);
    EXPECT_EQ(outcome.refusal, duplicateNumberMessage());
    EXPECT_TRUE(outcome.focusNumber);
    in.docNoText = QStringLiteral("150");
    EXPECT_TRUE(check(edited, in).refusal.isEmpty());

    // Number 140 on the same date for the same customer is the non-tax invoice's open item.
    in.docNoText = QStringLiteral("140");
    EXPECT_EQ(check(edited, in).refusal,
              QStringLiteral("A Sale Invoice (Non Tax) with this Serial No., date and customer "
                             "already exists. Saving this would join both invoices into one open "
                             "item of the customer. Change the serial no. or the date."));
    // One day later the number 140 passes: the two invoices share an open item only if number,
    // date and customer all agree.
    edited.date = day(21);
    EXPECT_TRUE(check(edited, in).refusal.isEmpty());
}

// A cancelled invoice makes no open item: one saved cancelled is not weighed against the other
// kind's invoices, nor a cancelled one of the other kind against it.
TEST_F(SaleInvoiceChecksTest, ACancelledInvoiceIsNotWeighedForAnOpenItem)
{
    // Both documents are of the other kind, so 140 and 141 are free as numbers for this invoice,
    // and only the open-item rule can refuse it.
    document(32, 140, day(20), Customer);
    document(32, 141, day(20), Customer, {}, Cancelled);
    // The expected text comes from the rule itself, so this test is about when the refusal
    // appears; its wording is compared in the numbers test.
    const QString joins =
        otherKindInvoice(true, SaleInvoice::TaxKind); // "A Sale Invoice (Non Tax) with ..."
    struct Case
    {
        const char *name;
        qint64 docNo;
        bool cancel;
        QString refusal;
    };
    const Case cases[] = {
        {"a standing invoice of the other kind", 140, false, joins},
        {"saved cancelled", 140, true, {}},
        {"the other kind's is cancelled", 141, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleInvoice::Values invoice = creditSale();
        invoice.docNo = c.docNo;
        invoice.cancel = c.cancel;
        EXPECT_EQ(check(invoice, inputs(invoice)).refusal, c.refusal);
    }
}

// The other kind's invoice is sought by its number, not through the customer's documents of the
// kind, which at a busy customer are a year of invoices.
TEST_F(SaleInvoiceChecksTest, OtherKindIsSoughtByItsNumber)
{
    // The query plan is tested and not the rows, since a search through another index would find
    // the same invoice, only more slowly. A change to the statement's conditions or to that index
    // can break this.
    const QString plan = queryPlan(SaleInvoiceChecks::otherKindStatement(),
                                   {SaleInvoice::TaxKind, 140, sqlDate(day(20)), Customer, 1, 1});
    EXPECT_TRUE(plan.contains(QLatin1String("IX_Transactions_CompanyID_FYID_TranType_DocNo")))
        << plan.toStdString();
}

TEST_F(SaleInvoiceChecksTest, SettledInvoiceKeepsItsNumberDateAndCustomer)
{
    SaleInvoice::Values invoice = creditSale();
    save(invoice);
    const qint64 receipt = document(39, 1, day(25), Customer);
    addRow(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID", "CompanyID"},
        {receipt, 125, day(20).toString(Qt::ISODate), Customer, 39, 300.0, Year, Company});
    // Settlements are looked up from the stored header and not from the edited values, whose
    // number, date or customer may already differ from what the receipt refers to.
    const std::optional<Stored> stored = loadStoredHeader(mDb, *invoice.tranNo);
    ASSERT_TRUE(stored);
    EXPECT_EQ(settlementCount(mDb, *stored), std::optional<int>(1));

    // The refusal of an edit that changes what: "serial no." ends its sentence itself.
    const auto refused = [](const char *what) -> QString {
        return QStringLiteral("This edit cannot be saved: it changes the invoice's ")
               + QString::fromLatin1(what)
               + QStringLiteral(" Receipts or returns have been settled against this invoice. "
                                "Its serial no., date and customer cannot be changed, and it "
                                "cannot be cancelled, while those settlements stand.");
    };
    struct Case
    {
        const char *name;
        std::function<void(SaleInvoice::Values &, Inputs &)> change;
        QString message;
    };
    // Only what identifies the open item is locked. A quantity of 12 instead of 10 changes the
    // amount but not the number, date or customer, so it passes despite the receipt.
    const Case cases[] = {
        {"quantities may change", [](auto &v, auto &) { v.lines[0] = item("MED010001", 12, 100); },
         ""},
        {"number", [](auto &, auto &in) { in.docNoText = "126"; }, refused("serial no.")},
        {"date", [this](auto &v, auto &) { v.date = day(21); }, refused("date.")},
        {"customer",
         [](auto &v, auto &) {
             // Code and name change together, as an invoice without a valid customer name would be
             // refused for that reason first.
             v.customerCode = OtherCustomer;
             v.customerName = "Bilal & Sons";
         },
         refused("customer.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the saved invoice, so the change of one case does not carry over into the
        // next.
        SaleInvoice::Values edited = invoice;
        Inputs in = inputs(edited);
        in.loadedTranNo = *invoice.tranNo;
        c.change(edited, in);
        EXPECT_EQ(check(edited, in).refusal, c.message);
    }
}

TEST_F(SaleInvoiceChecksTest, CreditLimitQuestionUsesTheCustomersBalance)
{
    // The customer owes 300.00 on an earlier posted document.
    const qint64 earlier = document(35, 1, day(5), Customer);
    // The line debits the customer with 300 and credits nothing, which makes it a balance owed.
    accountLine(earlier, Customer, 300, 0);
    SaleInvoice::Values invoice = creditSale();
    Inputs in = inputs(invoice);
    in.creditLimit = 1500;
    EXPECT_FALSE(asksCreditLimit(invoice, in)); // 300 + 1180 = 1480
    // A further 100 owed lifts the projection from 1480 to 400 + 1180 = 1580, above the limit of
    // 1500.
    const qint64 more = document(35, 2, day(6), Customer);
    accountLine(more, Customer, 100, 0);
    EXPECT_TRUE(asksCreditLimit(invoice, in)); // 1580
    const SaveCheck asked = check(invoice, in);
    ASSERT_TRUE(asked.question);
    EXPECT_EQ(asked.question->title, creditLimitTitle());
    EXPECT_EQ(asked.question->text, creditLimitQuestion());

    // Saved and posted, the invoice is part of the customer's balance already.
    mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), {more});
    save(invoice);
    // The saved invoice has raised the customer's balance to 1480. Naming it as loaded takes its
    // 1180 out before the new 1180 is added; without that the projection would be 2660 and the
    // question would be asked.
    in.loadedTranNo = *invoice.tranNo;
    EXPECT_FALSE(asksCreditLimit(invoice, in)) << "not counted twice"; // 1480 - 1180 + 1180
    // Saved unposted, it is not.
    mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"),
             {*invoice.tranNo});
    mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {more});
    EXPECT_TRUE(asksCreditLimit(invoice, in)); // 400 + 1180
}

} // namespace

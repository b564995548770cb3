/*
 * Tests the rules that stop a purchase bill from being saved or deleted. PurchaseBill::check takes
 * the bill's values and an Inputs with the state of the form, and answers with a SaveCheck: an
 * empty refusal lets the save go on, and the focus flags point to the box at fault. inputs() gives
 * the state for a new bill, stored() the pair for a saved one, and payment() adds a settlement
 * that locks bill 1. Some tests call save or remove directly, to see that a refused or failing
 * call leaves the stored rows alone.
 */
#include "documents/purchases/purchasebillchecks.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchasesfixture.h"

#include <functional>

using namespace meridex;

namespace {

const QString Duplicate =
    QStringLiteral("This Serial No. already exists. Saving this would create duplicate values.");

// PurchaseBill::check, the entry the bill window checks through.
class PurchaseBillChecksTest : public PurchasesFixture
{
protected:
    using Inputs = PurchaseBill::Inputs;

    // A form with nothing wrong in it, so that a test spoils just the point it is about. The
    // number defaults to 2 because bill 1 is the one the tests store first. loadedTranNo is left
    // unset, as no stored bill has been loaded.
    Inputs inputs(const QString &docNoText = QStringLiteral("2")) const
    {
        Inputs in;
        in.scope = scope();
        in.docNoText = docNoText;
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationValid = true;
        in.employeeValid = true;
        return in;
    }

    SaveCheck check(const PurchaseBill::Values &v, const Inputs &in)
    {
        return PurchaseBill::check(mDb, v, in);
    }

    // The stored bill as the window holds it after loading it.
    std::pair<PurchaseBill::Values, Inputs> stored(qint64 tranNo)
    {
        // The key goes into both the values and the inputs. With it the checks can tell the bill's
        // own row from another bill that has the same number.
        PurchaseBill::Values v = bill(1);
        v.tranNo = tranNo;
        Inputs in = inputs(QStringLiteral("1"));
        in.loadedTranNo = tranNo;
        return {v, in};
    }

    // A payment settling 100.00 of bill 1.
    qint64 payment(bool cancelled = false)
    {
        const qint64 tranNo = document(28, 1, day(9), Vendor, {}, cancelled ? Cancelled : 0);
        // The row has the payment's own TranNo and points to the bill by serial number, date,
        // vendor and vendor invoice number. Those are the values a settled bill may not change, as
        // the link would be lost. TrAmount is 0 because the row records a payment and no new debt.
        addRow("AgingCr",
               {"TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode",
                "TranType", "TrAmount", "Payment", "TotPayment", "FYID", "CompanyID"},
               {tranNo, 1, 1, "INV-77", day(5).toString(Qt::ISODate), day(5).toString(Qt::ISODate),
                Vendor, 21, 0, 100.0, 100.0, Year, Company});
        return tranNo;
    }
};

TEST_F(PurchaseBillChecksTest, ChecksInOrderWithTheirMessages)
{
    // Takes serial number 1 and, for this vendor, invoice number INV-77; the duplicate cases below
    // run into both.
    save(bill(1));
    // change spoils a valid new bill. An empty message means that the bill may be saved, and
    // focusNumber is true where the serial number itself is refused.
    struct Case
    {
        const char *name;
        std::function<void(PurchaseBill::Values &, Inputs &)> change;
        QString message;
        bool focusNumber = false;
    };
    // Four cases break two rules at once and so fix the order of the checks: a duplicate number is
    // reported before a wrong date, a wrong date before a number with letters, a missing vendor
    // invoice number before a missing vendor, and a missing quantity before an overpayment.
    const Case cases[] = {
        {"valid", [](auto &, auto &) {}, QString()},
        {"number used by another bill", [](auto &, auto &in) { in.docNoText = "1"; }, Duplicate,
         true},
        {"duplicate before the date",
         [this](auto &v, auto &in) {
             in.docNoText = "1";
             v.date = mStart.addDays(-1);
         },
         Duplicate, true},
        {"first day of the year", [this](auto &v, auto &) { v.date = mStart; }, QString()},
        {"last day of the year", [this](auto &v, auto &) { v.date = mEnd; }, QString()},
        {"before the year", [this](auto &v, auto &) { v.date = mStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year."},
        {"after the year", [this](auto &v, auto &) { v.date = mEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year."},
        {"number with letters after a wrong date",
         [this](auto &v, auto &in) {
             in.docNoText = "1a";
             v.date = mEnd.addDays(1);
         },
         "Transaction date cannot be after ending date of financial year."},
        {"number with letters", [](auto &, auto &in) { in.docNoText = "1' OR 1=1"; },
         "Serial number must be a numeric figure.", true},
        {"empty number", [](auto &, auto &in) { in.docNoText = ""; },
         "Serial number must be a numeric figure.", true},
        {"no vendor invoice number, no vendor",
         [](auto &v, auto &) {
             v.vendorInvoiceNo.clear();
             v.vendorName.clear();
         },
         "Select correct vendor invoice number."},
        {"no purchase account", [](auto &v, auto &) { v.purchaseName.clear(); },
         "Select a correct expense account."},
        {"no vendor", [](auto &v, auto &) { v.vendorName.clear(); },
         "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash "
         "Purchase."},
        {"no location", [](auto &, auto &in) { in.locationValid = false; },
         "Select a correct location of inventory."},
        {"employee not in the list", [](auto &, auto &in) { in.employeeValid = false; },
         "Select a correct employee or leave it blank if you do not want to save an employee "
         "reference."},
        {"paid more than the net total", [](auto &v, auto &) { v.typed.received = 756; },
         "Amount paid cannot be greater then the total payable."},
        {"paid exactly the net total", [](auto &v, auto &) { v.typed.received = 755.99; },
         QString()},
        {"a bill without lines", [](auto &v, auto &) { v.lines.clear(); },
         "Transaction must have an item with some quantity or bonus."},
        {"a bill without a quantity, paid more than it",
         [](auto &v, auto &) {
             // Indexes 1 and 3 are the filled lines of bill(), Widget and Gadget. Widget's bonus
             // has to be cleared as well, because a bonus without a quantity is enough for a bill
             // to pass.
             v.lines[1].amounts.quantity = v.lines[1].amounts.bonus = 0.0;
             v.lines[3].amounts.quantity = 0.0;
             v.typed.received = 1000000;
         },
         "Transaction must have an item with some quantity or bonus."},
        {"vendor invoice number of the vendor's bill 1",
         [](auto &v, auto &) { v.vendorInvoiceNo = "inv-77"; },
         "This vendor invoice number is already saved with purchase bill Serial No. 1 of the "
         "same vendor. Payments pick bills by this number; give the vendor's own number of "
         "this bill."},
        {"the same number from another vendor",
         [](auto &v, auto &) {
             // The number is taken for the first vendor alone, so another vendor may use the same
             // one.
             v.vendorInvoiceNo = "INV-77";
             v.vendorCode = OtherVendor;
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseBill::Values v = bill(2);
        // bill() comes with INV-77, which bill 1 already holds, so without a new number even the
        // valid case would be refused.
        v.vendorInvoiceNo = QStringLiteral("INV-78");
        Inputs in = inputs();
        c.change(v, in);
        const SaveCheck outcome = check(v, in);
        EXPECT_EQ(outcome.refusal, c.message);
        EXPECT_EQ(outcome.focusNumber, c.focusNumber);
    }
}

TEST_F(PurchaseBillChecksTest, CashVendorMustBePaidInFull)
{
    // For the cash vendor a balance of 0 passes and one of -0.01 is refused, so a difference in
    // either direction matters. An ordinary vendor may be left with a balance, here 100.
    EXPECT_EQ(PurchaseBillChecks::cashVendorBalance(PurchaseBill::CashVendor, 0), QString());
    EXPECT_EQ(PurchaseBillChecks::cashVendorBalance(PurchaseBill::CashVendor, -0.01),
              "Select a correct vendor to give credit for balance amount. Credit cannot be given "
              "to a Retail / Cash Purchase Account.");
    EXPECT_EQ(PurchaseBillChecks::cashVendorBalance(Vendor, 100), QString());

    PurchaseBill::Values v = bill(2);
    v.vendorCode = PurchaseBill::CashVendor;
    v.typed.received = 5; // the totals pay a cash purchase in full
    EXPECT_EQ(check(v, inputs()).refusal, QString());

    // Converted lines buy on credit whatever the vendor: the cash vendor would be owed, and the
    // refusal is about the vendor, whose box the window focuses.
    v.convertedLines = QStringLiteral("Purchase Order No 4");
    const SaveCheck owed = check(v, inputs());
    // The message names no amount, so a balance of 1 gives the same text as the sum really owed.
    EXPECT_EQ(owed.refusal, PurchaseBillChecks::cashVendorBalance(PurchaseBill::CashVendor, 1));
    EXPECT_TRUE(owed.focusParty);
}

TEST_F(PurchaseBillChecksTest, StoredBillKeepsOrChangesItsNumber)
{
    const qint64 first = save(bill(1));
    PurchaseBill::Values fifth = bill(5);
    // Bill 1 of the same vendor has INV-77, so the second bill gets an invoice number of its own
    // and the two differ in both numbers.
    fifth.vendorInvoiceNo = QStringLiteral("INV-5");
    save(fifth);
    auto [v, in] = stored(first);
    EXPECT_EQ(check(v, in).refusal, QString()) << "saved under its own number";
    // The serial number is held twice, as typed text in the inputs and as docNo in the values, so
    // both change together.
    in.docNoText = QStringLiteral("5");
    v.docNo = 5;
    EXPECT_EQ(check(v, in).refusal, Duplicate);
    in.docNoText = QStringLiteral("9");
    v.docNo = 9;
    EXPECT_EQ(check(v, in).refusal, QString()) << "renumbered to a free number";
}

TEST_F(PurchaseBillChecksTest, NegativeTaxesCannotUnbalanceTheVoucher)
{
    PurchaseBill::Values v = bill(2);
    ItemLine &widget = v.lines[1].amounts;
    widget.tax1Amt = -20; // typed over the computed tax
    LineAmountsKeepTax(widget);
    // Sales tax is -20 + 15 = -5. Advance tax is 1% of 590 - 5 + 9 = 594, so 5.94, and with
    // carriage of 50 the vendor is credited with 649.94. The debits, 590 + 9 + 5.94 + 50 = 654.94,
    // have no line for the negative tax, which leaves the two sides 5 apart.
    EXPECT_EQ(check(v, inputs()).refusal,
              "The voucher of this bill would not balance (debits 654.94, credits 649.94) because "
              "its sales tax total is negative. Correct the lines with negative quantities, rates "
              "or tax amounts, and the carriage, before saving.");

    QString error;
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    // check() is passed over here, so the refusal has to come from save() itself.
    EXPECT_FALSE(PurchaseBill::save(mDb, v, context(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), before)
        << "the writer refuses an unbalanced voucher too, writing nothing";
}

TEST_F(PurchaseBillChecksTest, SettledBillKeepsItsKeyAndCannotBeDeleted)
{
    const qint64 tranNo = save(bill(1));
    const qint64 paid = payment();
    const QString why = QStringLiteral(
        " Payments or returns have been settled against this bill. Its serial no., date, vendor "
        "and vendor invoice number cannot be changed, and it cannot be cancelled, while those "
        "settlements stand.");

    struct Case
    {
        const char *name;
        std::function<void(PurchaseBill::Values &, Inputs &)> change;
        const char *refused; // the refusal's first words; nullptr: allowed
    };
    // The stored bill is INV-77 on day(5). Another letter case does not count as a new invoice
    // number, in line with the duplicate check, which ignores case too. Where two of the locked
    // values change, the refusal names both.
    const Case cases[] = {
        {"remarks and amounts edited",
         [](auto &v, auto &) {
             v.remarks = "checked";
             v.typed.carriage = 80;
         },
         nullptr},
        {"vendor invoice number in another letter case",
         [](auto &v, auto &) { v.vendorInvoiceNo = "inv-77"; }, nullptr},
        {"vendor invoice number", [](auto &v, auto &) { v.vendorInvoiceNo = "INV-99"; },
         "This edit cannot be saved: it changes the bill's vendor invoice number."},
        {"date", [this](auto &v, auto &) { v.date = day(6); },
         "This edit cannot be saved: it changes the bill's date."},
        {"vendor",
         [](auto &v, auto &) {
             v.vendorCode = OtherVendor;
             v.vendorName = "Noor Traders";
         },
         "This edit cannot be saved: it changes the bill's vendor."},
        {"number",
         [](auto &v, auto &in) {
             v.docNo = 3;
             in.docNoText = "3";
         },
         "This edit cannot be saved: it changes the bill's serial no."},
        {"number and date",
         [this](auto &v, auto &in) {
             v.docNo = 3;
             in.docNoText = "3";
             v.date = day(6);
         },
         "This edit cannot be saved: it changes the bill's serial no. and date."},
        {"cancelled", [](auto &v, auto &) { v.cancel = true; }, "This bill cannot be cancelled."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto [v, in] = stored(tranNo);
        c.change(v, in);
        // The refusals share the explanation in why and differ in their first words; an allowed
        // edit must give an empty text.
        EXPECT_EQ(check(v, in).refusal,
                  c.refused ? QString::fromLatin1(c.refused) + why : QString());
    }

    QString refusal;
    QString error;
    // The reason comes back through refusal, apart from error, and both stock lines must still be
    // in the table afterwards.
    EXPECT_FALSE(PurchaseBill::remove(mDb, tranNo, &refusal, &error));
    EXPECT_EQ(refusal, QString(QStringLiteral("This bill cannot be deleted.") + why));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              2);

    // Cancelling the payment frees the bill although the payment's AgingCr row stays, so what
    // counts is the Cancel mark on the payment's own header.
    mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {paid});
    // Emptied because the first call left its text here, and the check after the second call
    // expects none.
    refusal.clear();
    EXPECT_TRUE(PurchaseBill::remove(mDb, tranNo, &refusal, &error)) << error.toStdString();
    EXPECT_TRUE(refusal.isEmpty());
    for (const char *table : {"Transactions", "StockFlow", "SubTransactions"})
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {tranNo}),
            0)
            << table;
    // Counted over the whole table and not by TranNo, so the bill's own open item must be gone as
    // well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr")), 1)
        << "only the cancelled payment's row is left";
}

TEST_F(PurchaseBillChecksTest, FailingSaveLeavesTheFileUnchanged)
{
    PurchaseBill::Values v = bill(1);
    v.tranNo = save(v);
    const qint64 tranNo = *v.tranNo;
    // Reads the bill's whole rows from the four tables a save writes, so a change in any column
    // shows. It runs once before the failing save and once after it.
    const auto snapshot = [this, tranNo] {
        QStringList all;
        for (const char *table : {"Transactions", "StockFlow", "SubTransactions", "AgingCr"})
            all << rowsOf(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ?").arg(table), tranNo);
        return all;
    };
    const QStringList before = snapshot();

    // An edit whose stored line has gone meanwhile fails after the header was rewritten.
    v.remarks = QStringLiteral("edited");
    v.typed.received = 100;
    // No stored line has this FlowId, so the save finds no row to update. What it wrote before
    // that point must be undone, or the new remarks and the payment of 100 would show in the
    // second snapshot.
    v.lines[1].flowId = 999999;
    QString error;
    EXPECT_FALSE(PurchaseBill::save(mDb, v, context(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

} // namespace

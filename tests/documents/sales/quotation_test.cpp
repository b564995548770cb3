/*
 * Saves, checks, edits, deletes and converts quotations against the fixture's database, then reads
 * the written rows back with SQL. A test takes the sample quotation, changes what it is about and
 * passes it to the save with a context holding the year, company, user and clock; the checks take
 * the typed inputs instead. The transaction number returned by a save ties the header to its stock
 * lines, voucher rows and open items. A conversion saves the quotation and writes the new document
 * in the same call, so its tests look at both headers.
 */
#include "documents/sales/quotation.h"
#include "documents/sales/salesfixture.h"
#include "base/amountinwords.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace meridex;

namespace {

// Supplies the sample quotation and the matching arguments for checking and saving it. The
// conversion tests build on it.
class QuotationTest : public SalesFixture
{
protected:
    // Returns a quotation that passes the checks as it stands, so a test changes just the field it
    // is about. It has no transaction number yet, which makes it a new document.
    Quotation::Values quotation() const
    {
        Quotation::Values q;
        q.docNo = 1;
        q.date = day(20);
        q.subject = QStringLiteral("QUOTATION");
        q.validTill = QStringLiteral("end of month");
        q.terms = QStringLiteral("30 days");
        q.conditions = QStringLiteral("Prices ex works");
        q.customerCode = QString::number(Customer);
        q.customerName = QStringLiteral("Ali Traders");
        q.contact = QStringLiteral("Mr. Ali");
        q.locationId = 1;
        q.lines = {TradingLine{}, workedLine()};
        for (int i = 2; i < 500; ++i)
            q.lines << TradingLine{};
        return q;
    }

    // User 1 at nine o'clock on the quotation's own day. The edit test changes the user and the
    // clock to tell the creator from the editor.
    SaveContext context() const
    {
        return {Year, Company, 1, QDateTime(day(20), QTime(9, 0)), false};
    }

    // Stands for what was typed. The number is passed as text apart from q.docNo, so a case can
    // make it empty or not numeric, and a loaded number of 0 marks a quotation not stored yet.
    DocumentInputs inputs(const Quotation::Values &q) const
    {
        DocumentInputs in;
        in.scope = scope();
        in.docNoText = QString::number(q.docNo);
        in.loadedTranNo = q.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        return in;
    }

    // Saves without a conversion. A failure is recorded but does not stop the test, and 0 comes
    // back, so callers assert that the number is not 0 before they query with it.
    qint64 saveQuotation(Quotation::Values &q)
    {
        QString error;
        const auto saved = Quotation::save(mDb, q, context(), std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }
};

TEST_F(QuotationTest, WorkedLineTotalsAndTheSaveWriteNoPostingAndNoStock)
{
    // 10 at 15.5 is 155; the bonus pieces are not charged. The discount of 10 % is 15.5, rounded
    // to 16, which leaves 139. Sales tax is 17 % of 139, 23.63 rounded to 24, and the excise is
    // 0.5 on all 12 pieces, 6. Together they make 169.
    Quotation::Values q = quotation();
    const LineTotals totals = q.totals();
    EXPECT_DOUBLE_EQ(totals.grossAmt, 155.00);
    // An amount left unset turns into -1 here and fails, rather than passing for some real
    // discount.
    EXPECT_DOUBLE_EQ(q.lines[1].amounts.discAmt.value_or(-1), 16.00);
    EXPECT_DOUBLE_EQ(totals.itemValue, 139.00);
    EXPECT_DOUBLE_EQ(totals.tax1Amt, 24.00);
    EXPECT_DOUBLE_EQ(totals.tax2Amt, 6.00);
    EXPECT_DOUBLE_EQ(totals.totalInclTax, 169.00);
    EXPECT_EQ(amountInWords(totals.totalInclTax),
              QStringLiteral("one hundred sixty-nine and 00/100"));

    const qint64 tranNo = saveQuotation(q);
    ASSERT_NE(tranNo, 0);
    QSqlQuery h =
        mDb.query(QStringLiteral("SELECT TrAmount, Posted, InvLedger, WordsAmt, D1, D1Date, "
                                 "text6, text8, Nature, TranType, Balance, Tax1 "
                                 "FROM Transactions WHERE TranNo = ?"),
                  {tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 169.00);
    EXPECT_TRUE(h.value(1).toBool());
    // This flag keeps the paper movement out of the stock: the stock sums count lines whose header
    // has InvLedger 0.
    EXPECT_TRUE(h.value(2).toBool());
    EXPECT_EQ(h.value(3).toString(), QStringLiteral("one hundred sixty-nine and 00/100 only."));
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("QUOTATION"));
    // The validity is free text, so this column has to hold words as well as dates.
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("end of month"));
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("Mr. Ali"));
    EXPECT_EQ(h.value(7).toString(), QStringLiteral("Prices ex works"));
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("30 days"));
    EXPECT_EQ(h.value(9).toInt(), 91);
    // The header amount is 169, yet no balance is owed and the tax of 24 is not carried to the
    // header: a quotation makes no claim on the customer.
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 0);
    EXPECT_DOUBLE_EQ(h.value(11).toDouble(), 0);

    // One line, numbered 1, quantity and bonus as typed, moving 12 out on paper only.
    QSqlQuery l = mDb.query(QStringLiteral("SELECT Serial, Packs, PackPcs, StockOut, ItemValue, "
                                           "TotalInclTax FROM StockFlow WHERE TranNo = ?"),
                            {tranNo});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 12);
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 139);
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 169);
    // The blank rows around the worked line wrote nothing.
    EXPECT_FALSE(l.next());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ItemStockTotals WHERE ItemCode = 'MED010001'")),
        0);
    // The summary puts both taxes into one figure, 24 + 6 = 30, and counts the bonus in the 12
    // pieces. The space at the end belongs to the text.
    EXPECT_EQ(Quotation::lineSummary(q),
              QStringLiteral("(Widget - 12Pcs @Rs.15.5 =Rs.139 +S.Tax Rs.30 =Rs.169) "));
}

TEST_F(QuotationTest, ChecksRunInTheirOrder)
{
    // Number 7 is taken in this company and year, and number 8 in another company, so the same
    // check can be shown to refuse the one and pass the other.
    document(91, 7); // a stored quotation numbered 7
    document(91, 8, {}, 0, {}, OtherCompany);
    // Each case spoils a valid quotation through change and names the exact message expected, and
    // whether the number field should get the focus.
    struct Case
    {
        const char *name;
        std::function<void(Quotation::Values &, DocumentInputs &)> change;
        QString refusal;
        bool focusNumber;
    };
    // Cases that break two rules at once fix the order: a number already taken comes before a date
    // outside the year, the date before a number that is not numeric, and that before a missing
    // customer. Swapping two checks changes which message the user sees first.
    const QList<Case> cases = {
        {"empty number and a date before the year: the date first",
         [this](Quotation::Values &q, DocumentInputs &in) {
             in.docNoText.clear();
             q.date = mStart.addDays(-1);
             q.customerName.clear();
         },
         QStringLiteral("Transaction date cannot be before starting date of financial year."),
         false},
        {"number not numeric and a date after the year: the date first",
         [this](Quotation::Values &q, DocumentInputs &in) {
             in.docNoText = QStringLiteral("7a");
             q.date = mEnd.addDays(1);
         },
         QStringLiteral("Transaction date cannot be after ending date of financial year."), false},
        {"number not numeric, before the customer",
         [](Quotation::Values &q, DocumentInputs &in) {
             in.docNoText = QStringLiteral("7a");
             q.customerName.clear();
         },
         QStringLiteral("Serial number must be a numeric figure."), true},
        {"number taken by a quotation of the year",
         [this](Quotation::Values &q, DocumentInputs &in) {
             // Two faults again, but here the number wins: 7 is numeric and taken, so the
             // duplicate is reported although the date is also past the year.
             in.docNoText = QStringLiteral("7");
             q.date = mEnd.addDays(1);
         },
         QStringLiteral(
             "This Serial No. already exists. Saving this would create duplicate values."),
         true},
        {"date before the year",
         [this](Quotation::Values &q, DocumentInputs &) { q.date = mStart.addDays(-1); },
         QStringLiteral("Transaction date cannot be before starting date of financial year."),
         false},
        {"date after the year",
         [this](Quotation::Values &q, DocumentInputs &) { q.date = mEnd.addDays(1); },
         QStringLiteral("Transaction date cannot be after ending date of financial year."), false},
        {"no customer name, even with a code",
         [](Quotation::Values &q, DocumentInputs &) { q.customerName.clear(); },
         QStringLiteral("Select a correct customer."), false},
        {"employee not in the list",
         [](Quotation::Values &, DocumentInputs &in) { in.employeeValid = false; },
         QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                        "employee reference."),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, so one case's changes do not reach the next. The inputs are
        // taken before the change, and the change may then alter either of them.
        Quotation::Values q = quotation();
        DocumentInputs in = inputs(q);
        c.change(q, in);
        const SaveCheck check = Quotation::check(mDb, q, in);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.focusNumber, c.focusNumber);
    }

    // The number of another company's quotation, the first and last day of the year, and a
    // name without a code all pass.
    Quotation::Values q = quotation();
    // The inputs are built again at each call below, so they follow the changed number. Both ends
    // of the year count as inside it.
    q.docNo = 8;
    q.date = mEnd;
    q.customerCode.clear();
    EXPECT_FALSE(Quotation::check(mDb, q, inputs(q)).refused());
    q.date = mStart;
    EXPECT_FALSE(Quotation::check(mDb, q, inputs(q)).refused());
}

TEST_F(QuotationTest, AnEditKeepsTheBackReferencesCreatorAndUnchangedLines)
{
    Quotation::Values q = quotation();
    // A second filled line, with another item, is stored so that the edit below has a line to take
    // away.
    q.lines.insert(2, workedLine());
    q.lines[2].itemCode = QStringLiteral("MED010002");
    const qint64 tranNo = saveQuotation(q);
    ASSERT_NE(tranNo, 0);
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET text9 = 'Order No. 3', "
                                        "text10 = 'D.C. No. 4', text11 = 'Sales Tax Invoice No. 5' "
                                        "WHERE TranNo = ?"),
                         {tranNo}));
    QSqlQuery stored = mDb.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? "
                                                "ORDER BY Serial"),
                                 {tranNo});
    ASSERT_TRUE(stored.next());
    // The key of the line with the lowest serial, the one the edit keeps.
    const qint64 firstFlow = stored.value(0).toLongLong();

    // The window reloads it: the stored lines carry their keys; the second line is removed.
    Quotation::Values edited = quotation();
    // The transaction number turns the save into an edit of the stored header. The line's flow key
    // says which stored row it is; the row whose key is not handed back is to be removed.
    edited.tranNo = tranNo;
    edited.lines[1].flowId = firstFlow;
    edited.subject = QStringLiteral("REVISED QUOTATION");
    SaveContext later = context();
    // Another user, an hour later, so that the creator and the editor can be told apart in the
    // header.
    later.userId = 2;
    later.now = later.now.addSecs(3600);
    QString error;
    ASSERT_TRUE(Quotation::save(mDb, edited, later, std::nullopt, &error)) << error.toStdString();

    QSqlQuery h =
        mDb.query(QStringLiteral("SELECT text9, text10, text11, UserAdded, UserEdited, D1 "
                                 "FROM Transactions WHERE TranNo = ?"),
                  {tranNo});
    ASSERT_TRUE(h.next());
    // The edited values say nothing of these three references, so a save that rewrote the whole
    // header from them would wipe them.
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("Order No. 3"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("D.C. No. 4"));
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("Sales Tax Invoice No. 5"));
    EXPECT_EQ(h.value(3).toInt(), 1);
    EXPECT_EQ(h.value(4).toInt(), 2);
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("REVISED QUOTATION"));
    QSqlQuery lines = mDb.query(
        QStringLiteral("SELECT FlowId, ItemCode FROM StockFlow WHERE TranNo = ?"), {tranNo});
    ASSERT_TRUE(lines.next());
    // The same key shows that the unchanged line was kept, not deleted and written anew, and the
    // check after it that the second line is gone.
    EXPECT_EQ(lines.value(0).toLongLong(), firstFlow);
    EXPECT_FALSE(lines.next());

    // A delete takes the header and its lines.
    ASSERT_TRUE(Quotation::remove(mDb, tranNo, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              0);
}

// Adds conversions to the quotation tests, with a sample that carries details which some of the
// target documents drop.
class QuotationConversionTest : public QuotationTest
{
protected:
    // Saves the quotation on screen with a conversion into target, as the Convert buttons do.
    std::optional<Quotation::Saved> convert(Quotation::Values &q, SaleConversion::Target target,
                                            bool invLedger = false, bool autoPost = true,
                                            QString *error = nullptr)
    {
        // The two flags stand for the user's settings: whether the new document stays out of the
        // stock, and whether it is posted at once.
        SaleConversion::Request request{target, invLedger, 1, autoPost};
        SaveContext today = context();
        // Twenty days after the quotation's date, so a test can see that the new document is dated
        // by the clock and not by the quotation.
        today.now = QDateTime(day(40), QTime(15, 20, 0));
        return Quotation::save(mDb, q, today, request, error);
    }

    // The employee and the batch are there to be followed: an order takes employee 3 but not the
    // batch, and a challan drops the employee.
    Quotation::Values quoted()
    {
        Quotation::Values q = quotation();
        q.empId = 3;
        q.lines[1].batchNo = QStringLiteral("B9"); // a batch typed into the hidden column
        return q;
    }
};

TEST_F(QuotationConversionTest, TwoOrdersNumberedOnWithTheQuotedLinesAndTheLastNamed)
{
    // Order 4 exists already, so the conversions have to go on with 5 and 6 and not start at 1.
    document(93, 4); // an earlier sale order of the year
    Quotation::Values q = quoted();
    QString error;
    const auto first = convert(q, SaleConversion::Target::SaleOrder, false, true, &error);
    // Two things are asserted: that the save succeeded, and that it made a document. A save
    // without a conversion would give the first alone.
    ASSERT_TRUE(first && first->converted) << error.toStdString();
    EXPECT_EQ(first->converted->docNo, 5);
    const auto second = convert(q, SaleConversion::Target::SaleOrder, false, true, &error);
    ASSERT_TRUE(second && second->converted) << error.toStdString();
    EXPECT_EQ(second->tranNo, first->tranNo) << "the second conversion re-saves the same quotation";
    EXPECT_EQ(second->converted->docNo, 6);

    const QVariantMap order = header(second->converted->tranNo);
    EXPECT_EQ(order.value("TranType").toInt(), 93);
    EXPECT_EQ(order.value("TranDate").toString(), day(40).toString(Qt::ISODate));
    EXPECT_EQ(order.value("EmpID").toInt(), 3);
    EXPECT_EQ(order.value("D1").toString(), QString()) << "the subject line is not carried";
    EXPECT_EQ(order.value("text6").toString(), QString());
    // The order's header takes the value excluding tax, 139, while its line below keeps both taxes
    // and the total of 169.
    EXPECT_DOUBLE_EQ(order.value("TrAmount").toDouble(), 139);
    EXPECT_DOUBLE_EQ(order.value("Balance").toDouble(), 139);
    EXPECT_DOUBLE_EQ(order.value("Tax1").toDouble(), 0);
    // Set although the conversion was asked for with false: an order stays out of the stock
    // whatever the setting.
    EXPECT_EQ(order.value("InvLedger").toInt(), 1);
    EXPECT_EQ(order.value("Posted").toInt(), 1);
    QSqlQuery line = mDb.query(QStringLiteral("SELECT Packs, PackPcs, StockOut, DiscAmt, Tax1Amt, "
                                              "Tax2Amt, TotalInclTax, BatchNo, LocationID "
                                              "FROM StockFlow WHERE TranNo = ?"),
                               {second->converted->tranNo});
    ASSERT_TRUE(line.next());
    EXPECT_EQ(
        (QList<double>{line.value(0).toDouble(), line.value(1).toDouble(), line.value(2).toDouble(),
                       line.value(3).toDouble(), line.value(4).toDouble(), line.value(5).toDouble(),
                       line.value(6).toDouble()}),
        (QList<double>{10, 2, 12, 16, 24, 6, 169}));
    // The quoted line had batch B9; the order must leave it unset.
    EXPECT_TRUE(line.value(7).isNull());
    EXPECT_EQ(line.value(8).toInt(), 1);
    // The reference holds one order, so the second conversion replaced number 5 with 6.
    EXPECT_EQ(header(second->tranNo).value("text9").toString(), QStringLiteral("Order No. 6"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                    {second->converted->tranNo}),
              0);
}

TEST_F(QuotationConversionTest, TaxInvoiceBalancesAndItsOpenItemIsSettledLikeAnyInvoice)
{
    Quotation::Values q = quoted();
    QString error;
    const auto saved = convert(q, SaleConversion::Target::SalesTaxInvoice, false, true, &error);
    ASSERT_TRUE(saved && saved->converted) << error.toStdString();
    const qint64 invoice = saved->converted->tranNo;
    EXPECT_EQ(saved->converted->docNo, 1);
    const QVariantMap h = header(invoice);
    EXPECT_EQ(h.value("TranType").toInt(), 31);
    // The sales account stands in the first party column and the customer in the second.
    EXPECT_EQ(h.value("PartyCode").toLongLong(), 40001001);
    EXPECT_EQ(h.value("PartyCode2").toLongLong(), Customer);
    EXPECT_DOUBLE_EQ(h.value("TrAmount").toDouble(), 169);
    EXPECT_DOUBLE_EQ(h.value("Balance").toDouble(), 169);
    EXPECT_DOUBLE_EQ(h.value("Tax1").toDouble(), 24);
    EXPECT_DOUBLE_EQ(h.value("Tax2").toDouble(), 6);
    EXPECT_EQ(h.value("Posted").toInt(), 1);
    QStringList voucher = voucherOf(invoice);
    // Sorted so that the comparison does not depend on the order in which the rows were written.
    voucher.sort();
    // Each entry reads as account, debit, slash, credit. The customer's debit of 169 equals the
    // credits 139 + 24 + 6.
    EXPECT_EQ(voucher,
              (QStringList{"12001002 169/", "22001002 /24", "22001003 /6", "40001001 /139"}));
    // Quantity and bonus as quoted.
    QSqlQuery line = mDb.query(QStringLiteral("SELECT Packs, PackPcs, StockOut FROM StockFlow "
                                              "WHERE TranNo = ?"),
                               {invoice});
    ASSERT_TRUE(line.next());
    EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(line.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(line.value(2).toDouble(), 12);
    // Whatever its name suggests, this column holds the sales tax of 24 and not the value of 139.
    EXPECT_DOUBLE_EQ(
        mDb.scalar(QStringLiteral("SELECT TrAmountExTax FROM AgingDr WHERE TranNo = ?"), {invoice})
            .toDouble(),
        24);
    EXPECT_EQ(header(saved->tranNo).value("text11").toString(),
              QStringLiteral("Sales Tax Invoice No. 1"));

    // A receipt settles it in full.
    const qint64 receipt = document(39, 1, day(41), Customer);
    // The payment names the invoice's number, day and customer, not the receipt's own day, which
    // is one later. Those three are what bring it together with the invoice as one open item.
    addRow(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID", "CompanyID"},
        {receipt, 1, day(40).toString(Qt::ISODate), Customer, 39, 169.0, Year, Company});
    const auto items = CountingRules::openItems(mDb, scope(), CountingRules::Side::Receivables);
    ASSERT_TRUE(items);
    // A settled item may be left out of the list or listed with nothing owing; both are accepted.
    EXPECT_TRUE(items->isEmpty() || items->first().balance == 0);
}

TEST_F(QuotationConversionTest, InvoiceWithoutTaxOwesTheValueExcludingTaxAndRenamesText11)
{
    // Converted twice from the same quotation: the taxed invoice takes number 1 first, then the
    // one without tax. Both kinds write their reference to text11, so the later one replaces the
    // earlier.
    Quotation::Values q = quoted();
    QString error;
    ASSERT_TRUE(convert(q, SaleConversion::Target::SalesTaxInvoice, false, false, &error))
        << error.toStdString();
    const auto saved = convert(q, SaleConversion::Target::InvoiceWithoutTax, false, false, &error);
    ASSERT_TRUE(saved && saved->converted) << error.toStdString();
    const qint64 invoice = saved->converted->tranNo;
    const QVariantMap h = header(invoice);
    EXPECT_EQ(h.value("TranType").toInt(), 32);
    EXPECT_EQ(h.value("Posted").toInt(), 0) << "stored as the posting setting says";
    EXPECT_DOUBLE_EQ(h.value("TrAmount").toDouble(), 139);
    EXPECT_DOUBLE_EQ(h.value("Tax1").toDouble(), 0);
    QStringList voucher = voucherOf(invoice);
    voucher.sort();
    EXPECT_EQ(voucher, (QStringList{"12001002 139/", "40001001 /139"}));
    QSqlQuery line =
        mDb.query(QStringLiteral("SELECT Tax1Amt, Tax2Amt, TotalInclTax FROM StockFlow "
                                 "WHERE TranNo = ?"),
                  {invoice});
    // Unlike an order, this invoice clears the taxes on the line too, so the line total of 139
    // agrees with the header and the voucher.
    ASSERT_TRUE(line.next());
    EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(line.value(1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(line.value(2).toDouble(), 139);
    EXPECT_DOUBLE_EQ(
        mDb.scalar(QStringLiteral("SELECT TrAmount FROM AgingDr WHERE TranNo = ?"), {invoice})
            .toDouble(),
        139);
    // Sales Tax Invoice No. 1 of the customer and day holds number 1 of their open items.
    EXPECT_EQ(header(saved->tranNo).value("text11").toString(),
              QStringLiteral("Invoice (Non Tax) No. 2"));
}

// An invoice a conversion writes never joins an invoice of the other kind into one open item of
// the customer (what a typed save is refused for): it passes over each number that an invoice of
// the other kind, standing or unposted, holds for its customer on its day.
TEST_F(QuotationConversionTest, AnInvoiceConvertedPassesOverTheNumbersOfTheOtherKindsOpenItems)
{
    // Has to be the day that convert() sets as its clock; on any other day these invoices would
    // not stand in the way of the new ones.
    const QDate today = day(40);
    document(DocKind::SalesTaxInvoice, 1, today, Customer);
    document(DocKind::SalesTaxInvoice, 2, today, Customer, {}, Cancelled); // makes no open item
    document(DocKind::SalesTaxInvoice, 3, today, OtherCustomer);
    document(DocKind::SalesTaxInvoice, 4, today.addDays(-1), Customer);
    document(DocKind::SalesTaxInvoice, 5, today, Customer, {}, Unposted); // one once posted
    // Gives the kind of invoice to make and the number it should receive.
    struct Case
    {
        const char *name;
        SaleConversion::Target target;
        qint64 docNo;
    };
    // The order of the cases matters, as each conversion leaves an invoice that the next one
    // counts from. The untaxed kind gets 2, 3 and 4, then skips 5 for 6. The taxed kind has 1 to 5
    // of its own, so 6 would be next, but the untaxed invoice just made holds it, and 7 is given.
    const Case cases[] = {
        {"1 is Sales Tax Invoice No. 1's; 2 is cancelled",
         SaleConversion::Target::InvoiceWithoutTax, 2},
        {"3 is another customer's", SaleConversion::Target::InvoiceWithoutTax, 3},
        {"4 is of another day", SaleConversion::Target::InvoiceWithoutTax, 4},
        {"5 is an unposted invoice's", SaleConversion::Target::InvoiceWithoutTax, 6},
        {"6 is the Invoice (Non Tax) just made", SaleConversion::Target::SalesTaxInvoice, 7},
    };
    Quotation::Values q = quoted();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto saved = convert(q, c.target, true, true, &error);
        ASSERT_TRUE(saved && saved->converted) << error.toStdString();
        EXPECT_EQ(saved->converted->docNo, c.docNo);
        // The number reported to the caller must also be the one stored in the header.
        EXPECT_EQ(header(saved->converted->tranNo).value("DocNo").toLongLong(), c.docNo);
    }
}

TEST_F(QuotationConversionTest, ChallanMovesStockByTheSettingWithoutTheEmployee)
{
    Quotation::Values q = quoted();
    QString error;
    // The flag is false here, so the challan moves stock; the second conversion below passes true
    // and must not.
    const auto moving = convert(q, SaleConversion::Target::DeliveryChallan, false, true, &error);
    ASSERT_TRUE(moving && moving->converted) << error.toStdString();
    const QVariantMap h = header(moving->converted->tranNo);
    EXPECT_EQ(h.value("TranType").toInt(), 94);
    // The quotation names employee 3, which the challan does not take over.
    EXPECT_EQ(h.value("EmpID").toInt(), 0);
    // The time of the conversion, 15:20, written on the twelve-hour clock.
    EXPECT_EQ(h.value("text6").toString(), QStringLiteral("03:20:00 PM"));
    EXPECT_EQ(h.value("InvLedger").toInt(), 0);
    // The quotation has a line of 12 out as well, but its header has InvLedger 1. Without that
    // condition the sum would be 24.
    EXPECT_DOUBLE_EQ(mDb.scalar(QStringLiteral("SELECT TOTAL(StockOut) FROM StockFlow AS S JOIN "
                                               "Transactions AS T ON T.TranNo = S.TranNo WHERE "
                                               "T.InvLedger = 0 AND S.ItemCode = 'MED010001'"))
                         .toDouble(),
                     12);
    EXPECT_EQ(header(moving->tranNo).value("text10").toString(), QStringLiteral("D.C. No. 1"));
    const auto still = convert(q, SaleConversion::Target::DeliveryChallan, true, true, &error);
    ASSERT_TRUE(still && still->converted);
    EXPECT_EQ(header(still->converted->tranNo).value("InvLedger").toInt(), 1);
}

TEST_F(QuotationConversionTest, RefusalsAndFailuresWriteNothing)
{
    // Both reasons hold here, cancelled and past the year, and the cancellation is the one
    // reported. The last of the three calls shows that the year's final day still passes.
    EXPECT_EQ(
        Quotation::conversionRefusal(true, mEnd.addDays(1), mStart, mEnd),
        QStringLiteral("This quotation is cancelled. A cancelled quotation cannot be converted."));
    EXPECT_EQ(Quotation::conversionRefusal(false, mEnd.addDays(1), mStart, mEnd),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));
    EXPECT_EQ(Quotation::conversionRefusal(false, mEnd, mStart, mEnd), QString());

    const auto rows = [this] { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); };
    // Compared as a difference, since the fixture may have stored headers of its own before the
    // test.
    const int before = rows();
    QString error;
    // A cancelled quotation reaching the writer is refused with the quotation unsaved.
    Quotation::Values cancelled = quoted();
    cancelled.cancel = true;
    EXPECT_FALSE(convert(cancelled, SaleConversion::Target::SaleOrder, false, true, &error));
    EXPECT_EQ(rows(), before);

    // An invoice whose voucher would not balance (a negative tax total) is refused.
    Quotation::Values negative = quoted();
    // The total is brought into line with the tax, 139 - 30 + 6 = 115, so the line agrees with
    // itself and the negative tax is the thing refused.
    negative.lines[1].amounts.tax1Amt = -30.0;
    negative.lines[1].amounts.totalInclTax = 139 - 30 + 6;
    EXPECT_FALSE(convert(negative, SaleConversion::Target::SalesTaxInvoice, false, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows(), before);

    // The back-reference fails: neither the quotation nor the order is written.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text9 ON "
                                        "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    // The trigger stops the update that writes the order's number back to the quotation, after
    // both documents are in. In SQLite the abort undoes that one statement, so the earlier rows
    // vanish only if the save rolls back its whole transaction.
    Quotation::Values q = quoted();
    EXPECT_FALSE(convert(q, SaleConversion::Target::SaleOrder, false, true, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("locked")));
    EXPECT_EQ(rows(), before);
    // Counts the lines of every document: none of the three failed conversions in this test left
    // any behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
}

} // namespace

/*
 * Checks how a sale order is validated, saved, edited, removed and converted, working on the test
 * database without a window. One worked line (155.00 before discount, 139.00 after it, 169.00 with
 * taxes) feeds the tests, so the same few amounts turn up in headers, vouchers and stock rows.
 * order() builds the values and inputs() what the checks read beside them; saveOrder() and
 * convert() both end in SaleOrder::save, the second with a conversion request. Results are then
 * read back from the tables. An order is dated day 20 and converted on day 40, which keeps the two
 * dates apart in the expectations.
 */
#include "documents/sales/saleorder.h"
#include "documents/sales/salesfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace meridex;

namespace {

class SaleOrderTest : public SalesFixture
{
protected:
    // A complete order of 500 lines of which only index 1 is filled. The blank line before it and
    // the 498 after it must add nothing to the totals and give no stock rows. tranNo is left
    // unset, so the first save creates an order; a caller sets it to edit one.
    SaleOrder::Values order() const
    {
        SaleOrder::Values o;
        o.docNo = 1;
        o.date = day(20);
        o.orderRef = QStringLiteral("PO-77");
        // Free text, not a date. The order stores it as typed in D1Date, while a document
        // converted from the order has the order's own date there.
        o.deliveryDate = QStringLiteral("next week");
        o.terms = QStringLiteral("30 days");
        o.remarks = QStringLiteral("urgent");
        o.empId = 3;
        o.customerCode = QString::number(Customer);
        o.customerName = QStringLiteral("Ali Traders");
        o.locationId = 1;
        o.lines = {TradingLine{}, workedLine()};
        for (int i = 2; i < 500; ++i)
            o.lines << TradingLine{};
        return o;
    }

    // User 1 saves at 09:00 on the order's date. Tests copy this and change the user or the time,
    // so the stamp of an edit or a conversion can be told from that of the first save.
    SaveContext context() const
    {
        return {Year, Company, 1, QDateTime(day(20), QTime(9, 0)), false};
    }

    // Copies the number and TranNo out of the order as it stands, so a later change to o.docNo
    // does not reach docNoText.
    DocumentInputs inputs(const SaleOrder::Values &o) const
    {
        DocumentInputs in;
        in.scope = scope();
        in.docNoText = QString::number(o.docNo);
        // 0 stands for an order that has not been saved yet.
        in.loadedTranNo = o.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        return in;
    }

    qint64 saveOrder(SaleOrder::Values &o, const SaveContext &when)
    {
        QString error;
        const auto saved = SaleOrder::save(mDb, o, when, std::nullopt, &error);
        // A failed save is reported here but does not end the test. The caller gets 0 and must
        // assert on it before using the number to read rows.
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // Saves the order on screen with a conversion, as the Convert buttons do, today being day 40.
    std::optional<SaleOrder::Saved> convert(SaleOrder::Values &o, SaleConversion::Target target,
                                            QString *error, bool invLedger = false)
    {
        SaleConversion::Request request{target, invLedger, 1, true};
        SaveContext today = context();
        // Twenty days after the order's date, with an afternoon time that the challan is expected
        // to show as 03:20:00 PM.
        today.now = QDateTime(day(40), QTime(15, 20, 0));
        return SaleOrder::save(mDb, o, today, request, error);
    }
};

TEST_F(SaleOrderTest, SavedPostedOutOfStockWithTheValueBeforeDiscountAsItsAmount)
{
    SaleOrder::Values o = order();
    const LineTotals totals = o.totals();
    // Three figures from one line: the amount is taken before the discount of 16.00, the total
    // after it, as 139.00 + 24.00 + 6.00 = 169.00. The header and its words below must use 155.
    EXPECT_DOUBLE_EQ(o.amount(), 155.00);
    EXPECT_DOUBLE_EQ(totals.tax1Amt, 24.00);
    EXPECT_DOUBLE_EQ(totals.totalInclTax, 169.00);

    const qint64 tranNo = saveOrder(o, context());
    ASSERT_NE(tranNo, 0);
    const QVariantMap h = header(tranNo);
    EXPECT_EQ(h.value("TranType").toInt(), 93);
    EXPECT_DOUBLE_EQ(h.value("TrAmount").toDouble(), 155);
    EXPECT_EQ(h.value("WordsAmt").toString(),
              QStringLiteral("one hundred fifty-five and 00/100 only."));
    EXPECT_EQ(h.value("Posted").toInt(), 1);
    EXPECT_EQ(h.value("InvLedger").toInt(), 1);
    EXPECT_EQ(h.value("D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(h.value("D1Date").toString(), QStringLiteral("next week"));
    EXPECT_EQ(h.value("PartyCode").toLongLong(), Customer);
    EXPECT_EQ(h.value("PartyCode2").toLongLong(), Customer);
    EXPECT_DOUBLE_EQ(h.value("Balance").toDouble(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND Serial = 1 "
                                   "AND Packs = 10 AND PackPcs = 2 AND StockOut = 12"),
                    {tranNo}),
              1);
    // Posted or not, an order stays out of the accounts: no voucher rows and no receivable. Its
    // stock row also leaves ItemStockTotals without an entry for the item.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ItemStockTotals WHERE ItemCode = 'MED010001'")),
        0);

    // An edit keeps the back-references and the creator, and a header without lines saves.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET text9 = 'D.C. No. 4', "
                                        "text10 = 'Sales Tax Invoice No. 5', text11 = 'x' "
                                        "WHERE TranNo = ?"),
                         {tranNo}));
    // Built afresh, so it knows nothing of the texts just written to the row. text9 and text10
    // must come through the save all the same, while text11 is expected to be emptied.
    SaleOrder::Values edited = order();
    edited.tranNo = tranNo;
    // A single blank line replaces the 500. The amount falls to 0 and the earlier StockFlow row
    // has to go, or the order would still show goods it no longer lists.
    edited.lines = {TradingLine{}};
    SaveContext later = context();
    later.userId = 2;
    ASSERT_EQ(saveOrder(edited, later), tranNo);
    const QVariantMap e = header(tranNo);
    EXPECT_EQ(e.value("text9").toString(), QStringLiteral("D.C. No. 4"));
    EXPECT_EQ(e.value("text10").toString(), QStringLiteral("Sales Tax Invoice No. 5"));
    EXPECT_EQ(e.value("text11").toString(), QString());
    EXPECT_EQ(e.value("UserAdded").toInt(), 1);
    EXPECT_EQ(e.value("UserEdited").toInt(), 2);
    EXPECT_DOUBLE_EQ(e.value("TrAmount").toDouble(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              0);

    QString error;
    ASSERT_TRUE(SaleOrder::remove(mDb, tranNo, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo}),
              0);
}

// The first fault found decides the refusal. Several cases break more than one rule, and the
// message expected shows which check comes earlier: duplicate number before dates, dates before
// the number's format, format before the reference, reference before the customer.
TEST_F(SaleOrderTest, SevenChecksInTheirOrder)
{
    document(93, 7); // a sale order numbered 7
    document(91, 8); // a quotation numbered 8
    document(93, 9, {}, 0, {}, OtherYear);
    struct Case
    {
        const char *name;
        std::function<void(SaleOrder::Values &, DocumentInputs &)> change;
        QString refusal;
        // Expected true only for the two faults of the number itself, the duplicate and the empty
        // one.
        bool focusNumber;
    };
    const QString beforeYear =
        QStringLiteral("Transaction date cannot be before starting date of financial year.");
    const QList<Case> cases = {
        {"duplicate number, before every other fault",
         [this](SaleOrder::Values &o, DocumentInputs &in) {
             // The number is checked from its text, so the case changes docNoText; o.docNo stays
             // 1.
             in.docNoText = QStringLiteral("7");
             o.date = mStart.addDays(-1);
             o.orderRef.clear();
         },
         QStringLiteral(
             "This Serial No. already exists. Saving this would create duplicate values."),
         true},
        {"date before the year, before a number that is no number",
         [this](SaleOrder::Values &o, DocumentInputs &in) {
             // Not a number, so it must not be taken for the stored 7 either; the date is reported
             // first.
             in.docNoText = QStringLiteral("7a");
             o.date = mStart.addDays(-1);
         },
         beforeYear, false},
        {"date after the year",
         [this](SaleOrder::Values &o, DocumentInputs &) { o.date = mEnd.addDays(1); },
         QStringLiteral("Transaction date cannot be after ending date of financial year."), false},
        {"empty number",
         [](SaleOrder::Values &o, DocumentInputs &in) {
             in.docNoText.clear();
             o.orderRef.clear();
         },
         QStringLiteral("Serial number must be a numeric figure."), true},
        {"no customer order reference",
         [](SaleOrder::Values &o, DocumentInputs &) {
             o.orderRef.clear();
             o.customerName.clear();
         },
         QStringLiteral("Select a correct sale order customer reference no."), false},
        {"no customer name", [](SaleOrder::Values &o, DocumentInputs &) { o.customerName.clear(); },
         QStringLiteral("Select a correct customer."), false},
        {"employee not in the list",
         [](SaleOrder::Values &, DocumentInputs &in) { in.employeeValid = false; },
         QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                        "employee reference."),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh values for each case keep one fault from leaking into the next. The inputs are
        // made before the change is applied, which is why a case can alter the two independently.
        SaleOrder::Values o = order();
        DocumentInputs in = inputs(o);
        c.change(o, in);
        const SaveCheck check = SaleOrder::check(mDb, o, in);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.focusNumber, c.focusNumber);
    }

    // A quotation's number, another year's order number, the year's first and last days and a
    // name without a code all pass.
    for (qint64 number : {8, 9}) {
        SaleOrder::Values o = order();
        o.docNo = number;
        o.date = number == 8 ? mStart : mEnd;
        o.customerCode.clear();
        // The inputs are made after docNo is set, so the text checked is 8 on the year's first day
        // and 9 on its last.
        EXPECT_FALSE(SaleOrder::check(mDb, o, inputs(o)).refused()) << number;
    }
}

TEST_F(SaleOrderTest, TaxInvoiceBalancesCarriesTheReferenceAndIsSettledLikeAnyInvoice)
{
    // Numbers run on within a transaction type: 4 is taken for type 31, so the converted invoice
    // must get 5, and the order's text10 must name that number.
    document(31, 4); // an earlier sales tax invoice of the year
    SaleOrder::Values o = order();
    QString error;
    const auto saved = convert(o, SaleConversion::Target::SalesTaxInvoice, &error);
    ASSERT_TRUE(saved && saved->converted) << error.toStdString();
    EXPECT_EQ(saved->converted->docNo, 5);
    const qint64 invoice = saved->converted->tranNo;
    const QVariantMap h = header(invoice);
    EXPECT_EQ(h.value("TranType").toInt(), 31);
    // The invoice is dated by the conversion, day 40. The order's day 20 goes to D1Date beside the
    // customer's reference, in place of the delivery text.
    EXPECT_EQ(h.value("TranDate").toString(), day(40).toString(Qt::ISODate));
    EXPECT_EQ(h.value("D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(h.value("D1Date").toString(), day(20).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(h.value("D2").toString(), QString());
    EXPECT_EQ(h.value("EmpID").toInt(), 3);
    // The order has the customer in both party fields. The invoice keeps it in PartyCode2 only and
    // has in PartyCode the account credited with 139 below.
    EXPECT_EQ(h.value("PartyCode").toLongLong(), 40001001);
    EXPECT_EQ(h.value("PartyCode2").toLongLong(), Customer);
    EXPECT_DOUBLE_EQ(h.value("TrAmount").toDouble(), 169);
    // The sales credit is the value after discount, so the voucher balances at 169.00.
    EXPECT_EQ(voucherOf(invoice),
              (QStringList{"12001002 169/", "22001002 /24", "22001003 /6", "40001001 /139"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND Packs = 10 "
                                   "AND PackPcs = 2 AND StockOut = 12"),
                    {invoice}),
              1);
    // The expected 24 is the first tax of the worked line, not its value of 139 before taxes.
    EXPECT_DOUBLE_EQ(
        mDb.scalar(QStringLiteral("SELECT TrAmountExTax FROM AgingDr WHERE TranNo = ?"), {invoice})
            .toDouble(),
        24);
    EXPECT_EQ(header(saved->tranNo).value("text10").toString(),
              QStringLiteral("Sales Tax Invoice No. 5"));

    // The receipt's row names the invoice by its number 5 and its date, day 40, and pays the full
    // 169. All of these must agree with the invoice made above for it to count as settled.
    const qint64 receipt = document(39, 1, day(41), Customer);
    addRow(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID", "CompanyID"},
        {receipt, 5, day(40).toString(Qt::ISODate), Customer, 39, 169.0, Year, Company});
    const auto items = CountingRules::openItems(mDb, scope(), CountingRules::Side::Receivables);
    ASSERT_TRUE(items);
    // A settled invoice may be absent from the list or stand in it at 0; both pass.
    for (const auto &item : *items)
        EXPECT_DOUBLE_EQ(item.balance, 0);
}

TEST_F(SaleOrderTest, InvoiceWithoutTaxAndChallanWithTheirBackReferences)
{
    SaleOrder::Values o = order();
    // Set on the order's line only to show that the challan's stock row, read at the end, has no
    // batch.
    o.lines[1].batchNo = QStringLiteral("B9");
    QString error;
    const auto simple = convert(o, SaleConversion::Target::InvoiceWithoutTax, &error);
    ASSERT_TRUE(simple && simple->converted) << error.toStdString();
    const QVariantMap invoice = header(simple->converted->tranNo);
    EXPECT_EQ(invoice.value("TranType").toInt(), 32);
    // Without taxes the amount is the value after discount, and the voucher shrinks to two rows of
    // 139.
    EXPECT_DOUBLE_EQ(invoice.value("TrAmount").toDouble(), 139);
    EXPECT_EQ(invoice.value("D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(voucherOf(simple->converted->tranNo),
              (QStringList{"12001002 139/", "40001001 /139"}));
    EXPECT_EQ(header(simple->tranNo).value("text10").toString(),
              QStringLiteral("Invoice (Non Tax) No. 1"));

    document(94, 6); // an earlier challan
    // The same o is converted again. It has to update the order saved by the first conversion, not
    // add another, since text10 is expected to name the invoice still when text9 names the
    // challan.
    const auto challan = convert(o, SaleConversion::Target::DeliveryChallan, &error);
    ASSERT_TRUE(challan && challan->converted) << error.toStdString();
    EXPECT_EQ(challan->converted->docNo, 7);
    const QVariantMap dc = header(challan->converted->tranNo);
    EXPECT_EQ(dc.value("TranType").toInt(), 94);
    // The order's employee 3 is carried to the tax invoice but not to the challan.
    EXPECT_EQ(dc.value("EmpID").toInt(), 0);
    EXPECT_EQ(dc.value("D1").toString(), QStringLiteral("PO-77"));
    EXPECT_EQ(dc.value("D1Date").toString(), day(20).toString(QStringLiteral("dd-MM-yyyy")));
    // D1 holds the customer's reference and D2 the sale order's own number, 1; both go with the
    // order's date, day 20.
    EXPECT_EQ(dc.value("D2").toString(), QStringLiteral("1"));
    EXPECT_EQ(dc.value("D2Date").toString(), day(20).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(dc.value("text6").toString(), QStringLiteral("03:20:00 PM"));
    // A challan takes over the order's amount before discount, so 155 and not 139 or 169, and here
    // Balance holds the same figure.
    EXPECT_DOUBLE_EQ(dc.value("TrAmount").toDouble(), 155);
    EXPECT_DOUBLE_EQ(dc.value("Balance").toDouble(), 155);
    // The invoice made from the same order took its goods out: the challan carries them.
    EXPECT_EQ(dc.value("InvLedger").toInt(), 1);
    QSqlQuery line =
        mDb.query(QStringLiteral("SELECT Packs, PackPcs, StockOut, BatchNo FROM StockFlow "
                                 "WHERE TranNo = ?"),
                  {challan->converted->tranNo});
    ASSERT_TRUE(line.next());
    EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(line.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(line.value(2).toDouble(), 12);
    EXPECT_TRUE(line.value(3).isNull());
    const QVariantMap source = header(challan->tranNo);
    EXPECT_EQ(source.value("text9").toString(), QStringLiteral("D.C. No. 7"));
    EXPECT_EQ(source.value("text10").toString(), QStringLiteral("Invoice (Non Tax) No. 1"));
}

TEST_F(SaleOrderTest, RefusalsAndFailuresWriteNothing)
{
    // With both faults present the cancelled order is reported, so that test comes before the
    // date. An empty string means the conversion may go ahead, as on the year's first day.
    EXPECT_EQ(SaleOrder::conversionRefusal(true, mEnd.addDays(1), mStart, mEnd),
              QStringLiteral(
                  "This sale order is cancelled. A cancelled sale order cannot be converted."));
    EXPECT_EQ(SaleOrder::conversionRefusal(false, mEnd.addDays(1), mStart, mEnd),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));
    EXPECT_EQ(SaleOrder::conversionRefusal(false, mStart, mStart, mEnd), QString());

    // A conversion saves the order along with the new document, so an unchanged count shows that
    // neither was written.
    const auto rows = [this] { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); };
    const int before = rows();
    QString error;
    SaleOrder::Values cancelled = order();
    cancelled.cancel = true;
    EXPECT_FALSE(convert(cancelled, SaleConversion::Target::SalesTaxInvoice, &error));
    EXPECT_EQ(error,
              QStringLiteral(
                  "This sale order is cancelled. A cancelled sale order cannot be converted."));
    EXPECT_EQ(rows(), before);

    // An invoice whose voucher would not balance (a negative tax total) is refused.
    SaleOrder::Values negative = order();
    negative.lines[1].amounts.tax1Amt = -30.0;
    // Kept in step with the tax, 139 - 30 + 6 = 115, so the line still adds up and only the
    // negative tax is out of the ordinary.
    negative.lines[1].amounts.totalInclTax = 139 - 30 + 6;
    // Emptied because the refusal above left its text here, which would satisfy the next check by
    // itself.
    error.clear();
    EXPECT_FALSE(convert(negative, SaleConversion::Target::SalesTaxInvoice, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows(), before);

    // The back-reference fails: neither the order nor the challan is written.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF text9 ON "
                                        "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    SaleOrder::Values o = order();
    EXPECT_FALSE(convert(o, SaleConversion::Target::DeliveryChallan, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("locked")));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
}

} // namespace

/*
 * Saves sale invoices into the fixture's database and reads the written tables back: the header in
 * Transactions, the voucher in SubTransactions, the stock lines in StockFlow and the open item in
 * AgingDr. A test usually takes the values of creditSale, changes a few and passes them to save,
 * which leaves the document's TranNo in them. Saving the same values again is therefore an edit of
 * that document, so the order of the saves matters. The base sale is 10 pieces at 100 with 170
 * sales tax and 10 excise, 1180 in all. Failed saves, renumbering and deletion are tested the same
 * way, through what the tables hold afterwards.
 */
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleinvoicechecks.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/salesfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace meridex;

namespace {

// Adds two readers to the fixture, so that tests compare stored rows and not the values they
// passed in.
class SaleInvoiceTest : public SalesFixture
{
protected:
    // The document's account lines as "code name: Dr amount" / "Cr amount", in Serial order.
    QStringList voucher(qint64 tranNo) const
    {
        QStringList lines;
        QSqlQuery q = mDb.query(QStringLiteral("SELECT AccCode, AccName, Debit, Credit FROM "
                                               "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                                {tranNo});
        while (q.next()) {
            // The side is told by NULL, not by zero: a line with any Debit value reads as Dr, and
            // only a NULL Debit makes the Credit column be read.
            const bool debit = !q.value(2).isNull();
            lines << QStringLiteral("%1 %2: %3 %4")
                         .arg(q.value(0).toString(), q.value(1).toString(),
                              debit ? QStringLiteral("Dr") : QStringLiteral("Cr"),
                              QString::number(q.value(debit ? 2 : 3).toDouble(), 'f', 2));
        }
        return lines;
    }

    // Returns the first row of the query keyed by column name. Without a match the map is empty,
    // and its values then read as 0 or empty text, so at least one non-zero expectation is needed
    // to prove that the row exists.
    QVariantMap row(const QString &sql, const QVariantList &params) const
    {
        QSqlQuery q = mDb.query(sql, params);
        QVariantMap values;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values.insert(q.record().fieldName(i), q.value(i));
        return values;
    }
};

TEST_F(SaleInvoiceTest, CreditSaleWritesItsVoucherAndOpenItem)
{
    SaleInvoice::Values invoice = creditSale();
    const qint64 tranNo = save(invoice);
    // The customer is debited with the whole 1180 and the credits add up to the same: 1000 + 170 +
    // 10. No cash line appears because nothing was received.
    EXPECT_EQ(voucher(tranNo),
              (QStringList{"12001002 Ali Traders: Dr 1180.00", "40001001 Sales: Cr 1000.00",
                           "22001002 Sales Tax Payable: Cr 170.00",
                           "22001003 Excise Duty Payable: Cr 10.00"}));
    const QVariantMap open =
        row(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {tranNo});
    EXPECT_EQ(open.value("DocNo").toInt(), 125);
    EXPECT_EQ(open.value("DocNo2").toInt(), 125);
    EXPECT_EQ(open.value("TranDate").toString(), day(20).toString(Qt::ISODate));
    EXPECT_EQ(open.value("TranDate2").toString(), day(20).toString(Qt::ISODate));
    EXPECT_EQ(open.value("PartyCode").toLongLong(), Customer);
    EXPECT_EQ(open.value("TranType").toInt(), 31);
    EXPECT_DOUBLE_EQ(open.value("TrAmount").toDouble(), 1180);
    // The 170 is the sales tax alone, the same figure as Tax1 in the header; the excise of 10 is
    // not in it.
    EXPECT_DOUBLE_EQ(open.value("TrAmountExTax").toDouble(), 170);
    EXPECT_DOUBLE_EQ(open.value("Payment").toDouble(), 0);
    EXPECT_DOUBLE_EQ(open.value("TotPayment").toDouble(), 0);
    EXPECT_EQ(open.value("FYID").toInt(), Year);

    const QVariantMap header =
        row(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
    // In the header PartyCode holds the income account and PartyCode2 the customer, whereas
    // PartyCode in AgingDr is the customer. Queries that join the two tables by party must allow
    // for this.
    EXPECT_EQ(header.value("PartyCode").toLongLong(), 40001001);
    EXPECT_EQ(header.value("PartyCode2").toLongLong(), Customer);
    EXPECT_DOUBLE_EQ(header.value("Tax1").toDouble(), 170);
    EXPECT_DOUBLE_EQ(header.value("Tax2").toDouble(), 10);
    EXPECT_DOUBLE_EQ(header.value("TrAmount").toDouble(), 1180);
    EXPECT_DOUBLE_EQ(header.value("Balance").toDouble(), 1180);
    EXPECT_EQ(header.value("WordsAmt").toString(),
              QStringLiteral("one thousand, one hundred eighty and 00/100 only."));
    EXPECT_EQ(header.value("text12").toString(), QStringLiteral("Sale Invoice"));
    EXPECT_EQ(header.value("LocationFrom").toInt(), 1);
    EXPECT_EQ(header.value("LocationTo").toInt(), 1);
    EXPECT_EQ(header.value("Posted").toInt(), 1);
}

TEST_F(SaleInvoiceTest, PartPaymentBooksTheCashOnTheOpenItem)
{
    // The argument is the amount received, here 400 of 1180.
    SaleInvoice::Values invoice = creditSale(400);
    const qint64 tranNo = save(invoice);
    // The narration shows both taxes as one figure, 170 + 10 = 180, and ends in a space that
    // belongs to the stored text.
    const QString narration =
        QStringLiteral("(Widget - 10Pcs @Rs.100 =Rs.1000 +S.Tax Rs.180 =Rs.1180) ");
    // The customer is debited with the full invoice and credited with the cash, rather than
    // debited with the net 780. Both sides come to 1580: 400 + 1180 against 400 + 1000 + 170 + 10.
    EXPECT_EQ(voucher(tranNo),
              (QStringList{"10001001 Cash in Hand: Dr 400.00", "12001002 Ali Traders: Dr 1180.00",
                           "12001002 Ali Traders: Cr 400.00", "40001001 Sales: Cr 1000.00",
                           "22001002 Sales Tax Payable: Cr 170.00",
                           "22001003 Excise Duty Payable: Cr 10.00"}));
    QSqlQuery q = mDb.query(
        QStringLiteral("SELECT \"Desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
        {tranNo});
    QStringList descs;
    while (q.next())
        descs << q.value(0).toString();
    // The cash line names the customer and the invoice number, the customer's own line carries the
    // bare narration, and the sales line puts the customer's name before it.
    EXPECT_EQ(descs.value(0), QStringLiteral("Ali Traders - Invoice No 125"));
    EXPECT_EQ(descs.value(1), narration);
    EXPECT_EQ(descs.value(3), QStringLiteral("Ali Traders - ") + narration);

    const QVariantMap open =
        row(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {tranNo});
    EXPECT_DOUBLE_EQ(open.value("TrAmount").toDouble(), 1180);
    EXPECT_DOUBLE_EQ(open.value("Payment").toDouble(), 400);
    EXPECT_DOUBLE_EQ(open.value("TotPayment").toDouble(), 400);
    // The open item is also read through CountingRules, which nets the payment held in the same
    // AgingDr row: 1180 - 400 = 780.
    const auto items = CountingRules::openItems(mDb, scope(), CountingRules::Side::Receivables);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1);
    EXPECT_DOUBLE_EQ(items->first().balance, 780);
}

TEST_F(SaleInvoiceTest, WalkInCustomerPaysTheWholeNetTotal)
{
    // Received is passed as 0 on purpose: for the walk-in customer the totals replace it with the
    // whole net total.
    SaleInvoice::Values invoice = creditSale(0);
    invoice.customerCode = WalkIn;
    invoice.customerName = QStringLiteral("Counter sale");
    invoice.typed.carriage = 20;
    invoice.typed.addTaxRate = 1; // 11.80 on 1180.00
    // The net total is 1180 + 11.80 + 20 = 1211.80. The additional tax is taken on 1180, before
    // the carriage; with the carriage in its base it would be 12.00.
    const InvoiceTotals totals = invoice.totals();
    EXPECT_DOUBLE_EQ(totals.received, 1211.8);
    EXPECT_DOUBLE_EQ(totals.balance, 0);
    const qint64 tranNo = save(invoice);
    // Cash stands in for the customer, so there is no customer line at all, neither a debit for
    // the sale nor a credit for the payment. The five credits add up to 1211.80.
    EXPECT_EQ(voucher(tranNo),
              (QStringList{"10001001 Cash in Hand: Dr 1211.80", "40001001 Sales: Cr 1000.00",
                           "22001002 Sales Tax Payable: Cr 170.00",
                           "22001003 Excise Duty Payable: Cr 10.00",
                           "22001001 Income Tax Deducted of Other Parties: Cr 11.80",
                           "60001001 Carriage & Freight Outwards: Cr 20.00"}));
    // Even a fully paid sale gets its AgingDr row; amount and payment are equal, so nothing stays
    // open on it.
    const QVariantMap open =
        row(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {tranNo});
    EXPECT_DOUBLE_EQ(open.value("TrAmount").toDouble(), 1211.8);
    EXPECT_DOUBLE_EQ(open.value("TotPayment").toDouble(), 1211.8);
}

TEST_F(SaleInvoiceTest, NegativeCarriageIsDebited)
{
    SaleInvoice::Values invoice = creditSale();
    // A negative carriage lowers what the customer owes to 1180 - 50 = 1130. Its account line
    // changes sides instead of carrying a negative credit, so 1130 + 50 debited still meets 1180
    // credited.
    invoice.typed.carriage = -50;
    const qint64 tranNo = save(invoice);
    EXPECT_EQ(voucher(tranNo),
              (QStringList{"12001002 Ali Traders: Dr 1130.00", "40001001 Sales: Cr 1000.00",
                           "22001002 Sales Tax Payable: Cr 170.00",
                           "22001003 Excise Duty Payable: Cr 10.00",
                           "60001001 Carriage & Freight Outwards: Dr 50.00"}));
}

TEST_F(SaleInvoiceTest, StockLinesTakeQuantityAndBonusAndAreRenumbered)
{
    SaleInvoice::Values invoice = creditSale();
    // The arguments of item are code, quantity, price and bonus. The first line takes 10 + 2 = 12
    // out of stock, and the blank second line is not stored, so four lines give three rows with
    // Serial 1 to 3.
    invoice.lines = {item("MED010001", 10, 5, 2), SaleInvoice::Line{}, item("MED010002", 3, 10),
                     item("MED010001", 1, 5)};
    invoice.lines[3].packing = QStringLiteral("loose");
    const qint64 tranNo = save(invoice);
    // Reads the rows as "FlowId:Serial ItemCode StockOut @LocationID". The lambda queries anew at
    // each call, so the same one serves before and after the edit.
    auto stockLines = [&] {
        QStringList lines;
        QSqlQuery q = mDb.query(QStringLiteral("SELECT FlowId, Serial, ItemCode, StockOut, "
                                               "LocationID FROM StockFlow WHERE TranNo = ? "
                                               "ORDER BY Serial"),
                                {tranNo});
        while (q.next())
            lines << QStringLiteral("%1:%2 %3 %4 @%5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString());
        return lines;
    };
    const QStringList first = stockLines();
    ASSERT_EQ(first.size(), 3);
    // Only the end of the text is compared here, because the FlowId in front is assigned by the
    // save.
    EXPECT_TRUE(first[0].endsWith(QStringLiteral("1 MED010001 12 @1")));
    EXPECT_TRUE(first[1].endsWith(QStringLiteral("2 MED010002 3 @1")));

    // The operator deletes the second line, adds one and moves the invoice to the shop.
    QSqlQuery keys = mDb.query(
        QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY Serial"), {tranNo});
    QList<QVariant> flowIds;
    while (keys.next())
        flowIds << keys.value(0);
    // The new list keeps the first line, drops MED010002 with 3 pieces, moves the loose-packed
    // line up to second place and adds a line without a FlowId.
    invoice.lines = {invoice.lines[0], invoice.lines[3], item("MED010002", 4, 10)};
    // The FlowId ties a line to its stored row. Lines that carry one keep their row and get a new
    // Serial, here 3 becoming 2, while the line without one becomes a new row.
    invoice.lines[0].flowId = flowIds[0];
    invoice.lines[1].flowId = flowIds[2];
    // The location belongs to the invoice, so changing it moves every stock line, the kept ones
    // included.
    invoice.locationId = 2;
    save(invoice);
    const QStringList second = stockLines();
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0], flowIds[0].toString() + QStringLiteral(":1 MED010001 12 @2"));
    EXPECT_EQ(second[1], flowIds[2].toString() + QStringLiteral(":2 MED010001 1 @2"));
    EXPECT_TRUE(second[2].endsWith(QStringLiteral(":3 MED010002 4 @2")));
    // A stored row whose FlowId is no longer among the lines is deleted.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE FlowId = ?"), {flowIds[1]}), 0);
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT Packing FROM StockFlow WHERE FlowId = ?"), {flowIds[2]})
            .toString(),
        QStringLiteral("loose"));
}

TEST_F(SaleInvoiceTest, StockFallsOnlyWhenTheInvoiceCounts)
{
    // Brings 100 pieces in, so a sale of 10 that counts leaves 90 and one that does not leaves
    // 100.
    const qint64 opening = document(11);
    stockLine(opening, "MED010001", "B1", "2027-01-31", 100, 0);
    struct Case
    {
        const char *name;
        bool posted;
        bool cancel;
        bool invLedger;
        double onHand;
    };
    // Stock falls only if the invoice is posted, is not cancelled and is saved with invLedger off.
    // Each later case spoils one of these three conditions and keeps the other two.
    const Case cases[] = {{"posted", true, false, false, 90},
                          {"unposted", false, false, false, 100},
                          {"cancelled", true, true, false, 100},
                          {"lines that do not move stock", true, false, true, 100}};
    qint64 docNo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleInvoice::Values invoice = creditSale();
        invoice.docNo = ++docNo;
        invoice.posted = c.posted;
        invoice.cancel = c.cancel;
        SaleInvoice::Context ctx = saleContext();
        ctx.invLedger = c.invLedger;
        QString error;
        // Calls SaleInvoice::save directly because the context differs from case to case.
        const auto saved = SaleInvoice::save(mDb, invoice, ctx, std::nullopt, &error);
        ASSERT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(CountingRules::stockOnHand(mDb, scope(), "MED010001"),
                  std::optional<double>(c.onHand));
        // Without its header the sale no longer counts, so the next case starts from 100 again.
        // Otherwise the 10 pieces of the first case would still be missing in the second.
        mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {saved->tranNo});
    }
}

TEST_F(SaleInvoiceTest, CancelledInvoiceKeepsItsVoucherButHasNoOpenItem)
{
    SaleInvoice::Values invoice = creditSale();
    const qint64 tranNo = save(invoice);
    invoice.cancel = true;
    // The second save edits the same document: the open item goes, while the four voucher lines
    // stay. Saving with cancel off then writes the open item again, exactly once.
    save(invoice);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 0);
    EXPECT_EQ(voucher(tranNo).size(), 4);
    invoice.cancel = false;
    save(invoice);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 1);
}

TEST_F(SaleInvoiceTest, ResavingReplacesLinesVoucherAndOpenItem)
{
    SaleInvoice::Values invoice = creditSale(400);
    const qint64 tranNo = save(invoice);
    // Kept as text to prove later that an edit on another day leaves the time of first saving
    // alone.
    const QString added = mDb.scalar(QStringLiteral("SELECT TimeAdded FROM Transactions "
                                                    "WHERE TranNo = ?"),
                                     {tranNo})
                              .toString();
    mDb.exec(QStringLiteral("UPDATE Transactions SET text10 = 'O.G.P. No. 4' WHERE TranNo = ?"),
             {tranNo});
    invoice.convertedTo = QStringLiteral("O.G.P. No. 4"); // as the window loads it
    // A receipt settles 300 of the invoice.
    const qint64 receipt = document(39, 1, day(25), Customer);
    addRow(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID", "CompanyID"},
        {receipt, 125, day(20).toString(Qt::ISODate), Customer, 39, 300.0, Year, Company});

    // A later time and a second user make the edit's stamps differ from those of the first save,
    // so an overwritten TimeAdded or UserAdded would show.
    SaleInvoice::Context later = saleContext();
    later.now = later.now.addDays(1);
    later.userId = 2;
    save(invoice);
    invoice.lines[0] = item("MED010001", 20, 100);
    // The line built by item has no FlowId, so the stored one is read back; the save then updates
    // the row instead of replacing it.
    invoice.lines[0].flowId =
        mDb.scalar(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ?"), {tranNo});
    QString error;
    ASSERT_TRUE(SaleInvoice::save(mDb, invoice, later, std::nullopt, &error))
        << error.toStdString();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              1);
    // Three saves leave the six voucher lines of a part-paid sale and not eighteen, so an edit
    // replaces the old lines. The receipt's AgingDr row has another TranNo and must survive.
    EXPECT_EQ(voucher(tranNo).size(), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {tranNo}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {receipt}), 1);
    const QVariantMap header =
        row(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {tranNo});
    EXPECT_EQ(header.value("TimeAdded").toString(), added);
    EXPECT_EQ(header.value("UserAdded").toInt(), 1);
    EXPECT_EQ(header.value("UserEdited").toInt(), 2);
    EXPECT_EQ(header.value("text10").toString(), QStringLiteral("O.G.P. No. 4"));
    EXPECT_DOUBLE_EQ(header.value("TrAmount").toDouble(), 2360);
    const auto items = CountingRules::openItems(mDb, scope(), CountingRules::Side::Receivables);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1);
    // Twice the quantity doubles the total to 2360. The 400 received on the invoice and the 300 of
    // the receipt both come off it, leaving 1660.
    EXPECT_DOUBLE_EQ(items->first().balance, 2360 - 400 - 300);
}

TEST_F(SaleInvoiceTest, AFailingSaveLeavesTheFileUnchanged)
{
    SaleInvoice::Values stored = creditSale();
    save(stored);
    // Row counts of the four tables a save writes. They reveal rows added or lost, but not an edit
    // that replaces rows one for one.
    auto snapshot = [&] {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr")));
    };
    const QString before = snapshot();

    // The data file refuses the open item, the last row a save writes.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingDr BEGIN "
                                        "SELECT RAISE(ABORT, 'disk full'); END")));
    // The refused open item is tried twice, first with a new invoice, which must leave no rows
    // behind, then with an edit of the stored one, which must keep its old rows.
    SaleInvoice::Values invoice = creditSale();
    invoice.docNo = 126;
    QString error;
    EXPECT_FALSE(SaleInvoice::save(mDb, invoice, saleContext(), std::nullopt, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();
    stored.lines[0] = item("MED010001", 3, 1);
    EXPECT_FALSE(SaleInvoice::save(mDb, stored, saleContext(), std::nullopt, &error));
    EXPECT_EQ(snapshot(), before);
    // The counts alone would not notice a half-finished edit, so the amount is read too: it must
    // still be 1180 and not the small total of 3 pieces at 1.
    EXPECT_DOUBLE_EQ(mDb.scalar(QStringLiteral("SELECT TrAmount FROM Transactions WHERE "
                                               "TranNo = ?"),
                                {*stored.tranNo})
                         .toDouble(),
                     1180);
    // With the trigger gone, the next failure can come only from the check of the totals.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER refuse")));

    // A voucher that would not balance is refused before anything is written.
    invoice.lines = {item("MED010001", 10, 100), item("MED010002", -5, 100)};
    // The first line brings 170 sales tax, so the total becomes 170 - 300 = -130 and the save is
    // refused with a message naming that total.
    invoice.lines[1].amounts.tax1Amt = -300;
    LineAmountsKeepTax(invoice.lines[1].amounts);
    EXPECT_FALSE(SaleInvoice::save(mDb, invoice, saleContext(), std::nullopt, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("sales tax total is negative")))
        << error.toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaleInvoiceTest, NewInvoiceWhoseNumberWasTakenIsSavedUnderTheNextOne)
{
    // Numbers 7 and 3 are in use this year, and 20 in another year. The wanted 3 becomes 7 + 1 =
    // 8: not the first gap, 4, and not 21, since other years do not count. The new number also
    // comes back in the values.
    document(31, 7);
    document(31, 3);
    document(31, 20, {}, 0, {}, OtherYear);
    SaleInvoice::Values invoice = creditSale();
    invoice.docNo = 3;
    save(invoice);
    EXPECT_EQ(invoice.docNo, 8);
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT DocNo2 FROM Transactions WHERE TranNo = ?"),
                         {*invoice.tranNo})
                  .toInt(),
              8);
}

TEST_F(SaleInvoiceTest, DeletingIsRefusedWhileSettlementsStand)
{
    SaleInvoice::Values invoice = creditSale();
    const qint64 tranNo = save(invoice);
    const qint64 receipt = document(39, 1, day(25), Customer);
    addRow(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TotPayment", "FYID", "CompanyID"},
        {receipt, 125, day(20).toString(Qt::ISODate), Customer, 39, 300.0, Year, Company});
    QString refusal;
    QString error;
    // A refusal for the user comes back in its own string, apart from the error text, and the
    // invoice stays stored.
    EXPECT_FALSE(SaleInvoice::remove(mDb, tranNo, &refusal, &error));
    EXPECT_EQ(refusal, QStringLiteral("This invoice cannot be deleted. Receipts or returns have "
                                      "been settled against this invoice. Its serial no., date "
                                      "and customer cannot be changed, and it cannot be "
                                      "cancelled, while those settlements stand."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo}),
              1);

    // Once the receipt is cancelled its settlement no longer stands.
    mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {receipt});
    refusal.clear();
    EXPECT_TRUE(SaleInvoice::remove(mDb, tranNo, &refusal, &error)) << error.toStdString();
    EXPECT_TRUE(refusal.isEmpty());
    // A successful removal takes the rows of all four tables, leaving nothing behind under this
    // TranNo.
    for (const char *table : {"StockFlow", "SubTransactions", "AgingDr", "Transactions"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                            .arg(QLatin1String(table)),
                        {tranNo}),
                  0)
            << table;
}

} // namespace

/*
 * Tests how a saved sale invoice becomes a delivery challan or an outward gate pass, both through
 * SaleConversion::convert and as part of SaleInvoice::save. The tests convert an invoice and read
 * the written rows back with SQL, column by column. Each conversion also writes the new document's
 * number back to the invoice, into D2 for a challan and into text10 for a gate pass. That update
 * follows the new document's rows, so a trigger that blocks it shows whether everything before it
 * is rolled back.
 */
#include "documents/sales/saleconversion.h"
#include "documents/sales/salesfixture.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

// Supplies the clock for conversions and an invoice whose fields each have a distinct value, so
// that a field copied to the wrong column shows up.
class SaleConversionTest : public SalesFixture
{
protected:
    SaleConversion::Context conversionContext() const
    {
        // The clock gives the new document its date and its time text. An afternoon hour with
        // one-digit minutes and seconds shows both the 12-hour form and the padding: 14:05:09
        // becomes "02:05:09 PM".
        return SaleConversion::Context(
            SaveContext{Year, Company, 1, QDateTime(day(30), QTime(14, 5, 9)), false});
    }

    // An invoice of both items from batch B1, in which they came into the year.
    qint64 savedInvoice()
    {
        const qint64 opening = document(DocKind::OpeningBalance);
        // Each item gets 100 in batch B1, well above the 12 and 3 that the invoice takes out.
        for (const char *code : {"MED010001", "MED010002"})
            stockLine(opening, QString::fromLatin1(code), QStringLiteral("B1"),
                      QStringLiteral("2027-01-31"), 100, 0);
        SaleInvoice::Values invoice = creditSale();
        invoice.d1 = QStringLiteral("PO-7");
        invoice.d1Date = QStringLiteral("01-08-2026");
        // A challan replaces this typed reference on the invoice with its own number; a gate pass
        // leaves it there and copies it.
        invoice.d2 = QStringLiteral("DC-typed");
        invoice.terms = QStringLiteral("30 days");
        invoice.remarks = QStringLiteral("urgent");
        invoice.address = QStringLiteral("Mall Road");
        invoice.locationId = 2;
        // The first line is 10 at 5.00 with a bonus of 2, the last 3 at 10.00, which makes 50 + 30
        // = 80 before tax. The blank line between them must not reach the converted document or
        // use up a serial number.
        invoice.lines = {item("MED010001", 10, 5, 2), SaleInvoice::Line{},
                         item("MED010002", 3, 10)};
        // Of these two, only the product serials are carried over to the challan; the packing
        // stays behind.
        invoice.lines[0].packing = QStringLiteral("cartons");
        invoice.lines[0].productSerials = QStringLiteral("S1 S2");
        return save(invoice);
    }
};

TEST_F(SaleConversionTest, ChallanCarriesTheInvoiceLinesOnceAndIsNamedOnTheInvoice)
{
    const qint64 invoice = savedInvoice();
    // Stock moves at challans: the invoice was kept out of stock, the challan takes the goods out.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET InvLedger = 1 WHERE TranNo = ?"),
                         {invoice}));
    // Numbered 4, so the new challan must get 5: numbering continues from the highest number of
    // its kind and does not count documents, which would give 2.
    document(94, 4); // an earlier challan of the year
    QString error;
    const auto converted = SaleConversion::convert(
        mDb, invoice, SaleConversion::Target::DeliveryChallan, conversionContext(), &error);
    ASSERT_TRUE(converted) << error.toStdString();
    EXPECT_EQ(converted->docNo, 5);

    // The checks below read the values by position, so a column added in the middle of this list
    // shifts every index after it.
    QSqlQuery h = mDb.query(QStringLiteral("SELECT TranType, DocNo, TranDate, EmpID, PartyCode, "
                                           "PartyCode2, text1, text2, text6, D1, D2, TrAmount, "
                                           "Balance, Received, WordsAmt, LocationFrom, Posted, "
                                           "Nature, \"Desc\" FROM Transactions WHERE TranNo = ?"),
                            {converted->tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 94);
    EXPECT_EQ(h.value(1).toInt(), 5);
    // The conversion's own date from the context, not the date of the invoice.
    EXPECT_EQ(h.value(2).toString(), day(30).toString(Qt::ISODate));
    EXPECT_EQ(h.value(3).toInt(), 0);
    EXPECT_EQ(h.value(4).toLongLong(), Customer);
    EXPECT_EQ(h.value(5).toLongLong(), Customer);
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("Ali Traders"));
    EXPECT_EQ(h.value(7).toString(), QStringLiteral("Mall Road"));
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("02:05:09 PM"));
    EXPECT_EQ(h.value(9).toString(), QStringLiteral("PO-7"));
    // The challan's D2 stays empty although the invoice had "DC-typed" in it; D1 above is copied.
    EXPECT_EQ(h.value(10).toString(), QString());
    // Read from the invoice instead of written as a constant: the challan's TrAmount must equal
    // whatever net the invoice was saved with, while Balance holds the value before tax.
    const double net = mDb.scalar(QStringLiteral("SELECT TrAmount FROM Transactions WHERE "
                                                 "TranNo = ?"),
                                  {invoice})
                           .toDouble();
    EXPECT_DOUBLE_EQ(h.value(11).toDouble(), net);
    EXPECT_DOUBLE_EQ(h.value(12).toDouble(), 80); // value excluding tax: 50 + 30
    EXPECT_DOUBLE_EQ(h.value(13).toDouble(), 0);
    EXPECT_TRUE(h.value(14).toString().endsWith(QStringLiteral(" only.")));
    EXPECT_EQ(h.value(15).toInt(), 2);
    EXPECT_EQ(h.value(16).toInt(), 1);
    // Nature holds the terms and "Desc" the remarks of the invoice.
    EXPECT_EQ(h.value(17).toString(), QStringLiteral("30 days"));
    EXPECT_EQ(h.value(18).toString(), QStringLiteral("urgent"));

    QSqlQuery lines = mDb.query(QStringLiteral("SELECT Serial, ItemCode, StockOut, Packing, "
                                               "ProductSerials, LocationID, TotalInclTax "
                                               "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                                {converted->tranNo});
    QStringList copied;
    while (lines.next())
        copied << QStringLiteral("%1 %2 %3 [%4] %5 @%6")
                      .arg(lines.value(0).toString(), lines.value(1).toString(),
                           lines.value(2).toString(), lines.value(3).toString(),
                           lines.value(4).toString(), lines.value(5).toString());
    // StockOut is quantity plus bonus, 10 + 2 = 12. The serials run 1, 2 without a gap for the
    // blank line, and the two spaces before the last "@2" come from the second item's empty
    // product serials.
    EXPECT_EQ(copied, (QStringList{"1 MED010001 12 [] S1 S2 @2", "2 MED010002 3 []  @2"}));
    // A challan moves goods only: it has no account lines and leaves no open amount for the
    // customer.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                    {converted->tranNo}),
              0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {converted->tranNo}),
        0);

    // The invoice now names the challan in place of the typed reference. D2Date is stored as
    // dd-MM-yyyy, unlike TranDate, which is in ISO form.
    QSqlQuery back = mDb.query(
        QStringLiteral("SELECT D2, D2Date FROM Transactions WHERE TranNo = ?"), {invoice});
    ASSERT_TRUE(back.next());
    EXPECT_EQ(back.value(0).toString(), QStringLiteral("5"));
    EXPECT_EQ(back.value(1).toString(), day(30).toString(QStringLiteral("dd-MM-yyyy")));
    // The earlier challan and exactly one new one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 94")), 2);
}

TEST_F(SaleConversionTest, GatePassCarriesTheChallanReferenceAndNamesItselfInText10)
{
    const qint64 invoice = savedInvoice();
    SaleConversion::Context ctx = conversionContext();
    // Passed on to the new document, whose InvLedger is read back as 1 below.
    ctx.invLedger = true;
    const auto pass =
        SaleConversion::convert(mDb, invoice, SaleConversion::Target::OutwardGatePass, ctx);
    ASSERT_TRUE(pass);
    // Gate passes have a number series of their own, which starts at 1 here.
    EXPECT_EQ(pass->docNo, 1);
    QSqlQuery h = mDb.query(QStringLiteral("SELECT TranType, D2, TrAmount, InvLedger FROM "
                                           "Transactions WHERE TranNo = ?"),
                            {pass->tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 30);
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("DC-typed"));
    // A gate pass carries the value before tax as TrAmount, where a challan carries the invoice's
    // net.
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 80);
    EXPECT_EQ(h.value(3).toInt(), 1);
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT text10 FROM Transactions WHERE TranNo = ?"), {invoice})
            .toString(),
        QStringLiteral("O.G.P. No. 1"));
    // A second conversion writes a second gate pass and names it.
    const auto again =
        SaleConversion::convert(mDb, invoice, SaleConversion::Target::OutwardGatePass, ctx);
    // Converting again is not refused; text10 is overwritten, so the invoice names only the latest
    // pass.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->docNo, 2);
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT text10 FROM Transactions WHERE TranNo = ?"), {invoice})
            .toString(),
        QStringLiteral("O.G.P. No. 2"));
}

TEST_F(SaleConversionTest, OnlyPostedUncancelledInvoicesConvertAndFailuresWriteNothing)
{
    // The arguments are posted and cancelled, in that order. An invoice that is both unposted and
    // cancelled is reported as cancelled, so that reason is tested first; an empty text means that
    // it may be converted.
    EXPECT_EQ(SaleConversion::refusal(false, true),
              QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be "
                             "converted."));
    EXPECT_EQ(SaleConversion::refusal(false, false),
              QStringLiteral("This sale invoice has not been posted. An un-posted invoice cannot "
                             "be converted."));
    EXPECT_EQ(SaleConversion::refusal(true, false), QString());

    const qint64 invoice = savedInvoice();
    // Taken after the invoice is saved, so any difference later on can only come from a
    // conversion.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), {invoice});
    QString error;
    // convert applies the same rule to the stored row, so a caller that did not ask refusal()
    // first is still stopped.
    EXPECT_FALSE(SaleConversion::convert(mDb, invoice, SaleConversion::Target::DeliveryChallan,
                                         conversionContext(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("un-posted")));
    // Posted again, so that the trigger is the only thing left to make the next conversion fail.
    mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {invoice});

    // The back-reference fails: the new challan and its lines are taken back with it.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF D2 ON "
                                        "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    EXPECT_FALSE(SaleConversion::convert(mDb, invoice, SaleConversion::Target::DeliveryChallan,
                                         conversionContext(), &error));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), before);
    // Stock lines without a header would mean that only part of the document was taken back.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo NOT IN "
                                   "(SELECT TranNo FROM Transactions)")),
              0);
}

// The invoice window converts through SaleInvoice::save: the invoice, the new document and the
// back-reference are written together or not at all.
TEST_F(SaleConversionTest, SaveAndConversionCommitTogether)
{
    // Counts invoices and challans only, so other documents of the fixture do not disturb the
    // totals; this test starts with none of either.
    const auto kinds = [this] {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType IN (31, 94)"));
    };
    SaleInvoice::Values invoice = creditSale();
    QString error;
    // The second value is the stock setting of the challan alone; the invoice takes its setting
    // from saleContext().
    const SaleConversion::Request challan{SaleConversion::Target::DeliveryChallan, true};

    // The back-reference fails: neither the invoice nor the challan is written.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF D2 ON "
                                        "Transactions BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    EXPECT_FALSE(SaleInvoice::save(mDb, invoice, saleContext(), challan, &error));
    // The trigger's own message has to reach the caller through the outer save.
    EXPECT_TRUE(error.contains(QStringLiteral("locked"))) << error.toStdString();
    EXPECT_EQ(kinds(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo NOT IN "
                                   "(SELECT TranNo FROM Transactions)")),
              0);

    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TRIGGER refuse")));
    // The same values succeed once the trigger is gone, so nothing else had stopped the first
    // attempt, and the failed save left nothing that blocks a retry.
    const auto saved = SaleInvoice::save(mDb, invoice, saleContext(), challan, &error);
    ASSERT_TRUE(saved) << error.toStdString();
    ASSERT_TRUE(saved->converted);
    EXPECT_EQ(kinds(), 2);
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT D2 FROM Transactions WHERE TranNo = ?"), {saved->tranNo})
            .toString(),
        QString::number(saved->converted->docNo));
    // The two settings stay apart within one save: 1 on the challan, as requested, and 0 on the
    // invoice.
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"),
                         {saved->converted->tranNo})
                  .toInt(),
              1)
        << "the challan takes its own stock setting";
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"),
                         {saved->tranNo})
                  .toInt(),
              0);
}

} // namespace

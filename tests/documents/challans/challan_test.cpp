/*
 * Exercises the checks, saves and conversions of two kinds of document, the delivery challan and
 * the outward gate pass, against the fixture's database. A test builds a set of values with the
 * class's helpers, alters the one thing it is about, passes it to a Challan function and then
 * compares the refusal returned or the rows stored. Saving fills in the transaction number of the
 * values it is given, so saving the same object again is an edit, and a copy of it still points at
 * the stored document. Conversions go through the same save, with a request added, and leave a
 * reference to the new document in the source's header.
 */
#include "documents/challans/challan.h"
#include "documents/sales/salesfixture.h"
#include "base/amountinwords.h"
#include "domain/countingrules.h"
#include "domain/documentnumbers.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

// Adds the challan's own builders and readers to the sales fixture. The builders return fresh
// values on each call, so a test can spoil its copy without touching another's; only documents
// already written to the database are shared within a test.
class ChallanTest : public SalesFixture
{
protected:
    // Returns an unsaved challan, number 1 at location 2, with no transaction number set, so its
    // first save inserts. All its lines are blank: a test fills the rows it needs and leaves the
    // rest, which also shows that blank rows are not stored.
    Challan::Values challan(int lineRows = 500) const
    {
        Challan::Values c;
        c.docNo = 1;
        c.date = day(20);
        c.terms = QStringLiteral("30 days");
        c.remarks = QStringLiteral("handle with care");
        c.d1 = QStringLiteral("PO-7");
        c.d1Date = QStringLiteral("01-08");
        c.partyCode = QString::number(Customer);
        c.partyName = QStringLiteral("Ali Traders");
        c.address = QStringLiteral("Mall Road");
        c.supplyTime = QStringLiteral("10:30:00 AM");
        c.vehicle = QStringLiteral("LES-123");
        c.driver = QStringLiteral("Aslam");
        c.locationId = 2;
        for (int i = 0; i < lineRows; ++i)
            c.lines << TradingLine{};
        return c;
    }

    // A challan of one line of 1, as the checks ask of a document to save.
    Challan::Values oneLine() const
    {
        Challan::Values c = challan(1);
        c.lines[0] = item("MED010001", 1, 100);
        return c;
    }

    // The time is fixed at 9:00 on day 20 so that results do not depend on the clock. With
    // invLedger true the saved document is flagged in its InvLedger column and its lines no longer
    // lower the stock on hand; the default, false, takes the goods out.
    SaveContext context(bool invLedger = false) const
    {
        return {Year, Company, 1, QDateTime(day(20), QTime(9, 0)), invLedger};
    }

    // Both items came into the year in batch B1, the batch of the lines an invoice takes over.
    void stockInBatchB1()
    {
        // Each item gets 100 in and 0 out under one opening document. Tests that name batches rely
        // on this history: B1 is then a batch both items have had, while a name such as B9 is not.
        const qint64 opening = document(DocKind::OpeningBalance);
        for (const char *code : {"MED010001", "MED010002"})
            stockLine(opening, QString::fromLatin1(code), QStringLiteral("B1"),
                      QStringLiteral("2027-01-31"), 100, 0);
    }

    // Describes the screen around the values: the number as typed, the loaded document and the
    // year's limits. The test is isNull, not isEmpty, so a caller can pass an empty but non-null
    // text and have it checked as typed, while leaving the argument out uses the number in the
    // values.
    Challan::Inputs inputs(const Challan::Values &c, const QString &docNo = {}) const
    {
        Challan::Inputs in;
        in.scope = scope();
        in.docNoText = docNo.isNull() ? QString::number(c.docNo) : docNo;
        // Zero stands for a document not yet saved. After a save this is the document's own
        // transaction, which lets the duplicate check pass over it.
        in.loadedTranNo = c.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationValid = true;
        return in;
    }

    // Takes the values by reference because the save writes the new transaction number into them;
    // a second call with the same object therefore edits. A failed save is reported but does not
    // stop the test, and 0 comes back, so callers that go on to use the number assert that it is
    // not 0.
    qint64 saveAs(const Challan::Kind &kind, Challan::Values &c, bool invLedger = false)
    {
        QString error;
        const auto saved = Challan::save(kind, mDb, c, context(invLedger), std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // The challan or pass saved, taking its goods out, and converted into a document the
    // company's setting keeps out of stock: a sale's goods go out once.
    std::optional<SaleConversion::Converted> convert(const Challan::Kind &kind, Challan::Values &c,
                                                     SaleConversion::Target target, QString *error)
    {
        // The save and the conversion are one call. The result is empty both when the save is
        // refused and when it returns no converted document, so callers print the error text to
        // tell why.
        SaleConversion::Request request{target, true, std::nullopt, true};
        const auto saved = Challan::save(kind, mDb, c, context(), request, error);
        return saved ? saved->converted : std::nullopt;
    }

    // The column name is joined into the SQL because a name cannot be bound as a parameter; pass
    // only literals. A name that is an SQL keyword has to come with its own quotes, as "Desc" does
    // below.
    QVariant header(qint64 tranNo, const QString &column) const
    {
        return mDb.scalar(QStringLiteral("SELECT ") + column
                              + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                          {tranNo});
    }

    // Counts the whole table without a filter, so a row added anywhere by a refused operation
    // shows up.
    int rowsIn(const QString &table) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
};

TEST_F(ChallanTest, NumberChecksRunInTheirOrderAndCountOnlyTheKindsOwnNumbers)
{
    // The three documents that follow set up one taken number for each way of being taken: 3 by a
    // challan, 4 by a gate pass and 5 by a challan of another year. Only a match in both kind and
    // year may count as a duplicate.
    stockInBatchB1();
    document(94, 3);                                     // a challan of the year
    document(30, 4);                                     // a gate pass of the year
    document(94, 5, {}, 0, {}, SalesFixture::OtherYear); // a challan of another year
    const QString duplicate = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");
    const QString notNumeric = QStringLiteral("Serial number must be a numeric figure.");
    const QString beforeYear =
        QStringLiteral("Transaction date cannot be before starting date of financial year.");
    struct Case
    {
        const Challan::Kind *kind;
        QString docNo;
        QDate date;
        QString expected;
        bool focusNumber;
    };
    // The cases with two faults fix the order of the checks. Number 3 dated before the year
    // reports the duplicate, so that check comes before the date; a text that is no number, dated
    // before the year, reports the date, so the numeric check comes after it. The first and last
    // days of the year are both accepted. The number is focused for a duplicate or a text that is
    // not numeric, but not for a bad date.
    const QList<Case> cases = {
        {&Challan::deliveryChallan(), "3", day(20), duplicate, true},
        {&Challan::deliveryChallan(), "4", day(20), {}, false}, // a gate pass's number
        {&Challan::deliveryChallan(), "5", day(20), {}, false}, // another year's
        {&Challan::gatePass(), "4", day(20), duplicate, true},
        {&Challan::gatePass(), "3", day(20), {}, false}, // a challan's number
        {&Challan::deliveryChallan(), "", day(20), notNumeric, true},
        {&Challan::deliveryChallan(), "1x", day(20), notNumeric, true},
        // the date is asked before the number is found not to be one
        {&Challan::deliveryChallan(), "", mStart.addDays(-1), beforeYear, false},
        {&Challan::deliveryChallan(), "3", mStart.addDays(-1), duplicate, true},
        {&Challan::deliveryChallan(), "9", mStart, {}, false},
        {&Challan::deliveryChallan(), "9", mEnd, {}, false},
    };
    for (const Case &c : cases) {
        Challan::Values values = oneLine();
        values.date = c.date;
        const SaveCheck check = Challan::check(*c.kind, mDb, values, inputs(values, c.docNo));
        EXPECT_EQ(check.refusal, c.expected) << c.kind->kind << " " << c.docNo.toStdString();
        EXPECT_EQ(check.focusNumber, c.focusNumber) << c.docNo.toStdString();
    }
}

TEST_F(ChallanTest, CustomerAndLocationAreAskedLast)
{
    // Each half starts from values that are otherwise complete and spoils one thing, so the
    // message can only come from that check. Here the party code stays set and just the name is
    // emptied.
    Challan::Values values = oneLine();
    values.partyName.clear(); // a code alone is not a customer
    EXPECT_EQ(Challan::check(Challan::deliveryChallan(), mDb, values, inputs(values)).refusal,
              QStringLiteral("Select a correct customer."));
    values = oneLine();
    Challan::Inputs in = inputs(values);
    in.locationValid = false;
    EXPECT_EQ(Challan::check(Challan::deliveryChallan(), mDb, values, in).refusal,
              QStringLiteral("Select a correct location of inventory."));
}

TEST_F(ChallanTest, RenumberingALoadedChallanOntoATakenNumberIsRefusedKeepingItsOwnIsNot)
{
    stockInBatchB1();
    Challan::Values first = oneLine();
    saveAs(Challan::deliveryChallan(), first);
    // Built afresh rather than copied from the first, so it has no transaction number and is
    // inserted as a second document instead of overwriting the first.
    Challan::Values second = oneLine();
    second.docNo = 2;
    saveAs(Challan::deliveryChallan(), second);
    EXPECT_TRUE(
        Challan::check(Challan::deliveryChallan(), mDb, second, inputs(second)).refusal.isEmpty());
    // Number 1 belongs to the other document, so the loaded transaction does not excuse it. The
    // call before this one passes because the only challan numbered 2 is the loaded one itself.
    EXPECT_TRUE(
        Challan::check(Challan::deliveryChallan(), mDb, second, inputs(second, "1")).focusNumber);
}

TEST_F(ChallanTest, SaveStoresAPostedHeaderAndTheKeptLinesAtItsLocationWithoutAccounts)
{
    // Rows 0 and 4 are filled and the other 498 stay blank, so the stored serials show whether the
    // gaps are closed.
    Challan::Values c = challan();
    c.lines[0] = item("MED010001", 10, 100, 2);
    c.lines[0].amounts.discAmt = 50;
    // The derived amounts of the line have to be worked out again after the discount is set by
    // hand; otherwise the line would be saved with totals that ignore it.
    ASSERT_TRUE(LineAmounts(c.lines[0].amounts));
    c.lines[4] = item("MED010002", 3, 10);
    const qint64 tranNo = saveAs(Challan::deliveryChallan(), c, true);
    ASSERT_NE(tranNo, 0);

    // Column positions in this SELECT are what the numbered value() calls below depend on; keep
    // the two in step. Supply time, vehicle and driver are kept in text6, text7 and text8, and the
    // single location of the challan goes into both LocationFrom and LocationTo.
    QSqlQuery h =
        mDb.query(QStringLiteral("SELECT TranType, Posted, InvLedger, TrAmount, WordsAmt, "
                                 "LocationFrom, LocationTo, D2, text6, text7, text8, "
                                 "PartyCode, EmpID FROM Transactions WHERE TranNo = ?"),
                  {tranNo});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 94);
    EXPECT_TRUE(h.value(1).toBool());
    EXPECT_TRUE(h.value(2).toBool());
    // 10 x 100 plus 3 x 10 gives 1030; neither the discount of 50 nor the 2 extra units of the
    // first line change it.
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 1030.0); // the gross amounts, before the discount
    EXPECT_EQ(h.value(4).toString(), amountInWords(1030) + QStringLiteral(" only."));
    EXPECT_EQ(h.value(5).toInt(), 2);
    EXPECT_EQ(h.value(6).toInt(), 2);
    EXPECT_EQ(h.value(7).toString(), QString());
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("10:30:00 AM"));
    EXPECT_EQ(h.value(9).toString(), QStringLiteral("LES-123"));
    EXPECT_EQ(h.value(10).toString(), QStringLiteral("Aslam"));
    EXPECT_EQ(h.value(11).toLongLong(), Customer);
    EXPECT_EQ(h.value(12).toInt(), 0);

    QSqlQuery lines = mDb.query(QStringLiteral("SELECT Serial, ItemCode, StockOut, LocationID "
                                               "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
                                {tranNo});
    QStringList seen;
    while (lines.next())
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(lines.value(0).toInt())
                    .arg(lines.value(1).toString())
                    .arg(lines.value(2).toDouble())
                    .arg(lines.value(3).toInt());
    // Row 4 becomes serial 2, as serials run without gaps over the kept lines. The first line's
    // StockOut is 12, the 10 charged plus the 2 extra, because all of them leave the store.
    EXPECT_EQ(seen, (QStringList{"1 MED010001 12 2", "2 MED010002 3 2"}));
    // A challan moves goods but posts nothing to the ledger and opens no receivable; that is left
    // to the invoice made from it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
}

TEST_F(ChallanTest, StockFallsOnlyWhenTheKindMovesStock)
{
    const qint64 receipt = document(45, 1);
    stockLine(receipt, "MED010001", "B1", {}, 50, 0, 2);
    // The order of the two passes matters. The document that moves nothing is saved first and must
    // leave the 50 received as they were; the second then takes out 10 + 2, leaving 38. Run the
    // other way round, the first expectation of 50 would fail.
    for (const bool notMoving : {true, false}) {
        Challan::Values c = challan();
        c.docNo = notMoving ? 1 : 2;
        c.lines[0] = item("MED010001", 10, 100, 2);
        saveAs(Challan::deliveryChallan(), c, notMoving);
        const auto onHand = CountingRules::stockOnHand(mDb, scope(), QStringLiteral("MED010001"));
        ASSERT_TRUE(onHand);
        EXPECT_DOUBLE_EQ(*onHand, notMoving ? 50.0 : 38.0);
    }
}

// Where the company's setting makes the kind move stock, its check refuses a line in no batch
// or one the item has not had (its batch cell walked past, or a typo), focusing that line; a
// kind that moves no stock takes its lines in any batch or none.
TEST_F(ChallanTest, MovingStockEveryLineNamesABatchTheItemHasHad)
{
    stockInBatchB1();
    struct Case
    {
        bool movesStock;
        const char *batch;
        bool refused;
    };
    for (const Challan::Kind *kind : {&Challan::deliveryChallan(), &Challan::gatePass()}) {
        // The lower-case b1 is accepted although the stock came in as B1, so batches are matched
        // without regard to case. The two cases that move no stock use the same values that are
        // refused when stock moves.
        for (const Case &c : {Case{true, "", true}, Case{true, "B9", true}, Case{true, "b1", false},
                              Case{false, "", false}, Case{false, "B9", false}}) {
            SCOPED_TRACE(kind->name.toStdString() + " " + c.batch
                         + (c.movesStock ? " moving stock" : " moving none"));
            // Three rows with the tested one in the middle: row 0 is valid, so a focus on row 1
            // proves that the faulty line is found and not just the first one. Row 2 stays blank
            // and names no batch, yet the b1 case passes, so blank rows are left out of the check.
            Challan::Values v = challan(3);
            v.lines[0] = item("MED010002", 1, 100);
            v.lines[1] = item("MED010001", 2, 100);
            // An empty batch is turned into an invalid QVariant, the state of a cell that was
            // never filled in, rather than a text of no length.
            v.lines[1].batchNo = *c.batch ? QVariant(QString::fromLatin1(c.batch)) : QVariant();
            Challan::Inputs in = inputs(v);
            in.movesStock = c.movesStock;
            const SaveCheck checked = Challan::check(*kind, mDb, v, in);
            EXPECT_EQ(checked.refused(), c.refused) << checked.refusal.toStdString();
            // Line numbers here count from 0, and -1 means that no line is to be focused.
            EXPECT_EQ(checked.focusLine, c.refused ? 1 : -1);
        }
    }
}

TEST_F(ChallanTest, AnEditKeepsTheCreatorAndTheBackReferences)
{
    for (const Challan::Kind *kind : {&Challan::deliveryChallan(), &Challan::gatePass()}) {
        Challan::Values c = challan();
        c.docNo = 10 + kind->kind;
        c.d2 = QStringLiteral("DC 5");
        c.d2Date = QStringLiteral("05-08");
        c.lines[0] = item("MED010001", 1, 100);
        const qint64 tranNo = saveAs(*kind, c);
        // Writes straight into the stored row, behind the values object, which knows nothing of
        // these columns' new contents. Whatever survives the next save was therefore kept from the
        // database and not sent again.
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET text9 = 'ref 9', "
                                            "text10 = 'ref 10', text11 = 'x', UserAdded = 7, "
                                            "TimeAdded = '2001-01-01T00:00:00' WHERE TranNo = ?"),
                             {tranNo}));
        c.remarks = QStringLiteral("edited");
        // The transaction number was set by the first save, so this one updates the same row.
        saveAs(*kind, c);
        const bool gatePass = kind == &Challan::gatePass();
        EXPECT_EQ(header(tranNo, "text9").toString(), QStringLiteral("ref 9"));
        // The kinds differ in what an edit keeps: text9 survives for both, text10 for a challan
        // only. A gate pass instead keeps the D2 reference to the document it came from, which a
        // challan does not store even when its values carry one.
        EXPECT_EQ(header(tranNo, "text10").toString(),
                  gatePass ? QString() : QStringLiteral("ref 10"));
        // A NULL column reads as a null QString, which equals an empty one, so this accepts either
        // form of a cleared column.
        EXPECT_EQ(header(tranNo, "text11").toString(), QString());
        EXPECT_EQ(header(tranNo, "D2").toString(), gatePass ? QStringLiteral("DC 5") : QString());
        EXPECT_EQ(header(tranNo, "UserAdded").toInt(), 7);
        EXPECT_EQ(header(tranNo, "TimeAdded").toString(), QStringLiteral("2001-01-01T00:00:00"));
        EXPECT_EQ(header(tranNo, "\"Desc\"").toString(), QStringLiteral("edited"));
        // The edit replaces the document's lines; were they added to the old ones, two rows would
        // be found.
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?", {tranNo}), 1);
    }
}

// ---- Conversions ----

TEST_F(ChallanTest, TaxInvoiceFromAChallanBalancesAtTheChallansLocation)
{
    stockInBatchB1();
    Challan::Values c = challan();
    c.docNo = 6;
    c.lines[0] = item("MED010001", 10, 100, 2); // 1000, tax 170, excise 12
    c.lines[0].amounts.discAmt = 100;
    // Brings the line's net value and taxes into step with the discount, since the voucher is
    // compared with these totals further down.
    ASSERT_TRUE(LineAmounts(c.lines[0].amounts));
    c.lines[1] = item("MED010002", 3, 10);
    QString error;
    const auto converted =
        convert(Challan::deliveryChallan(), c, SaleConversion::Target::SalesTaxInvoice, &error);
    ASSERT_TRUE(converted) << error.toStdString();
    const qint64 invoice = converted->tranNo;
    const LineTotals totals = c.totals();

    EXPECT_EQ(header(invoice, "TranType").toInt(), 31);
    // The invoice's D2 and D2Date name the challan it was made from, with the date as dd-MM-yyyy
    // text, while D1 passes on the customer's order reference unchanged.
    EXPECT_EQ(header(invoice, "D2").toString(), QStringLiteral("6"));
    EXPECT_EQ(header(invoice, "D2Date").toString(), day(20).toString("dd-MM-yyyy"));
    EXPECT_EQ(header(invoice, "D1").toString(), QStringLiteral("PO-7"));
    EXPECT_EQ(header(invoice, "LocationTo").toInt(), 2);
    EXPECT_EQ(header(invoice, "EmpID").toInt(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2 "
                    "AND BatchNo = 'B1'",
                    {invoice}),
              2);
    // SQLite's TOTAL gives 0.0 where SUM would give NULL over no rows, so a missing posting reads
    // as zero and fails the comparisons below instead of being hidden.
    const double debit = mDb.scalar("SELECT TOTAL(Debit) FROM SubTransactions WHERE TranNo = ? "
                                    "AND AccCode = ?",
                                    {invoice, Customer})
                             .toDouble();
    const double sales = mDb.scalar("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ? "
                                    "AND AccCode = 40001001",
                                    {invoice})
                             .toDouble();
    const double taxes = mDb.scalar("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ? "
                                    "AND AccCode IN (22001002, 22001003)",
                                    {invoice})
                             .toDouble();
    EXPECT_DOUBLE_EQ(sales, totals.itemValue);
    // 1000 less 100 on the first line is 900, plus 30 on the second. Taxes go to two accounts of
    // their own, and the customer is debited with the sum of all three, which is what makes the
    // voucher balance.
    EXPECT_DOUBLE_EQ(sales, 930.0); // net of the line discount
    EXPECT_NEAR(debit, sales + taxes, 0.001);
    EXPECT_NEAR(debit, totals.totalInclTax, 0.001);
    // The back reference is written to the challan's own row. The number is taken from the result,
    // as the invoice is numbered in its own series and not after challan 6.
    EXPECT_EQ(header(*c.tranNo, "text10").toString(),
              QStringLiteral("Sales Tax Invoice No. %1").arg(converted->docNo));
}

TEST_F(ChallanTest, InvoiceWithoutTaxTakesTheNetValues)
{
    stockInBatchB1();
    Challan::Values c = challan();
    // One unit at 100 less 10 leaves 90. The challan's line also carries tax, but this target
    // drops it: the header, the line's TotalInclTax and all credits together must each come to 90,
    // with Tax1 at 0.
    c.lines[0] = item("MED010001", 1, 100);
    c.lines[0].amounts.discAmt = 10;
    ASSERT_TRUE(LineAmounts(c.lines[0].amounts));
    QString error;
    const auto converted =
        convert(Challan::deliveryChallan(), c, SaleConversion::Target::InvoiceWithoutTax, &error);
    ASSERT_TRUE(converted) << error.toStdString();
    const qint64 invoice = converted->tranNo;
    EXPECT_EQ(header(invoice, "TranType").toInt(), 32);
    EXPECT_DOUBLE_EQ(header(invoice, "TrAmount").toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(header(invoice, "Tax1").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(
        mDb.scalar("SELECT TotalInclTax FROM StockFlow WHERE TranNo = ?", {invoice}).toDouble(),
        90.0);
    EXPECT_DOUBLE_EQ(
        mDb.scalar("SELECT TOTAL(Credit) FROM SubTransactions WHERE TranNo = ?", {invoice})
            .toDouble(),
        90.0);
    EXPECT_EQ(header(*c.tranNo, "text10").toString(), QStringLiteral("Invoice (Non Tax) No. 1"));
}

TEST_F(ChallanTest, GatePassFromAChallanCarriesItAndConvertsIntoAnInvoiceUnderItsNumber)
{
    stockInBatchB1();
    document(30, 3); // an earlier gate pass
    Challan::Values c = challan();
    c.docNo = 12;
    c.lines[0] = item("MED010001", 10, 100, 2);
    // Set only to show that it does not travel: the converted line is expected to have a NULL
    // Packing.
    c.lines[0].packing = QStringLiteral("cartons");
    QString error;
    const auto pass =
        convert(Challan::deliveryChallan(), c, SaleConversion::Target::OutwardGatePass, &error);
    ASSERT_TRUE(pass) << error.toStdString();
    // The highest gate pass number so far is 3, so the new pass takes 4, whatever the challan's
    // own number is.
    EXPECT_EQ(pass->docNo, 4);
    const qint64 gp = pass->tranNo;
    EXPECT_EQ(header(gp, "TranType").toInt(), 30);
    EXPECT_EQ(header(gp, "D2").toString(), QStringLiteral("12"));
    EXPECT_EQ(header(gp, "D2Date").toString(), day(20).toString("dd-MM-yyyy"));
    EXPECT_EQ(header(gp, "text7").toString(), QStringLiteral("LES-123"));
    // 10 x 100; the 2 extra units are in the pass's StockOut of 12 but have no value here.
    EXPECT_DOUBLE_EQ(header(gp, "TrAmount").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(header(gp, "Balance").toDouble(), 1000.0);
    EXPECT_TRUE(header(gp, "Posted").toBool());
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2 "
                    "AND BatchNo = 'B1' AND StockOut = 12 AND Packing IS NULL",
                    {gp}),
              1);
    // A gate pass is recorded in the challan's text9 and an invoice in its text10, so one challan
    // can hold both references. A gate pass has just the one successor and records its invoice in
    // text9.
    EXPECT_EQ(header(*c.tranNo, "text9").toString(), QStringLiteral("O.G.P. No. 4"));

    // The gate pass, loaded and converted: the invoice names the challan, not the gate pass.
    Challan::Values g = challan();
    // Pointing the values at the stored pass makes the save inside the conversion an edit of pass
    // 4 instead of a new document. D2 and its date must be filled in as loading would do, because
    // the invoice takes its reference from them.
    g.tranNo = gp;
    g.docNo = 4;
    g.d2 = QStringLiteral("12");
    g.d2Date = header(gp, "D2Date").toString();
    g.lines[0] = item("MED010001", 10, 100, 2);
    const auto invoice =
        convert(Challan::gatePass(), g, SaleConversion::Target::SalesTaxInvoice, &error);
    ASSERT_TRUE(invoice) << error.toStdString();
    EXPECT_EQ(header(invoice->tranNo, "D2").toString(), QStringLiteral("12"));
    EXPECT_EQ(header(gp, "text9").toString(),
              QStringLiteral("Sales Tax Invoice No. %1").arg(invoice->docNo));
    EXPECT_EQ(header(*c.tranNo, "text10").toString(), QString()); // the challan is untouched
}

TEST_F(ChallanTest, RefusedConversionsWriteNothing)
{
    // Stored first, so that the copies made below carry its transaction number and their save
    // would be an edit of an existing row. Row counts alone could not show such an edit.
    Challan::Values seed = challan();
    seed.lines[0] = item("MED010001", 1, 100);
    const qint64 stored = saveAs(Challan::deliveryChallan(), seed);
    ASSERT_NE(stored, 0);
    // Joins the header fields a conversion or an edit would touch to the row counts. The coalesce
    // calls are needed because joining with NULL gives NULL, and group_concat would then skip the
    // row.
    const auto snapshot = [this] {
        return QStringList{
            QString::number(rowsIn("Transactions")), QString::number(rowsIn("StockFlow")),
            QString::number(rowsIn("SubTransactions")), QString::number(rowsIn("AgingDr")),
            mDb.scalar("SELECT group_concat(coalesce(text9,'') || '|' || "
                       "coalesce(text10,'') || '|' || \"Desc\") FROM Transactions")
                .toString()};
    };
    const QStringList before = snapshot();

    // A negative sales tax total would leave the invoice's voucher short.
    Challan::Values negative = seed;
    // The changed remark is the marker: if the save were kept although the conversion failed, it
    // would appear in the snapshot. Save and conversion thus stand or fall together.
    negative.remarks = QStringLiteral("changed");
    negative.lines[0].amounts.tax1Amt = -17;
    // 100 less the 17 of negative tax, so the line still adds up and the sign of the tax is the
    // only thing wrong with it.
    negative.lines[0].amounts.totalInclTax = 83;
    QString error;
    EXPECT_FALSE(convert(Challan::deliveryChallan(), negative,
                         SaleConversion::Target::SalesTaxInvoice, &error));
    EXPECT_FALSE(error.isEmpty());

    // A cancelled challan.
    Challan::Values cancelled = seed;
    cancelled.cancel = true;
    // Emptied so that a message left by the refusal before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(convert(Challan::deliveryChallan(), cancelled,
                         SaleConversion::Target::OutwardGatePass, &error));
    EXPECT_EQ(error, QStringLiteral("This delivery challan is cancelled. A cancelled delivery "
                                    "challan cannot be converted."));
    // A gate pass does not convert into a gate pass.
    Challan::Values pass = challan();
    pass.docNo = 1;
    error.clear();
    EXPECT_FALSE(
        convert(Challan::gatePass(), pass, SaleConversion::Target::OutwardGatePass, &error));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ChallanTest, ConversionRefusalNamesTheCancelledKindThenTheDate)
{
    struct Case
    {
        const Challan::Kind *kind;
        bool cancelled;
        QDate today;
        QString expected;
    };
    // The function works from its arguments alone, so no document is stored. The message takes its
    // wording from the kind, and the date judged is the day of conversion, not the document's own.
    // One day past either end of the year is refused, while the last day itself gives an empty
    // text, meaning that the conversion may go ahead.
    const QList<Case> cases = {
        {&Challan::deliveryChallan(), true, day(1),
         "This delivery challan is cancelled. A cancelled delivery challan cannot be converted."},
        {&Challan::gatePass(), true, day(1),
         "This outward gate pass is cancelled. A cancelled outward gate pass cannot be converted."},
        {&Challan::gatePass(), false, mEnd.addDays(1),
         "Transaction date cannot be after ending date of financial year."},
        {&Challan::deliveryChallan(), false, mStart.addDays(-1),
         "Transaction date cannot be before starting date of financial year."},
        {&Challan::deliveryChallan(), false, mEnd, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Challan::conversionRefusal(*c.kind, c.cancelled, c.today, mStart, mEnd),
                  c.expected);
}

} // namespace

/*
 * Saves purchase bills through PurchaseBill::save and compares the stored rows, column by column,
 * with expected text. bill() supplies a standard bill, which the tests change before saving;
 * rowsOf() then gives each row as its values joined by bars, with an empty place for a column
 * without a value. The first tests cover stock lines, voucher, open item and header, the next ones
 * edits and cancelling. Later tests look at what saved bills do to stock on hand, average cost and
 * purchase history, and at the lookup of a purchase order's date.
 */
#include "documents/common/itemqueries.h"
#include "domain/countingrules.h"
#include "documents/purchases/purchasesfixture.h"
#include "domain/costing.h"

using namespace meridex;

namespace {

// The column order fixes the order of values in the expected strings, so a column added or moved
// means editing both. Gadget's row reads: Packs 4, PackPcs 0, StockIn 4, no StockOut, gross 100,
// discount 10% or 10, value 90, taxes 15 and 9, total 114.
const QString StockSql = QStringLiteral(
    "SELECT Serial, ItemCode, ItemName, BatchNo, Expiry, Packs, PackPcs, StockIn, StockOut, Unit, "
    "Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1RateType, Tax1Rate, Tax1Amt, "
    "Tax2RateType, Tax2Rate, Tax2Amt, TotalInclTax, LocationID FROM StockFlow WHERE TranNo = ? "
    "ORDER BY Serial");
const QString VoucherSql = QStringLiteral(
    "SELECT AccCode, AccName, Desc, Debit, Credit FROM SubTransactions WHERE TranNo = ? "
    "ORDER BY Serial");
// Payment and TotPayment stay 0 when nothing is paid with the bill; an amount paid at once fills
// both, as 300 does in the part-payment test.
const QString OpenItemSql = QStringLiteral(
    "SELECT DocNo, DocNo2, VendorInvNo, TranDate, TranDate2, PartyCode, TranType, TrAmount, "
    "TrAmountExTax, Return, Payment, WHTax, STax, Discount, AdvAdj, TotPayment, FYID, CompanyID "
    "FROM AgingCr WHERE TranNo = ?");

// Each stocked line adds one bracket and a space after it. The quantity includes the bonus, 10 + 2
// = 12, but the amount does not, 10 x 50 = 500. Gadget's amount is taken after its discount, 100 -
// 10 = 90, and its tax is both taxes together, 15 + 9 = 24.
const QString Narration = QStringLiteral("(Widget - 12Pcs @Rs.50 =Rs.500 +S.Tax Rs.85 =Rs.585) "
                                         "(Gadget - 4Box @Rs.25 =Rs.90 +S.Tax Rs.24 =Rs.114) ");
// The purchase, tax and carriage lines put the vendor's name before the narration; the vendor's
// own line goes without it. This must stay below Narration, as constants in one file are
// initialised in the order they are written.
const QString Named = QStringLiteral("Karim Suppliers - ") + Narration;

class PurchaseBillTest : public PurchasesFixture
{
protected:
    QString date() const { return day(5).toString(Qt::ISODate); }
    // The five debit lines every version of bill() writes before its vendor and cash lines.
    QStringList purchaseDebits() const
    {
        // Both stock lines are added up: 500 + 90 = 590, sales tax 85 + 15 = 100, excise 0 + 9 =
        // 9. Advance tax is 1% of their sum, 6.99 on 699. With carriage of 50 the debits reach
        // 755.99, the net total credited to the vendor.
        return {"50001002|Purchases|" + Named + "|590|",
                "22001002|Sales Tax Payable|" + Named + "|100|",
                "22001003|Excise Duty Payable|" + Named + "|9|",
                "14001001|Advance Income Tax Deducted|" + Named + "|6.99|",
                "50001004|Carriage & Freight Inwards|" + Named + "|50|"};
    }
};

TEST_F(PurchaseBillTest, CreditPurchaseWritesItsRows)
{
    const qint64 tranNo = save(bill());
    ASSERT_GT(tranNo, 0);

    // Gadget's first tax is 17% of 90, which is 15.3, and is stored as the whole amount 15.
    EXPECT_EQ(
        rowsOf(StockSql, tranNo),
        (QStringList{
            "1|MED010001|Widget|B1|2030-06-30|10|2|12||Pcs|50|500||0|500|1|17|85|1|0|0|585|1",
            "2|MED010002|Gadget|B1|2030-06-30|4|0|4||Box|25|100|10|10|90|1|17|15|1|10|9|114|1"}))
        << "blank rows dropped, lines renumbered, stock in = quantity + bonus, the bill's location";
    EXPECT_EQ(rowsOf(VoucherSql, tranNo),
              purchaseDebits() << "21001002|Karim Suppliers|" + Narration + "||755.99");
    EXPECT_EQ(rowsOf(OpenItemSql, tranNo),
              QStringList{"1|1|INV-77|" + date() + "|" + date()
                          + "|21001002|21|755.99|100|0|0|0|0|0|0|0|1|1"});
    // In the header PartyCode is the purchases account and PartyCode2 the vendor, whereas
    // PartyCode in the open item is the vendor.
    EXPECT_EQ(
        rowsOf(QStringLiteral(
                   "SELECT DocNo, DocNo2, TranType, D1, D1Date, D2, Nature, PartyCode, "
                   "PartyCode2, text1, text2, Numeric1, Discount, Tax1, Tax2, AdditionalTax, "
                   "Carriage, TrAmount, Received, Balance, WordsAmt, LocationFrom, LocationTo, "
                   "FYID, CompanyID, UserAdded, UserEdited, Posted, Cancel, InvLedger "
                   "FROM Transactions WHERE TranNo = ?"),
               tranNo),
        QStringList{"1|1|21|INV-77|01/07/2024|12|30 days|50001002|21001002|Karim Suppliers|"
                    "Shop 4, Main Road|1|0|100|9|6.99|50|755.99|0|755.99|"
                    "seven hundred fifty-five and 99/100 only.|1|1|1|1|1|1|1|0|0"});
}

TEST_F(PurchaseBillTest, PartPaymentDebitsTheVendorAndCreditsCash)
{
    PurchaseBill::Values v = bill();
    // The vendor is debited with the 300 paid and still credited with the full 755.99, so purchase
    // and payment stay apart in the ledger and 455.99 remains owed.
    v.typed.received = 300;
    const qint64 tranNo = save(v);

    EXPECT_EQ(rowsOf(VoucherSql, tranNo),
              purchaseDebits() << "21001002|Karim Suppliers|" + Narration + "|300|"
                               << "10001001|Cash in Hand|Karim Suppliers - Invoice No 1/INV-77||300"
                               << "21001002|Karim Suppliers|" + Narration + "||755.99");
    EXPECT_EQ(rowsOf(OpenItemSql, tranNo),
              QStringList{"1|1|INV-77|" + date() + "|" + date()
                          + "|21001002|21|755.99|100|0|300|0|0|0|0|300|1|1"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Received, Balance FROM Transactions WHERE TranNo = ?"),
                     tranNo),
              QStringList{"300|455.99"});
}

TEST_F(PurchaseBillTest, CashPurchaseIsPaidInFullWithoutVendorLines)
{
    PurchaseBill::Values v = bill();
    // With this vendor the net total takes the place of the typed payment: 590 + 100 + 9 + 6.99 -
    // 50 = 655.99. Carriage becomes a credit of 50, so both sides of the voucher reach 705.99.
    v.vendorCode = PurchaseBill::CashVendor;
    v.vendorName = QStringLiteral("Retail / Cash Purchase");
    v.typed.received = 10; // replaced by the net total
    v.typed.carriage = -50;
    const qint64 tranNo = save(v);

    const QString named = QStringLiteral("Retail / Cash Purchase - ") + Narration;
    EXPECT_EQ(
        rowsOf(VoucherSql, tranNo),
        (QStringList{"50001002|Purchases|" + named + "|590|",
                     "22001002|Sales Tax Payable|" + named + "|100|",
                     "22001003|Excise Duty Payable|" + named + "|9|",
                     "14001001|Advance Income Tax Deducted|" + named + "|6.99|",
                     "50001004|Carriage & Freight Inwards|" + named + "||50",
                     "10001001|Cash in Hand|Retail / Cash Purchase - Invoice No 1/INV-77||655.99"}))
        << "a negative carriage is credited; the whole net total is paid in cash";
}

TEST_F(PurchaseBillTest, ResavingKeepsStoredLinesAndRewritesVoucherAndOpenItem)
{
    PurchaseBill::Values v = bill();
    v.tranNo = save(v);
    // FlowId is the key of a stored stock line. Handing it back with the edited line lets the
    // second save update that row in place, and the same FlowId is expected afterwards.
    const qint64 gadgetFlow = mDb.scalar(QStringLiteral("SELECT FlowId FROM StockFlow WHERE "
                                                        "TranNo = ? AND ItemCode = 'MED010002'"),
                                         {*v.tranNo})
                                  .toLongLong();
    // Reloaded from the file, the Widget line deleted in the grid, the location changed.
    for (TradingLine &line : v.lines) {
        if (line.itemCode == QStringLiteral("MED010002"))
            line.flowId = gadgetFlow;
    }
    // Widget sits at index 1, as bill() has blank rows among its lines. Without it Gadget moves
    // from serial 2 to 1, and the stored Widget row has to go because no line refers to it.
    v.lines.removeAt(1);
    v.locationId = 2;
    // A bill that already has a tranNo is saved as an edit, so the same number must come back.
    ASSERT_EQ(save(v), *v.tranNo);

    EXPECT_EQ(rowsOf(QStringLiteral("SELECT FlowId, Serial, ItemCode, LocationID FROM StockFlow "
                                    "WHERE TranNo = ?"),
                     *v.tranNo),
              QStringList{QString::number(gadgetFlow) + "|1|MED010002|2"});
    // The standard bill's first voucher had six lines too, so finding six again shows that the old
    // lines were replaced and not added to.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {*v.tranNo}),
        6)
        << "purchases, both taxes, advance tax, carriage and the vendor";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {*v.tranNo}),
              1);

    // Cancelling takes away the open item but keeps the stock line in the table; saving the bill
    // uncancelled brings the open item back.
    v.cancel = true;
    save(v);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {*v.tranNo}),
              0)
        << "a cancelled bill leaves no open item";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {*v.tranNo}),
              1);
    v.cancel = false;
    save(v);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {*v.tranNo}),
              1);
}

// An edit saved once the company's setting keeps bills out of stock keeps the stock mark the
// bill's first save wrote: its goods came in once and stay in.
TEST_F(PurchaseBillTest, EditKeepsTheCreatorAndStampsTheEditor)
{
    PurchaseBill::Values v = bill();
    v.tranNo = save(v);
    // The edit is made by user 2 on the day after the first save, with a context that differs from
    // the default one.
    PurchaseBill::Context later = context(true);
    later.userId = 2;
    later.now = QDateTime(day(6), QTime(9, 0));
    QString error;
    ASSERT_TRUE(PurchaseBill::save(mDb, v, later, &error)) << error.toStdString();
    // UserAdded and TimeAdded stay as the first save wrote them, while UserEdited and TimeEdited
    // take the editor and the new time. The closing 0 is InvLedger, the value a first save with
    // the default context writes.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT UserAdded, TimeAdded, UserEdited, TimeEdited, InvLedger "
                              "FROM Transactions WHERE TranNo = ?"),
               *v.tranNo),
        QStringList{"1|" + day(5).toString(Qt::ISODate) + " 10:30:00|2|"
                    + day(6).toString(Qt::ISODate) + " 09:00:00|0"})
        << "the stock-movement setting of this save is stored";
}

TEST_F(PurchaseBillTest, StockRisesOnlyForPostedUncancelledStockMovingBills)
{
    struct Case
    {
        const char *name;
        bool posted;
        bool cancel;
        bool invLedger; // the company's InvPB setting at the save
        double widgets; // stock on hand after the bill
    };
    // Twelve is Widget's quantity of 10 plus its bonus of 2. The other cases differ from the first
    // in a single flag, and that flag alone must bring the stock to 0.
    const Case cases[] = {
        {"posted", true, false, false, 12},
        {"unposted", false, false, false, 0},
        {"cancelled", true, true, false, 0},
        {"purchase bills do not move stock", true, false, true, 0},
    };
    qint64 docNo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must stand on its own bill: the 12 of the posted one would otherwise still be
        // counted in the cases that expect 0.
        mDb.exec(QStringLiteral("DELETE FROM Transactions"));
        PurchaseBill::Values v = bill(++docNo);
        v.posted = c.posted;
        v.cancel = c.cancel;
        save(v, c.invLedger);
        EXPECT_EQ(CountingRules::stockOnHand(mDb, scope(), QStringLiteral("MED010001")),
                  std::optional<double>(c.widgets));
    }
}

TEST_F(PurchaseBillTest, AverageCostFollowsTwoBillsAtDifferentRates)
{
    mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1"));
    PurchaseBill::Values first = bill(1);
    first.lines = {line("MED010001", "Widget", "Pcs", 10, 10, 50, true, 17)}; // 20 in for 500
    save(first);
    PurchaseBill::Values second = bill(2);
    second.date = day(8);
    second.lines = {line("MED010001", "Widget", "Pcs", 30, 0, 70, true, 17)}; // 30 in for 2100
    save(second);
    PurchaseBill::Values unposted = bill(3);
    unposted.posted = false;
    unposted.lines = {line("MED010001", "Widget", "Pcs", 100, 0, 1, true, 17)};
    save(unposted);

    QString error;
    ASSERT_TRUE(updateAverageCosts(mDb, Year, Company, mStart.addDays(-1), mEnd, &error))
        << error.toStdString();
    // The figure rules out both mistakes: without the bonus quantity the cost would be 2600 / 40 =
    // 65, and with the unposted bill counted it would be 2700 / 150 = 18.
    EXPECT_DOUBLE_EQ(mDb.scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 "
                                               "WHERE ItemCode = 'MED010001'"))
                         .toDouble(),
                     52.0)
        << "(500 + 2100) / (20 + 30): the bonus lowers the cost, the unposted bill counts not";
}

TEST_F(PurchaseBillTest, PurchaseHistoryListsTheLastFiveBillsOfTheVendor)
{
    // Odd bills stay with the standard vendor and even ones go to the other. Bill n brings in n
    // plus a bonus of 1 at rate 40 + n, so an expected line can be traced to its bill: bill 3
    // shows as 3 4 43.
    for (int n = 1; n <= 5; ++n) {
        PurchaseBill::Values v = bill(n);
        v.date = day(n);
        v.vendorInvoiceNo = QStringLiteral("V%1").arg(n);
        if (n % 2 == 0) {
            v.vendorCode = OtherVendor;
            v.vendorName = QStringLiteral("Noor Traders");
        }
        v.lines = {line("MED010001", "Widget", "Pcs", n, 1, 40 + n, true, 17)};
        if (n == 2) // the item twice on one bill: both lines tie as fifth of all vendors
            v.lines << line("MED010001", "Widget", "Pcs", 7, 0, 39, true, 17);
        save(v);
    }
    // This bill has to appear in the history and yet stay out of the stock balance.
    PurchaseBill::Values stockless = bill(6);
    stockless.date = day(6);
    stockless.vendorInvoiceNo = QStringLiteral("V6");
    stockless.lines = {line("MED010001", "Widget", "Pcs", 100, 0, 10, true, 17)};
    save(stockless, true);
    // Being the newest, this bill would head the list if unposted bills were let in.
    PurchaseBill::Values unposted = bill(7);
    unposted.date = day(7);
    unposted.posted = false;
    unposted.vendorInvoiceNo = QStringLiteral("V7");
    unposted.lines = {line("MED010001", "Widget", "Pcs", 1, 0, 1, true, 17)};
    save(unposted);

    auto history = ItemPurchaseHistory(mDb, scope(), QStringLiteral("MED010001"),
                                       QStringLiteral("Pcs"), std::nullopt, {});
    ASSERT_TRUE(history);
    EXPECT_EQ(history->balanceText, QStringLiteral("27 Pcs"))
        << "2 + 3 + 7 + 4 + 5 + 6 in; the bill that does not move stock counts not";
    EXPECT_EQ(history->party, QStringLiteral("All Parties"));
    QStringList shown;
    for (const ItemHistoryLine &l : history->lines)
        shown << QStringLiteral("%1 %2 %3").arg(l.docNo).arg(l.quantity).arg(l.rate);
    // The fifth line is bill 2's quantity of 3 at 42. Its other line, 7 at 39, ties with it, so
    // six lines are listed and bill 1 drops out.
    EXPECT_EQ(shown, (QStringList{"6 100 10", "5 6 45", "4 5 44", "3 4 43", "2 3 42", "2 7 39"}))
        << "newest first, the lines tying with the fifth kept; the unposted bill left out";

    history = ItemPurchaseHistory(mDb, scope(), QStringLiteral("MED010001"), QStringLiteral("Pcs"),
                                  Vendor, QStringLiteral("Karim Suppliers"));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->party, QStringLiteral("Karim Suppliers"));
    shown.clear();
    for (const ItemHistoryLine &l : history->lines)
        shown << QStringLiteral("%1 %2").arg(l.docNo).arg(l.party);
    // One vendor has just four posted bills here, fewer than the limit, so bill 1 is listed again.
    EXPECT_EQ(shown, (QStringList{"6 Karim Suppliers", "5 Karim Suppliers", "3 Karim Suppliers",
                                  "1 Karim Suppliers"}));
}

TEST(TradingLine, ReadsTheTotalQuantityOfItsDirection)
{
    // With StockIn at 12 and StockOut empty, the two directions give different results: 12 for In,
    // and no quantity for the default, which reads StockOut.
    const QVariantMap row = {{"FlowId", 7},    {"ItemCode", "MED010001"}, {"Packs", 10.0},
                             {"PackPcs", 2.0}, {"StockIn", 12.0},         {"StockOut", QVariant()}};
    const auto get = [&row](const QString &field) { return row.value(field); };
    const TradingLine in = TradingLine::read(get, StockDirection::In);
    EXPECT_EQ(in.flowId.toInt(), 7);
    EXPECT_FALSE(in.isBlank());
    EXPECT_EQ(in.amounts.totalQuantity, std::optional<double>(12));
    EXPECT_EQ(TradingLine::read(get).amounts.totalQuantity, std::nullopt) << "StockOut by default";
    // A source without a value in any field gives a blank line, the kind a save drops.
    EXPECT_TRUE(TradingLine::read([](const QString &) { return QVariant(); }).isBlank());
}

TEST_F(PurchaseBillTest, PurchaseOrderDateOfAPostedOrder)
{
    // Order 12 is the one that qualifies. The others fail on one point each: unposted, cancelled,
    // another year, another company or another document type. They carry day(4), so a wrong match
    // would show up as a date.
    document(92, 12, day(3));
    document(92, 13, day(4), 0, {}, Unposted);
    document(92, 14, day(4), 0, {}, Cancelled);
    document(92, 15, day(4), 0, {}, OtherYear);
    document(92, 16, day(4), 0, {}, OtherCompany);
    document(93, 17, day(4)); // a sale order
    struct Case
    {
        QString typed;
        QDate date;
    };
    // The text has to be a number as a whole: 12a and 1,2 would both pass for 12 if stray
    // characters were ignored. Where nothing matches, a null date is expected, written {} here,
    // and error must stay empty.
    const Case cases[] = {
        {"12", day(3)}, {"13", {}},  {"14", {}},
        {"15", {}},     {"16", {}},  {"17", {}},
        {"12a", {}},    {"1,2", {}}, {"12' OR '1'='1", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString error;
        EXPECT_EQ(PurchaseBill::purchaseOrderDate(mDb, scope(), c.typed, &error).value_or(QDate()),
                  c.date);
        EXPECT_TRUE(error.isEmpty());
    }
}

} // namespace

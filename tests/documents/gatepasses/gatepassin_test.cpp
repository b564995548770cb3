#include "documents/common/documentstestdata.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/purchases/purchaseorder.h"
#include "documents/purchases/purchasesfixture.h"
#include "base/amountinwords.h"

#include <QSqlQuery>

using namespace meridex;

namespace {

// A pass of Karim Suppliers at the second location: one line of 10 + 2 of Widget at 12.50,
// sales tax 17 % of the value, excise 0.50 a unit received (125.00, 21.00, 6.00: 152.00),
// standing among the grid's blank rows.
class GatePassInTest : public PurchasesFixture
{
protected:
    static TradingLine passLine(std::optional<double> discRate = std::nullopt)
    {
        TradingLine l =
            line("MED010001", "Widget", "Pcs", 10, 2, 12.5, true, 17, false, 0.5, discRate);
        l.batchNo = QStringLiteral("B-77");
        l.expiry = QStringLiteral("2030-06-30");
        l.packing = QStringLiteral("2 cartons");
        return l;
    }

    GatePassIn::Values pass(qint64 docNo = 1) const
    {
        GatePassIn::Values p;
        p.docNo = docNo;
        p.date = day(20);
        p.terms = QStringLiteral("30 days");
        p.remarks = QStringLiteral("received at gate 2");
        p.d1 = QStringLiteral("DC-789");
        p.d1Date = QStringLiteral("01-02-2024");
        p.d2 = QStringLiteral("45");
        p.d2Date = QStringLiteral("28-01-2024");
        p.partyCode = QString::number(Vendor);
        p.partyName = QStringLiteral("Karim Suppliers");
        p.address = QStringLiteral("Shop 4, Main Road");
        p.telephone = QStringLiteral("042-111");
        p.supplyTime = QStringLiteral("10:30:00 AM");
        p.vehicle = QStringLiteral("LES-123");
        p.driver = QStringLiteral("Aslam");
        p.locationId = 2;
        p.lines = {TradingLine(), passLine(), TradingLine()};
        return p;
    }

    SaveContext passContext(bool invLedger = false, int user = 1, int hour = 9) const
    {
        return {Year, Company, user, QDateTime(day(20), QTime(hour, 0)), invLedger};
    }

    GatePassIn::Inputs inputs(const GatePassIn::Values &p, const QString &docNo = {}) const
    {
        GatePassIn::Inputs in;
        in.scope = scope();
        in.docNoText = docNo.isNull() ? QString::number(p.docNo) : docNo;
        in.loadedTranNo = p.tranNo.value_or(0);
        in.fyStart = mStart;
        in.fyEnd = mEnd;
        in.locationValid = true;
        return in;
    }

    qint64 savePass(GatePassIn::Values &p, bool invLedger = false)
    {
        QString error;
        const auto saved = GatePassIn::save(mDb, p, passContext(invLedger), std::nullopt, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->tranNo : 0;
    }

    // Saves the pass with its conversion into kind (21 or 22), as the Convert buttons ask it.
    std::optional<GatePassIn::Saved> convert(GatePassIn::Values &p, int kind, QString *error,
                                             bool autoPost = true, bool billInvLedger = false)
    {
        DocumentConversion::Request request{kind, billInvLedger, std::nullopt, autoPost};
        return GatePassIn::save(mDb, p, passContext(), request, error);
    }

    QVariant header(qint64 tranNo, const QString &column) const
    {
        return mDb.scalar(QStringLiteral("SELECT ") + column
                              + QStringLiteral(" FROM Transactions WHERE TranNo = ?"),
                          {tranNo});
    }

    // Row counts of every table a save or a conversion writes.
    QList<int> tableCounts() const
    {
        QList<int> counts;
        for (const char *table :
             {"Transactions", "StockFlow", "SubTransactions", "AgingCr", "AgingDr"})
            counts << count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        return counts;
    }
};

// The line of the pass valued as the grid values it, with and without a 20 % line discount;
// the pass's amount is the gross amount before the discount either way.
TEST_F(GatePassInTest, LineFiguresAndThePassAmountBeforeDiscounts)
{
    struct Case
    {
        std::optional<double> discRate;
        double discount, tax1, tax2, total;
    };
    for (const Case &c : {Case{std::nullopt, 0, 21, 6, 152}, Case{20, 25, 17, 6, 123}}) {
        GatePassIn::Values p = pass();
        p.lines[1] = passLine(c.discRate);
        const ItemLine &a = p.lines[1].amounts;
        EXPECT_DOUBLE_EQ(*a.totalQuantity, 12);
        EXPECT_DOUBLE_EQ(*a.grossAmt, 125);
        EXPECT_DOUBLE_EQ(*a.discAmt, c.discount);
        EXPECT_DOUBLE_EQ(*a.itemValue, 125 - c.discount);
        EXPECT_DOUBLE_EQ(*a.tax1Amt, c.tax1);
        EXPECT_DOUBLE_EQ(*a.tax2Amt, c.tax2);
        EXPECT_DOUBLE_EQ(*a.totalInclTax, c.total);
        EXPECT_DOUBLE_EQ(p.totals().grossAmt, 125) << "TExc";
        EXPECT_DOUBLE_EQ(p.totals().totalInclTax, c.total) << "TInc";
    }
}

// Posted whatever the automatic posting (the context carries none), InvLedger from the
// company's setting for passes, the vendor in both party columns, the lines numbered 1..n at the
// pass's location bringing in quantity + bonus; no voucher and no open item.
TEST_F(GatePassInTest, SaveStoresAPostedHeaderAndStockInAtItsLocation)
{
    for (const bool keptOut : {false, true}) {
        GatePassIn::Values p = pass(keptOut ? 2 : 1);
        const qint64 tranNo = savePass(p, keptOut);
        ASSERT_NE(tranNo, 0);
        QSqlQuery h = mDb.query(
            QStringLiteral("SELECT TranType, Posted, InvLedger, TrAmount, WordsAmt, PartyCode, "
                           "PartyCode2, text1, text6, text7, text8, text9, D1, D2, D2Date, "
                           "LocationFrom, LocationTo, Nature, Tax1, Tax2, EmpID "
                           "FROM Transactions WHERE TranNo = ?"),
            {tranNo});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toInt(), 20);
        EXPECT_EQ(h.value(1).toInt(), 1);
        EXPECT_EQ(h.value(2).toBool(), keptOut);
        EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 125.0);
        EXPECT_EQ(h.value(4).toString(), amountInWords(125) + QStringLiteral(" only."));
        EXPECT_EQ(h.value(5).toLongLong(), Vendor);
        EXPECT_EQ(h.value(6).toLongLong(), Vendor);
        EXPECT_EQ(h.value(7).toString(), QStringLiteral("Karim Suppliers"));
        EXPECT_EQ(h.value(8).toString(), QStringLiteral("10:30:00 AM"));
        EXPECT_EQ(h.value(9).toString(), QStringLiteral("LES-123"));
        EXPECT_EQ(h.value(10).toString(), QStringLiteral("Aslam"));
        EXPECT_EQ(h.value(11).toString(), QString());
        EXPECT_EQ(h.value(12).toString(), QStringLiteral("DC-789"));
        EXPECT_EQ(h.value(13).toString(), QStringLiteral("45"));
        EXPECT_EQ(h.value(14).toString(), QStringLiteral("28-01-2024"));
        EXPECT_EQ(h.value(15).toInt(), 2);
        EXPECT_EQ(h.value(16).toInt(), 2);
        EXPECT_EQ(h.value(17).toString(), QStringLiteral("30 days"));
        EXPECT_DOUBLE_EQ(h.value(18).toDouble(), 0);
        EXPECT_DOUBLE_EQ(h.value(19).toDouble(), 0);
        EXPECT_EQ(h.value(20).toInt(), 0);
        EXPECT_EQ(rowsOf("SELECT Serial, ItemCode, Packs, PackPcs, StockIn, StockOut, LocationID, "
                         "BatchNo, Expiry, Packing FROM StockFlow WHERE TranNo = ?",
                         tranNo),
                  QStringList{"1|MED010001|10|2|12||2|B-77|2030-06-30|2 cartons"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {tranNo}), 0);
    }
}

// An edit keeps the conversion's back-reference and the creation stamp; the editor and the
// lines follow the edit.
TEST_F(GatePassInTest, AnEditKeepsTheBackReferenceAndTheCreator)
{
    GatePassIn::Values p = pass();
    QString error;
    ASSERT_TRUE(convert(p, PurchaseBill::TaxKind, &error)) << error.toStdString();
    const qint64 tranNo = *p.tranNo;
    const QVariant added = header(tranNo, QStringLiteral("TimeAdded"));
    p.remarks = QStringLiteral("edited");
    p.lines[1].amounts.quantity = 20;
    ASSERT_TRUE(LineAmounts(p.lines[1].amounts));
    ASSERT_TRUE(GatePassIn::save(mDb, p, passContext(false, 2, 15), std::nullopt, &error))
        << error.toStdString();
    EXPECT_EQ(header(tranNo, QStringLiteral("text9")).toString(),
              QStringLiteral("Purchase Tax Bill No. 1"));
    EXPECT_EQ(header(tranNo, QStringLiteral("UserAdded")).toInt(), 1);
    EXPECT_EQ(header(tranNo, QStringLiteral("TimeAdded")), added);
    EXPECT_EQ(header(tranNo, QStringLiteral("UserEdited")).toInt(), 2);
    EXPECT_EQ(header(tranNo, QStringLiteral("\"Desc\"")).toString(), QStringLiteral("edited"));
    EXPECT_DOUBLE_EQ(header(tranNo, QStringLiteral("TrAmount")).toDouble(), 250.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND StockIn = 22", {tranNo}),
              1);
}

// The checks in their order with their messages; the number is looked up only when it is one,
// among the passes of the year and company alone.
TEST_F(GatePassInTest, ChecksRunInTheirOrder)
{
    document(20, 3);                                     // a pass of the year
    document(21, 4);                                     // a tax bill of the year
    document(20, 5, {}, 0, {}, SalesFixture::OtherYear); // a pass of another year
    const QString duplicate = QStringLiteral(
        "This Serial No. already exists. Saving this would create duplicate values.");
    const QString before =
        QStringLiteral("Transaction date cannot be before starting date of financial year.");
    const QString after =
        QStringLiteral("Transaction date cannot be after ending date of financial year.");
    const QString notNumeric = QStringLiteral("Serial number must be a numeric figure.");
    const QString vendor = QStringLiteral("Select a correct vendor.");
    const QString location = QStringLiteral("Select a correct location of inventory.");
    struct Case
    {
        QString docNo;
        QDate date;
        bool named;
        bool located;
        QString expected;
    };
    const QList<Case> cases = {
        {"3", day(20), true, true, duplicate},
        {"3", mStart.addDays(-1), false, false, duplicate},
        {"4", day(20), true, true, {}}, // a bill's number
        {"5", day(20), true, true, {}}, // another year's
        {"9", mStart.addDays(-1), true, true, before},
        {"9", mEnd.addDays(1), true, true, after},
        {"", mEnd.addDays(1), true, true, after},
        {"", day(20), true, true, notNumeric},
        {"3'", day(20), true, true, notNumeric},
        {"9", day(20), false, false, vendor},
        {"9", day(20), true, false, location},
        {"9", mStart, true, true, {}},
        {"9", mEnd, true, true, {}},
    };
    for (const Case &c : cases) {
        GatePassIn::Values p = pass();
        p.date = c.date;
        if (!c.named)
            p.partyName.clear(); // the code alone is no vendor
        GatePassIn::Inputs in = inputs(p, c.docNo);
        in.locationValid = c.located;
        EXPECT_EQ(GatePassIn::check(mDb, p, in).refusal, c.expected) << c.docNo.toStdString();
    }

    // A loaded pass keeps its own number; renumbered onto a taken one it is refused.
    GatePassIn::Values stored = pass(7);
    savePass(stored);
    EXPECT_TRUE(GatePassIn::check(mDb, stored, inputs(stored)).refusal.isEmpty());
    EXPECT_EQ(GatePassIn::check(mDb, stored, inputs(stored, "3")).refusal, duplicate);
}

// The order's date is filled only for a posted, uncancelled purchase order of the year and
// company with exactly the typed number.
TEST_F(GatePassInTest, OrderLookUpFindsOnlyACountingOrderOfTheYear)
{
    document(92, 45, day(3));
    document(92, 46, day(4), 0, {}, Unposted);
    document(92, 47, day(5), 0, {}, Cancelled);
    document(92, 48, day(6), 0, {}, OtherYear);
    document(92, 49, day(7), 0, {}, OtherCompany);
    document(20, 50, day(8)); // a pass, not an order
    const std::optional<QDate> none;
    const QList<std::pair<QString, std::optional<QDate>>> cases = {
        {"45", day(3)}, {"46", none}, {"47", none}, {"48", none},  {"49", none},
        {"50", none},   {"4%", none}, {"4_", none}, {"45a", none}, {"451", none},
    };
    for (const auto &[typed, expected] : cases) {
        QString error;
        EXPECT_EQ(PurchaseBill::purchaseOrderDate(mDb, scope(), typed, &error), expected)
            << typed.toStdString();
        EXPECT_TRUE(error.isEmpty());
    }
}

// The tax bill made from the undiscounted pass: numbered after the tax bills alone, dated
// today, the voucher and open item of the pass's figures, the lines with their batches and
// expiries, the order reference, and the bill's number written back into the pass.
TEST_F(GatePassInTest, TaxConversionWritesTheBillWithItsVoucherAndOpenItem)
{
    document(21, 4);
    document(22, 9);
    GatePassIn::Values p = pass();
    p.date = day(10); // the bill is dated the day of the conversion (the save's day, 20)
    QString error;
    const auto saved = convert(p, PurchaseBill::TaxKind, &error, false, true);
    ASSERT_TRUE(saved && saved->converted) << error.toStdString();
    const qint64 bill = saved->converted->tranNo;
    EXPECT_EQ(saved->converted->docNo, 5);
    QSqlQuery h = mDb.query(QStringLiteral("SELECT TranType, DocNo, PartyCode, PartyCode2, text1, "
                                           "D1, D2, D2Date, Tax1, Tax2, TrAmount, Balance, Posted, "
                                           "InvLedger, LocationTo, TranDate, Cancel "
                                           "FROM Transactions WHERE TranNo = ?"),
                            {bill});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 21);
    EXPECT_EQ(h.value(1).toInt(), 5);
    EXPECT_EQ(h.value(2).toLongLong(), 50001002);
    EXPECT_EQ(h.value(3).toLongLong(), Vendor);
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("Karim Suppliers"));
    EXPECT_EQ(h.value(5).toString(), QString()) << "no vendor invoice";
    EXPECT_EQ(h.value(6).toString(), QStringLiteral("45"));
    EXPECT_EQ(h.value(7).toString(), QStringLiteral("28-01-2024"));
    EXPECT_DOUBLE_EQ(h.value(8).toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(h.value(9).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 152.0);
    EXPECT_DOUBLE_EQ(h.value(11).toDouble(), 152.0);
    EXPECT_EQ(h.value(12).toInt(), 0) << "automatic posting off";
    EXPECT_EQ(h.value(13).toInt(), 1) << "the bills' stock setting";
    EXPECT_EQ(h.value(14).toInt(), 2);
    EXPECT_EQ(h.value(15).toString(), day(20).toString(Qt::ISODate));
    EXPECT_EQ(h.value(16).toInt(), 0);

    const QString summary =
        QStringLiteral("(Widget - 12Pcs @Rs.12.5 =Rs.125 +S.Tax Rs.27 =Rs.152) ");
    EXPECT_EQ(rowsOf("SELECT AccCode, AccName, Debit, Credit, \"Desc\" FROM SubTransactions "
                     "WHERE TranNo = ? ORDER BY Serial",
                     bill),
              (QStringList{"50001002|Purchases|125||Karim Suppliers - " + summary,
                           "22001002|Sales Tax Payable|21||Karim Suppliers - " + summary,
                           "22001003|Excise Duty Payable|6||Karim Suppliers - " + summary,
                           "21001002|Karim Suppliers||152|" + summary}));
    EXPECT_EQ(rowsOf("SELECT DocNo, VendorInvNo, PartyCode, TranType, TrAmount, TrAmountExTax, "
                     "TranDate FROM AgingCr WHERE TranNo = ?",
                     bill),
              QStringList{"5||21001002|21|152|21|" + day(20).toString(Qt::ISODate)});
    EXPECT_EQ(rowsOf("SELECT Serial, ItemCode, BatchNo, Expiry, Packs, PackPcs, StockIn, "
                     "GrossAmt, Tax1Amt, Tax2Amt, TotalInclTax, LocationID, Packing "
                     "FROM StockFlow WHERE TranNo = ?",
                     bill),
              QStringList{"1|MED010001|B-77|2030-06-30|10|2|12|125|21|6|152|2|"});
    EXPECT_EQ(header(*p.tranNo, QStringLiteral("text9")).toString(),
              QStringLiteral("Purchase Tax Bill No. 5"));
}

// With a line discount the purchases are debited with the lines' net amounts, so the tax bill
// balances; the bill without tax drops the taxes: its lines, its header and its open item's
// tax base are 0, both sides carry the lines' net amounts.
TEST_F(GatePassInTest, EachBillBalancesWithTheLinesNetAmounts)
{
    struct Case
    {
        int kind;
        std::optional<double> discRate;
        QStringList voucher; // AccCode|Debit|Credit
        QString header;      // Tax1|Tax2|TrAmount
        QString openItem;    // TrAmount|TrAmountExTax
        QString line;        // Tax1Rate|Tax1Amt|Tax2Rate|Tax2Amt|TotalInclTax|DiscAmt
        QString reference;
    };
    const QList<Case> cases = {
        {21,
         20,
         {"50001002|100|", "22001002|17|", "22001003|6|", "21001002||123"},
         "17|6|123",
         "123|17",
         "17|17|0.5|6|123|25",
         "Purchase Tax Bill No. 1"},
        {22,
         std::nullopt,
         {"50001002|125|", "21001002||125"},
         "0|0|125",
         "125|0",
         "0|0|0|0|125|0",
         "Purchase Bill No. 1"},
        {22,
         20,
         {"50001002|100|", "21001002||100"},
         "0|0|100",
         "100|0",
         "0|0|0|0|100|25",
         "Purchase Bill No. 2"},
    };
    for (const Case &c : cases) {
        GatePassIn::Values p = pass();
        p.docNo = count("SELECT COUNT(*) FROM Transactions WHERE TranType = 20") + 1;
        p.lines[1] = passLine(c.discRate);
        QString error;
        const auto saved = convert(p, c.kind, &error);
        ASSERT_TRUE(saved && saved->converted) << error.toStdString();
        const qint64 bill = saved->converted->tranNo;
        EXPECT_EQ(rowsOf("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? "
                         "ORDER BY Serial",
                         bill),
                  c.voucher);
        EXPECT_EQ(rowsOf("SELECT Tax1, Tax2, TrAmount FROM Transactions WHERE TranNo = ?", bill),
                  QStringList{c.header});
        EXPECT_EQ(rowsOf("SELECT TrAmount, TrAmountExTax FROM AgingCr WHERE TranNo = ?", bill),
                  QStringList{c.openItem});
        EXPECT_EQ(rowsOf("SELECT Tax1Rate, Tax1Amt, Tax2Rate, Tax2Amt, TotalInclTax, DiscAmt "
                         "FROM StockFlow WHERE TranNo = ?",
                         bill),
                  QStringList{c.line});
        EXPECT_EQ(header(*p.tranNo, QStringLiteral("text9")).toString(), c.reference);
        EXPECT_EQ(header(*p.tranNo, QStringLiteral("TrAmount")).toDouble(), 125.0);
    }
}

// A cancelled pass, a press while today lies outside the year and a bill whose voucher would
// not balance are refused with their messages, and the data file stays as it was: neither the
// pass nor the bill is written.
TEST_F(GatePassInTest, RefusedConversionsWriteNothing)
{
    const DocumentConversion::SourceRule &rule = *GatePassIn::routes().source(20);
    EXPECT_EQ(DocumentConversion::commandRefusal(rule, true, true, day(1), mStart, mEnd),
              QStringLiteral("This gate pass is cancelled."));
    EXPECT_EQ(DocumentConversion::commandRefusal(rule, true, false, mEnd.addDays(1), mStart, mEnd),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));
    EXPECT_EQ(DocumentConversion::commandRefusal(rule, true, false, mEnd, mStart, mEnd), QString());

    GatePassIn::Values stored = pass(7);
    const qint64 tranNo = savePass(stored);
    const QList<int> before = tableCounts();

    GatePassIn::Values cancelled = stored;
    cancelled.cancel = true;
    cancelled.remarks = QStringLiteral("edited");
    QString error;
    EXPECT_FALSE(convert(cancelled, 21, &error));
    EXPECT_EQ(error, QStringLiteral("This gate pass is cancelled."));

    // A negative sales tax is booked nowhere: the credit falls short of the debits.
    GatePassIn::Values unbalanced = stored;
    unbalanced.remarks = QStringLiteral("edited");
    unbalanced.lines[1].amounts.tax1Rate = -17;
    ASSERT_TRUE(LineAmounts(unbalanced.lines[1].amounts));
    error.clear();
    EXPECT_FALSE(convert(unbalanced, 21, &error));
    EXPECT_FALSE(error.isEmpty());

    GatePassIn::Values fresh = pass(8);
    fresh.lines[1].amounts.tax1Rate = -17;
    ASSERT_TRUE(LineAmounts(fresh.lines[1].amounts));
    EXPECT_FALSE(convert(fresh, 21, &error));
    EXPECT_FALSE(fresh.tranNo.has_value());

    EXPECT_EQ(tableCounts(), before);
    EXPECT_EQ(header(tranNo, QStringLiteral("\"Desc\"")).toString(),
              QStringLiteral("received at gate 2"));
    EXPECT_EQ(header(tranNo, QStringLiteral("Cancel")).toInt(), 0);
}

// A delivery of 60 Widgets at 29.25 (1,755.00), its pass kept out of stock and its bill
// counted, converted into a bill, then loaded again and converted again, into either bill:
// refused with the bill's name while that bill stands, the edit of the pass not saved; the
// goods came in once and the vendor is owed 1,755.00 once.
TEST_F(GatePassInTest, APassLoadedAgainIsNotBilledTwice)
{
    GatePassIn::Values p = pass();
    p.lines[1] = line("MED010001", "Widget", "Pcs", 60, 0, 29.25, true, 0);
    QString error;
    const auto convertPass = [&](GatePassIn::Values &values, int kind) {
        return GatePassIn::save(mDb, values, passContext(true),
                                DocumentConversion::Request{kind, false, std::nullopt, true},
                                &error);
    };
    const auto first = convertPass(p, PurchaseBill::NonTaxKind);
    ASSERT_TRUE(first && first->converted) << error.toStdString();
    const QString refusal =
        QStringLiteral("This gate pass has already been converted into Purchase Bill No. 1. "
                       "A converted gate pass cannot be converted again until that document is "
                       "cancelled or deleted.");
    const QList<int> before = tableCounts();
    for (const int kind : {PurchaseBill::NonTaxKind, PurchaseBill::TaxKind}) {
        GatePassIn::Values again = p;
        again.remarks = QStringLiteral("converted again");
        error.clear();
        EXPECT_FALSE(convertPass(again, kind));
        EXPECT_EQ(error, refusal);
    }
    EXPECT_EQ(tableCounts(), before);
    EXPECT_EQ(header(*p.tranNo, QStringLiteral("\"Desc\"")).toString(),
              QStringLiteral("received at gate 2"));
    EXPECT_EQ(CountingRules::stockOnHand(mDb, scope(), QStringLiteral("MED010001")), 60.0);
    EXPECT_EQ(
        rowsOf("SELECT printf('%.2f', TOTAL(TrAmount)) FROM AgingCr WHERE PartyCode = ?", Vendor),
        QStringList{"1755.00"});
}

// An order converted into a pass: the pass's header is the one its own save writes, so saving
// the pass again in its window changes none of it. Its amount is the lines' gross amount (125.00
// before a 20 % discount), and a negative total is stored with the words of nothing.
TEST_F(GatePassInTest, APassMadeFromAnOrderIsStoredAsItsOwnSaveStoresIt)
{
    struct Case
    {
        double quantity;
        std::optional<double> discRate;
        QString amount;
        QString words;
    };
    const QList<Case> cases = {
        {10, 20, "125.00", amountInWords(125) + QStringLiteral(" only.")},
        {-2, std::nullopt, "-25.00", amountInWords(0) + QStringLiteral(" only.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        PurchaseOrder::Values order;
        order.docNo = count("SELECT COUNT(*) FROM Transactions WHERE TranType = 92") + 1;
        order.date = day(5);
        order.vendorCode = QString::number(Vendor);
        order.vendorName = QStringLiteral("Karim Suppliers");
        order.locationId = 1;
        order.lines = {line("MED010001", "Widget", "Pcs", c.quantity, 0, 12.5, true, 17, false, 0.5,
                            c.discRate),
                       TradingLine()};
        QString error;
        const auto saved = PurchaseOrder::save(
            mDb, order, passContext(),
            DocumentConversion::Request{DocKind::InwardGatePass, false, 2, true}, &error);
        ASSERT_TRUE(saved && saved->converted) << error.toStdString();
        const qint64 pass = saved->converted->tranNo;
        const QString headerSql = QStringLiteral(
            "SELECT printf('%.2f', TrAmount), WordsAmt, Tax1, Tax2, EmpID, D1, D2, LocationTo "
            "FROM Transactions WHERE TranNo = ?");
        const QStringList converted = rowsOf(headerSql, pass);
        EXPECT_EQ(converted, QStringList{c.amount + u'|' + c.words + QStringLiteral("|0|0|0||")
                                         + QString::number(order.docNo) + QStringLiteral("|2")});

        // Loaded into the pass window and saved again as it stands.
        std::optional<GatePassIn::Values> loaded = TestData::storedDelivery(mDb, pass, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        ASSERT_TRUE(GatePassIn::save(mDb, *loaded, passContext(), std::nullopt, &error))
            << error.toStdString();
        EXPECT_EQ(rowsOf(headerSql, pass), converted);
    }
}

// The stock of the item after a purchase order, the pass and the bill made from it, under each
// stock-movement setting of passes and bills; a cancelled pass counts nowhere. Where both kinds
// would move stock, the bill made from the pass that brought the goods in keeps them out: they
// come in once.
TEST_F(GatePassInTest, StockOnHandFollowsThePassAndBillSettings)
{
    struct Case
    {
        bool passMoves, billMoves;
        double onHand;
    };
    int year = Year;
    for (const Case &c : {Case{true, false, 12}, Case{false, true, 12}, Case{true, true, 12},
                          Case{false, false, 0}}) {
        // Each case under a year of its own, so that the cases do not add up.
        ++year;
        const SaveContext context{year, Company, 1, QDateTime(day(20), QTime(9, 0)), !c.passMoves};
        // The order as its window stores it: its lines never move stock.
        const qint64 order = document(92, 1, {}, 0, {}, NoStock);
        mDb.exec(QStringLiteral("UPDATE Transactions SET FYID = ? WHERE TranNo = ?"),
                 {year, order});
        stockLine(order, QStringLiteral("MED010001"), {}, {}, 12, 0);
        GatePassIn::Values p = pass();
        QString error;
        DocumentConversion::Request request{21, !c.billMoves, std::nullopt, true};
        ASSERT_TRUE(GatePassIn::save(mDb, p, context, request, &error)) << error.toStdString();
        GatePassIn::Values cancelled = pass(2);
        cancelled.cancel = true;
        ASSERT_TRUE(GatePassIn::save(mDb, cancelled, context, std::nullopt, &error));
        const auto onHand =
            CountingRules::stockOnHand(mDb, {year, Company}, QStringLiteral("MED010001"));
        ASSERT_TRUE(onHand);
        EXPECT_DOUBLE_EQ(*onHand, c.onHand) << c.passMoves << c.billMoves;
    }
}

} // namespace

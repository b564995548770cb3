/*
 * Runs the ReturnNote functions against the fixture's database: the stock rule, the check, the
 * save and the look-up of the returned document. SetUp writes one open invoice and one open bill,
 * and note() builds a note that refers to both, so one builder serves either trade side. Tests of
 * the check and the save change one thing in that note and compare the row count of Transactions
 * before and after. The check takes its surroundings from inputs(), the save from context(), and
 * both stand for the same year and number.
 */
#include "documents/common/lineamounts.h"
#include "documents/common/returnnote.h"
#include "documents/sales/salesfixture.h"
#include "platform/db/connection.h"

namespace meridex {
namespace {

// The core entry of both return windows, called as the windows call it.
class ReturnNoteTest : public SalesFixture
{
protected:
    // The returned documents: invoice 7 and bill 7 "INV-7" of the note's party, 500.00 open.
    void SetUp() override
    {
        SalesFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this line
        // the rows below would go into a half-prepared database.
        ASSERT_FALSE(HasFatalFailure());
        // Both documents carry number 7 and the same party and date; only the kind, the aging
        // table and the vendor's invoice number differ.
        for (const bool bill : {false, true}) {
            const int kind = bill ? 21 : 31;
            const qint64 tranNo = document(kind, 7, day(10), Customer);
            QStringList columns{"TranNo",   "DocNo",      "TranDate", "PartyCode", "TranType",
                                "TrAmount", "TotPayment", "FYID",     "CompanyID"};
            // Values pair with the columns by position, so a new column has to be added at the
            // same place in both lists.
            QVariantList values{tranNo,   7,    day(10).toString(Qt::ISODate),
                                Customer, kind, 500.0,
                                0.0,      Year, Company};
            if (bill) {
                columns << QStringLiteral("VendorInvNo");
                values << QStringLiteral("INV-7");
            }
            addRow(bill ? "AgingCr" : "AgingDr", columns, values);
        }
    }

    // LineAmounts fills in the calculated amounts from quantity, rate and tax: 4 at 20.00 gives
    // 80.00, 20 % tax adds 16.00, together 96.00. Its result is tested with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    static TradingLine line(double quantity, double rate, double taxRate)
    {
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.unit = QStringLiteral("Pcs");
        line.amounts.quantity = quantity;
        line.amounts.rate = rate;
        line.amounts.tax1Type = true;
        line.amounts.tax1Rate = taxRate;
        line.amounts.tax2Type = true;
        EXPECT_TRUE(LineAmounts(line.amounts));
        return line;
    }

    // A sale return of 4 at 20.00 with 20 % sales tax against invoice 7: net 96.00.
    ReturnNote::Values note(TradeSide side = TradeSide::Sale) const
    {
        ReturnNote::Values v;
        v.side = side;
        v.docNo = 1;
        v.date = day(20);
        v.locationId = 1;
        v.posted = true;
        v.returnedNo = QStringLiteral("7");
        v.returnedDate = day(10);
        v.vendorInvoiceNo = QStringLiteral("INV-7");
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.partyCode = Customer;
        v.partyName = QStringLiteral("Ali Traders");
        // The blank second line stands for an unused row; the check has to accept a note that
        // contains one.
        v.lines = {line(4, 20, 20), TradingLine()};
        return v;
    }

    ReturnNote::Inputs inputs() const
    {
        ReturnNote::Inputs i;
        i.scope = scope();
        // The same number as docNo in note(), here as the text typed for it.
        i.docNoText = QStringLiteral("1");
        i.fyStart = mStart;
        i.fyEnd = mEnd;
        i.locationValid = true;
        return i;
    }

    ReturnNote::Context context() const
    {
        return {Year, Company, 1, QDateTime(day(20), QTime(10, 30)), false};
    }

    // Counts every kind of document, including those the fixture wrote, so tests compare it with
    // an earlier count and not with a fixed number.
    int documents() const { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
};

TEST_F(ReturnNoteTest, StockMovesUnlessTheSettingOrTheNoteKeepsItOut)
{
    struct Case
    {
        bool purchaseBillsMove;
        int noteType;
        bool keptOut;
    };
    // The full truth table: goods move only for a return while purchase bills move stock, and
    // either of the other conditions alone keeps the note out.
    const Case cases[] = {{true, ReturnNote::Return, false},
                          {true, ReturnNote::RateAdjustment, true},
                          {false, ReturnNote::Return, true},
                          {false, ReturnNote::RateAdjustment, true}};
    for (const Case &c : cases)
        EXPECT_EQ(ReturnNote::keptOutOfStock(c.purchaseBillsMove, c.noteType), c.keptOut)
            << c.purchaseBillsMove << "/" << c.noteType;
}

// A return needs a line with a quantity or bonus; a rate adjustment carries amounts without
// quantities and needs a line whose amount comes to a cent.
TEST_F(ReturnNoteTest, NoteWithNothingInItsLinesIsRefusedByItsKindsRule)
{
    const QString noQuantity =
        QStringLiteral("Transaction must have an item with some quantity or bonus.");
    const QString noAmount = QStringLiteral("Transaction must have some value greater than 0.");
    TradingLine bonusOnly = line(0, 20, 20);
    // Set after LineAmounts has run, so the amounts remain those of a zero quantity and only the
    // bonus can make the line count.
    bonusOnly.amounts.bonus = 2;
    struct Case
    {
        const char *name;
        int noteType;
        TradingLine line;
        QString refusal;
    };
    // The cases sit on both sides of each limit. For a return, any quantity will do, even 0.001.
    // For a rate adjustment the amount decides after rounding to cents: 1 at 0.0049 comes to 0.00
    // and is refused, 1 at 0.005 comes to 0.01 and passes.
    const Case cases[] = {
        {"return of nothing", ReturnNote::Return, line(0, 20, 20), noQuantity},
        {"return of a bonus only", ReturnNote::Return, bonusOnly, {}},
        {"return of 0.001", ReturnNote::Return, line(0.001, 20, 0), {}},
        {"rate adjustment of 0.00", ReturnNote::RateAdjustment, line(0, 20, 20), noAmount},
        {"rate adjustment of 0.0049", ReturnNote::RateAdjustment, line(1, 0.0049, 0), noAmount},
        {"rate adjustment of 0.005", ReturnNote::RateAdjustment, line(1, 0.005, 0), {}},
        {"rate adjustment without quantity",
         ReturnNote::RateAdjustment,
         [&] {
             TradingLine amountOnly = line(0, 0, 0);
             // The amounts are written directly, since a zero quantity times any rate would leave
             // nothing to adjust.
             amountOnly.amounts.grossAmt = amountOnly.amounts.itemValue = 50.0;
             amountOnly.amounts.totalInclTax = 50.0;
             return amountOnly;
         }(),
         {}},
    };
    const int before = documents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReturnNote::Values v = note();
        v.noteType = c.noteType;
        // Blank lines on both sides show that the check looks past an empty first row and does not
        // take blank rows for content.
        v.lines = {TradingLine(), c.line, TradingLine()};
        const SaveCheck check = ReturnNote::check(mDb, v, inputs());
        EXPECT_EQ(check.refusal, c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(check.focusLine, 0) << "the window focuses the grid";
        }
    }
    EXPECT_EQ(documents(), before);
}

// A voucher that would not balance is refused by the check and by the save, saying why, and
// nothing is written: a negative carriage above the value turns the net total negative, and
// a document discount is on no account line.
TEST_F(ReturnNoteTest, UnbalancedVoucherIsRefused)
{
    const int before = documents();
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        SCOPED_TRACE(side == TradeSide::Sale ? "sale" : "purchase");
        ReturnNote::Values negative = note(side);
        // Against a net of 96.00 this leaves 96 - 200 = -104.
        negative.typed.carriage = -200;
        ReturnNote::Values discounted = note(side);
        discounted.typed.discount = 5;
        for (const ReturnNote::Values &v : {negative, discounted}) {
            const SaveCheck check = ReturnNote::check(mDb, v, inputs());
            EXPECT_TRUE(check.refusal.contains(QStringLiteral("balance")))
                << check.refusal.toStdString();
            // The save is called without regard to the check's result, so it has to refuse by
            // itself, and with the same text.
            QString error;
            EXPECT_FALSE(ReturnNote::save(mDb, v, context(), &error));
            EXPECT_EQ(error, check.refusal);
            EXPECT_EQ(documents(), before);
        }
        // The unchanged note passes on the same side, so the refusals above come from the carriage
        // and the discount alone.
        EXPECT_FALSE(ReturnNote::check(mDb, note(side), inputs()).refused());
    }
}

// The save joins a transaction the caller holds open: rolled back, nothing stays.
TEST_F(ReturnNoteTest, SaveJoinsTheCallersTransaction)
{
    const int before = documents();
    {
        // Never committed, so the end of this block rolls it back together with whatever the save
        // wrote inside it.
        Transaction outer(mDb);
        ASSERT_TRUE(outer.isActive());
        ASSERT_TRUE(ReturnNote::save(mDb, note(), context()));
        // Invoice 7 from SetUp plus the row of the note: the save did write before the rollback
        // took it away.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr")), 2);
    }
    EXPECT_EQ(documents(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr")), 1);
}

// The returned number goes into the look-up only as a number; a typed vendor invoice date comes
// back as typed.
TEST_F(ReturnNoteTest, ReturnedDocumentLookUp)
{
    // A posted purchase document of kind 22, while the bill in SetUp is of kind 21. D1 and D1Date
    // hold the vendor's invoice number and date as text.
    addRow(
        "Transactions",
        {"DocNo", "TranDate", "TranType", "D1", "D1Date", "PartyCode2", "FYID", "CompanyID",
         "Posted", "Cancel"},
        {12, day(3).toString(Qt::ISODate), 22, "INV-7", "1.7.2026", 21001002, Year, Company, 1, 0});
    addRow("Transactions",
           {"DocNo", "TranDate", "TranType", "PartyCode2", "FYID", "CompanyID", "Posted", "Cancel"},
           {13, day(4).toString(Qt::ISODate), 21, 21001002, Year, Company, 0, 0});
    const auto found =
        ReturnNote::returnedDocument(mDb, scope(), TradeSide::Purchase, QStringLiteral("12"), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->date, day(3));
    EXPECT_EQ(found->vendorInvoiceNo, QStringLiteral("INV-7"));
    EXPECT_EQ(found->vendorInvoiceDate, QStringLiteral("1.7.2026"));
    EXPECT_FALSE(
        ReturnNote::returnedDocument(mDb, scope(), TradeSide::Sale, QStringLiteral("12"), 0))
        << "a bill is no invoice";
    EXPECT_FALSE(
        ReturnNote::returnedDocument(mDb, scope(), TradeSide::Purchase, QStringLiteral("13"), 0))
        << "unposted";
    // Text that is not purely a number finds nothing, although document 12 exists and the text
    // begins with its number.
    EXPECT_FALSE(ReturnNote::returnedDocument(mDb, scope(), TradeSide::Purchase,
                                              QStringLiteral("12 OR 1=1"), 0));
    // With dots the day comes first, so 1.7.2026 is 1 July and not 7 January. Text that is no date
    // gives an invalid QDate instead of a guess.
    EXPECT_EQ(ReturnNote::dateOfText(QStringLiteral("1.7.2026")), QDate(2026, 7, 1));
    EXPECT_EQ(ReturnNote::dateOfText(QStringLiteral("2026-07-01")), QDate(2026, 7, 1));
    EXPECT_FALSE(ReturnNote::dateOfText(QStringLiteral("July")).isValid());
}

} // namespace
} // namespace meridex

#include "settlementsfixture.h"

#include "documents/common/awaitingbatches.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/itemqueries.h"
#include "documents/common/tradingchecks.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/purchases/purchaseorder.h"

#include <ostream>

namespace meridex {
namespace {

// A conversion of a purchasing document whose lines carry no batch (an order's, whose routes
// drop the batches, or an inward gate pass typed without one where passes move no stock) into a
// bill or an inward gate pass, under the company's setting for the target kind.
struct BatchlessIntake
{
    const char *name;
    int source;
    int target;
    bool targetMovesStock;
    const char *sourceBatch; // the gate pass line's batch, typed with its expiry, or none ("")
    bool awaits;             // the target waits for its batches: written unposted, counting nothing

    friend std::ostream &operator<<(std::ostream &out, const BatchlessIntake &c)
    {
        return out << c.name;
    }
};

const BatchlessIntake BatchlessIntakes[] = {
    {"OrderIntoTaxBillMovingStock", DocKind::PurchaseOrder, DocKind::PurchaseTaxBill, true, "",
     true},
    {"OrderIntoBillMovingStock", DocKind::PurchaseOrder, DocKind::PurchaseBill, true, "", true},
    {"OrderIntoGatePassMovingStock", DocKind::PurchaseOrder, DocKind::InwardGatePass, true, "",
     true},
    {"OrderIntoTaxBillMovingNone", DocKind::PurchaseOrder, DocKind::PurchaseTaxBill, false, "",
     false},
    {"OrderIntoGatePassMovingNone", DocKind::PurchaseOrder, DocKind::InwardGatePass, false, "",
     false},
    {"GatePassWithoutBatchIntoTaxBillMovingStock", DocKind::InwardGatePass,
     DocKind::PurchaseTaxBill, true, "", true},
    {"GatePassWithoutBatchIntoBillMovingStock", DocKind::InwardGatePass, DocKind::PurchaseBill,
     true, "", true},
    {"GatePassInANewBatchIntoTaxBillMovingStock", DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
     true, "N7", false},
};

// Builds the sources the conversions below start from: an order or an inward gate pass of the
// vendor, at the first location, on the year's 12th day.
class IntakeSources : public SettlementsFixture
{
protected:
    PurchaseOrder::Values orderOf(qint64 docNo, const QList<TradingLine> &lines) const
    {
        PurchaseOrder::Values o;
        o.docNo = docNo;
        o.date = day(12);
        o.vendorCode = QString::number(Vendor);
        o.vendorName = QStringLiteral("Noor Traders");
        o.locationId = 1;
        o.lines = lines;
        return o;
    }
    GatePassIn::Values passOf(qint64 docNo, const QList<TradingLine> &lines) const
    {
        GatePassIn::Values v;
        v.docNo = docNo;
        v.date = day(12);
        v.partyCode = QString::number(Vendor);
        v.partyName = QStringLiteral("Noor Traders");
        v.locationId = 1;
        v.lines = lines;
        return v;
    }
};

// The Widget came in only in batch B1; the opening stock's "Import Items" holds it at 0 without
// a batch too, which brings no blank batch in. Each source is saved with its conversion through
// its core entry, as its window saves it; a gate pass source moves no stock (so nothing asks
// about its batches), the target moves stock or not as the case says. The target is then saved
// as its window saves it again.
class ConvertedIntakes : public IntakeSources, public ::testing::WithParamInterface<BatchlessIntake>
{
protected:
    static constexpr double Quantity = 4;

    void SetUp() override
    {
        SettlementsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        importOpeningStockAtZero(OtherLocation);
    }

    static bool isBill(int kind) { return kind != DocKind::InwardGatePass; }

    // The source's line: 4 of the Widget at 10, in the case's batch.
    TradingLine sourceLine() const
    {
        TradingLine line = item(QStringLiteral("MED010001"), Quantity, 10);
        const QString batch = QString::fromLatin1(GetParam().sourceBatch);
        line.batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
        line.expiry = batch.isEmpty() ? QVariant() : QVariant(QStringLiteral("2031-03-31"));
        return line;
    }

    // A new source saved with its conversion under saving's posting: what it made.
    std::optional<DocumentConversion::Converted> convert(const SaveContext &saving)
    {
        const BatchlessIntake &c = GetParam();
        const DocumentConversion::Request request{c.target, !c.targetMovesStock, std::nullopt,
                                                  saving.autoPost};
        const qint64 docNo = ++mSources;
        QString error;
        std::optional<DocumentConversion::SavedWith> saved;
        if (c.source == DocKind::PurchaseOrder) {
            PurchaseOrder::Values o = orderOf(docNo, {sourceLine(), TradingLine()});
            saved = PurchaseOrder::save(mDb, o, saving, request, &error);
        } else {
            GatePassIn::Values v = passOf(docNo, {sourceLine(), TradingLine()});
            GatePassIn::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, docNo);
            in.locationValid = true;
            in.movesStock = false;
            const SaveCheck checked = GatePassIn::check(mDb, v, in);
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
            EXPECT_FALSE(checked.question);
            SaveContext movesNone = saving;
            movesNone.invLedger = true;
            saved = GatePassIn::save(mDb, v, movesNone, request, &error);
        }
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->converted : std::nullopt;
    }

    // The stored target as its window loads it again, its first line in batch (none: as it
    // was) with mExpiry, its vendor invoice number typed (unless mNoVendorInvoice) and its
    // Cancel mark as given; checked, and saved under saving when save is set.
    SaveCheck checkAndSave(qint64 target, const QString &batch, bool cancel, bool save,
                           const SaveContext &saving, bool postMark = false)
    {
        QString error;
        SaveCheck checked;
        const auto typed = [&](TradingLine &line) {
            if (!batch.isEmpty()) {
                line.batchNo = batch;
                line.expiry = mExpiry.isEmpty() ? QVariant() : QVariant(mExpiry);
            }
        };
        if (isBill(GetParam().target)) {
            std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, target, &error);
            EXPECT_TRUE(v) << error.toStdString();
            if (!v)
                return checked;
            typed(v->lines[0]);
            if (!mNoVendorInvoice)
                v->vendorInvoiceNo = QStringLiteral("INV-") + QString::number(target);
            v->cancel = cancel;
            v->posted = v->posted || postMark;
            checked = check(*v);
            if (save) {
                EXPECT_TRUE(PurchaseBill::save(mDb, *v, saving, &error)) << error.toStdString();
            }
        } else {
            std::optional<GatePassIn::Values> v = TestData::storedDelivery(mDb, target, &error);
            EXPECT_TRUE(v) << error.toStdString();
            if (!v)
                return checked;
            typed(v->lines[0]);
            v->cancel = cancel;
            GatePassIn::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(target, v->docNo);
            in.locationValid = true;
            checked = GatePassIn::check(mDb, *v, in);
            if (save) {
                EXPECT_TRUE(GatePassIn::save(mDb, *v, saving, std::nullopt, &error))
                    << error.toStdString();
            }
        }
        return checked;
    }

    // What the document's stock lines bring in while it counts, and the vendor's open items of
    // the document that count.
    double countedIn(qint64 tranNo) const { return countedStock(tranNo, "StockIn"); }
    int credited(qint64 tranNo) const { return countedOpenItems(tranNo, "AgingCr"); }
    // Whether the Widget has had the batch (no batch: "").
    bool had(const QString &batch) const
    {
        KnownBatches known(mDb, scope());
        return known.has(QStringLiteral("MED010001"), batch).value_or(true);
    }

    qint64 mSources = 0;
    QString mExpiry = QStringLiteral("2031-06-30"); // a typed batch's expiry; empty: none
    bool mNoVendorInvoice = false;                  // a bill's vendor invoice number left empty
};

// The conversion is made whatever the batches; a target that would bring goods in while a line
// brings in without a batch an item kept in batches is written unposted and counts nothing (no
// stock, no vendor's credit), and no batch does not become one the item has had; else it is
// written as the company posts and counts at once.
TEST_P(ConvertedIntakes, ATargetWithoutItsBatchesIsWrittenUnpostedAndCountsNothing)
{
    const BatchlessIntake &c = GetParam();
    const std::optional<DocumentConversion::Converted> converted = convert(context());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->awaitsBatches, c.awaits);
    const qint64 target = converted->tranNo;
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), c.awaits) << "as the file tells it";
    EXPECT_EQ(stored(target, "TranType").toInt(), c.target);
    EXPECT_EQ(stored(target, "Posted").toInt(), c.awaits ? 0 : 1);
    EXPECT_EQ(stored(target, "InvLedger").toInt(), c.targetMovesStock ? 0 : 1);
    EXPECT_DOUBLE_EQ(countedIn(target), !c.awaits && c.targetMovesStock ? Quantity : 0);
    EXPECT_EQ(credited(target), isBill(c.target) && !c.awaits ? 1 : 0);
    EXPECT_FALSE(had(QString())) << "a sale of the Widget without a batch is still refused";
}

// A waiting target's own check refuses its line without a batch at its batch cell, and a save
// that leaves it so keeps it waiting; its batch typed with its expiry, the check passes without
// a question and the save finishes it as its conversion would have written it: a gate pass
// posted, a bill posted where the company posts automatically (else left to its Post mark).
// Posted, its goods come in once in the batch and its vendor is credited once.
TEST_P(ConvertedIntakes, TheSaveThatNamesItsBatchesFinishesIt)
{
    const BatchlessIntake &c = GetParam();
    if (!c.awaits)
        return;
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "posting automatically" : "posting by hand");
        SaveContext saving = context();
        saving.autoPost = automatic;
        const std::optional<DocumentConversion::Converted> converted = convert(saving);
        ASSERT_TRUE(converted);
        ASSERT_TRUE(converted->awaitsBatches);
        const qint64 target = converted->tranNo;
        const QString batch = QStringLiteral("N") + QString::number(target);

        const SaveCheck refused = checkAndSave(target, QString(), false, true, saving);
        EXPECT_EQ(refused.refusal, TradingChecks::intakeBatchMessage(1, QStringLiteral("MED010001"),
                                                                     QStringLiteral("Widget")));
        EXPECT_EQ(refused.focusLine, 0);
        EXPECT_EQ(refused.focusField, QStringLiteral("BatchNo"));
        EXPECT_EQ(stored(target, "Posted").toInt(), 0) << "saved as it stands, it still waits";
        EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true);
        EXPECT_DOUBLE_EQ(countedIn(target), 0);

        const SaveCheck passed = checkAndSave(target, batch, false, true, saving);
        EXPECT_FALSE(passed.refused()) << passed.refusal.toStdString();
        EXPECT_FALSE(passed.question);
        const bool posted = !isBill(c.target) || automatic;
        EXPECT_EQ(stored(target, "Posted").toInt(), posted ? 1 : 0);
        EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
        EXPECT_DOUBLE_EQ(countedIn(target), posted ? Quantity : 0);
        EXPECT_EQ(credited(target), posted && isBill(c.target) ? 1 : 0);
        EXPECT_EQ(had(batch), posted);
        EXPECT_FALSE(had(QString()));
    }
}

// A waiting target saved cancelled (a bill even with its Post mark) stays unposted, and no
// window asks about it while it is cancelled; un-cancelled, it waits as before: its line without
// a batch is refused, not asked about, and the save that names its batches finishes it, though a
// cancelled save named them before.
TEST_P(ConvertedIntakes, AWaitingTargetSavedCancelledIsFinishedByTheSaveThatUncancelsIt)
{
    const BatchlessIntake &c = GetParam();
    if (!c.awaits)
        return;
    const std::optional<DocumentConversion::Converted> converted = convert(context());
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;

    const SaveCheck cancelled = checkAndSave(target, QString(), true, true, context(), true);
    EXPECT_FALSE(cancelled.refused()) << cancelled.refusal.toStdString();
    EXPECT_EQ(stored(target, "Cancel").toInt(), 1);
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);

    const SaveCheck refused = checkAndSave(target, QString(), false, false, context());
    EXPECT_EQ(refused.refusal, TradingChecks::intakeBatchMessage(1, QStringLiteral("MED010001"),
                                                                 QStringLiteral("Widget")));
    if (isBill(c.target)) {
        checkAndSave(target, QStringLiteral("N1"), true, true, context());
        EXPECT_EQ(stored(target, "Posted").toInt(), 0) << "a cancelled save finishes nothing";
    }
    const SaveCheck passed = checkAndSave(target, QStringLiteral("N1"), false, true, context());
    EXPECT_FALSE(passed.refused()) << passed.refusal.toStdString();
    EXPECT_EQ(stored(target, "Cancel").toInt(), 0);
    EXPECT_EQ(stored(target, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(countedIn(target), Quantity);
    EXPECT_EQ(credited(target), isBill(c.target) ? 1 : 0);
}

// A batch may come in without an expiry, as on any typed bill or pass: typed alone, it finishes
// the waiting target as one typed with its expiry would, and the goods come in under it.
TEST_P(ConvertedIntakes, ABatchTypedWithoutAnExpiryFinishesIt)
{
    if (!GetParam().awaits)
        return;
    const std::optional<DocumentConversion::Converted> converted = convert(context());
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    mExpiry.clear();
    const SaveCheck passed = checkAndSave(target, QStringLiteral("N1"), false, true, context());
    EXPECT_FALSE(passed.refused()) << passed.refusal.toStdString();
    EXPECT_FALSE(passed.question);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND BatchNo = "
                                   "'N1' AND Expiry IS NULL"),
                    {target}),
              1);
}

// A converted bill carries no vendor invoice number. A save that only cancels it does not ask
// for one, though another bill of the vendor waits without one too; the save that un-cancels it
// asks for it, as the notice that opened it said.
TEST_P(ConvertedIntakes, ASaveThatCancelsAWaitingBillAsksForNoVendorInvoiceNumber)
{
    const BatchlessIntake &c = GetParam();
    if (!c.awaits || !isBill(c.target))
        return;
    ASSERT_TRUE(convert(context()));
    const std::optional<DocumentConversion::Converted> converted = convert(context());
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    mNoVendorInvoice = true;

    const SaveCheck cancelled = checkAndSave(target, QString(), true, true, context());
    EXPECT_FALSE(cancelled.refused()) << cancelled.refusal.toStdString();
    EXPECT_EQ(stored(target, "Cancel").toInt(), 1);

    const SaveCheck uncancelled =
        checkAndSave(target, QStringLiteral("N1"), false, false, context());
    EXPECT_EQ(uncancelled.refusal, QStringLiteral("Select correct vendor invoice number."));
}

// A new item, Syrup, that has never come in: the company received nothing of it yet.
class NewItemIntakes : public IntakeSources
{
protected:
    static constexpr double Quantity = 100;

    void SetUp() override
    {
        SettlementsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        addRow("StockLevel3",
               {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
               {"MED010003", "Syrup", "Pcs", 5.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
    }

    static TradingLine syrup()
    {
        TradingLine line = item(QStringLiteral("MED010003"), Quantity, 10);
        line.itemName = QStringLiteral("Syrup");
        line.batchNo = line.expiry = QVariant();
        return line;
    }
    // Whether Syrup has had a batch of any kind (none: the blank batch).
    int batchesHad() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM BatchesHad WHERE ItemCode = 'MED010003' "
                                    "AND Lines > 0"));
    }
};

// A line of an item that has never come in, converted into a document that brings goods in (an
// order into an inward gate pass or a bill, a gate pass typed without batches into a bill), waits
// for its batch as a line of an item kept in batches does: the target is written unposted,
// counting nothing. Its save with the line still without a batch asks "No Batch Given" (No by
// default, at the line's batch cell), as a typed document's does of an item kept in batches;
// saved so (its Yes), it is finished as its conversion would have written it, and the blank batch
// becomes the item's. A save that cancels it finishes nothing. A typed document of a new item is
// saved without a question, as before.
TEST_F(NewItemIntakes, ANewItemsFirstIntakeByConversionWaitsForItsBatch)
{
    struct Case
    {
        const char *name;
        int source, target;
    };
    const Case cases[] = {
        {"an order into an inward gate pass", DocKind::PurchaseOrder, DocKind::InwardGatePass},
        {"an order into a bill", DocKind::PurchaseOrder, DocKind::PurchaseTaxBill},
        {"a gate pass typed without batches into a bill", DocKind::InwardGatePass,
         DocKind::PurchaseBill},
    };
    const QString asked = TradingChecks::intakeWithoutBatchQuestion(
                              {{1, QStringLiteral("MED010003"), QStringLiteral("Syrup"), true}})
                              .text;
    EXPECT_TRUE(asked.startsWith(QStringLiteral(
        "Line 1: item MED010003 (Syrup) comes in without a batch, and it has not come in "
        "before.\n")))
        << asked.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const DocumentConversion::Request request{c.target, false, std::nullopt, true};
        std::optional<DocumentConversion::SavedWith> saved;
        if (c.source == DocKind::PurchaseOrder) {
            PurchaseOrder::Values o = orderOf(1, {syrup(), TradingLine()});
            saved = PurchaseOrder::save(mDb, o, context(), request, &error);
        } else {
            SaveContext movesNone = context();
            movesNone.invLedger = true;
            GatePassIn::Values v = passOf(1, {syrup(), TradingLine()});
            saved = GatePassIn::save(mDb, v, movesNone, request, &error);
        }
        ASSERT_TRUE(saved && saved->converted) << error.toStdString();
        const qint64 target = saved->converted->tranNo;
        EXPECT_TRUE(saved->converted->awaitsBatches);
        EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true);
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);
        EXPECT_DOUBLE_EQ(countedStock(target, "StockIn"), 0);
        EXPECT_EQ(batchesHad(), 0);

        // Saved as its window saves it: checked, then written once the question is answered.
        const bool bill = c.target != DocKind::InwardGatePass;
        const auto checkAndSave = [&](bool cancel) {
            SaveCheck checked;
            if (bill) {
                std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, target, &error);
                EXPECT_TRUE(v) << error.toStdString();
                if (!v)
                    return checked;
                v->vendorInvoiceNo = QStringLiteral("VI-1");
                v->cancel = cancel;
                checked = check(*v);
                if (!checked.refused()) {
                    EXPECT_TRUE(PurchaseBill::save(mDb, *v, context(), &error))
                        << error.toStdString();
                }
                return checked;
            }
            std::optional<GatePassIn::Values> v = TestData::storedDelivery(mDb, target, &error);
            EXPECT_TRUE(v) << error.toStdString();
            if (!v)
                return checked;
            v->cancel = cancel;
            GatePassIn::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(target, v->docNo);
            in.locationValid = true;
            in.movesStock = true;
            checked = GatePassIn::check(mDb, *v, in);
            if (!checked.refused()) {
                EXPECT_TRUE(GatePassIn::save(mDb, *v, context(), std::nullopt, &error))
                    << error.toStdString();
            }
            return checked;
        };
        const SaveCheck cancelled = checkAndSave(true);
        EXPECT_FALSE(cancelled.refused()) << cancelled.refusal.toStdString();
        EXPECT_FALSE(cancelled.question);
        EXPECT_EQ(stored(target, "Posted").toInt(), 0) << "a cancelled save finishes nothing";
        EXPECT_EQ(batchesHad(), 0);

        const SaveCheck checked = checkAndSave(false);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        ASSERT_TRUE(checked.question);
        EXPECT_EQ(checked.question->title, QStringLiteral("No Batch Given"));
        EXPECT_EQ(checked.question->text, asked);
        EXPECT_TRUE(checked.question->noByDefault);
        EXPECT_EQ(checked.question->focusLine, 0);
        EXPECT_EQ(checked.question->focusField, QStringLiteral("BatchNo"));
        EXPECT_EQ(stored(target, "Cancel").toInt(), 0);
        EXPECT_EQ(stored(target, "Posted").toInt(), 1);
        EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
        EXPECT_DOUBLE_EQ(countedStock(target, "StockIn"), Quantity);
        EXPECT_EQ(countedOpenItems(target, "AgingCr"), bill ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchesHad WHERE ItemCode = "
                                       "'MED010003' AND BatchNo = '' AND Lines > 0")),
                  1)
            << "the blank batch is the item's";
        ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo IN (?, ?)"),
                             {target, saved->tranNo}));
    }

    GatePassIn::Values typed = passOf(2, {syrup(), TradingLine()});
    GatePassIn::Inputs in;
    static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, typed.docNo);
    in.locationValid = true;
    in.movesStock = true;
    const SaveCheck checked = GatePassIn::check(mDb, typed, in);
    EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
    EXPECT_FALSE(checked.question) << "a typed document of a new item";
}

// The words of a waiting purchase ask for what its save takes: each line's batch, with its
// expiry where it has one (a batch may come in without one), and, for a bill, the vendor invoice
// number a converted bill does not carry, which its save asks for.
TEST(ConvertedIntakeWords, TheNoticeAndTheRefusalAskForWhatTheSaveTakes)
{
    EXPECT_EQ(
        TradingChecks::intakeBatchMessage(2, QStringLiteral("MED010001"), QStringLiteral("Widget")),
        QStringLiteral("Line 2: item MED010001 (Widget) is kept in batches. Type the batch "
                       "it comes in, with its expiry where it has one."));
    const QString bill = QStringLiteral(
        "Purchase Tax Bill No. 5 has been saved unposted: its lines bring in without a batch items "
        "kept in batches, and it carries no vendor invoice number. Type each line's batch, with "
        "its expiry where it has one, and the vendor invoice number, then ");
    EXPECT_EQ(DocumentConversion::awaitingBatchesMessage(DocKind::PurchaseTaxBill, 5, true),
              bill
                  + QStringLiteral("save it: the save posts it, and its goods come in and its "
                                   "vendor is credited."));
    EXPECT_EQ(DocumentConversion::awaitingBatchesMessage(DocKind::PurchaseTaxBill, 5, false),
              bill
                  + QStringLiteral("post the bill and save it: its goods come in and its vendor "
                                   "is credited once it is posted."));
    EXPECT_EQ(DocumentConversion::awaitingBatchesMessage(DocKind::InwardGatePass, 5, true),
              QStringLiteral("Inward Gate Pass No. 5 has been saved without bringing its goods "
                             "in: its lines bring in without a batch items kept in batches. Type "
                             "each line's batch, with its expiry where it has one, then save it: "
                             "its goods come in once it is saved."));
}

INSTANTIATE_TEST_SUITE_P(EverySourceAndTarget, ConvertedIntakes,
                         ::testing::ValuesIn(BatchlessIntakes),
                         [](const ::testing::TestParamInfo<BatchlessIntake> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace meridex

#include "settlementsfixture.h"

#include "domain/documentwriter.h"

#include "documents/challans/challan.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/itemqueries.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/purchases/purchaseorder.h"
#include "platform/db/schema.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/saleorder.h"

#include <iterator>
#include <ostream>
#include <vector>

namespace meridex {
namespace {

// A conversion of a document whose lines carry no batch their items have had (a quotation's or
// an order's, whose routes drop the batches, or a delivery's or an invoice's typed without one,
// or mistyped, where it moves no stock) into a document that takes goods out, under the
// company's setting for the target kind.
struct BatchlessConversion
{
    const char *name;
    int source;
    SaleConversion::Target target;
    bool targetMovesStock;
    const char *sourceBatch; // the batch the source's line names: B1, a typo or none ("")
    bool awaits;             // the target waits for its batches: written unposted, counting nothing

    friend std::ostream &operator<<(std::ostream &out, const BatchlessConversion &c)
    {
        return out << c.name;
    }
};

const BatchlessConversion BatchlessConversions[] = {
    {"QuotationIntoTaxInvoiceMovingStock", DocKind::Quotation,
     SaleConversion::Target::SalesTaxInvoice, true, "", true},
    {"QuotationIntoTaxInvoiceMovingNone", DocKind::Quotation,
     SaleConversion::Target::SalesTaxInvoice, false, "", false},
    {"QuotationIntoInvoiceMovingStock", DocKind::Quotation,
     SaleConversion::Target::InvoiceWithoutTax, true, "", true},
    {"QuotationIntoChallanMovingStock", DocKind::Quotation, SaleConversion::Target::DeliveryChallan,
     true, "", true},
    {"QuotationIntoChallanMovingNone", DocKind::Quotation, SaleConversion::Target::DeliveryChallan,
     false, "", false},
    {"QuotationIntoOrder", DocKind::Quotation, SaleConversion::Target::SaleOrder, true, "", false},
    {"OrderIntoTaxInvoiceMovingStock", DocKind::SaleOrder, SaleConversion::Target::SalesTaxInvoice,
     true, "", true},
    {"OrderIntoInvoiceMovingNone", DocKind::SaleOrder, SaleConversion::Target::InvoiceWithoutTax,
     false, "", false},
    {"OrderIntoChallanMovingStock", DocKind::SaleOrder, SaleConversion::Target::DeliveryChallan,
     true, "", true},
    {"ChallanWithoutBatchIntoTaxInvoiceMovingStock", DocKind::DeliveryChallan,
     SaleConversion::Target::SalesTaxInvoice, true, "", true},
    {"ChallanInItsBatchIntoTaxInvoiceMovingStock", DocKind::DeliveryChallan,
     SaleConversion::Target::SalesTaxInvoice, true, "B1", false},
    {"ChallanWithoutBatchIntoGatePassMovingStock", DocKind::DeliveryChallan,
     SaleConversion::Target::OutwardGatePass, true, "", true},
    {"InvoiceWithoutBatchIntoChallanMovingStock", DocKind::SalesTaxInvoice,
     SaleConversion::Target::DeliveryChallan, true, "", true},
    {"GatePassWithoutBatchIntoInvoiceMovingStock", DocKind::OutwardGatePass,
     SaleConversion::Target::InvoiceWithoutTax, true, "", true},
    {"ChallanInAMistypedBatchIntoTaxInvoiceMovingStock", DocKind::DeliveryChallan,
     SaleConversion::Target::SalesTaxInvoice, true, "B9", true},
};

// Both items came in only in batch B1; the opening stock's "Import Items" holds each at 0
// without a batch too (at the shop), which brings no blank batch in. Each source is saved with
// its conversion through its core entry, as its window saves it; a challan, gate pass or invoice
// source moves no stock (so its check takes any batch), the target moves stock or not as the
// case says.
class ConvertedBatches : public SettlementsFixture,
                         public ::testing::WithParamInterface<BatchlessConversion>
{
protected:
    static constexpr double Quantity = 4;

    void SetUp() override
    {
        SettlementsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        importOpeningStockAtZero(OtherLocation);
    }

    // The line of the source: 4 of the Widget at 10, in the case's batch.
    TradingLine sourceLine() const
    {
        TradingLine line = item(QStringLiteral("MED010001"), Quantity, 10);
        const QString batch = QString::fromLatin1(GetParam().sourceBatch);
        line.batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
        if (batch != u"B1")
            line.expiry = QVariant();
        return line;
    }

    template<typename Values>
    void fillCustomerDocument(Values &v)
    {
        v.docNo = 1;
        v.date = day(12);
        v.customerCode = QString::number(Customer);
        v.customerName = QStringLiteral("Ali Traders");
        v.locationId = 1;
        v.lines = {sourceLine(), TradingLine()};
    }

    // The source saved with its conversion: what it made.
    std::optional<DocumentConversion::Converted> convert()
    {
        const BatchlessConversion &c = GetParam();
        const SaleConversion::Request request{c.target, !c.targetMovesStock, std::nullopt, true};
        SaveContext movesNone = context();
        movesNone.invLedger = true;
        QString error;
        std::optional<SaleConversion::Saved> saved;
        switch (c.source) {
        case DocKind::Quotation: {
            Quotation::Values q;
            fillCustomerDocument(q);
            saved = Quotation::save(mDb, q, context(), request, &error);
            break;
        }
        case DocKind::SaleOrder: {
            SaleOrder::Values o;
            fillCustomerDocument(o);
            o.orderRef = QStringLiteral("PO-1");
            saved = SaleOrder::save(mDb, o, context(), request, &error);
            break;
        }
        case DocKind::SalesTaxInvoice: {
            SaleInvoice::Values v = invoice(c.source, 1, Customer, Quantity, 10);
            v.lines = {sourceLine(), TradingLine()};
            saved = SaleInvoice::save(mDb, v, movesNone, request, &error);
            break;
        }
        default: {
            const Challan::Kind &kind = *Challan::kindOf(c.source);
            Challan::Values v;
            v.docNo = 1;
            v.date = day(12);
            v.partyCode = QString::number(Customer);
            v.partyName = QStringLiteral("Ali Traders");
            v.locationId = 1;
            v.lines = {sourceLine(), TradingLine()};
            Challan::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, v.docNo);
            in.locationValid = true;
            in.movesStock = false;
            const SaveCheck checked = Challan::check(kind, mDb, v, in);
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
            saved = Challan::save(kind, mDb, v, movesNone, request, &error);
            break;
        }
        }
        EXPECT_TRUE(saved) << error.toStdString();
        return saved ? saved->converted : std::nullopt;
    }

    // What the document's stock lines take out of stock while it counts, and the customer's
    // open items of the document that count, and its counted account lines.
    double countedOut(qint64 tranNo) const { return countedStock(tranNo, "StockOut"); }
    int billed(qint64 tranNo) const { return countedOpenItems(tranNo, "AgingDr"); }
    int countedAccountLines(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions AS S JOIN Transactions "
                                    "AS T ON T.TranNo = S.TranNo WHERE T.TranNo = ? AND "
                                    "T.Posted = 1 AND T.Cancel = 0"),
                     {tranNo});
    }
    double batchB1Out() const
    {
        return mDb
            .scalar(QStringLiteral("SELECT TOTAL(StockOut) FROM BatchStockTotals WHERE ItemCode "
                                   "= 'MED010001' AND BatchNo = 'B1'"))
            .toDouble();
    }
};

// The conversion is made whatever the batches; a target that takes goods out while a line names
// no batch its item has had is written unposted and counts nothing (no stock, no bill), else it
// is written as the session's posting says and counts at once. The target moves no stock, or
// carries its source's known batches: posted.
TEST_P(ConvertedBatches, ATargetWithoutItsBatchesIsWrittenUnpostedAndCountsNothing)
{
    const BatchlessConversion &c = GetParam();
    const std::optional<DocumentConversion::Converted> converted = convert();
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->awaitsBatches, c.awaits);
    const qint64 target = converted->tranNo;
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), c.awaits) << "as the file tells it";
    const int kind = SaleConversion::kindOf(c.target);
    EXPECT_EQ(stored(target, "TranType").toInt(), kind);
    EXPECT_EQ(stored(target, "Posted").toInt(), c.awaits ? 0 : 1);
    const bool order = c.target == SaleConversion::Target::SaleOrder;
    EXPECT_EQ(stored(target, "InvLedger").toInt(), order || !c.targetMovesStock ? 1 : 0);
    EXPECT_DOUBLE_EQ(countedOut(target), !c.awaits && !order && c.targetMovesStock ? Quantity : 0);
    const bool invoice = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
    EXPECT_EQ(billed(target), invoice && !c.awaits ? 1 : 0);
    EXPECT_EQ(countedAccountLines(target) > 0, invoice && !c.awaits);
    // Nothing went out in a batch no line named.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BatchStockTotals WHERE BatchNo = '' "
                                   "AND ROUND(StockOut, 4) <> 0")),
              0);
}

// A target waiting for its batches is refused by its own check until each line names a batch the
// item has had; saved then with its batch (and an invoice posted), its goods go out once from
// that batch and its customer is billed once.
TEST_P(ConvertedBatches, ItsBatchesChosenTheTargetCountsOnce)
{
    const BatchlessConversion &c = GetParam();
    if (!c.awaits)
        return;
    const std::optional<DocumentConversion::Converted> converted = convert();
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    const int kind = SaleConversion::kindOf(c.target);
    const double before = batchB1Out();
    QString error;
    if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
        // The invoice as its window loads it again, posted.
        std::optional<SaleInvoice::Values> stored = TestData::storedInvoice(mDb, target, &error);
        ASSERT_TRUE(stored) << error.toStdString();
        SaleInvoice::Values &v = *stored;
        v.posted = true;
        SaveCheck checked = check(v);
        EXPECT_TRUE(checked.refused());
        EXPECT_EQ(checked.focusLine, 0);
        v.lines[0].batchNo = QStringLiteral("B1");
        checked = check(v);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        ASSERT_TRUE(SaleInvoice::save(mDb, v, context(), std::nullopt, &error))
            << error.toStdString();
        EXPECT_EQ(billed(target), 1);
    } else {
        const Challan::Kind &challan = *Challan::kindOf(kind);
        std::optional<Challan::Values> v = TestData::storedDelivery(mDb, target, &error);
        ASSERT_TRUE(v) << error.toStdString();
        Challan::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(target, v->docNo);
        in.locationValid = true;
        SaveCheck checked = Challan::check(challan, mDb, *v, in);
        EXPECT_TRUE(checked.refused());
        EXPECT_EQ(checked.focusLine, 0);
        v->lines[0].batchNo = QStringLiteral("B1");
        checked = Challan::check(challan, mDb, *v, in);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        ASSERT_TRUE(Challan::save(challan, mDb, *v, context(), std::nullopt, &error))
            << error.toStdString();
        EXPECT_EQ(billed(target), 0);
    }
    EXPECT_EQ(stored(target, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(countedOut(target), Quantity);
    EXPECT_DOUBLE_EQ(batchB1Out() - before, Quantity);
}

// A waiting invoice saved as its window hands it, its Post button not pressed: while a line still
// names no batch its item has had it stays unposted and waiting; the save that names them
// finishes it as its conversion would have written it, posted where the company posts
// automatically, so that its goods go out of the batch once and its customer is billed once.
TEST_P(ConvertedBatches, TheSaveNamingItsBatchesPostsAWaitingInvoiceWherePostingIsAutomatic)
{
    const BatchlessConversion &c = GetParam();
    const int kind = SaleConversion::kindOf(c.target);
    if (!c.awaits || (kind != DocKind::SalesTaxInvoice && kind != DocKind::SaleInvoice))
        return;
    const std::optional<DocumentConversion::Converted> converted = convert();
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    const double before = batchB1Out();
    QString error;
    std::optional<SaleInvoice::Values> loaded = TestData::storedInvoice(mDb, target, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    SaleInvoice::Values v = *loaded;
    ASSERT_FALSE(v.posted);

    SaleInvoice::Values unchanged = v;
    ASSERT_TRUE(SaleInvoice::save(mDb, unchanged, context(), std::nullopt, &error))
        << error.toStdString();
    EXPECT_FALSE(unchanged.posted);
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true);
    // The quotation or order it was made from deleted since (its conversions go with it), the
    // invoice waits all the same.
    const qint64 source = scalarInt(
        QStringLiteral("SELECT SourceTranNo FROM ConvertedDocuments WHERE TargetTranNo = ?"),
        {target});
    ASSERT_TRUE(deleteDocument(mDb, source, &error)) << error.toStdString();
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true);

    v.lines[0].batchNo = QStringLiteral("B1");
    const SaveCheck checked = check(v);
    EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
    ASSERT_TRUE(SaleInvoice::save(mDb, v, context(), std::nullopt, &error)) << error.toStdString();
    EXPECT_TRUE(v.posted);
    EXPECT_EQ(stored(target, "Posted").toInt(), 1);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
    EXPECT_DOUBLE_EQ(countedOut(target), Quantity);
    EXPECT_DOUBLE_EQ(batchB1Out() - before, Quantity);
    EXPECT_EQ(billed(target), 1);
    EXPECT_GT(countedAccountLines(target), 0);
}

// Where posting is manual the save that names the batches leaves the invoice unposted, counting
// nothing, as its conversion would have written it; no longer waiting, a later save under
// automatic posting leaves it to its Post button. A waiting invoice saved once the company's
// setting keeps invoices out of stock keeps the mark its conversion gave it, and waits on;
// finished, it waits no more.
TEST_P(ConvertedBatches, AWaitingInvoiceIsFinishedAsItsConversionWouldHaveWrittenIt)
{
    const BatchlessConversion &c = GetParam();
    const int kind = SaleConversion::kindOf(c.target);
    if (!c.awaits || (kind != DocKind::SalesTaxInvoice && kind != DocKind::SaleInvoice))
        return;
    const std::optional<DocumentConversion::Converted> converted = convert();
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    QString error;
    std::optional<SaleInvoice::Values> loaded = TestData::storedInvoice(mDb, target, &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    // Saved under a setting that keeps invoices out of stock, it keeps the mark its conversion
    // gave it and waits on.
    SaleInvoice::Values outOfStock = *loaded;
    SaveContext movesNone = context();
    movesNone.invLedger = true;
    ASSERT_TRUE(SaleInvoice::save(mDb, outOfStock, movesNone, std::nullopt, &error))
        << error.toStdString();
    EXPECT_EQ(stored(target, "InvLedger").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true);
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(billed(target), 0);
    EXPECT_DOUBLE_EQ(countedOut(target), 0);

    SaveContext manual = context();
    manual.autoPost = false;
    SaleInvoice::Values v = *loaded;
    v.lines[0].batchNo = QStringLiteral("B1");
    ASSERT_TRUE(SaleInvoice::save(mDb, v, manual, std::nullopt, &error)) << error.toStdString();
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
    EXPECT_DOUBLE_EQ(countedOut(target), 0);
    EXPECT_EQ(billed(target), 0);
    ASSERT_TRUE(SaleInvoice::save(mDb, v, context(), std::nullopt, &error)) << error.toStdString();
    EXPECT_EQ(stored(target, "Posted").toInt(), 0) << "an unposted invoice, no longer waiting";

    // Finished, it waits no more: its batch taken away again, its check refuses the line as
    // any invoice's that takes goods out.
    SaleInvoice::Values unbatched = *loaded;
    const SaveCheck refused = check(unbatched);
    EXPECT_TRUE(refused.refused());
    EXPECT_EQ(refused.focusField, QStringLiteral("BatchNo"));
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
}

// A waiting target saved cancelled stays unposted and waits for no window while it is
// cancelled; a cancelled save that chooses its batch finishes nothing (an invoice stays
// unposted). Un-cancelled with its batch chosen, whatever came between, it is finished as its
// conversion would have written it: posted where the company posts automatically, its goods out
// once and its customer billed once.
TEST_P(ConvertedBatches, AWaitingTargetSavedCancelledIsFinishedByTheSaveThatUncancelsIt)
{
    const BatchlessConversion &c = GetParam();
    if (!c.awaits)
        return;
    const std::optional<DocumentConversion::Converted> converted = convert();
    ASSERT_TRUE(converted);
    const qint64 target = converted->tranNo;
    const int kind = SaleConversion::kindOf(c.target);
    const bool invoice = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
    const double before = batchB1Out();
    // Saved through its core entry as its window loads it again, its Cancel mark and its first
    // line's batch as given, its Post mark as loaded.
    const auto saveAs = [&](bool cancel, const QString &batch) {
        QString error;
        if (invoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, target, &error);
            ASSERT_TRUE(v) << error.toStdString();
            v->cancel = cancel;
            v->lines[0].batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
            const SaveCheck checked = check(*v);
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
            ASSERT_TRUE(SaleInvoice::save(mDb, *v, context(), std::nullopt, &error))
                << error.toStdString();
        } else {
            std::optional<Challan::Values> v = TestData::storedDelivery(mDb, target, &error);
            ASSERT_TRUE(v) << error.toStdString();
            v->cancel = cancel;
            v->lines[0].batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
            ASSERT_TRUE(
                Challan::save(*Challan::kindOf(kind), mDb, *v, context(), std::nullopt, &error))
                << error.toStdString();
        }
    };
    saveAs(true, QString());
    EXPECT_EQ(stored(target, "Cancel").toInt(), 1);
    EXPECT_EQ(stored(target, "Posted").toInt(), 0);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);

    saveAs(true, QStringLiteral("B1"));
    EXPECT_EQ(stored(target, "Posted").toInt(), invoice ? 0 : 1);
    EXPECT_DOUBLE_EQ(countedOut(target), 0);

    saveAs(false, QStringLiteral("B1"));
    EXPECT_EQ(stored(target, "Cancel").toInt(), 0);
    EXPECT_EQ(stored(target, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(countedOut(target), Quantity);
    EXPECT_DOUBLE_EQ(batchB1Out() - before, Quantity);
    EXPECT_EQ(billed(target), invoice ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EverySourceAndTarget, ConvertedBatches,
                         ::testing::ValuesIn(BatchlessConversions),
                         [](const ::testing::TestParamInfo<BatchlessConversion> &info) {
                             return std::string(info.param.name);
                         });

// Invoices and bills a conversion wrote, each saved again as its window saves it: a sale's
// documents are the Widget's, a purchase's the Gadget's, both in B1.
class ConvertedDocuments : public SettlementsFixture
{
protected:
    // A delivery typed in B1, kept out of stock as where invoices and bills move it, with its
    // conversion into an invoice or a bill that moves stock, under saving's posting.
    qint64 fromDelivery(bool sale, const SaveContext &saving)
    {
        QString error;
        SaveContext keptOut = saving;
        keptOut.invLedger = true;
        DeliveryDocument::Values v;
        v.docNo = ++mDocNo;
        v.date = day(12);
        v.partyCode = QString::number(sale ? Customer : Vendor);
        v.partyName = QStringLiteral("Party");
        v.locationId = 1;
        v.lines = {item(itemOf(sale), 4, 10), TradingLine()};
        std::optional<DocumentConversion::SavedWith> saved;
        if (sale)
            saved = Challan::save(*Challan::kindOf(DocKind::DeliveryChallan), mDb, v, keptOut,
                                  SaleConversion::Request{SaleConversion::Target::SalesTaxInvoice,
                                                          false, std::nullopt, saving.autoPost},
                                  &error);
        else
            saved = GatePassIn::save(mDb, v, keptOut,
                                     DocumentConversion::Request{DocKind::PurchaseTaxBill, false,
                                                                 std::nullopt, saving.autoPost},
                                     &error);
        EXPECT_TRUE(saved && saved->converted) << error.toStdString();
        return saved && saved->converted ? saved->converted->tranNo : 0;
    }
    // A quotation (a purchase order) of the item without a batch, converted into an invoice (a
    // bill) that moves stock: it waits for its batches.
    qint64 fromOffer(bool sale, const QString &itemCode)
    {
        QString error;
        TradingLine line = item(itemCode, 4, 10);
        line.batchNo = QVariant();
        line.expiry = QVariant();
        std::optional<DocumentConversion::SavedWith> saved;
        if (sale) {
            Quotation::Values q;
            q.docNo = ++mDocNo;
            q.date = day(12);
            q.customerCode = QString::number(Customer);
            q.customerName = QStringLiteral("Ali Traders");
            q.locationId = 1;
            q.lines = {line, TradingLine()};
            saved = Quotation::save(mDb, q, context(),
                                    SaleConversion::Request{SaleConversion::Target::SalesTaxInvoice,
                                                            false, std::nullopt, true},
                                    &error);
        } else {
            PurchaseOrder::Values o;
            o.docNo = ++mDocNo;
            o.date = day(12);
            o.vendorCode = QString::number(Vendor);
            o.vendorName = QStringLiteral("Noor Traders");
            o.locationId = 1;
            o.lines = {line, TradingLine()};
            saved = PurchaseOrder::save(
                mDb, o, context(),
                DocumentConversion::Request{DocKind::PurchaseTaxBill, false, std::nullopt, true},
                &error);
        }
        EXPECT_TRUE(saved && saved->converted) << error.toStdString();
        EXPECT_TRUE(saved && saved->converted && saved->converted->awaitsBatches);
        return saved && saved->converted ? saved->converted->tranNo : 0;
    }
    // The stored invoice or bill saved as its window saves it, its Post box clear and its Cancel
    // box as given, under saving (the company's automatic posting unless given).
    void saveAs(qint64 target, bool cancel, std::optional<SaveContext> saving = std::nullopt)
    {
        const SaveContext under = saving.value_or(context());
        QString error;
        const int kind = stored(target, "TranType").toInt();
        if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, target, &error);
            ASSERT_TRUE(v) << error.toStdString();
            v->posted = false;
            v->cancel = cancel;
            ASSERT_TRUE(SaleInvoice::save(mDb, *v, under, std::nullopt, &error))
                << error.toStdString();
        } else {
            std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, target, &error);
            ASSERT_TRUE(v) << error.toStdString();
            v->vendorInvoiceNo = QStringLiteral("VI-%1").arg(target);
            v->posted = false;
            v->cancel = cancel;
            ASSERT_TRUE(PurchaseBill::save(mDb, *v, under, &error)) << error.toStdString();
        }
    }
    // Saved cancelled, then uncancelled, its Post box clear each time: it is stored unposted,
    // counting nothing, and is remembered waiting no more.
    void expectStoredAsItsPostBoxShows(qint64 target)
    {
        saveAs(target, true);
        saveAs(target, false);
        EXPECT_EQ(stored(target, "Cancel").toInt(), 0);
        EXPECT_EQ(stored(target, "Posted").toInt(), 0) << "as its Post box shows";
        const bool sale = stored(target, "TranType").toInt() == DocKind::SalesTaxInvoice;
        EXPECT_DOUBLE_EQ(countedStock(target, sale ? "StockOut" : "StockIn"), 0);
        EXPECT_EQ(countedOpenItems(target, sale ? "AgingDr" : "AgingCr"), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM WaitingDocuments WHERE TranNo = ?"),
                        {target}),
                  0);
    }
    // A typed bill that brings the item in, in batch (none: without a batch, which becomes one
    // the item has had).
    void bringIn(const QString &itemCode, const QString &batch = {})
    {
        const qint64 docNo = ++mDocNo;
        PurchaseBill::Values v = bill(DocKind::PurchaseTaxBill, docNo, Vendor,
                                      QStringLiteral("NB-%1").arg(docNo), 2, 10);
        v.lines = {item(itemCode, 2, 10), TradingLine()};
        v.lines[0].batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
        QString error;
        ASSERT_TRUE(PurchaseBill::save(mDb, v, context(), &error)) << error.toStdString();
        KnownBatches known(mDb, scope());
        ASSERT_EQ(known.has(itemCode, batch), std::optional(true));
    }
    static QString itemOf(bool sale)
    {
        return sale ? QStringLiteral("MED010001") : QStringLiteral("MED010002");
    }

    qint64 mDocNo = 0;
};

// Under automatic posting, an invoice or bill a conversion wrote posted (its lines in a batch their
// items had: it never waited) and un-posted since with its Post button is no waiting document: saved
// cancelled, then saved uncancelled with its Post box clear, it is stored unposted, as its box
// shows. Only the save that un-cancels a document its conversion wrote waiting finishes it.
TEST_F(ConvertedDocuments, AConvertedDocumentUnpostedByHandStaysUnpostedThroughItsUncancel)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "invoice" : "bill");
        const qint64 target = fromDelivery(sale, context());
        ASSERT_NE(target, 0);
        ASSERT_EQ(stored(target, "Posted").toInt(), 1);
        ASSERT_EQ(AwaitingBatches::awaits(mDb, target), false);
        saveAs(target, false);
        EXPECT_EQ(stored(target, "Posted").toInt(), 0);
        expectStoredAsItsPostBoxShows(target);
    }
}

// A waiting invoice or bill whose lines stopped waiting through another document (a bill brought
// its item in without a batch since, "No Batch Given" answered Yes) still waits: its conversion
// left it unposted only for its batches, and the save its message asks for finishes it as the
// message promised, its Post box clear as loaded: posted where the company posts automatically,
// its goods counted and its party's open item standing, once; left unposted where posting is
// manual. A cancelled save between finishes nothing; the save that un-cancels it does.
TEST_F(ConvertedDocuments, AWaitWhoseLinesStoppedWaitingThroughAnotherDocumentEndsAsPromised)
{
    const struct
    {
        const char *name;
        bool cancelledFirst;
        bool autoPost;
    } cases[] = {
        {"saved", false, true},
        {"saved cancelled, then uncancelled", true, true},
        {"saved where posting is manual", false, false},
    };
    for (const bool sale : {true, false}) {
        std::vector<qint64> targets;
        for (size_t i = 0; i < std::size(cases); ++i)
            targets.push_back(fromOffer(sale, itemOf(sale)));
        bringIn(itemOf(sale));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto &c = cases[i];
            SCOPED_TRACE(std::string(sale ? "invoice " : "bill ") + c.name);
            const qint64 target = targets[i];
            ASSERT_NE(target, 0);
            EXPECT_EQ(AwaitingBatches::awaits(mDb, target), true) << "until its save";
            if (c.cancelledFirst) {
                saveAs(target, true);
                EXPECT_EQ(stored(target, "Posted").toInt(), 0);
                EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false) << "while cancelled";
            }
            SaveContext saving = context();
            saving.autoPost = c.autoPost;
            saveAs(target, false, saving);
            EXPECT_EQ(stored(target, "Posted").toInt(), c.autoPost ? 1 : 0);
            EXPECT_DOUBLE_EQ(countedStock(target, sale ? "StockOut" : "StockIn"),
                             c.autoPost ? 4 : 0);
            EXPECT_EQ(countedOpenItems(target, sale ? "AgingDr" : "AgingCr"), c.autoPost ? 1 : 0);
            EXPECT_EQ(AwaitingBatches::awaits(mDb, target), false);
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM WaitingDocuments WHERE TranNo = ?"),
                      {target}),
                0);
        }
    }
}

// A file made before waiting documents were remembered: its upgrade takes as waiting what the
// file then told as waiting, the conversions' targets stored unposted and moving stock whose lines
// wait for their batches (one stored cancelled too: its lines waited as it was saved cancelled).
// A target un-posted by hand, or converted while posting was manual, with its batches named, a
// target whose lines stopped waiting, a typed unposted invoice and a posted target wait for
// nothing; saved cancelled and uncancelled with their Post box clear, they stay unposted.
TEST_F(ConvertedDocuments, AnOlderFileTakesAsWaitingOnlyWhatItToldAsWaiting)
{
    QString error;
    SaveContext manual = context();
    manual.autoPost = false;
    struct Made
    {
        const char *name;
        qint64 tranNo;
        bool waits;
    };
    const auto unpostedByHand = [&](bool sale) {
        const qint64 target = fromDelivery(sale, context());
        EXPECT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"),
                             {target}));
        return target;
    };
    const auto cancelled = [&](qint64 target) {
        EXPECT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                             {target}));
        return target;
    };
    SaleInvoice::Values typed = invoice(DocKind::SalesTaxInvoice, 90, Customer, 1, 10);
    typed.posted = false;
    const Made made[] = {
        {"an invoice waiting", fromOffer(true, itemOf(true)), true},
        {"a bill waiting", fromOffer(false, itemOf(false)), true},
        {"an invoice waiting, cancelled", cancelled(fromOffer(true, itemOf(true))), true},
        {"an invoice un-posted by hand", unpostedByHand(true), false},
        {"a bill un-posted by hand", unpostedByHand(false), false},
        {"an invoice un-posted by hand, cancelled", cancelled(unpostedByHand(true)), false},
        {"an invoice converted while posting was manual", fromDelivery(true, manual), false},
        {"a bill converted while posting was manual", fromDelivery(false, manual), false},
        {"a typed unposted invoice", save(typed), false},
    };
    // A target posted since, and one whose lines stopped waiting: saved in batch B7, which it
    // waited for, until a bill brought the Widget in under it.
    const qint64 posted = fromOffer(true, itemOf(true));
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {posted}));
    const qint64 stopped = fromOffer(true, itemOf(true));
    {
        std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, stopped, &error);
        ASSERT_TRUE(v) << error.toStdString();
        v->lines[0].batchNo = QStringLiteral("B7");
        ASSERT_TRUE(SaleInvoice::save(mDb, *v, context(), std::nullopt, &error))
            << error.toStdString();
        ASSERT_EQ(AwaitingBatches::awaits(mDb, stopped), true);
    }
    bringIn(itemOf(true), QStringLiteral("B7"));

    ASSERT_TRUE(mDb.exec(QStringLiteral("DROP TABLE WaitingDocuments")));
    Transaction upgrading(mDb);
    ASSERT_TRUE(Schema::upgrade(mDb.database(), &error)) << error.toStdString();
    ASSERT_TRUE(upgrading.commit(&error)) << error.toStdString();
    QStringList waiting;
    for (const Made &m : made)
        if (m.waits)
            waiting << QString::number(m.tranNo);
    EXPECT_EQ(TestData::rowsOf(mDb, QStringLiteral("SELECT TranNo FROM WaitingDocuments "
                                                   "ORDER BY TranNo")),
              waiting);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, made[0].tranNo), true);
    EXPECT_EQ(AwaitingBatches::awaits(mDb, made[1].tranNo), true);
    for (const Made &m : made) {
        SCOPED_TRACE(m.name);
        if (!m.waits)
            expectStoredAsItsPostBoxShows(m.tranNo);
    }
    SCOPED_TRACE("lines stopped waiting");
    expectStoredAsItsPostBoxShows(stopped);
}

} // namespace
} // namespace meridex

#include "settlementsfixture.h"

#include "documents/challans/challan.h"
#include "documents/common/returnnote.h"
#include "documents/common/tradingchecks.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/notes/notedocument.h"
#include "documents/production/production.h"
#include "documents/stock/stockdocument.h"
#include "base/accounttypes.h"

#include <functional>

namespace meridex {
namespace {

// The Widget came into the year in batch AS-2612 (opening stock) and was sold from it; the
// Gadget came in batch KE-2612 on a purchase bill.
class KnownBatchLines : public SettlementsFixture
{
protected:
    void SetUp() override
    {
        SettlementsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        addRow("StockFlow",
               {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
               {openingDocument(), 1, "MED010001", "AS-2612", "2027-12-31", 190.0, 1});
        mInvoice = invoice(DocKind::SalesTaxInvoice, 1, Customer, 5, 10);
        mInvoice.lines[0].batchNo = QStringLiteral("AS-2612");
        ASSERT_GT(save(mInvoice), 0);
        mBill = bill(DocKind::PurchaseTaxBill, 1, Vendor, QStringLiteral("VI-1"), 200, 10);
        mBill.lines[0].batchNo = QStringLiteral("KE-2612");
        ASSERT_GT(save(mBill), 0);
    }

    // A line of quantity at rate in the batch typed ("" for none).
    static TradingLine line(const char *code, const QString &batch, double quantity = 2,
                            double rate = 10)
    {
        TradingLine line = item(QString::fromLatin1(code), quantity, rate);
        line.batchNo = batch.isEmpty() ? QVariant() : QVariant(batch);
        return line;
    }
    static double gross(const QList<TradingLine> &lines)
    {
        double total = 0;
        for (const TradingLine &l : lines)
            total += l.amounts.grossAmt.value_or(0);
        return total;
    }

    SaveCheck invoiceCheck(int kind, const QList<TradingLine> &lines)
    {
        SaleInvoice::Values v = invoice(kind, 2, Customer, 1, 10);
        v.lines = lines;
        return check(v);
    }
    SaveCheck returnCheck(TradeSide side, const QList<TradingLine> &lines)
    {
        ReturnNote::Values v;
        v.side = side;
        v.docNo = 1;
        v.date = day(12);
        v.locationId = 1;
        v.posted = true;
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.returnedNo = QStringLiteral("1");
        v.returnedDate = day(10);
        v.vendorInvoiceNo = QStringLiteral("VI-1");
        v.partyCode = side == TradeSide::Sale ? Customer : Vendor;
        v.partyName = QStringLiteral("Party");
        v.lines = lines;
        ReturnNote::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
        in.locationValid = true;
        return ReturnNote::check(mDb, v, in);
    }
    // A delivery of the lines whose kind the company's setting makes move stock.
    SaveCheck deliveryCheck(int kind, const QList<TradingLine> &lines)
    {
        DeliveryDocument::Values v;
        v.docNo = 1;
        v.date = day(12);
        v.partyCode = QString::number(kind == GatePassIn::Kind ? Vendor : Customer);
        v.partyName = QStringLiteral("Party");
        v.locationId = 1;
        v.lines = lines;
        DeliveryDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
        in.locationValid = true;
        in.movesStock = true;
        return kind == GatePassIn::Kind ? GatePassIn::check(mDb, v, in)
                                        : Challan::check(*Challan::kindOf(kind), mDb, v, in);
    }
    SaveCheck stockCheck(const StockDocument::Kind &kind, const QList<TradingLine> &lines)
    {
        StockDocument::Values v;
        v.header.docNo = 1;
        v.header.tranDate = day(12);
        v.header.posted = true;
        v.locationFrom = 1;
        v.locationTo = kind.transfer ? OtherLocation : 1;
        v.lines = lines;
        StockDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
        in.locationValid = in.locationToValid = true;
        return StockDocument::check(kind, mDb, v, in);
    }
    SaveCheck noteCheck(const NoteDocument::Kind &kind, const QList<TradingLine> &lines)
    {
        NoteDocument::Values v;
        v.header.docNo = 1;
        v.header.tranDate = day(12);
        v.header.posted = true;
        v.locationId = 1;
        v.debitCode = SystemAccount::InventoryAdjusted;
        v.debitName = QStringLiteral("Cost of Inventory Adjusted");
        v.creditCode = SystemAccount::ClosingInventory;
        v.creditName = QStringLiteral("Closing Inventory");
        v.lines = lines;
        NoteDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
        in.locationValid = true;
        return NoteDocument::check(kind, mDb, v, in);
    }
    // The lines as the components (the product a Gadget of their value) or as the products (of a
    // component of the Widget in its batch).
    SaveCheck productionCheck(const QList<TradingLine> &lines, bool asComponents)
    {
        Production::Values v;
        v.header.docNo = 1;
        v.header.tranDate = day(12);
        v.header.posted = true;
        v.locationFrom = 1;
        v.locationTo = OtherLocation;
        v.input = {SystemAccount::Purchases, QStringLiteral("Purchases")};
        v.output = {SystemAccount::GoodsManufactured, QStringLiteral("Goods Manufactured")};
        const QList<TradingLine> other = {
            line(asComponents ? "MED010002" : "MED010001",
                 asComponents ? QStringLiteral("NEW-1") : QStringLiteral("AS-2612"), 1,
                 gross(lines)),
            TradingLine()};
        v.components = asComponents ? lines : other;
        v.products = asComponents ? other : lines;
        Production::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 1);
        in.locationFromValid = in.locationToValid = in.inputValid = in.outputValid = true;
        return Production::check(mDb, v, in);
    }

    SaleInvoice::Values mInvoice;
    PurchaseBill::Values mBill;
};

// Every kind whose lines take goods out or return them refuses a line whose batch its item has
// not had in the company and year, typed mistyped or left blank, naming the line and focusing
// it; the kinds that bring goods in take a new batch.
TEST_F(KnownBatchLines, LinesThatTakeGoodsOutOrReturnThemCarryABatchTheItemHasHad)
{
    struct Kind
    {
        const char *name;
        std::function<SaveCheck(const QList<TradingLine> &)> check;
        bool takesNewBatches;
    };
    using Lines = const QList<TradingLine> &;
    const Kind kinds[] = {
        {"sales tax invoice", [this](Lines l) { return invoiceCheck(DocKind::SalesTaxInvoice, l); },
         false},
        {"sale invoice", [this](Lines l) { return invoiceCheck(DocKind::SaleInvoice, l); }, false},
        {"sale return", [this](Lines l) { return returnCheck(TradeSide::Sale, l); }, false},
        {"purchase return", [this](Lines l) { return returnCheck(TradeSide::Purchase, l); }, false},
        {"stock reduction", [this](Lines l) { return stockCheck(StockDocument::reduction(), l); },
         false},
        {"stock transfer", [this](Lines l) { return stockCheck(StockDocument::transfer(), l); },
         false},
        {"material issue", [this](Lines l) { return noteCheck(NoteDocument::materialIssue(), l); },
         false},
        {"production components", [this](Lines l) { return productionCheck(l, true); }, false},
        {"delivery challan", [this](Lines l) { return deliveryCheck(DocKind::DeliveryChallan, l); },
         false},
        {"outward gate pass",
         [this](Lines l) { return deliveryCheck(DocKind::OutwardGatePass, l); }, false},
        {"inward gate pass", [this](Lines l) { return deliveryCheck(GatePassIn::Kind, l); }, true},
        {"purchase bill",
         [this](Lines l) {
             PurchaseBill::Values v =
                 bill(DocKind::PurchaseTaxBill, 2, Vendor, QStringLiteral("VI-2"), 1, 10);
             v.lines = l;
             return check(v);
         },
         true},
        {"stock addition", [this](Lines l) { return stockCheck(StockDocument::addition(), l); },
         true},
        {"production note",
         [this](Lines l) { return noteCheck(NoteDocument::productionNote(), l); }, true},
        {"production output", [this](Lines l) { return productionCheck(l, false); }, true},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Known batches in any letter case, of both items.
        SaveCheck checked =
            kind.check({line("MED010001", QStringLiteral("as-2612")),
                        line("MED010002", QStringLiteral("KE-2612")), TradingLine()});
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();

        // "AS2612" typed for AS-2612 on the second line.
        checked = kind.check({line("MED010001", QStringLiteral("AS-2612")), TradingLine(),
                              line("MED010001", QStringLiteral("AS2612")), TradingLine()});
        if (kind.takesNewBatches) {
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        } else {
            EXPECT_EQ(checked.refusal,
                      TradingChecks::unknownBatchMessage(3, QStringLiteral("MED010001"),
                                                         QStringLiteral("AS2612")));
            EXPECT_EQ(checked.focusLine, 2);
        }

        // No batch, for an item that has had only numbered ones.
        checked = kind.check({line("MED010002", QString()), TradingLine()});
        if (kind.takesNewBatches) {
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        } else {
            EXPECT_EQ(checked.refusal, TradingChecks::unknownBatchMessage(
                                           1, QStringLiteral("MED010002"), QString()));
            EXPECT_EQ(checked.focusLine, 0);
        }
    }
    EXPECT_EQ(
        TradingChecks::unknownBatchMessage(2, QStringLiteral("MED010002"), QStringLiteral("KE")),
        QStringLiteral("Line 2: item MED010002 has had no batch \"KE\" in this company and "
                       "year. Give one of the batches it has had."));
}

// What passes by the cell cannot save an unknown batch either: a stored invoice edited, a
// purchase return built in the core. (A conversion into a document that takes goods out without
// known batches writes it unposted: convertedbatches_test.cpp.)
TEST_F(KnownBatchLines, SavesThatPassByTheCellAreRefusedToo)
{
    mInvoice.lines[0].batchNo = QStringLiteral("AS2612");
    EXPECT_EQ(check(mInvoice).refusal,
              TradingChecks::unknownBatchMessage(1, QStringLiteral("MED010001"),
                                                 QStringLiteral("AS2612")));

    // "KE" typed for KE-2612 on a return of 10 of the Gadget.
    const SaveCheck returned =
        returnCheck(TradeSide::Purchase, {line("MED010002", QStringLiteral("KE"), 10), {}});
    EXPECT_EQ(returned.refusal, TradingChecks::unknownBatchMessage(1, QStringLiteral("MED010002"),
                                                                   QStringLiteral("KE")));
}

} // namespace
} // namespace meridex

#include "settlementsfixture.h"

#include "admin/yearoperations.h"
#include "documents/common/documentstestdata.h"
#include "documents/challans/challan.h"
#include "documents/common/itemqueries.h"
#include "documents/common/returnnote.h"
#include "documents/common/tradingchecks.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/notes/notedocument.h"
#include "documents/openings/carryforward.h"
#include "documents/production/production.h"
#include "documents/stock/stockdocument.h"
#include "base/accounttypes.h"

#include <functional>
#include <string_view>
#include <vector>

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
        v.tranNo = mLoaded;
        v.cancel = mCancelled;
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
        v.tranNo = mLoaded;
        v.cancel = mCancelled;
        v.lines = lines;
        ReturnNote::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(mLoaded, 1);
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
        v.tranNo = mLoaded;
        v.cancel = mCancelled;
        v.lines = lines;
        DeliveryDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(mLoaded, 1);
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
        v.tranNo = mLoaded;
        v.header.cancel = mCancelled;
        v.lines = lines;
        StockDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(mLoaded, 1);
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
        v.tranNo = mLoaded;
        v.header.cancel = mCancelled;
        v.lines = lines;
        NoteDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(mLoaded, 1);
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
        v.tranNo = mLoaded;
        v.header.cancel = mCancelled;
        Production::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(mLoaded, 1);
        in.locationFromValid = in.locationToValid = in.inputValid = in.outputValid = true;
        return Production::check(mDb, v, in);
    }

    // Every kind whose save checks its lines' batches, by its core check of lines (of a new
    // document, or of the stored one of the kind mLoaded names; saved cancelled with
    // mCancelled): the kinds whose lines take goods out or return them, and those that bring
    // goods in (takesNewBatches), which take a new batch.
    struct Kind
    {
        const char *name;
        int tranType;
        std::function<SaveCheck(const QList<TradingLine> &)> check;
        bool takesNewBatches;
    };
    std::vector<Kind> kinds()
    {
        using Lines = const QList<TradingLine> &;
        return {
            {"sales tax invoice", DocKind::SalesTaxInvoice,
             [this](Lines l) { return invoiceCheck(DocKind::SalesTaxInvoice, l); }, false},
            {"sale invoice", DocKind::SaleInvoice,
             [this](Lines l) { return invoiceCheck(DocKind::SaleInvoice, l); }, false},
            {"sale return", DocKind::SaleReturn,
             [this](Lines l) { return returnCheck(TradeSide::Sale, l); }, false},
            {"purchase return", DocKind::PurchaseReturn,
             [this](Lines l) { return returnCheck(TradeSide::Purchase, l); }, false},
            {"delivery challan", DocKind::DeliveryChallan,
             [this](Lines l) { return deliveryCheck(DocKind::DeliveryChallan, l); }, false},
            {"outward gate pass", DocKind::OutwardGatePass,
             [this](Lines l) { return deliveryCheck(DocKind::OutwardGatePass, l); }, false},
            {"stock reduction", StockDocument::reduction().kind,
             [this](Lines l) { return stockCheck(StockDocument::reduction(), l); }, false},
            {"stock transfer", StockDocument::transfer().kind,
             [this](Lines l) { return stockCheck(StockDocument::transfer(), l); }, false},
            {"material issue", NoteDocument::materialIssue().kind,
             [this](Lines l) { return noteCheck(NoteDocument::materialIssue(), l); }, false},
            {"production components", DocKind::Production,
             [this](Lines l) { return productionCheck(l, true); }, false},
            {"purchase bill", DocKind::PurchaseTaxBill,
             [this](Lines l) {
                 PurchaseBill::Values v =
                     bill(DocKind::PurchaseTaxBill, 2, Vendor, QStringLiteral("VI-2"), 1, 10);
                 v.tranNo = mLoaded;
                 v.cancel = mCancelled;
                 v.lines = l;
                 return check(v);
             },
             true},
            {"inward gate pass", GatePassIn::Kind,
             [this](Lines l) { return deliveryCheck(GatePassIn::Kind, l); }, true},
            {"stock addition", StockDocument::addition().kind,
             [this](Lines l) { return stockCheck(StockDocument::addition(), l); }, true},
            {"production note", NoteDocument::productionNote().kind,
             [this](Lines l) { return noteCheck(NoteDocument::productionNote(), l); }, true},
            {"production output", DocKind::Production,
             [this](Lines l) { return productionCheck(l, false); }, true},
        };
    }
    // The opening stock's save, and every kind's check, cancelled or not, refuse lines (a second
    // line mistyped) with refusal, focusing that line (the production output names no line of
    // its components); then more, where given, weighs the kind further under the same mCancelled.
    void expectRefusedByEveryKind(const QList<TradingLine> &lines, const QString &refusal,
                                  const char *what,
                                  const std::function<void(const Kind &)> &more = {})
    {
        QString error;
        EXPECT_FALSE(OpeningStock::save(mDb, openingDocument(), OtherLocation, lines, &error))
            << what;
        EXPECT_EQ(error, refusal) << what;
        for (const Kind &kind : kinds()) {
            for (const bool cancelled : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + (cancelled ? ", cancelled" : "") + ", "
                             + what);
                mCancelled = cancelled;
                const SaveCheck checked = kind.check(lines);
                EXPECT_EQ(checked.refusal, refusal);
                const bool products = std::string_view(kind.name) == "production output";
                EXPECT_EQ(checked.focusLine, products ? -1 : 1);
                if (more)
                    more(kind);
            }
        }
    }
    // A document of the kind stored cancelled (its header: the number the checks above give,
    // dated as they date it), as its window loads it.
    qint64 storedCancelled(int tranType)
    {
        const bool invoice =
            tranType == DocKind::SalesTaxInvoice || tranType == DocKind::SaleInvoice;
        const bool bill = tranType == DocKind::PurchaseTaxBill;
        qint64 tranNo = 0;
        addRow(
            "Transactions",
            {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel", "InvLedger"},
            {invoice || bill ? 2 : 1, tranType,
             day(invoice || bill ? 10 : 12).toString(Qt::ISODate), Year, Company, 1, 1, 0},
            &tranNo);
        return tranNo;
    }
    // The refusal of the line at row of lines (a line's number counts from 1).
    static QString refusalOf(const QList<TradingLine> &lines, int row)
    {
        const TradingLine &l = lines.at(row);
        return TradingChecks::unknownBatchMessage(row + 1, l.itemCode.toString(),
                                                  l.itemName.toString(), l.batchNo.toString());
    }

    SaleInvoice::Values mInvoice;
    PurchaseBill::Values mBill;
    std::optional<qint64> mLoaded; // the checks' document: a stored one, or a new one
    bool mCancelled = false;       // the checks' document is saved cancelled
};

// Every kind whose lines take goods out or return them refuses a line whose batch its item has
// not had in the company, typed mistyped or left blank, naming the line and focusing its batch
// cell; the kinds that bring goods in take a new batch.
TEST_F(KnownBatchLines, LinesThatTakeGoodsOutOrReturnThemCarryABatchTheItemHasHad)
{
    for (const Kind &kind : kinds()) {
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
            EXPECT_EQ(checked.refusal, TradingChecks::unknownBatchMessage(
                                           3, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                                           QStringLiteral("AS2612")));
            EXPECT_EQ(checked.focusLine, 2);
            EXPECT_EQ(checked.focusField, QStringLiteral("BatchNo"));
        }

        // No batch, for an item that has had only numbered ones.
        checked = kind.check({line("MED010002", QString()), TradingLine()});
        if (kind.takesNewBatches) {
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        } else {
            EXPECT_EQ(checked.refusal,
                      TradingChecks::unknownBatchMessage(1, QStringLiteral("MED010002"),
                                                         QStringLiteral("Gadget"), QString()));
            EXPECT_EQ(checked.focusLine, 0);
            EXPECT_EQ(checked.focusField, QStringLiteral("BatchNo"));
        }
    }
    EXPECT_EQ(TradingChecks::unknownBatchMessage(2, QStringLiteral("MED010002"),
                                                 QStringLiteral("Gadget"), QStringLiteral("KE")),
              QStringLiteral("Line 2: item MED010002 (Gadget) has had no batch \"KE\" in this "
                             "company. Give one of the batches it has had."));
    EXPECT_EQ(
        TradingChecks::unknownBatchMessage(1, QStringLiteral("MED010002"), QString(), QString()),
        QStringLiteral("Line 1: item MED010002 is kept in batches. Give one of the "
                       "batches it has had."))
        << "a line without a description names the code alone";
}

// What passes by the cell cannot save an unknown batch either: a stored invoice edited, a
// purchase return built in the core. (A conversion into a document that takes goods out without
// known batches writes it unposted: convertedbatches_test.cpp.)
TEST_F(KnownBatchLines, SavesThatPassByTheCellAreRefusedToo)
{
    mInvoice.lines[0].batchNo = QStringLiteral("AS2612");
    EXPECT_EQ(check(mInvoice).refusal, refusalOf(mInvoice.lines, 0));

    // "KE" typed for KE-2612 on a return of 10 of the Gadget.
    const QList<TradingLine> typo = {line("MED010002", QStringLiteral("KE"), 10), {}};
    EXPECT_EQ(returnCheck(TradeSide::Purchase, typo).refusal, refusalOf(typo, 0));
}

// A document saved cancelled moves nothing: the lines of a kind that takes goods out or returns
// them are not weighed against the batches their items have had, so it saves with a mistyped
// batch or none. Saved uncancelled the same lines are refused, and so are they when a stored
// cancelled document is saved with its mark cleared.
TEST_F(KnownBatchLines, ADocumentSavedCancelledIsNotWeighedForItsBatches)
{
    const QList<TradingLine> lines = {line("MED010001", QStringLiteral("AS2612")),
                                      line("MED010002", QString()), TradingLine()};
    for (const Kind &kind : kinds()) {
        if (kind.takesNewBatches)
            continue;
        SCOPED_TRACE(kind.name);
        mLoaded.reset();
        mCancelled = true;
        SaveCheck checked = kind.check(lines);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        mCancelled = false;
        EXPECT_EQ(kind.check(lines).refusal, refusalOf(lines, 0));

        mLoaded = storedCancelled(kind.tranType);
        checked = kind.check(lines);
        EXPECT_EQ(checked.refusal, refusalOf(lines, 0)) << "un-cancelled";
        EXPECT_EQ(checked.focusLine, 0);
        EXPECT_EQ(checked.focusField, QStringLiteral("BatchNo"));
        mCancelled = true;
        checked = kind.check(lines);
        EXPECT_FALSE(checked.refused()) << "kept cancelled: " << checked.refusal.toStdString();
    }
}

// A new batch number holding a control character, or one that does not show as itself (a
// format character, a line or paragraph separator, a space other than the plain one, a
// default-ignorable character, the braille blank), or beginning or ending with a space, is
// refused by the check of every kind, of goods going out or coming in, cancelled or not, naming
// its line, and by the opening stock's save: saved, it would be a batch of its own beside the
// one it reads as.
TEST_F(KnownBatchLines, ABatchWithAControlOrInvisibleCharacterIsRefusedByEveryKind)
{
    std::vector<std::pair<std::string, QString>> typed;
    for (const TestData::UnshownCharacter &c : TestData::unshownCharacters())
        typed.emplace_back(c.name, QStringLiteral("AS-2613") + c.text);
    typed.emplace_back("a space after it", QStringLiteral("AS-2613 "));
    typed.emplace_back("a space before it", QStringLiteral(" AS-2613"));
    for (const auto &[name, batch] : typed) {
        const QList<TradingLine> lines = {line("MED010001", QStringLiteral("AS-2612")),
                                          line("MED010001", batch), TradingLine()};
        const QString refusal = TradingChecks::batchTextMessage(2, QStringLiteral("MED010001"),
                                                                QStringLiteral("Widget"), batch);
        QString error;
        EXPECT_FALSE(OpeningStock::save(mDb, openingDocument(), 1, lines, &error)) << name;
        EXPECT_EQ(error, refusal) << name;
        for (const Kind &kind : kinds()) {
            for (const bool cancelled : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + (cancelled ? ", cancelled" : "") + ", "
                             + name);
                mCancelled = cancelled;
                const SaveCheck checked = kind.check(lines);
                EXPECT_EQ(checked.refusal, refusal);
                // The products' grid is not the one a refused line is looked for in.
                const bool products = std::string_view(kind.name) == "production output";
                EXPECT_EQ(checked.focusLine, products ? -1 : 1);
            }
        }
    }
    EXPECT_EQ(
        TradingChecks::batchTextMessage(2, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                                        QStringLiteral("AS-2612\u00A0")),
        QStringLiteral("Line 2: the batch number of item MED010001 (Widget) holds a control or "
                       "invisible character (a tab, a line break, a space other than the plain "
                       "space, or a character that does not show). Give it without one."));
    EXPECT_EQ(
        TradingChecks::batchTextMessage(2, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                                        QStringLiteral("AS-2612 ")),
        QStringLiteral("Line 2: the batch number of item MED010001 (Widget) begins or ends with a "
                       "space. Give it without one."));
}

// Goods that came in under a batch stored before such texts were refused (a no-break space
// pasted from a spreadsheet after AS-2612, a zero-width space inside a batch of the Gadget's and
// a space after it) still go out: the text that names exactly a batch the item has had, in any
// letter case, passes the check of every kind, cancelled or not, the opening stock's save, and
// the bill that brought it in saved again. A new batch text stays refused: the same text for an
// item that has not had it, or another invisible character, which reads as the Gadget's batches
// and names the plain one.
TEST_F(KnownBatchLines, ABatchTheItemHasHadPassesWhateverItsCharacters)
{
    const QString widgetBatch = QStringLiteral("AS-2612\u00A0");
    const QString gadgetBatch = QStringLiteral("KE-\u200B2612 ");
    addRow("StockFlow",
           {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
           {openingDocument(), 2, "MED010001", widgetBatch, "2027-12-31", 20.0, 1});
    PurchaseBill::Values old =
        bill(DocKind::PurchaseTaxBill, 3, Vendor, QStringLiteral("VI-3"), 30, 10);
    old.lines[0].batchNo = gadgetBatch;
    QString error;
    const std::optional<SavedDocument> stored = PurchaseBill::save(mDb, old, context(), &error);
    ASSERT_TRUE(stored) << error.toStdString();
    old.tranNo = stored->tranNo;

    const SaveCheck again = check(old);
    EXPECT_FALSE(again.refused()) << "the bill that brought it in: " << again.refusal.toStdString();
    EXPECT_TRUE(PurchaseBill::save(mDb, old, context(), &error)) << error.toStdString();
    EXPECT_TRUE(OpeningStock::save(mDb, openingDocument(), OtherLocation,
                                   {line("MED010001", widgetBatch), TradingLine()}, &error))
        << error.toStdString();

    const QList<TradingLine> had = {line("MED010001", QStringLiteral("as-2612\u00A0")),
                                    line("MED010002", gadgetBatch), TradingLine()};
    for (const Kind &kind : kinds()) {
        for (const bool cancelled : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (cancelled ? ", cancelled" : ""));
            mCancelled = cancelled;
            const SaveCheck checked = kind.check(had);
            EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
            const QList<TradingLine> refused = {line("MED010001", gadgetBatch), TradingLine()};
            EXPECT_EQ(kind.check(refused).refusal,
                      TradingChecks::batchTextMessage(1, QStringLiteral("MED010001"),
                                                      QStringLiteral("Widget"), gadgetBatch));
            // Another invisible character reads as the Gadget's batches, the plain one named.
            const QString other = QStringLiteral("KE-\u200C2612 ");
            EXPECT_EQ(kind.check({line("MED010002", other), TradingLine()}).refusal,
                      TradingChecks::lookAlikeBatchMessage(1, QStringLiteral("MED010002"),
                                                           QStringLiteral("Gadget"), other,
                                                           QStringLiteral("KE-2612")));
        }
    }
}

// A batch stored before such texts were refused, with a character that does not show, a space
// at an end or a blank other than the plain space inside, reads as a plain text: that text typed
// new on a line of any kind, cancelled or not, or into the opening stock, would make a second
// batch that shows as the first. So does an accent typed composed with its letter beside one
// stored apart from it, or the reverse, and a sign that is a letter in another form (the Kelvin
// sign for K). It is refused, in any letter case, naming the batch as it
// is stored; the stored text itself passes, and so does a text the item has had as typed beside
// the look-alike, the same text for an item that has not had the look-alike, and another batch.
TEST_F(KnownBatchLines, ANewBatchThatReadsAsOneTheItemHasHadIsRefusedNamingIt)
{
    struct Case
    {
        const char *what;
        QString stored;
        QString typed;
    };
    const Case cases[] = {
        {"a combining grapheme joiner after it", QStringLiteral("LK\u034F"), QStringLiteral("LK")},
        {"in other letters", QStringLiteral("LK\u034F"), QStringLiteral("lk")},
        {"a space before it", QStringLiteral(" MX-1"), QStringLiteral("MX-1")},
        {"a zero-width space inside, a no-break space after it", QStringLiteral("Z-\u200B9\u00A0"),
         QStringLiteral("z-9")},
        {"a soft hyphen and a tab at its start", QStringLiteral("\t\u00ADQ7"),
         QStringLiteral("Q7")},
        {"a no-break space inside", QStringLiteral("N\u00A0B"), QStringLiteral("N B")},
        {"an ideographic space inside", QStringLiteral("I\u3000D"), QStringLiteral("i d")},
        {"a braille blank inside", QStringLiteral("BR\u2800-1"), QStringLiteral("BR -1")},
        {"a tab inside", QStringLiteral("T\tB"), QStringLiteral("T B")},
        {"U+0085 inside", QStringLiteral("NX\u0085-1"), QStringLiteral("NX -1")},
        {"an accent apart from its letter", QStringLiteral("LOT-E\u0301-1"),
         QStringLiteral("LOT-\u00C9-1")},
        {"an accent composed with its letter", QStringLiteral("LOT-\u00C9-2"),
         QStringLiteral("LOT-E\u0301-2")},
        {"a plain batch, a Kelvin sign typed for its K", QStringLiteral("KV-1"),
         QStringLiteral("\u212AV-1")},
    };
    int serial = 10;
    for (const Case &c : cases)
        addRow("StockFlow",
               {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
               {openingDocument(), serial++, "MED010001", c.stored, "2027-12-31", 20.0, 1});
    for (const Case &c : cases) {
        const QList<TradingLine> lines = {line("MED010001", QStringLiteral("AS-2612")),
                                          line("MED010001", c.typed), TradingLine()};
        const QString refusal = TradingChecks::lookAlikeBatchMessage(
            2, QStringLiteral("MED010001"), QStringLiteral("Widget"), c.typed, c.stored);
        expectRefusedByEveryKind(lines, refusal, c.what, [&](const Kind &kind) {
            SaveCheck checked = kind.check({line("MED010001", c.stored.toUpper()), TradingLine()});
            EXPECT_FALSE(checked.refused()) << "as stored: " << checked.refusal.toStdString();
            if (!kind.takesNewBatches)
                return;
            for (const auto &[item, batch] :
                 {std::pair{"MED010002", c.typed},
                  std::pair{"MED010001", QString(c.typed + QStringLiteral("-2"))}}) {
                checked = kind.check({line(item, batch), TradingLine()});
                EXPECT_FALSE(checked.refused()) << item << ": " << checked.refusal.toStdString();
            }
        });
    }
    addRow("StockFlow",
           {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
           {openingDocument(), serial, "MED010001", "lk", "2027-12-31", 5.0, 1});
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const SaveCheck checked = kind.check({line("MED010001", QStringLiteral("LK")), {}});
        EXPECT_FALSE(checked.refused()) << "had as typed: " << checked.refusal.toStdString();
    }

    EXPECT_EQ(TradingChecks::lookAlikeBatchMessage(2, QStringLiteral("MED010001"),
                                                   QStringLiteral("Widget"), QStringLiteral("LK"),
                                                   QStringLiteral("LK\u034F")),
              QStringLiteral("Line 2: batch \"LK\" of item MED010001 (Widget) is not the batch "
                             "\"LK\" + U+034F it has had in this company, though it reads the "
                             "same: the two differ in characters that do not show. Give that "
                             "batch as it is stored, or another."));
    EXPECT_EQ(TradingChecks::lookAlikeBatchMessage(
                  2, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                  QStringLiteral("LOT-E\u0301-2"), QStringLiteral("LOT-\u00C9-2")),
              QStringLiteral("Line 2: batch \"LOT-E\" + U+0301 + \"-2\" of item MED010001 (Widget) "
                             "is not the batch \"LOT-\u00C9-2\" it has had in this company, though "
                             "it reads the same: the two differ in the form of a letter or its "
                             "accent. Give that batch as it is stored, or another."));
}

// A text refused for a hidden character names the batch the item has had that it reads as, with
// one such character more (beside the plain AS-2612, a space at an end beside the Gadget's
// KE-2612) or one less (beside LK stored with two combining grapheme joiners), or another blank
// inside: the check of every kind, cancelled or not, and the opening stock's save refuse it with
// the look-alikes' words, the line's text named by its code points. A plain batch that another
// item has had is no look-alike.
TEST_F(KnownBatchLines, ATextWithAHiddenCharacterMoreOrLessNamesTheBatchItReadsAs)
{
    addRow("StockFlow",
           {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
           {openingDocument(), 10, "MED010001", QStringLiteral("LK\u034F\u034F"), "2027-12-31",
            20.0, 1});
    addRow("StockFlow",
           {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
           {openingDocument(), 11, "MED010001", QStringLiteral("N\u00A0B"), "2027-12-31", 20.0, 1});
    struct Case
    {
        const char *what;
        const char *item;
        QString typed;
        QString stored; // empty: refused as a text a new batch may not take
    };
    const Case cases[] = {
        {"one more", "MED010001", QStringLiteral("AS-2612\u200B"), QStringLiteral("AS-2612")},
        {"one more, in other letters", "MED010001", QStringLiteral("as-2612\u00A0"),
         QStringLiteral("AS-2612")},
        {"a space at an end more", "MED010002", QStringLiteral(" KE-2612"),
         QStringLiteral("KE-2612")},
        {"one less", "MED010001", QStringLiteral("LK\u034F"), QStringLiteral("LK\u034F\u034F")},
        {"another blank inside", "MED010001", QStringLiteral("N\u3000B"),
         QStringLiteral("N\u00A0B")},
        {"another item's batch", "MED010002", QStringLiteral("AS-2612\u200B"), QString()},
    };
    for (const Case &c : cases) {
        const QList<TradingLine> lines = {line("MED010002", QStringLiteral("KE-2612")),
                                          line(c.item, c.typed), TradingLine()};
        const QString name = lines[1].itemName.toString();
        const QString refusal =
            c.stored.isEmpty()
                ? TradingChecks::batchTextMessage(2, QString::fromLatin1(c.item), name, c.typed)
                : TradingChecks::lookAlikeBatchMessage(2, QString::fromLatin1(c.item), name,
                                                       c.typed, c.stored);
        expectRefusedByEveryKind(lines, refusal, c.what);
    }
    EXPECT_EQ(TradingChecks::lookAlikeBatchMessage(
                  2, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                  QStringLiteral("AS-2612\u200B"), QStringLiteral("AS-2612")),
              QStringLiteral("Line 2: batch \"AS-2612\" + U+200B of item MED010001 (Widget) is "
                             "not the batch \"AS-2612\" it has had in this company, though it "
                             "reads the same: the two differ in characters that do not show. Give "
                             "that batch as it is stored, or another."));
}

// The last look-alikes: a run of blanks beside one blank (plain spaces too, and two no-break
// spaces beside one), letters beyond ASCII in another case, a Hangul filler, which shows as a
// blank, beside a space. Each pair is weighed both ways, one text stored for an item and the
// other typed, by the check of every kind, cancelled or not, and the opening stock's save: the
// typed text is refused, naming the stored batch in words that say how the two differ.
TEST_F(KnownBatchLines, BlanksLetterCaseAndFillersReadAsTheBatchTheyShowAs)
{
    struct Case
    {
        const char *what;
        QString one;
        QString other;
        const char *words;
    };
    const Case cases[] = {
        {"two spaces inside beside one", QStringLiteral("N B"), QStringLiteral("N  B"),
         "in the number of blanks inside"},
        {"two no-break spaces beside one", QStringLiteral("N\u00A0B"),
         QStringLiteral("N\u00A0\u00A0B"), "in the number of blanks inside"},
        {"two no-break spaces beside a space", QStringLiteral("R-1 A"),
         QStringLiteral("R-1\u00A0\u00A0A"),
         "in the kind of a blank inside and in the number of blanks inside"},
        {"letters beyond ASCII in another case", QStringLiteral("lot-\u00E9"),
         QStringLiteral("LOT-\u00C9"), "in letter case"},
        {"a Hangul filler for a space", QStringLiteral("H 7"),
         QStringLiteral("H\u3164"
                        "7"),
         "in the kind of a blank inside"},
        {"a halfwidth Hangul filler for a space", QStringLiteral("F 7"),
         QStringLiteral("F\uFFA0"
                        "7"),
         "in the kind of a blank inside"},
    };
    int serial = 10;
    int items = 0;
    for (const Case &c : cases) {
        for (const bool reverse : {false, true}) {
            const QString code = QStringLiteral("MED02%1").arg(++items, 4, 10, QLatin1Char('0'));
            const QString stored = reverse ? c.other : c.one;
            const QString typed = reverse ? c.one : c.other;
            addRow("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
                   {code, "Gadget", "Pcs", 0, "MED", "MED01"});
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
                   {openingDocument(), serial++, code, stored, "2027-12-31", 20.0, 1});
            const QByteArray item = code.toLatin1();
            const QList<TradingLine> lines = {line("MED010001", QStringLiteral("AS-2612")),
                                              line(item.constData(), typed), TradingLine()};
            const QString refusal = TradingChecks::lookAlikeBatchMessage(
                2, code, QStringLiteral("Gadget"), typed, stored);
            EXPECT_TRUE(refusal.contains(QStringLiteral("the two differ ")
                                         + QString::fromUtf8(c.words) + QStringLiteral(". Give")))
                << c.what << ": " << refusal.toStdString();
            const std::string what = std::string(c.what) + (reverse ? ", the other way" : "");
            expectRefusedByEveryKind(lines, refusal, what.c_str(), [&](const Kind &kind) {
                const SaveCheck checked = kind.check({line(item.constData(), stored), {}});
                EXPECT_FALSE(checked.refused()) << "as stored: " << checked.refusal.toStdString();
            });
        }
    }
    EXPECT_EQ(TradingChecks::lookAlikeBatchMessage(2, QStringLiteral("MED010001"),
                                                   QStringLiteral("Widget"), QStringLiteral("N  B"),
                                                   QStringLiteral("N B")),
              QStringLiteral("Line 2: batch \"N\" + U+0020 + U+0020 + \"B\" of item MED010001 "
                             "(Widget) is not the batch \"N B\" it has had in this company, "
                             "though it reads the same: the two differ in the number of blanks "
                             "inside. Give that batch as it is stored, or another."));
}

// The look-up asks about the whole text a save would store: "AS-2612" followed by a NUL is not
// the AS-2612 the Widget has had, asked alone or in one read beside it; nor is a NUL inside an
// item code or a batch read as the text before it.
TEST_F(KnownBatchLines, TheLookUpAsksAboutTheWholeText)
{
    const QChar nul(u'\0');
    const QString widget = QStringLiteral("MED010001");
    const QString batch = QStringLiteral("AS-2612");
    KnownBatches alone(mDb, scope());
    EXPECT_EQ(alone.has(widget, batch + nul), std::optional<bool>(false));
    KnownBatches together(mDb, scope());
    QString error;
    ASSERT_TRUE(together.readAll({{widget, batch + nul},
                                  {widget, batch},
                                  {widget, QStringLiteral("AS-26") + nul + QStringLiteral("12")},
                                  {widget + nul, batch}},
                                 &error))
        << error.toStdString();
    EXPECT_EQ(together.has(widget, batch + nul), std::optional<bool>(false));
    EXPECT_EQ(together.has(widget, batch), std::optional<bool>(true));
    EXPECT_EQ(together.has(widget, QStringLiteral("AS-26") + nul + QStringLiteral("12")),
              std::optional<bool>(false));
    EXPECT_EQ(together.has(widget + nul, batch), std::optional<bool>(false));
}

// The years around the signed-in one (1): two years before it (2), the year before it (3),
// whose stock is carried into year 1, and the year after it (4). In year 2 the Widget came in
// and sold out in batch OLD-1, the Gizmo came in in batch G-1 only and the Gadget came in
// without a batch; in year 3 the Widget came in and sold out in batch SOLD-1, carried into year 1
// as a line of 0; year 1's opening stock holds ZERO-1 as a line of 0, typed, and ÄS-9, and its
// "Import Items" every item at 0 without a batch (at the shop); company 2 had CO2-1 in years 1
// and 3, and year 4 LATER-1.
class BatchesAcrossYears : public KnownBatchLines
{
protected:
    static constexpr int TwoYearsAgo = 2;
    static constexpr int LastYear = 3;
    static constexpr int NextYear = 4;

    void SetUp() override
    {
        KnownBatchLines::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        addRow("StockLevel3",
               {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate",
                "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
               {"MED010003", "Gizmo", "Pcs", 5.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        for (const auto &[fyid, from] :
             {std::pair{TwoYearsAgo, -2}, std::pair{LastYear, -1}, std::pair{NextYear, 1}}) {
            QString error;
            ASSERT_TRUE(YearOperations::addYear(
                mDb, {fyid, mStart.addYears(from), mStart.addYears(from + 1).addDays(-1)}, 1,
                QDateTime(mStart, QTime(9, 0)), &error))
                << error.toStdString();
        }
        moved(TwoYearsAgo, 1, "MED010001", "OLD-1", 10, 10);
        moved(TwoYearsAgo, 1, "MED010003", "G-1", 5, 0);
        moved(TwoYearsAgo, 1, "MED010002", "", 5, 0);
        moved(LastYear, 1, "MED010001", "SOLD-1", 20, 20);
        moved(LastYear, 2, "MED010001", "CO2-1", 20, 0);
        moved(Year, 2, "MED010001", "CO2-1", 20, 0);
        moved(NextYear, 1, "MED010001", "LATER-1", 20, 0);
        QString error;
        ASSERT_TRUE(CarryForward::stock(mDb, LastYear, {openingDocument(), scope()}, &error))
            << error.toStdString();
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND "
                                       "BatchNo = 'SOLD-1' AND IFNULL(StockIn, 0) = 0"),
                        {openingDocument()}),
                  1)
            << "the sold-out batch is carried as a line of 0";
        for (const auto &[batch, quantity] : {std::pair{"ZERO-1", 0.0}, std::pair{"ÄS-9", 5.0}})
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", "StockIn", "LocationID"},
                   {openingDocument(), 9, "MED010001", QString::fromUtf8(batch), quantity, 1});
        importOpeningStockAtZero(OtherLocation);
    }

    // A purchase bill of the year and company bringing in the item's batch, and a sale invoice
    // taking out of it (none when out is 0).
    void moved(int fyid, int company, const char *item, const char *batch, double in, double out)
    {
        const QDate date = mStart.addYears(fyid == Year       ? 0
                                           : fyid == NextYear ? 1
                                                              : -1)
                               .addDays(fyid == TwoYearsAgo ? -200 : 30);
        for (const auto &[kind, quantity] :
             {std::pair{DocKind::PurchaseTaxBill, in}, std::pair{DocKind::SalesTaxInvoice, out}}) {
            if (quantity == 0)
                continue;
            qint64 tranNo = 0;
            addRow("Transactions",
                   {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel",
                    "InvLedger"},
                   {90 + fyid, kind, date.toString(Qt::ISODate), fyid, company, 1, 0, 0}, &tranNo);
            const bool bringsIn = kind == DocKind::PurchaseTaxBill;
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", bringsIn ? "StockIn" : "StockOut",
                    "LocationID"},
                   {tranNo, 1, item, batch, quantity, 1});
        }
    }

    static TradingLine had(const char *code, const char *batch)
    {
        TradingLine l = line(code, QString::fromUtf8(batch));
        if (l.itemCode.toString() == u"MED010003")
            l.itemName = QStringLiteral("Gizmo");
        return l;
    }
};

// A batch the item has had is one counted lines of the company brought in, this year or in any
// year that starts before it, the opening stock's lines that name it of any quantity among them:
// the batch sold out last year and carried as a line of 0, one had two years ago and never
// carried, one typed into the opening stock as 0; no batch where stock came in above 0 without
// one. A batch another company had, one first had in a later year, one never had, and no batch
// for an item that only ever came in numbered ones (its opening line of 0 without a batch brings
// none in) are refused, in every kind that checks its lines' batches. Letters beyond ASCII keep
// their case, as the file compares them: "äs-9" is not the "ÄS-9" asked a line before, and is
// refused as a text that reads as it.
TEST_F(BatchesAcrossYears, ABatchHadInAnEarlierYearOfTheCompanyIsHad)
{
    struct Case
    {
        const char *what;
        QList<TradingLine> lines;
        int refusedRow;                // -1: passes
        const char *readsAs = nullptr; // the refused line reads as this batch the item has had
    };
    const Case cases[] = {
        {"sold out last year, carried as 0", {had("MED010001", "SOLD-1"), {}}, -1},
        {"sold out two years ago, not carried", {had("MED010001", "old-1"), {}}, -1},
        {"typed into the opening stock as 0", {had("MED010001", "ZERO-1"), {}}, -1},
        {"came in two years ago only", {had("MED010003", "G-1"), {}}, -1},
        {"had by another company", {had("MED010001", "CO2-1"), {}}, 0},
        {"first had in a later year", {had("MED010001", "LATER-1"), {}}, 0},
        {"never had", {had("MED010001", "B1"), had("MED010001", "NEW-9"), {}}, 1},
        {"no batch, the item came in only in numbered ones and was imported at 0",
         {had("MED010003", ""), {}},
         0},
        {"no batch, the item came in without one two years ago", {had("MED010002", ""), {}}, -1},
        {"letters beyond ASCII keep their case",
         {had("MED010001", "ÄS-9"), had("MED010001", "Äs-9"), had("MED010001", "äs-9"), {}},
         2,
         "ÄS-9"},
    };
    for (const Kind &kind : kinds()) {
        if (kind.takesNewBatches)
            continue;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            const SaveCheck checked = kind.check(c.lines);
            if (c.refusedRow < 0) {
                EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
            } else {
                const TradingLine &refused = c.lines.at(c.refusedRow);
                EXPECT_EQ(checked.refusal,
                          c.readsAs ? TradingChecks::lookAlikeBatchMessage(
                              c.refusedRow + 1, refused.itemCode.toString(),
                              refused.itemName.toString(), refused.batchNo.toString(),
                              QString::fromUtf8(c.readsAs))
                                    : refusalOf(c.lines, c.refusedRow));
                EXPECT_EQ(checked.focusLine, c.refusedRow);
                EXPECT_EQ(checked.focusField, QStringLiteral("BatchNo"));
            }
        }
    }
}

// A look-alike is one of the batches the item has had as the check weighs them: one had two
// years ago with a space before it is named; one another company had and one first had in a
// later year are not, and a new batch of the same reading is taken by the kinds that bring goods
// in. So with a plain batch that a text with a zero-width space more reads as.
TEST_F(BatchesAcrossYears, ALookAlikeIsABatchTheItemHasHad)
{
    moved(TwoYearsAgo, 1, "MED010001", " OLD-7", 10, 10);
    moved(LastYear, 2, "MED010001", "CO2-7\u034F", 20, 0);
    moved(NextYear, 1, "MED010001", "LATER-7\u034F", 20, 0);
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        SaveCheck checked = kind.check({had("MED010001", "OLD-7"), {}});
        EXPECT_EQ(checked.refusal, TradingChecks::lookAlikeBatchMessage(
                                       1, QStringLiteral("MED010001"), QStringLiteral("Widget"),
                                       QStringLiteral("OLD-7"), QStringLiteral(" OLD-7")));
        if (!kind.takesNewBatches)
            continue;
        for (const char *batch : {"CO2-7", "LATER-7"}) {
            checked = kind.check({had("MED010001", batch), {}});
            EXPECT_FALSE(checked.refused()) << batch << ": " << checked.refusal.toStdString();
        }
    }
    // A text with a hidden character more than a plain batch: the same.
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QString old = QStringLiteral("OLD-1\u200B");
        EXPECT_EQ(kind.check({had("MED010001", "OLD-1\u200B"), {}}).refusal,
                  TradingChecks::lookAlikeBatchMessage(1, QStringLiteral("MED010001"),
                                                       QStringLiteral("Widget"), old,
                                                       QStringLiteral("OLD-1")));
        for (const char *batch : {"CO2-1\u200B", "LATER-1\u200B"})
            EXPECT_EQ(kind.check({had("MED010001", batch), {}}).refusal,
                      TradingChecks::batchTextMessage(1, QStringLiteral("MED010001"),
                                                      QStringLiteral("Widget"),
                                                      QString::fromUtf8(batch)));
    }
}

// A line that brings goods in without a batch, of an item that has come in only in named
// batches (the Gadget, in B1 and KE-2612), is asked about before the save in every kind that
// brings goods in, naming every such line; the operator may go on. The Gizmo came in without a
// batch before and the Gear never came in: they ask nothing, nor does a line that brings nothing
// in. A cancelled bill, and one whose kind moves no stock, bring nothing in and ask nothing.
TEST_F(KnownBatchLines, AnIntakeWithoutABatchOfAnItemKeptInBatchesAsksFirst)
{
    for (const auto &[code, name] :
         {std::pair{"MED010003", "Gizmo"}, std::pair{"MED010004", "Gear"}})
        addRow("StockLevel3", {"ItemCode", "ItemName", "Unit", "Status", "CatID", "SubCatID"},
               {code, name, "Pcs", 0, "MED", "MED01"});
    addRow("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
           {openingDocument(), 3, "MED010003", 5.0, 1});
    const auto named = [](const char *code, const char *name, double quantity = 2) {
        TradingLine l = line(code, QString(), quantity);
        l.itemName = QString::fromLatin1(name);
        return l;
    };
    const TradingLine gadget = named("MED010002", "Gadget");
    const TradingLine gizmo = named("MED010003", "Gizmo");
    const TradingLine gear = named("MED010004", "Gear");
    struct Case
    {
        const char *what;
        QList<TradingLine> lines;
        QList<TradingChecks::LineItem> asked; // empty: nothing asked
    };
    const Case cases[] = {
        {"kept in batches", {gadget, {}}, {{1, "MED010002", "Gadget"}}},
        {"came in without a batch, never came in, in a batch, nothing brought in",
         {gizmo,
          {},
          gear,
          line("MED010002", QStringLiteral("KE-2612")),
          named("MED010002", "Gadget", 0),
          {}},
         {}},
        {"every such line named",
         {gizmo, {}, gadget, named("MED010001", "Widget"), {}},
         {{3, "MED010002", "Gadget"}, {4, "MED010001", "Widget"}}},
    };
    std::vector<Kind> bringing;
    for (const Kind &kind : kinds()) {
        if (kind.takesNewBatches)
            bringing.push_back(kind);
    }
    for (const Kind &kind : bringing) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            const SaveCheck checked = kind.check(c.lines);
            ASSERT_FALSE(checked.refused()) << checked.refusal.toStdString();
            if (c.asked.isEmpty()) {
                EXPECT_FALSE(checked.question) << checked.question->text.toStdString();
                continue;
            }
            ASSERT_TRUE(checked.question);
            const SaveQuestion &question = *checked.question;
            EXPECT_EQ(question.text, TradingChecks::intakeWithoutBatchQuestion(c.asked).text);
            EXPECT_EQ(question.title, QStringLiteral("No Batch Given"));
            EXPECT_EQ(question.focusLine, c.asked.first().line - 1);
            EXPECT_EQ(question.focusField, QStringLiteral("BatchNo"));
            EXPECT_EQ(question.focusLineSet, std::string(kind.name) == "production output" ? 1 : 0)
                << "the products are the production window's second grid";
        }
    }
    EXPECT_EQ(TradingChecks::intakeWithoutBatchQuestion(
                  {{3, "MED010002", "Gadget"}, {4, "MED010001", QString()}})
                  .text,
              QStringLiteral("Line 3: item MED010002 (Gadget) comes in without a batch, though "
                             "it has come in only in named batches so far.\nLine 4: item "
                             "MED010001 comes in without a batch, though it has come in only in "
                             "named batches so far.\nOnce you answer Yes, these items can also go "
                             "out with no batch from then on: a sale of them typed without a "
                             "batch will be saved.\nDo you want to save without a batch?"));
    QList<TradingChecks::LineItem> many;
    for (int n = 1; n <= 12; ++n)
        many.append({n, QStringLiteral("MED010002"), QStringLiteral("Gadget")});
    const QString listed = TradingChecks::intakeWithoutBatchQuestion(many).text;
    EXPECT_EQ(listed.count(QStringLiteral("comes in without a batch")), 10);
    EXPECT_TRUE(listed.endsWith(QStringLiteral(
        "\n2 more lines do the same.\nOnce you answer Yes, the item can also go out with no batch "
        "from then on: a sale of it typed without a batch will be saved.\nDo you want to save "
        "without a batch?")))
        << "one item on every line";

    PurchaseBill::Values cancelled =
        bill(DocKind::PurchaseTaxBill, 2, Vendor, QStringLiteral("VI-2"), 1, 10);
    cancelled.lines = {gadget};
    cancelled.cancel = true;
    EXPECT_FALSE(check(cancelled).question);
    PurchaseBill::Values unmoved = cancelled;
    unmoved.cancel = false;
    PurchaseBill::Inputs in;
    static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, 2);
    in.locationValid = true;
    in.movesStock = false;
    EXPECT_FALSE(PurchaseBill::check(mDb, unmoved, in).question);
    EXPECT_TRUE(check(unmoved).question) << "the same bill moving stock asks";
}

} // namespace
} // namespace meridex

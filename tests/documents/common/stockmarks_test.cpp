#include "documents/challans/challan.h"
#include "documents/common/documentconversion.h"
#include "documents/common/documentmakers.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/lineamounts.h"
#include "documents/common/madedocumentsfixture.h"
#include "documents/common/returnnote.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/saleinvoiceentry.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/countingrules.h"
#include "domain/documentwriter.h"
#include "domain/session.h"
#include "platform/db/connection.h"
#include "platform/db/starterrows.h"

#include <gtest/gtest.h>

#include <functional>

namespace meridex {
namespace {

using SaleConversion::Target;

// The company's stock-movement settings, as stored: the tens digit where goods come in (1 inward
// gate passes, 2 bills), the units digit where they go out (1 outward gate passes, 2 challans,
// 3 invoices).
constexpr int AtInvoices = 23, AtChallans = 22, AtOutwardPasses = 21, AtInwardPasses = 13;

constexpr double Made = 3.5; // a maker's line

// Documents saved, converted, cancelled and un-cancelled through their kinds' core entries as
// their windows do, each under the company's stock setting of the moment, which moves between
// them: what a document's goods do is decided by its first save.
class StockMarks : public MadeDocumentsFixture
{
protected:
    // The company's setting from now on.
    void settle(int setting) { mWhere.stockMovement = setting; }
    StockMovementFlags flags() const
    {
        return StockMovementFlags::fromStored(mWhere.stockMovement);
    }

    double onHand() const
    {
        return CountingRules::stockOnHand(mDb, {mWhere.fyId, mWhere.companyId},
                                          QString::fromLatin1(DocumentMakers::ItemCode))
            .value_or(-1e9);
    }
    int mark(qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"),
                         {tranNo});
    }
    int kindOf(qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"),
                         {tranNo});
    }

    template<typename Inputs>
    Inputs inputs(qint64 tranNo, qint64 docNo, int kind) const
    {
        Inputs in;
        in.scope = {mWhere.fyId, mWhere.companyId};
        in.docNoText = QString::number(docNo);
        in.loadedTranNo = tranNo;
        in.fyStart = mWhere.fyStart;
        in.fyEnd = mWhere.fyEnd;
        in.locationValid = true;
        in.movesStock = flags().moves(kind);
        return in;
    }
    SaveContext context(int kind) const
    {
        return {mWhere.fyId, mWhere.companyId, 1, QDateTime(mWhere.date, QTime(11, 0)),
                flags().keptOut(kind)};
    }

    enum class Edit { None, Terms, Cancel, Uncancel };

    // The stored invoice, challan, gate pass or bill loaded, edited and saved again as its window
    // saves it under the present setting, with the conversion into target when asked; the
    // converted document's TranNo (or the document's), 0 with *error when checked out or refused.
    qint64 saveAgain(qint64 tranNo, Edit edit, QString *error,
                     std::optional<int> target = std::nullopt)
    {
        const int kind = kindOf(tranNo);
        const auto edited = [edit](QString &terms, bool &cancel) {
            if (edit == Edit::Terms)
                terms = QStringLiteral("30 days");
            if (edit == Edit::Cancel)
                cancel = true;
            if (edit == Edit::Uncancel)
                cancel = false;
        };
        const auto passed = [error](const SaveCheck &check) {
            if (check.refused())
                *error = check.refusal;
            return !check.refused();
        };
        if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, error);
            if (!v)
                return 0;
            edited(v->conditions, v->cancel);
            if (!passed(SaleInvoice::check(mDb, *v,
                                           inputs<SaleInvoice::Inputs>(tranNo, v->docNo, kind))))
                return 0;
            std::optional<SaleConversion::Request> request;
            if (target)
                request = SaleConversion::Request{targetOf(*target), flags().keptOut(*target)};
            const auto saved = SaleInvoice::save(mDb, *v, context(kind), request, error);
            return !saved ? 0 : saved->converted ? saved->converted->tranNo : saved->tranNo;
        }
        if (kind == DocKind::PurchaseTaxBill || kind == DocKind::PurchaseBill) {
            std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, tranNo, error);
            if (!v)
                return 0;
            v->vendorInvoiceNo = QStringLiteral("VI-%1").arg(tranNo);
            edited(v->terms, v->cancel);
            if (!passed(PurchaseBill::check(mDb, *v,
                                            inputs<PurchaseBill::Inputs>(tranNo, v->docNo, kind))))
                return 0;
            const auto saved = PurchaseBill::save(mDb, *v, context(kind), error);
            return saved ? saved->tranNo : 0;
        }
        std::optional<DeliveryDocument::Values> v = TestData::storedDelivery(mDb, tranNo, error);
        if (!v)
            return 0;
        edited(v->terms, v->cancel);
        std::optional<DocumentConversion::SavedWith> saved;
        if (kind == DocKind::InwardGatePass) {
            if (!passed(
                    GatePassIn::check(mDb, *v, inputs<GatePassIn::Inputs>(tranNo, v->docNo, kind))))
                return 0;
            std::optional<DocumentConversion::Request> request;
            if (target)
                request = DocumentConversion::Request{*target, flags().keptOut(*target)};
            saved = GatePassIn::save(mDb, *v, context(kind), request, error);
        } else {
            const Challan::Kind &shape = *Challan::kindOf(kind);
            if (!passed(Challan::check(shape, mDb, *v,
                                       inputs<Challan::Inputs>(tranNo, v->docNo, kind))))
                return 0;
            std::optional<SaleConversion::Request> request;
            if (target)
                request = SaleConversion::Request{targetOf(*target), flags().keptOut(*target)};
            saved = Challan::save(shape, mDb, *v, context(kind), request, error);
        }
        return !saved ? 0 : saved->converted ? saved->converted->tranNo : saved->tranNo;
    }
    qint64 saveAgain(qint64 tranNo, Edit edit = Edit::None)
    {
        QString error;
        const qint64 saved = saveAgain(tranNo, edit, &error);
        EXPECT_NE(saved, 0) << error.toStdString();
        return saved;
    }
    // The conversion of a stored document as its window's Convert asks it: its save with the
    // conversion; an offer (quotation, order), which never moves stock, straight through its
    // side's writer.
    qint64 convert(qint64 source, int target)
    {
        QString error;
        qint64 made = 0;
        const int kind = kindOf(source);
        if (kind == DocKind::Quotation || kind == DocKind::SaleOrder
            || kind == DocKind::PurchaseOrder) {
            const DocumentConversion::Routes &side = kind == DocKind::PurchaseOrder
                                                         ? PurchaseOrderConversion::routes()
                                                         : SaleConversion::routes();
            DocumentConversion::Context converting(context(target));
            const auto converted =
                DocumentConversion::convert(mDb, source, target, side, converting, &error);
            made = converted ? converted->tranNo : 0;
        } else {
            made = saveAgain(source, Edit::None, &error, target);
        }
        EXPECT_NE(made, 0) << error.toStdString();
        return made;
    }

    static Target targetOf(int kind)
    {
        switch (kind) {
        case DocKind::DeliveryChallan: return Target::DeliveryChallan;
        case DocKind::OutwardGatePass: return Target::OutwardGatePass;
        case DocKind::SaleInvoice: return Target::InvoiceWithoutTax;
        default: return Target::SalesTaxInvoice;
        }
    }

    // What the goods moved since mBefore, against what should have.
    void expectMoved(double moved) const { EXPECT_DOUBLE_EQ(onHand() - mBefore, moved); }

    double mBefore = 0;
};

// A document saved again once the setting moved, with nothing changed, with its terms typed, or
// cancelled and saved uncancelled, keeps the mark its first save wrote: its goods stay moved, or
// stay where they were, whatever kind now moves stock.
TEST_F(StockMarks, ADocumentSavedAgainAfterTheSettingMovedKeepsItsGoodsAsTheyMoved)
{
    struct Case
    {
        int kind;
        int first, then; // the settings of its first save and of the saves after
        double moved;    // what its first save moved
    };
    const Case cases[] = {
        {DocKind::SalesTaxInvoice, AtInvoices, AtChallans, -Made},
        {DocKind::SaleInvoice, AtChallans, AtInvoices, 0},
        {DocKind::DeliveryChallan, AtChallans, AtInvoices, -Made},
        {DocKind::OutwardGatePass, AtOutwardPasses, AtInvoices, -Made},
        {DocKind::PurchaseTaxBill, AtInvoices, AtInwardPasses, Made},
        {DocKind::PurchaseBill, AtInwardPasses, AtInvoices, 0},
        {DocKind::InwardGatePass, AtInwardPasses, AtInvoices, Made},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " saved under " + std::to_string(c.first));
        mWhere.date = mWhere.date.addDays(1); // a day of its own: no other kind's invoice
        settle(c.first);
        const double before = onHand();
        const qint64 tranNo = make(c.kind);
        ASSERT_NE(tranNo, 0);
        const int stored = mark(tranNo);
        EXPECT_DOUBLE_EQ(onHand() - before, c.moved);
        settle(c.then);
        for (const Edit edit : {Edit::None, Edit::Terms, Edit::Cancel, Edit::Uncancel}) {
            SCOPED_TRACE(int(edit));
            ASSERT_NE(saveAgain(tranNo, edit), 0);
            EXPECT_EQ(mark(tranNo), stored);
            EXPECT_DOUBLE_EQ(onHand() - before, edit == Edit::Cancel ? 0 : c.moved);
        }
    }
}

// A return keeps its mark as a return, the bills' setting moved or not; made a rate adjustment
// it moves nothing, and made a return again it takes the setting of that save.
TEST_F(StockMarks, AReturnSavedAgainAfterTheSettingMovedKeepsItsGoodsAsTheyMoved)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale return" : "purchase return");
        settle(AtInvoices); // bills, and so returns, move stock
        const int returnedKind = sale ? DocKind::SalesTaxInvoice : DocKind::PurchaseTaxBill;
        const qint64 returned = make(returnedKind);
        ReturnNote::Values v;
        v.side = sale ? TradeSide::Sale : TradeSide::Purchase;
        v.docNo = 1;
        v.date = mWhere.date;
        v.locationId = 1;
        v.posted = true;
        v.returnedNo = QString::number(scalarInt(
            QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {returned}));
        v.returnedDate = mWhere.date;
        v.vendorInvoiceNo = QStringLiteral("VI-%1-%2").arg(returnedKind).arg(v.returnedNo);
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.partyCode = sale ? DocumentMakers::Customer : DocumentMakers::Vendor;
        v.partyName = QStringLiteral("Party");
        TradingLine line = sale ? TestData::storedInvoice(mDb, returned)->lines.first()
                                : TestData::storedBill(mDb, returned)->lines.first();
        line.flowId = QVariant();
        line.amounts.quantity = 1.25;
        LineAmounts(line.amounts);
        v.lines = {line, TradingLine()};
        const auto save = [&](bool keptOut) {
            ReturnNote::Inputs in;
            in.scope = {mWhere.fyId, mWhere.companyId};
            in.docNoText = QString::number(v.docNo);
            in.loadedTranNo = v.tranNo.value_or(0);
            in.fyStart = mWhere.fyStart;
            in.fyEnd = mWhere.fyEnd;
            in.locationValid = true;
            const SaveCheck checked = ReturnNote::check(mDb, v, in);
            ASSERT_FALSE(checked.refused()) << checked.refusal.toStdString();
            ReturnNote::Context saving{mWhere.fyId, mWhere.companyId, 1,
                                       QDateTime(mWhere.date, QTime(12, 0)), keptOut};
            QString error;
            const auto saved = ReturnNote::save(mDb, v, saving, &error);
            ASSERT_TRUE(saved) << error.toStdString();
            v.tranNo = saved->tranNo;
        };
        const double before = onHand();
        const double moved = sale ? 1.25 : -1.25;
        save(false);
        EXPECT_DOUBLE_EQ(onHand() - before, moved);
        // Bills no longer move stock: the return stays where its first save put its goods.
        save(true);
        EXPECT_DOUBLE_EQ(onHand() - before, moved);
        v.noteType = ReturnNote::RateAdjustment;
        save(true);
        EXPECT_DOUBLE_EQ(onHand() - before, 0);
        v.noteType = ReturnNote::Return;
        save(true);
        EXPECT_DOUBLE_EQ(onHand() - before, 0) << "a return again, under the present setting";
        v.tranNo.reset();
        v.docNo = 2;
        save(false);
        EXPECT_DOUBLE_EQ(onHand() - before, moved) << "a new return takes the setting";
    }
}

// The conversions of a chain made one after another while the setting moves between them: each
// step as its window takes it, and the goods moved by the end, once.
TEST_F(StockMarks, AChainsGoodsMoveOnceWhateverTheSettingDidBetweenItsLinks)
{
    struct Case
    {
        const char *name;
        std::function<void()> steps;
        double moved; // the item's stock by the end, against before the first step
    };
    const Case cases[] = {
        {"a pass converted into a bill; bills then move; the bill edited, cancelled and "
         "un-cancelled, the pass edited",
         [&] {
             settle(AtInwardPasses);
             const qint64 pass = make(DocKind::InwardGatePass);
             const qint64 bill = convert(pass, DocKind::PurchaseTaxBill);
             EXPECT_EQ(mark(bill), 1);
             settle(AtInvoices);
             saveAgain(bill, Edit::Terms);
             expectMoved(Made);
             saveAgain(bill, Edit::Cancel);
             saveAgain(bill, Edit::Uncancel);
             expectMoved(Made);
             saveAgain(pass, Edit::Terms);
         },
         Made},
        {"a pass kept out converted into a bill that brings the goods in; passes then move; "
         "the pass edited, the bill cancelled and un-cancelled",
         [&] {
             settle(AtInvoices);
             const qint64 pass = make(DocKind::InwardGatePass);
             const qint64 bill = convert(pass, DocKind::PurchaseBill);
             EXPECT_EQ(mark(bill), 0);
             settle(AtInwardPasses);
             saveAgain(pass, Edit::Terms);
             expectMoved(Made);
             saveAgain(bill, Edit::Cancel);
             saveAgain(bill, Edit::Uncancel);
         },
         Made},
        {"an invoice kept out delivered by a challan; invoices then move; the invoice converted "
         "into a gate pass and a challan",
         [&] {
             settle(AtChallans);
             const qint64 invoice = make(DocKind::SalesTaxInvoice);
             convert(invoice, DocKind::DeliveryChallan);
             settle(AtInvoices);
             EXPECT_EQ(mark(convert(invoice, DocKind::OutwardGatePass)), 1);
             EXPECT_EQ(mark(convert(invoice, DocKind::DeliveryChallan)), 1);
             EXPECT_EQ(mark(invoice), 1);
         },
         -Made},
        {"a challan sent under a gate pass; passes then move; the pass billed",
         [&] {
             settle(AtChallans);
             const qint64 challan = make(DocKind::DeliveryChallan);
             const qint64 pass = convert(challan, DocKind::OutwardGatePass);
             settle(AtOutwardPasses);
             EXPECT_EQ(mark(convert(pass, DocKind::SalesTaxInvoice)), 1);
             EXPECT_EQ(mark(pass), 1);
         },
         -Made},
        {"an invoice delivered by a challan; invoices then move; the challan sent under a gate "
         "pass",
         [&] {
             settle(AtChallans);
             const qint64 invoice = make(DocKind::SaleInvoice);
             const qint64 challan = convert(invoice, DocKind::DeliveryChallan);
             settle(AtInvoices);
             convert(challan, DocKind::OutwardGatePass);
             EXPECT_EQ(mark(challan), 0);
         },
         -Made},
        {"a challan of an invoice cancelled; invoices then move; the challan un-cancelled",
         [&] {
             settle(AtChallans);
             const qint64 invoice = make(DocKind::SalesTaxInvoice);
             const qint64 challan = convert(invoice, DocKind::DeliveryChallan);
             saveAgain(challan, Edit::Cancel);
             settle(AtInvoices);
             saveAgain(challan, Edit::Uncancel);
             saveAgain(invoice, Edit::Terms);
         },
         -Made},
        {"the invoice of a challan cancelled; invoices then move; the invoice un-cancelled",
         [&] {
             settle(AtChallans);
             const qint64 challan = make(DocKind::DeliveryChallan);
             const qint64 invoice = convert(challan, DocKind::SalesTaxInvoice);
             saveAgain(invoice, Edit::Cancel);
             settle(AtInvoices);
             saveAgain(invoice, Edit::Uncancel);
         },
         -Made},
        {"an invoice delivered in part by a typed challan; invoices then move; the invoice "
         "edited",
         [&] {
             settle(AtChallans);
             const qint64 invoice = make(DocKind::SalesTaxInvoice);
             make(DocKind::DeliveryChallan);
             settle(AtInvoices);
             saveAgain(invoice, Edit::Terms);
         },
         -Made},
        {"an invoice delivered by a challan and sent under a gate pass, then deleted; invoices "
         "then move; the gate pass billed",
         [&] {
             settle(AtChallans);
             const qint64 invoice = make(DocKind::SalesTaxInvoice);
             convert(invoice, DocKind::DeliveryChallan);
             const qint64 pass = convert(invoice, DocKind::OutwardGatePass);
             QString error;
             ASSERT_TRUE(deleteDocument(mDb, invoice, &error)) << error.toStdString();
             settle(AtInvoices);
             EXPECT_EQ(mark(convert(pass, DocKind::SalesTaxInvoice)), 1);
         },
         -Made},
        {"a quotation invoiced; challans then move; the quotation delivered",
         [&] {
             settle(AtInvoices);
             const qint64 quotation = make(DocKind::Quotation);
             convert(quotation, DocKind::SalesTaxInvoice);
             settle(AtChallans);
             EXPECT_EQ(mark(convert(quotation, DocKind::DeliveryChallan)), 1);
             // A second invoice of the quotation is a supply of its own.
             settle(AtInvoices);
             EXPECT_EQ(mark(convert(quotation, DocKind::SalesTaxInvoice)), 0);
         },
         -2 * Made},
        {"a quotation invoiced and delivered, then deleted; gate passes then move; the "
         "challan sent under a gate pass",
         [&] {
             settle(AtInvoices);
             const qint64 quotation = make(DocKind::Quotation);
             convert(quotation, DocKind::SalesTaxInvoice);
             settle(AtChallans);
             const qint64 challan = convert(quotation, DocKind::DeliveryChallan);
             QString error;
             ASSERT_TRUE(deleteDocument(mDb, quotation, &error)) << error.toStdString();
             settle(AtOutwardPasses);
             EXPECT_EQ(mark(convert(challan, DocKind::OutwardGatePass)), 1);
         },
         -Made},
        {"a purchase order received under a pass; bills then move; the order billed",
         [&] {
             settle(AtInwardPasses);
             const qint64 order = make(DocKind::PurchaseOrder);
             convert(order, DocKind::InwardGatePass);
             settle(AtInvoices);
             EXPECT_EQ(mark(convert(order, DocKind::PurchaseTaxBill)), 1);
         },
         Made},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mWhere.date = mWhere.date.addDays(1); // a day of its own: no other kind's invoice
        mBefore = onHand();
        c.steps();
        expectMoved(c.moved);
    }
}

// Of one offer's supplies one kind counts the goods: an invoice of a quotation cancelled, its
// goods delivered under a challan since, is refused its un-cancel, naming the challan; the
// challan cancelled in turn, it stands again.
TEST_F(StockMarks, AnUncancelIsRefusedWhereAnotherKindCountsTheSameOffersGoods)
{
    settle(AtInvoices);
    const qint64 quotation = make(DocKind::Quotation);
    const qint64 invoice = convert(quotation, DocKind::SalesTaxInvoice);
    saveAgain(invoice, Edit::Cancel);
    settle(AtChallans);
    const qint64 challan = convert(quotation, DocKind::DeliveryChallan);
    ASSERT_EQ(mark(challan), 0);
    const double before = onHand();
    QString error;
    EXPECT_EQ(saveAgain(invoice, Edit::Uncancel, &error), 0);
    EXPECT_EQ(error,
              QStringLiteral("The goods of Quotation No. %1 are counted in stock under Delivery "
                             "Challan No. %2, and one kind of document counts the goods made from "
                             "it: keep this document cancelled, or cancel or delete that one "
                             "first.")
                  .arg(scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"),
                                 {quotation}))
                  .arg(scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"),
                                 {challan})));
    EXPECT_DOUBLE_EQ(onHand(), before);
    saveAgain(challan, Edit::Cancel);
    EXPECT_NE(saveAgain(invoice, Edit::Uncancel), 0);
    EXPECT_DOUBLE_EQ(onHand(), before);
}

} // namespace
} // namespace meridex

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

#include <QRegularExpression>

#include <functional>
#include <map>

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
    // The maker's item came in without a batch (its opening stock): a conversion's intake of it
    // need not wait for one.
    void SetUp() override
    {
        MadeDocumentsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QString error;
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, ItemCode, StockIn, LocationID) "
                           "SELECT TranNo, 1, ?, 1000, 1 FROM Transactions WHERE TranType = ? "
                           "AND CompanyID = ? AND FYID = ?"),
            {QString::fromLatin1(DocumentMakers::ItemCode), DocKind::OpeningBalance,
             mWhere.companyId, mWhere.fyId},
            &error))
            << error.toStdString();
    }

    // The company's setting from now on.
    void settle(int setting) { mWhere.stockMovement = setting; }
    // A case of its own: the next day, nothing answered nor asked yet, the setting settled and
    // the stock counted from here.
    void beginCase(int setting)
    {
        mWhere.date = mWhere.date.addDays(1);
        mAnswer.reset();
        mAsked.clear();
        settle(setting);
        mBefore = onHand();
    }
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
        in.stockSetting = flags();
        in.autoPost = mAutoPost;
        return in;
    }
    SaveContext context(int kind) const
    {
        SaveContext context{
            mWhere.fyId,           mWhere.companyId, 1, QDateTime(mWhere.date, QTime(11, 0)),
            flags().keptOut(kind), mAutoPost};
        context.stockSetting = flags();
        return context;
    }

    // The question a check or a conversion asks about the goods, answered as mAnswer says (a
    // question where none is set fails the test); every question asked is kept in mAsked.
    std::optional<bool> answer(const QString &question)
    {
        mAsked << question;
        EXPECT_TRUE(mAnswer.has_value()) << "asked: " << question.toStdString();
        return mAnswer;
    }
    // The check as a window runs it: asked its question, checked again with the answer.
    template<typename Inputs, typename Check>
    SaveCheck checked(Inputs in, const Check &check, std::optional<bool> *goodsMove)
    {
        SaveCheck result = check(in);
        if (result.stockQuestion && !result.refused()) {
            EXPECT_EQ(result.stockQuestion->title, QStringLiteral("Inventory Movement"));
            EXPECT_TRUE(result.stockQuestion->noByDefault);
            in.goodsMove = *goodsMove = answer(result.stockQuestion->text);
            result = check(in);
            EXPECT_FALSE(result.stockQuestion) << "asked again";
        }
        return result;
    }

    enum class Edit { None, Terms, Cancel, Uncancel, Unpost, Post };

    // The stored invoice, challan, gate pass or bill loaded, edited and saved again as its window
    // saves it under the present setting, with the conversion into target when asked; the
    // converted document's TranNo (or the document's), 0 with *error when checked out or refused.
    qint64 saveAgain(qint64 tranNo, Edit edit, QString *error,
                     std::optional<int> target = std::nullopt)
    {
        const int kind = kindOf(tranNo);
        const auto edited = [edit](QString &terms, bool &cancel, bool &posted) {
            if (edit == Edit::Terms)
                terms = QStringLiteral("30 days");
            if (edit == Edit::Cancel)
                cancel = true;
            if (edit == Edit::Uncancel)
                cancel = false;
            if (edit == Edit::Unpost || edit == Edit::Post)
                posted = edit == Edit::Post;
        };
        std::optional<bool> goodsMove;
        // The conversion's target weighed at the button, before anything is written: its
        // question asked there.
        std::optional<bool> targetMove;
        if (target) {
            const DocumentConversion::Routes &side =
                kind == DocKind::InwardGatePass ? GatePassIn::routes() : SaleConversion::routes();
            if (const DocumentConversion::Route *route = side.find(kind, *target)) {
                DocumentConversion::Context at(context(*target));
                at.invLedger = flags().keptOut(*target);
                const auto mark = DocumentConversion::targetMark(mDb, tranNo, *route, at);
                if (mark && !mark->question.isEmpty())
                    targetMove = answer(mark->question);
            }
        }
        const auto passed = [error](const SaveCheck &check) {
            if (check.refused())
                *error = check.refusal;
            return !check.refused();
        };
        if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, error);
            if (!v)
                return 0;
            edited(v->conditions, v->cancel, v->posted);
            if (!passed(checked(
                    inputs<SaleInvoice::Inputs>(tranNo, v->docNo, kind),
                    [&](const SaleInvoice::Inputs &in) { return SaleInvoice::check(mDb, *v, in); },
                    &goodsMove)))
                return 0;
            std::optional<SaleConversion::Request> request;
            if (target) {
                request = SaleConversion::Request{targetOf(*target), flags().keptOut(*target)};
                request->goodsMove = targetMove;
            }
            SaveContext saving = context(kind);
            saving.goodsMove = goodsMove;
            const auto saved = SaleInvoice::save(mDb, *v, saving, request, error);
            return !saved ? 0 : saved->converted ? saved->converted->tranNo : saved->tranNo;
        }
        if (kind == DocKind::PurchaseTaxBill || kind == DocKind::PurchaseBill) {
            std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, tranNo, error);
            if (!v)
                return 0;
            v->vendorInvoiceNo = QStringLiteral("VI-%1").arg(tranNo);
            edited(v->terms, v->cancel, v->posted);
            if (!passed(checked(
                    inputs<PurchaseBill::Inputs>(tranNo, v->docNo, kind),
                    [&](const PurchaseBill::Inputs &in) {
                        return PurchaseBill::check(mDb, *v, in);
                    },
                    &goodsMove)))
                return 0;
            PurchaseBill::Context saving = context(kind);
            saving.goodsMove = goodsMove;
            const auto saved = PurchaseBill::save(mDb, *v, saving, error);
            return saved ? saved->tranNo : 0;
        }
        std::optional<DeliveryDocument::Values> v = TestData::storedDelivery(mDb, tranNo, error);
        if (!v)
            return 0;
        bool posted = true;
        edited(v->terms, v->cancel, posted);
        std::optional<DocumentConversion::SavedWith> saved;
        SaveContext saving = context(kind);
        if (kind == DocKind::InwardGatePass) {
            if (!passed(checked(
                    inputs<GatePassIn::Inputs>(tranNo, v->docNo, kind),
                    [&](const GatePassIn::Inputs &in) { return GatePassIn::check(mDb, *v, in); },
                    &goodsMove)))
                return 0;
            std::optional<DocumentConversion::Request> request;
            if (target) {
                request = DocumentConversion::Request{*target, flags().keptOut(*target)};
                request->goodsMove = targetMove;
            }
            saving.goodsMove = goodsMove;
            saved = GatePassIn::save(mDb, *v, saving, request, error);
        } else {
            const Challan::Kind &shape = *Challan::kindOf(kind);
            if (!passed(checked(
                    inputs<Challan::Inputs>(tranNo, v->docNo, kind),
                    [&](const Challan::Inputs &in) { return Challan::check(shape, mDb, *v, in); },
                    &goodsMove)))
                return 0;
            std::optional<SaleConversion::Request> request;
            if (target) {
                request = SaleConversion::Request{targetOf(*target), flags().keptOut(*target)};
                request->goodsMove = targetMove;
            }
            saving.goodsMove = goodsMove;
            saved = Challan::save(shape, mDb, *v, saving, request, error);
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
            if (const DocumentConversion::Route *route = side.find(kind, target)) {
                const auto mark = DocumentConversion::targetMark(mDb, source, *route, converting);
                if (mark && !mark->question.isEmpty())
                    converting.goodsMove = answer(mark->question);
            }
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

    qint64 docNo(qint64 tranNo) const
    {
        return scalarInt(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"),
                         {tranNo});
    }
    QString named(qint64 tranNo) const { return documentName(kindOf(tranNo), docNo(tranNo)); }

    // A return of 1 of the first line of the stored invoice (sale) or bill returned, numbered
    // docNo and dated today, as its window types it.
    ReturnNote::Values returnOf(qint64 returned, qint64 docNo) const
    {
        const int returnedKind = kindOf(returned);
        const bool sale =
            returnedKind == DocKind::SalesTaxInvoice || returnedKind == DocKind::SaleInvoice;
        ReturnNote::Values v;
        v.side = sale ? TradeSide::Sale : TradeSide::Purchase;
        v.docNo = docNo;
        v.date = mWhere.date;
        v.locationId = 1;
        v.posted = true;
        v.returnedNo = QString::number(this->docNo(returned));
        v.returnedDate = mWhere.date;
        v.vendorInvoiceNo = QStringLiteral("VI-%1-%2").arg(returnedKind).arg(v.returnedNo);
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.partyCode = sale ? DocumentMakers::Customer : DocumentMakers::Vendor;
        v.partyName = QStringLiteral("Party");
        TradingLine line = sale ? TestData::storedInvoice(mDb, returned)->lines.first()
                                : TestData::storedBill(mDb, returned)->lines.first();
        line.flowId = QVariant();
        line.amounts.quantity = 1; // three such notes stand at most, within the invoice
        LineAmounts(line.amounts);
        v.lines = {line, TradingLine()};
        return v;
    }
    // The note checked and saved as the return window saves it: kept out where the bills' setting
    // it is given (billsKeepOut) keeps them out, under the company's present setting; its TranNo
    // (the test fails on 0), which v keeps.
    qint64 saveNote(ReturnNote::Values &v, bool billsKeepOut)
    {
        ReturnNote::Inputs in;
        in.scope = {mWhere.fyId, mWhere.companyId};
        in.docNoText = QString::number(v.docNo);
        in.loadedTranNo = v.tranNo.value_or(0);
        in.fyStart = mWhere.fyStart;
        in.fyEnd = mWhere.fyEnd;
        in.locationValid = true;
        const SaveCheck checked = ReturnNote::check(mDb, v, in);
        EXPECT_FALSE(checked.refused()) << checked.refusal.toStdString();
        ReturnNote::Context saving{mWhere.fyId, mWhere.companyId, 1,
                                   QDateTime(mWhere.date, QTime(12, 0)), billsKeepOut};
        saving.stockSetting = flags();
        QString error;
        const auto saved = ReturnNote::save(mDb, v, saving, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        if (saved)
            v.tranNo = saved->tranNo;
        return saved ? saved->tranNo : 0;
    }
    // The highest number of kind in the year and company (0: none).
    qint64 docNoOf(int kind) const
    {
        return scalarInt(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) FROM Transactions WHERE "
                                        "TranType = ? AND FYID = ? AND CompanyID = ?"),
                         {kind, mWhere.fyId, mWhere.companyId});
    }

    double mBefore = 0;
    bool mAutoPost = true;
    std::optional<bool> mAnswer; // how the questions about the goods are answered
    QStringList mAsked;
};

// A document saved again once the setting moved, with nothing changed, with its terms typed, or
// cancelled and saved uncancelled, keeps the mark its first save wrote: its goods stay moved, or
// stay where they were, whatever kind now moves stock. Where its kind cannot tell (one kept out
// whose kind moves stock now, saved uncancelled; one counting whose kind is kept out now,
// un-cancelled) the operator is asked, and answers as its first save had it.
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
        mAnswer = stored == 0;
        for (const Edit edit : {Edit::None, Edit::Terms, Edit::Cancel, Edit::Uncancel}) {
            SCOPED_TRACE(int(edit));
            ASSERT_NE(saveAgain(tranNo, edit), 0);
            EXPECT_EQ(mark(tranNo), stored);
            EXPECT_DOUBLE_EQ(onHand() - before, edit == Edit::Cancel ? 0 : c.moved);
        }
    }
}

// A return keeps its mark as a return, the bills' setting moved or not; made a rate adjustment
// it moves nothing, and made a return again it takes back the mark its first save as a return
// wrote. A note first saved as a rate adjustment takes the setting of the save that makes it a
// return, and keeps that.
TEST_F(StockMarks, AReturnSavedAgainAfterTheSettingMovedKeepsItsGoodsAsTheyMoved)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale return" : "purchase return");
        settle(AtInvoices); // bills, and so returns, move stock
        const qint64 returned = make(sale ? DocKind::SalesTaxInvoice : DocKind::PurchaseTaxBill);
        ReturnNote::Values v = returnOf(returned, 1);
        const double before = onHand();
        const double moved = sale ? 1 : -1;
        saveNote(v, false);
        EXPECT_DOUBLE_EQ(onHand() - before, moved);
        // Bills no longer move stock: the return stays where its first save put its goods.
        saveNote(v, true);
        EXPECT_DOUBLE_EQ(onHand() - before, moved);
        v.noteType = ReturnNote::RateAdjustment;
        saveNote(v, true);
        EXPECT_DOUBLE_EQ(onHand() - before, 0);
        v.noteType = ReturnNote::Return;
        saveNote(v, true);
        EXPECT_DOUBLE_EQ(onHand() - before, moved) << "a return again, as its first save wrote";
        saveNote(v, false);
        EXPECT_DOUBLE_EQ(onHand() - before, moved);
        v.tranNo.reset();
        v.docNo = 2;
        saveNote(v, false);
        EXPECT_DOUBLE_EQ(onHand() - before, 2 * moved) << "a new return takes the setting";
        // First a rate adjustment, while bills keep goods out: made a return, it takes the
        // setting of that save, and keeps it through another rate adjustment.
        v.tranNo.reset();
        v.docNo = 3;
        v.noteType = ReturnNote::RateAdjustment;
        saveNote(v, true);
        EXPECT_DOUBLE_EQ(onHand() - before, 2 * moved);
        v.noteType = ReturnNote::Return;
        saveNote(v, false);
        EXPECT_DOUBLE_EQ(onHand() - before, 3 * moved);
        v.noteType = ReturnNote::RateAdjustment;
        saveNote(v, true);
        v.noteType = ReturnNote::Return;
        saveNote(v, true);
        EXPECT_DOUBLE_EQ(onHand() - before, 3 * moved);
    }
}

// A return of an invoice or a bill that counts its goods takes them back where returns moved stock
// when that document was first saved, whatever the bills' setting says now, as the document's own
// mark stays: a new return, and a note first saved as a rate adjustment made a return. Where
// returns moved nothing then (the outward side alone moved since), or the returned document kept
// its goods out, the return follows the bills' setting of its save. A document of an older file,
// which kept no setting with it, tells by its mark of its own side alone: a bill counting while
// bills keep goods out now was saved while they moved; an invoice tells nothing of the returns'
// side, whose return follows the setting, so that the inward gate pass typed for its goods
// counts them once.
TEST_F(StockMarks, AReturnOfADocumentThatCountedTakesItsGoodsBackAfterAMove)
{
    constexpr int AtChallansWithInwardPasses = 12;
    struct Case
    {
        const char *name;
        int returnedKind;
        int first, then; // the settings of the returned document's save and of the note's
        bool viaRateAdjustment;
        bool takesBack;
        bool older = false; // the returned document stored with no mark row, as an older file has
    };
    const Case cases[] = {
        {"an invoice, challans move since", DocKind::SalesTaxInvoice, AtInvoices,
         AtChallansWithInwardPasses, false, true},
        {"an invoice, bills no longer move", DocKind::SaleInvoice, AtInvoices, AtInwardPasses,
         false, true},
        {"a bill, inward gate passes move since", DocKind::PurchaseTaxBill, AtInvoices,
         AtInwardPasses, false, true},
        {"a bill, by a rate adjustment made a return", DocKind::PurchaseBill, AtChallans,
         AtChallansWithInwardPasses, true, true},
        {"an invoice, the setting never moved", DocKind::SalesTaxInvoice, AtInwardPasses,
         AtInwardPasses, false, false},
        {"an invoice, inward gate passes throughout", DocKind::SalesTaxInvoice, AtInwardPasses,
         AtChallansWithInwardPasses, false, false},
        {"an invoice kept out", DocKind::SalesTaxInvoice, AtChallans, AtChallansWithInwardPasses,
         false, false},
        {"a bill kept out", DocKind::PurchaseTaxBill, AtInwardPasses, AtChallansWithInwardPasses,
         false, false},
        {"an older file's invoice, the outward side alone moved since", DocKind::SalesTaxInvoice,
         AtInwardPasses, AtChallansWithInwardPasses, false, false, true},
        {"an older file's invoice, both sides moved since", DocKind::SaleInvoice, AtInvoices,
         AtChallansWithInwardPasses, false, false, true},
        {"an older file's bill, inward gate passes move since", DocKind::PurchaseTaxBill,
         AtInvoices, AtInwardPasses, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beginCase(c.first);
        const qint64 returned = make(c.returnedKind);
        if (c.older) {
            QString error;
            ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM StockMarks WHERE TranNo = ?"),
                                 {returned}, &error))
                << error.toStdString();
        }
        settle(c.then);
        const double before = onHand();
        const bool sale =
            c.returnedKind == DocKind::SalesTaxInvoice || c.returnedKind == DocKind::SaleInvoice;
        ReturnNote::Values v =
            returnOf(returned, docNoOf(sale ? DocKind::SaleReturn : DocKind::PurchaseReturn) + 1);
        const bool billsKeepOut = flags().keptOut(DocKind::PurchaseTaxBill);
        if (c.viaRateAdjustment) {
            v.noteType = ReturnNote::RateAdjustment;
            saveNote(v, billsKeepOut);
            v.noteType = ReturnNote::Return;
        }
        const qint64 note = saveNote(v, billsKeepOut);
        EXPECT_EQ(mark(note), c.takesBack ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, c.takesBack ? (sale ? 1 : -1) : 0);
        // Saved again, it keeps its mark as a return.
        saveNote(v, billsKeepOut);
        EXPECT_EQ(mark(note), c.takesBack ? 0 : 1);
    }
}

// An invoice without tax and a tax invoice of one number and customer, a day apart, first saved
// while returns were kept out and while they moved stock (bills the same for a vendor): a return
// naming the number and one's date settles that one, and its goods go as that one's first save
// has them, never as the other's.
TEST_F(StockMarks, AReturnIsWeighedByTheDocumentItSettles)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        const int untaxed = sale ? DocKind::SaleInvoice : DocKind::PurchaseBill;
        const int taxed = sale ? DocKind::SalesTaxInvoice : DocKind::PurchaseTaxBill;
        beginCase(AtInwardPasses);
        const qint64 keptOut = make(untaxed);
        const QDate day = mWhere.date;
        mWhere.date = day.addDays(-1);
        settle(AtInvoices);
        const qint64 moving = make(taxed);
        ASSERT_EQ(docNo(keptOut), docNo(moving));
        mWhere.date = day.addDays(1);
        settle(AtInwardPasses);
        for (const qint64 returned : {moving, keptOut}) {
            SCOPED_TRACE(named(returned).toStdString());
            const bool takesBack = returned == moving;
            const int noteKind = sale ? DocKind::SaleReturn : DocKind::PurchaseReturn;
            ReturnNote::Values v = returnOf(returned, docNoOf(noteKind) + 1);
            v.returnedDate = returned == moving ? day.addDays(-1) : day;
            const double before = onHand();
            const qint64 note = saveNote(v, true);
            const auto settled = [&](qint64 tranNo) {
                return scalarInt(QStringLiteral("SELECT COUNT(*) FROM Transactions AS T "
                                                "JOIN %1 AS A ON A.DocNo = T.DocNo "
                                                "AND A.TranDate = T.TranDate AND A.TranNo = ? "
                                                "WHERE T.TranNo = ?")
                                     .arg(sale ? "AgingDr" : "AgingCr"),
                                 {note, tranNo});
            };
            EXPECT_EQ(settled(returned), 1);
            EXPECT_EQ(settled(returned == moving ? keptOut : moving), 0);
            EXPECT_EQ(mark(note), takesBack ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, takesBack ? (sale ? 1 : -1) : 0);
        }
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
             // Its pass is kept out: whether its goods come in with it again is asked.
             mAnswer = true;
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
             mAnswer = true; // asked: its invoice is kept out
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
             mAnswer = false; // asked: the typed challan took its goods out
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
             mAnswer = false; // asked: the invoice's goods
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
             mAnswer = false;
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
             mAnswer = false;
             EXPECT_EQ(mark(convert(order, DocKind::PurchaseTaxBill)), 1);
         },
         Made},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mWhere.date = mWhere.date.addDays(1); // a day of its own: no other kind's invoice
        mBefore = onHand();
        mAnswer.reset();
        c.steps();
        expectMoved(c.moved);
    }
}

// Of one offer's supplies one kind counts the goods. Where every document was saved under the
// setting of the moment, an invoice of a quotation cancelled, its goods delivered under a
// challan since, is refused its un-cancel, naming the challan; the challan cancelled in turn, it
// stands again. Saved under another setting, the un-cancel asks whether the invoice's goods are
// goods of the quotation not yet delivered: Yes, it counts them beside the challan, its chain
// further goods of the quotation from then on; No, it stands kept out of stock.
TEST_F(StockMarks, AnUncancelOfAnotherKindOfTheSameOffersGoodsIsRefusedOrAsked)
{
    settle(0); // every kind moves stock, and the setting never moves
    const qint64 quotation = make(DocKind::Quotation);
    const qint64 invoice = convert(quotation, DocKind::SalesTaxInvoice);
    saveAgain(invoice, Edit::Cancel);
    const qint64 challan = convert(quotation, DocKind::DeliveryChallan);
    ASSERT_EQ(mark(challan), 0);
    double before = onHand();
    QString error;
    EXPECT_EQ(saveAgain(invoice, Edit::Uncancel, &error), 0);
    EXPECT_EQ(error,
              QStringLiteral("The goods of %1 are counted in stock under %2, and one kind of "
                             "document counts the goods made from it: keep this document "
                             "cancelled, or cancel or delete that one first.")
                  .arg(named(quotation), named(challan)));
    EXPECT_TRUE(mAsked.isEmpty());
    EXPECT_DOUBLE_EQ(onHand(), before);
    saveAgain(challan, Edit::Cancel);
    EXPECT_NE(saveAgain(invoice, Edit::Uncancel), 0);
    EXPECT_DOUBLE_EQ(onHand(), before);

    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        mWhere.date = mWhere.date.addDays(1);
        settle(AtInvoices);
        const qint64 offer = make(DocKind::Quotation);
        const qint64 first = convert(offer, DocKind::SalesTaxInvoice);
        saveAgain(first, Edit::Cancel);
        settle(AtChallans);
        mAnswer.reset();
        const qint64 delivered = convert(offer, DocKind::DeliveryChallan);
        ASSERT_EQ(mark(delivered), 0) << "nothing else counts the quotation's goods";
        before = onHand();
        mAnswer = yes;
        mAsked.clear();
        ASSERT_NE(saveAgain(first, Edit::Uncancel), 0);
        ASSERT_EQ(mAsked.size(), 1);
        EXPECT_EQ(mAsked.first(),
                  QStringLiteral("Another document of the same offer, of another kind, carries "
                                 "its goods: it took them out of stock (it was saved when the "
                                 "company took goods out at delivery challans); the company takes "
                                 "goods out at delivery challans now. Does %1 carry other goods of "
                                 "%2 than those of %3? It was saved when the company took goods "
                                 "out at sale invoices.\n\nYes: it takes them out of stock, a "
                                 "supply of its own.\nNo: it keeps them out of stock; they are the "
                                 "goods that document took out.")
                      .arg(named(first), named(offer), named(delivered)));
        EXPECT_EQ(mark(first), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);
        // Answered, it is asked nothing more of that: saved, cancelled, un-cancelled, and the
        // challan, un-cancelled beside it, is not refused where the invoice is further goods.
        // Answered No, the invoice carries the challan's goods: the challan's cancel leaves them
        // counted by none, a challan typed for them to count them, so its un-cancel asks whether
        // one was (Yes: none was, it takes them out again).
        mAnswer.reset();
        mAsked.clear();
        saveAgain(first, Edit::Terms);
        saveAgain(delivered, Edit::Cancel);
        if (!yes)
            mAnswer = true;
        saveAgain(delivered, Edit::Uncancel);
        ASSERT_EQ(mAsked.size(), yes ? 0 : 1) << mAsked.join(u'\n').toStdString();
        if (!yes) {
            EXPECT_TRUE(mAsked.first().startsWith(named(delivered)
                                                  + QStringLiteral(" was cancelled while ")))
                << mAsked.first().toStdString();
        }
        mAnswer.reset();
        mAsked.clear();
        saveAgain(first, Edit::Cancel);
        if (yes)
            saveAgain(first, Edit::Uncancel);
        EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);
    }
}

// The documents a text names, each as often as it names it, by the kinds' names ("Sales Tax
// Invoice No. 1" is not the start of "Sales Tax Invoice No. 12").
std::map<QString, int> namings(const QString &text)
{
    QStringList kinds;
    for (const DocKind::Entry &entry : DocKind::All)
        kinds << QRegularExpression::escape(QString::fromLatin1(entry.name));
    const QRegularExpression name(u'(' + kinds.join(u'|') + QStringLiteral(") No\\. \\d+(?!\\d)"));
    std::map<QString, int> found;
    for (const QRegularExpressionMatch &match : name.globalMatch(text))
        ++found[match.captured(0)];
    return found;
}

// A quotation invoiced in 30 parts while invoices moved stock, then delivered once challans do:
// the delivery's question names each document once, the parts by the first three and how many
// more, in words a message box shows whole. So does the notice of an invoice cancelled while 30
// challans made from it carry its goods kept out of stock.
TEST_F(StockMarks, AQuestionOverManyDocumentsNamesAFewEachOnce)
{
    beginCase(AtInvoices);
    const qint64 offer = make(DocKind::Quotation);
    QStringList parts;
    for (int part = 0; part < 30; ++part)
        parts << named(convert(offer, DocKind::SalesTaxInvoice));
    settle(AtChallans);
    mAnswer = false;
    const qint64 delivered = convert(offer, DocKind::DeliveryChallan);
    ASSERT_EQ(mAsked.size(), 1);
    const QString question = mAsked.first();
    EXPECT_LT(question.size(), 1200) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral(" than those of ") + parts.at(0) + u',' + u' '
                                  + parts.at(1) + QStringLiteral(", ") + parts.at(2)
                                  + QStringLiteral(" and 27 more?")))
        << question.toStdString();
    EXPECT_TRUE(question.startsWith(QStringLiteral(
        "30 other documents of the same offer, of other kinds, carry its goods: 30 took them out "
        "of stock (they were saved when the company took goods out at sale invoices); the company "
        "takes goods out at delivery challans now.")))
        << question.toStdString();
    const std::map<QString, int> names = namings(question);
    EXPECT_EQ(names.size(), 4u) << question.toStdString();
    for (const auto &[document, times] : names)
        EXPECT_EQ(times, 1) << document.toStdString() << ": " << question.toStdString();
    EXPECT_EQ(mark(delivered), 1);

    beginCase(AtInvoices);
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    QStringList challans;
    for (int part = 0; part < 30; ++part)
        challans << named(convert(invoice, DocKind::DeliveryChallan));
    settle(AtChallans);
    QString error;
    const std::optional<StockMark::Carriers> carriers = StockMark::carriersOf(mDb, invoice, &error);
    ASSERT_TRUE(carriers) << error.toStdString();
    ASSERT_EQ(carriers->tranNos.size(), 30);
    saveAgain(invoice, Edit::Cancel);
    const std::optional<QString> notice =
        StockMark::leftNotice(mDb, *carriers, StockMark::Stop::Cancel, flags(), &error);
    ASSERT_TRUE(notice) << error.toStdString();
    EXPECT_EQ(*notice, named(invoice)
                           + QStringLiteral(" is cancelled: its goods are back in "
                                            "stock. ")
                           + challans.first(3).join(QStringLiteral(", "))
                           + QStringLiteral(" and 27 more still carry them, kept out of stock; "
                                            "saving each of them asks whether they went out with "
                                            "it."));
}

// An offer delivered in part across a move: a quotation invoiced while invoices moved stock, then
// delivered while challans do (a purchase order received under a gate pass, then billed while
// bills move stock). The kinds cannot tell whether the second document carries the goods the
// first counted or goods still to go, so the conversion asks: Yes, the second counts them too, a
// supply of its own that no later step refuses or marks again; No, it is written kept out of
// stock. Each question is asked once, at the conversion, before anything is written.
TEST_F(StockMarks, AnOffersFurtherPartAfterAMoveIsWhatTheOperatorSays)
{
    struct Case
    {
        const char *name;
        int offerKind, firstKind, thenKind;
        int firstSetting, thenSetting;
        double sign;
    };
    const Case cases[] = {
        {"quotation", DocKind::Quotation, DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
         AtInvoices, AtChallans, -1},
        {"sale order, sent under a challan then invoiced", DocKind::SaleOrder,
         DocKind::DeliveryChallan, DocKind::SaleInvoice, AtChallans, AtInvoices, -1},
        {"purchase order", DocKind::PurchaseOrder, DocKind::InwardGatePass,
         DocKind::PurchaseTaxBill, AtInwardPasses, AtInvoices, 1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            beginCase(c.firstSetting);
            const qint64 offer = make(c.offerKind);
            const qint64 first = convert(offer, c.firstKind);
            expectMoved(c.sign * Made);
            settle(c.thenSetting);
            mAnswer = yes;
            const qint64 then = convert(offer, c.thenKind);
            ASSERT_EQ(mAsked.size(), 1);
            const bool purchase = c.sign > 0;
            EXPECT_TRUE(mAsked.first().startsWith(
                QStringLiteral("Another document of the same offer, of another kind, carries its "
                               "goods: it ")
                + (purchase ? QStringLiteral("brought them into stock (it was saved when the "
                                             "company ")
                            : QStringLiteral("took them out of stock (it was saved when the "
                                             "company "))))
                << mAsked.first().toStdString();
            EXPECT_TRUE(mAsked.first().contains(
                QStringLiteral("Does the new ") + documentKindName(c.thenKind)
                + QStringLiteral(" carry other goods of ") + named(offer)
                + QStringLiteral(" than those of ") + named(first) + u'?'))
                << mAsked.first().toStdString();
            EXPECT_EQ(mark(then), yes ? 0 : 1);
            expectMoved(c.sign * (yes ? 2 : 1) * Made);

            // Nothing more is asked, and nothing marked again: the second part edited,
            // cancelled and un-cancelled, the first edited.
            mAnswer.reset();
            mAsked.clear();
            saveAgain(then, Edit::Terms);
            saveAgain(then, Edit::Cancel);
            saveAgain(then, Edit::Uncancel);
            saveAgain(first, Edit::Terms);
            EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
            EXPECT_EQ(mark(then), yes ? 0 : 1);
            expectMoved(c.sign * (yes ? 2 : 1) * Made);
            // The first cancelled and un-cancelled beside the second, both under the present
            // setting: it stands again as it stood, with no question, and is never refused for
            // the second.
            saveAgain(first, Edit::Cancel);
            ASSERT_NE(saveAgain(first, Edit::Uncancel), 0);
            EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
            expectMoved(c.sign * (yes ? 2 : 1) * Made);
            mAsked.clear();
            // A third part is a new document: asked again, while the first counts the offer's
            // goods under a kind the setting keeps out now.
            mAnswer = !yes;
            const qint64 third = convert(offer, c.thenKind);
            EXPECT_EQ(mAsked.size(), 1);
            EXPECT_EQ(mark(third), yes ? 1 : 0);
        }
    }
}

// A chain's counting document deleted or cancelled after a move: the document left, kept out of
// stock under the earlier setting and of the kind that moves stock now, asks at its next save or
// conversion whether its goods move with it; Yes takes them out (in) once, No leaves them where
// they are, and the answer stands under that setting.
TEST_F(StockMarks, ADocumentLeftKeptOutAfterAMoveAsksWhetherItsGoodsMove)
{
    struct Case
    {
        const char *name;
        int keptKind, countingKind;
        int firstSetting, thenSetting;
        bool deleted;
        std::optional<int> convertInto; // the kept document converted rather than saved
        double sign;
    };
    const Case cases[] = {
        {"a challan billed by an invoice since deleted", DocKind::DeliveryChallan,
         DocKind::SalesTaxInvoice, AtInvoices, AtChallans, true, std::nullopt, -1},
        {"a challan billed by an invoice since cancelled", DocKind::DeliveryChallan,
         DocKind::SalesTaxInvoice, AtInvoices, AtChallans, false, std::nullopt, -1},
        {"a challan billed by an invoice since deleted, billed again", DocKind::DeliveryChallan,
         DocKind::SalesTaxInvoice, AtInvoices, AtChallans, true, DocKind::SalesTaxInvoice, -1},
        {"a pass billed by a bill since deleted", DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
         AtInvoices, AtInwardPasses, true, std::nullopt, 1},
        {"a pass billed by a bill since cancelled, billed again", DocKind::InwardGatePass,
         DocKind::PurchaseTaxBill, AtInvoices, AtInwardPasses, false, DocKind::PurchaseTaxBill, 1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            beginCase(c.firstSetting);
            const qint64 kept = make(c.keptKind);
            ASSERT_EQ(mark(kept), 1);
            const qint64 counting = convert(kept, c.countingKind);
            expectMoved(c.sign * Made);
            settle(c.thenSetting);
            if (c.deleted) {
                QString error;
                ASSERT_TRUE(deleteDocument(mDb, counting, &error)) << error.toStdString();
            } else {
                saveAgain(counting, Edit::Cancel);
            }
            expectMoved(0);
            mAnswer = yes;
            if (c.convertInto) {
                const qint64 billed = convert(kept, *c.convertInto);
                EXPECT_EQ(mark(billed), 1) << "the bill of goods moved under the document left";
            } else {
                saveAgain(kept, Edit::Terms);
            }
            ASSERT_EQ(mAsked.size(), 1);
            EXPECT_EQ(mAsked.first(),
                      named(kept)
                          + (c.sign > 0
                                 ? QStringLiteral(" keeps its goods out of stock: it was saved "
                                                  "when the company brought goods in at purchase "
                                                  "bills, and no document made from it or "
                                                  "converted into it brings them in now; the "
                                                  "company brings goods in at "
                                                  "inward gate passes now. Do its goods come into "
                                                  "stock with it now?\n\nYes: it brings them "
                                                  "into stock.\nNo: it keeps them out of stock.")
                                 : QStringLiteral(" keeps its goods out of stock: it was saved "
                                                  "when the company took goods out at sale "
                                                  "invoices, and no document made from it or "
                                                  "converted into it takes them out now; the "
                                                  "company takes goods out at "
                                                  "delivery challans now. Do its goods go out of "
                                                  "stock with it now?\n\nYes: it takes them "
                                                  "out of stock.\nNo: it keeps them out of "
                                                  "stock.")));
            EXPECT_EQ(mark(kept), yes ? 0 : 1);
            expectMoved(yes ? c.sign * Made : 0);
            // Answered under this setting, it is not asked again.
            mAnswer.reset();
            mAsked.clear();
            saveAgain(kept, Edit::Terms);
            EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
            expectMoved(yes ? c.sign * Made : 0);
        }
    }
}

// An invoice typed while challans moved stock, not delivered, once invoices move: saved again or
// converted, it asks whether its goods go out with it, so that it takes them out without being
// typed again (a receipt may be settled against it). A sale delivered in part the same way: the
// part cancelled, the invoice saved again takes all its goods out, once.
TEST_F(StockMarks, AnInvoiceKeptOutBeforeAMoveTakesItsGoodsOutWhenTheOperatorSaysSo)
{
    for (const bool converted : {false, true}) {
        SCOPED_TRACE(converted ? "converted into a gate pass" : "saved again");
        beginCase(AtChallans);
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        settle(AtInvoices);
        mAnswer = true;
        if (converted)
            EXPECT_EQ(mark(convert(invoice, DocKind::OutwardGatePass)), 1);
        else
            saveAgain(invoice, Edit::Terms);
        EXPECT_EQ(mAsked.size(), 1);
        EXPECT_EQ(mark(invoice), 0);
        expectMoved(-Made);
    }

    beginCase(AtChallans);
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    const qint64 part = convert(invoice, DocKind::DeliveryChallan);
    expectMoved(-Made);
    settle(AtInvoices);
    saveAgain(invoice, Edit::Terms); // its challan counts its goods: nothing to ask
    EXPECT_TRUE(mAsked.isEmpty());
    saveAgain(part, Edit::Cancel);
    mAnswer = true;
    saveAgain(invoice, Edit::Terms);
    EXPECT_EQ(mAsked.size(), 1);
    expectMoved(-Made);
    // The invoice counts the sale now: the part un-cancelled stands beside it, kept out of stock.
    mAsked.clear();
    ASSERT_NE(saveAgain(part, Edit::Uncancel), 0);
    EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
    EXPECT_EQ(mark(part), 1);
    expectMoved(-Made);
}

// A document that counted nothing when the setting moved (saved unposted, saved cancelled), its
// kind kept out of stock since, made to count after it (posted, un-cancelled) while another
// document typed for its goods took them out: asked whether its goods move with it or went under
// the kind that moves goods now. Yes counts them; No writes it kept out of stock.
TEST_F(StockMarks, ADocumentMadeToCountAfterAMoveAsksWhetherItsGoodsMoveWithIt)
{
    struct Case
    {
        const char *name;
        int kind, typedKind;
        int firstSetting, thenSetting;
        Edit made, counts;
        double sign;
    };
    const Case cases[] = {
        {"an invoice saved unposted, posted", DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
         AtInvoices, AtChallans, Edit::Unpost, Edit::Post, -1},
        {"an invoice saved cancelled, un-cancelled", DocKind::SaleInvoice, DocKind::DeliveryChallan,
         AtInvoices, AtChallans, Edit::Cancel, Edit::Uncancel, -1},
        {"a bill saved unposted, posted", DocKind::PurchaseTaxBill, DocKind::InwardGatePass,
         AtInvoices, AtInwardPasses, Edit::Unpost, Edit::Post, 1},
        {"a challan saved cancelled, un-cancelled", DocKind::DeliveryChallan,
         DocKind::OutwardGatePass, AtChallans, AtOutwardPasses, Edit::Cancel, Edit::Uncancel, -1},
    };
    mAutoPost = false;
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            beginCase(c.firstSetting);
            const qint64 tranNo = make(c.kind);
            saveAgain(tranNo, c.made);
            expectMoved(0);
            settle(c.thenSetting);
            make(c.typedKind);
            expectMoved(c.sign * Made);
            mAnswer = yes;
            saveAgain(tranNo, c.counts);
            ASSERT_EQ(mAsked.size(), 1);
            EXPECT_TRUE(mAsked.first().startsWith(named(tranNo)
                                                  + QStringLiteral(" was saved when "
                                                                   "the company ")))
                << mAsked.first().toStdString();
            EXPECT_EQ(mark(tranNo), yes ? 0 : 1);
            expectMoved(c.sign * (yes ? 2 : 1) * Made);
            mAnswer.reset();
            mAsked.clear();
            saveAgain(tranNo, Edit::Terms);
            EXPECT_TRUE(mAsked.isEmpty());
        }
    }
}

// Where the setting never moved, nothing new is asked: every kind moving stock, a challan made
// from an invoice is kept out of stock, and stays so, silently, once the invoice is deleted, as
// a second part of a quotation of another kind does.
TEST_F(StockMarks, NothingIsAskedWhereTheSettingNeverMoved)
{
    settle(0);
    mBefore = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    const qint64 challan = convert(invoice, DocKind::DeliveryChallan);
    EXPECT_EQ(mark(challan), 1);
    QString error;
    ASSERT_TRUE(deleteDocument(mDb, invoice, &error)) << error.toStdString();
    saveAgain(challan, Edit::Terms);
    saveAgain(challan, Edit::Cancel);
    saveAgain(challan, Edit::Uncancel);
    const qint64 quotation = make(DocKind::Quotation);
    convert(quotation, DocKind::SalesTaxInvoice);
    EXPECT_EQ(mark(convert(quotation, DocKind::DeliveryChallan)), 1);
    EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
    expectMoved(-Made);
}

// A refusal's advice fits what is still to go and the present setting: an un-cancel refused while
// another challan of the sale took its goods out offers a new document for the rest only where the
// refused one carries more than that one moved, and once invoices move stock, says to type what
// moves goods now, not a challan that would move nothing.
TEST_F(StockMarks, ARefusalsAdviceFitsThePresentSetting)
{
    beginCase(AtChallans);
    const qint64 challan = make(DocKind::DeliveryChallan);
    const qint64 invoice = convert(challan, DocKind::SalesTaxInvoice);
    saveAgain(challan, Edit::Cancel);
    const qint64 again = convert(invoice, DocKind::DeliveryChallan);
    expectMoved(-Made);
    const auto refusal = [&] {
        QString error;
        EXPECT_EQ(saveAgain(challan, Edit::Uncancel, &error), 0);
        return error;
    };
    const QString gone = QStringLiteral("The goods of this sale have already gone out of stock "
                                        "under ")
                         + named(again)
                         + QStringLiteral(", and a sale's goods go out once: keep this document "
                                          "cancelled, or cancel or delete that one first.");
    EXPECT_EQ(refusal(), gone) << "all of them went under the other challan";
    QString error;
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockFlow SET StockOut = 1 WHERE TranNo = ?"),
                         {again}, &error))
        << error.toStdString();
    expectMoved(-1);
    EXPECT_EQ(refusal(), gone
                             + QStringLiteral(" To send what is still to go, type a new Delivery "
                                              "Challan for it (not converted)."));
    settle(AtInvoices);
    EXPECT_EQ(refusal(), gone
                             + QStringLiteral(" To send what is still to go, type a sale invoice "
                                              "for it (not converted)."));
    expectMoved(-1);
}

// Two challans made from one invoice are parts of it, different goods: the invoice deleted, each
// is billed by an invoice of its own, which takes that part's goods out where invoices move
// stock, the other part's invoice never refused as a second delivery of them.
TEST_F(StockMarks, PartsOfADeletedInvoiceEachTakeTheirOwnGoodsOut)
{
    beginCase(AtInvoices);
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    const qint64 first = convert(invoice, DocKind::DeliveryChallan);
    const qint64 second = convert(invoice, DocKind::DeliveryChallan);
    EXPECT_EQ(mark(first), 1);
    EXPECT_EQ(mark(second), 1);
    expectMoved(-Made);
    QString error;
    ASSERT_TRUE(deleteDocument(mDb, invoice, &error)) << error.toStdString();
    expectMoved(0);
    EXPECT_EQ(mark(convert(first, DocKind::SalesTaxInvoice)), 0);
    EXPECT_EQ(mark(convert(second, DocKind::SalesTaxInvoice)), 0);
    EXPECT_TRUE(mAsked.isEmpty()) << mAsked.join(u'\n').toStdString();
    expectMoved(-2 * Made);
}

} // namespace
} // namespace meridex

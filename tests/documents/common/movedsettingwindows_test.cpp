#include "documents/common/movedsettingfixture.h"
#include "documents/common/returnwindow.h"

#include <QApplication>
#include <QFocusEvent>

#include <functional>
#include <string>

namespace meridex {
namespace {

using MovedSettingWindows = MovedSettingFixture;

// What the save of a return note tells where its goods come back (go out) while returns are
// kept out: why, as it says it (", as its first save as a return had it").
QString broughtBackWords(const QString &note, bool sale, const QString &why)
{
    return note
           + (sale ? QStringLiteral(" brings its goods back into stock")
                   : QStringLiteral(" takes its goods out of stock"))
           + why
           + (sale ? QStringLiteral(": no inward gate pass is to be typed for them.")
                   : QStringLiteral(": no other document is to take them out."));
}
// An offer delivered in part across a move: the quotation invoiced while invoices moved stock,
// delivered while challans do; the purchase order received under a gate pass, billed while bills
// move stock. The conversion asks whether the new document's goods are the offer's not yet
// delivered (received): Yes counts them too, No keeps them out of stock.
TEST_F(MovedSettingWindows, AnOffersFurtherPartAsksAtItsConversion)
{
    struct Case
    {
        int offer, first, then;
        int firstSetting, thenSetting;
        double sign;
    };
    for (const Case &c : {Case{DocKind::Quotation, DocKind::SalesTaxInvoice,
                               DocKind::DeliveryChallan, AtInvoices, AtChallans, -1},
                          Case{DocKind::PurchaseOrder, DocKind::InwardGatePass,
                               DocKind::PurchaseTaxBill, AtInwardPasses, AtInvoices, 1}}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::to_string(c.offer) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 offer = make(c.offer);
            responder.clear();
            const qint64 first = convertIn(offer, c.first);
            ASSERT_GT(first, 0) << responder.lastText().toStdString();
            EXPECT_TRUE(asked().isEmpty());
            settle(c.thenSetting);
            answer(yes);
            const qint64 then = convertIn(offer, c.then);
            ASSERT_GT(then, 0) << responder.lastText().toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().startsWith(
                QStringLiteral("Another document of the same offer, of another kind, carries its "
                               "goods: it ")
                + (c.sign > 0 ? QStringLiteral("brought them into stock")
                              : QStringLiteral("took them out of stock"))))
                << questions.first().toStdString();
            EXPECT_TRUE(questions.first().contains(
                QStringLiteral(" carry other goods of %1 than those of %2?")
                    .arg(named(offer), named(first))))
                << questions.first().toStdString();
            EXPECT_EQ(mark(then), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * (yes ? 2 : 1) * Made);
            // Saved again in its window, it is asked nothing more.
            responder.clear();
            EXPECT_TRUE(saveIn(then, Edit::Terms)) << responder.lastText().toStdString();
            EXPECT_TRUE(asked().isEmpty());
            EXPECT_EQ(mark(then), yes ? 0 : 1);
        }
    }
}

// The document a chain's counting document billed, left kept out of stock once that one is
// deleted after a move to the left one's kind: saved again in its window, it asks whether its
// goods move with it now.
TEST_F(MovedSettingWindows, ADocumentLeftKeptOutAsksAtItsSave)
{
    struct Case
    {
        int kept, counting;
        int firstSetting, thenSetting;
        double sign;
    };
    for (const Case &c :
         {Case{DocKind::DeliveryChallan, DocKind::SalesTaxInvoice, AtInvoices, AtChallans, -1},
          Case{DocKind::InwardGatePass, DocKind::PurchaseTaxBill, AtInvoices, AtInwardPasses, 1}}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::to_string(c.kept) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 kept = make(c.kept);
            responder.clear();
            const qint64 counting = convertIn(kept, c.counting);
            ASSERT_GT(counting, 0) << responder.lastText().toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * Made);
            settle(c.thenSetting);
            QString error;
            ASSERT_TRUE(deleteDocument(db(), counting, &error)) << error.toStdString();
            answer(yes);
            ASSERT_TRUE(saveIn(kept, Edit::Terms)) << responder.texts().join(u'|').toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().startsWith(
                named(kept)
                + QStringLiteral(" keeps its goods out of stock: it was saved when "
                                 "the company ")))
                << questions.first().toStdString();
            EXPECT_EQ(mark(kept), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, yes ? c.sign * Made : 0);
            responder.clear();
            ASSERT_TRUE(saveIn(kept, Edit::Terms));
            EXPECT_TRUE(asked().isEmpty()) << "answered under this setting";
        }
    }
}

// A document that counted nothing when the setting moved, its goods taken out (in) since under a
// document typed of the kind that moves them now: posted, or un-cancelled, in its window, it asks
// whether its goods move with it; No writes it kept out of stock.
TEST_F(MovedSettingWindows, ADocumentMadeToCountAsksAtItsSave)
{
    struct Case
    {
        const char *name;
        int kind, typed;
        int firstSetting, thenSetting;
        Edit made, counts;
        double sign;
    };
    postManually();
    for (const Case &c : {
             Case{"an invoice posted", DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
                  AtInvoices, AtChallans, Edit::Post, Edit::Post, -1},
             Case{"an invoice un-cancelled", DocKind::SaleInvoice, DocKind::DeliveryChallan,
                  AtInvoices, AtChallans, Edit::Cancel, Edit::Uncancel, -1},
             Case{"a bill posted", DocKind::PurchaseTaxBill, DocKind::InwardGatePass, AtInvoices,
                  AtInwardPasses, Edit::Post, Edit::Post, 1},
         }) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 tranNo = make(c.kind);
            responder.clear();
            // The Post button un-posts a posted document.
            ASSERT_TRUE(saveIn(tranNo, c.made)) << responder.lastText().toStdString();
            ASSERT_DOUBLE_EQ(onHand() - before, 0);
            settle(c.thenSetting);
            make(c.typed);
            answer(yes);
            ASSERT_TRUE(saveIn(tranNo, c.counts)) << responder.lastText().toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().startsWith(
                named(tranNo) + QStringLiteral(" was saved when the company ")))
                << questions.first().toStdString();
            EXPECT_EQ(mark(tranNo), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * (yes ? 2 : 1) * Made);
        }
    }
}

// An invoice made from a quotation of goods kept in batches waits for its batches; the company
// takes goods out at challans since, and a challan typed for the quotation's goods took them out.
// Finished in its window with its batch named, the invoice asks whether its goods go out with
// it: Yes takes them out too, No finishes it kept out of stock.
TEST_F(MovedSettingWindows, AWaitingInvoiceFinishedAfterAMoveAsks)
{
    const auto kept = [this] {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QStringLiteral("MED010002"))
            .value_or(-1e9);
    };
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = kept();
        const qint64 quotation = typeIn("Quotations", "MED010002", "", QStringLiteral("5"));
        ASSERT_GT(quotation, 0);
        responder.clear();
        const qint64 invoice = convertIn(quotation, DocKind::SalesTaxInvoice);
        ASSERT_GT(invoice, 0) << responder.lastText().toStdString();
        ASSERT_EQ(stored(invoice, "Posted").toInt(), 0) << "it waits for its batches";
        settle(AtChallans);
        ASSERT_GT(typeIn("DeliveryChallans", "MED010002", "OP1", QStringLiteral("5")), 0);
        EXPECT_DOUBLE_EQ(kept() - before, -5);

        DocumentWindow *window = shown(invoice);
        ASSERT_NE(window, nullptr);
        TradingControls *typed = dynamic_cast<TradingControls *>(window);
        ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                              QStringLiteral("OP1")));
        answer(yes);
        window->SaveBttn->click();
        const QStringList questions = asked();
        ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'|').toStdString();
        EXPECT_TRUE(questions.first().startsWith(named(invoice) + QStringLiteral(" was saved")));
        EXPECT_EQ(stored(invoice, "Posted").toInt(), 1) << "finished as its conversion would have";
        EXPECT_EQ(mark(invoice), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(kept() - before, yes ? -10 : -5);
        window->close();
    }
}

// A sale delivered in part under a challan, invoices moving stock since: the part cancelled, the
// invoice saved again in its window takes all its goods out, once, where the operator says so; the
// part un-cancelled then stands beside it, kept out of stock, with no question. Where every kind
// moves stock, the document that counts the goods keeps them: an un-cancel beside it is refused,
// told as a refusal of the save, not as a failure.
TEST_F(MovedSettingWindows, APartDeliveryCancelledLetsTheInvoiceTakeItsGoods)
{
    settle(AtChallans);
    const double before = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    responder.clear();
    const qint64 part = convertIn(invoice, DocKind::DeliveryChallan);
    ASSERT_GT(part, 0) << responder.lastText().toStdString();
    settle(AtInvoices);
    responder.clear();
    ASSERT_TRUE(saveIn(invoice, Edit::Terms));
    EXPECT_TRUE(asked().isEmpty()) << "its challan counts its goods";
    ASSERT_TRUE(saveIn(part, Edit::Cancel));
    answer(true);
    ASSERT_TRUE(saveIn(invoice, Edit::Terms));
    EXPECT_EQ(asked().size(), 1);
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);

    responder.clear();
    ASSERT_TRUE(saveIn(part, Edit::Uncancel)) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
    EXPECT_EQ(mark(part), 1);
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);

    settle(0);
    const double still = onHand();
    const qint64 challan = make(DocKind::DeliveryChallan);
    const qint64 billed = convertIn(challan, DocKind::SalesTaxInvoice);
    ASSERT_GT(billed, 0) << responder.lastText().toStdString();
    ASSERT_TRUE(saveIn(challan, Edit::Cancel));
    const qint64 pass = convertIn(billed, DocKind::OutwardGatePass);
    ASSERT_GT(pass, 0) << responder.lastText().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - still, -Made);
    responder.clear();
    EXPECT_FALSE(saveIn(challan, Edit::Uncancel));
    ASSERT_EQ(responder.messages().size(), 1) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.messages().first().icon, Messages::Icon::Information);
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("The goods of this sale have already gone out of stock under ")
                  + named(pass)
                  + QStringLiteral(", and a sale's goods go out once: keep this document "
                                   "cancelled, or cancel or delete that one first."));
    EXPECT_DOUBLE_EQ(onHand() - still, -Made);
}

// A return saved again in its window after a move keeps where its first save as a return put its
// goods, and each save says so where that is otherwise than returns go now: back in stock (out of
// it) while inward gate passes bring goods in, so that no pass is typed for them; kept out while
// bills move stock, and what brings them in (takes them out). A rate adjustment and the save that
// cancels the return move no goods and tell nothing; the un-cancel tells again.
TEST_F(MovedSettingWindows, AStoredReturnSavedAfterAMoveTellsWhereItsGoodsGo)
{
    struct Step
    {
        const char *name;
        int noteType;
        bool cancel;
    };
    const Step steps[] = {{"saved again", 0, false},
                          {"made a rate adjustment", 1, false},
                          {"a return again", 0, false},
                          {"cancelled", 0, true},
                          {"un-cancelled", 0, false}};
    for (const int kind : {DocKind::SaleReturn, DocKind::PurchaseReturn}) {
        for (const auto &[first, then] :
             {std::pair{AtInvoices, AtInwardPasses}, std::pair{AtInwardPasses, AtInvoices}}) {
            SCOPED_TRACE(std::to_string(kind) + " first saved under " + std::to_string(first));
            const bool sale = kind == DocKind::SaleReturn;
            settle(first);
            const qint64 note = make(kind);
            const int stored = mark(note);
            ASSERT_EQ(stored, first == AtInvoices ? 0 : 1);
            settle(then);
            const QString asFirstSaved = QStringLiteral(", as its first save as a return had it");
            const QString tells =
                stored == 0
                    ? broughtBackWords(named(note), sale, asFirstSaved)
                    : named(note) + QStringLiteral(" keeps its goods out of stock") + asFirstSaved
                          + (sale ? QStringLiteral(", although returns bring their goods back "
                                                   "now: the inward gate pass typed for them "
                                                   "brings them in")
                                  : QStringLiteral(", although returns take their goods out now: "
                                                   "the document typed for them takes them out"))
                          + QStringLiteral("; were none typed, cancel this return and type it "
                                           "again.");
            for (const Step &step : steps) {
                SCOPED_TRACE(step.name);
                auto *window = dynamic_cast<ReturnWindow *>(shown(note));
                ASSERT_NE(window, nullptr);
                window->NoteType->setCurrentIndex(step.noteType);
                window->CancelOption->setChecked(step.cancel);
                responder.clear();
                window->SavedTranNo = 0;
                window->SaveBttn->click();
                ASSERT_EQ(window->SavedTranNo, note) << responder.texts().join(u'|').toStdString();
                window->close();
                const bool moves = step.noteType == 0 && !step.cancel;
                EXPECT_EQ(told().join(u'\n').toStdString(),
                          moves ? tells.toStdString() : std::string());
                EXPECT_EQ(responder.messages().size(), told().size())
                    << responder.texts().join(u'|').toStdString();
                if (step.noteType == 0) {
                    EXPECT_EQ(mark(note), stored);
                }
            }
        }
    }
}

// A sale return and a purchase return saved while bills move stock, made rate adjustments in
// their windows after inward gate passes move it, then returns again: each takes back the mark
// its first save as a return wrote, its goods as they moved then.
TEST_F(MovedSettingWindows, AReturnMadeARateAdjustmentAndBackKeepsItsMark)
{
    for (const int kind : {DocKind::SaleReturn, DocKind::PurchaseReturn}) {
        SCOPED_TRACE(kind);
        settle(AtInvoices);
        const double before = onHand();
        const qint64 note = make(kind);
        const double moved = onHand() - before;
        ASSERT_NE(moved, 0) << "the returned document and its return";
        const double returned = kind == DocKind::SaleReturn ? moved + Made : moved - Made;
        settle(AtInwardPasses);
        for (const int type : {1, 0}) {
            SCOPED_TRACE(type);
            auto *window = dynamic_cast<ReturnWindow *>(shown(note));
            ASSERT_NE(window, nullptr);
            window->NoteType->setCurrentIndex(type);
            responder.clear();
            window->SavedTranNo = 0;
            window->SaveBttn->click();
            ASSERT_EQ(window->SavedTranNo, note) << responder.texts().join(u'|').toStdString();
            window->close();
            EXPECT_DOUBLE_EQ(onHand() - before, type == 1 ? moved - returned : moved)
                << "a rate adjustment moves no goods; a return again as its first save";
        }
        EXPECT_TRUE(asked().isEmpty());
    }
}

// A return moves its goods where returns move stock today (where bills do), or where they did
// when the invoice or bill it returns was first saved and that document counts its goods;
// otherwise it keeps them out, typed in its window, asking nothing. Where it moves them while
// returns are kept out, its save says so and why:
// - an invoice (a bill) saved while invoices and bills moved stock, returned in part once the
//   company takes goods out at challans and brings them in at inward gate passes: the return
//   takes the returned goods back in (out) all the same;
// - an invoice saved while inward gate passes moved stock, returned before and after the outward
//   side moved to challans: returns moved nothing throughout, and neither return does;
// - a bill first saved, unposted, while bills moved stock, posted (asked, Yes) once inward gate
//   passes move it: its return sends the goods back out.
TEST_F(MovedSettingWindows, AReturnMovesItsGoodsWhereReturnsMovedWhenItsDocumentWasFirstSaved)
{
    struct Case
    {
        const char *name;
        int returned;
        int firstSetting, thenSetting;
        bool returnedBefore; // a first return typed before the move
        bool postedAfter;    // the returned document posted only after the move
        bool movesGoods;
    };
    const Case cases[] = {
        {"an invoice, bills no longer move", DocKind::SalesTaxInvoice, AtInvoices,
         AtPassesAndChallans, false, false, true},
        {"a bill, bills no longer move", DocKind::PurchaseTaxBill, AtInvoices, AtPassesAndChallans,
         false, false, true},
        {"an invoice, inward passes throughout", DocKind::SalesTaxInvoice, AtInwardPasses,
         AtPassesAndChallans, true, false, false},
        {"a bill posted after the move", DocKind::PurchaseTaxBill, AtInvoices, AtInwardPasses,
         false, true, true},
    };
    const auto typeReturn = [this](qint64 returned) -> qint64 {
        const bool sale = stored(returned, "TranType").toInt() == DocKind::SalesTaxInvoice;
        auto *window = qobject_cast<ReturnWindow *>(parent()->openWindow(
            sale ? QStringLiteral("SaleReturns") : QStringLiteral("PurchaseReturns")));
        EXPECT_NE(window, nullptr);
        if (!window)
            return 0;
        window->PartyCodeTxt->setText(
            QString::number(sale ? DocumentMakers::Customer : DocumentMakers::Vendor));
        QLineEdit *number = sale ? window->D1 : window->D2;
        number->setText(stored(returned, "DocNo").toString());
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(number, &left);
        for (const auto &[field, text] :
             {std::pair{"ItemCode", QString::fromLatin1(DocumentMakers::ItemCode)},
              std::pair{"Packs", QStringLiteral("1.25")}})
            EXPECT_TRUE(storeCell(window->Grid, window->SubTran, 0,
                                  window->SubTran->columnOf(QString::fromLatin1(field)), text))
                << field;
        responder.clear();
        window->SaveBttn->click();
        const qint64 note = window->SavedTranNo;
        EXPECT_GT(note, 0) << responder.texts().join(u'|').toStdString();
        window->close();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_EQ(responder.messages().size(), told().size())
            << responder.texts().join(u'|').toStdString();
        return note;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editSession([](Session &session) { session.AutoPost = Posting::Automatic; });
        settle(c.firstSetting);
        const qint64 returned = make(c.returned);
        ASSERT_EQ(mark(returned), 0);
        const double sign = c.returned == DocKind::SalesTaxInvoice ? 1 : -1;
        if (c.returnedBefore) {
            const double before = onHand();
            const qint64 first = typeReturn(returned);
            ASSERT_GT(first, 0);
            EXPECT_EQ(mark(first), 1);
            EXPECT_DOUBLE_EQ(onHand() - before, 0);
            EXPECT_TRUE(told().isEmpty()) << "kept out as returns are";
        }
        if (c.postedAfter) {
            postManually();
            ASSERT_TRUE(saveIn(returned, Edit::Post)) << "un-posted before the move";
        }
        settle(c.thenSetting);
        if (c.postedAfter) {
            answer(true);
            ASSERT_TRUE(saveIn(returned, Edit::Post)) << responder.lastText().toStdString();
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
            ASSERT_EQ(mark(returned), 0);
        }
        const double before = onHand();
        const qint64 note = typeReturn(returned);
        ASSERT_GT(note, 0);
        EXPECT_EQ(mark(note), c.movesGoods ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, c.movesGoods ? sign * 1.25 : 0);
        // Returns are kept out now: one that moves its goods says so, one kept out says nothing.
        const QString tells =
            broughtBackWords(named(note), sign > 0,
                             QStringLiteral(", as returns did when ") + named(returned)
                                 + QStringLiteral(", which it returns, was first saved"));
        EXPECT_EQ(told().join(u'\n').toStdString(),
                  c.movesGoods ? tells.toStdString() : std::string());
    }
}

// Where the setting never moved, no window asks anything new: every kind moving stock, a
// challan made from an invoice stays kept out of stock once the invoice is deleted.
TEST_F(MovedSettingWindows, NothingIsAskedWhereTheSettingNeverMoved)
{
    settle(0);
    const double before = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    responder.clear();
    const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
    ASSERT_GT(challan, 0) << responder.lastText().toStdString();
    QString error;
    ASSERT_TRUE(deleteDocument(db(), invoice, &error)) << error.toStdString();
    responder.clear();
    ASSERT_TRUE(saveIn(challan, Edit::Terms));
    const qint64 quotation = make(DocKind::Quotation);
    ASSERT_GT(convertIn(quotation, DocKind::SalesTaxInvoice), 0);
    ASSERT_GT(convertIn(quotation, DocKind::DeliveryChallan), 0);
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);
}

} // namespace
} // namespace meridex

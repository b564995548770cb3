#include "documents/common/movedsettingfixture.h"

#include <string>

namespace meridex {
namespace {

// Once the stock setting moved, the goods of a sale (a purchase) are counted once by its chain as
// it stands at each step, whatever setting each document was saved under and in whatever order
// the steps come, as the operator meets it in the windows: a document made to count beside one
// of its chain that counts the same goods stands kept out of stock, with no question; where a
// document the links do not tie to the chain may carry them (one typed for them, as a notice
// advised), the step asks; an answer holds for the chain as it stood when it was given; and
// every step that leaves goods carried kept out of stock, counted by none, names what carries
// them and what counts them now.
class CountedOnceWindows : public MovedSettingFixture
{
protected:
    void postAutomatically()
    {
        editSession([](Session &session) { session.AutoPost = Posting::Automatic; });
    }
    // The stored document's first line given quantity in its window, and saved.
    bool cutIn(qint64 tranNo, const QString &quantity)
    {
        DocumentWindow *window = shown(tranNo);
        TradingControls *typed = dynamic_cast<TradingControls *>(window);
        if (!typed)
            return false;
        EXPECT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("Packs")), quantity));
        return saveShown(window, tranNo);
    }
    // What a step says of the goods it leaves carried kept out of stock: step names the stopped
    // document and what befell it; carriers, what carries them and what counts them now.
    static QString backInStock(const QString &step, bool purchase, const QString &carriers)
    {
        return step
               + (purchase ? QStringLiteral(": its goods are out of stock again. ")
                           : QStringLiteral(": its goods are back in stock. "))
               + carriers;
    }
    static QString savingAsks(bool purchase)
    {
        return purchase ? QStringLiteral("whether they came in with it.")
                        : QStringLiteral("whether they went out with it.");
    }
};

// A counter un-posted after a move to gate passes, its challan converted into a gate pass as the
// notice advises: the pass counts the goods, and the invoice posted again, wherever the setting
// moved since (back to invoices, on to challans, or nowhere), stands beside it as their bill, kept
// out of stock, with no question.
TEST_F(CountedOnceWindows, ACounterPostedAgainBesideWhatItsNoticeAdvisedStandsKeptOut)
{
    postManually();
    for (const int then : {AtInvoices, AtChallans, AtOutwardPasses}) {
        SCOPED_TRACE(then);
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0) << responder.lastText().toStdString();
        ASSERT_EQ(mark(challan), 1);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);

        settle(AtOutwardPasses);
        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Post)) << "un-posted";
        EXPECT_EQ(told(), QStringList{backInStock(
                              named(invoice) + QStringLiteral(" is no longer posted"), false,
                              named(challan)
                                  + QStringLiteral(" still carries them, kept out of stock; the "
                                                   "company takes goods out at outward gate "
                                                   "passes now: an outward gate pass made from "
                                                   "it, or typed for them, takes them out."))})
            << responder.texts().join(u'\n').toStdString();
        const qint64 pass = convertIn(challan, DocKind::OutwardGatePass);
        ASSERT_GT(pass, 0) << responder.lastText().toStdString();
        ASSERT_TRUE(saveIn(pass, Edit::Post));
        EXPECT_EQ(mark(pass), 0);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);

        settle(then);
        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Post)) << responder.lastText().toStdString();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_TRUE(told().isEmpty()) << told().join(u'\n').toStdString();
        EXPECT_EQ(stored(invoice, "Posted").toInt(), 1);
        EXPECT_EQ(mark(invoice), 1);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);
    }
}

// A counter cancelled (un-posted) after a move to gate passes, the notice advising a gate pass
// typed for its goods, and one typed: the invoice's un-cancel (post) cannot tell by the links
// whether that pass carries its goods, so it asks. No: they went under the pass, the invoice
// stands kept out of stock; Yes: the pass carried other goods, the invoice takes its own out.
// Answered, it is not asked again.
TEST_F(CountedOnceWindows, ACounterRestoredAfterAPassTypedForItsGoodsAsks)
{
    for (const bool unposted : {false, true}) {
        if (unposted)
            postManually();
        else
            postAutomatically();
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(unposted ? "un-posted, " : "cancelled, ") + answered(yes));
            settle(AtInvoices);
            const double before = onHand();
            const qint64 invoice = make(DocKind::SalesTaxInvoice);
            const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
            ASSERT_GT(challan, 0) << responder.lastText().toStdString();
            settle(AtOutwardPasses);
            responder.clear();
            ASSERT_TRUE(saveIn(invoice, unposted ? Edit::Post : Edit::Cancel));
            ASSERT_EQ(told().size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(told().first().endsWith(
                QStringLiteral("an outward gate pass made from it, or typed for them, takes "
                               "them out.")))
                << told().first().toStdString();
            make(DocKind::OutwardGatePass);
            EXPECT_DOUBLE_EQ(onHand() - before, -Made);

            answer(yes);
            ASSERT_TRUE(saveIn(invoice, unposted ? Edit::Post : Edit::Uncancel))
                << responder.texts().join(u'\n').toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_EQ(questions.first(),
                      named(invoice)
                          + (unposted ? QStringLiteral(" was no longer posted while ")
                                      : QStringLiteral(" was cancelled while "))
                          + QStringLiteral("documents made from it or converted into it carried "
                                           "its goods, kept out of stock, and none counted them; "
                                           "the company took goods out at outward gate passes "
                                           "then, and an outward gate pass typed for them takes "
                                           "them out. Do its goods go out of stock with it, or "
                                           "did (will) they go out under an outward gate pass "
                                           "typed for them?\n\nYes: it takes them out of stock.\n"
                                           "No: it keeps them out of stock; an outward gate pass "
                                           "typed for them takes them out."));
            EXPECT_EQ(mark(invoice), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, (yes ? -2 : -1) * Made);

            responder.clear();
            ASSERT_TRUE(saveIn(invoice, Edit::Terms));
            EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, (yes ? -2 : -1) * Made);
        }
    }
}

// The delivery answered No (the sale undone) after its counter's cancel, then the counter
// un-cancelled (the sale goes ahead after all) takes the goods out again; its delete then leaves
// them carried by the delivery alone, whose answer held only while the counter was gone: the
// delete says so, and the delivery's next save asks again.
TEST_F(CountedOnceWindows, AnAnswerHoldsOnlyForTheChainAsItStoodWhenGiven)
{
    struct Side
    {
        const char *name;
        int counterKind, carrierKind, firstSetting, thenSetting;
        double sign;
    };
    for (const Side &side : {Side{"sale", DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
                                  AtInvoices, AtChallans, -1},
                             Side{"purchase", DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
                                  AtInwardPasses, AtInvoices, 1}}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(side.name) + ", " + answered(yes));
            const bool purchase = side.sign > 0;
            settle(side.firstSetting);
            const double before = onHand();
            const qint64 counter = make(side.counterKind);
            const qint64 carrier = convertIn(counter, side.carrierKind);
            ASSERT_GT(carrier, 0) << responder.lastText().toStdString();
            settle(side.thenSetting);
            ASSERT_TRUE(saveIn(counter, Edit::Cancel));
            answer(false);
            ASSERT_TRUE(saveIn(carrier, Edit::Terms));
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, 0);

            responder.clear();
            ASSERT_TRUE(saveIn(counter, Edit::Uncancel)) << responder.lastText().toStdString();
            EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, side.sign * Made);

            const QString counterName = named(counter);
            responder.clear();
            responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
            ASSERT_TRUE(deleteIn(counter)) << responder.texts().join(u'|').toStdString();
            EXPECT_EQ(told(), QStringList{backInStock(
                                  counterName + QStringLiteral(" is deleted"), purchase,
                                  named(carrier)
                                      + QStringLiteral(" still carries them, kept out of stock; "
                                                       "saving it asks ")
                                      + savingAsks(purchase))})
                << responder.texts().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, 0);

            answer(yes);
            ASSERT_TRUE(saveIn(carrier, Edit::Terms)) << responder.lastText().toStdString();
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_EQ(mark(carrier), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, yes ? side.sign * Made : 0);
        }
    }
}

// An invoice delivered in two part challans while invoices moved stock, then cancelled once
// challans (gate passes) do: the notice names both parts, each of which asks (or is to be carried
// on by a gate pass); one part answered (or passed on), the invoice un-cancelled stands kept out
// of stock beside it and names the other part, whose goods none counts yet. The same by un-post
// and post.
TEST_F(CountedOnceWindows, OnePartCountedLeavesTheOtherNamedWhenTheCounterStandsAgain)
{
    struct Case
    {
        const char *name;
        int thenSetting;
        bool unposted;
    };
    for (const Case &c : {Case{"challans move, cancelled", AtChallans, false},
                          Case{"challans move, un-posted", AtChallans, true},
                          Case{"gate passes move, cancelled", AtOutwardPasses, false}}) {
        SCOPED_TRACE(c.name);
        if (c.unposted)
            postManually();
        else
            postAutomatically();
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 first = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(first, 0) << responder.lastText().toStdString();
        ASSERT_TRUE(cutIn(first, QStringLiteral("1.5")));
        const qint64 second = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(second, 0) << responder.lastText().toStdString();
        ASSERT_TRUE(cutIn(second, QStringLiteral("2")));
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);

        settle(c.thenSetting);
        const bool passes = c.thenSetting == AtOutwardPasses;
        responder.clear();
        ASSERT_TRUE(saveIn(invoice, c.unposted ? Edit::Post : Edit::Cancel));
        EXPECT_EQ(told(), QStringList{backInStock(
                              named(invoice)
                                  + (c.unposted ? QStringLiteral(" is no longer posted")
                                                : QStringLiteral(" is cancelled")),
                              false,
                              named(first) + QStringLiteral(" and ") + named(second)
                                  + QStringLiteral(" still carry them, kept out of stock; ")
                                  + (passes ? QStringLiteral("the company takes goods out at "
                                                             "outward gate passes now: an "
                                                             "outward gate pass made from each "
                                                             "of them, or typed for their goods, "
                                                             "takes them out.")
                                            : QStringLiteral("saving each of them asks whether "
                                                             "they went out with it.")))})
            << responder.texts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, 0);

        // Under manual posting a part posted as it is answered; a pass made from a part is posted
        // as it is made (posting is automatic in that case).
        const Edit carried = c.unposted ? Edit::Post : Edit::Terms;
        if (passes) {
            const qint64 pass = convertIn(first, DocKind::OutwardGatePass);
            ASSERT_GT(pass, 0) << responder.lastText().toStdString();
        } else {
            answer(true);
            ASSERT_TRUE(saveIn(first, carried));
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
        }
        EXPECT_DOUBLE_EQ(onHand() - before, -1.5);

        responder.clear();
        ASSERT_TRUE(saveIn(invoice, c.unposted ? Edit::Post : Edit::Uncancel))
            << responder.lastText().toStdString();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_EQ(mark(invoice), 1);
        EXPECT_EQ(told(),
                  QStringList{named(invoice)
                              + (c.unposted ? QStringLiteral(" is posted: ")
                                            : QStringLiteral(" is un-cancelled: "))
                              + named(second)
                              + QStringLiteral(" still carries its goods, kept out of stock, "
                                               "and no document counts them; ")
                              + (passes ? QStringLiteral("the company takes goods out at outward "
                                                         "gate passes now: an outward gate pass "
                                                         "made from it, or typed for them, takes "
                                                         "them out.")
                                        : QStringLiteral("saving it asks whether they went out "
                                                         "with it."))})
            << responder.texts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, -1.5);

        if (passes) {
            EXPECT_GT(convertIn(second, DocKind::OutwardGatePass), 0)
                << responder.lastText().toStdString();
        } else {
            answer(true);
            ASSERT_TRUE(saveIn(second, carried));
            EXPECT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
        }
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);
    }
}

// A counter cancelled after a move to gate passes, its challan passed on as advised; the setting
// moved back to invoices: the invoice's un-cancel stands as the bill of what the pass took out,
// kept out of stock, with no question, rather than refused into a loop with the pass's
// conversion. A second delivery of the invoice is refused, offering no new document for a rest
// where nothing is still to go, and more than the pass took out (the pass cut) offers one.
TEST_F(CountedOnceWindows, ACounterUncancelledAfterAMoveBackStandsAsTheBillWithoutALoop)
{
    settle(AtInvoices);
    const double before = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
    ASSERT_GT(challan, 0) << responder.lastText().toStdString();
    settle(AtOutwardPasses);
    ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
    const qint64 pass = convertIn(challan, DocKind::OutwardGatePass);
    ASSERT_GT(pass, 0) << responder.lastText().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);

    settle(AtInvoices);
    responder.clear();
    ASSERT_TRUE(saveIn(invoice, Edit::Uncancel)) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
    EXPECT_EQ(mark(invoice), 1);
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);

    // Once gate passes move stock again, a second delivery of the invoice's goods by a gate pass
    // is refused, offering a new document for the rest only where the pass took out less.
    settle(AtOutwardPasses);
    const QString gone = QStringLiteral("The goods of this sale have already gone out of stock "
                                        "under ")
                         + named(pass) + QStringLiteral(", and a sale's goods go out once. ");
    responder.clear();
    const qint64 written = commits();
    EXPECT_EQ(convertIn(invoice, DocKind::OutwardGatePass), 0);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(), gone
                                        + QStringLiteral("To send all of them under another "
                                                         "document, cancel or delete that one "
                                                         "first."));
    EXPECT_EQ(commits(), written);

    ASSERT_TRUE(cutIn(pass, QStringLiteral("1")));
    responder.clear();
    EXPECT_EQ(convertIn(invoice, DocKind::OutwardGatePass), 0);
    EXPECT_TRUE(responder.lastText().startsWith(
        gone
        + QStringLiteral("To send what is still to go, type a new Outward Gate Pass for it (not "
                         "converted); to send all of them under another document, cancel or "
                         "delete that one first.")))
        << responder.lastText().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -1);
}

// Where every kind moves stock, the first document that counts a sale's goods keeps them: the
// invoice cancelled, its challan passed on, the invoice's un-cancel beside the counting pass is
// refused, and the pass's conversion into an invoice, refused while the cancelled invoice stands as
// its bill, advises only the way that works: delete the invoice and convert the pass, which bills
// the goods once, kept out of stock.
TEST_F(CountedOnceWindows, WhereEveryKindMovesARefusalAdvisesOnlyAStepThatStands)
{
    settle(0);
    const double before = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
    ASSERT_GT(challan, 0) << responder.lastText().toStdString();
    ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
    const qint64 pass = convertIn(challan, DocKind::OutwardGatePass);
    ASSERT_GT(pass, 0) << responder.lastText().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);

    responder.clear();
    EXPECT_FALSE(saveIn(invoice, Edit::Uncancel));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    responder.clear();
    EXPECT_EQ(convertIn(pass, DocKind::SalesTaxInvoice), 0);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("This outward gate pass was made from ") + named(invoice)
                  + QStringLiteral(", which is cancelled; while it is on file it stands as this "
                                   "outward gate pass's bill, and it may not stand again beside "
                                   "what counts the goods now. To bill the goods, delete it and "
                                   "convert this outward gate pass."));

    responder.clear();
    responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
    ASSERT_TRUE(deleteIn(invoice)) << responder.texts().join(u'|').toStdString();
    const qint64 billed = convertIn(pass, DocKind::SalesTaxInvoice);
    ASSERT_GT(billed, 0) << responder.lastText().toStdString();
    EXPECT_EQ(mark(billed), 1);
    EXPECT_TRUE(asked().isEmpty() && told().isEmpty())
        << responder.texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);
}

// An invoice un-posted while invoices still moved stock (nothing to tell then), cancelled after a
// move to challans: its challan has carried its goods, counted by none, since the move; the
// cancel says so, and the challan's next save asks.
TEST_F(CountedOnceWindows, ACounterUnpostedBeforeTheMoveTellsAtItsCancelAfterIt)
{
    postManually();
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0) << responder.lastText().toStdString();
        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Post)) << "un-posted";
        EXPECT_TRUE(told().isEmpty()) << told().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, 0);

        settle(AtChallans);
        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
        EXPECT_EQ(told(), QStringList{backInStock(
                              named(invoice) + QStringLiteral(" is cancelled"), false,
                              named(challan)
                                  + QStringLiteral(" still carries them, kept out of stock; "
                                                   "saving it asks ")
                                  + savingAsks(false))})
            << responder.texts().join(u'\n').toStdString();
        answer(yes);
        ASSERT_TRUE(saveIn(challan, Edit::Post));
        EXPECT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
        EXPECT_EQ(mark(challan), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);
    }
}

// The way back the other way round: the counter cancelled after the move, its delivery answered
// to carry its goods, the counter un-cancelled beside it as their bill; then the delivery
// cancelled or deleted. The step says that the bill carries them, counted by none, and what counts
// them now: a delivery made from it does, once; the delivery un-cancelled cannot tell by the links
// whether one was typed for them, and asks. The same where the two are of a file of an older
// version, which kept nothing of the settings they were saved under.
TEST_F(CountedOnceWindows, TheDeliveryGoneBesideTheBillItStoodForTellsWhatCountsItsGoodsNow)
{
    struct Side
    {
        const char *name;
        int counterKind, carrierKind, firstSetting, thenSetting;
        double sign;
    };
    for (const Side &side : {Side{"sale", DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
                                  AtInvoices, AtChallans, -1},
                             Side{"purchase", DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
                                  AtInwardPasses, AtInvoices, 1}}) {
        for (const auto &[deleted, older] : {std::pair{false, false}, std::pair{true, false},
                                             std::pair{false, true}, std::pair{true, true}}) {
            SCOPED_TRACE(std::string(side.name) + (deleted ? ", deleted" : ", cancelled")
                         + (older ? ", of an older file" : ""));
            const bool purchase = side.sign > 0;
            settle(side.firstSetting);
            const double before = onHand();
            const qint64 counter = make(side.counterKind);
            const qint64 carrier = convertIn(counter, side.carrierKind);
            ASSERT_GT(carrier, 0) << responder.lastText().toStdString();
            QString error;
            ASSERT_TRUE(!older
                        || db().exec(QStringLiteral("DELETE FROM StockMarks WHERE TranNo "
                                                    "IN (?, ?)"),
                                     {counter, carrier}, &error))
                << error.toStdString();
            settle(side.thenSetting);
            ASSERT_TRUE(saveIn(counter, Edit::Cancel));
            answer(true);
            ASSERT_TRUE(saveIn(carrier, Edit::Terms));
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
            ASSERT_TRUE(saveIn(counter, Edit::Uncancel));
            EXPECT_EQ(mark(counter), 1);
            EXPECT_DOUBLE_EQ(onHand() - before, side.sign * Made);

            const QString carrierName = named(carrier);
            responder.clear();
            if (deleted) {
                responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
                ASSERT_TRUE(deleteIn(carrier)) << responder.texts().join(u'|').toStdString();
            } else {
                ASSERT_TRUE(saveIn(carrier, Edit::Cancel));
            }
            EXPECT_EQ(
                told(),
                QStringList{backInStock(
                    carrierName
                        + (deleted ? QStringLiteral(" is deleted")
                                   : QStringLiteral(" is cancelled")),
                    purchase,
                    named(counter)
                        + (purchase
                               ? QStringLiteral(" still carries them, kept out of stock; the "
                                                "company brings goods in at purchase bills now: a "
                                                "purchase bill made from it, or typed for them, "
                                                "brings them in.")
                               : QStringLiteral(" still carries them, kept out of stock; the "
                                                "company takes goods out at delivery challans "
                                                "now: a delivery challan made from it, or typed "
                                                "for them, takes them out.")))})
                << responder.texts().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, 0);

            responder.clear();
            if (deleted) {
                const qint64 again = convertIn(counter, side.carrierKind);
                ASSERT_GT(again, 0) << responder.lastText().toStdString();
                EXPECT_EQ(mark(again), 0);
            } else {
                // Yes: nothing was typed for them, it counts them again; No: a document typed for
                // them does, and it stands kept out of stock.
                const bool yes = side.sign < 0;
                answer(yes);
                ASSERT_TRUE(saveIn(carrier, Edit::Uncancel));
                ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
                EXPECT_TRUE(asked().first().startsWith(carrierName
                                                       + QStringLiteral(" was cancelled while ")))
                    << asked().first().toStdString();
                EXPECT_EQ(mark(carrier), yes ? 0 : 1);
                if (!yes) {
                    EXPECT_DOUBLE_EQ(onHand() - before, 0);
                    make(side.carrierKind); // the document typed for them
                }
            }
            EXPECT_DOUBLE_EQ(onHand() - before, side.sign * Made);
            EXPECT_EQ(mark(counter), 1);
        }
    }
}

// A counter and the delivery made from it as a file of an older version has them (nothing kept
// with them of the settings they were saved under). Once the setting moved to gate passes, which
// keep the challan out as they keep it out now, the invoice's cancel (un-post) leaves the challan
// carrying the goods kept out of stock beside it, counted by none: the step names it and what
// counts them now, as in a file of this version, and the pass made from it as told takes them out
// once. Where the setting never moved (a challan that counts, its invoice kept out by the setting),
// the challan's cancel tells nothing.
TEST_F(CountedOnceWindows, AnOlderFilesDeliveryLeftCarryingItsCountersGoodsIsNamed)
{
    struct Case
    {
        const char *name;
        int setting, counterKind, carrierKind, thenSetting;
    };
    for (const Case &c : {Case{"moved to gate passes", AtInvoices, DocKind::SalesTaxInvoice,
                               DocKind::DeliveryChallan, AtOutwardPasses},
                          Case{"never moved", AtChallans, DocKind::DeliveryChallan,
                               DocKind::SalesTaxInvoice, AtChallans}}) {
        const bool moved = c.thenSetting != c.setting;
        for (const bool unposted : {false, true}) {
            if (unposted && !moved)
                continue;
            SCOPED_TRACE(std::string(c.name) + (unposted ? ", un-posted" : ", cancelled"));
            if (unposted)
                postManually();
            else
                postAutomatically();
            settle(c.setting);
            const double before = onHand();
            const qint64 counter = make(c.counterKind);
            const qint64 carrier = convertIn(counter, c.carrierKind);
            ASSERT_GT(carrier, 0) << responder.lastText().toStdString();
            ASSERT_EQ(mark(carrier), 1);
            QString error;
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM StockMarks WHERE TranNo IN (?, ?)"),
                                  {counter, carrier}, &error))
                << error.toStdString();

            settle(c.thenSetting);
            responder.clear();
            ASSERT_TRUE(saveIn(counter, unposted ? Edit::Post : Edit::Cancel));
            EXPECT_DOUBLE_EQ(onHand() - before, 0);
            if (!moved) {
                EXPECT_TRUE(told().isEmpty()) << told().join(u'\n').toStdString();
                continue;
            }
            EXPECT_EQ(told(), QStringList{backInStock(
                                  named(counter)
                                      + (unposted ? QStringLiteral(" is no longer posted")
                                                  : QStringLiteral(" is cancelled")),
                                  false,
                                  named(carrier)
                                      + QStringLiteral(" still carries them, kept out of stock; "
                                                       "the company takes goods out at outward "
                                                       "gate passes now: an outward gate pass "
                                                       "made from it, or typed for them, takes "
                                                       "them out."))})
                << responder.texts().join(u'\n').toStdString();
            const qint64 pass = convertIn(carrier, DocKind::OutwardGatePass);
            ASSERT_GT(pass, 0) << responder.lastText().toStdString();
            EXPECT_EQ(mark(pass), 0);
            EXPECT_DOUBLE_EQ(onHand() - before, -Made);
        }
    }
}

} // namespace
} // namespace meridex

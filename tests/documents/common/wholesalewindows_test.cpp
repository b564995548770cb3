#include "documents/common/movedsettingfixture.h"

#include <algorithm>
#include <optional>
#include <string>

namespace meridex {
namespace {

// After a move of the stock setting, a step that changes which document counts the goods of a
// sale, a purchase or an offer's part is weighed over all of its documents, as the operator meets
// it in the windows: where the goods would be counted by none although a document of the kind
// that moves them now carries them, or by two, and the links cannot tell, the step asks (Yes, No
// on Enter, Cancel writing nothing); a cancel or a delete, which writes no mark of the others,
// says so instead.
class WholeSaleWindows : public MovedSettingFixture
{
protected:
    // counter named before its delete.
    QString leftWords(const QString &counter, const char *step, qint64 carrier, bool purchase)
    {
        return counter + QString::fromLatin1(step)
               + (purchase ? QStringLiteral(": its goods are out of stock again. ")
                           : QStringLiteral(": its goods are back in stock. "))
               + named(carrier)
               + QStringLiteral(" still carries them, kept out of stock; saving it asks ")
               + (purchase ? QStringLiteral("whether they came in with it.")
                           : QStringLiteral("whether they went out with it."));
    }
};

// The counting document of a sale or a purchase cancelled or deleted after a move, the other
// document made after the move and kept out for it: the cancel or the delete says at once that
// the goods came back (went out) and which document still carries them; that one's next save,
// or its conversion, asks whether its goods moved with it.
TEST_F(WholeSaleWindows, TheCounterGoneAfterAMoveLeavesTheOtherToAsk)
{
    struct Case
    {
        const char *name;
        int counting, carrier;
        int firstSetting, thenSetting;
        bool deleted;
        std::optional<int> convertInto; // the carrier converted rather than saved again
        double sign;
    };
    const Case cases[] = {
        {"an invoice cancelled, its challan saved", DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, false, std::nullopt, -1},
        {"an invoice deleted, its challan invoiced", DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, true, DocKind::SalesTaxInvoice, -1},
        {"a pass deleted, its bill saved", DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
         AtInwardPasses, AtInvoices, true, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 counting = make(c.counting);
            settle(c.thenSetting);
            responder.clear();
            const qint64 carrier = convertIn(counting, c.carrier);
            ASSERT_GT(carrier, 0) << responder.lastText().toStdString();
            EXPECT_EQ(mark(carrier), 1) << "its goods are the counting document's";
            EXPECT_TRUE(asked().isEmpty());
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * Made);

            const QString counter = named(counting);
            responder.clear();
            if (c.deleted) {
                responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
                ASSERT_TRUE(deleteIn(counting)) << responder.texts().join(u'|').toStdString();
            } else {
                ASSERT_TRUE(saveIn(counting, Edit::Cancel));
            }
            EXPECT_EQ(told(),
                      QStringList{leftWords(counter, c.deleted ? " is deleted" : " is cancelled",
                                            carrier, c.sign > 0)})
                << responder.texts().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, 0);

            answer(yes);
            if (c.convertInto)
                EXPECT_GT(convertIn(carrier, *c.convertInto), 0)
                    << responder.lastText().toStdString();
            else
                EXPECT_TRUE(saveIn(carrier, Edit::Terms)) << responder.lastText().toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().startsWith(
                named(carrier)
                + QStringLiteral(" keeps its goods out of stock: it was saved while another "
                                 "document counted them, which no longer does, and no document "
                                 "made from it or converted into it ")))
                << questions.first().toStdString();
            EXPECT_EQ(mark(carrier), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, yes ? c.sign * Made : 0);
        }
    }
}

// The invoice cancelled after the move to bill the sale again, its challan saved and answered: the
// invoice's un-cancel stands again as the bill of the goods the challan counts now (Yes), kept out
// of stock, or as it stood, counting them (No), with no question either way. While the invoice is
// cancelled the challan's conversion into another invoice is refused, saying so and how to bill.
TEST_F(WholeSaleWindows, ACounterCancelledStandsAgainAsTheBillOfWhatItsCarrierCounts)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0) << responder.lastText().toStdString();
        settle(AtChallans);
        ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
        answer(yes);
        ASSERT_TRUE(saveIn(challan, Edit::Terms));
        ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);

        responder.clear();
        const qint64 written = commits();
        EXPECT_EQ(convertIn(challan, DocKind::SalesTaxInvoice), 0);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("This delivery challan was made from ") + named(invoice)
                      + QStringLiteral(", which is cancelled; while it is on file it stands as "
                                       "this delivery challan's bill. To bill the goods, "
                                       "un-cancel ")
                      + named(invoice)
                      + QStringLiteral(", or delete it and convert this delivery challan."));
        EXPECT_EQ(commits(), written);

        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Uncancel)) << responder.lastText().toStdString();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_EQ(mark(invoice), yes ? 1 : 0);
        EXPECT_EQ(mark(challan), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);
    }
}

// The counting document of a sale cancelled or deleted after a move to a third kind, the other
// kept out for it: neither kind moves goods now, so no save asks. The step says at once that the
// goods are back in stock, which document carries them and what takes them out now (a document of
// the kind that moves goods, made from it); that document made from it counts them, and the sale
// is billed once: the cancelled invoice's un-cancel stands as their bill, kept out of stock, and
// once it is deleted the bill made from the gate pass is kept out.
TEST_F(WholeSaleWindows, ACounterGoneAfterAMoveToAThirdKindSaysWhatCountsItsGoodsNow)
{
    struct Case
    {
        const char *name;
        int carrierKind, thenSetting;
        bool deleted;
        std::optional<int> counterKind; // the kind that moves goods now, made from the carrier
    };
    const Case cases[] = {
        {"an invoice cancelled, its challan passed", DocKind::DeliveryChallan, AtOutwardPasses,
         false, DocKind::OutwardGatePass},
        {"an invoice deleted, its challan passed", DocKind::DeliveryChallan, AtOutwardPasses, true,
         DocKind::OutwardGatePass},
        {"an invoice cancelled, its gate pass left", DocKind::OutwardGatePass, AtChallans, false,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 carrier = convertIn(invoice, c.carrierKind);
        ASSERT_GT(carrier, 0) << responder.lastText().toStdString();
        settle(c.thenSetting);
        const QString counter = named(invoice);
        responder.clear();
        if (c.deleted) {
            responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
            ASSERT_TRUE(deleteIn(invoice)) << responder.texts().join(u'|').toStdString();
        } else {
            ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
        }
        const bool passes = c.thenSetting == AtOutwardPasses;
        EXPECT_EQ(told(),
                  QStringList{counter
                              + (c.deleted ? QStringLiteral(" is deleted")
                                           : QStringLiteral(" is cancelled"))
                              + QStringLiteral(": its goods are back in stock. ") + named(carrier)
                              + QStringLiteral(" still carries them, kept out of stock; "
                                               "the company takes goods out at ")
                              + (passes ? QStringLiteral("outward gate passes now: an "
                                                         "outward gate pass")
                                        : QStringLiteral("delivery challans now: a "
                                                         "delivery challan"))
                              + QStringLiteral(" made from it, or typed for them, takes "
                                               "them out.")})
            << responder.texts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, 0);
        if (!c.counterKind)
            continue;

        responder.clear();
        const qint64 pass = convertIn(carrier, *c.counterKind);
        ASSERT_GT(pass, 0) << responder.lastText().toStdString();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_EQ(mark(pass), 0);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);
        responder.clear();
        if (c.deleted) {
            const qint64 bill = convertIn(pass, DocKind::SalesTaxInvoice);
            ASSERT_GT(bill, 0) << responder.lastText().toStdString();
            EXPECT_EQ(mark(bill), 1);
        } else {
            ASSERT_TRUE(saveIn(invoice, Edit::Uncancel)) << responder.lastText().toStdString();
            EXPECT_EQ(mark(invoice), 1) << "the bill of what the gate pass took out";
        }
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);
    }
}

// A counter un-posted after the move tells as a cancel does, and its delete tells again: the
// challan kept out for it asks at its next save. Answered Yes, the invoice posted again bills the
// goods the challan took out, kept out of stock; answered No, it takes them out as it stood.
TEST_F(WholeSaleWindows, ACounterUnpostedAfterAMoveTellsAsACancelDoes)
{
    postManually();
    for (const bool deleted : {false, true}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(deleted ? "deleted, " : "posted again, ") + answered(yes));
            settle(AtInvoices);
            const double before = onHand();
            const qint64 invoice = make(DocKind::SalesTaxInvoice);
            const qint64 challan = convertIn(invoice, DocKind::DeliveryChallan);
            ASSERT_GT(challan, 0) << responder.lastText().toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, -Made);
            settle(AtChallans);
            const QString counter = named(invoice);
            responder.clear();
            ASSERT_TRUE(saveIn(invoice, Edit::Post)) << "un-posted";
            EXPECT_EQ(told(),
                      QStringList{leftWords(counter, " is no longer posted", challan, false)})
                << responder.texts().join(u'\n').toStdString();
            EXPECT_DOUBLE_EQ(onHand() - before, 0);
            if (deleted) {
                responder.clear();
                responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
                ASSERT_TRUE(deleteIn(invoice)) << responder.texts().join(u'|').toStdString();
                EXPECT_EQ(told(), QStringList{leftWords(counter, " is deleted", challan, false)})
                    << responder.texts().join(u'\n').toStdString();
            }
            answer(yes);
            ASSERT_TRUE(saveIn(challan, Edit::Terms)) << responder.lastText().toStdString();
            ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_EQ(mark(challan), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);
            if (deleted)
                continue;
            responder.clear();
            ASSERT_TRUE(saveIn(invoice, Edit::Post)) << responder.lastText().toStdString();
            EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
            EXPECT_EQ(stored(invoice, "Posted").toInt(), 1);
            EXPECT_EQ(mark(invoice), yes ? 1 : 0);
            EXPECT_DOUBLE_EQ(onHand() - before, -Made);
        }
    }
}

// A quotation invoiced in part while invoices moved stock, the rest delivered under a challan the
// offer's rule kept out: that challan carries other goods than the invoice's. Once challans move
// stock, the invoice's cancel names nothing; the challan's own save asks whether its goods go out
// with it.
TEST_F(WholeSaleWindows, TheNoticeNamesOnlyDocumentsThatCarryTheSameGoods)
{
    settle(AtInvoices);
    const double before = onHand();
    const qint64 quotation = make(DocKind::Quotation);
    const qint64 invoice = convertIn(quotation, DocKind::SalesTaxInvoice);
    const qint64 challan = convertIn(quotation, DocKind::DeliveryChallan);
    ASSERT_GT(invoice, 0);
    ASSERT_GT(challan, 0);
    ASSERT_EQ(mark(challan), 1);
    settle(AtChallans);
    responder.clear();
    ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
    EXPECT_TRUE(told().isEmpty()) << told().join(u'\n').toStdString();
    answer(true);
    ASSERT_TRUE(saveIn(challan, Edit::Terms));
    const QStringList questions = asked();
    ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
    EXPECT_TRUE(questions.first().startsWith(named(challan)
                                             + QStringLiteral(" keeps its goods out of stock")))
        << questions.first().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);
}

// A quotation invoiced while invoices moved stock, a further part delivered under a challan once
// challans do (Yes: other goods), then invoiced again once invoices move, that invoice answered to
// carry the challan's goods (No); then gate passes move. The first invoice's cancel names nothing:
// the second invoice carries the challan's goods, not its; the challan's cancel names the second.
TEST_F(WholeSaleWindows, AnOffersSupplyIsNamedOnlyAtTheStopOfThePartItCarries)
{
    for (const bool challanStops : {false, true}) {
        SCOPED_TRACE(challanStops ? "the challan cancelled" : "the first invoice cancelled");
        settle(AtInvoices);
        const qint64 quotation = make(DocKind::Quotation);
        const qint64 first = convertIn(quotation, DocKind::SalesTaxInvoice);
        ASSERT_GT(first, 0);
        settle(AtChallans);
        answer(true);
        const qint64 challan = convertIn(quotation, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0);
        ASSERT_EQ(mark(challan), 0);
        settle(AtInvoices);
        answer(false);
        const qint64 second = convertIn(quotation, DocKind::SalesTaxInvoice);
        ASSERT_GT(second, 0);
        ASSERT_EQ(asked().size(), 1);
        ASSERT_TRUE(
            asked().first().contains(QStringLiteral(" than those of ") + named(challan) + u'?'))
            << asked().first().toStdString();
        ASSERT_EQ(mark(second), 1);

        settle(AtOutwardPasses);
        const double before = onHand();
        responder.clear();
        const qint64 stopped = challanStops ? challan : first;
        ASSERT_TRUE(saveIn(stopped, Edit::Cancel));
        EXPECT_DOUBLE_EQ(onHand() - before, Made);
        if (challanStops)
            EXPECT_EQ(told(), QStringList{named(challan)
                                          + QStringLiteral(" is cancelled: its goods are back in "
                                                           "stock. ")
                                          + named(second)
                                          + QStringLiteral(" still carries them, kept out of "
                                                           "stock; the company takes goods out at "
                                                           "outward gate passes now: an outward "
                                                           "gate pass made from it, or typed for "
                                                           "them, takes them out.")});
        else
            EXPECT_TRUE(told().isEmpty()) << told().join(u'\n').toStdString();
    }
}

// The same through an offer: the quotation invoiced while invoices moved stock, its challan made
// after the move answered to carry the invoice's goods. Once the invoice is cancelled, the
// challan's save asks again, now whether its goods went out with it.
TEST_F(WholeSaleWindows, AnOffersCounterCancelledLeavesItsOtherKindToAsk)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = onHand();
        const qint64 quotation = make(DocKind::Quotation);
        const qint64 invoice = convertIn(quotation, DocKind::SalesTaxInvoice);
        ASSERT_GT(invoice, 0);
        settle(AtChallans);
        answer(false);
        const qint64 challan = convertIn(quotation, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0);
        ASSERT_EQ(asked().size(), 1);
        EXPECT_EQ(mark(challan), 1);

        responder.clear();
        ASSERT_TRUE(saveIn(invoice, Edit::Cancel));
        EXPECT_EQ(told(), QStringList{leftWords(named(invoice), " is cancelled", challan, false)});
        EXPECT_DOUBLE_EQ(onHand() - before, 0);
        answer(yes);
        ASSERT_TRUE(saveIn(challan, Edit::Terms));
        ASSERT_EQ(asked().size(), 1) << responder.texts().join(u'\n').toStdString();
        EXPECT_EQ(mark(challan), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, yes ? -Made : 0);
    }
}

// An offer's part made before the move under the kind then kept out of stock (the quotation
// invoiced in part, the rest delivered under a challan to be billed; the purchase order received
// in part, the rest billed): after the move its save, its conversion or its un-cancel asks as the
// offer's conversion does whether it carries other goods of the offer than the counting one's.
TEST_F(WholeSaleWindows, AnOffersPartMadeBeforeTheMoveAsksWhenItsKindMovesStock)
{
    enum class Step { Save, Convert, Uncancel };
    struct Case
    {
        const char *name;
        int offer, counting, part;
        int firstSetting, thenSetting;
        Step step;
        double sign;
    };
    const Case cases[] = {
        {"a quotation's challan saved", DocKind::Quotation, DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, Step::Save, -1},
        {"a quotation's challan invoiced", DocKind::Quotation, DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, Step::Convert, -1},
        {"a sale order's challan un-cancelled", DocKind::SaleOrder, DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, Step::Uncancel, -1},
        {"a purchase order's bill saved", DocKind::PurchaseOrder, DocKind::InwardGatePass,
         DocKind::PurchaseTaxBill, AtInwardPasses, AtInvoices, Step::Save, 1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 offer = make(c.offer);
            const qint64 counting = convertIn(offer, c.counting);
            const qint64 part = convertIn(offer, c.part);
            ASSERT_GT(part, 0) << responder.lastText().toStdString();
            EXPECT_EQ(mark(part), 1);
            if (c.step == Step::Uncancel) {
                ASSERT_TRUE(saveIn(part, Edit::Cancel));
            }
            settle(c.thenSetting);
            answer(yes);
            switch (c.step) {
            case Step::Save: EXPECT_TRUE(saveIn(part, Edit::Terms)); break;
            case Step::Uncancel: EXPECT_TRUE(saveIn(part, Edit::Uncancel)); break;
            case Step::Convert:
                EXPECT_EQ(mark(convertIn(part, DocKind::SalesTaxInvoice)), 1)
                    << "the bill of goods the challan carries";
                break;
            }
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().contains(
                QStringLiteral("Does ") + named(part) + QStringLiteral(" carry other goods of ")
                + named(offer) + QStringLiteral(" than those of ") + named(counting) + u'?'))
                << questions.first().toStdString();
            EXPECT_EQ(mark(part), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * (yes ? 2 : 1) * Made);
        }
    }
}

// A document that counts nothing (an invoice waiting for its batches) is never named as counting:
// the offer's challan made after the move asks in words that say so, and the invoice's own finish
// weighs the challan kept out for it, asking nothing. Yes makes the challan a supply of its own;
// the invoice's finish then asks whether its own goods go out with it. The same on the purchase
// side.
TEST_F(WholeSaleWindows, ADocumentThatCountsNothingIsNeverNamedAsCounting)
{
    struct Case
    {
        const char *name;
        const char *offerWindow;
        int waiting, other;
        int firstSetting, thenSetting;
        double sign;
    };
    const Case cases[] = {
        {"sale", "Quotations", DocKind::SalesTaxInvoice, DocKind::DeliveryChallan, AtInvoices,
         AtChallans, -1},
        {"purchase", "PurchaseOrders", DocKind::PurchaseTaxBill, DocKind::InwardGatePass,
         AtInvoices, AtInwardPasses, 1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand("MED010002");
            const qint64 offer = typeIn(c.offerWindow, "MED010002", "", QStringLiteral("5"));
            ASSERT_GT(offer, 0);
            const qint64 waiting = convertIn(offer, c.waiting);
            ASSERT_GT(waiting, 0) << responder.lastText().toStdString();
            ASSERT_EQ(stored(waiting, "Posted").toInt(), 0) << "it waits for its batches";
            settle(c.thenSetting);
            answer(yes);
            const qint64 other = convertIn(offer, c.other);
            ASSERT_GT(other, 0) << responder.lastText().toStdString();
            QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().startsWith(
                QStringLiteral("Another document of the same offer, of another kind, carries its "
                               "goods: it carries them but has not ")
                + (c.sign > 0 ? QStringLiteral("brought them in yet: it waits for its batches")
                              : QStringLiteral("taken them out yet: it waits for its batches"))))
                << questions.first().toStdString();
            EXPECT_TRUE(questions.first().contains(
                QStringLiteral(" carry other goods of ") + named(offer)
                + QStringLiteral(" than those of ") + named(waiting) + u'?'))
                << questions.first().toStdString();
            EXPECT_TRUE(questions.first().endsWith(
                QStringLiteral("No: it keeps them out of stock; they are the goods of that "
                               "document, ")
                + (c.sign > 0 ? QStringLiteral("which brings them in once its batches are "
                                               "chosen.")
                              : QStringLiteral("which takes them out once its batches are "
                                               "chosen."))))
                << questions.first().toStdString();
            EXPECT_EQ(mark(other), yes ? 0 : 1);
            if (yes) {
                // A supply of its own, waiting for its batch too.
                responder.clear();
                ASSERT_TRUE(finishIn(other, QStringLiteral("OP1")))
                    << responder.texts().join(u'|').toStdString();
                EXPECT_DOUBLE_EQ(onHand("MED010002") - before, c.sign * 5);
            }
            // Its own goods go out (come in) with it where the operator says so; kept out for it,
            // the other document makes it count with no question.
            answer(true);
            ASSERT_TRUE(finishIn(waiting, QStringLiteral("OP1")))
                << responder.texts().join(u'|').toStdString();
            questions = asked();
            EXPECT_EQ(questions.size(), yes ? 1 : 0) << questions.join(u'\n').toStdString();
            EXPECT_EQ(stored(waiting, "Posted").toInt(), 1);
            EXPECT_EQ(mark(waiting), 0);
            EXPECT_DOUBLE_EQ(onHand("MED010002") - before, c.sign * (yes ? 10 : 5));
        }
    }
}

// Further goods of another kind, then the setting moved back: the offer's later conversion into
// the first kind asks again whether it carries other goods than the further part's. So too where
// that part counts by an answer although its first save was made under the setting of today (made
// before the move, kept out while the first kind counted, answered Yes at its save after the
// move); and where several parts of the other kind count, the question names every one of them
// (the new document may bill the goods of any), so that the answer counts each part's goods once.
TEST_F(WholeSaleWindows, FurtherGoodsStillMakeTheOffersLaterConversionsAsk)
{
    struct Case
    {
        const char *name;
        int offer, first, further;
        int firstSetting, thenSetting;
        bool madeBefore; // the further part converted before the move, answered at its save after
        bool twoParts;   // a second further part of its kind beside it
        double sign;
    };
    const Case cases[] = {
        {"sale", DocKind::Quotation, DocKind::SalesTaxInvoice, DocKind::DeliveryChallan, AtInvoices,
         AtChallans, false, false, -1},
        {"purchase", DocKind::PurchaseOrder, DocKind::InwardGatePass, DocKind::PurchaseTaxBill,
         AtInwardPasses, AtInvoices, false, false, 1},
        {"sale, the challan made before the move", DocKind::Quotation, DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, true, false, -1},
        {"purchase, the bill made before the move", DocKind::PurchaseOrder, DocKind::InwardGatePass,
         DocKind::PurchaseTaxBill, AtInwardPasses, AtInvoices, true, false, 1},
        {"sale, two challans", DocKind::Quotation, DocKind::SalesTaxInvoice,
         DocKind::DeliveryChallan, AtInvoices, AtChallans, true, true, -1},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answered(yes));
            settle(c.firstSetting);
            const double before = onHand();
            const qint64 offer = make(c.offer);
            ASSERT_GT(convertIn(offer, c.first), 0);
            qint64 further = 0;
            if (c.madeBefore) {
                further = convertIn(offer, c.further);
                ASSERT_GT(further, 0) << responder.lastText().toStdString();
                EXPECT_EQ(mark(further), 1);
                settle(c.thenSetting);
                answer(true);
                ASSERT_TRUE(saveIn(further, Edit::Terms));
            } else {
                settle(c.thenSetting);
                answer(true);
                further = convertIn(offer, c.further);
                ASSERT_GT(further, 0);
            }
            ASSERT_EQ(mark(further), 0);
            QStringList parts{named(further)};
            if (c.twoParts) {
                answer(true);
                const qint64 second = convertIn(offer, c.further);
                ASSERT_GT(second, 0) << responder.lastText().toStdString();
                ASSERT_EQ(mark(second), 0);
                parts << named(second);
            }
            const double counted = 1 + parts.size();
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * counted * Made);
            settle(c.firstSetting);
            answer(yes);
            const qint64 again = convertIn(offer, c.first);
            ASSERT_GT(again, 0) << responder.lastText().toStdString();
            const QStringList questions = asked();
            ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
            EXPECT_TRUE(questions.first().contains(QStringLiteral(" than those of ")
                                                   + parts.join(QStringLiteral(" and ")) + u'?'))
                << questions.first().toStdString();
            for (const QString &part : std::as_const(parts))
                EXPECT_EQ(questions.first().count(part), 1) << "named once";
            EXPECT_EQ(mark(again), yes ? 0 : 1);
            EXPECT_DOUBLE_EQ(onHand() - before, c.sign * (yes ? counted + 1 : counted) * Made);
        }
    }
}

// A cancel made by mistake after the move, then the un-cancel: the document stands again as it
// stood, counting its goods, with no question. A document cancelled before the move counted
// nothing when the setting moved: its un-cancel asks, in words that name only what the program
// knows.
TEST_F(WholeSaleWindows, AnUncancelRestoresWhatACancelAfterTheMoveTookAway)
{
    struct Case
    {
        int kind;
        int firstSetting, thenSetting;
        double sign;
    };
    for (const Case &c : {Case{DocKind::DeliveryChallan, AtChallans, AtInvoices, -1},
                          Case{DocKind::InwardGatePass, AtInwardPasses, AtInvoices, 1}}) {
        SCOPED_TRACE(c.kind);
        settle(c.firstSetting);
        const double before = onHand();
        const qint64 tranNo = make(c.kind);
        settle(c.thenSetting);
        responder.clear();
        ASSERT_TRUE(saveIn(tranNo, Edit::Cancel));
        EXPECT_DOUBLE_EQ(onHand() - before, 0);
        ASSERT_TRUE(saveIn(tranNo, Edit::Uncancel)) << responder.lastText().toStdString();
        EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
        EXPECT_EQ(mark(tranNo), 0);
        EXPECT_DOUBLE_EQ(onHand() - before, c.sign * Made);
    }

    // An invoice un-posted after the move and posted again stands as it stood too.
    postManually();
    settle(AtInvoices);
    const double unposted = onHand();
    const qint64 invoice = make(DocKind::SalesTaxInvoice);
    ASSERT_TRUE(saveIn(invoice, Edit::Post)) << "the Post button un-posts a posted document";
    ASSERT_TRUE(saveIn(invoice, Edit::Post));
    EXPECT_DOUBLE_EQ(onHand() - unposted, -Made) << "posted again before the move";
    settle(AtChallans);
    responder.clear();
    ASSERT_TRUE(saveIn(invoice, Edit::Post));
    EXPECT_DOUBLE_EQ(onHand() - unposted, 0);
    ASSERT_TRUE(saveIn(invoice, Edit::Post)) << responder.lastText().toStdString();
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
    EXPECT_EQ(mark(invoice), 0);
    EXPECT_DOUBLE_EQ(onHand() - unposted, -Made);

    settle(AtChallans);
    const double before = onHand();
    const qint64 challan = make(DocKind::DeliveryChallan);
    ASSERT_TRUE(saveIn(challan, Edit::Cancel));
    settle(AtInvoices);
    answer(true);
    ASSERT_TRUE(saveIn(challan, Edit::Uncancel));
    const QStringList questions = asked();
    ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
    EXPECT_TRUE(questions.first().endsWith(
        QStringLiteral(" or did (will) they go out under a sale invoice made from it or typed for "
                       "them?\n\nYes: it takes them out of stock.\nNo: it keeps them out of "
                       "stock; a sale invoice made from it, or typed for them, takes them out.")))
        << questions.first().toStdString();
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);
}

// The question dismissed (Cancel, Escape, the box closed) writes nothing and leaves the window as
// it was; the next try asks again, as the box, a question's, says under its Yes and No. An answer
// given to a save then refused for another reason (Yes asks the line's batch) stands for the
// document's next try under the same setting.
TEST_F(WholeSaleWindows, TheQuestionHasAWayOutAndItsAnswerOutlivesARefusal)
{
    settle(AtInvoices);
    const double before = onHand("MED010002");
    const qint64 quotation = typeIn("Quotations", "MED010002", "", QStringLiteral("5"));
    const qint64 challan = convertIn(quotation, DocKind::DeliveryChallan);
    ASSERT_GT(challan, 0);
    ASSERT_EQ(mark(challan), 1);
    settle(AtChallans);

    DocumentWindow *window = shown(challan);
    TradingControls *typed = dynamic_cast<TradingControls *>(window);
    ASSERT_NE(typed, nullptr);
    setDescription(window, QStringLiteral("edited"));
    const qint64 written = commits();
    responder.clear();
    responder.answerNext(Messages::Answer::Cancel);
    window->SaveBttn->click();
    EXPECT_EQ(asked().size(), 1);
    const QList<Messages::Message> &shown = responder.messages();
    const auto box = std::find_if(shown.begin(), shown.end(), [](const Messages::Message &m) {
        return m.title == u"Inventory Movement";
    });
    ASSERT_NE(box, shown.end());
    EXPECT_EQ(box->icon, Messages::Icon::Question);
    EXPECT_TRUE(box->text.endsWith(QStringLiteral("\nNo: it keeps them out of stock.\nCancel: "
                                                  "nothing is written, and the next try asks "
                                                  "again.")))
        << box->text.toStdString();
    EXPECT_EQ(commits(), written) << "nothing written";
    EXPECT_EQ(mark(challan), 1);
    EXPECT_EQ(window->Desc->text(), QStringLiteral("edited")) << "the window as it was";
    EXPECT_TRUE(window->SaveBttn->isEnabled());

    // Asked again: Yes, and the line's batch is asked for.
    responder.clear();
    responder.answerNext(Messages::Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(asked().size(), 1);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(mark(challan), 1);
    // The batch typed, the save asks nothing more: the answer stands.
    responder.clear();
    ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                          typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                          QStringLiteral("OP1")));
    EXPECT_TRUE(saveShown(window, challan)) << responder.texts().join(u'|').toStdString();
    EXPECT_TRUE(asked().isEmpty()) << asked().join(u'\n').toStdString();
    EXPECT_EQ(mark(challan), 0);
    EXPECT_DOUBLE_EQ(onHand("MED010002") - before, -5);
}

// An answer kept for the next try holds only while the setting has not moved since it was given:
// moved and moved back with the window open, the words are the same, but the next try asks again
// and writes what is answered then.
TEST_F(WholeSaleWindows, AKeptAnswerEndsWhenTheSettingMoves)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = onHand("MED010002");
        const qint64 quotation = typeIn("Quotations", "MED010002", "", QStringLiteral("5"));
        const qint64 challan = convertIn(quotation, DocKind::DeliveryChallan);
        ASSERT_GT(challan, 0);
        settle(AtChallans);

        DocumentWindow *window = shown(challan);
        TradingControls *typed = dynamic_cast<TradingControls *>(window);
        ASSERT_NE(typed, nullptr);
        setDescription(window, QStringLiteral("edited"));
        answer(true);
        window->SaveBttn->click();
        const QStringList first = asked();
        ASSERT_EQ(first.size(), 1);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save")) << "the batch is asked for";
        settle(AtInvoices);
        settle(AtChallans);
        ASSERT_TRUE(storeCell(typed->Grid, typed->SubTran, 0,
                              typed->SubTran->columnOf(QStringLiteral("BatchNo")),
                              QStringLiteral("OP1")));
        answer(yes);
        EXPECT_TRUE(saveShown(window, challan)) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(asked(), first) << "asked again, in the same words";
        EXPECT_EQ(mark(challan), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand("MED010002") - before, yes ? -5 : 0);
    }
}

// A file of the previous version: an invoice sent in two part challans while invoices moved stock,
// then deleted, one challan answered to take its goods out once challans moved. The file kept
// neither conversion's origin, so whether the other challan carries the same goods as the
// counting one cannot be told: its save asks, as in a file of this version, and does as answered.
TEST_F(WholeSaleWindows, WhereAnOlderFilesLinksCannotTellTheSaveAsks)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(answered(yes));
        settle(AtInvoices);
        const double before = onHand();
        const qint64 invoice = make(DocKind::SalesTaxInvoice);
        const qint64 counting = convertIn(invoice, DocKind::DeliveryChallan);
        const qint64 other = convertIn(invoice, DocKind::DeliveryChallan);
        ASSERT_GT(counting, 0);
        ASSERT_GT(other, 0) << responder.lastText().toStdString();
        responder.clear();
        responder.answerNext(Messages::Answer::Yes); // "Delete Confirmation"
        ASSERT_TRUE(deleteIn(invoice)) << responder.texts().join(u'|').toStdString();
        settle(AtChallans);
        answer(true);
        ASSERT_TRUE(saveIn(counting, Edit::Terms));
        ASSERT_EQ(asked().size(), 1);
        ASSERT_EQ(mark(counting), 0);
        EXPECT_DOUBLE_EQ(onHand() - before, -Made);

        // The file as the previous version left it, opened by this one.
        signOut();
        for (const char *sql :
             {"DROP TABLE ConversionOrigins",
              "CREATE TABLE OlderMarks AS SELECT TranNo, Setting, Answered, FurtherGoods, "
              "ReturnKeptOut FROM StockMarks",
              "DROP TABLE StockMarks",
              "CREATE TABLE StockMarks (TranNo INTEGER, Setting INTEGER, Answered INTEGER, "
              "FurtherGoods INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0 CHECK (FurtherGoods IN "
              "(0, 1)), ReturnKeptOut INTEGER, PRIMARY KEY (TranNo), FOREIGN KEY (TranNo) "
              "REFERENCES Transactions (TranNo) ON DELETE CASCADE)",
              "INSERT INTO StockMarks SELECT * FROM OlderMarks", "DROP TABLE OlderMarks"}) {
            ASSERT_TRUE(db().exec(QString::fromLatin1(sql), {}, &mError))
                << sql << ": " << mError.toStdString();
        }
        const QString path = db().filePath();
        db().close();
        ASSERT_TRUE(db().open(path, &mError)) << mError.toStdString();
        ASSERT_NE(signIn(), nullptr) << responder.lastText().toStdString();
        loadCachedLists(true);
        settle(AtChallans);

        answer(yes);
        ASSERT_TRUE(saveIn(other, Edit::Terms)) << responder.lastText().toStdString();
        const QStringList questions = asked();
        ASSERT_EQ(questions.size(), 1) << responder.texts().join(u'\n').toStdString();
        EXPECT_TRUE(questions.first().startsWith(named(other)
                                                 + QStringLiteral(" keeps its goods out of stock")))
            << questions.first().toStdString();
        EXPECT_EQ(mark(other), yes ? 0 : 1);
        EXPECT_DOUBLE_EQ(onHand() - before, (yes ? -2 : -1) * Made);
    }
}

// An unposted invoice posted and converted in one press after the move: its save's question and
// the conversion's are each asked once, before anything is written, and the conversion goes on
// with both answers.
TEST_F(WholeSaleWindows, PostAndConvertInOnePressAsksEveryQuestionFirst)
{
    postManually();
    settle(AtInvoices);
    const double before = onHand();
    const qint64 quotation = make(DocKind::Quotation);
    const qint64 posted = convertIn(quotation, DocKind::SalesTaxInvoice);
    ASSERT_TRUE(saveIn(posted, Edit::Post));
    const qint64 unposted = convertIn(quotation, DocKind::SalesTaxInvoice);
    ASSERT_EQ(stored(unposted, "Posted").toInt(), 0);
    EXPECT_DOUBLE_EQ(onHand() - before, -Made);
    settle(AtChallans);

    const QPointer<DocumentWindow> window = shown(unposted);
    ASSERT_NE(window, nullptr);
    window->PostBttn->click();
    const qint64 made = commits();
    answer({false, true});
    const qint64 challan = convertIn(window, DocKind::DeliveryChallan);
    ASSERT_GT(challan, 0) << responder.texts().join(u'\n').toStdString();
    const QStringList questions = asked();
    ASSERT_EQ(questions.size(), 2) << questions.join(u'\n').toStdString();
    EXPECT_TRUE(questions.at(0).startsWith(named(unposted) + QStringLiteral(" was saved when")))
        << questions.at(0).toStdString();
    EXPECT_TRUE(
        questions.at(1).contains(QStringLiteral("carries its goods: it took them out of "
                                                "stock"))
        && questions.at(1).contains(QStringLiteral(" than those of ") + named(posted) + u'?'))
        << questions.at(1).toStdString();
    EXPECT_EQ(commits(), made + 1) << "one save, with its conversion";
    EXPECT_EQ(stored(unposted, "Posted").toInt(), 1);
    EXPECT_EQ(mark(unposted), 1);
    EXPECT_EQ(mark(challan), 0);
    EXPECT_DOUBLE_EQ(onHand() - before, -2 * Made);
}

} // namespace
} // namespace meridex

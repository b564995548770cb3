#include "settlementsfixture.h"

#include "admin/companysettings.h"
#include "base/accounttypes.h"
#include "documents/challans/challan.h"
#include "documents/common/awaitingbatches.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/itemqueries.h"
#include "documents/gatepasses/gatepassin.h"
#include "documents/common/returnnote.h"
#include "documents/common/tradingchecks.h"
#include "documents/journal/journalvoucher.h"
#include "admin/yearoperations.h"
#include "documents/openings/carryforward.h"
#include "documents/openings/openingitems.h"
#include "documents/purchases/purchaseorder.h"
#include "documents/purchases/purchaseorderconversion.h"
#include "documents/sales/quotation.h"
#include "documents/sales/saleconversion.h"
#include "documents/sales/saleorder.h"
#include "documents/stock/stockdocument.h"
#include "domain/documentwriter.h"
#include "domain/session.h"
#include "domain/stockmark.h"
#include "base/money.h"
#include "base/sqltext.h"
#include "documents/common/lineamounts.h"
#include "goodstruth.h"
#include "keptrows.h"
#include "platform/db/runningtotals.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace meridex {
namespace {

using GoodsTruth::Question;

// A seeded random run of every kind of document through the core entries the windows call, each
// step an operator's intent carried out as a window does it: documents typed, edited, un-posted,
// cancelled, deleted and converted (chains of conversions too: a challan into a gate pass into an
// invoice, an invoice into a challan or a gate pass and delivered again, any link then edited,
// cancelled, un-cancelled or deleted), each change checked first and saved only when the check
// passes; now and then the opening stock is imported at 0 and a return crosses the year's turn.
// After every step the data file must hold its invariants: the running totals equal the sums of
// the lines, every voucher balances, no open item is settled beyond its amount, a delivery's
// party is billed once through any chain (of a chain, whatever link between is deleted, no two
// standing invoices or bills bill the same goods; two challans of one invoice are parts of it,
// each billed once), no batch a typo made holds stock (every save of a document
// that takes goods out or returns them is first tried with a batch mistyped, walked past or
// pasted with a tab, which its check refuses; a sale's document its save keeps out of stock is
// refused only the tab, and is now and then saved with the typo, so that what is made from it
// where goods go out waits for its batches), nor does no batch (an invoice or delivery converted
// from a quotation or an order waits unposted until its batches are chosen, a bill or an inward
// gate pass converted from a purchase order, or a bill from a gate pass typed without batches,
// until its goods' batch is typed).
//
// The company's setting of where goods go out (at invoices, challans or gate passes) and come in
// (at bills or inward gate passes) is the seed's and moves at random moments, between and inside
// the operator's plans. The run keeps, apart from the program, what happens to the goods
// (goodstruth.h): the goods of a typed document, of an offer's part, with whatever is made from
// them or typed for them, are a lot, with the document they physically go out (come in) under and
// whether they are out; each step says so as the operator means it (these goods leave under this
// document; this one bills or carries goods that left already; a further part of an offer; a
// document cancelled because the sale is undone, to bill it again or by mistake, deleted to type
// it again; a part of an invoice delivered apart; a return, whose goods come back with it where
// returns move stock today (where bills bring goods in), or where they did when the invoice or
// bill it returns (the one it settles) was first saved, as the run saw that save, and that
// document counts its goods by this truth). Where the program asks about the goods ("Inventory Movement"), the
// question is read by its words (the offer's question naming every part that counts the goods)
// and answered from that truth, now and then with Cancel (nothing written, asked again at the
// next try); the program's stock marks are never read to answer. A cancel, an un-post or a delete
// is told as its window tells it, and the notice names no document but those that carry the same
// goods (of the lot). Plans of
// several steps carry out the corrections the draw gives (goods held out by a cancel or delete
// brought back into the count) and, on purpose, the cases where the setting moved between a
// sale's documents (a counter gone after the move, an offer's part made before it, a document
// counting nothing yet, further goods with the setting back, an un-cancel after a cancel by
// mistake or before the move, a document posted after one typed for its goods took them out, a
// counter cancelled to bill the sale again after its challan answered for the goods, a counter
// gone at a move to a third kind).
// After every step, every lot is counted as it went: by item, batch and location, what is out
// (in) once, where it moved, and nothing where it did not; with every lot so and no plan open,
// every item's and batch's kept stock is the sum of the truth. Where the program asked nothing,
// it was right by itself. A lot counted twice, or where nothing moved, fails the run at once. A
// lot that moved may be counted by none (or in part) after a step in two ways only:
// - the operator's own knowing act: he cancelled, un-posted or deleted the document that counted
//   it, by mistake or to bill it again (held out). He knows the goods left the count; his plan
//   brings them back by what he knows himself (the document standing again; a new document of
//   the kind he stopped, where that kind moves goods) or by what the program tells, and once its
//   steps are done the lot must be counted as it went;
// - the program told of it: that step's notice named a document that carries the lot's goods.
//   The operator does what the notice says (saving each document it names; a document of the
//   kind that moves goods now made from one it names, or typed for the goods), and then the lot
//   must be counted as it went.
// Anything else is a silence and fails the run: goods that moved counted by none after a step
// that told nothing. The operator never guesses which document the program keeps out for the
// goods: a document of another kind than the one he stopped is typed "for them" only after a
// notice said so, so that no typed document hides a silence. The plans of the seven ways the
// setting's moves can leave a sale's goods counted twice or by none (after a stop's advice
// followed and a further move, through a document typed as advised, after an answer that no
// longer holds, with one of a sale's two parts answered, in a refusal after a move back, at a
// counter un-posted before the move and cancelled after, and at the way back undone; on the
// purchase side too where it has them) each check what the program said at the step.
// No mark changes but by an answer (or, kept out, by the links: a counter standing again beside
// the delivery of its chain that carries its goods since), and the same run with the setting
// still asks and tells nothing. Some documents are left as a file of an older version has them
// (no row of what the program keeps with a document), and now and then every kind moves goods;
// posting is manual in some plans (a converted document posted by hand, un-posted, posted
// again).
//
// Each case the run counts and asserts it reached is one it steers to: a closing phase sets up
// and reaches what the draw has not, and carries every open plan to its end. A failure names the
// seed and the step, so that the run can be repeated (MERIDEX_RANDOM_SEED picks another seed;
// MERIDEX_RANDOM_TRACE prints every step).
class RandomRun : public SettlementsFixture
{
protected:
    void SetUp() override
    {
        SettlementsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        mSeed = qEnvironmentVariableIsSet("MERIDEX_RANDOM_SEED")
                    ? quint32(qEnvironmentVariableIntValue("MERIDEX_RANDOM_SEED"))
                    : 20261212u;
        mRandom.seed(mSeed);
        mTypos.seed(mSeed);
        mAnswers.seed(mSeed);
        // Where the company's goods come in (the tens digit of its setting): at purchase bills
        // (the run's own seed) or at inward gate passes; where they go out (the units digit): at
        // invoices, at challans (the run's own seed) or at gate passes. The run moves it now and
        // then (moveSetting).
        // Now and then every kind moves goods (stored 0).
        useSetting(mSeed % 5 == 4
                       ? 0
                       : std::array{10, 20}[mSeed / 3 % 2] + std::array{3, 2, 1}[mSeed % 3]);
        ASSERT_FALSE(HasFatalFailure());
        mOpening = openingDocument();
        ASSERT_GT(mOpening, 0);
        // B2, which an edit of a line gives it, came into the year as opening stock too.
        for (const char *code : {"MED010001", "MED010002"})
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
                   {mOpening, 2, code, "B2", "2031-06-30", 1000.0, 1});
        // The opening stock is what the year began with: 1000 of each item in B1 and in B2 at
        // the main location.
        const int opening = newLot(false);
        GoodsTruth::Lot &lot = mLots[opening];
        lot.asTyped = true;
        lot.carrier = mOpening;
        lot.out = true;
        for (const char *code : {"MED010001", "MED010002"})
            for (const char *batch : {"B1", "B2"})
                lot.goods[{QString::fromLatin1(code), QString::fromLatin1(batch), 1}] = 1000;
        join(opening, mOpening);
        marksKept();
    }

    // ---- random values ----
    int below(int n) { return int(mRandom.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    T &pick(std::vector<T> &list)
    {
        return list[size_t(below(int(list.size())))];
    }
    double quantity() { return (1 + below(20000)) / 1000.0; } // three decimals
    double rate()
    {
        switch (below(6)) {
        case 0: return 100000;
        case 1: return (1 + below(100)) / 100.0; // fractions of a unit
        default: return (100 + below(500000)) / 100.0;
        }
    }
    QDate date() { return day(1 + below(200)); }
    qint64 customer()
    {
        return chance(10) ? SaleInvoice::WalkInCustomer : (chance(50) ? Customer : OtherCustomer);
    }
    qint64 vendor()
    {
        return chance(10) ? PurchaseBill::CashVendor : (chance(50) ? Vendor : OtherVendor);
    }
    QString itemCode()
    {
        return chance(50) ? QStringLiteral("MED010001") : QStringLiteral("MED010002");
    }
    // One to three lines, now and then a long document (whose edit of a line or two the
    // triggers keep, and a rewrite of many the document writer's pass).
    QList<TradingLine> lines()
    {
        QList<TradingLine> result;
        for (int i = 0, n = chance(15) ? 12 + below(12) : 1 + below(3); i < n; ++i)
            result << item(itemCode(), quantity(), rate());
        result << TradingLine();
        return result;
    }
    // The stored lines' keys, as a window holds a stored document's lines: the kept lines keep
    // their keys and come first in their order, new lines are keyed after them.
    void keyLines(QList<TradingLine> &lines, qint64 tranNo)
    {
        QSqlQuery keys = mDb.query(
            QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
            {tranNo});
        for (TradingLine &line : lines) {
            if (!line.isBlank())
                line.flowId = keys.next() ? keys.value(0) : QVariant();
        }
    }
    // An edit of some of a stored document's lines, the others kept as they are: a line's
    // quantity, item or batch changed, a line added or one removed.
    void editLines(QList<TradingLine> &lines)
    {
        QList<TradingLine> kept;
        for (const TradingLine &line : std::as_const(lines))
            if (!line.isBlank())
                kept << line;
        const int at = below(int(kept.size()));
        TradingLine &line = kept[at];
        switch (below(5)) {
        case 0:
            line.amounts.quantity = quantity();
            EXPECT_TRUE(LineAmounts(line.amounts));
            break;
        case 1: {
            TradingLine other =
                item(line.itemCode.toString() == u"MED010001" ? QStringLiteral("MED010002")
                                                              : QStringLiteral("MED010001"),
                     *line.amounts.quantity, *line.amounts.rate);
            other.flowId = line.flowId;
            line = other;
            break;
        }
        case 2:
            line.batchNo =
                line.batchNo.toString() == u"B1" ? QStringLiteral("B2") : QStringLiteral("B1");
            line.expiry = line.batchNo.toString() == u"B1" ? QStringLiteral("2030-01-31")
                                                           : QStringLiteral("2031-06-30");
            break;
        case 3: kept << item(itemCode(), quantity(), rate()); break;
        default:
            if (kept.size() > 1)
                kept.removeAt(at);
            break;
        }
        lines = kept << TradingLine();
    }
    // The next number of kind; a tax invoice and one without tax of one number, day and customer
    // would join into one open item, which their check refuses: the two kinds number as one.
    qint64 nextNumber(int kind)
    {
        const bool invoice = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
        return mDb
            .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions "
                                   "WHERE TranType IN (?, ?) AND FYID = ? AND CompanyID = ?"),
                    {invoice ? int(DocKind::SalesTaxInvoice) : kind,
                     invoice ? int(DocKind::SaleInvoice) : kind, Year, Company})
            .toLongLong();
    }

    // A document saved under the company's setting: kept out of stock where its kind is not
    // where goods go out or come in.
    SaveContext contextOf(int kind) const
    {
        SaveContext c = context();
        c.invLedger = mSetting.keptOut(kind);
        return c;
    }
    // A sale conversion asked of a save under the company's setting for its target, with the
    // operator's answer to the question it asks about the target's goods (move, the question
    // answered asked) and where it puts one it asks (question).
    SaleConversion::Request saleRequest(SaleConversion::Target target, bool autoPost,
                                        std::optional<bool> move = std::nullopt,
                                        const QString &asked = {},
                                        QString *question = nullptr) const
    {
        return {target,       mSetting.keptOut(SaleConversion::kindOf(target)),
                std::nullopt, autoPost,
                nullptr,      move,
                asked,        question};
    }
    DocumentConversion::Request request(int kind, bool autoPost, std::optional<bool> move = {},
                                        const QString &asked = {},
                                        QString *question = nullptr) const
    {
        return {kind,    mSetting.keptOut(kind), std::nullopt, autoPost, nullptr, move, asked,
                question};
    }
    // The company's setting saved as the Inventory Movement Settings window saves it, and the
    // session's flags read back from it: every later save is given them as the windows give them.
    void useSetting(int code)
    {
        // The documents saved so far were saved under the setting it moves from.
        if (mSettingSaved) {
            QSqlQuery saved = mDb.query(QStringLiteral("SELECT TranNo FROM Transactions"), {});
            while (saved.next())
                mMarkedUnder.try_emplace(saved.value(0).toLongLong(), mSettingCode);
        }
        QString error;
        ASSERT_TRUE(StockMovementSetting::save(mDb, Company, code, &error)) << error.toStdString();
        const std::optional<QVariant> stored = StockMovementSetting::read(mDb, Company, &error);
        ASSERT_TRUE(stored) << error.toStdString();
        mSettingCode = stored->toInt();
        mSetting = StockMovementFlags::fromStored(*stored);
        mStockSetting = mSetting;
        mSettingSaved = true;
    }
    // Whether a setting moves goods at every kind of both sides (stored 0, or any code but the
    // six).
    static bool everyKind(const StockMovementFlags &setting)
    {
        return setting == StockMovementFlags{};
    }
    // The setting moved at a random moment, to one for which test holds when given.
    void moveSetting(const std::function<bool(const StockMovementFlags &)> &test = {})
    {
        if (mSettingStill)
            return;
        std::vector<int> codes;
        for (const int code : {0, 11, 12, 13, 21, 22, 23})
            if (code != mSettingCode && (!test || test(StockMovementFlags::fromStored(code))))
                codes.push_back(code);
        if (codes.empty())
            return;
        const int code = pick(codes);
        mStep += QStringLiteral(", the setting moved to %1").arg(code);
        useSetting(code);
        ++mMoves;
    }
    // The setting moved, where test does not hold for it, to one for which it does.
    void steerSetting(const std::function<bool(const StockMovementFlags &)> &test)
    {
        if (!test(mSetting))
            moveSetting(test);
    }
    // Where the setting moves a side's goods: the kind that moves them (an invoice, a challan or
    // an outward gate pass; a bill or an inward gate pass).
    static int movingKind(bool purchase, const StockMovementFlags &setting)
    {
        for (const int kind :
             purchase ? std::vector<int>{DocKind::PurchaseTaxBill, DocKind::InwardGatePass}
                      : std::vector<int>{DocKind::SalesTaxInvoice, DocKind::DeliveryChallan,
                                         DocKind::OutwardGatePass})
            if (setting.moves(kind))
                return kind;
        return 0;
    }
    // Steers the setting so that goods of the side move at kind's group alone.
    void steerTo(int kind)
    {
        steerSetting([kind](const StockMovementFlags &setting) {
            return setting.moves(kind) && !everyKind(setting);
        });
    }
    static int groupOf(int kind)
    {
        if (kind == DocKind::SaleInvoice)
            return DocKind::SalesTaxInvoice;
        if (kind == DocKind::PurchaseBill)
            return DocKind::PurchaseTaxBill;
        return kind;
    }
    static bool among(int kind, const auto &kinds)
    {
        return std::ranges::find(kinds, kind) != std::end(kinds);
    }
    static bool isSaleGoods(int kind) { return among(kind, DocKind::SaleGoodsOut); }
    static bool isPurchaseGoods(int kind) { return among(kind, DocKind::PurchaseGoodsIn); }
    static bool isGoods(int kind) { return isSaleGoods(kind) || isPurchaseGoods(kind); }
    static bool isOffer(int kind) { return among(kind, DocKind::Offers); }

    // ---- what the run keeps of the stored documents ----
    std::vector<SaleInvoice::Values> mInvoices;
    std::vector<PurchaseBill::Values> mBills;
    std::vector<ReturnNote::Values> mReturns;
    std::vector<CashBankVoucher::Values> mVouchers;
    std::vector<JournalVoucher::Values> mJournals;
    std::vector<std::pair<const StockDocument::Kind *, StockDocument::Values>> mStock;
    std::vector<std::pair<int, qint64>> mConverted; // kind and key of documents made by conversions
    std::map<qint64, qint64> mMadeFrom;             // a document made by a conversion -> its source
    std::map<qint64, int> mKindOf; // the kind of every document of a conversion, deleted or not
    int mRefusedAgain = 0;         // second conversions of a delivery refused
    int mConvertedAgain = 0;       // deliveries converted again once their target was gone
    int mRefusedThroughChain = 0;  // refused while only a document further down the chain stood
    int mRefusedAsBilled = 0;      // deliveries made from an invoice refused conversion into one
    int mRefusedAsChainBilled = 0; // deliveries refused a bill while one of their chain stands
    int mPartsBilled = 0;        // deliveries billed beside a bill of another part of their invoice
    int mUncancelRefused = 0;    // documents of a chain refused to stand beside a newer one
    int mTyposRefused = 0;       // mistyped batches the checks refused
    int mChainedEdited = 0;      // documents of a chain edited and saved again
    int mDeliveredAgain = 0;     // invoices delivered again under a challan or a gate pass
    int mGoodsOutRefused = 0;    // conversions and un-cancels refused: the sale's goods went out
    bool mKeepTypo = false;      // a document kept out of stock is saved with its typo
    std::set<qint64> mKeptTypos; // documents saved kept out of stock with a mistyped batch
    int mTyposKeptOut = 0;       // of them saved
    int mTyposAwaited = 0;       // conversions of them, or of what was made from them, that wait
    StockMovementFlags mSetting;
    int mSettingCode = 0;       // as stored: tens where goods come in, units where they go out
    bool mSettingSaved = false; // the run's first setting saved
    int mUnderEveryKind = 0;    // documents saved new while every kind moved goods
    int mOlderFile = 0;         // documents left as a file of an older version has them
    // Of them, those still on file: what setting they were first saved under is not on file, so
    // no return is made of them (a return's rule turns on it).
    std::set<qint64> mOlderFileDocuments;
    int mMoves = 0;                     // moves of the setting
    std::map<qint64, int> mMarks;       // every document on file -> its stock mark as last written
    std::map<qint64, int> mMarkedUnder; // -> the setting it was first saved under
    std::map<qint64, QVariant> mAnsweredUnder; // -> the setting its last answer was kept under
    std::map<qint64, int> mAnswerSetting;      // -> the setting its last answer was given under
    // Documents of a chain whose stored mark the present setting would not write, first saved
    // under another setting, saved or converted again: by side (purchase) and what was done.
    enum Action { Edited, Converted, Cancelled, Uncancelled };
    std::map<std::pair<bool, int>, int> mAfterMove;
    std::map<bool, int> mOfferKeptOut; // an offer's targets of a kind moving goods kept out
    int mOfferRefused = 0;             // un-cancels refused: another kind counts the offer's goods
    bool mSettingStill = false;        // the setting never moves
    QString mLastRefusal;              // the last refusal a check made
    std::vector<std::pair<int, qint64>> mAwaiting; // kind and key of documents awaiting batches
    int mAwaitingWritten = 0; // sale documents a conversion wrote awaiting their batches
    int mBatchesChosen = 0;   // of them saved with their batches
    // Purchase documents a conversion wrote awaiting their batches, by the kind of the document
    // typed at the head of their chain (an order, a gate pass) and their own kind.
    std::map<std::pair<int, int>, int> mIntakesWaiting;
    std::map<int, int>
        mIntakesFinished;         // kind -> of them posted by the save that typed their batch
    int mFinishedAfterCancel = 0; // of them stored cancelled before that save
    QStringList mTypedBatches;    // the new batches typed for them
    std::map<qint64, QVariant> mOpeningLines; // party -> its opening line's key
    std::map<int, int> mSaved;                // kind -> documents saved new
    QString mStep;

    // Which of n changes an edit makes to document tranNo, named in the step.
    int change(int n, qint64 tranNo)
    {
        const int chosen = below(n);
        mStep += QStringLiteral(", change %1 of document %2").arg(chosen).arg(tranNo);
        return chosen;
    }
    template<typename T>
    void forget(std::vector<T> &list, size_t index)
    {
        list.erase(list.begin() + qsizetype(index));
    }
    bool onFile(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo})
               > 0;
    }
    bool standing(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ? "
                                    "AND Cancel = 0"),
                     {tranNo})
               > 0;
    }
    // Stored posted and not cancelled: what its window shows as a document that stands posted.
    bool live(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ? "
                                    "AND Cancel = 0 AND Posted = 1"),
                     {tranNo})
               > 0;
    }
    int kindOf(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"),
                     {tranNo});
    }

    // ---- the truth of the goods ----
    std::map<int, GoodsTruth::Lot> mLots;
    std::map<qint64, int> mLotOf; // every goods document -> its lot
    // Documents that carried their lot's goods and were not answered since to keep them out of
    // stock: un-cancelled or posted again where nothing else carries the goods, they stand again
    // as they stood.
    std::set<qint64> mCarried;
    // Documents a cancel or an un-post stopped while they carried their lot's goods out (in).
    std::set<qint64> mStopped;
    int mNextLot = 1;
    // Lots a notice named a document of while they were counted by none or in part -> the last
    // such notice, and the setting it was told under; the documents the operator followed it on.
    std::map<int, QString> mToldOf;
    std::map<int, int> mToldUnder;
    std::map<QString, std::set<qint64>> mFollowed;
    // Lots held out -> the kind of the document whose stop held them out.
    std::map<int, int> mDroppedKind;
    std::map<qint64, int> mKindSeen; // every goods document of a lot -> its kind, deleted or not

    int newLot(bool purchase, std::optional<qint64> offer = std::nullopt)
    {
        const int id = mNextLot++;
        GoodsTruth::Lot &lot = mLots[id];
        lot.id = id;
        lot.purchase = purchase;
        lot.offer = offer;
        return id;
    }
    int lotIdOf(qint64 tranNo) const
    {
        const auto found = mLotOf.find(tranNo);
        return found == mLotOf.end() ? 0 : found->second;
    }
    GoodsTruth::Lot *lotOf(qint64 tranNo)
    {
        const int id = lotIdOf(tranNo);
        return id ? &mLots.at(id) : nullptr;
    }
    // An invoice delivered in parts -> the lots of its parts, the goods each delivery carries:
    // the invoice counts (bills) them all.
    std::map<qint64, std::vector<int>> mSplit;
    // The lots whose goods tranNo carries.
    std::vector<int> lotsOf(qint64 tranNo) const
    {
        if (const auto parts = mSplit.find(tranNo); parts != mSplit.end())
            return parts->second;
        if (const int lot = lotIdOf(tranNo))
            return {lot};
        return {};
    }
    void join(int lot, qint64 tranNo)
    {
        mLots.at(lot).documents.insert(tranNo);
        mLotOf[tranNo] = lot;
        if (const int kind = kindOf(tranNo))
            mKindSeen[tranNo] = kind;
    }
    // A standing document other than except carries the lot's goods (posted or to be; but one
    // un-posted since it carried them, while the setting keeps its kind out of stock, carries
    // nothing for its sale until it is posted again, as though it were cancelled: its goods are
    // back in stock).
    bool standsCarried(const GoodsTruth::Lot &lot, qint64 except = 0) const
    {
        return lot.carrier != 0 && lot.carrier != except && standing(lot.carrier)
               && !unpostedAfterAMove(lot.carrier);
    }
    bool unpostedAfterAMove(qint64 tranNo) const
    {
        return mStopped.contains(tranNo) && !live(tranNo) && mSetting.keptOut(kindOf(tranNo));
    }
    // tranNo carries its lot's goods from now on: where they are out already, its rows must be
    // what is out.
    void carry(qint64 tranNo)
    {
        for (const int id : lotsOf(tranNo)) {
            GoodsTruth::Lot &lot = mLots.at(id);
            if (lot.out && lot.carrier != tranNo && !mSplit.contains(tranNo))
                lot.takenOver = true;
            lot.carrier = tranNo;
        }
        mCarried.insert(tranNo);
    }
    // The stock rows of a document as its lines move goods, whether it counts them or not.
    GoodsTruth::Stock rowsOfDocument(qint64 tranNo) const
    {
        GoodsTruth::Stock rows;
        QSqlQuery query = mDb.query(
            QStringLiteral("SELECT ItemCode, IFNULL(BatchNo, ''), IFNULL(LocationID, 0), "
                           "TOTAL(IFNULL(StockIn, 0)) - TOTAL(IFNULL(StockOut, 0)) FROM StockFlow "
                           "WHERE TranNo = ? GROUP BY 1, 2, 3"),
            {tranNo});
        while (query.next())
            GoodsTruth::add(rows, {{{query.value(0).toString(), query.value(1).toString(),
                                     query.value(2).toInt()},
                                    query.value(3).toDouble()}});
        return rows;
    }
    // The lot of tranNo after a save of it: where it is the carrier, the goods are out while it
    // stands posted (its rows, as corrected by the save; those of the goods it took over), and
    // back once it no longer does, unless they are held out (cancelled or deleted by mistake or
    // to be billed again).
    void settle(qint64 tranNo)
    {
        // An invoice of parts counts (bills) what each part carries: the parts' goods stay theirs.
        if (mSplit.contains(tranNo)) {
            for (const int id : mSplit.at(tranNo)) {
                GoodsTruth::Lot &part = mLots.at(id);
                if (part.carrier != tranNo)
                    continue;
                if (live(tranNo))
                    part.out = true, part.takenOver = part.heldOut = false;
                else if (!part.heldOut)
                    part.out = false;
            }
            return;
        }
        GoodsTruth::Lot *lot = lotOf(tranNo);
        if (!lot || lot->carrier != tranNo)
            return;
        const bool moves = live(tranNo);
        if (moves) {
            const GoodsTruth::Stock rows = rowsOfDocument(tranNo);
            if (lot->takenOver) {
                EXPECT_EQ(GoodsTruth::describe(rows), GoodsTruth::describe(lot->goods))
                    << mStep.toStdString() << ": document " << tranNo
                    << " carries goods out already: its lines must be theirs";
            } else {
                lot->goods = rows;
                lot->lines.clear();
                QSqlQuery lines =
                    mDb.query(QStringLiteral("SELECT ItemCode, BatchNo, IFNULL(StockIn, 0) + "
                                             "IFNULL(StockOut, 0) FROM StockFlow WHERE TranNo = ? "
                                             "ORDER BY Serial"),
                              {tranNo});
                while (lines.next())
                    lot->lines.push_back({lines.value(0).toString(), lines.value(1).toString(),
                                          lines.value(2).toDouble()});
            }
            lot->out = true;
            lot->takenOver = lot->heldOut = false;
        } else if (!lot->heldOut || lot->asTyped) {
            lot->out = false;
        }
    }
    // A lot as a failure names it.
    std::string story(const GoodsTruth::Lot &lot) const
    {
        std::string text =
            "lot " + std::to_string(lot.id) + " (carrier " + std::to_string(lot.carrier)
            + (lot.out ? ", out" : ", not out") + (lot.heldOut ? ", held out" : "")
            + (lot.offer ? ", a part of offer " + std::to_string(*lot.offer) : "") + "; documents";
        for (const qint64 tranNo : lot.documents) {
            text += " " + std::to_string(tranNo);
            if (const auto source = mMadeFrom.find(tranNo); source != mMadeFrom.end())
                text += " made from " + std::to_string(source->second);
            if (!onFile(tranNo)) {
                text += " deleted";
                continue;
            }
            text += QStringLiteral(" (kind %1%2%3, mark %4, first saved under %5)")
                        .arg(kindOf(tranNo))
                        .arg(standing(tranNo) ? QString() : QStringLiteral(", cancelled"))
                        .arg(live(tranNo) || !standing(tranNo) ? QString()
                                                               : QStringLiteral(", unposted"))
                        .arg(stored(tranNo, "InvLedger").toInt())
                        .arg(mMarkedUnder.contains(tranNo) ? mMarkedUnder.at(tranNo) : 0)
                        .toStdString();
        }
        return text + ")";
    }

    // ---- the operator's plans: intents of several steps ----
    // The cases the plans reach on purpose, each after a move of the setting.
    enum Case {
        CounterGone,       // a sale's counter cancelled or deleted after the move, its challan
                           // saved again or billed again
        PassGone,          // a purchase's gate pass deleted after the move, its bill saved again
        OfferCounterGone,  // an offer's invoice and its challan for those goods, the invoice
                           // cancelled after the move, the challan saved again
        PartBeforeTheMove, // an offer's part made before the move kept out, then saved,
                           // converted or un-cancelled: other goods
        PassPartBeforeTheMove, // the same of a purchase order's bill
        NotCountingYet,        // an offer's document waiting or unposted, the other kind made from
                               // the offer after the move, then the first finished
        FurtherThenBack,       // further goods of an offer, then the setting back and the
                               // further part billed
        UncancelledSame,       // a cancel by mistake after the move, un-cancelled with no question
        UncancelledAcross,     // a cancel before the move, un-cancelled after it: asked
        TypedSince,            // a document saved unposted before the move, its goods gone under
                               // a document typed for them since, posted: asked, they did not go
                               // with it
        BilledAgain,           // a counter cancelled (or un-posted) after the move to bill it
                               // again: told, its delivery answered to carry the goods, the sale
                               // billed again (the counter standing again kept out, with no
                               // question; or, refused while it is cancelled, deleted and the
                               // delivery converted)
        ThirdKind,             // a counter cancelled, deleted, or un-posted and deleted after a
                               // move to a third kind: told what counts the goods now, which a
                               // document of that kind made from the delivery (typed for the
                               // goods) does, the counter standing again as their bill
        PassBilledAgain,       // the same way back of a purchase: a bill cancelled (un-posted)
                               // after the move to bill it again, its gate pass answered to carry
                               // the goods, the bill standing again kept out, asked nothing
        TwiceAfterAdvice,      // a counter un-posted after a move to a third kind, its delivery
        // converted into that kind as told; the setting moved on, the counter
        // posted again stands kept out beside it, asked nothing
        TwiceThroughTyped,  // a counter cancelled (un-posted) after a move to a third kind, a
                            // document of that kind typed for its goods as told; the counter made
                            // to count again: asked, they went under the typed one
        AnswerOutlived,     // a counter cancelled after the move, the sale undone: its delivery
                            // answered No; the sale goes ahead after all (the counter un-cancelled)
                            // and the counter is deleted to bill it again: told, the delivery asks
                            // again at its conversion, Yes
        PassAnswerOutlived, // the same of a purchase: a bill, its gate pass
        BackAfterAdvice,    // a counter cancelled after a move to a third kind, its delivery
                            // converted into that kind as told; the setting moved back: the
                            // counter un-cancelled stands as their bill, asked nothing
        UnpostedThenGone,   // a counter un-posted before the move and cancelled after it: told that
                            // its delivery carries the goods, brought back as told
        PassUnpostedThenGone, // the same of a purchase: a bill, its gate pass
        CarrierGone,          // the way back carried out, then the delivery that counts the goods
        // cancelled or deleted to deliver them again: told that the counter carries
        // them, brought back as told
        PassCarrierGone, // the same of a purchase: a bill, its gate pass
        PartsAnswered,   // a counter delivered in two parts, stopped after the move: told that
                         // both carry the goods; one part saved (asked, Yes), the counter made to
                         // count again (kept out, asked nothing, told that the other part carries
                         // goods none counts), the other part saved as told
        Cases
    };
    std::map<int, int> mCases; // case -> plans of it carried out
    struct Plan
    {
        QString what;
        int goal = -1; // the Case it reaches; -1: none (a correction the run drew)
        std::set<int> lots;
        std::set<qint64> offers;
        std::map<QString, qint64> docs; // the documents it names
        // Its steps in order: each true once done, false to be tried again at a later step.
        std::deque<std::function<bool(Plan &)>> steps;
        int tries = 0;
        bool witnessed = false; // its case's question asked and answered as the truth says
        bool abandoned = false; // a step found it cannot be carried out: nothing more is done
        // What a step chose for a later one: the document deleted rather than cancelled, the part
        // cancelled to be un-cancelled, the setting of a cancel.
        bool deleted = false;
        bool cancelled = false;
        int setting = 0;
        bool unposted = false;
    };
    std::map<int, Plan> mPlans;
    int mNextPlan = 1;
    int mPlansDone = 0;

    std::set<int> openLots() const
    {
        std::set<int> open;
        for (const auto &[id, plan] : mPlans)
            open.insert(plan.lots.begin(), plan.lots.end());
        return open;
    }
    // A document a plan works on, or one whose lot's goods a document of another chain carries
    // (typed for them, or made from their offer as another part: the program does not link it to
    // them, so that a conversion of it could count them again, or be asked about another part's
    // goods): random steps leave it alone.
    bool reserved(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        for (const auto &[id, plan] : mPlans)
            if ((lot && plan.lots.contains(lot)) || plan.offers.contains(tranNo))
                return true;
        if (lot) {
            const GoodsTruth::Lot &its = mLots.at(lot);
            if (its.carrier && its.carrier != tranNo && chainOf(its.carrier) != chainOf(tranNo)
                && standing(its.carrier))
                return true;
        }
        return false;
    }
    int openPlan(const QString &what, int goal = -1)
    {
        const int id = mNextPlan++;
        mPlans[id].what = what;
        mPlans[id].goal = goal;
        mStep += QStringLiteral(", plan %1 (%2) opened").arg(id).arg(what);
        return id;
    }
    // The next step of a plan; done, the plan's lots are weighed against the truth again.
    void advance(int id)
    {
        Plan &plan = mPlans.at(id);
        mStep += QStringLiteral(", plan %1 (%2) step %3").arg(id).arg(plan.what).arg(plan.tries);
        if (plan.steps.empty()) {
            finishPlan(id);
            return;
        }
        std::function<bool(Plan &)> step = plan.steps.front();
        ++plan.tries;
        mInPlan = true;
        const bool done = step(plan);
        mInPlan = false;
        if (done) {
            plan.steps.pop_front();
            plan.tries = 0;
        }
        if (plan.abandoned) {
            mStep += QStringLiteral(", plan %1 abandoned").arg(id);
            plan.steps.clear();
        }
        EXPECT_LT(plan.tries, 30) << mStep.toStdString() << ": plan " << id << " ("
                                  << plan.what.toStdString() << ") stuck";
        if (plan.tries >= 30)
            plan.steps.clear();
        if (plan.steps.empty())
            finishPlan(id);
    }
    void finishPlan(int id)
    {
        const Plan &plan = mPlans.at(id);
        for (const int lot : plan.lots) {
            EXPECT_FALSE(mLots.at(lot).heldOut)
                << mStep.toStdString() << ": plan " << plan.what.toStdString()
                << " ended with goods out and nothing carrying them: " << story(mLots.at(lot));
            EXPECT_TRUE(countedRight(lot))
                << mStep.toStdString() << ": plan " << plan.what.toStdString()
                << " ended with its goods not counted as they went: " << story(mLots.at(lot));
        }
        if (plan.goal >= 0 && plan.witnessed)
            ++mCases[plan.goal];
        ++mPlansDone;
        mStep += QStringLiteral(", plan %1 done").arg(id);
        mPlans.erase(id);
    }
    // A random plan advanced.
    void advanceAny()
    {
        if (mPlans.empty())
            return;
        std::vector<int> ids;
        for (const auto &[id, plan] : mPlans)
            ids.push_back(id);
        advance(pick(ids));
    }

    // ---- the operator's answers to the questions about the goods ----
    // What the step means to do with the goods where the program asks: the documents whose goods
    // go out (come in) with them now where a question asks whether they do, and the lot the new
    // document a conversion makes carries the goods of.
    struct Intent
    {
        std::set<qint64> ships;
        int targetLot = 0;
    };
    Intent mIntent;
    struct Given
    {
        GoodsTruth::Reading reading;
        QString text;
        qint64 subject = 0; // 0: the new document a conversion makes
        bool yes = false;
        bool applied = false;
    };
    std::vector<Given> mGiven;           // the step's answers
    std::map<QString, bool> mRemembered; // the answers of the save under way, by question
    std::map<qint64, bool> mAnsweredNow; // documents answered and written this step -> answer
    // Documents made to count again this step beside the delivery of their chain that carries
    // their goods since: kept out by the links, asked nothing.
    std::set<qint64> mLinkedNow;
    std::optional<bool> mCheckAsked; // the answer the last check was given
    // The next question of a check (false) or of a conversion (true) is answered Cancel.
    std::optional<bool> mForceCancel;
    std::map<bool, int> mCancelled; // Cancel answered: false a check's, true a conversion's
    std::map<bool, int> mAsked;     // answer -> questions answered
    std::map<std::pair<Question, bool>, int> mAskedOf;
    std::map<std::pair<Question, bool>, int> mPlanAskedOf; // of them, answered in a plan's step
    bool mInPlan = false;                                  // a plan's step under way
    bool mStaysBack = false; // the goods waiting to go do not go with the document saved
    int mOfferAsked = 0;     // un-cancels asked the offer's question

    qint64 tranNoOf(const GoodsTruth::Named &named) const
    {
        return mDb
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND "
                                   "DocNo = ? AND FYID = ? AND CompanyID = ?"),
                    {named.kind, named.docNo, Year, Company})
            .toLongLong();
    }
    // The operator's answer to a question about the goods, read by its words and answered from
    // what happened to them: is this document's goods other goods than the rival's (their lots
    // differ); do its goods move with it (it carries them, or they are out and nothing carries
    // them, or the step ships them with it; no where another standing document carries them).
    // Now and then Cancel (nullopt). conversion: asked by a conversion, else by a check.
    std::optional<bool> answerOf(const QString &question, bool conversion)
    {
        EXPECT_GT(mMoves, 0) << mStep.toStdString()
                             << ": asked where the setting never moved: " << question.toStdString();
        const std::optional<GoodsTruth::Reading> reading = GoodsTruth::read(question);
        if (!reading) {
            ADD_FAILURE() << mStep.toStdString()
                          << ": a question the run cannot read: " << question.toStdString();
            return false;
        }
        if (const auto kept = mRemembered.find(question); kept != mRemembered.end()) {
            mGiven.push_back({*reading, question,
                              reading->subject ? tranNoOf(*reading->subject) : 0, kept->second});
            return kept->second;
        }
        if (mForceCancel == conversion || mAnswers.bounded(100) < 7) {
            mForceCancel.reset();
            mStep += QStringLiteral(", answered Cancel");
            return std::nullopt;
        }
        const qint64 subject = reading->subject ? tranNoOf(*reading->subject) : 0;
        const int lot = subject ? lotIdOf(subject) : mIntent.targetLot;
        if (lot == 0) {
            ADD_FAILURE() << mStep.toStdString() << ": asked about document " << subject
                          << " of no lot: " << question.toStdString();
            return false;
        }
        const GoodsTruth::Lot &its = mLots.at(lot);
        bool yes = false;
        if (reading->question == Question::OfferGoods) {
            // Other goods than those of every part named: its lot is none of theirs.
            yes = true;
            for (const GoodsTruth::Named &named : reading->rivals) {
                const int rivalLot = lotIdOf(tranNoOf(named));
                EXPECT_NE(rivalLot, 0) << mStep.toStdString() << ": " << question.toStdString();
                yes = yes && lot != rivalLot;
            }
            // Other goods than theirs, but another standing document off its chain carries
            // them: the words name none that does, and Yes would count them twice. (One of its
            // chain that carries them is one the chain counts them under once, whichever counts.)
            EXPECT_FALSE(
                yes && standsCarried(its, subject)
                && !(chainOf(its.carrier) == chainOf(subject) && sameGoods(its.carrier, subject)))
                << mStep.toStdString() << ": asked of goods that document " << its.carrier
                << " carries, not named: " << question.toStdString() << "; " << story(its);
        } else {
            yes = !standsCarried(its, subject)
                  && (its.carrier == subject || its.out || mIntent.ships.contains(subject));
        }
        mStep += QStringLiteral(", asked (%1) about %2, answered %3")
                     .arg(QString::fromLatin1(GoodsTruth::nameOf(reading->question)))
                     .arg(subject)
                     .arg(yes ? QStringLiteral("Yes") : QStringLiteral("No"));
        mGiven.push_back({*reading, question, subject, yes});
        mRemembered[question] = yes;
        ++mAsked[yes];
        ++mAskedOf[{reading->question, yes}];
        if (mInPlan)
            ++mPlanAskedOf[{reading->question, yes}];
        return yes;
    }
    // A save begins: the answers of an earlier one that wrote nothing are dropped.
    void beginSave()
    {
        observeWrite();
        std::erase_if(mGiven, [](const Given &given) { return !given.applied; });
        mGoodsMove.reset();
        mCheckAsked.reset();
    }
    // The answers given for a write that succeeded taken into the truth (made: the document the
    // write's conversion made): Yes, the document carries its lot's goods; No, it does not.
    void applyAnswers(qint64 made = 0)
    {
        for (Given &given : mGiven) {
            if (given.applied)
                continue;
            given.applied = true;
            const qint64 tranNo = given.subject ? given.subject : made;
            if (tranNo == 0)
                continue;
            mAnsweredNow[tranNo] = given.yes;
            mAnswerSetting[tranNo] = mSettingCode;
            mStandingAnswers[tranNo] = given.reading.question;
            GoodsTruth::Lot *lot = lotOf(tranNo);
            if (!lot)
                continue;
            if (given.yes) {
                carry(tranNo);
            } else {
                mCarried.erase(tranNo);
                if (lot->carrier == tranNo)
                    lot->carrier = 0;
            }
        }
        mRemembered.clear();
    }
    // Whether this step answered a question of that kind about tranNo (0: a new document), as
    // told.
    bool wasAsked(Question asked, qint64 tranNo, std::optional<bool> answer = std::nullopt) const
    {
        return std::ranges::any_of(mGiven, [&](const Given &given) {
            return given.reading.question == asked && given.subject == tranNo
                   && (!answer || given.yes == *answer);
        });
    }
    // Whether this step asked anything about tranNo.
    bool askedAbout(qint64 tranNo) const
    {
        return std::ranges::any_of(
            mGiven, [tranNo](const Given &given) { return given.subject == tranNo; });
    }
    // After a write: the answers given for it, the document its conversion made (made, of a kind
    // the setting moves goods at when madeMoves) placed in the lot the step names, where no
    // answer placed it the carrier of its lot's goods where no standing document carries them and
    // its kind moves them, and the lots of the documents written settled.
    void wrote(std::initializer_list<qint64> documents, qint64 made = 0, bool madeMoves = false)
    {
        bool madeAnswered = false;
        if (made && everyKind(mSetting))
            ++mUnderEveryKind;
        if (made) {
            EXPECT_NE(mIntent.targetLot, 0)
                << mStep.toStdString() << ": document " << made << " made for no lot";
            if (mIntent.targetLot)
                join(mIntent.targetLot, made);
            madeAnswered = std::ranges::any_of(
                mGiven, [](const Given &given) { return !given.applied && given.subject == 0; });
        }
        applyAnswers(made);
        observeWrite();
        if (made && !madeAnswered && madeMoves && mIntent.targetLot
            && !standsCarried(mLots.at(mIntent.targetLot)))
            carry(made);
        for (const qint64 tranNo : documents)
            settle(tranNo);
        if (made)
            settle(made);
        mIntent = {};
    }
    // A document placed in a new lot of its own, the carrier of its goods where its kind moves
    // them now.
    void typedAlone(qint64 tranNo, bool moves, bool purchase)
    {
        if (everyKind(mSetting))
            ++mUnderEveryKind;
        const int lot = newLot(purchase);
        join(lot, tranNo);
        if (moves)
            carry(tranNo);
        settle(tranNo);
    }

    // ---- checks and saves as the windows make them ----
    // A check as a window runs it: where it asks about the goods, the question answered (Cancel
    // saves nothing and asks the same again at the next try) and the document checked again with
    // the answer, which goes to the save.
    SaveCheck checked(const std::function<SaveCheck()> &checkOf)
    {
        beginSave();
        SaveCheck check = checkOf();
        for (int round = 0; check.stockQuestion && !check.refused() && round < 8; ++round) {
            EXPECT_EQ(check.stockQuestion->title, QStringLiteral("Inventory Movement"))
                << mStep.toStdString();
            EXPECT_TRUE(check.stockQuestion->noByDefault) << mStep.toStdString();
            const QString asked = check.stockQuestion->text;
            const std::optional<bool> answer = answerOf(asked, false);
            if (!answer) {
                ++mCancelled[false];
                check = checkOf();
                EXPECT_TRUE(check.stockQuestion && check.stockQuestion->text == asked)
                    << mStep.toStdString()
                    << ": not asked again after Cancel: " << asked.toStdString();
                continue;
            }
            mGoodsMove = mCheckAsked = answer;
            check = checkOf();
            EXPECT_FALSE(check.stockQuestion) << mStep.toStdString() << ": asked again, answered";
            break;
        }
        mLastRefusal = check.refusal;
        return check;
    }
    // A check that refuses is what a window shows; a save after a passed check must succeed.
    bool passes(const std::function<SaveCheck()> &checkOf)
    {
        const SaveCheck check = checked(checkOf);
        // "No Batch Given" is answered No, its default: the run's goods come in named batches.
        return !check.refused() && !(check.question && check.question->title == u"No Batch Given");
    }
    // What the rows hold, told before and after a write that must write nothing.
    QStringList fingerprint() const
    {
        return rowsOf(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Transactions), (SELECT TOTAL(TranNo * (1 + Cancel + 2 "
            "* Posted + 4 * InvLedger)) FROM Transactions), (SELECT COUNT(*) FROM StockFlow), "
            "(SELECT COUNT(*) FROM SubTransactions), (SELECT COUNT(*) FROM StockMarks), (SELECT "
            "COUNT(*) FROM ConvertedDocuments), (SELECT COUNT(*) FROM WaitingDocuments)"));
    }
    // A save with a conversion as the window makes it: where the conversion asks about its
    // target's goods, nothing is written; the question is answered (Cancel: the save is tried
    // again and asks the same) and the save made again with the answer. attempt(move, asked,
    // question, error) saves with the conversion's answer.
    template<typename Attempt>
    auto converting(const Attempt &attempt, QString *error)
    {
        std::optional<bool> move;
        QString asked;
        QString cancelled;
        for (int round = 0;; ++round) {
            QString question;
            const QStringList before = fingerprint();
            auto result = attempt(move, asked, &question, error);
            if (result || question.isEmpty() || round >= 8)
                return result;
            EXPECT_EQ(fingerprint(), before)
                << mStep.toStdString() << ": written while the conversion asked";
            if (!cancelled.isEmpty()) {
                EXPECT_EQ(question, cancelled) << mStep.toStdString() << ": asked after Cancel";
                cancelled.clear();
            }
            const std::optional<bool> answer = answerOf(question, true);
            if (!answer) {
                ++mCancelled[true];
                if (!move)
                    cancelled = question;
                move.reset();
                asked.clear();
                continue;
            }
            move = answer;
            asked = question;
        }
    }
    // The document as passed, one of its lines' batch mistyped as a clerk would. Where its save
    // takes goods out or returns them (takesOut) the check refuses it, naming and focusing the
    // line; where the save keeps it out of stock only a batch a new batch may not take (pasted
    // with a tab, typed with a space after it, each reading as B1) is refused, the others pass,
    // and now and then (always while mKeepTypo asks) the document is saved so mistyped: the
    // values returned. The typos come from a generator of their own, so that the
    // run's documents stay those of its seed.
    template<typename Values, typename Check>
    std::optional<Values> mistypedBatch(Values v, const Check &checkOf, bool takesOut = true)
    {
        // A document saved cancelled moves nothing: its batches are not weighed.
        if constexpr (requires { v.header.cancel; }) {
            if (v.header.cancel)
                return std::nullopt;
        } else {
            if (v.cancel)
                return std::nullopt;
        }
        QList<int> rows;
        for (int row = 0; row < v.lines.size(); ++row)
            if (!v.lines[row].isBlank())
                rows << row;
        if (rows.isEmpty())
            return std::nullopt;
        const int row = rows[int(mTypos.bounded(int(rows.size())))];
        // A batch mistyped, walked past (no batch: the run's items came in only in batches, the
        // opening stock's lines of 0 without one notwithstanding) or pasted with a tab.
        const char *typos[] = {"B-1", "B 1", "B12", "b", "B1 ", "", "B1\t"};
        const QString typo = QString::fromLatin1(typos[mTypos.bounded(7)]);
        v.lines[row].batchNo = typo;
        const SaveCheck checked = checkOf(v);
        const bool newBatchRefused = !ItemGridRules::isBatchText(typo);
        if (!takesOut && !newBatchRefused) {
            EXPECT_FALSE(checked.refused())
                << mStep.toStdString() << ": kept out of stock, batch \"" << typo.toStdString()
                << "\" refused: " << checked.refusal.toStdString();
            if (checked.refused() || !(mKeepTypo || mTypos.bounded(100) < 30))
                return std::nullopt;
            mStep += QStringLiteral(", saved kept out of stock with batch \"%1\"").arg(typo);
            return v;
        }
        const QString code = v.lines[row].itemCode.toString();
        const QString name = v.lines[row].itemName.toString();
        // Pasted with a tab or typed with a space after it, B1 reads as the B1 every item of the
        // run came into the year in, and its refusal names that batch.
        const QString b1 = QStringLiteral("B1");
        const bool readsAsB1 = newBatchRefused && typo.trimmed() == b1;
        EXPECT_EQ(checked.refusal,
                  readsAsB1 ? TradingChecks::lookAlikeBatchMessage(row + 1, code, name, typo, b1)
                  : newBatchRefused ? TradingChecks::batchTextMessage(row + 1, code, name, typo)
                                    : TradingChecks::unknownBatchMessage(row + 1, code, name, typo))
            << mStep.toStdString();
        EXPECT_EQ(checked.focusLine, row) << mStep.toStdString();
        EXPECT_EQ(checked.focusField, QStringLiteral("BatchNo")) << mStep.toStdString();
        ++mTyposRefused;
        return std::nullopt;
    }
    // A sale invoice's or a purchase bill's check as its window asks it: under the company's
    // setting for its kind.
    SaveCheck saleCheck(SaleInvoice::Values &v) const { return check(v, mSetting.moves(v.kind)); }
    SaveCheck billCheck(const PurchaseBill::Values &v) const
    {
        return check(v, mSetting.moves(v.kind));
    }
    // The inputs of a challan's or a gate pass's check as its window states them.
    DeliveryDocument::Inputs deliveryInputs(int kind, std::optional<qint64> tranNo,
                                            qint64 docNo) const
    {
        DeliveryDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(tranNo, docNo);
        in.locationValid = true;
        in.movesStock = mSetting.moves(kind);
        return in;
    }
    void keptTypo(qint64 tranNo)
    {
        mKeptTypos.insert(tranNo);
        ++mTyposKeptOut;
    }
    template<typename Saved>
    bool saved(const Saved &result, const QString &error)
    {
        EXPECT_TRUE(result) << mStep.toStdString() << ": " << error.toStdString();
        return bool(result);
    }

    // ---- how a save changes what the goods do ----
    // How a document that carries its lot's goods out (in) is cancelled or deleted: the sale
    // undone (its goods back), to bill it again (they stay out: another document is to carry
    // them) or by mistake (they stay out: it is to stand again).
    enum class Drop { Undone, Rebill, Mistake };
    Drop drawDrop(qint64 tranNo, bool deleting)
    {
        const GoodsTruth::Lot *lot = lotOf(tranNo);
        if (!lot || lot->asTyped || lot->carrier != tranNo || !lot->out)
            return Drop::Undone;
        const int draw = below(100);
        if (draw < 80)
            return Drop::Undone;
        return draw < 92 || deleting ? Drop::Rebill : Drop::Mistake;
    }
    // A save of a stored goods document as the operator means it, weighed before it: where it
    // stops the document counting (a cancel, an un-post: drop), or makes it count again (an
    // un-cancel, a post) where it carried its lot's goods and nothing else does now (restore: it
    // stands again as it stood). Where its lot's goods wait to go and nothing carries them, a
    // question whether they go with it now is now and then answered Yes (they do). Every step is
    // told as its window tells it: the documents that carry the same goods read before the save.
    struct Resave
    {
        qint64 tranNo = 0;
        std::optional<Drop> drop;
        bool restore = false;
        bool restarts = false; // made to count again: cancelled or unposted before the save
        bool carrying = false; // it carried its lot's goods out (in) before the save
        int plan = 0;          // the plan the save is a step of
        std::optional<StockMark::Carriers> carriers;
    };
    Resave resaving(qint64 tranNo, bool stops, bool restarts)
    {
        Resave resave;
        resave.tranNo = tranNo;
        if (onFile(tranNo))
            resave.carriers = carriersBefore(tranNo);
        const GoodsTruth::Lot *lot = lotOf(tranNo);
        if (!lot)
            return resave;
        if (stops) {
            resave.carrying = lot->carrier == tranNo && lot->out && live(tranNo);
            resave.drop = drawDrop(tranNo, false);
        }
        resave.restarts = restarts && onFile(tranNo) && !live(tranNo);
        if (restarts && mCarried.contains(tranNo) && !standsCarried(*lot, tranNo))
            resave.restore = true;
        // A document waiting for its batches is finished by the save that names them.
        if (resave.restore
            || (!stops && !lot->out && !standsCarried(*lot, tranNo) && !awaitingAt(tranNo)
                && !mStaysBack && chance(50)))
            mIntent.ships.insert(tranNo);
        return resave;
    }
    // After the save written (with made, the document its conversion made). A document made to
    // count again, asked nothing about, whose goods a document of its chain of another group
    // carries since it stopped, stands again beside it (an invoice or a bill as their bill): its
    // mark is kept out by the links.
    void resaved(const Resave &resave, qint64 made = 0, bool madeMoves = false)
    {
        if (resave.restore)
            carry(resave.tranNo);
        wrote({resave.tranNo}, made, madeMoves);
        if (resave.drop)
            dropped(resave.tranNo, *resave.drop, resave.plan);
        if (resave.carrying && !live(resave.tranNo))
            mStopped.insert(resave.tranNo);
        toldAfterSave(resave.tranNo, resave.carriers);
        if (resave.restarts && !mAnsweredNow.contains(resave.tranNo) && standing(resave.tranNo)
            && keptOutBeside(resave.tranNo))
            mLinkedNow.insert(resave.tranNo);
    }
    // Whether a save making the stored tranNo count again (an un-cancel, a post) keeps it out of
    // stock by the links: a standing document of its chain, of another group, carries its goods
    // (those of one of its parts) since it stopped counting them.
    bool keptOutBeside(qint64 tranNo) const
    {
        const int kind = kindOf(tranNo);
        return std::ranges::any_of(lotsOf(tranNo), [&](int lot) {
            const GoodsTruth::Lot &its = mLots.at(lot);
            return standsCarried(its, tranNo) && groupOf(kindOf(its.carrier)) != groupOf(kind)
                   && chainOf(its.carrier) == chainOf(tranNo) && sameGoods(its.carrier, tranNo);
        });
    }
    // ---- what a step that stops a document counting tells ----
    // Read before the step, as its window reads them: the documents kept out of stock that carry
    // tranNo's goods where it counts them.
    std::optional<StockMark::Carriers> carriersBefore(qint64 tranNo)
    {
        QString error;
        std::optional<StockMark::Carriers> carriers = StockMark::carriersOf(mDb, tranNo, &error);
        EXPECT_TRUE(carriers) << mStep.toStdString() << ": " << error.toStdString();
        return carriers;
    }
    // After a save of the stored tranNo, the step told as its window tells it, weighed against
    // before (carriersBefore, read before the save): a cancel, an un-post, an un-cancel, a post,
    // or a save its check's answer changed; a plain edit tells nothing.
    void toldAfterSave(qint64 tranNo, const std::optional<StockMark::Carriers> &before)
    {
        if (!before || !onFile(tranNo))
            return;
        QString error;
        const std::optional<StockMark::Stop> step =
            StockMark::stepOf(mDb, tranNo, *before, mCheckAsked.has_value(), &error);
        EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
        if (step)
            told(tranNo, *before, *step);
    }
    QString mNotice;  // what the last step told of the goods, if anything
    int mNotices = 0; // the steps that told of the goods
    // The notice after the step, weighed against the truth: every document it names as still
    // carrying the goods carries those of tranNo's lot (not another part of the same invoice, nor
    // another part of its offer).
    void told(qint64 tranNo, const StockMark::Carriers &carriers, StockMark::Stop stop)
    {
        QString error;
        const std::optional<QString> notice =
            StockMark::leftNotice(mDb, carriers, stop, mSetting, &error);
        EXPECT_TRUE(notice) << mStep.toStdString() << ": " << error.toStdString();
        mNotice = notice.value_or(QString());
        if (mNotice.isEmpty())
            return;
        mStep += QStringLiteral(", told of document %1").arg(tranNo);
        ++mNotices;
        const std::vector<int> lots = lotsOf(tranNo);
        for (const int told : lots) {
            mToldOf[told] = mNotice;
            mToldUnder[told] = mSettingCode;
        }
        mFollowed.erase(mNotice);
        const int lot = lots.empty() ? 0 : lots.front();
        const qsizetype said = mNotice.indexOf(QStringLiteral(": "));
        std::set<qint64> carriersNamed;
        for (const GoodsTruth::Named &named : GoodsTruth::namesIn(mNotice.mid(said))) {
            const qint64 carrier = tranNoOf(named);
            EXPECT_TRUE(carriersNamed.insert(carrier).second)
                << mStep.toStdString() << ": the notice names document " << carrier
                << " twice: " << mNotice.toStdString();
            EXPECT_TRUE(std::ranges::find(lots, lotIdOf(carrier)) != lots.end())
                << mStep.toStdString() << ": the notice names document " << carrier
                << ", which does not carry the goods of document " << tranNo << ": "
                << mNotice.toStdString() << "; " << (lot ? story(mLots.at(lot)) : std::string())
                << "; " << (lotIdOf(carrier) ? story(*lotOf(carrier)) : std::string());
        }
    }
    // Whether the last notice named document as still carrying the goods.
    bool noticeNames(qint64 document) const
    {
        const qsizetype said = mNotice.indexOf(QStringLiteral(": "));
        return said >= 0
               && std::ranges::any_of(
                   GoodsTruth::namesIn(mNotice.mid(said)),
                   [&](const GoodsTruth::Named &named) { return tranNoOf(named) == document; });
    }
    // After a cancel or delete of tranNo written, as drop says: goods held out by a carrier
    // cancelled or deleted to be billed again or by mistake, a plan (plan, or one of its own)
    // brings them back into the count: the document un-cancelled, or another document of the
    // kind that moves goods now carrying them.
    void dropped(qint64 tranNo, Drop drop, int plan = 0)
    {
        observeWrite();
        const std::vector<int> lots = lotsOf(tranNo);
        if (lots.empty())
            settle(tranNo);
        for (const int id : lots)
            droppedLot(id, tranNo, drop, plan);
    }
    void droppedLot(int lotId, qint64 tranNo, Drop drop, int plan)
    {
        GoodsTruth::Lot *lot = &mLots.at(lotId);
        if (lot->carrier != tranNo || drop == Drop::Undone) {
            settle(tranNo);
            return;
        }
        // Out, as they were when the stop was drawn, whatever settling the save did.
        lot->heldOut = lot->out = true;
        mDroppedKind[lot->id] = mKindSeen.contains(tranNo) ? mKindSeen.at(tranNo) : kindOf(tranNo);
        if (drop == Drop::Rebill || !onFile(tranNo))
            lot->carrier = 0;
        settle(tranNo);
        if (plan) {
            mPlans.at(plan).lots.insert(lotId);
            return;
        }
        const int id = openPlan(lot->carrier ? QStringLiteral("cancelled by mistake")
                                             : QStringLiteral("billed again"));
        mPlans.at(id).lots.insert(lotId);
        if (lot->carrier)
            mPlans.at(id).steps.push_back(
                [this, tranNo, lotId](Plan &) { return standAgain(tranNo, lotId); });
        else
            mPlans.at(id).steps.push_back([this, lotId](Plan &) { return recount(lotId); });
    }

    // ---- the structure of the chains, as the run recorded its conversions ----
    // The kind of a document of the conversions, deleted or not; else as stored.
    int recordedKind(qint64 tranNo) const
    {
        const auto found = mKindOf.find(tranNo);
        return found != mKindOf.end() ? found->second : kindOf(tranNo);
    }
    // The first document of tranNo's chain (the goods documents made one from another), tranNo
    // itself for a document of no chain.
    qint64 chainOf(qint64 tranNo) const
    {
        qint64 at = tranNo;
        for (;;) {
            const auto source = mMadeFrom.find(at);
            if (!isGoods(recordedKind(at)) || source == mMadeFrom.end()
                || !isGoods(recordedKind(source->second)))
                return at;
            at = source->second;
        }
    }
    // tranNo, what it was made from, and so on up, the nearest first.
    QList<qint64> wayUp(qint64 tranNo) const
    {
        return QList<qint64>{tranNo} + madeFromChain(tranNo);
    }
    // Whether one and other carry the same goods, on the tree of the conversions as the run made
    // them (deleted documents included): one made from the other, directly or not, does; else, at
    // the nearest document both were made from, they do where that is a delivery, or an invoice
    // or bill with the two it made towards them of different groups (a challan and a gate pass),
    // not where those are of one group (parts of it) nor where it is an offer (supplies apart).
    bool sameGoods(qint64 one, qint64 other) const
    {
        const QList<qint64> up = wayUp(one), otherUp = wayUp(other);
        for (qsizetype i = 0; i < up.size(); ++i) {
            const qsizetype j = otherUp.indexOf(up[i]);
            if (j < 0)
                continue;
            if (i == 0 || j == 0)
                return true;
            const int common = recordedKind(up[i]);
            if (isBill(common))
                return groupOf(recordedKind(up[i - 1])) != groupOf(recordedKind(otherUp[j - 1]));
            return isGoods(common);
        }
        return false;
    }
    // The invoices and bills of tranNo's chain that stand and bill the goods it carries, but
    // except: a delivery is billed once, whatever link between is deleted, and a part of an
    // invoice or bill is a delivery of its own.
    std::vector<qint64> billsOfItsGoods(qint64 tranNo, qint64 except = 0) const
    {
        std::vector<qint64> found;
        const qint64 chain = chainOf(tranNo);
        for (const auto &[other, kind] : mKindOf)
            if (other != except && isBill(kind) && standing(other) && chainOf(other) == chain
                && sameGoods(tranNo, other))
                found.push_back(other);
        return found;
    }
    // Whether saving the stored cancelled tranNo uncancelled is refused as a second bill or
    // delivery of one: another document made from its delivery stands off its chain, or another
    // invoice or bill of its chain stands.
    bool billedRefusal(qint64 tranNo) const
    {
        return rivalOf(tranNo)
               || (isBill(kindOf(tranNo)) && !billsOfItsGoods(tranNo, tranNo).empty());
    }
    // The document a refusal names after marker ("under ", "carried by "), where it names one.
    qint64 namedAfter(const QString &text, const QString &marker) const
    {
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1))
            if (const std::optional<GoodsTruth::Named> named =
                    GoodsTruth::nameAt(text, at + marker.size()))
                return tranNoOf(*named);
        return 0;
    }
    // The words of a refusal for goods that move once, on tranNo's side.
    QString movesOnce(qint64 tranNo) const
    {
        return isPurchaseGoods(kindOf(tranNo)) ? QStringLiteral("a purchase's goods come in once")
                                               : QStringLiteral("a sale's goods go out once");
    }
    // A refusal because the goods of tranNo's lot (a conversion of it, its un-cancel) are counted
    // already, weighed against the truth: the document it names carries them (of the same lot;
    // for the offer's one kind, another lot of its offer's), and a new document for what is still
    // to go is offered only where tranNo's lines carry more of an item than that one's. False
    // where it is no such refusal.
    bool goodsRefusal(qint64 tranNo, const QString &error)
    {
        if (error.contains(movesOnce(tranNo))) {
            const qint64 named = namedAfter(error, QStringLiteral(" under "));
            const GoodsTruth::Lot *lot = lotOf(tranNo);
            EXPECT_TRUE(lot && lotIdOf(named) == lot->id && lot->carrier == named)
                << mStep.toStdString() << ": refused for document " << named
                << ", which does not carry the goods: " << (lot ? story(*lot) : std::string())
                << ": " << error.toStdString();
            const GoodsTruth::Stock carried = GoodsTruth::byItem(rowsOfDocument(tranNo), false);
            const GoodsTruth::Stock moved = GoodsTruth::byItem(rowsOfDocument(named), false);
            const bool more = std::ranges::any_of(carried, [&](const auto &line) {
                const auto went = moved.find(line.first);
                return std::abs(line.second)
                       > (went == moved.end() ? 0 : std::abs(went->second)) + 5e-5;
            });
            EXPECT_EQ(error.contains(QStringLiteral(" what is still to ")), more)
                << mStep.toStdString() << ": document " << tranNo << " carries "
                << GoodsTruth::describe(carried) << ", document " << named << " "
                << GoodsTruth::describe(moved) << ": " << error.toStdString();
            ++mGoodsOutRefused;
            return true;
        }
        if (error.contains(QStringLiteral("one kind of document counts the goods made from it"))) {
            qint64 named = namedAfter(error, QStringLiteral(" counted in stock under "));
            if (!named)
                named = namedAfter(error, QStringLiteral(" are carried by "));
            const GoodsTruth::Lot *its = lotOf(named);
            EXPECT_TRUE(its && its->id != lotIdOf(tranNo) && its->carrier == named)
                << mStep.toStdString() << ": refused for document " << named
                << ", which does not carry other goods of the offer: " << error.toStdString();
            ++mOfferRefused;
            return true;
        }
        return false;
    }
    // An un-cancel the program refused: as a second bill or delivery where the run's record of
    // the conversions says so (billed), else where it is refused for goods counted already, the
    // refusal weighed against the truth.
    void uncancelRefused(qint64 tranNo, bool billed, const QString &error)
    {
        if (billed) {
            EXPECT_TRUE(error.contains(QStringLiteral("A delivery is billed once")))
                << mStep.toStdString() << ": " << error.toStdString();
            ++mUncancelRefused;
            return;
        }
        EXPECT_FALSE(error.contains(QStringLiteral("A delivery is billed once")))
            << mStep.toStdString() << ": " << error.toStdString();
        goodsRefusal(tranNo, error);
    }

    // ---- sale invoices and purchase bills ----
    // A new invoice, of forcedKind when given; deliveredAs: posted and delivered at once under a
    // document of that target; alone: posted, not delivered. Its goods go out under the invoice
    // where invoices move them, else under the challan or gate pass where that kind does. What it
    // saved, if anything.
    std::optional<qint64>
    newInvoice(std::optional<int> forcedKind = std::nullopt,
               std::optional<SaleConversion::Target> deliveredAs = std::nullopt, bool alone = false)
    {
        const int kind =
            forcedKind.value_or(chance(50) ? DocKind::SalesTaxInvoice : DocKind::SaleInvoice);
        SaleInvoice::Values v = invoice(kind, nextNumber(kind), customer(), 1, 1);
        v.date = date();
        v.lines = lines();
        v.posted = deliveredAs || alone || chance(90);
        const double net = v.totals().netTotal;
        v.typed.received = chance(30) ? Money::roundCents(net * below(101) / 100.0) : 0;
        // Now and then its goods go out under a challan or a gate pass made from it.
        std::optional<SaleConversion::Target> delivered = deliveredAs;
        if (!delivered && !alone && v.posted && chance(25))
            delivered = chance(50) ? SaleConversion::Target::DeliveryChallan
                                   : SaleConversion::Target::OutwardGatePass;
        return saveInvoice(v, true, 0, delivered, Resave());
    }
    std::optional<qint64> saveInvoice(SaleInvoice::Values v, bool isNew, size_t index,
                                      const std::optional<SaleConversion::Target> &delivered,
                                      const Resave &resave)
    {
        // A stored invoice saved uncancelled may be refused beside another document.
        const bool uncancel = v.tranNo && !v.cancel && onFile(*v.tranNo) && !standing(*v.tranNo);
        const bool billed = uncancel && billedRefusal(*v.tranNo);
        if (!passes([&] { return saleCheck(v); })) {
            if (uncancel)
                uncancelRefused(*v.tranNo, billed, mLastRefusal);
            return std::nullopt;
        }
        EXPECT_FALSE(billed) << mStep.toStdString() << ": billed twice";
        const bool restarts =
            v.tranNo && onFile(*v.tranNo) && !live(*v.tranNo) && v.posted && !v.cancel;
        const std::optional<SaleInvoice::Values> typo = mistypedBatch(
            v, [&](SaleInvoice::Values &typed) { return saleCheck(typed); },
            !keptOutBySave(v.kind, v.tranNo) && !(restarts && keptOutBeside(*v.tranNo)));
        if (typo)
            v = *typo;
        const int lot = isNew ? newLot(false) : lotIdOf(*v.tranNo);
        mIntent.targetLot = lot;
        QString error;
        const auto result = converting(
            [&](std::optional<bool> move, const QString &asked, QString *question,
                QString *failure) {
                return SaleInvoice::save(
                    mDb, v, contextOf(v.kind),
                    delivered ? std::optional(saleRequest(*delivered, true, move, asked, question))
                              : std::nullopt,
                    failure);
            },
            &error);
        if (uncancel && !result) {
            uncancelRefused(*v.tranNo, billed, error);
            return std::nullopt;
        }
        if (!saved(result, error))
            return std::nullopt;
        v.tranNo = result->tranNo;
        if (uncancel && wasAsked(Question::OfferGoods, *v.tranNo))
            ++mOfferAsked;
        if (typo)
            keptTypo(*v.tranNo);
        if (isNew) {
            join(lot, *v.tranNo);
            if (mSetting.moves(v.kind))
                carry(*v.tranNo);
        }
        madeFrom(result->tranNo, result->converted);
        const qint64 made = result->converted ? result->converted->tranNo : 0;
        Resave done = resave;
        done.tranNo = *v.tranNo;
        resaved(done, made, delivered && mSetting.moves(SaleConversion::kindOf(*delivered)));
        keyLines(v.lines, *v.tranNo);
        if (isNew) {
            ++mSaved[v.kind];
            mInvoices.push_back(v);
        } else {
            mInvoices[index] = v;
        }
        return v.tranNo;
    }
    // Whether the document's goods are its lot's alone: no other document carries them, so an
    // edit of its lines is a correction of what moved.
    bool alone(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        return lot == 0 || mLots.at(lot).documents.size() == 1;
    }
    // A typed invoice of the run's not under a plan, edited as its window saves it: a cancel or
    // an un-post stops its goods counting (the sale undone, or to be billed again, or by
    // mistake), an un-cancel or a post makes them count again; its lines are corrected only
    // where nothing else carries its goods.
    void editInvoice()
    {
        std::vector<size_t> free;
        for (size_t i = 0; i < mInvoices.size(); ++i)
            if (!reserved(*mInvoices[i].tranNo))
                free.push_back(i);
        if (free.empty()) {
            newInvoice();
            return;
        }
        const size_t index = pick(free);
        SaleInvoice::Values v = mInvoices[index];
        const qint64 tranNo = *v.tranNo;
        Resave resave;
        int chosen = change(12, tranNo);
        if ((chosen >= 8 && chosen != 9 && !alone(tranNo)) || (chosen == 1 && countsTwice(tranNo)))
            chosen = 5;
        switch (chosen) {
        case 0:
            v.posted = !v.posted;
            resave = resaving(tranNo, !v.posted, v.posted);
            if (resave.drop)
                resave.drop = Drop::Undone; // posted in error: its goods did not go
            break;
        case 1:
            v.cancel = !v.cancel;
            resave = resaving(tranNo, v.cancel, !v.cancel);
            break;
        case 2: v.docNo = nextNumber(v.kind); break;
        case 3: v.date = date(); break;
        case 4: v.customerCode = v.customerCode == Customer ? OtherCustomer : Customer; break;
        case 5: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        case 6:
            v.typed.received = Money::roundCents(v.totals().netTotal * below(101) / 100.0);
            break;
        case 7: {
            const Drop drop = drawDrop(tranNo, true);
            const std::optional<StockMark::Carriers> carriers = carriersBefore(tranNo);
            QString refusal;
            QString error;
            if (SaleInvoice::remove(mDb, tranNo, &refusal, &error)) {
                forget(mInvoices, index);
                dropped(tranNo, drop);
                if (carriers)
                    told(tranNo, *carriers, StockMark::Stop::Delete);
                return;
            }
            EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        case 8: v.lines = lines(); break; // a new total, higher or lower
        case 9:
            // A correction of where the goods went from: of a document not alone, the remarks.
            if (alone(tranNo))
                v.locationId = v.locationId == 1 ? OtherLocation : 1;
            else
                v.remarks = QStringLiteral("edited %1").arg(below(1000));
            break;
        default: editLines(v.lines); break;
        }
        if (!resave.tranNo)
            resave = resaving(tranNo, false, false);
        v.typed.walkInCustomer = v.customerCode == SaleInvoice::WalkInCustomer;
        saveInvoice(v, false, index, std::nullopt, resave);
    }

    // posted: posted whatever the draw.
    std::optional<qint64> newBill(std::optional<int> forcedKind = std::nullopt, bool posted = false)
    {
        const int kind =
            forcedKind.value_or(chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill);
        const qint64 docNo = nextNumber(kind);
        PurchaseBill::Values v =
            bill(kind, docNo, vendor(), QStringLiteral("VI-%1-%2").arg(kind).arg(docNo), 1, 1);
        v.date = date();
        v.lines = lines();
        v.posted = posted || chance(90);
        const double net = v.totals().netTotal;
        v.typed.received = v.vendorCode == PurchaseBill::CashVendor
                               ? net
                               : (chance(30) ? Money::roundCents(net * below(101) / 100.0) : 0);
        return saveBill(v, true, 0, Resave());
    }
    std::optional<qint64> saveBill(PurchaseBill::Values v, bool isNew, size_t index,
                                   const Resave &resave)
    {
        if (v.vendorCode == PurchaseBill::CashVendor)
            v.typed.received = v.totals().netTotal;
        const bool uncancel = v.tranNo && !v.cancel && onFile(*v.tranNo) && !standing(*v.tranNo);
        const bool billed = uncancel && billedRefusal(*v.tranNo);
        if (!passes([&] { return billCheck(v); })) {
            if (uncancel)
                uncancelRefused(*v.tranNo, billed, mLastRefusal);
            return std::nullopt;
        }
        EXPECT_FALSE(billed) << mStep.toStdString() << ": billed twice";
        QString error;
        const auto result = PurchaseBill::save(mDb, v, contextOf(v.kind), &error);
        if (uncancel && !result) {
            uncancelRefused(*v.tranNo, billed, error);
            return std::nullopt;
        }
        if (!saved(result, error))
            return std::nullopt;
        v.tranNo = result->tranNo;
        if (uncancel && wasAsked(Question::OfferGoods, *v.tranNo))
            ++mOfferAsked;
        if (isNew) {
            typedAlone(*v.tranNo, mSetting.moves(v.kind), true);
        } else {
            Resave done = resave;
            done.tranNo = *v.tranNo;
            resaved(done);
        }
        keyLines(v.lines, *v.tranNo);
        if (isNew) {
            ++mSaved[v.kind];
            mBills.push_back(v);
        } else {
            mBills[index] = v;
        }
        return v.tranNo;
    }
    void editBill()
    {
        std::vector<size_t> free;
        for (size_t i = 0; i < mBills.size(); ++i)
            if (!reserved(*mBills[i].tranNo))
                free.push_back(i);
        if (free.empty()) {
            newBill();
            return;
        }
        const size_t index = pick(free);
        PurchaseBill::Values v = mBills[index];
        const qint64 tranNo = *v.tranNo;
        Resave resave;
        int chosen = change(12, tranNo);
        if (chosen == 1 && countsTwice(tranNo))
            chosen = 5;
        switch (chosen) {
        case 0:
            v.posted = !v.posted;
            resave = resaving(tranNo, !v.posted, v.posted);
            if (resave.drop)
                resave.drop = Drop::Undone;
            break;
        case 1:
            v.cancel = !v.cancel;
            resave = resaving(tranNo, v.cancel, !v.cancel);
            break;
        case 2: v.vendorInvoiceNo = QStringLiteral("VX-%1").arg(below(100000)); break;
        case 3: v.date = date(); break;
        case 4: v.vendorCode = v.vendorCode == Vendor ? OtherVendor : Vendor; break;
        case 5: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        case 6:
            v.typed.received = Money::roundCents(v.totals().netTotal * below(101) / 100.0);
            break;
        case 7: {
            const Drop drop = drawDrop(tranNo, true);
            const std::optional<StockMark::Carriers> carriers = carriersBefore(tranNo);
            QString refusal;
            QString error;
            if (PurchaseBill::remove(mDb, tranNo, &refusal, &error)) {
                forget(mBills, index);
                dropped(tranNo, drop);
                if (carriers)
                    told(tranNo, *carriers, StockMark::Stop::Delete);
                return;
            }
            EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        case 8: v.lines = lines(); break;
        case 9: v.locationId = v.locationId == 1 ? OtherLocation : 1; break;
        default: editLines(v.lines); break;
        }
        if (!resave.tranNo)
            resave = resaving(tranNo, false, false);
        saveBill(v, false, index, resave);
    }

    // ---- receipts and payments settling open items ----
    // forcedKind: a voucher of that kind, of the same side.
    void newVoucher(bool receipt, std::optional<int> forcedKind = std::nullopt)
    {
        const qint64 party =
            receipt ? (chance(50) ? Customer : OtherCustomer) : (chance(50) ? Vendor : OtherVendor);
        const auto items = CountingRules::openItems(
            mDb, scope(),
            receipt ? CountingRules::Side::Receivables : CountingRules::Side::Payables, party);
        ASSERT_TRUE(items);
        if (items->isEmpty())
            return;
        // Not an item of a document a plan works on: a settlement keeps it from being cancelled
        // or deleted.
        std::vector<CountingRules::OpenItem> free;
        for (const CountingRules::OpenItem &open : *items)
            if (!reserved(open.tranNo))
                free.push_back(open);
        if (free.empty())
            return;
        const CountingRules::OpenItem &item = pick(free);
        // Mostly part of the balance or all of it; now and then more than is open.
        const double amount = chance(10)
                                  ? item.balance + 1 + below(1000)
                                  : Money::roundCents(item.balance * (1 + below(100)) / 100.0);
        const int kind = forcedKind.value_or(
            receipt ? (chance(50) ? DocKind::BankReceipt : DocKind::CashReceipt)
                    : (chance(50) ? DocKind::BankPayment : DocKind::CashPayment));
        const QString number = receipt ? QString::number(item.docNo) : item.vendorInvNo;
        std::optional<CashBankVoucher::Values> v =
            settling(kind, party, number, amount, nextNumber(kind));
        if (!v)
            return; // the grid refuses the amount
        v->date = date();
        v->posted = chance(90);
        saveVoucher(*v, true);
    }
    void saveVoucher(CashBankVoucher::Values v, bool isNew, size_t index = 0)
    {
        if (!passes([&] { return check(v); }))
            return;
        QString error;
        const auto result = CashBankVoucher::save(mDb, v, context(), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        // The stored rows keep their keys, as the window reads them back.
        QSqlQuery serials =
            mDb.query(QStringLiteral("SELECT Serial FROM %1 WHERE TranNo = ? ORDER BY Serial")
                          .arg(v.kind == DocKind::BankReceipt || v.kind == DocKind::CashReceipt
                                   ? QStringLiteral("AgingDr")
                                   : QStringLiteral("AgingCr")),
                      {*v.tranNo});
        for (SettlementRow &row : v.rows) {
            if (row.isUsed() && serials.next())
                row.serial = serials.value(0);
        }
        if (isNew) {
            ++mSaved[v.kind];
            mVouchers.push_back(v);
        } else {
            mVouchers[index] = v;
        }
    }
    void editVoucher()
    {
        if (mVouchers.empty())
            return newVoucher(chance(50));
        const size_t index = size_t(below(int(mVouchers.size())));
        CashBankVoucher::Values v = mVouchers[index];
        switch (change(5, *v.tranNo)) {
        case 0: v.posted = !v.posted; break;
        case 1: v.cancelled = !v.cancelled; break;
        case 2: {
            const double now = v.rows[0].totPayment.value_or(0);
            const double amount = Money::roundCents(now * (50 + below(100)) / 100.0);
            if (!Settlement::enter(v.rows[0], SettlementColumn::TotPayment,
                                   QString::number(amount, 'f', 2)))
                return;
            Settlement::net(v.rows[0]);
            break;
        }
        case 3: v.desc = QStringLiteral("edited %1").arg(below(1000)); break;
        default: {
            QString refusal;
            QString error;
            EXPECT_TRUE(CashBankVoucher::remove(mDb, *v.tranNo, &refusal, &error))
                << mStep.toStdString() << ": " << error.toStdString();
            return forget(mVouchers, index);
        }
        }
        saveVoucher(v, false, index);
    }

    // ---- returns of both sides ----
    // A return of a typed invoice or bill of the run's (of returned where given).
    void newReturn(TradeSide side, std::optional<qint64> returned = std::nullopt)
    {
        std::vector<size_t> candidates;
        if (side == TradeSide::Sale) {
            for (size_t i = 0; i < mInvoices.size(); ++i)
                if (mInvoices[i].posted && !mInvoices[i].cancel
                    && mInvoices[i].customerCode != SaleInvoice::WalkInCustomer
                    && !mOlderFileDocuments.contains(*mInvoices[i].tranNo)
                    && (returned ? mInvoices[i].tranNo == returned
                                 : !reserved(*mInvoices[i].tranNo)))
                    candidates.push_back(i);
        } else {
            for (size_t i = 0; i < mBills.size(); ++i)
                if (mBills[i].posted && !mBills[i].cancel
                    && mBills[i].vendorCode != PurchaseBill::CashVendor
                    && !mOlderFileDocuments.contains(*mBills[i].tranNo)
                    && (returned ? mBills[i].tranNo == returned : !reserved(*mBills[i].tranNo)))
                    candidates.push_back(i);
        }
        if (candidates.empty())
            return;
        const size_t index = pick(candidates);
        ReturnNote::Values v;
        v.side = side;
        v.docNo = nextNumber(v.config().kind);
        v.date = date();
        v.locationId = 1;
        v.posted = chance(90);
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        if (side == TradeSide::Sale) {
            const SaleInvoice::Values &from = mInvoices[index];
            v.returnedNo = QString::number(from.docNo);
            v.returnedDate = from.date;
            v.partyCode = from.customerCode;
            v.lines = {item(from.lines[0].itemCode.toString(),
                            returnedQuantity(*from.lines[0].amounts.quantity),
                            *from.lines[0].amounts.rate),
                       TradingLine()};
        } else {
            const PurchaseBill::Values &from = mBills[index];
            v.returnedNo = QString::number(from.docNo);
            v.returnedDate = from.date;
            v.vendorInvoiceNo = from.vendorInvoiceNo;
            v.partyCode = from.vendorCode;
            v.lines = {item(from.lines[0].itemCode.toString(),
                            returnedQuantity(*from.lines[0].amounts.quantity),
                            *from.lines[0].amounts.rate),
                       TradingLine()};
        }
        v.partyName = QStringLiteral("Party");
        saveReturn(v, true);
    }
    // Part of a line's quantity, to three decimals.
    double returnedQuantity(double sold)
    {
        return std::max(0.001, std::round(sold * below(60) / 100.0 * 1000) / 1000);
    }
    void saveReturn(ReturnNote::Values v, bool isNew, size_t index = 0)
    {
        ReturnNote::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(v.tranNo, v.docNo);
        in.locationValid = true;
        if (!passes([&] { return ReturnNote::check(mDb, v, in); }))
            return;
        mistypedBatch(
            v, [&](const ReturnNote::Values &typed) { return ReturnNote::check(mDb, typed, in); });
        // The return window gives the note the company's setting for purchase bills. The invoice
        // or bill it returns is the one it settles.
        const qint64 returnedTranNo = isNew ? settledDocument(v) : 0;
        QString error;
        const auto result = ReturnNote::save(mDb, v, contextOf(DocKind::PurchaseTaxBill), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        if (isNew) {
            const bool moves = returnMoves(returnedTranNo);
            tallyReturn(v.side, returnedTranNo, moves);
            typedAlone(*v.tranNo, moves, v.side == TradeSide::Purchase);
            mLots.at(lotIdOf(*v.tranNo)).asTyped = true;
            ++mSaved[v.config().kind];
            mReturns.push_back(v);
        } else {
            settle(*v.tranNo);
            mReturns[index] = v;
        }
    }
    // The invoice or bill a note settles, as the data file's open items tell: the first invoice
    // row (an opening item's included) of its party under the number and date it names (and the
    // vendor's invoice number) whose document stands posted; 0 where none, or where that row is
    // an opening item's.
    qint64 settledDocument(const ReturnNote::Values &v) const
    {
        const bool sale = v.side == TradeSide::Sale;
        const QList<int> &kinds = v.config().returnedKinds;
        QVariantList params{v.returnedNo.toLongLong(),
                            sqlDate(v.returnedDate),
                            v.partyCode,
                            DocKind::OpeningBalance,
                            kinds.value(0),
                            kinds.value(1),
                            scope().fyid,
                            scope().companyId};
        if (!sale)
            params << v.vendorInvoiceNo;
        QSqlQuery found = mDb.query(
            QStringLiteral("SELECT A.TranNo, A.TranType FROM %1 AS A "
                           "JOIN Transactions AS T ON T.TranNo = A.TranNo "
                           "WHERE A.DocNo = ? AND A.TranDate = ? AND A.PartyCode = ? "
                           "AND A.TranType IN (?, ?, ?) AND T.Posted = 1 AND T.Cancel = 0 "
                           "AND A.FYID = ? AND A.CompanyID = ?%2 ORDER BY A.TranNo LIMIT 1")
                .arg(sale ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr"),
                     sale ? QString() : QStringLiteral(" AND A.VendorInvNo = ? COLLATE NOCASE")),
            params);
        if (!found.next() || found.value(1).toInt() == DocKind::OpeningBalance)
            return 0;
        return found.value(0).toLongLong();
    }
    // Whether returns move stock under a setting: where goods come in at bills (at inward gate
    // passes the goods a customer sends back come in under a pass typed for them).
    static bool returnsMove(const StockMovementFlags &setting)
    {
        return setting.moves(DocKind::PurchaseTaxBill);
    }
    // The setting the run saw the document saved under first: the present one where it was
    // first saved this step and the setting has not moved since.
    int firstSetting(qint64 tranNo) const
    {
        const auto first = mMarkedUnder.find(tranNo);
        return first != mMarkedUnder.end() ? first->second : mSettingCode;
    }
    // Whether the invoice or bill returned counts its goods by the run's truth: it carries its
    // lot's goods, out (in) with it, and stands posted.
    bool countsItsGoods(qint64 returned)
    {
        const GoodsTruth::Lot *lot = returned != 0 ? lotOf(returned) : nullptr;
        return lot && lot->carrier == returned && lot->out && live(returned);
    }
    // A new return's goods come back (go back) with it where returns move stock today, or where
    // they did when the invoice (bill) it returns was first saved and that document counts its
    // goods; else it keeps them out. The note keeps that through every later save.
    bool returnMoves(qint64 returned)
    {
        return returnsMove(mSetting)
               || (countsItsGoods(returned)
                   && returnsMove(StockMovementFlags::fromStored(firstSetting(returned))));
    }
    // The returns whose rule today's setting alone does not give: goods taken back by the rule
    // of the returned document's first save (by side, and whether that document was posted
    // after the move with the operator's answer), and goods kept out where the setting moved
    // since that save on the other side alone.
    std::map<std::pair<TradeSide, bool>, int> mReturnsTakenBack;
    std::map<TradeSide, int> mReturnsKeptOut;
    void tallyReturn(TradeSide side, qint64 returned, bool moves)
    {
        if (returnsMove(mSetting) || !countsItsGoods(returned))
            return;
        if (moves)
            ++mReturnsTakenBack[{side, mAnswerSetting.contains(returned)}];
        else if (firstSetting(returned) != mSettingCode)
            ++mReturnsKeptOut[side];
    }
    // A return whose rule today's setting alone does not give, set up and saved in one step: an
    // invoice (a bill) of the run's typed where its kind counts the goods and returns move stock
    // (takenBack; answered: a bill saved unposted, posted after the move with the operator's
    // answer), or where they keep them out, and the setting moved where returns keep goods out
    // (so on the outward side alone where they did), then the document returned in part. Of the
    // two kinds of invoice (of bill) the one whose next number the other has not: a return names
    // its document by number.
    void returnAcrossAMove(TradeSide side, bool takenBack, bool answered)
    {
        const bool purchase = side == TradeSide::Purchase;
        const std::array<int, 2> kinds =
            purchase ? std::array{DocKind::PurchaseTaxBill, DocKind::PurchaseBill}
                     : std::array{DocKind::SalesTaxInvoice, DocKind::SaleInvoice};
        const int kind = nextNumber(kinds[0]) >= nextNumber(kinds[1]) ? kinds[0] : kinds[1];
        steerSetting([&](const StockMovementFlags &setting) {
            return returnsMove(setting) == takenBack && setting.moves(kind);
        });
        if (returnsMove(mSetting) != takenBack || !mSetting.moves(kind))
            return;
        mStep += QStringLiteral(", a return across a move (%1)").arg(kind);
        std::optional<qint64> typed;
        if (purchase) {
            PurchaseBill::Values v =
                bill(kind, nextNumber(kind), Vendor, QStringLiteral("VR-%1").arg(nextNumber(kind)),
                     1 + below(9), 10);
            v.posted = !answered;
            typed = saveBill(v, true, 0, Resave());
        } else {
            SaleInvoice::Values v = invoice(kind, nextNumber(kind), Customer, 1 + below(9), 10);
            typed = saveInvoice(v, true, 0, std::nullopt, Resave());
        }
        if (!typed)
            return;
        moveSetting([](const StockMovementFlags &setting) { return !returnsMove(setting); });
        if (answered) {
            for (size_t i = 0; i < mBills.size(); ++i)
                if (mBills[i].tranNo == typed) {
                    PurchaseBill::Values v = mBills[i];
                    v.posted = true;
                    saveBill(v, false, i, resaving(*typed, false, true));
                }
            if (!live(*typed))
                return;
        }
        newReturn(side, *typed);
    }
    void editReturn()
    {
        if (mReturns.empty())
            return newReturn(chance(50) ? TradeSide::Sale : TradeSide::Purchase);
        const size_t index = size_t(below(int(mReturns.size())));
        ReturnNote::Values v = mReturns[index];
        // An un-post or a cancel undoes the return, a post or an un-cancel makes it again.
        switch (change(4, *v.tranNo)) {
        case 0: v.posted = !v.posted; break;
        case 1: v.cancel = !v.cancel; break;
        case 2: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        default: {
            QString refusal;
            QString error;
            EXPECT_TRUE(ReturnNote::remove(mDb, *v.tranNo, &refusal, &error))
                << mStep.toStdString() << ": " << error.toStdString();
            settle(*v.tranNo);
            return forget(mReturns, index);
        }
        }
        saveReturn(v, false, index);
    }

    // ---- a return across the year's turn ----
    // The year before this one (FYID 2) brought batch B0 of both items in and sold it out; its
    // stock is carried into this year, B0 as lines of 0. Made before the first return of B0.
    static constexpr int LastYear = 2;
    bool mLastYearCarried = false;
    int mReturnedAcrossTheTurn = 0; // returns of last year's sold-out batch saved
    void carryLastYear()
    {
        if (mLastYearCarried)
            return;
        mLastYearCarried = true;
        QString error;
        ASSERT_TRUE(YearOperations::addYear(
            mDb, {LastYear, mStart.addYears(-1), mStart.addDays(-1)}, 1, context().now, &error))
            << error.toStdString();
        for (const char *code : {"MED010001", "MED010002"}) {
            for (const auto &[kind, column] : {std::pair{DocKind::PurchaseTaxBill, "StockIn"},
                                               std::pair{DocKind::SalesTaxInvoice, "StockOut"}}) {
                qint64 tranNo = 0;
                addRow("Transactions",
                       {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel",
                        "InvLedger"},
                       {1, kind, mStart.addDays(-10).toString(Qt::ISODate), LastYear, Company, 1, 0,
                        0},
                       &tranNo);
                addRow("StockFlow",
                       {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", column, "LocationID"},
                       {tranNo, 1, code, "B0", "2029-12-31", 50.0, 1});
            }
        }
        ASSERT_TRUE(CarryForward::stock(mDb, LastYear, {mOpening, scope()}, &error))
            << error.toStdString();
    }
    // A customer sends back goods of last year's sold-out batch against an invoice of last year
    // carried as an opening invoice: the check passes, and a mistyped batch is refused.
    void returnAcrossTheYearsTurn()
    {
        carryLastYear();
        const qint64 party = chance(50) ? Customer : OtherCustomer;
        const auto items =
            CountingRules::openItems(mDb, scope(), CountingRules::Side::Receivables, party);
        ASSERT_TRUE(items.has_value()) << mStep.toStdString();
        std::vector<CountingRules::OpenItem> opening;
        for (const CountingRules::OpenItem &open : *items)
            if (open.tranType == DocKind::OpeningBalance && open.balance >= 1)
                opening.push_back(open);
        if (opening.empty())
            return openingItems();
        const CountingRules::OpenItem &invoice = pick(opening);
        // A return names its invoice by number and date, which another opening item of the party
        // may share: the note stays within the smallest of their balances.
        double balance = invoice.balance;
        for (const CountingRules::OpenItem &open : *items)
            if (open.docNo == invoice.docNo && open.tranDate == invoice.tranDate)
                balance = std::min(balance, open.balance);
        if (balance < 1)
            return openingItems();
        ReturnNote::Values v;
        v.side = TradeSide::Sale;
        v.docNo = nextNumber(v.config().kind);
        v.date = day(below(20));
        v.locationId = 1;
        v.posted = true;
        v.accountCode = v.config().defaultAccount;
        v.accountName = QStringLiteral("Returns");
        v.returnedNo = QString::number(invoice.docNo);
        v.returnedDate = invoice.tranDate;
        v.partyCode = party;
        v.partyName = QStringLiteral("Party");
        // One unit at a rate whose value with its 17 % tax stays within the invoice's balance.
        TradingLine line = item(itemCode(), 1, std::floor(balance / 1.17 * 90) / 100);
        // Taxes are worked in whole units: the rate comes down until the line's value with its
        // tax stays within the balance.
        while (Money::compare(line.amounts.totalInclTax.value_or(0), balance) > 0)
            line = item(line.itemCode.toString(), 1, std::floor(*line.amounts.rate * 90) / 100);
        line.batchNo = QStringLiteral("B0");
        line.expiry = QStringLiteral("2029-12-31");
        v.lines = {line, TradingLine()};
        ReturnNote::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, v.docNo);
        in.locationValid = true;
        const SaveCheck checked = ReturnNote::check(mDb, v, in);
        ASSERT_FALSE(checked.refused())
            << mStep.toStdString() << ": " << checked.refusal.toStdString();
        const int saved = mSaved[v.config().kind];
        saveReturn(v, true);
        EXPECT_EQ(mSaved[v.config().kind], saved + 1) << mStep.toStdString();
        ++mReturnedAcrossTheTurn;
    }

    // ---- the opening stock imported at 0 ----
    // "Import Items" in the opening stock window at the shop: every item at 0 without a batch,
    // which brings no batch in: a line of the run's items without one is refused still (the
    // typos above), and no stock moves in no batch.
    int mImportedAtZero = 0;
    void importAtZero()
    {
        mStep += QStringLiteral(", the opening stock imported at 0");
        importOpeningStockAtZero(OtherLocation);
        ++mImportedAtZero;
    }

    // ---- journal vouchers ----
    void journal(bool newOne = false)
    {
        if (!newOne && !mJournals.empty() && chance(40)) {
            const size_t index = size_t(below(int(mJournals.size())));
            JournalVoucher::Values v = mJournals[index];
            if (chance(30)) {
                QString refusal;
                QString error;
                EXPECT_TRUE(JournalVoucher::remove(mDb, *v.tranNo, &refusal, &error))
                    << mStep.toStdString() << ": " << error.toStdString();
                return forget(mJournals, index);
            }
            v.header.posted = chance(80);
            v.header.cancel = chance(10);
            return saveJournal(v, false, index);
        }
        JournalVoucher::Values v;
        v.header.docNo = nextNumber(JournalVoucher::Kind);
        v.header.tranDate = date();
        v.header.desc = QStringLiteral("Adjustment");
        v.header.posted = chance(90);
        const double amount = rate();
        const qint64 accounts[] = {Customer, Vendor, Bank, Cash, 40001001, 50001002};
        const qint64 debit = accounts[below(6)];
        qint64 credit = accounts[below(6)];
        if (credit == debit)
            credit = Bank == debit ? Cash : Bank;
        v.lines = {{{}, debit, QStringLiteral("Dr"), {}, amount, {}},
                   {{}, credit, QStringLiteral("Cr"), {}, {}, amount},
                   {}};
        v.debitTotalText = v.creditTotalText = QString::number(amount, 'f', 2);
        saveJournal(v, true);
    }
    void saveJournal(JournalVoucher::Values v, bool isNew, size_t index = 0)
    {
        DocumentInputs in = inputsFor(v.tranNo, v.header.docNo);
        if (!passes([&] { return JournalVoucher::check(mDb, v, in); }))
            return;
        QString error;
        const auto result = JournalVoucher::save(mDb, v, context(), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        // The stored lines keep their keys, as the window reads them back.
        QSqlQuery serials = mDb.query(
            QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
            {*v.tranNo});
        for (JournalVoucher::Line &line : v.lines) {
            if (!line.accCode.isNull() && serials.next())
                line.serial = serials.value(0);
        }
        if (isNew) {
            ++mSaved[JournalVoucher::Kind];
            mJournals.push_back(v);
        } else {
            mJournals[index] = v;
        }
    }

    // ---- opening invoices and bills ----
    void openingItems()
    {
        const bool bills = chance(50);
        const auto side = bills ? OpeningItems::Side::Payables : OpeningItems::Side::Receivables;
        const qint64 party =
            bills ? (chance(50) ? Vendor : OtherVendor) : (chance(50) ? Customer : OtherCustomer);
        // The party's stored items, some dropped, changed or added to.
        QList<OpeningItems::Row> rows;
        QSqlQuery stored = mDb.query(OpeningItems::loadSql(side), {mOpening, party});
        while (stored.next()) {
            OpeningItems::Row row{stored.value(1), stored.value(2).toString().left(10),
                                  stored.value(3), stored.value(4)};
            if (chance(15))
                continue;
            if (chance(20))
                row.amount = Money::roundCents(row.amount.toDouble() * below(150) / 100.0);
            rows << row;
        }
        if (rows.isEmpty() || chance(50)) {
            const int n = 1 + below(99999);
            rows << OpeningItems::Row{
                bills ? QVariant(QStringLiteral("OB-%1").arg(n)) : QVariant(qint64(n)),
                day(-1 - below(300)).toString(Qt::ISODate), Money::roundCents(rate() * 3), 0.0};
        }
        const OpeningItems::Party owner{mOpening, party, QStringLiteral("Party"),
                                        mOpeningLines[party]};
        QString error;
        const auto saved = OpeningItems::save(mDb, side, owner, rows, scope(), &error);
        if (!saved) {
            // Refused while receipts or payments stand against an item it drops or lowers.
            const TradeSide side = bills ? TradeSide::Purchase : TradeSide::Sale;
            using TradingChecks::SettledAct;
            const QStringList refusals{
                TradingChecks::settledMessage(side, SettledAct::Remove),
                TradingChecks::settledMessage(side, SettledAct::RemoveOrReKey),
                TradingChecks::settledMessage(side, SettledAct::BelowSettled)};
            EXPECT_TRUE(refusals.contains(error))
                << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        mOpeningLines[party] = saved->lineSerial;
        ++mSaved[DocKind::OpeningBalance];
    }

    // ---- stock adjustments and transfers ----
    void stock(const StockDocument::Kind *forcedKind = nullptr)
    {
        if (!forcedKind && !mStock.empty() && chance(40)) {
            const size_t index = size_t(below(int(mStock.size())));
            auto [kind, v] = mStock[index];
            if (chance(30)) {
                QString refusal;
                QString error;
                EXPECT_TRUE(StockDocument::remove(mDb, *v.tranNo, &refusal, &error))
                    << mStep.toStdString() << ": " << error.toStdString();
                settle(*v.tranNo);
                return forget(mStock, index);
            }
            v.header.posted = chance(80);
            v.header.cancel = chance(10);
            v.lines = lines();
            return saveStock(*kind, v, false, index);
        }
        const StockDocument::Kind *kinds[] = {
            &StockDocument::addition(), &StockDocument::reduction(), &StockDocument::transfer()};
        const StockDocument::Kind &kind = forcedKind ? *forcedKind : *kinds[below(3)];
        StockDocument::Values v;
        v.header.docNo = nextNumber(kind.kind);
        v.header.tranDate = date();
        v.header.desc = QStringLiteral("Count");
        v.header.posted = chance(90);
        v.locationFrom = 1;
        v.locationTo = kind.transfer ? OtherLocation : 1;
        v.lines = lines();
        saveStock(kind, v, true);
    }
    void saveStock(const StockDocument::Kind &kind, StockDocument::Values v, bool isNew,
                   size_t index = 0)
    {
        StockDocument::Inputs in;
        static_cast<DocumentInputs &>(in) = inputsFor(v.tranNo, v.header.docNo);
        in.locationValid = in.locationToValid = true;
        if (!passes([&] { return StockDocument::check(kind, mDb, v, in); }))
            return;
        if (kind.direction == StockDirection::Out)
            mistypedBatch(v, [&](const StockDocument::Values &typed) {
                return StockDocument::check(kind, mDb, typed, in);
            });
        QString error;
        const auto result = StockDocument::save(kind, mDb, v, context(), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        if (isNew) {
            // Its goods move as typed, whatever the setting: a count, a loss, a transfer.
            typedAlone(*v.tranNo, true, false);
            mLots.at(lotIdOf(*v.tranNo)).asTyped = true;
            ++mSaved[kind.kind];
            mStock.emplace_back(&kind, v);
        } else {
            settle(*v.tranNo);
            mStock[index] = {&kind, v};
        }
    }

    // ---- quotations, orders and challans with their conversions ----
    // An offer the run steers to: of source (0 a quotation, 1 a sale order, 2 an inward gate
    // pass, 3 a challan, a gate pass where gatePass), converted into target where given.
    struct Asked
    {
        int source = 0;
        bool gatePass = false;
        std::optional<SaleConversion::Target> target = std::nullopt;
        bool batchless = false; // an inward gate pass typed without batches where passes move none
    };
    // What offer() saved: the document typed and the one its conversion made (0: none).
    struct Offered
    {
        qint64 source = 0;
        qint64 made = 0;
    };
    // A quotation or a sale order, with the first part of its goods (a lot of its own) converted
    // at once; an inward gate pass, a challan or an outward gate pass typed for goods of a lot of
    // its own, with what is made from it at once. The goods go out (come in) under the document of
    // the kind that moves them now. plainChallan: a delivery challan saved without a conversion.
    Offered offer(bool plainChallan = false, const std::optional<Asked> &asked = std::nullopt)
    {
        using Target = SaleConversion::Target;
        const std::optional<Target> target =
            asked ? asked->target
            : !plainChallan && chance(70)
                ? std::optional(std::array{Target::SalesTaxInvoice, Target::InvoiceWithoutTax,
                                           Target::DeliveryChallan}[size_t(below(3))])
                : std::nullopt;
        const bool autoPost = chance(80);
        QString error;
        const qint64 party = chance(50) ? Customer : OtherCustomer;
        std::optional<CustomerDocument::Saved> result;
        int kind = 0;
        int madeKind = target ? SaleConversion::kindOf(*target) : 0;
        bool typed = false; // a goods document typed, the first of its lot
        bool typo = false;
        beginSave();
        switch (asked ? asked->source : plainChallan ? 3 : below(4)) {
        case 0: {
            Quotation::Values q;
            kind = DocKind::Quotation;
            fillOffer(q, kind, party);
            if (!passes([&] { return Quotation::check(mDb, q, inputsFor(std::nullopt, q.docNo)); }))
                return {};
            mIntent.targetLot = newLot(false);
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return Quotation::save(mDb, q, context(),
                                           target ? std::optional(saleRequest(
                                               *target, autoPost, move, answered, question))
                                                  : std::nullopt,
                                           failure);
                },
                &error);
            break;
        }
        case 1: {
            SaleOrder::Values o;
            kind = DocKind::SaleOrder;
            fillOffer(o, kind, party);
            o.orderRef = QStringLiteral("PO-%1").arg(o.docNo);
            if (!passes([&] { return SaleOrder::check(mDb, o, inputsFor(std::nullopt, o.docNo)); }))
                return {};
            mIntent.targetLot = newLot(false);
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return SaleOrder::save(mDb, o, context(),
                                           target ? std::optional(saleRequest(
                                               *target, autoPost, move, answered, question))
                                                  : std::nullopt,
                                           failure);
                },
                &error);
            break;
        }
        case 2: {
            kind = GatePassIn::Kind;
            typed = true;
            GatePassIn::Values p;
            p.docNo = nextNumber(kind);
            p.date = date();
            p.partyCode = QString::number(chance(50) ? Vendor : OtherVendor);
            p.partyName = QStringLiteral("Vendor");
            p.locationId = 1;
            p.lines = lines();
            // Where passes move no stock, the clerk now and then types no batches: the goods
            // come in at the bill made from the pass, which waits for them.
            if (mSetting.keptOut(kind) && (asked ? asked->batchless : chance(40))) {
                for (TradingLine &line : p.lines)
                    if (!line.isBlank())
                        line.batchNo = line.expiry = QVariant();
            }
            const auto checkOf = [&] {
                GatePassIn::Inputs in;
                static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, p.docNo);
                in.locationValid = true;
                in.movesStock = mSetting.moves(kind);
                return GatePassIn::check(mDb, p, in);
            };
            const SaveCheck passed = checked(checkOf);
            if (passed.refused() || passed.question)
                return {};
            mIntent.targetLot = newLot(true);
            const int billKind = chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill;
            madeKind = target ? billKind : 0;
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return GatePassIn::save(mDb, p, contextOf(kind),
                                            target ? std::optional(request(billKind, autoPost, move,
                                                                           answered, question))
                                                   : std::nullopt,
                                            failure);
                },
                &error);
            break;
        }
        default: {
            typed = true;
            const bool gatePass = asked ? asked->gatePass : !plainChallan && chance(30);
            const Challan::Kind &challan =
                gatePass ? Challan::gatePass() : Challan::deliveryChallan();
            kind = challan.kind;
            Challan::Values c;
            c.docNo = nextNumber(kind);
            c.date = date();
            c.partyCode = QString::number(party);
            c.partyName = QStringLiteral("Customer");
            c.locationId = 1;
            c.lines = lines();
            const auto checkOf = [&](Challan::Values &values) {
                return Challan::check(challan, mDb, values,
                                      deliveryInputs(kind, std::nullopt, values.docNo));
            };
            if (!passes([&] { return checkOf(c); }))
                return {};
            const std::optional<Challan::Values> mistyped =
                mistypedBatch(c, checkOf, !keptOutBySave(kind, std::nullopt));
            if (mistyped)
                c = *mistyped;
            typo = bool(mistyped);
            std::optional<Target> into = target;
            if (into && *into == Target::DeliveryChallan)
                into = gatePass ? Target::SalesTaxInvoice : Target::OutwardGatePass;
            madeKind = into ? SaleConversion::kindOf(*into) : 0;
            mIntent.targetLot = newLot(false);
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return Challan::save(
                        challan, mDb, c, contextOf(kind),
                        into ? std::optional(saleRequest(*into, autoPost, move, answered, question))
                             : std::nullopt,
                        failure);
                },
                &error);
            break;
        }
        }
        if (!saved(result, error))
            return {};
        if (typo)
            keptTypo(result->tranNo);
        ++mSaved[kind];
        mConverted.emplace_back(kind, result->tranNo);
        const int lot = mIntent.targetLot;
        if (typed) {
            join(lot, result->tranNo);
            if (mSetting.moves(kind))
                carry(result->tranNo);
        } else {
            mLots.at(lot).offer = result->tranNo;
        }
        madeFrom(result->tranNo, result->converted);
        const qint64 made = result->converted ? result->converted->tranNo : 0;
        wrote({result->tranNo}, made, made && mSetting.moves(madeKind));
        return {result->tranNo, made};
    }
    // A stored quotation, sale order or purchase order converted again, as its Convert button
    // converts it (through the writer its save ends with, the offer itself unchanged): into a
    // kind its routes make (targetKind where given; a quotation into a sale order too), under the
    // company's setting for it. Offers convert as often as asked, each conversion a further part
    // of the offer, a lot of its own, or (joining, or now and then at random) the bill or the
    // delivery of a part made already, of another kind than those of that part. What it made, if
    // anything.
    std::optional<qint64> offerAgain(std::optional<qint64> from = std::nullopt,
                                     std::optional<int> targetKind = std::nullopt,
                                     std::optional<int> joining = std::nullopt,
                                     std::optional<bool> posting = std::nullopt)
    {
        std::vector<qint64> offers;
        for (const auto &[kind, tranNo] : mConverted)
            if (isOffer(kind) && onFile(tranNo) && !reserved(tranNo))
                offers.push_back(tranNo);
        if (!from && offers.empty()) {
            chance(50) ? (void)offer(false, Asked{.source = below(2)}) : (void)purchaseOrder();
            return std::nullopt;
        }
        const qint64 tranNo = from ? *from : pick(offers);
        const int kind = kindOf(tranNo);
        std::vector<int> targets;
        if (kind == PurchaseOrder::Kind)
            targets = {DocKind::PurchaseTaxBill, DocKind::PurchaseBill, GatePassIn::Kind};
        else
            targets = {DocKind::DeliveryChallan, DocKind::SalesTaxInvoice, DocKind::SaleInvoice};
        if (kind == DocKind::Quotation)
            targets.push_back(DocKind::SaleOrder);
        const int target = targetKind.value_or(pick(targets));
        const bool goods = isGoods(target);
        // Where every kind moves goods, a conversion into another group than a standing part's is
        // that part's bill or delivery, not further goods the program could tell apart: the run
        // draws no such part.
        if (goods && !joining && everyKind(mSetting)
            && std::ranges::any_of(mLots, [&](const auto &part) {
                   return part.second.offer == tranNo
                          && std::ranges::any_of(part.second.documents, [&](qint64 document) {
                                 return standing(document)
                                        && groupOf(kindOf(document)) != groupOf(target);
                             });
               }))
            return std::nullopt;
        // joining 0: a further part, whatever the draw.
        int lot = joining.value_or(0);
        if (!joining && goods && chance(25)) {
            std::vector<int> parts;
            for (const auto &[id, part] : mLots)
                if (part.offer == tranNo && !part.documents.empty() && !openLots().contains(id)
                    && (!standsCarried(part) || madeFromChain(part.carrier).contains(tranNo))
                    && std::ranges::none_of(part.documents, [&](qint64 document) {
                           return groupOf(recordedKind(document)) == groupOf(target);
                       }))
                    parts.push_back(id);
            if (!parts.empty())
                lot = pick(parts);
        }
        if (goods && !lot)
            lot = newLot(kind == PurchaseOrder::Kind, tranNo);
        mStep += QStringLiteral(", offer %1 converted again into kind %2 for lot %3")
                     .arg(tranNo)
                     .arg(target)
                     .arg(lot);
        const bool autoPost = posting.value_or(chance(80));
        QString error;
        beginSave();
        mIntent.targetLot = lot;
        const std::optional<DocumentConversion::Converted> result = converting(
            [&](std::optional<bool> move, const QString &answered, QString *question,
                QString *failure) -> std::optional<DocumentConversion::Converted> {
                if (kind == PurchaseOrder::Kind) {
                    const DocumentConversion::Request asked =
                        request(target, autoPost, move, answered, question);
                    return DocumentConversion::convert(mDb, tranNo, target,
                                                       PurchaseOrderConversion::routes(),
                                                       asked.contextFrom(context()), failure);
                }
                const std::optional<SaleConversion::Target> to =
                    SaleConversion::targetOfKind(target);
                if (!to) {
                    ADD_FAILURE() << mStep.toStdString() << ": no sale conversion makes kind "
                                  << target;
                    return std::nullopt;
                }
                return SaleConversion::convert(
                    mDb, tranNo, *to,
                    saleRequest(*to, autoPost, move, answered, question).contextFrom(context()),
                    failure);
            },
            &error);
        if (!saved(result, error))
            return std::nullopt;
        madeFrom(tranNo, result);
        if (goods)
            wrote({}, result->tranNo, mSetting.moves(target));
        return result->tranNo;
    }
    // A bill made from an inward gate pass, under the company's setting for bills.
    DocumentConversion::Request billRequest(bool autoPost, std::optional<bool> move = {},
                                            const QString &asked = {}, QString *question = nullptr)
    {
        const int kind = chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill;
        return request(kind, autoPost, move, asked, question);
    }
    // The invoice deleted, then each delivery made from it that still stands converted into an
    // invoice of its own: the deliveries' goods are billed once, whatever the delete.
    void deleteAndBillDeliveries(qint64 invoice)
    {
        const std::vector<std::pair<int, qint64>> deliveries =
            standingDeliveries([this, invoice](qint64 tranNo) {
                const auto from = mMadeFrom.find(tranNo);
                return from != mMadeFrom.end() && from->second == invoice;
            });
        const std::optional<StockMark::Carriers> carriers = carriersBefore(invoice);
        QString refusal;
        QString error;
        if (!SaleInvoice::remove(mDb, invoice, &refusal, &error)) {
            EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        std::erase_if(mInvoices,
                      [invoice](const SaleInvoice::Values &v) { return v.tranNo == invoice; });
        dropped(invoice, Drop::Undone);
        if (carriers)
            told(invoice, *carriers, StockMark::Stop::Delete);
        for (const auto &[kind, tranNo] : deliveries)
            if (standing(tranNo))
                convertDelivery(kind, tranNo, false);
    }
    // Keeps what a conversion of source made.
    void madeFrom(qint64 source, const std::optional<DocumentConversion::Converted> &converted)
    {
        if (!converted)
            return;
        const qint64 made = converted->tranNo;
        const int madeKind = kindOf(made);
        // A target that moves no stock never awaits its batches.
        EXPECT_TRUE(!converted->awaitsBatches || stored(made, "InvLedger").toInt() == 0)
            << mStep.toStdString() << ": document " << made << " kept out of stock waits";
        // Made from an offer in a kind that moves goods now, kept out of stock: the bill or the
        // delivery of a part whose goods another kind carries.
        if (isOffer(kindOf(source)) && isGoods(madeKind) && mSetting.moves(madeKind)
            && stored(made, "InvLedger").toInt() != 0)
            ++mOfferKeptOut[isPurchaseGoods(madeKind)];
        ++mSaved[madeKind];
        mConverted.emplace_back(madeKind, made);
        mMadeFrom[made] = source;
        mKindOf[made] = madeKind;
        mKindOf[source] = kindOf(source);
        if (!converted->awaitsBatches)
            return;
        awaitingBatches(madeKind, made);
        // A mistyped batch a document kept out of stock was saved with reaches a kind that takes
        // goods out: the document made waits until its batches are chosen, its goods not out.
        for (const qint64 above : madeFromChain(made))
            if (mKeptTypos.contains(above)) {
                ++mTyposAwaited;
                break;
            }
    }
    static bool isDelivery(int kind)
    {
        return kind == DocKind::DeliveryChallan || kind == DocKind::OutwardGatePass
               || kind == GatePassIn::Kind;
    }
    static bool isBill(int kind)
    {
        return kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice
               || kind == DocKind::PurchaseTaxBill || kind == DocKind::PurchaseBill;
    }
    // Everything made from source, and from what was made from it, whatever its state now
    // (cancelled, deleted): the run's own record of its conversions.
    QList<qint64> madeThrough(qint64 source) const
    {
        QList<qint64> made;
        QList<qint64> next{source};
        while (!next.isEmpty()) {
            const qint64 from = next.takeFirst();
            for (const auto &[target, its] : mMadeFrom) {
                if (its == from) {
                    made << target;
                    next << target;
                }
            }
        }
        return made;
    }
    // What source was made from, and what that was made from, the nearest first.
    QList<qint64> madeFromChain(qint64 source) const
    {
        QList<qint64> above;
        for (auto at = mMadeFrom.find(source); at != mMadeFrom.end();
             at = mMadeFrom.find(at->second))
            above << at->second;
        return above;
    }
    QList<qint64> standingOf(const QList<qint64> &documents) const
    {
        QList<qint64> result;
        for (const qint64 tranNo : documents)
            if (standing(tranNo))
                result << tranNo;
        return result;
    }
    // The documents made from source directly that stand.
    QList<qint64> standingFrom(qint64 source) const
    {
        QList<qint64> made;
        for (const auto &[target, from] : mMadeFrom)
            if (from == source)
                made << target;
        return standingOf(made);
    }
    // A link in the middle of a delivery's chain: made from a delivery or an invoice or bill on
    // file and converted in turn.
    bool isMiddle(qint64 tranNo) const
    {
        if (!mMadeFrom.contains(tranNo))
            return false;
        const qint64 source = mMadeFrom.at(tranNo);
        if (!onFile(source) || !(isDelivery(kindOf(source)) || isBill(kindOf(source))))
            return false;
        for (const auto &[made, from] : mMadeFrom)
            if (from == tranNo)
                return true;
        return false;
    }
    // Mostly the middle links of chains among the candidates (indexes into mConverted), when
    // there are any, so that chains are broken often.
    std::vector<size_t> preferMiddles(std::vector<size_t> candidates) const
    {
        std::vector<size_t> middles;
        for (const size_t i : candidates)
            if (isMiddle(mConverted[i].second))
                middles.push_back(i);
        return middles.empty() ? candidates : middles;
    }
    // The stock mark (true: kept out of stock) a save writes onto a document of kind, tranNo
    // when stored, for its batches' checks: the answer its check was given, else the mark it is
    // stored with, else the company's setting for kind.
    bool keptOutBySave(int kind, std::optional<qint64> tranNo) const
    {
        if (mCheckAsked)
            return !*mCheckAsked;
        if (tranNo && onFile(*tranNo))
            return stored(*tranNo, "InvLedger").toInt() != 0;
        return mSetting.keptOut(kind);
    }
    // A standing posted invoice loaded again as its window loads it and delivered again under a
    // challan or a gate pass, as its Convert button saves it: the delivery of its goods where
    // nothing carries them yet, else a delivery note of goods gone (its lot's); refused where a
    // document of its sale takes its goods out under the new one's kind already.
    // invoice and asked: the invoice and the kind of delivery the run steers to. A second delivery
    // of the kind of one made from the invoice already is a part of it, a delivery of other goods
    // (cut to what it carried, as an operator would): the run makes one only where asked (part),
    // as a delivery of its own goods, its invoice deleted next, so that no invoice on file stands
    // for the goods of parts apart.
    std::optional<qint64> deliverAgain(std::optional<qint64> invoice = std::nullopt,
                                       std::optional<SaleConversion::Target> asked = std::nullopt,
                                       bool part = false)
    {
        std::vector<qint64> invoices;
        for (const SaleInvoice::Values &v : mInvoices)
            if (!reserved(*v.tranNo))
                invoices.push_back(*v.tranNo);
        for (const auto &[kind, tranNo] : mConverted)
            if ((kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice)
                && !reserved(tranNo))
                invoices.push_back(tranNo);
        if (!invoice && invoices.empty()) {
            newInvoice();
            return std::nullopt;
        }
        const qint64 tranNo = invoice ? *invoice : pick(invoices);
        QString error;
        std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, &error);
        if (!v) {
            ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
            return std::nullopt;
        }
        if (!v->posted || v->cancel)
            return std::nullopt;
        const Resave resave = resaving(tranNo, false, false);
        if (!passes([&] { return saleCheck(*v); }))
            return std::nullopt;
        using Target = SaleConversion::Target;
        const auto madeOf = [&](Target target) {
            const int group = groupOf(SaleConversion::kindOf(target));
            return std::ranges::any_of(mMadeFrom, [&](const auto &made) {
                return made.second == tranNo && groupOf(recordedKind(made.first)) == group;
            });
        };
        Target target =
            asked.value_or(chance(50) ? Target::DeliveryChallan : Target::OutwardGatePass);
        // Where a document of its sale takes its goods out under that kind already and the kind
        // moves goods now, the delivery is refused, not a part.
        const GoodsTruth::Lot *sale = lotOf(tranNo);
        const int kind = SaleConversion::kindOf(target);
        const bool refused = sale && sale->out && standsCarried(*sale)
                             && groupOf(kindOf(sale->carrier)) == groupOf(kind)
                             && mSetting.moves(kind);
        if (!part && !refused && madeOf(target))
            target = target == Target::DeliveryChallan ? Target::OutwardGatePass
                                                       : Target::DeliveryChallan;
        if (!refused && part != madeOf(target))
            return std::nullopt;
        mStep += QStringLiteral(", invoice %1 delivered again").arg(tranNo);
        const bool autoPost = chance(80);
        mIntent.targetLot = lotIdOf(tranNo);
        if (part && !refused) {
            mIntent.targetLot = newLot(false, sale ? sale->offer : std::nullopt);
            mStep += QStringLiteral(", a part of it");
        }
        const QStringList before = fingerprint();
        const auto result = converting(
            [&](std::optional<bool> move, const QString &answered, QString *question,
                QString *failure) {
                return SaleInvoice::save(mDb, *v, contextOf(v->kind),
                                         saleRequest(target, autoPost, move, answered, question),
                                         failure);
            },
            &error);
        if (!result) {
            EXPECT_TRUE(goodsRefusal(tranNo, error))
                << mStep.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(fingerprint(), before) << mStep.toStdString();
            return std::nullopt;
        }
        if (!saved(result, error))
            return std::nullopt;
        madeFrom(tranNo, result->converted);
        const qint64 made = result->converted ? result->converted->tranNo : 0;
        resaved(resave, made, mSetting.moves(SaleConversion::kindOf(target)));
        afterMove(tranNo, Converted);
        ++mDeliveredAgain;
        return made ? std::optional(made) : std::nullopt;
    }
    // Two documents made from one delivery that stand side by side: the invoice or bill they
    // were made from, the nearest both were made from, converts as often as asked.
    bool branchAtABill(qint64 one, qint64 other) const
    {
        const QList<qint64> above = madeFromChain(other);
        for (const qint64 common : madeFromChain(one))
            if (above.contains(common))
                return mKindOf.contains(common) && isBill(mKindOf.at(common));
        return false;
    }

    // What another document of a delivery's chains that stands keeps document from standing
    // again beside it: a delivery on file that document was made from, directly or through
    // others, has something made from it standing off document's own chain that carries the same
    // goods (not another part of an invoice or bill made from the delivery).
    std::optional<qint64> rivalOf(qint64 document) const
    {
        const QList<qint64> above = madeFromChain(document);
        const QList<qint64> below = madeThrough(document);
        for (const qint64 delivery : above) {
            if (!onFile(delivery) || !isDelivery(kindOf(delivery)))
                continue;
            for (const qint64 made : standingOf(madeThrough(delivery)))
                if (made != document && !above.contains(made) && !below.contains(made)
                    && sameGoods(document, made))
                    return made;
        }
        return std::nullopt;
    }
    // The invoice or bill on file that a delivery was made from, directly or through others.
    std::optional<qint64> billedBy(qint64 delivery) const
    {
        for (const qint64 above : madeFromChain(delivery))
            if (onFile(above) && isBill(kindOf(above)))
                return above;
        return std::nullopt;
    }
    // A stored challan or gate pass loaded again, its remarks now and then edited, and converted
    // again: refused while a document made from it stands, written once none does.
    void convertAgain()
    {
        std::vector<std::pair<int, qint64>> deliveries;
        // Often one made from a delivery, so that chains grow, or one whose chain is broken
        // (nothing made from it stands, something made further down does).
        const int prefer = below(10);
        std::vector<std::pair<int, qint64>> preferred;
        for (const auto &[kind, tranNo] : mConverted) {
            if (!isDelivery(kind) || !standing(tranNo) || reserved(tranNo))
                continue;
            deliveries.emplace_back(kind, tranNo);
            const bool free = standingOf(madeThrough(tranNo)).isEmpty();
            if ((prefer < 3 && free && mMadeFrom.contains(tranNo)
                 && isDelivery(kindOf(mMadeFrom.at(tranNo))))
                || (prefer >= 3 && prefer < 7 && !free && standingFrom(tranNo).isEmpty())
                || (prefer >= 7 && prefer < 9 && free && kind == DocKind::DeliveryChallan))
                preferred.emplace_back(kind, tranNo);
        }
        // A challan starting a chain goes out under a gate pass.
        const bool startsChain = prefer >= 7 && prefer < 9 && !preferred.empty();
        if (!preferred.empty())
            deliveries = preferred;
        if (deliveries.empty()) {
            offer();
            return;
        }
        const auto [kind, tranNo] = pick(deliveries);
        const std::optional<qint64> made = convertDelivery(kind, tranNo, startsChain);
        // A chain started: mostly its gate pass is billed at once.
        if (startsChain && made && chance(70))
            convertDelivery(DocKind::OutwardGatePass, *made, false);
    }
    // The delivery loaded again, its remarks now and then edited, and converted (a challan
    // starting a chain into a gate pass; into where given): the new document carries the goods of
    // the delivery's lot where nothing carries them and its kind moves them now, else it bills or
    // carries goods gone. What it made, if anything.
    std::optional<qint64> convertDelivery(int kind, qint64 tranNo, bool startsChain,
                                          std::optional<SaleConversion::Target> into = std::nullopt,
                                          std::optional<bool> posting = std::nullopt)
    {
        mStep += QStringLiteral(", document %1 converted again").arg(tranNo);
        QString error;
        std::optional<DeliveryDocument::Values> v = TestData::storedDelivery(mDb, tranNo, &error);
        if (!v) {
            ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
            return std::nullopt;
        }
        if (chance(30))
            v->remarks = QStringLiteral("again %1").arg(below(1000));
        const bool stands = !standingOf(madeThrough(tranNo)).isEmpty();
        const bool throughChain = stands && standingFrom(tranNo).isEmpty();
        const auto tableRows = [this] {
            return rowsOf(QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM Transactions), (SELECT COUNT(*) FROM StockFlow), "
                "(SELECT COUNT(*) FROM SubTransactions), (SELECT COUNT(*) FROM AgingDr), "
                "(SELECT COUNT(*) FROM AgingCr), (SELECT group_concat(\"Desc\") FROM "
                "Transactions WHERE TranType IN (20, 30, 94))"));
        };
        const QStringList before = tableRows();
        const std::optional<qint64> bill = billedBy(tranNo);
        bool billed = bill.has_value();
        bool chainBilled = !billsOfItsGoods(tranNo).empty();
        // A standing invoice or bill of its chain bills another part of the invoice or bill its
        // delivery was made from.
        bool partBilled = std::ranges::any_of(mKindOf, [&](const auto &other) {
            return isBill(other.second) && standing(other.first)
                   && chainOf(other.first) == chainOf(tranNo) && !sameGoods(tranNo, other.first);
        });
        const Resave resave = resaving(tranNo, false, false);
        mIntent.targetLot = lotIdOf(tranNo);
        const bool autoPost = posting.value_or(chance(80));
        std::optional<DocumentConversion::SavedWith> result;
        int targetKind = 0;
        if (kind == GatePassIn::Kind) {
            const auto checkOf = [&] {
                return GatePassIn::check(mDb, *v, deliveryInputs(kind, tranNo, v->docNo));
            };
            if (!passes(checkOf))
                return std::nullopt;
            targetKind = chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill;
            if (billedOffChain(tranNo))
                return std::nullopt;
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return GatePassIn::save(mDb, *v, contextOf(kind),
                                            request(targetKind, autoPost, move, answered, question),
                                            failure);
                },
                &error);
        } else {
            const Challan::Kind &challan = *Challan::kindOf(kind);
            const auto checkOf = [&] {
                return Challan::check(challan, mDb, *v, deliveryInputs(kind, tranNo, v->docNo));
            };
            if (!passes(checkOf))
                return std::nullopt;
            using Target = SaleConversion::Target;
            std::vector<Target> targets = {Target::SalesTaxInvoice, Target::InvoiceWithoutTax};
            if (kind == DocKind::DeliveryChallan)
                targets.push_back(Target::OutwardGatePass);
            const Target target = into          ? *into
                                  : startsChain ? Target::OutwardGatePass
                                                : pick(targets);
            billed = billed && target != Target::OutwardGatePass;
            chainBilled = chainBilled && target != Target::OutwardGatePass;
            partBilled = partBilled && target != Target::OutwardGatePass;
            targetKind = SaleConversion::kindOf(target);
            if (isBill(targetKind) && billedOffChain(tranNo))
                return std::nullopt;
            result = converting(
                [&](std::optional<bool> move, const QString &answered, QString *question,
                    QString *failure) {
                    return Challan::save(challan, mDb, *v, contextOf(kind),
                                         saleRequest(target, autoPost, move, answered, question),
                                         failure);
                },
                &error);
        }
        // Made from an invoice or a bill on file, billed already whatever stands below it; else,
        // nothing made from it standing, a standing invoice or bill of its chain (made from
        // another of its deliveries, or from one joined to it through a deleted document) bills
        // its goods already.
        if (billed || (chainBilled && !stands)) {
            EXPECT_FALSE(result) << mStep.toStdString() << ": billed twice";
            // Made from one cancelled, the refusal says so and how to bill the goods.
            EXPECT_TRUE(error.contains(billed && !standing(*bill)
                                           ? QStringLiteral(", which is cancelled; while it is on "
                                                            "file it stands as this ")
                                           : QStringLiteral(" and is already billed.")))
                << mStep.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(tableRows(), before) << mStep.toStdString();
            ++(billed ? mRefusedAsBilled : mRefusedAsChainBilled);
            return std::nullopt;
        }
        if (stands) {
            EXPECT_FALSE(result) << mStep.toStdString() << ": converted twice";
            EXPECT_TRUE(error.contains(QStringLiteral(" has already been converted into ")))
                << mStep.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(tableRows(), before) << mStep.toStdString();
            ++mRefusedAgain;
            if (throughChain)
                ++mRefusedThroughChain;
            return std::nullopt;
        }
        if (!result && goodsRefusal(tranNo, error)) {
            EXPECT_EQ(tableRows(), before) << mStep.toStdString();
            return std::nullopt;
        }
        if (!saved(result, error))
            return std::nullopt;
        ++mConvertedAgain;
        if (partBilled)
            ++mPartsBilled;
        madeFrom(tranNo, result->converted);
        const qint64 made = result->converted ? result->converted->tranNo : 0;
        resaved(resave, made, mSetting.moves(targetKind));
        afterMove(tranNo, Converted);
        return made ? std::optional(made) : std::nullopt;
    }
    // Whether tranNo's goods are billed already by a standing invoice or bill of their lot off
    // its chain (the offer's invoice whose delivery note it is): the operator bills them no second
    // time, which the program, seeing no link, would not refuse.
    bool billedOffChain(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        if (!lot)
            return false;
        const qint64 chain = chainOf(tranNo);
        return std::ranges::any_of(mLots.at(lot).documents, [&](qint64 document) {
            return isBill(recordedKind(document)) && standing(document)
                   && chainOf(document) != chain;
        });
    }
    // A challan, a gate pass, or an invoice or bill a conversion made, cancelled or un-cancelled
    // (a delivery through its entry, an invoice or a bill as its window saves it or through the
    // writer alone): an un-cancel is refused while another document made from its delivery, off
    // its own chain, stands.
    void cancelConverted()
    {
        std::vector<size_t> candidates;
        for (size_t i = 0; i < mConverted.size(); ++i)
            if ((isDelivery(mConverted[i].first) || isBill(mConverted[i].first))
                && !reserved(mConverted[i].second) && !countsTwice(mConverted[i].second))
                candidates.push_back(i);
        if (candidates.empty()) {
            offer();
            return;
        }
        // Mostly a middle link of a chain, or a cancelled document standing again (often one
        // that another document of its delivery's chains keeps from standing).
        std::vector<size_t> cancelled, rivalled;
        for (const size_t i : candidates) {
            if (standing(mConverted[i].second))
                continue;
            cancelled.push_back(i);
            if (rivalOf(mConverted[i].second))
                rivalled.push_back(i);
        }
        if (chance(20) && !rivalled.empty())
            candidates = rivalled;
        else if (chance(30) && !cancelled.empty())
            candidates = cancelled;
        else if (chance(60))
            candidates = preferMiddles(candidates);
        const auto [kind, tranNo] = mConverted[pick(candidates)];
        toggleCancel(kind, tranNo);
    }
    // The stored document cancelled (as drop says where it carries its lot's goods: drawn when
    // unset; plan: the plan it is part of) or un-cancelled. Whether it was written.
    bool toggleCancel(int kind, qint64 tranNo, std::optional<Drop> drop = std::nullopt,
                      int plan = 0)
    {
        const bool cancel = standing(tranNo);
        // A purchase's document waiting for its batches is un-cancelled by the save that types
        // them, as its window saves it.
        for (size_t i = 0; !cancel && i < mAwaiting.size(); ++i)
            if (mAwaiting[i].second == tranNo && isIntake(kind))
                return typeBatches(i);
        Resave resave = resaving(tranNo, cancel, !cancel);
        if (cancel && drop)
            resave.drop = *drop;
        const bool billed = !cancel && billedRefusal(tranNo);
        mStep += QStringLiteral(", document %1 %2")
                     .arg(tranNo)
                     .arg(cancel ? QStringLiteral("cancelled") : QStringLiteral("un-cancelled"));
        QString error;
        bool written = false;
        if (isDelivery(kind)) {
            std::optional<DeliveryDocument::Values> v =
                TestData::storedDelivery(mDb, tranNo, &error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return false;
            }
            v->cancel = cancel;
            if (!cancel && mIntent.ships.contains(tranNo) && !awaitingAt(tranNo))
                batchesFor(v->lines, tranNo);
            const std::optional<bool> saved = saveDeliveryAgain(kind, *v, &error);
            // An un-cancel a rule refuses is the check's refusal, as its window shows it.
            if (!saved && !cancel)
                uncancelRefused(tranNo, billed, mLastRefusal);
            if (!saved)
                return false;
            written = *saved;
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
        } else if (mInPlan || chance(50) || !(cancel || resave.restore || carries(tranNo))) {
            // Through its entry, as its window saves it with the Cancel box changed: always in a
            // plan's step, which is what the operator does in the windows.
            const std::optional<bool> saved = saveBilledAgain(
                kind, tranNo, [cancel](PartyDocumentValues &v) { v.cancel = cancel; }, &error);
            if (!saved && !cancel)
                uncancelRefused(tranNo, billed, mLastRefusal);
            if (!saved)
                return false;
            written = *saved;
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
        } else {
            // Through the writer alone, which asks nothing and keeps nothing of the step with the
            // document: a document that carries its goods, or carried them and stands again, or
            // one cancelled.
            const TradeSide side = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice
                                       ? TradeSide::Sale
                                       : TradeSide::Purchase;
            if (!TradingChecks::deleteRefusal(mDb, tranNo, side).isEmpty())
                return false;
            DocumentRows rows;
            rows.tranNo = tranNo;
            rows.header.cancel = cancel;
            rows.keptOnUpdate = DocumentHeader::updateColumns();
            rows.keptOnUpdate.removeAll(QStringLiteral("Cancel"));
            rows.checkBalance = false;
            beginSave();
            mWriterAlone = true;
            written = writeDocument(mDb, rows, &error) != 0;
            if (!written && !cancel)
                uncancelRefused(tranNo, billed, error);
            EXPECT_TRUE(written || !cancel) << mStep.toStdString() << ": " << error.toStdString();
        }
        if (!written)
            return false;
        EXPECT_FALSE(billed) << mStep.toStdString() << ": stands beside another document";
        if (!cancel && wasAsked(Question::OfferGoods, tranNo))
            ++mOfferAsked;
        resave.plan = plan;
        resaved(resave);
        afterMove(tranNo, cancel ? Cancelled : Uncancelled);
        return true;
    }
    // Whether tranNo carries its lot's goods.
    bool carries(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        return lot && mLots.at(lot).carrier == tranNo;
    }
    // Whether saving the cancelled tranNo uncancelled would count its goods twice where the
    // program cannot tell: it carried them, and another document typed for them, of no chain of
    // its, carries them now. An operator un-cancels no such document.
    bool countsTwice(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        if (!lot || standing(tranNo) || !mCarried.contains(tranNo))
            return false;
        const GoodsTruth::Lot &its = mLots.at(lot);
        return standsCarried(its, tranNo) && chainOf(its.carrier) != chainOf(tranNo);
    }
    // The lines of tranNo where it may carry goods out (in) after its save: where its lot's goods
    // are out, each line given the batch of the line of the same item and quantity of the
    // document they went out (came in) under (the batches that went are what it carries); else
    // the lines without a batch given one of the run's (a sale's) or a new one typed for them (a
    // purchase's), so that its check finds the goods in named batches.
    template<typename Lines>
    void batchesFor(Lines &lines, qint64 tranNo)
    {
        const GoodsTruth::Lot *lot = lotOf(tranNo);
        struct Row
        {
            GoodsTruth::Line line;
            bool used = false;
        };
        std::vector<Row> rows;
        if (lot && lot->out)
            for (const GoodsTruth::Line &line : lot->lines)
                rows.push_back({line});
        for (TradingLine &line : lines) {
            if (line.isBlank() || (rows.empty() && !line.batchNo.toString().isEmpty()))
                continue;
            const QString code = line.itemCode.toString();
            const double quantity =
                line.amounts.quantity.value_or(0) + line.amounts.bonus.value_or(0);
            auto found = std::ranges::find_if(rows, [&](const Row &row) {
                return !row.used && row.line.item == code
                       && std::abs(row.line.quantity - quantity) < 5e-4;
            });
            if (found == rows.end())
                found = std::ranges::find_if(
                    rows, [&](const Row &row) { return !row.used && row.line.item == code; });
            QString batch;
            if (found != rows.end()) {
                found->used = true;
                batch = found->line.batch;
            } else if (!line.batchNo.toString().isEmpty()) {
                continue;
            } else {
                batch = lot && lot->purchase ? QStringLiteral("N%1").arg(tranNo)
                        : chance(50)         ? QStringLiteral("B1")
                                             : QStringLiteral("B2");
            }
            line.batchNo = batch;
            line.expiry = expiryOf(batch);
            if (batch.startsWith(u'N'))
                mTypedBatches << batch;
        }
    }
    static QString expiryOf(const QString &batch)
    {
        if (batch == u"B0")
            return QStringLiteral("2029-12-31");
        if (batch == u"B1")
            return QStringLiteral("2030-01-31");
        if (batch == u"B2")
            return QStringLiteral("2031-06-30");
        return QStringLiteral("2032-03-31");
    }
    // A stored challan or gate pass saved again through its entry, without a conversion, as its
    // window saves it: nullopt when its check refuses, else whether it was written.
    std::optional<bool> saveDeliveryAgain(int kind, DeliveryDocument::Values &v, QString *error)
    {
        bool written = false;
        if (kind == GatePassIn::Kind) {
            if (!passes([&] {
                    return GatePassIn::check(mDb, v, deliveryInputs(kind, v.tranNo, v.docNo));
                }))
                return std::nullopt;
            written = bool(GatePassIn::save(mDb, v, contextOf(kind), std::nullopt, error));
        } else {
            const Challan::Kind &challan = *Challan::kindOf(kind);
            if (!passes([&] {
                    return Challan::check(challan, mDb, v, deliveryInputs(kind, v.tranNo, v.docNo));
                }))
                return std::nullopt;
            written = bool(Challan::save(challan, mDb, v, contextOf(kind), std::nullopt, error));
        }
        return written;
    }
    // A stored invoice or bill loaded again as its window loads it, changed by edit, and saved
    // through its entry under the company's setting as its window saves it: nullopt when its
    // check refuses, else whether it was written.
    std::optional<bool> saveBilledAgain(int kind, qint64 tranNo,
                                        const std::function<void(PartyDocumentValues &)> &edit,
                                        QString *error)
    {
        bool written = false;
        if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
            std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error->toStdString();
                return std::nullopt;
            }
            edit(*v);
            if (!v->cancel && mIntent.ships.contains(tranNo) && !awaitingAt(tranNo))
                batchesFor(v->lines, tranNo);
            if (!passes([&] { return saleCheck(*v); }))
                return std::nullopt;
            written = bool(SaleInvoice::save(mDb, *v, contextOf(kind), std::nullopt, error));
        } else {
            std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, tranNo, error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error->toStdString();
                return std::nullopt;
            }
            // A converted bill comes without the vendor's invoice number, which is typed.
            if (v->vendorInvoiceNo.isEmpty())
                v->vendorInvoiceNo = QStringLiteral("INV-%1").arg(tranNo);
            edit(*v);
            if (!v->cancel && mIntent.ships.contains(tranNo) && !awaitingAt(tranNo))
                batchesFor(v->lines, tranNo);
            if (!passes([&] { return billCheck(*v); }))
                return std::nullopt;
            written = bool(PurchaseBill::save(mDb, *v, contextOf(kind), error));
        }
        return written;
    }
    // A standing document of a chain (made from another document, or converted into one): a
    // challan or a gate pass loaded again, its vehicle, driver or remarks edited, or an invoice
    // or a bill, its remarks edited, and saved: an edit bills nothing again, so it is written
    // whatever else of its delivery's chains stands, and keeps the stock mark it was stored with
    // but where it is asked about its goods.
    void editChained()
    {
        std::vector<std::pair<int, qint64>> chained;
        for (const auto &[kind, tranNo] : mConverted)
            if ((isDelivery(kind) || isBill(kind)) && standing(tranNo) && !reserved(tranNo)
                && (mMadeFrom.contains(tranNo) || !madeThrough(tranNo).isEmpty()))
                chained.emplace_back(kind, tranNo);
        if (chained.empty())
            return convertAgain();
        const auto [kind, tranNo] = pick(chained);
        editDocument(kind, tranNo);
    }
    // Whether it was written.
    bool editDocument(int kind, qint64 tranNo)
    {
        mStep += QStringLiteral(", document %1 edited").arg(tranNo);
        QString error;
        const QString text = QStringLiteral("edited %1").arg(below(1000));
        const Resave resave = resaving(tranNo, false, false);
        if (isBill(kind)) {
            const std::optional<bool> written = saveBilledAgain(
                kind, tranNo, [&text](PartyDocumentValues &v) { v.remarks = text; }, &error);
            if (!written)
                return false;
            EXPECT_TRUE(*written) << mStep.toStdString() << ": " << error.toStdString();
            if (!*written)
                return false;
            EXPECT_EQ(stored(tranNo, "Desc").toString(), text) << mStep.toStdString();
        } else {
            std::optional<DeliveryDocument::Values> v =
                TestData::storedDelivery(mDb, tranNo, &error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return false;
            }
            switch (change(3, tranNo)) {
            case 0: v->vehicle = text; break;
            case 1: v->driver = text; break;
            default: v->remarks = text; break;
            }
            if (mIntent.ships.contains(tranNo) && !awaitingAt(tranNo))
                batchesFor(v->lines, tranNo);
            const std::optional<bool> written = saveDeliveryAgain(kind, *v, &error);
            if (!written)
                return false;
            EXPECT_TRUE(*written) << mStep.toStdString() << ": " << error.toStdString();
            if (!*written)
                return false;
            const std::optional<DeliveryDocument::Values> stored =
                TestData::storedDelivery(mDb, tranNo, &error);
            EXPECT_TRUE(stored) << mStep.toStdString() << ": " << error.toStdString();
            if (stored) {
                EXPECT_EQ(QStringList({stored->vehicle, stored->driver, stored->remarks}),
                          QStringList({v->vehicle, v->driver, v->remarks}))
                    << mStep.toStdString();
            }
        }
        resaved(resave);
        ++mChainedEdited;
        afterMove(tranNo, Edited);
        return true;
    }
    // A chain broken on purpose, its links chosen at random: a challan's chain (the challan, the
    // gate pass made from it and the invoice made from that, all standing) found or made; the
    // gate pass cancelled or deleted (the sale's goods back where it carried them) and the challan
    // converted again, refused while the invoice stands; mostly the invoice then cancelled or
    // deleted too and the challan converted again, and a cancelled invoice standing again,
    // refused beside the new one.
    void breakChain()
    {
        std::vector<std::array<qint64, 3>> chains;
        for (const auto &[invoice, pass] : mMadeFrom) {
            if (!mMadeFrom.contains(pass) || !standing(invoice) || !standing(pass)
                || kindOf(pass) != DocKind::OutwardGatePass || reserved(pass))
                continue;
            const qint64 challan = mMadeFrom.at(pass);
            if (standing(challan) && kindOf(challan) == DocKind::DeliveryChallan)
                chains.push_back({challan, pass, invoice});
        }
        if (chains.empty()) {
            // A challan whose sale is billed cannot start a chain: its conversion is refused, as
            // is one whose goods went out under a gate pass already. A new one is offered now and
            // then too, so that a run left with none but challans the check refuses still gets
            // there.
            std::vector<qint64> free;
            for (const auto &[kind, tranNo] : mConverted)
                if (kind == DocKind::DeliveryChallan && standing(tranNo) && !reserved(tranNo)
                    && standingOf(madeThrough(tranNo)).isEmpty() && !billedBy(tranNo)
                    && !carriedUnder(tranNo, DocKind::OutwardGatePass))
                    free.push_back(tranNo);
            if (free.empty() || chance(30)) {
                free.clear();
                const Offered made = offer(true);
                if (!made.source)
                    return;
                free.push_back(made.source);
            }
            const qint64 challan = pick(free);
            const std::optional<qint64> pass =
                convertDelivery(DocKind::DeliveryChallan, challan, true);
            if (!pass)
                return;
            const std::optional<qint64> invoice =
                convertDelivery(DocKind::OutwardGatePass, *pass, false);
            if (!invoice)
                return;
            checkInvariants();
            chains.push_back({challan, *pass, *invoice});
        }
        const auto [challan, pass, invoice] = pick(chains);
        drop(pass, chance(50));
        checkInvariants();
        convertDelivery(DocKind::DeliveryChallan, challan, false);
        if (!chance(80))
            return;
        const bool invoiceDeleted = chance(40);
        drop(invoice, invoiceDeleted);
        checkInvariants();
        if (convertDelivery(DocKind::DeliveryChallan, challan, false) && !invoiceDeleted) {
            checkInvariants();
            toggleCancel(kindOf(invoice), invoice);
        }
    }
    // Whether tranNo's lot has its goods carried by a document of kind's group.
    bool carriedUnder(qint64 tranNo, int kind) const
    {
        const int lot = lotIdOf(tranNo);
        return lot && mLots.at(lot).carrier && standing(mLots.at(lot).carrier)
               && groupOf(kindOf(mLots.at(lot).carrier)) == groupOf(kind);
    }
    // A document of the conversions cancelled, or deleted through its entry: the sale undone.
    void drop(qint64 tranNo, bool deleted)
    {
        for (size_t i = 0; i < mConverted.size(); ++i) {
            if (mConverted[i].second != tranNo)
                continue;
            if (deleted)
                removeAt(i, Drop::Undone);
            else
                toggleCancel(mConverted[i].first, tranNo, Drop::Undone);
            return;
        }
    }
    template<typename V>
    void fillOffer(V &v, int kind, qint64 party)
    {
        v.docNo = nextNumber(kind);
        v.date = date();
        v.customerCode = QString::number(party);
        v.customerName = QStringLiteral("Customer");
        v.locationId = 1;
        v.lines = lines();
    }
    // Deletes a quotation, order, challan or a document a conversion made, through its entry.
    void removeConverted()
    {
        std::vector<size_t> candidates;
        for (size_t i = 0; i < mConverted.size(); ++i)
            if (!reserved(mConverted[i].second))
                candidates.push_back(i);
        if (candidates.empty()) {
            offer();
            return;
        }
        if (chance(40))
            candidates = preferMiddles(candidates);
        removeAt(pick(candidates));
    }
    // Whether it was deleted (as drop says where it carries its lot's goods: drawn when unset).
    bool removeAt(size_t index, std::optional<Drop> how = std::nullopt, int plan = 0)
    {
        const auto [kind, tranNo] = mConverted[index];
        const Drop drop = how.value_or(drawDrop(tranNo, true));
        mStep += QStringLiteral(", document %1 deleted").arg(tranNo);
        const std::optional<StockMark::Carriers> carriers = carriersBefore(tranNo);
        QString refusal;
        QString error;
        bool removed = false;
        switch (kind) {
        case DocKind::Quotation: removed = Quotation::remove(mDb, tranNo, &refusal, &error); break;
        case DocKind::SaleOrder: removed = SaleOrder::remove(mDb, tranNo, &refusal, &error); break;
        case DocKind::SalesTaxInvoice:
        case DocKind::SaleInvoice:
            removed = SaleInvoice::remove(mDb, tranNo, &refusal, &error);
            break;
        case DocKind::PurchaseTaxBill:
        case DocKind::PurchaseBill:
            removed = PurchaseBill::remove(mDb, tranNo, &refusal, &error);
            break;
        case GatePassIn::Kind: removed = GatePassIn::remove(mDb, tranNo, &refusal, &error); break;
        case PurchaseOrder::Kind:
            removed = PurchaseOrder::remove(mDb, tranNo, &refusal, &error);
            break;
        default: removed = Challan::remove(mDb, tranNo, &refusal, &error); break;
        }
        EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
        if (!removed)
            return false;
        forget(mConverted, index);
        dropped(tranNo, drop, plan);
        if (carriers)
            told(tranNo, *carriers, StockMark::Stop::Delete);
        return true;
    }
    // ---- documents a conversion wrote before their batches were chosen ----
    // A quotation or an order of the run's items, which came in only in batches, converted into
    // an invoice or a delivery that moves stock carries no batch: the conversion writes it
    // unposted, counting nothing, until its batches are chosen (chooseSaleBatches). So is a
    // purchase order converted into a bill or an inward gate pass that brings goods in, and a
    // bill that does made from a gate pass typed without batches: its goods come in under a
    // batch typed there (typeBatches). Meanwhile no blank batch becomes one the items have had:
    // a sale of them typed with no batch is still refused.
    void awaitingBatches(int kind, qint64 tranNo)
    {
        EXPECT_EQ(
            count(QStringLiteral("SELECT Posted FROM Transactions WHERE TranNo = ?"), {tranNo}), 0)
            << mStep.toStdString() << ": document " << tranNo << " awaits its batches";
        mAwaiting.emplace_back(kind, tranNo);
        if (!isIntake(kind)) {
            ++mAwaitingWritten;
            return;
        }
        EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(true)) << mStep.toStdString();
        EXPECT_DOUBLE_EQ(countedStock(tranNo, "StockIn"), 0) << mStep.toStdString();
        EXPECT_EQ(countedOpenItems(tranNo, "AgingCr"), 0) << mStep.toStdString();
        blankBatchRefused();
        // Tallied by the document typed at the head of its chain: an order, or a gate pass.
        ++mIntakesWaiting[{mKindOf.at(madeFromChain(tranNo).back()), kind}];
    }
    static bool isIntake(int kind)
    {
        return std::ranges::find(DocKind::PurchaseGoodsIn, kind)
               != std::end(DocKind::PurchaseGoodsIn);
    }
    // A sale that takes goods out, of each of the run's items typed with no batch, is refused as
    // a mistyped batch is.
    void blankBatchRefused()
    {
        for (const QString &code : {QStringLiteral("MED010001"), QStringLiteral("MED010002")}) {
            SaleInvoice::Values v =
                invoice(DocKind::SaleInvoice, nextNumber(DocKind::SaleInvoice), Customer, 1, 1);
            v.lines[0] = item(code, 1, 1);
            v.lines[0].batchNo = v.lines[0].expiry = QVariant();
            EXPECT_EQ(check(v).refusal, TradingChecks::unknownBatchMessage(
                                            1, code, v.lines[0].itemName.toString(), QString()))
                << mStep.toStdString() << ": a sale of " << code.toStdString()
                << " without a batch";
        }
    }
    // The documents of mAwaiting still stored unposted, of the purchase side (intake) or the sale
    // side, no plan works on.
    std::vector<size_t> waitingForBatches(bool intake) const
    {
        std::vector<size_t> waiting;
        for (size_t i = 0; i < mAwaiting.size(); ++i)
            if (isIntake(mAwaiting[i].first) == intake && !reserved(mAwaiting[i].second)
                && count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ? AND "
                                        "Posted = 0"),
                         {mAwaiting[i].second})
                       > 0)
                waiting.push_back(i);
        return waiting;
    }
    // Where tranNo waits for its batches: its index in mAwaiting.
    std::optional<size_t> awaitingAt(qint64 tranNo) const
    {
        for (size_t i = 0; i < mAwaiting.size(); ++i)
            if (mAwaiting[i].second == tranNo)
                return i;
        return std::nullopt;
    }
    void chooseBatches()
    {
        const bool intake = chance(50);
        std::vector<size_t> waiting = waitingForBatches(intake);
        if (waiting.empty()) {
            intake ? (void)purchaseOrder() : (void)offer();
            return;
        }
        if (intake)
            typeBatches(pick(waiting));
        else
            chooseSaleBatches(pick(waiting));
    }
    // A part of an offer's quantities: every line's quantity times share, to three decimals
    // (the rest: one minus share of each).
    static void cut(QList<TradingLine> &lines, double share, bool rest)
    {
        for (TradingLine &line : lines) {
            if (line.isBlank())
                continue;
            const double whole = line.amounts.quantity.value_or(0);
            const double part = std::max(0.001, std::round(whole * share * 1000) / 1000);
            line.amounts.quantity =
                rest ? std::max(0.001, std::round((whole - part) * 1000) / 1000) : part;
            EXPECT_TRUE(LineAmounts(line.amounts));
        }
    }
    // A sale's document opened again and its batches chosen, as its window does: its check
    // refuses it without them (and with one mistyped), then Ctrl+S saves it with them (its
    // quantities cut to a part of its offer's where share says), its Post mark as it was loaded:
    // an invoice is posted there where the company posts automatically (left unposted where
    // posting is manual; autoPost: as told), a delivery always, and its goods go out once and an
    // invoice bills its customer once, unless it was cancelled since (then nothing is weighed or
    // posted). Whether it was written.
    bool chooseSaleBatches(size_t index, std::optional<std::pair<double, bool>> share = {},
                           std::optional<bool> autoPost = {})
    {
        const auto [kind, tranNo] = mAwaiting[index];
        mStep += QStringLiteral(", batches of document %1 chosen").arg(tranNo);
        const auto chosen = [this, &share](QList<TradingLine> lines) {
            for (TradingLine &line : lines) {
                if (line.isBlank())
                    continue;
                const bool first = chance(50);
                line.batchNo = first ? QStringLiteral("B1") : QStringLiteral("B2");
                line.expiry = first ? QStringLiteral("2030-01-31") : QStringLiteral("2031-06-30");
            }
            if (share)
                cut(lines, share->first, share->second);
            return lines;
        };
        QString error;
        bool written = false;
        bool cancelled = false;
        const bool invoice = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
        const Resave resave = resaving(tranNo, false, true);
        SaveContext saving = contextOf(kind);
        saving.autoPost = autoPost.value_or(chance(75));
        // Its check is told how the company posts, as the save is.
        mAutoPost = saving.autoPost;
        const auto posting = qScopeGuard([this] { mAutoPost = true; });
        if (invoice) {
            std::optional<SaleInvoice::Values> stored =
                TestData::storedInvoice(mDb, tranNo, &error);
            if (!stored) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return false;
            }
            SaleInvoice::Values &v = *stored;
            cancelled = v.cancel;
            const auto checkOf = [this](SaleInvoice::Values invoice) { return saleCheck(invoice); };
            const SaveCheck unchosen = checked([&] { return checkOf(v); });
            EXPECT_EQ(unchosen.refused(), !cancelled && mCheckAsked.value_or(true))
                << mStep.toStdString()
                << ": saved without batches: " << unchosen.refusal.toStdString();
            v.lines = chosen(v.lines);
            if (!passes([&] { return checkOf(v); }))
                return false;
            mistypedBatch(v, checkOf, !keptOutBySave(kind, tranNo));
            saving.goodsMove = mGoodsMove;
            written = saved(SaleInvoice::save(mDb, v, saving, std::nullopt, &error), error);
        } else {
            std::optional<DeliveryDocument::Values> v =
                TestData::storedDelivery(mDb, tranNo, &error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return false;
            }
            cancelled = v->cancel;
            const Challan::Kind &challan = *Challan::kindOf(kind);
            const auto checkOf = [this, kind, tranNo, &challan](DeliveryDocument::Values delivery) {
                return Challan::check(challan, mDb, delivery,
                                      deliveryInputs(kind, tranNo, delivery.docNo));
            };
            const SaveCheck unchosen = checked([&] { return checkOf(*v); });
            EXPECT_EQ(unchosen.refused(), !cancelled && mCheckAsked.value_or(true))
                << mStep.toStdString()
                << ": saved without batches: " << unchosen.refusal.toStdString();
            v->lines = chosen(v->lines);
            if (!passes([&] { return checkOf(*v); }))
                return false;
            mistypedBatch(*v, checkOf, !keptOutBySave(kind, tranNo));
            saving.goodsMove = mGoodsMove;
            written = saved(Challan::save(challan, mDb, *v, saving, std::nullopt, &error), error);
        }
        if (!written)
            return false;
        const bool posted = !invoice || (!cancelled && saving.autoPost);
        EXPECT_EQ(
            count(QStringLiteral("SELECT Posted FROM Transactions WHERE TranNo = ?"), {tranNo}),
            posted ? 1 : 0)
            << mStep.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr AS A JOIN Transactions AS T "
                                       "ON T.TranNo = A.TranNo WHERE T.TranNo = ? AND "
                                       "T.Posted = 1 AND T.Cancel = 0"),
                        {tranNo}),
                  invoice && !cancelled && posted ? 1 : 0)
            << mStep.toStdString() << ": billed once";
        resaved(resave);
        forget(mAwaiting, index);
        ++mBatchesChosen;
        return true;
    }

    // ---- purchase orders converted, and the batches their goods come in typed ----
    // A purchase order of the run's items saved with its conversion, as its Convert buttons save
    // it: into a tax bill, a bill or an inward gate pass (target where given), under the
    // company's setting for the target, the first part of its goods (a lot of its own). An
    // order's lines carry no batch, so a target that brings the goods in waits for its batches
    // (awaitingBatches); one kept out of stock is written as the company posts (a gate pass
    // always posted), counting no goods. What it saved: the order and its target.
    Offered purchaseOrder(std::optional<int> target = std::nullopt)
    {
        const int kind = target.value_or(std::array{DocKind::PurchaseTaxBill, DocKind::PurchaseBill,
                                                    GatePassIn::Kind}[size_t(below(3))]);
        PurchaseOrder::Values o;
        o.docNo = nextNumber(PurchaseOrder::Kind);
        o.date = date();
        o.vendorCode = QString::number(chance(50) ? Vendor : OtherVendor);
        o.vendorName = QStringLiteral("Vendor");
        o.locationId = 1;
        o.lines = lines();
        if (!passes([&] { return PurchaseOrder::check(mDb, o, inputsFor(std::nullopt, o.docNo)); }))
            return {};
        mStep += QStringLiteral(", a purchase order converted into kind %1").arg(kind);
        const bool autoPost = chance(80);
        const bool movesStock = mSetting.moves(kind);
        QString error;
        mIntent.targetLot = newLot(true);
        const auto result = converting(
            [&](std::optional<bool> move, const QString &answered, QString *question,
                QString *failure) {
                return PurchaseOrder::save(mDb, o, context(),
                                           DocumentConversion::Request{kind, !movesStock, 1,
                                                                       autoPost, nullptr, move,
                                                                       answered, question},
                                           failure);
            },
            &error);
        if (!saved(result, error))
            return {};
        ++mSaved[PurchaseOrder::Kind];
        mConverted.emplace_back(PurchaseOrder::Kind, result->tranNo);
        mLots.at(mIntent.targetLot).offer = result->tranNo;
        madeFrom(result->tranNo, result->converted);
        if (!result->converted) {
            ADD_FAILURE() << mStep.toStdString() << ": nothing converted";
            return {};
        }
        wrote({}, result->converted->tranNo, movesStock);
        EXPECT_EQ(result->converted->awaitsBatches, movesStock) << mStep.toStdString();
        if (!movesStock) {
            EXPECT_EQ(stored(result->converted->tranNo, "Posted").toInt(),
                      kind == GatePassIn::Kind || autoPost ? 1 : 0)
                << mStep.toStdString();
        }
        return {result->tranNo, result->converted->tranNo};
    }
    // A purchase's document waiting for its batches (mAwaiting[index]) opened again and its
    // goods' batch typed, as its window does: its check refuses it without them, at the first
    // such line's batch cell (one stored cancelled, once its Cancel mark is cleared); then a new
    // batch is typed on each such line with its expiry (its quantities cut to a part of its
    // order's where share says), and it is saved uncancelled with its Post mark as loaded: posted
    // where the company posts automatically (a gate pass always), its goods in once in that batch
    // where it carries them and its vendor credited once; left unposted, counting nothing, where
    // posting is manual. Now and then (cancelFirst) it is saved cancelled first, its batch typed
    // or not: it stays unposted, counting nothing, until a later save un-cancels it, which is
    // refused where another document made from its gate pass stands (a gate pass whose batch that
    // save typed is stored as any cancelled delivery: posted, counting nothing, waiting no more).
    // Whether it was saved uncancelled.
    bool typeBatches(size_t index, std::optional<bool> cancelFirst = std::nullopt,
                     std::optional<std::pair<double, bool>> share = {},
                     std::optional<bool> autoPost = {})
    {
        const qint64 tranNo = mAwaiting[index].second;
        mStep += QStringLiteral(", batches of document %1 typed").arg(tranNo);
        QString error;
        if (mAwaiting[index].first == GatePassIn::Kind) {
            std::optional<GatePassIn::Values> v = TestData::storedDelivery(mDb, tranNo, &error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return false;
            }
            const auto checkOf = [this, tranNo](GatePassIn::Values pass) {
                GatePassIn::Inputs in;
                static_cast<DocumentInputs &>(in) = inputsFor(tranNo, pass.docNo);
                in.locationValid = true;
                in.movesStock = mSetting.moves(GatePassIn::Kind);
                return GatePassIn::check(mDb, pass, in);
            };
            const auto saveOf = [this](GatePassIn::Values pass, const SaveContext &saving,
                                       QString *failure) {
                return bool(GatePassIn::save(mDb, pass, saving, std::nullopt, failure));
            };
            return typeBatchesOf(index, *v, checkOf, saveOf, cancelFirst, share, autoPost);
        }
        std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, tranNo, &error);
        if (!v) {
            ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
            return false;
        }
        // A converted bill comes without the vendor's invoice number, which is typed too.
        v->vendorInvoiceNo = QStringLiteral("INV-%1").arg(tranNo);
        const auto checkOf = [this](const PurchaseBill::Values &bill) { return billCheck(bill); };
        const auto saveOf = [this](const PurchaseBill::Values &bill, const SaveContext &saving,
                                   QString *failure) {
            return bool(PurchaseBill::save(mDb, bill, saving, failure));
        };
        return typeBatchesOf(index, *v, checkOf, saveOf, cancelFirst, share, autoPost);
    }
    template<typename Values, typename Check, typename Save>
    bool typeBatchesOf(size_t index, Values v, const Check &checkOf, const Save &saveOf,
                       std::optional<bool> cancelFirst,
                       std::optional<std::pair<double, bool>> share, std::optional<bool> autoPost)
    {
        const int kind = mAwaiting[index].first;
        const qint64 tranNo = mAwaiting[index].second;
        const bool cancelled = v.cancel;
        EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(!cancelled))
            << mStep.toStdString();
        if (share)
            cut(v.lines, share->first, share->second);
        SaveContext saving = contextOf(kind);
        saving.autoPost = autoPost.value_or(chance(75));
        // Its check is told how the company posts, as the save is.
        mAutoPost = saving.autoPost;
        const auto posting = qScopeGuard([this] { mAutoPost = true; });
        // Without its batches, the check refuses the first line that brings its item in without
        // one; a cancelled save earlier may have typed them all. An un-cancel refused for goods
        // counted already, or as a second bill, is refused before its batches are weighed; one
        // answered to keep its goods out of stock weighs no batch.
        const bool billed = cancelled && billedRefusal(tranNo);
        const Resave resave = resaving(tranNo, false, cancelled);
        {
            Values shown = v;
            shown.cancel = false;
            const SaveCheck unchosen = checked([&] { return checkOf(shown); });
            int row = 0;
            while (
                row < shown.lines.size()
                && (shown.lines[row].isBlank() || !shown.lines[row].batchNo.toString().isEmpty()))
                ++row;
            const QString missing = row == shown.lines.size()
                                        ? QString()
                                        : TradingChecks::intakeBatchMessage(
                                            row + 1, shown.lines[row].itemCode.toString(),
                                            shown.lines[row].itemName.toString());
            if (billed) {
                EXPECT_TRUE(unchosen.refused()) << mStep.toStdString();
            } else if (unchosen.refused() && unchosen.refusal != missing) {
                EXPECT_TRUE(cancelled && goodsRefusal(tranNo, unchosen.refusal))
                    << mStep.toStdString() << ": " << unchosen.refusal.toStdString();
            } else if (missing.isEmpty() || mCheckAsked == false) {
                EXPECT_FALSE(unchosen.refused())
                    << mStep.toStdString() << ": " << unchosen.refusal.toStdString();
            } else {
                EXPECT_EQ(unchosen.refusal, missing)
                    << mStep.toStdString() << ": saved without batches";
                EXPECT_EQ(unchosen.focusLine, row) << mStep.toStdString();
                EXPECT_EQ(unchosen.focusField, QStringLiteral("BatchNo")) << mStep.toStdString();
            }
        }
        const QString batch = QStringLiteral("N%1").arg(tranNo);
        const auto typed = [&batch](Values shown) {
            for (TradingLine &line : shown.lines) {
                if (!line.isBlank() && line.batchNo.toString().isEmpty()) {
                    line.batchNo = batch;
                    line.expiry = QStringLiteral("2032-03-31");
                }
            }
            return shown;
        };
        QString error;
        const auto counted = [&](const char *what) {
            EXPECT_EQ(stored(tranNo, "Posted").toInt(), 0) << mStep.toStdString() << ": " << what;
            EXPECT_DOUBLE_EQ(countedStock(tranNo, "StockIn"), 0) << mStep.toStdString();
            EXPECT_EQ(countedOpenItems(tranNo, "AgingCr"), 0) << mStep.toStdString();
        };
        if (!cancelled && cancelFirst.value_or(chance(30))) {
            const bool typedFirst = chance(50);
            Values first = typedFirst ? typed(v) : v;
            first.cancel = true;
            const SaveCheck check = checked([&] { return checkOf(first); });
            EXPECT_FALSE(check.refused())
                << mStep.toStdString() << ": " << check.refusal.toStdString();
            if (check.refused())
                return false;
            saving.goodsMove = mGoodsMove;
            const bool written = saveOf(first, saving, &error);
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
            if (!written)
                return false;
            mTypedBatches << batch;
            wrote({tranNo});
            toldAfterSave(tranNo, resave.carriers);
            EXPECT_EQ(stored(tranNo, "Cancel").toInt(), 1) << mStep.toStdString();
            // A gate pass whose batch the cancelled save typed waits no more: it is stored as
            // any cancelled delivery, posted and counting nothing, and un-cancelled as one.
            if (kind == GatePassIn::Kind && typedFirst) {
                EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1) << mStep.toStdString();
                EXPECT_DOUBLE_EQ(countedStock(tranNo, "StockIn"), 0) << mStep.toStdString();
                EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(false))
                    << mStep.toStdString();
                forget(mAwaiting, index);
                return false;
            }
            counted("saved cancelled, it waits");
            return false;
        }
        v = typed(v);
        v.cancel = false;
        // Un-cancelled, a bill made from a gate pass that another standing document was made from
        // since (the pass is billed once), or a document whose goods another counts now, is
        // refused by its check.
        const SaveCheck check = checked([&] { return checkOf(v); });
        if (check.refused()) {
            EXPECT_TRUE(cancelled) << mStep.toStdString() << ": " << check.refusal.toStdString();
            uncancelRefused(tranNo, billed, check.refusal);
            counted("refused, it still waits");
            forget(mAwaiting, index);
            return false;
        }
        EXPECT_FALSE(billed) << mStep.toStdString() << ": billed twice";
        EXPECT_FALSE(check.question) << mStep.toStdString();
        saving.goodsMove = mGoodsMove;
        const bool written = saveOf(v, saving, &error);
        EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
        if (!written)
            return false;
        resaved(resave);
        if (cancelled && wasAsked(Question::OfferGoods, tranNo))
            ++mOfferAsked;
        if (cancelled)
            afterMove(tranNo, Uncancelled);
        mTypedBatches << batch;
        const bool posted = kind == GatePassIn::Kind || saving.autoPost;
        // Its goods come in where it carries them.
        const bool in = carries(tranNo);
        double brought = 0;
        for (const TradingLine &line : std::as_const(v.lines))
            if (!line.isBlank())
                brought += line.amounts.quantity.value_or(0) + line.amounts.bonus.value_or(0);
        EXPECT_EQ(stored(tranNo, "Cancel").toInt(), 0) << mStep.toStdString();
        EXPECT_EQ(stored(tranNo, "Posted").toInt(), posted ? 1 : 0) << mStep.toStdString();
        EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(false))
            << mStep.toStdString();
        EXPECT_NEAR(countedStock(tranNo, "StockIn"), posted && in ? brought : 0, 1e-6)
            << mStep.toStdString() << ": its goods in once";
        EXPECT_NEAR(mDb.scalar(QStringLiteral("SELECT TOTAL(S.StockIn) FROM StockFlow AS S JOIN "
                                              "Transactions AS T ON T.TranNo = S.TranNo WHERE "
                                              "S.BatchNo = ? AND T.Posted = 1 AND T.Cancel = 0 "
                                              "AND T.InvLedger = 0"),
                               {batch})
                        .toDouble(),
                    posted && in ? brought : 0, 1e-6)
            << mStep.toStdString() << ": in batch " << batch.toStdString();
        EXPECT_EQ(countedOpenItems(tranNo, "AgingCr"), posted && kind != GatePassIn::Kind ? 1 : 0)
            << mStep.toStdString() << ": its vendor credited once";
        blankBatchRefused();
        forget(mAwaiting, index);
        if (posted) {
            ++mIntakesFinished[kind];
            if (cancelled)
                ++mFinishedAfterCancel;
        }
        return true;
    }

    // ---- the setting moved under standing documents ----
    // Whether tranNo is a goods document of a chain (made from another or converted into one)
    // whose stored mark the present setting would not write, first saved under another setting.
    bool markedBeforeAMove(qint64 tranNo) const
    {
        if (!onFile(tranNo))
            return false;
        const int kind = kindOf(tranNo);
        const auto under = mMarkedUnder.find(tranNo);
        if (!isGoods(kind) || (stored(tranNo, "InvLedger").toInt() != 0) == mSetting.keptOut(kind)
            || under == mMarkedUnder.end() || under->second == mSettingCode)
            return false;
        const qint64 chain = chainOf(tranNo);
        return std::ranges::count_if(
                   mKindOf, [&](const auto &other) { return chainOf(other.first) == chain; })
               > 1;
    }
    void afterMove(qint64 tranNo, Action action)
    {
        if (markedBeforeAMove(tranNo))
            ++mAfterMove[{isPurchaseGoods(kindOf(tranNo)), action}];
    }
    // Whether two settings send the side's goods in or out under the same kinds.
    static bool sameOnSide(bool purchase, const StockMovementFlags &one,
                           const StockMovementFlags &other)
    {
        return movingKind(purchase, one) == movingKind(purchase, other);
    }
    // Whether an un-cancel of tranNo stands: not a second bill or delivery by the run's record,
    // and its goods not carried by another standing document of its group where it carried them.
    bool mayStandAgain(qint64 tranNo) const
    {
        const int lot = lotIdOf(tranNo);
        return !billedRefusal(tranNo)
               && !(mCarried.contains(tranNo) && lot && standsCarried(mLots.at(lot), tranNo)
                    && groupOf(kindOf(mLots.at(lot).carrier)) == groupOf(kindOf(tranNo)));
    }
    // A chain of the side typed where its first document counts the goods (an invoice delivered
    // under a challan where invoices take them out; an inward gate pass converted into a bill
    // where passes bring them in), the setting moved on that side to the other document's kind,
    // and the first document edited, cancelled, cancelled and un-cancelled, or converted again
    // (action: an invoice delivered under a gate pass; a pass converted into a new bill, the first
    // bill cancelled): it keeps the mark of its first save, which no save would write now. Each
    // step is one the program takes whatever the draw, so that every action is reached at every
    // seed.
    void actAfterAMove(bool purchase, Action action)
    {
        using Target = SaleConversion::Target;
        const int first = purchase ? DocKind::InwardGatePass : DocKind::SalesTaxInvoice;
        steerTo(first);
        qint64 tranNo = 0;
        qint64 made = 0;
        if (purchase) {
            const Offered offered =
                offer(false, Asked{.source = 2, .target = Target::SalesTaxInvoice});
            tranNo = offered.source;
            made = offered.made;
        } else {
            SaleInvoice::Values v = invoice(first, nextNumber(first), Customer, 1 + below(9), 10);
            tranNo = saveInvoice(v, true, 0, Target::DeliveryChallan, Resave()).value_or(0);
            for (const auto &[target, source] : mMadeFrom)
                if (tranNo && source == tranNo)
                    made = target;
        }
        if (!tranNo || !made)
            return;
        checkInvariants();
        steerTo(purchase ? DocKind::PurchaseTaxBill : DocKind::DeliveryChallan);
        const int kind = kindOf(tranNo);
        switch (action) {
        case Edited: editDocument(kind, tranNo); break;
        case Cancelled: toggleCancel(kind, tranNo, Drop::Undone); break;
        case Uncancelled:
            if (toggleCancel(kind, tranNo, Drop::Undone)) {
                checkInvariants();
                toggleCancel(kind, tranNo);
            }
            break;
        default:
            if (!purchase) {
                deliverAgain(tranNo, Target::OutwardGatePass);
            } else if (toggleCancel(kindOf(made), made, Drop::Undone)) {
                checkInvariants();
                convertDelivery(kind, tranNo, false);
            }
            break;
        }
    }
    // The side's offers no plan works on, with the parts (lots) whose goods are out under a
    // standing document of theirs, and the group of that document.
    std::vector<std::pair<qint64, std::vector<std::pair<int, int>>>> offersOf(bool purchase) const
    {
        std::vector<std::pair<qint64, std::vector<std::pair<int, int>>>> found;
        const std::set<int> open = openLots();
        for (const auto &[kind, tranNo] : mConverted) {
            if (!isOffer(kind) || (kind == PurchaseOrder::Kind) != purchase || !onFile(tranNo)
                || reserved(tranNo))
                continue;
            std::vector<std::pair<int, int>> parts;
            for (const auto &[id, lot] : mLots)
                if (lot.offer == tranNo && !open.contains(id) && standsCarried(lot)
                    && madeFromChain(lot.carrier).contains(tranNo))
                    parts.emplace_back(id, groupOf(kindOf(lot.carrier)));
            found.emplace_back(tranNo, parts);
        }
        return found;
    }
    // The kind an offer's conversion makes that counts its goods under the setting: an invoice or
    // a challan, a bill or an inward gate pass; none where gate passes take goods out.
    static std::optional<int> offerTarget(bool purchase, const StockMovementFlags &setting)
    {
        for (const int kind :
             purchase ? std::vector<int>{DocKind::PurchaseTaxBill, DocKind::InwardGatePass}
                      : std::vector<int>{DocKind::SalesTaxInvoice, DocKind::DeliveryChallan})
            if (setting.moves(kind))
                return kind;
        return std::nullopt;
    }
    // A part of an offer whose goods one kind carries out, converted again after the setting
    // moved to another into the kind that moves goods now, to bill or carry that part's goods:
    // written kept out of stock. Or what it takes set up: the setting moved, or an offer
    // converted into a kind that moves its goods.
    void offerAfterAMove(bool purchase)
    {
        const std::optional<int> target = offerTarget(purchase, mSetting);
        bool carried = false;
        for (const auto &[offer, parts] : offersOf(purchase))
            for (const auto &[lot, group] : parts) {
                carried = true;
                if (target && groupOf(*target) != group) {
                    offerAgain(offer, *target, lot);
                    return;
                }
            }
        if (carried)
            return moveSetting([&](const StockMovementFlags &setting) {
                const std::optional<int> other = offerTarget(purchase, setting);
                return other && (!target || groupOf(*other) != groupOf(*target));
            });
        steerSetting([purchase](const StockMovementFlags &setting) {
            return offerTarget(purchase, setting).has_value();
        });
        const int kind = *offerTarget(purchase, mSetting);
        if (purchase) {
            purchaseOrder(kind);
            return;
        }
        offer(false, Asked{.source = below(2), .target = *SaleConversion::targetOfKind(kind)});
    }
    // A document carrying an offer's part cancelled (the part undone), the setting moved to
    // another kind, the offer converted again into it (a further part), and the document
    // un-cancelled: asked whether its goods are other goods than the further part's.
    void offerRivalled()
    {
        const bool purchase = chance(50);
        std::vector<std::pair<int, qint64>> cancelled, counting;
        const std::set<int> open = openLots();
        for (const auto &[id, lot] : mLots) {
            if (!lot.offer || open.contains(id) || lot.purchase != purchase || !lot.carrier
                || !onFile(lot.carrier) || !onFile(*lot.offer) || reserved(*lot.offer)
                || awaitingAt(lot.carrier))
                continue;
            const int kind = kindOf(lot.carrier);
            if (!standing(lot.carrier)) {
                if (mayStandAgain(lot.carrier))
                    cancelled.emplace_back(kind, lot.carrier);
            } else if (lot.out) {
                counting.emplace_back(kind, lot.carrier);
            }
        }
        if (!cancelled.empty() && chance(60)) {
            const auto [kind, tranNo] = pick(cancelled);
            toggleCancel(kind, tranNo);
            return;
        }
        if (counting.empty())
            return offerAfterAMove(purchase);
        const auto [kind, tranNo] = pick(counting);
        const qint64 offer = *lotOf(tranNo)->offer;
        if (!toggleCancel(kind, tranNo, Drop::Undone))
            return;
        checkInvariants();
        const int group = groupOf(kind);
        steerSetting([&](const StockMovementFlags &setting) {
            const std::optional<int> target = offerTarget(purchase, setting);
            return target && groupOf(*target) != group;
        });
        const std::optional<int> target = offerTarget(purchase, mSetting);
        if (!target || groupOf(*target) == group)
            return;
        checkInvariants();
        if (!offerAgain(offer, *target, 0) || !mayStandAgain(tranNo))
            return;
        checkInvariants();
        toggleCancel(kind, tranNo);
    }

    // What the run saw of each stored document after the last write: its kind, whether it stood
    // (not cancelled), stood posted, and was kept out of stock.
    struct Seen
    {
        int kind = 0;
        bool standing = false;
        bool posted = false;
        bool keptOut = false;
    };
    std::map<qint64, Seen> mSeen;
    // Documents whose answer about their goods stands -> the question it answered.
    std::map<qint64, Question> mStandingAnswers;
    std::set<qint64> mEndedNow; // documents whose answer a write of this step ended
    bool mWriterAlone = false; // the next write goes through the writer alone, which weighs nothing
    std::map<qint64, Seen> seenNow() const
    {
        std::map<qint64, Seen> seen;
        QSqlQuery query = mDb.query(QStringLiteral("SELECT TranNo, TranType, Cancel, Posted, "
                                                   "InvLedger FROM Transactions"),
                                    {});
        while (query.next())
            seen[query.value(0).toLongLong()] = {
                query.value(1).toInt(), query.value(2).toInt() == 0, query.value(3).toInt() != 0,
                query.value(4).toInt() != 0};
        return seen;
    }
    // After a write (before the next save, after a delete): where it changed which document
    // counts a chain's goods (a document whose mark counts them stopped counting, by a cancel or
    // an un-post, or was deleted standing; one whose mark counts made to count, un-cancelled,
    // posted or finished; a conversion's target made counting), the answers given about those
    // goods by the other standing documents of its chain that carry them, as the run made the
    // chain, no longer hold: they end (an answer about an offer's other goods is about the
    // offer's parts, not about which document of the chain counts).
    void observeWrite()
    {
        std::map<qint64, Seen> now = seenNow();
        std::vector<qint64> changed;
        for (const auto &[tranNo, was] : mSeen) {
            if (!isGoods(was.kind) || mWriterAlone)
                continue;
            const auto found = now.find(tranNo);
            if (found == now.end()) {
                if (was.standing && !was.keptOut)
                    changed.push_back(tranNo);
                continue;
            }
            // A document kept out that counts after the write was answered that its goods go
            // with it: it counts them now.
            const Seen &is = found->second;
            const bool stops =
                !was.keptOut && was.standing && was.posted && !(is.standing && is.posted);
            const bool starts = !is.keptOut && is.standing
                                && (was.keptOut || !was.standing || (!was.posted && is.posted));
            if (stops || starts)
                changed.push_back(tranNo);
        }
        for (const auto &[tranNo, is] : now)
            if (!mSeen.contains(tranNo) && isGoods(is.kind) && !is.keptOut
                && mMadeFrom.contains(tranNo))
                changed.push_back(tranNo);
        mWriterAlone = false;
        for (const qint64 counter : changed)
            std::erase_if(mStandingAnswers, [&](const auto &answer) {
                const auto [other, question] = answer;
                const auto its = now.find(other);
                if (other == counter || question == Question::OfferGoods || its == now.end()
                    || !its->second.standing || chainOf(other) != chainOf(counter)
                    || !sameGoods(other, counter))
                    return false;
                mEndedNow.insert(other);
                mStep += QStringLiteral(", the answer about %1 ended").arg(other);
                return true;
            });
        mSeen = std::move(now);
    }

    // No save changes a stored document's stock mark but by an answer: each document on file
    // keeps the mark its first save wrote unless the operator was asked about its goods in the
    // step and the save written with the answer (its mark is the answer: Yes, it moves them, and
    // the setting of the answer is kept), or it stands again beside the delivery of its chain that
    // carries its goods since it stopped (kept out: the links tell); a deleted document drops out.
    void marksKept()
    {
        observeWrite();
        std::map<qint64, int> marks;
        QSqlQuery query =
            mDb.query(QStringLiteral("SELECT T.TranNo, T.InvLedger, T.TranType, M.Answered "
                                     "FROM Transactions AS T LEFT JOIN StockMarks AS M "
                                     "ON M.TranNo = T.TranNo"),
                      {});
        while (query.next()) {
            const qint64 tranNo = query.value(0).toLongLong();
            const int mark = query.value(1).toInt();
            const int kind = query.value(2).toInt();
            const QVariant answered = query.value(3);
            marks[tranNo] = mark;
            const auto first = mMarks.find(tranNo);
            const auto given = mAnsweredNow.find(tranNo);
            if (given != mAnsweredNow.end()) {
                EXPECT_EQ(mark, given->second ? 0 : 1)
                    << mStep.toStdString() << ": document " << tranNo << " answered";
                EXPECT_EQ(answered.isNull(), !mStandingAnswers.contains(tranNo))
                    << mStep.toStdString() << ": the answer about " << tranNo
                    << (mStandingAnswers.contains(tranNo) ? " not kept"
                                                          : " kept, the counter changed since");
            } else if (first != mMarks.end()) {
                EXPECT_EQ(mark, mLinkedNow.contains(tranNo) ? 1 : first->second)
                    << mStep.toStdString() << ": the stock mark of document " << tranNo
                    << " of kind " << kind
                    << (mLinkedNow.contains(tranNo)
                            ? " not kept out, made to count beside the delivery that counts its "
                              "goods since"
                            : " changed");
                // An answer ends where a step changed which document of its chain counts the
                // goods; else it stays as it was.
                const auto before = mAnsweredUnder.find(tranNo);
                const bool ended = mEndedNow.contains(tranNo);
                EXPECT_EQ(answered.toString(), ended || before == mAnsweredUnder.end()
                                                   ? QString()
                                                   : before->second.toString())
                    << mStep.toStdString() << ": the answer about " << tranNo
                    << (ended ? " kept, though the document that counts its goods changed"
                              : " changed, none given");
            }
            if (first == mMarks.end())
                mMarkedUnder.try_emplace(tranNo, mSettingCode);
            mAnsweredUnder[tranNo] = answered;
        }
        // A deleted document's number may come again with another document.
        std::erase_if(mMarkedUnder, [&](const auto &kept) { return !marks.contains(kept.first); });
        std::erase_if(mAnswerSetting,
                      [&](const auto &kept) { return !marks.contains(kept.first); });
        std::erase_if(mStopped, [&](qint64 tranNo) { return !marks.contains(tranNo); });
        std::erase_if(mOlderFileDocuments, [&](qint64 tranNo) { return !marks.contains(tranNo); });
        mMarks = std::move(marks);
        std::erase_if(mStandingAnswers,
                      [&](const auto &kept) { return !mMarks.contains(kept.first); });
        mAnsweredNow.clear();
        mLinkedNow.clear();
        mEndedNow.clear();
    }

    // ---- the operator's corrections and cases, step by step ----
    // The stored document cancelled (drop: how its goods go where it carries them) or
    // un-cancelled as its window saves it: a typed invoice or bill of the run's with its values
    // as kept, else as toggleCancel does; plan: the plan it is a step of. Whether it stands (is
    // cancelled) as asked.
    bool setCancel(qint64 tranNo, bool cancel, std::optional<Drop> drop = {}, int plan = 0)
    {
        if (!onFile(tranNo))
            return false;
        if (standing(tranNo) == !cancel)
            return true;
        if (!cancel)
            renumberBeside(tranNo);
        const auto resave = [&] {
            Resave made = resaving(tranNo, cancel, !cancel);
            if (cancel && drop)
                made.drop = *drop;
            made.plan = plan;
            return made;
        };
        for (size_t i = 0; i < mInvoices.size(); ++i)
            if (*mInvoices[i].tranNo == tranNo) {
                SaleInvoice::Values v = mInvoices[i];
                v.cancel = cancel;
                saveInvoice(v, false, i, std::nullopt, resave());
                return standing(tranNo) == !cancel;
            }
        for (size_t i = 0; i < mBills.size(); ++i)
            if (*mBills[i].tranNo == tranNo) {
                PurchaseBill::Values v = mBills[i];
                v.cancel = cancel;
                saveBill(v, false, i, resave());
                return standing(tranNo) == !cancel;
            }
        toggleCancel(kindOf(tranNo), tranNo, drop, plan);
        return standing(tranNo) == !cancel;
    }
    // A cancelled invoice to stand again beside one of the other invoice kind a conversion
    // numbered as it while it was cancelled (of its day and customer: the two would join into one
    // open item, which the check refuses): given a new number first, as the refusal advises.
    void renumberBeside(qint64 tranNo)
    {
        const int kind = kindOf(tranNo);
        if (kind != DocKind::SalesTaxInvoice && kind != DocKind::SaleInvoice)
            return;
        const int other =
            kind == DocKind::SalesTaxInvoice ? DocKind::SaleInvoice : DocKind::SalesTaxInvoice;
        if (count(QStringLiteral("SELECT COUNT(*) FROM Transactions T JOIN Transactions U ON "
                                 "U.DocNo = T.DocNo AND U.TranDate = T.TranDate AND U.PartyCode2 = "
                                 "T.PartyCode2 AND U.CompanyID = T.CompanyID AND U.FYID = T.FYID "
                                 "WHERE T.TranNo = ? AND U.TranType = ? AND U.Cancel = 0"),
                  {tranNo, other})
            == 0)
            return;
        const qint64 number = nextNumber(kind);
        QString error;
        const std::optional<bool> written = saveBilledAgain(
            kind, tranNo, [number](PartyDocumentValues &v) { v.docNo = number; }, &error);
        EXPECT_TRUE(written && *written) << mStep.toStdString() << ": " << error.toStdString();
        for (SaleInvoice::Values &v : mInvoices)
            if (v.tranNo == tranNo)
                v.docNo = number;
        mStep += QStringLiteral(", document %1 numbered %2").arg(tranNo).arg(number);
    }
    // A typed invoice or bill of the run's posted or un-posted as its window saves it (drop: how
    // its goods go where an un-post stops it carrying them; plan: the plan it is a step of).
    // Whether it stands posted (unposted) as asked.
    bool setPosted(qint64 tranNo, bool posted, std::optional<Drop> drop = {}, int plan = 0)
    {
        if (!onFile(tranNo) || !standing(tranNo))
            return false;
        if (live(tranNo) == posted)
            return true;
        Resave resave = resaving(tranNo, !posted, posted);
        if (!posted && drop)
            resave.drop = *drop;
        resave.plan = plan;
        for (size_t i = 0; i < mInvoices.size(); ++i)
            if (*mInvoices[i].tranNo == tranNo) {
                SaleInvoice::Values v = mInvoices[i];
                v.posted = posted;
                saveInvoice(v, false, i, std::nullopt, resave);
            }
        bool typed = false;
        for (size_t i = 0; i < mBills.size(); ++i)
            if (*mBills[i].tranNo == tranNo) {
                PurchaseBill::Values v = mBills[i];
                v.posted = posted;
                saveBill(v, false, i, resave);
                typed = true;
            }
        typed = typed || std::ranges::any_of(mInvoices, [tranNo](const SaleInvoice::Values &v) {
                    return v.tranNo == tranNo;
                });
        // One a conversion made, loaded again as its window loads it, its Post box changed.
        if (!typed && isBill(kindOf(tranNo))) {
            QString error;
            const std::optional<bool> written = saveBilledAgain(
                kindOf(tranNo), tranNo,
                [posted](PartyDocumentValues &v) {
                    static_cast<TradingValues &>(v).posted = posted;
                },
                &error);
            if (!written)
                return false;
            EXPECT_TRUE(*written) << mStep.toStdString() << ": " << error.toStdString();
            if (!*written)
                return false;
            resaved(resave);
            ++mConvertedPosted[posted];
        }
        return live(tranNo) == posted;
    }
    std::map<bool, int> mConvertedPosted; // documents a conversion made, posted and un-posted

    // Documents as a file of an older version has them: no row of what the program keeps with a
    // document (StockMarks), which that version never wrote. Of a sale's or a purchase's goods
    // documents no answer or further goods was kept for, whose mark is the one the setting of
    // their first save gave their kind (nothing an older version could not have saved); given
    // none, up to three at random that no plan works on. The program reads them as they were
    // written.
    void olderFile(std::vector<qint64> documents = {})
    {
        if (documents.empty()) {
            std::vector<qint64> free;
            for (const auto &[tranNo, kind] : mKindSeen)
                if (isGoods(kind) && onFile(tranNo) && !reserved(tranNo))
                    free.push_back(tranNo);
            for (int i = 0; i < 3 && !free.empty(); ++i)
                documents.push_back(pick(free));
        }
        for (const qint64 tranNo : documents) {
            // An older version wrote the mark its setting gave the kind, nothing else.
            if (!onFile(tranNo)
                || (stored(tranNo, "InvLedger").toInt() != 0)
                       != StockMovementFlags::fromStored(firstSetting(tranNo))
                              .keptOut(kindOf(tranNo)))
                continue;
            if (count(QStringLiteral("SELECT COUNT(*) FROM StockMarks WHERE TranNo = ? AND "
                                     "Answered IS NULL AND IFNULL(FurtherGoods, 0) = 0 AND "
                                     "ReturnKeptOut IS NULL"),
                      {tranNo})
                == 0)
                continue;
            QString error;
            ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM StockMarks WHERE TranNo = ?"),
                                 {tranNo}, &error))
                << error.toStdString();
            mAnsweredUnder.erase(tranNo);
            mStandingAnswers.erase(tranNo);
            mStep += QStringLiteral(", document %1 as an older file has it").arg(tranNo);
            mOlderFileDocuments.insert(tranNo);
            ++mOlderFile;
        }
    }
    // The stored document deleted through its entry, its goods going as drop says; plan: the
    // plan it is a step of. Whether it was deleted.
    bool deleteDocument(qint64 tranNo, Drop drop, int plan = 0)
    {
        QString refusal;
        QString error;
        for (size_t i = 0; i < mInvoices.size(); ++i)
            if (*mInvoices[i].tranNo == tranNo) {
                mStep += QStringLiteral(", document %1 deleted").arg(tranNo);
                const std::optional<StockMark::Carriers> carriers = carriersBefore(tranNo);
                if (!SaleInvoice::remove(mDb, tranNo, &refusal, &error))
                    return false;
                forget(mInvoices, i);
                dropped(tranNo, drop, plan);
                if (carriers)
                    told(tranNo, *carriers, StockMark::Stop::Delete);
                return true;
            }
        for (size_t i = 0; i < mBills.size(); ++i)
            if (*mBills[i].tranNo == tranNo) {
                mStep += QStringLiteral(", document %1 deleted").arg(tranNo);
                const std::optional<StockMark::Carriers> carriers = carriersBefore(tranNo);
                if (!PurchaseBill::remove(mDb, tranNo, &refusal, &error))
                    return false;
                forget(mBills, i);
                dropped(tranNo, drop, plan);
                if (carriers)
                    told(tranNo, *carriers, StockMark::Stop::Delete);
                return true;
            }
        for (size_t i = 0; i < mConverted.size(); ++i)
            if (mConverted[i].second == tranNo)
                return removeAt(i, drop, plan);
        return false;
    }
    // A step of a plan bringing a document cancelled by mistake back: un-cancelled, it stands
    // again as it stood; refused, another document of the kind that moves goods now is to carry
    // them.
    bool standAgain(qint64 tranNo, int lot)
    {
        if (!mLots.at(lot).heldOut)
            return true;
        if (onFile(tranNo) && setCancel(tranNo, false) && !mLots.at(lot).heldOut)
            return true;
        if (!onFile(tranNo) || chance(20)) {
            mLots.at(lot).carrier = 0;
            for (auto &[id, plan] : mPlans)
                if (plan.lots.contains(lot))
                    plan.steps.push_back([this, lot](Plan &) { return recount(lot); });
            return true;
        }
        return false;
    }
    // A step of a plan bringing goods held out back into the count. Where the program told of
    // them, as it told (followNotice). Else as the operator stopped them: billed (delivered,
    // received) again under a document of the kind whose document he stopped, the setting steered
    // where that kind moves goods: a standing document of their lot of that kind saved again
    // (asked whether its goods move with it: Yes), a delivery now and then with its conversion
    // into an invoice or a bill (billed again); else a document of that kind typed for them. The
    // document saved again is one whose lines are those goods (not an offer's invoice typed for
    // more, say). A document of another kind saved or typed to count them is only what a notice
    // says: the operator does not guess which document the program keeps out for them.
    bool recount(int lotId)
    {
        GoodsTruth::Lot &lot = mLots.at(lotId);
        if (!lot.heldOut && countedRight(lotId))
            return true;
        if (mToldOf.contains(lotId))
            return followNotice(lotId);
        const auto dropped = mDroppedKind.find(lotId);
        const int kind = dropped != mDroppedKind.end() && isGoods(dropped->second)
                             ? dropped->second
                             : movingKind(lot.purchase, mSetting);
        steerTo(kind);
        if (!mSetting.moves(kind))
            return false;
        const int moving = movingKind(lot.purchase, mSetting);
        std::vector<qint64> same;
        for (const qint64 tranNo : lot.documents)
            if (onFile(tranNo) && standing(tranNo) && groupOf(kindOf(tranNo)) == groupOf(moving)
                && !awaitingAt(tranNo) && (live(tranNo) || isDelivery(kindOf(tranNo)))
                && GoodsTruth::describe(rowsOfDocument(tranNo)) == GoodsTruth::describe(lot.goods))
                same.push_back(tranNo);
        if (!same.empty() && chance(75)) {
            const qint64 tranNo = pick(same);
            mIntent.ships.insert(tranNo);
            const int its = kindOf(tranNo);
            if (its != GatePassIn::Kind && isDelivery(its) && !billedBy(tranNo)
                && billsOfItsGoods(tranNo).empty() && standingOf(madeThrough(tranNo)).isEmpty()
                && chance(50))
                convertDelivery(its, tranNo, false, SaleConversion::Target::SalesTaxInvoice);
            else
                editDocument(its, tranNo);
            return !mLots.at(lotId).heldOut;
        }
        return typeFor(lotId) != 0;
    }
    // A step of a plan bringing goods the program told of back into the count, as the notice
    // said, under the setting it was told under: each document it names saved again where
    // "saving ... asks" (asked whether the goods went with it: Yes), one a step; where it
    // says a document of the kind that moves goods now, made from one it names or typed for the
    // goods, takes them out, a delivery it names converted into that kind, else one typed. Done
    // as told, the goods must be counted as they went: where they are not, the notice left them
    // counted by none.
    bool followNotice(int lotId)
    {
        GoodsTruth::Lot &lot = mLots.at(lotId);
        const QString notice = mToldOf.at(lotId);
        const int under = mToldUnder.at(lotId);
        steerSetting([under](const StockMovementFlags &setting) {
            return setting == StockMovementFlags::fromStored(under);
        });
        // Another document is to carry them now: the one held out is not to stand again.
        if (lot.carrier && !live(lot.carrier))
            lot.carrier = 0;
        std::vector<qint64> named;
        const qsizetype said = notice.indexOf(QStringLiteral(": "));
        for (const GoodsTruth::Named &name : GoodsTruth::namesIn(notice.mid(said))) {
            const qint64 tranNo = tranNoOf(name);
            if (standing(tranNo) && lotIdOf(tranNo) == lotId
                && std::ranges::find(named, tranNo) == named.end())
                named.push_back(tranNo);
        }
        std::set<qint64> &followed = mFollowed[notice];
        const bool asks = notice.contains(QStringLiteral("saving it asks"))
                          || notice.contains(QStringLiteral("saving each of them asks"));
        const bool typed = notice.contains(QStringLiteral(", or typed for them"))
                           || notice.contains(QStringLiteral(", or typed for their goods"));
        mStep += QStringLiteral(", lot %1 brought back as told").arg(lotId);
        for (const qint64 tranNo : named) {
            if (followed.contains(tranNo))
                continue;
            followed.insert(tranNo);
            const int kind = kindOf(tranNo);
            if (asks) {
                mIntent.ships.insert(tranNo);
                // An invoice or a bill left unposted is saved posted, as its goods went.
                if (isBill(kind) && !live(tranNo))
                    setPosted(tranNo, true);
                else
                    editDocument(kind, tranNo);
            } else if (typed) {
                const int moving = movingKind(lot.purchase, mSetting);
                using Target = SaleConversion::Target;
                if (kind == DocKind::DeliveryChallan && moving == DocKind::OutwardGatePass
                    && standingOf(madeThrough(tranNo)).isEmpty())
                    convertDelivery(kind, tranNo, false, Target::OutwardGatePass);
                else if (isBill(kind) && !lot.purchase && moving != 0 && !isBill(moving))
                    deliverAgain(tranNo, moving == DocKind::DeliveryChallan
                                             ? Target::DeliveryChallan
                                             : Target::OutwardGatePass);
            }
            return countedRight(lotId) && !mLots.at(lotId).heldOut;
        }
        if (typed && !countedRight(lotId) && mLots.at(lotId).heldOut
            && followed.insert(-lotId).second)
            typeFor(lotId);
        EXPECT_TRUE(countedRight(lotId) && !mLots.at(lotId).heldOut)
            << mStep.toStdString() << ": the notice followed, its goods are not counted as they "
            << "went: " << notice.toStdString() << "; " << story(mLots.at(lotId));
        return true;
    }
    // Goods the program told of, counted by none or in part, that the operator did not hold out
    // himself: a plan of his brings them back as the notice said.
    void followTold(int lotId)
    {
        mLots.at(lotId).heldOut = true;
        const int id = openPlan(QStringLiteral("told"));
        mPlans.at(id).lots.insert(lotId);
        mPlans.at(id).steps.push_back([this, lotId](Plan &) { return recount(lotId); });
    }
    // A document of the kind that moves goods now typed for a lot's goods held out: their items,
    // batches and quantities at their location. It carries them. Its key, 0 where none was saved.
    qint64 typeFor(int lotId) { return typeFor(lotId, mLots.at(lotId).goods); }
    qint64 typeFor(int lotId, const GoodsTruth::Stock &goods)
    {
        GoodsTruth::Lot &lot = mLots.at(lotId);
        const int kind = movingKind(lot.purchase, mSetting);
        if (kind == 0 || goods.empty())
            return 0;
        mStep += QStringLiteral(", kind %1 typed for lot %2").arg(kind).arg(lotId);
        QList<TradingLine> typed;
        const int location = goods.begin()->first.location;
        for (const auto &[place, quantity] : goods) {
            EXPECT_EQ(place.location, location) << mStep.toStdString() << ": " << story(lot);
            TradingLine line = item(place.item, std::abs(quantity), 10);
            line.batchNo = place.batch;
            line.expiry = expiryOf(place.batch);
            typed << line;
        }
        typed << TradingLine();
        QString error;
        qint64 tranNo = 0;
        if (kind == DocKind::SalesTaxInvoice) {
            SaleInvoice::Values v = invoice(kind, nextNumber(kind), Customer, 1, 1);
            v.date = date();
            v.lines = typed;
            v.locationId = location;
            if (!passes([&] { return saleCheck(v); }))
                return 0;
            const auto saved = SaleInvoice::save(mDb, v, contextOf(kind), std::nullopt, &error);
            EXPECT_TRUE(saved) << mStep.toStdString() << ": " << error.toStdString();
            if (!saved)
                return 0;
            tranNo = v.tranNo.value_or(saved->tranNo);
            v.tranNo = tranNo;
            keyLines(v.lines, tranNo);
            mInvoices.push_back(v);
        } else if (kind == DocKind::PurchaseTaxBill) {
            PurchaseBill::Values v = bill(kind, nextNumber(kind), Vendor,
                                          QStringLiteral("VT-%1").arg(nextNumber(kind)), 1, 1);
            v.date = date();
            v.lines = typed;
            v.locationId = location;
            if (!passes([&] { return billCheck(v); }))
                return 0;
            const auto saved = PurchaseBill::save(mDb, v, contextOf(kind), &error);
            EXPECT_TRUE(saved) << mStep.toStdString() << ": " << error.toStdString();
            if (!saved)
                return 0;
            tranNo = saved->tranNo;
            v.tranNo = tranNo;
            keyLines(v.lines, tranNo);
            mBills.push_back(v);
        } else {
            DeliveryDocument::Values v;
            v.docNo = nextNumber(kind);
            v.date = date();
            v.partyCode = QString::number(lot.purchase ? Vendor : Customer);
            v.partyName = QStringLiteral("Party");
            v.locationId = location;
            v.lines = typed;
            std::optional<DocumentConversion::SavedWith> saved;
            if (kind == GatePassIn::Kind) {
                if (!passes([&] {
                        return GatePassIn::check(mDb, v,
                                                 deliveryInputs(kind, std::nullopt, v.docNo));
                    }))
                    return 0;
                saved = GatePassIn::save(mDb, v, contextOf(kind), std::nullopt, &error);
            } else {
                const Challan::Kind &challan = *Challan::kindOf(kind);
                if (!passes([&] {
                        return Challan::check(challan, mDb, v,
                                              deliveryInputs(kind, std::nullopt, v.docNo));
                    }))
                    return 0;
                saved = Challan::save(challan, mDb, v, contextOf(kind), std::nullopt, &error);
            }
            EXPECT_TRUE(saved) << mStep.toStdString() << ": " << error.toStdString();
            if (!saved)
                return 0;
            tranNo = saved->tranNo;
            mConverted.emplace_back(kind, tranNo);
        }
        ++mSaved[kind];
        join(lotId, tranNo);
        carry(tranNo);
        wrote({tranNo});
        return tranNo;
    }

    // The step of a plan that weighs whether its case was reached: the question of that kind
    // about subject (0: the new document of a conversion) asked this step and answered as told.
    void witness(Plan &plan, Question asked, qint64 subject, std::optional<bool> answer,
                 const char *what)
    {
        const bool seen = wasAsked(asked, subject, answer);
        EXPECT_TRUE(seen || HasFailure())
            << mStep.toStdString() << ": " << what << ": not asked as the case says";
        plan.witnessed = plan.witnessed || seen;
    }
    // The kind of the delivery a plan keeps out beside its counter.
    int keptKind(const Plan &plan) const
    {
        const qint64 kept = plan.docs.at(QStringLiteral("kept"));
        return mKindSeen.contains(kept) ? mKindSeen.at(kept) : kindOf(kept);
    }
    void adopt(Plan &plan, qint64 tranNo)
    {
        if (const int lot = lotIdOf(tranNo))
            plan.lots.insert(lot);
    }
    // The kinds of a side's typed documents that carry goods: an invoice and a challan or a gate
    // pass, a bill and an inward gate pass.
    static int otherKind(bool purchase, int kind)
    {
        if (purchase)
            return groupOf(kind) == DocKind::PurchaseTaxBill ? DocKind::InwardGatePass
                                                             : DocKind::PurchaseTaxBill;
        return groupOf(kind) == DocKind::SalesTaxInvoice ? DocKind::DeliveryChallan
                                                         : DocKind::SalesTaxInvoice;
    }
    // The setting moved so that the side's goods no longer move at kind's group.
    void steerAway(int kind)
    {
        const bool purchase = isPurchaseGoods(kind);
        steerSetting([kind, purchase](const StockMovementFlags &setting) {
            return groupOf(movingKind(purchase, setting)) != groupOf(kind) && !everyKind(setting);
        });
    }
    // A plan of case c, with the variant the draw gives: its steps carried out over later steps
    // of the run, the setting steered where each step needs it and moving at random between.
    void openCase(Case c)
    {
        const int id = openPlan(QStringLiteral("case %1").arg(c), c);
        Plan &plan = mPlans.at(id);
        using Target = SaleConversion::Target;
        const auto first = [this](Plan &p, const QString &name) { return p.docs.at(name); };
        // An offer's first part converted at once into an invoice (a bill or a gate pass of a
        // purchase order), waiting for its batches.
        const auto offered = [this](Plan &p, int kind) {
            steerTo(kind);
            const Offered made =
                isPurchaseGoods(kind)
                    ? purchaseOrder(kind)
                    : offer(false, Asked{.source = below(2),
                                         .target = SaleConversion::targetOfKind(kind)});
            if (!made.made)
                return false;
            p.offers.insert(made.source);
            p.docs["offer"] = made.source;
            p.docs["first"] = made.made;
            adopt(p, made.made);
            return true;
        };
        // The waiting document's batches chosen (typed), its quantities cut to share of the
        // offer's where given (the rest where rest).
        const auto finish = [this](Plan &p, const QString &name,
                                   std::optional<std::pair<double, bool>> share, bool autoPost) {
            const qint64 tranNo = p.docs.at(name);
            const std::optional<size_t> at = awaitingAt(tranNo);
            if (!at)
                return true;
            return isIntake(kindOf(tranNo)) ? typeBatches(*at, false, share, autoPost)
                                            : chooseSaleBatches(*at, share, autoPost);
        };
        // A sale's counter typed where invoices take its goods out, then delivered under a
        // challan or a gate pass (keptAs), kept out of stock.
        const auto counterDelivered = [this, &plan, first](Target keptAs) {
            plan.steps.push_back([this](Plan &p) {
                steerTo(DocKind::SalesTaxInvoice);
                const std::optional<qint64> made = newInvoice(std::nullopt, std::nullopt, true);
                if (!made)
                    return false;
                p.docs["first"] = *made;
                adopt(p, *made);
                return true;
            });
            plan.steps.push_back([this, keptAs, first](Plan &p) {
                steerTo(DocKind::SalesTaxInvoice);
                const std::optional<qint64> made = deliverAgain(first(p, "first"), keptAs);
                if (!made)
                    return false;
                p.docs["kept"] = *made;
                return true;
            });
        };
        // A counter (the document that counts the goods) with a delivery kept out of stock beside
        // it: a sale's invoice typed, or made from an offer and posted by hand (posting manual),
        // where invoices take goods out, then delivered under keptAs; a purchase's inward gate
        // pass typed where bills bring goods in, converted into a bill that counts them (posted
        // by hand where posting is manual). Now and then the two are left as a file of an older
        // version has them.
        const auto counterKept = [this, &plan, counterDelivered, offered, finish,
                                  first](bool purchase, Target keptAs) {
            if (purchase) {
                plan.steps.push_back([this](Plan &p) {
                    steerTo(DocKind::PurchaseTaxBill);
                    const Offered made =
                        offer(false, Asked{.source = 2, .target = Target::SalesTaxInvoice});
                    if (!made.made)
                        return false;
                    p.docs["first"] = made.made;
                    p.docs["kept"] = made.source;
                    adopt(p, made.made);
                    return true;
                });
                plan.steps.push_back([this, first](Plan &p) {
                    steerTo(DocKind::PurchaseTaxBill);
                    return setPosted(first(p, "first"), true);
                });
            } else if (chance(50)) {
                counterDelivered(keptAs);
            } else {
                plan.steps.push_back(
                    [offered](Plan &p) { return offered(p, DocKind::SalesTaxInvoice); });
                plan.steps.push_back([finish](Plan &p) { return finish(p, "first", {}, false); });
                plan.steps.push_back([this, first](Plan &p) {
                    steerTo(DocKind::SalesTaxInvoice);
                    return setPosted(first(p, "first"), true);
                });
                plan.steps.push_back([this, keptAs, first](Plan &p) {
                    steerTo(DocKind::SalesTaxInvoice);
                    const std::optional<qint64> made = deliverAgain(first(p, "first"), keptAs);
                    if (!made)
                        return false;
                    p.docs["kept"] = *made;
                    return true;
                });
            }
            plan.steps.push_back([this](Plan &p) {
                if (chance(30))
                    olderFile({p.docs.at("first"), p.docs.at("kept")});
                return true;
            });
        };
        // The counter stopped to bill the sale (purchase) again, cancelled or un-posted
        // (unposts), the setting steered where kind moves goods.
        const auto stopCounter = [this, id, first](Plan &p, int kind, bool unposts) {
            const qint64 tranNo = first(p, "first");
            steerTo(kind);
            p.unposted = unposts;
            if (unposts ? setPosted(tranNo, false, Drop::Rebill, id)
                        : setCancel(tranNo, true, Drop::Rebill, id))
                return true;
            // A document a settlement stands against is neither cancelled nor un-posted.
            p.abandoned = p.tries >= 3;
            return false;
        };
        // The counter made to count again as it was stopped: un-cancelled, or posted.
        const auto restart = [this, first](Plan &p) {
            const qint64 tranNo = first(p, "first");
            return p.unposted ? setPosted(tranNo, true) : setCancel(tranNo, false);
        };
        // The step that brings the goods of the lot of the plan's document name back into the
        // count, as told or as the operator knows: done once they are counted as they went.
        const auto broughtBack = [this](const char *name) {
            return [this, name](Plan &p) {
                const int lot = lotIdOf(p.docs.at(QString::fromLatin1(name)));
                if (!recount(lot))
                    return false;
                p.witnessed = p.witnessed && countedRight(lot);
                return true;
            };
        };
        // The step that saves the delivery kept out again where deliveries move goods, its goods
        // going with it (asked: Yes).
        const auto keptCarries = [this, first](Plan &p) {
            const qint64 kept = first(p, "kept");
            steerTo(keptKind(p));
            mIntent.ships.insert(kept);
            editDocument(kindOf(kept), kept);
            return carries(kept) && !mLots.at(lotIdOf(kept)).heldOut;
        };
        // Whether the step's notice named the plan's document name as still carrying the goods,
        // with words.
        const auto namesCarrier = [this](Plan &p, const char *name, const char *words) {
            const qint64 tranNo = p.docs.at(QString::fromLatin1(name));
            const bool named = noticeNames(tranNo) && mNotice.contains(QString::fromLatin1(words));
            EXPECT_TRUE(named) << mStep.toStdString() << ": not told that document " << tranNo
                               << " carries the goods (" << words << "): " << mNotice.toStdString();
            return named;
        };
        switch (c) {
        case CounterGone:
        case PassGone: {
            const bool purchase = c == PassGone;
            plan.steps.push_back([this, purchase](Plan &p) {
                const int kind = purchase ? DocKind::InwardGatePass : DocKind::SalesTaxInvoice;
                steerTo(kind);
                const std::optional<qint64> made =
                    purchase ? std::optional(offer(false, Asked{.source = 2}).source)
                             : newInvoice(std::nullopt, std::nullopt, true);
                if (!made || !*made)
                    return false;
                p.docs["first"] = *made;
                adopt(p, *made);
                return true;
            });
            plan.steps.push_back([this, purchase, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                steerTo(purchase ? DocKind::PurchaseTaxBill : DocKind::DeliveryChallan);
                const std::optional<qint64> made =
                    purchase ? convertDelivery(GatePassIn::Kind, tranNo, false, std::nullopt, true)
                             : deliverAgain(tranNo, Target::DeliveryChallan);
                if (!made)
                    return false;
                p.docs["kept"] = *made;
                return true;
            });
            plan.steps.push_back([this, purchase, id, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                p.deleted = purchase || chance(50);
                if (p.deleted ? deleteDocument(tranNo, Drop::Rebill, id)
                              : setCancel(tranNo, true, Drop::Rebill, id))
                    return true;
                // A document a settlement stands against is neither cancelled nor deleted.
                p.abandoned = p.tries >= 3;
                return false;
            });
            plan.steps.push_back([this, purchase, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                const int kind = kindOf(kept);
                steerTo(kind);
                mIntent.ships.insert(kept);
                // Billed again where its invoice was deleted: the challan converted into one.
                if (!purchase && p.deleted && chance(50))
                    convertDelivery(kind, kept, false, Target::SalesTaxInvoice);
                else
                    editDocument(kind, kept);
                witness(p, Question::MovesNow, kept, true, "the document left kept out");
                return carries(kept) && !mLots.at(lotIdOf(kept)).heldOut;
            });
            break;
        }
        case OfferCounterGone:
            plan.steps.push_back(
                [offered](Plan &p) { return offered(p, DocKind::SalesTaxInvoice); });
            plan.steps.push_back([finish](Plan &p) { return finish(p, "first", {}, true); });
            plan.steps.push_back([this, first](Plan &p) {
                steerTo(DocKind::DeliveryChallan);
                const std::optional<qint64> made = offerAgain(
                    first(p, "offer"), DocKind::DeliveryChallan, lotIdOf(first(p, "first")));
                if (!made)
                    return false;
                p.docs["kept"] = *made;
                witness(p, Question::OfferGoods, 0, false,
                        "the offer's challan for the same goods");
                return true;
            });
            plan.steps.push_back([this, id, first](Plan &p) {
                if (setCancel(first(p, "first"), true, Drop::Rebill, id))
                    return true;
                // A document a settlement stands against is not cancelled.
                p.abandoned = p.tries >= 3;
                return false;
            });
            plan.steps.push_back([this, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(DocKind::DeliveryChallan);
                mIntent.ships.insert(kept);
                editDocument(kindOf(kept), kept);
                witness(p, Question::MovesNow, kept, true, "the offer's challan left kept out");
                return carries(kept);
            });
            break;
        case PartBeforeTheMove:
        case PassPartBeforeTheMove: {
            const bool purchase = c == PassPartBeforeTheMove;
            const int firstKind = purchase ? DocKind::InwardGatePass : DocKind::SalesTaxInvoice;
            const int partKind = otherKind(purchase, firstKind);
            plan.steps.push_back([offered, firstKind](Plan &p) { return offered(p, firstKind); });
            plan.steps.push_back([finish](Plan &p) {
                return finish(p, "first", std::pair{0.4, false}, true);
            });
            plan.steps.push_back([this, firstKind, partKind, first](Plan &p) {
                steerTo(firstKind);
                const std::optional<qint64> made = offerAgain(first(p, "offer"), partKind, 0, true);
                if (!made)
                    return false;
                p.docs["part"] = *made;
                adopt(p, *made);
                return true;
            });
            // The part cut to the rest of the offer's quantities, the setting as it was.
            plan.steps.push_back([this, firstKind, purchase, first](Plan &p) {
                const qint64 part = first(p, "part");
                steerTo(firstKind);
                QString error;
                std::optional<bool> written;
                const std::optional<StockMark::Carriers> carriers = carriersBefore(part);
                const auto rest = [](QList<TradingLine> &lines) { cut(lines, 0.4, true); };
                if (isDelivery(kindOf(part))) {
                    std::optional<DeliveryDocument::Values> v =
                        TestData::storedDelivery(mDb, part, &error);
                    if (!v)
                        return false;
                    rest(v->lines);
                    written = saveDeliveryAgain(kindOf(part), *v, &error);
                } else {
                    written = saveBilledAgain(
                        kindOf(part), part, [&rest](PartyDocumentValues &v) { rest(v.lines); },
                        &error);
                }
                if (!written || !*written)
                    return false;
                wrote({part});
                toldAfterSave(part, carriers);
                // Now and then cancelled there, to be un-cancelled once the setting moved.
                p.cancelled = !purchase && chance(30);
                return !p.cancelled || setCancel(part, true, Drop::Undone);
            });
            plan.steps.push_back([this, partKind, purchase, first](Plan &p) {
                const qint64 part = first(p, "part");
                steerTo(partKind);
                mIntent.ships.insert(part);
                if (p.cancelled)
                    setCancel(part, false);
                else if (!purchase && chance(50))
                    convertDelivery(kindOf(part), part, false, Target::SalesTaxInvoice);
                else
                    editDocument(kindOf(part), part);
                witness(p, Question::OfferGoods, part, true,
                        "the offer's part made before the move");
                return carries(part) && standing(part);
            });
            break;
        }
        case NotCountingYet: {
            const bool unposted = chance(50);
            plan.steps.push_back(
                [offered](Plan &p) { return offered(p, DocKind::SalesTaxInvoice); });
            if (unposted)
                plan.steps.push_back([finish](Plan &p) { return finish(p, "first", {}, false); });
            plan.steps.push_back([this, first](Plan &p) {
                steerTo(DocKind::DeliveryChallan);
                const bool same = chance(50);
                const std::optional<qint64> made = offerAgain(
                    first(p, "offer"), DocKind::DeliveryChallan,
                    same ? lotIdOf(first(p, "first")) : newLot(false, first(p, "offer")));
                if (!made)
                    return false;
                p.docs["other"] = *made;
                adopt(p, *made);
                witness(p, Question::OfferGoods, 0, !same, "the other kind made from the offer");
                const bool named = std::ranges::any_of(mGiven, [](const Given &given) {
                    return given.reading.question == Question::OfferGoods
                           && given.text.contains(QStringLiteral("has not taken them out yet"));
                });
                EXPECT_TRUE(named || HasFailure())
                    << mStep.toStdString() << ": the first not named as not counting yet";
                return true;
            });
            plan.steps.push_back([finish](Plan &p) { return finish(p, "other", {}, true); });
            plan.steps.push_back([this, unposted, finish, first](Plan &p) {
                if (!unposted)
                    return finish(p, "first", {}, true);
                // Posted: it takes its goods out.
                const qint64 tranNo = first(p, "first");
                const Resave resave = resaving(tranNo, false, true);
                QString error;
                const std::optional<bool> written = saveBilledAgain(
                    kindOf(tranNo), tranNo,
                    [](PartyDocumentValues &v) {
                        static_cast<SaleInvoice::Values &>(v).posted = true;
                    },
                    &error);
                if (!written || !*written)
                    return false;
                resaved(resave);
                return live(tranNo);
            });
            break;
        }
        case FurtherThenBack:
            plan.steps.push_back(
                [offered](Plan &p) { return offered(p, DocKind::SalesTaxInvoice); });
            plan.steps.push_back([finish](Plan &p) {
                return finish(p, "first", std::pair{0.4, false}, true);
            });
            plan.steps.push_back([this, first](Plan &p) {
                steerTo(DocKind::DeliveryChallan);
                const std::optional<qint64> made = offerAgain(
                    first(p, "offer"), DocKind::DeliveryChallan, newLot(false, first(p, "offer")));
                if (!made)
                    return false;
                p.docs["further"] = *made;
                adopt(p, *made);
                witness(p, Question::OfferGoods, 0, true, "further goods of the offer");
                return true;
            });
            plan.steps.push_back([finish](Plan &p) {
                return finish(p, "further", std::pair{0.4, true}, true);
            });
            plan.steps.push_back([this, first](Plan &p) {
                steerTo(DocKind::SalesTaxInvoice);
                const std::optional<qint64> made = offerAgain(
                    first(p, "offer"), DocKind::SalesTaxInvoice, lotIdOf(first(p, "further")));
                if (!made)
                    return false;
                witness(p, Question::OfferGoods, 0, false, "the further goods billed");
                return true;
            });
            break;
        case UncancelledSame:
        case UncancelledAcross: {
            const bool purchase = chance(50);
            const int kind = purchase ? DocKind::PurchaseTaxBill : DocKind::SalesTaxInvoice;
            plan.steps.push_back([this, purchase, kind](Plan &p) {
                steerTo(kind);
                const std::optional<qint64> made =
                    purchase ? newBill(std::nullopt, true) : newInvoice(std::nullopt, {}, true);
                if (!made)
                    return false;
                p.docs["first"] = *made;
                adopt(p, *made);
                return true;
            });
            if (c == UncancelledSame)
                plan.steps.push_back([this, kind](Plan &) {
                    steerAway(kind);
                    return true;
                });
            // Cancelled by mistake: after the move (the setting away from its kind), or before
            // it (at its kind).
            plan.steps.push_back([this, c, kind, id, first](Plan &p) {
                if (c == UncancelledSame)
                    steerAway(kind);
                else
                    steerTo(kind);
                const bool done = setCancel(first(p, "first"), true, Drop::Mistake, id);
                p.setting = mSettingCode;
                return done;
            });
            if (c == UncancelledAcross)
                plan.steps.push_back([this, kind](Plan &) {
                    steerAway(kind);
                    return true;
                });
            plan.steps.push_back([this, c, kind, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                if (c == UncancelledAcross)
                    steerAway(kind);
                if (c == UncancelledSame) {
                    const StockMovementFlags then = StockMovementFlags::fromStored(p.setting);
                    const bool purchase = isPurchaseGoods(kindOf(tranNo));
                    steerSetting([&](const StockMovementFlags &setting) {
                        return sameOnSide(purchase, setting, then);
                    });
                }
                if (!setCancel(tranNo, false))
                    return false;
                const bool asked = askedAbout(tranNo);
                if (c == UncancelledSame) {
                    EXPECT_FALSE(asked)
                        << mStep.toStdString() << ": asked though cancelled under the same setting";
                    p.witnessed = !asked;
                } else {
                    witness(p, Question::MadeToCount, tranNo, true, "cancelled before the move");
                }
                return true;
            });
            break;
        }
        case TypedSince: {
            const bool purchase = chance(50);
            const int kind = purchase ? DocKind::PurchaseTaxBill : DocKind::SalesTaxInvoice;
            plan.steps.push_back([this, purchase, kind](Plan &p) {
                steerTo(kind);
                std::optional<qint64> made;
                if (purchase) {
                    PurchaseBill::Values v =
                        bill(kind, nextNumber(kind), Vendor,
                             QStringLiteral("VU-%1").arg(nextNumber(kind)), 1 + below(9), 10);
                    v.date = date();
                    v.posted = false;
                    made = saveBill(v, true, 0, Resave());
                } else {
                    SaleInvoice::Values v =
                        invoice(kind, nextNumber(kind), Customer, 1 + below(9), 10);
                    // A day of the draw's: another kind's invoice of the same number, day and
                    // customer would join it into one open item, which its check refuses.
                    v.date = date();
                    v.posted = false;
                    made = saveInvoice(v, true, 0, std::nullopt, Resave());
                }
                if (!made)
                    return false;
                p.docs["first"] = *made;
                adopt(p, *made);
                return true;
            });
            plan.steps.push_back([this, kind, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                steerAway(kind);
                p.docs["typed"] = typeFor(lotIdOf(tranNo), rowsOfDocument(tranNo));
                return p.docs["typed"] != 0;
            });
            plan.steps.push_back([this, kind, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                steerAway(kind);
                for (size_t i = 0; i < mInvoices.size(); ++i)
                    if (*mInvoices[i].tranNo == tranNo) {
                        SaleInvoice::Values v = mInvoices[i];
                        v.posted = true;
                        saveInvoice(v, false, i, std::nullopt, resaving(tranNo, false, true));
                    }
                for (size_t i = 0; i < mBills.size(); ++i)
                    if (*mBills[i].tranNo == tranNo) {
                        PurchaseBill::Values v = mBills[i];
                        v.posted = true;
                        saveBill(v, false, i, resaving(tranNo, false, true));
                    }
                if (!live(tranNo))
                    return false;
                witness(p, Question::MadeToCount, tranNo, false, "posted after a typed one");
                return true;
            });
            break;
        }
        case BilledAgain:
        case PassBilledAgain: {
            const bool purchase = c == PassBilledAgain;
            // The counter typed (made) where invoices (bills) count the goods, its delivery kept
            // out.
            counterKept(purchase, Target::DeliveryChallan);
            // Deliveries move now: the counter cancelled, or un-posted, to bill the sale again at
            // another price; told that the delivery carries the goods and asks at its save.
            plan.steps.push_back([this, namesCarrier, stopCounter](Plan &p) {
                if (!stopCounter(p, keptKind(p), chance(40)))
                    return false;
                namesCarrier(p, "kept", "saving it asks");
                return true;
            });
            plan.steps.push_back(keptCarries);
            // Billed again: the counter un-cancelled (posted) stands as the bill of the goods the
            // delivery carries, kept out, asked nothing; or, cancelled, a challan's conversion
            // into an invoice is refused while it is on file, and the challan converted once it
            // is deleted.
            plan.steps.push_back([this, id, purchase, first, restart](Plan &p) {
                const qint64 tranNo = first(p, "first");
                const qint64 kept = first(p, "kept");
                steerTo(keptKind(p));
                if (purchase || p.unposted || chance(50)) {
                    if (!restart(p))
                        return false;
                    const bool asked = askedAbout(tranNo);
                    EXPECT_FALSE(asked) << mStep.toStdString()
                                        << ": asked though its delivery counts its goods since";
                    p.witnessed = !asked && carries(kept);
                    return true;
                }
                const int refused = mRefusedAsBilled;
                if (convertDelivery(DocKind::DeliveryChallan, kept, false, Target::SalesTaxInvoice)
                    || mRefusedAsBilled != refused + 1 || !deleteDocument(tranNo, Drop::Undone, id))
                    return false;
                checkInvariants();
                p.witnessed =
                    convertDelivery(DocKind::DeliveryChallan, kept, false, Target::SalesTaxInvoice)
                        .has_value()
                    && carries(kept);
                return true;
            });
            break;
        }
        case TwiceAfterAdvice:
        case TwiceThroughTyped:
        case BackAfterAdvice: {
            counterKept(false, Target::DeliveryChallan);
            // Gate passes move now: the counter stopped to bill the sale again; told that the
            // challan carries the goods and what takes them out now.
            plan.steps.push_back([this, c, stopCounter, namesCarrier](Plan &p) {
                if (!stopCounter(p, DocKind::OutwardGatePass,
                                 c == TwiceAfterAdvice || (c == TwiceThroughTyped && chance(40))))
                    return false;
                namesCarrier(p, "kept", "outward gate pass made from it");
                return true;
            });
            // As told: the challan converted into a gate pass, or one typed for the goods.
            plan.steps.push_back([this, c, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(DocKind::OutwardGatePass);
                const std::optional<qint64> counter =
                    c == TwiceThroughTyped ? std::optional(typeFor(lotIdOf(kept)))
                                           : convertDelivery(DocKind::DeliveryChallan, kept, false,
                                                             Target::OutwardGatePass);
                if (!counter || !*counter || !carries(*counter))
                    return false;
                p.docs["counter"] = *counter;
                return true;
            });
            // The counter made to count again: beside the gate pass of its chain (the setting
            // moved on, or back), kept out and asked nothing; beside the one typed, asked.
            plan.steps.push_back([this, c, first, restart](Plan &p) {
                const qint64 tranNo = first(p, "first");
                if (c == TwiceThroughTyped)
                    steerTo(DocKind::OutwardGatePass);
                else if (c == BackAfterAdvice)
                    steerTo(DocKind::SalesTaxInvoice);
                else
                    steerSetting([](const StockMovementFlags &setting) {
                        return setting.keptOut(DocKind::OutwardGatePass) && !everyKind(setting);
                    });
                if (!restart(p)) {
                    EXPECT_TRUE(c == TwiceThroughTyped)
                        << mStep.toStdString()
                        << ": refused to bill the goods its chain's gate pass counts: "
                        << mLastRefusal.toStdString();
                    p.abandoned = c != TwiceThroughTyped || p.tries >= 3;
                    return false;
                }
                if (c == TwiceThroughTyped) {
                    witness(p, Question::MadeToCount, tranNo, false,
                            "made to count again after one typed for its goods");
                } else {
                    const bool asked = askedAbout(tranNo);
                    EXPECT_FALSE(asked) << mStep.toStdString()
                                        << ": asked though its chain's gate pass counts its goods";
                    p.witnessed = !asked;
                }
                p.witnessed = p.witnessed && carries(first(p, "counter"));
                return true;
            });
            break;
        }
        case AnswerOutlived:
        case PassAnswerOutlived: {
            const bool purchase = c == PassAnswerOutlived;
            counterKept(purchase, Target::DeliveryChallan);
            // Deliveries move now: the counter cancelled, the sale undone (its goods back);
            // told that the delivery carries them. The delivery saved: asked, No.
            plan.steps.push_back([this, id, namesCarrier, first](Plan &p) {
                steerTo(keptKind(p));
                if (!setCancel(first(p, "first"), true, Drop::Undone, id)) {
                    p.abandoned = p.tries >= 3;
                    return false;
                }
                namesCarrier(p, "kept", "saving it asks");
                return true;
            });
            plan.steps.push_back([this, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(keptKind(p));
                mStaysBack = true;
                const bool written = editDocument(kindOf(kept), kept);
                mStaysBack = false;
                if (!written)
                    return false;
                witness(p, Question::MovesNow, kept, false, "the delivery of a sale undone");
                return true;
            });
            // The sale goes ahead after all: the counter un-cancelled counts the goods.
            plan.steps.push_back([this, first](Plan &p) {
                steerTo(keptKind(p));
                return setCancel(first(p, "first"), false) && live(first(p, "first"))
                       && carries(first(p, "first"));
            });
            // Deleted to bill it again: told that the delivery carries the goods, whose answer
            // no longer holds.
            plan.steps.push_back([this, id, namesCarrier, first](Plan &p) {
                steerTo(keptKind(p));
                if (!deleteDocument(first(p, "first"), Drop::Rebill, id)) {
                    p.abandoned = p.tries >= 3;
                    return false;
                }
                namesCarrier(p, "kept", "saving it asks");
                return true;
            });
            // Billed again through its delivery: the delivery converted, asked again, Yes.
            plan.steps.push_back([this, purchase, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(keptKind(p));
                mIntent.ships.insert(kept);
                convertDelivery(kindOf(kept), kept, false,
                                purchase ? std::nullopt : std::optional(Target::SalesTaxInvoice));
                witness(p, Question::MovesNow, kept, true, "the delivery answered before");
                return carries(kept) && !mLots.at(lotIdOf(kept)).heldOut;
            });
            break;
        }
        case UnpostedThenGone:
        case PassUnpostedThenGone: {
            const bool purchase = c == PassUnpostedThenGone;
            counterKept(purchase, Target::DeliveryChallan);
            // Un-posted to bill it again where its kind counts the goods, cancelled once
            // deliveries do: told that its delivery carries the goods that none counts.
            plan.steps.push_back([this, stopCounter, first](Plan &p) {
                return stopCounter(p, kindOf(first(p, "first")), true);
            });
            plan.steps.push_back([this, id, namesCarrier, first](Plan &p) {
                steerTo(keptKind(p));
                if (!setCancel(first(p, "first"), true, Drop::Rebill, id))
                    return false;
                p.witnessed = namesCarrier(p, "kept", "");
                return true;
            });
            plan.steps.push_back(broughtBack("kept"));
            break;
        }
        case CarrierGone:
        case PassCarrierGone: {
            const bool purchase = c == PassCarrierGone;
            counterKept(purchase, Target::DeliveryChallan);
            plan.steps.push_back(
                [this, stopCounter](Plan &p) { return stopCounter(p, keptKind(p), chance(40)); });
            plan.steps.push_back(keptCarries);
            plan.steps.push_back([this, restart](Plan &p) {
                steerTo(keptKind(p));
                return restart(p);
            });
            // The delivery that counts the goods cancelled or deleted, to deliver them again:
            // told that the counter carries them.
            plan.steps.push_back([this, id, namesCarrier, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(keptKind(p));
                const bool deleted = chance(50);
                if (!(deleted ? deleteDocument(kept, Drop::Rebill, id)
                              : setCancel(kept, true, Drop::Rebill, id))) {
                    p.abandoned = p.tries >= 3;
                    return false;
                }
                p.witnessed = namesCarrier(p, "first", "");
                return true;
            });
            plan.steps.push_back(broughtBack("first"));
            break;
        }
        case PartsAnswered: {
            plan.steps.push_back([this](Plan &p) {
                steerTo(DocKind::SalesTaxInvoice);
                const std::optional<qint64> made = newInvoice(std::nullopt, std::nullopt, true);
                if (!made)
                    return false;
                p.docs["first"] = *made;
                adopt(p, *made);
                return true;
            });
            // Delivered in two parts, each under a challan made from it and cut to its share:
            // the goods of each are a lot, both billed (counted) by the invoice.
            plan.steps.push_back([this, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                steerTo(DocKind::SalesTaxInvoice);
                if (!p.docs.contains(QStringLiteral("kept"))) {
                    const std::optional<qint64> made =
                        deliverAgain(tranNo, Target::DeliveryChallan);
                    if (!made)
                        return false;
                    p.docs["kept"] = *made;
                }
                const std::optional<qint64> part =
                    deliverAgain(tranNo, Target::DeliveryChallan, true);
                if (!part)
                    return false;
                p.docs["part"] = *part;
                adopt(p, *part);
                for (const auto &[name, rest] :
                     {std::pair{"kept", false}, std::pair{"part", true}}) {
                    const qint64 delivery = first(p, QString::fromLatin1(name));
                    QString error;
                    std::optional<DeliveryDocument::Values> v =
                        TestData::storedDelivery(mDb, delivery, &error);
                    EXPECT_TRUE(v) << mStep.toStdString() << ": " << error.toStdString();
                    if (!v)
                        return false;
                    cut(v->lines, 0.4, rest);
                    const std::optional<bool> written =
                        saveDeliveryAgain(kindOf(delivery), *v, &error);
                    EXPECT_TRUE(written && *written)
                        << mStep.toStdString() << ": " << error.toStdString();
                    if (!written || !*written)
                        return false;
                    GoodsTruth::Lot &lot = *lotOf(delivery);
                    lot.goods = rowsOfDocument(delivery);
                    lot.carrier = tranNo;
                    lot.out = true;
                }
                mSplit[tranNo] = {lotIdOf(tranNo), lotIdOf(first(p, "part"))};
                return true;
            });
            // Challans move now: the counter stopped to bill the sale again, told that both
            // challans carry its goods.
            plan.steps.push_back([this, namesCarrier, stopCounter](Plan &p) {
                if (!stopCounter(p, DocKind::DeliveryChallan, chance(40)))
                    return false;
                namesCarrier(p, "kept", "");
                namesCarrier(p, "part", "");
                return true;
            });
            plan.steps.push_back(broughtBack("kept"));
            plan.steps.push_back([this, restart, namesCarrier](Plan &p) {
                steerTo(DocKind::DeliveryChallan);
                if (!restart(p))
                    return false;
                const bool asked = askedAbout(p.docs.at("first"));
                EXPECT_FALSE(asked)
                    << mStep.toStdString() << ": asked though its challans are to count its goods";
                // Standing again beside the part counted, it tells of the other, counted by none.
                p.witnessed = !asked && namesCarrier(p, "part", "");
                return true;
            });
            plan.steps.push_back(broughtBack("part"));
            break;
        }
        case ThirdKind: {
            // The counter's goods kept out under a challan (gate passes move next) or a gate pass
            // (challans move next).
            const bool challan = chance(50);
            const Target keptAs = challan ? Target::DeliveryChallan : Target::OutwardGatePass;
            const int third = challan ? DocKind::OutwardGatePass : DocKind::DeliveryChallan;
            counterDelivered(keptAs);
            // The setting moved to the third kind: the counter cancelled, deleted, or un-posted
            // and then deleted, to bill the sale again; each step told that the delivery carries
            // the goods and that a document of the kind that moves goods now counts them.
            const auto toldThird = [this, third](Plan &p) {
                QString moving;
                for (const DocKind::Entry &entry : DocKind::All)
                    if (entry.code == third)
                        moving = QString::fromLatin1(entry.name).toLower()
                                 + QStringLiteral(" made from it");
                EXPECT_TRUE(noticeNames(p.docs.at("kept")) && mNotice.toLower().contains(moving))
                    << mStep.toStdString()
                    << ": not told what counts the goods now: " << mNotice.toStdString();
            };
            plan.steps.push_back([this, id, third, toldThird, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                steerTo(third);
                const int how = below(3);
                p.unposted = how == 2;
                p.deleted = how >= 1;
                if (!(p.unposted  ? setPosted(tranNo, false, Drop::Rebill, id)
                      : p.deleted ? deleteDocument(tranNo, Drop::Rebill, id)
                                  : setCancel(tranNo, true, Drop::Rebill, id))) {
                    p.abandoned = p.tries >= 3;
                    return false;
                }
                toldThird(p);
                return true;
            });
            plan.steps.push_back([this, third, toldThird, first](Plan &p) {
                if (!p.unposted)
                    return true;
                steerTo(third);
                if (!deleteDocument(first(p, "first"), Drop::Undone))
                    return false;
                toldThird(p);
                return true;
            });
            // The delivery saved asks nothing (its kind moves nothing now); a document of the
            // third kind made from it (a gate pass from a challan) or typed for the goods (a
            // challan) takes them out.
            plan.steps.push_back([this, third, first](Plan &p) {
                const qint64 kept = first(p, "kept");
                steerTo(third);
                if (!editDocument(kindOf(kept), kept))
                    return false;
                const bool asked = askedAbout(kept);
                EXPECT_FALSE(asked)
                    << mStep.toStdString() << ": the delivery asked, its kind moving nothing now";
                const int lot = lotIdOf(kept);
                const std::optional<qint64> counter =
                    kindOf(kept) == DocKind::DeliveryChallan ? convertDelivery(
                        DocKind::DeliveryChallan, kept, false, Target::OutwardGatePass)
                                                             : std::optional(typeFor(lot));
                if (!counter || !*counter || !carries(*counter) || mLots.at(lot).heldOut)
                    return false;
                p.docs["counter"] = *counter;
                return true;
            });
            // Billed again: the counter, cancelled, un-cancelled beside the gate pass made from
            // its challan stands as their bill, kept out, asked nothing; deleted, the gate pass
            // converted into an invoice bills them. A challan typed for the goods is of no chain of
            // the counter's: it stays cancelled.
            plan.steps.push_back([this, third, first](Plan &p) {
                const qint64 tranNo = first(p, "first");
                const qint64 counter = first(p, "counter");
                steerTo(third);
                if (!mMadeFrom.contains(counter)) {
                    p.witnessed = carries(counter);
                    return true;
                }
                if (p.deleted) {
                    p.witnessed =
                        convertDelivery(kindOf(counter), counter, false, Target::SalesTaxInvoice)
                            .has_value()
                        && carries(counter);
                    return p.witnessed;
                }
                if (!setCancel(tranNo, false))
                    return false;
                const bool asked = askedAbout(tranNo);
                EXPECT_FALSE(asked) << mStep.toStdString()
                                    << ": asked though a gate pass of its chain counts its goods";
                p.witnessed = !asked && carries(counter);
                return true;
            });
            break;
        }
        default: break;
        }
    }
    // The case of a plan the run opens now and then: the one reached least so far.
    void openSomeCase()
    {
        if (mSettingStill || mPlans.size() >= 3)
            return advanceAny();
        int least = 0;
        for (int c = 1; c < Cases; ++c)
            if (mCases[c] + casesOpen(Case(c)) < mCases[least] + casesOpen(Case(least)))
                least = c;
        openCase(chance(50) ? Case(least) : Case(below(Cases)));
        advance(mPlans.rbegin()->first);
    }
    int casesOpen(Case c) const
    {
        return int(
            std::ranges::count_if(mPlans, [c](const auto &plan) { return plan.second.goal == c; }));
    }

    // ---- the closing phase ----
    // Every case the run tallies is one it steers to: what the draw has not reached by the last
    // step is set up and reached here, each attempt a step of its own checked as any other. An
    // attempt acts on what stands when there is something to act on, else sets it up for the
    // next; a check that refuses the random values drawn is met by another attempt.
    void reach(const char *what, const std::function<bool()> &reached,
               const std::function<void()> &attempt, int attempts = 60)
    {
        for (int i = 1; i <= attempts && !reached() && !HasFailure(); ++i) {
            mStep = QStringLiteral("seed %1, closing: %2, attempt %3")
                        .arg(mSeed)
                        .arg(QString::fromLatin1(what))
                        .arg(i);
            beginStep();
            attempt();
            checkInvariants();
        }
    }
    // The deliveries of the conversions that stand and that test holds for.
    std::vector<std::pair<int, qint64>> standingDeliveries(const std::function<bool(qint64)> &test)
    {
        std::vector<std::pair<int, qint64>> found;
        for (const auto &[kind, tranNo] : mConverted)
            if (isDelivery(kind) && standing(tranNo) && !reserved(tranNo) && test(tranNo))
                found.emplace_back(kind, tranNo);
        return found;
    }
    // A plain delivery challan converted into a document of any kind the draw gives.
    void challanConverted()
    {
        if (const Offered made = offer(true); made.source)
            convertDelivery(DocKind::DeliveryChallan, made.source, false);
    }
    bool hasReturnable(TradeSide side) const
    {
        if (side == TradeSide::Sale)
            return std::ranges::any_of(mInvoices, [](const SaleInvoice::Values &v) {
                return v.posted && !v.cancel && v.customerCode != SaleInvoice::WalkInCustomer;
            });
        return std::ranges::any_of(mBills, [](const PurchaseBill::Values &v) {
            return v.posted && !v.cancel && v.vendorCode != PurchaseBill::CashVendor;
        });
    }
    void closingPhase()
    {
        using Target = SaleConversion::Target;
        const auto total = [this] {
            int saved = 0;
            for (const auto &[kind, count] : mSaved)
                saved += count;
            return saved;
        };
        // The cases below steer where one kind of each side moves goods.
        steerSetting([](const StockMovementFlags &setting) { return !everyKind(setting); });
        reach(
            "300 documents", [&] { return total() >= 300; },
            [this] { chance(50) ? (void)newInvoice() : (void)newBill(); }, 400);

        // Every kind saved new.
        const auto savedKind = [this](int kind) {
            return [this, kind] { return mSaved[kind] > 0; };
        };
        const std::pair<int, std::function<void()>> kinds[] = {
            {DocKind::SalesTaxInvoice, [this] { newInvoice(DocKind::SalesTaxInvoice); }},
            {DocKind::SaleInvoice, [this] { newInvoice(DocKind::SaleInvoice); }},
            {DocKind::PurchaseTaxBill, [this] { newBill(DocKind::PurchaseTaxBill); }},
            {DocKind::PurchaseBill, [this] { newBill(DocKind::PurchaseBill); }},
            {DocKind::SaleReturn,
             [this] {
                 hasReturnable(TradeSide::Sale) ? newReturn(TradeSide::Sale) : (void)newInvoice();
             }},
            {DocKind::PurchaseReturn,
             [this] {
                 hasReturnable(TradeSide::Purchase) ? newReturn(TradeSide::Purchase)
                                                    : (void)newBill();
             }},
            {DocKind::BankReceipt,
             [this] {
                 newInvoice();
                 newVoucher(true, DocKind::BankReceipt);
             }},
            {DocKind::CashReceipt,
             [this] {
                 newInvoice();
                 newVoucher(true, DocKind::CashReceipt);
             }},
            {DocKind::BankPayment,
             [this] {
                 newBill();
                 newVoucher(false, DocKind::BankPayment);
             }},
            {DocKind::CashPayment,
             [this] {
                 newBill();
                 newVoucher(false, DocKind::CashPayment);
             }},
            {DocKind::JournalVoucher, [this] { journal(true); }},
            {DocKind::OpeningBalance, [this] { openingItems(); }},
            {DocKind::InventoryAddition, [this] { stock(&StockDocument::addition()); }},
            {DocKind::InventoryReduction, [this] { stock(&StockDocument::reduction()); }},
            {DocKind::InventoryTransfer, [this] { stock(&StockDocument::transfer()); }},
            {DocKind::Quotation, [this] { offer(false, Asked{.source = 0}); }},
            {DocKind::SaleOrder, [this] { offer(false, Asked{.source = 1}); }},
            {DocKind::InwardGatePass, [this] { offer(false, Asked{.source = 2}); }},
            {DocKind::PurchaseOrder, [this] { purchaseOrder(); }},
            {DocKind::DeliveryChallan, [this] { offer(true); }},
            {DocKind::OutwardGatePass,
             [this] { offer(false, Asked{.source = 3, .gatePass = true}); }},
        };
        for (const auto &[kind, attempt] : kinds)
            reach(qPrintable(QStringLiteral("kind %1 saved").arg(kind)), savedKind(kind), attempt);

        reach(
            "a mistyped batch refused", [this] { return mTyposRefused > 0; },
            [this] { newInvoice(); });
        // A document kept out of stock saved with a mistyped batch, converted at once into the
        // kind that takes the goods out: an invoice where challans or gate passes take them out,
        // else a challan.
        reach(
            "a mistyped batch kept out of stock converted", [this] { return mTyposAwaited > 0; },
            [this] {
                mKeepTypo = true;
                if (mSetting.moves(DocKind::SalesTaxInvoice))
                    offer(false, Asked{.source = 3, .target = Target::SalesTaxInvoice});
                else
                    newInvoice(std::nullopt, mSetting.moves(DocKind::DeliveryChallan)
                                                 ? Target::DeliveryChallan
                                                 : Target::OutwardGatePass);
                mKeepTypo = false;
            });
        reach(
            "a return across the year's turn", [this] { return mReturnedAcrossTheTurn > 0; },
            [this] { returnAcrossTheYearsTurn(); });
        reach(
            "the opening stock imported at 0", [this] { return mImportedAtZero > 0; },
            [this] { importAtZero(); });

        // A delivery converted again while what was made from it stands, and once nothing does.
        reach(
            "a second conversion refused", [this] { return mRefusedAgain > 0; },
            [this] {
                auto made = standingDeliveries([this](qint64 tranNo) {
                    return !standingFrom(tranNo).isEmpty() && !billedBy(tranNo);
                });
                if (made.empty())
                    return challanConverted();
                const auto [kind, tranNo] = pick(made);
                convertDelivery(kind, tranNo, false);
            });
        reach(
            "a delivery converted again", [this] { return mConvertedAgain > 0; },
            [this] {
                auto free = standingDeliveries([this](qint64 tranNo) {
                    return standingOf(madeThrough(tranNo)).isEmpty() && !billedBy(tranNo);
                });
                if (free.empty()) {
                    offer(true);
                    return;
                }
                const auto [kind, tranNo] = pick(free);
                convertDelivery(kind, tranNo, false);
            });
        // A challan's chain broken: its gate pass dropped while the invoice made from that stands.
        reach(
            "a conversion refused through a chain", [this] { return mRefusedThroughChain > 0; },
            [this] { breakChain(); });
        // A delivery made from an invoice converted into an invoice.
        reach(
            "a billed delivery refused", [this] { return mRefusedAsBilled > 0; },
            [this] {
                auto billed = standingDeliveries(
                    [this](qint64 tranNo) { return billedBy(tranNo).has_value(); });
                if (billed.empty()) {
                    newInvoice(std::nullopt,
                               chance(50) ? Target::DeliveryChallan : Target::OutwardGatePass);
                    return;
                }
                const auto [kind, tranNo] = pick(billed);
                convertDelivery(kind, tranNo, false);
            });
        // An invoice delivered under a challan and a gate pass, then deleted: its deliveries stay
        // one chain, billed once between them.
        reach(
            "a delivery refused a bill through its chain",
            [this] { return mRefusedAsChainBilled > 0; },
            [this] {
                const std::optional<qint64> invoice =
                    newInvoice(std::nullopt, Target::DeliveryChallan);
                if (!invoice)
                    return;
                deliverAgain(*invoice, Target::OutwardGatePass);
                deleteAndBillDeliveries(*invoice);
            });
        // An invoice delivered in two parts under deliveries of one kind, then deleted: each part
        // is billed once. The setting keeps invoices out of stock (and the parts' kind: goods go
        // out at the other kind of delivery), as a chain's goods are counted once whatever its
        // parts.
        reach(
            "a part of a deleted invoice billed beside another",
            [this] { return mPartsBilled > 0; },
            [this] {
                steerSetting([](const StockMovementFlags &flags) { return !flags.saleInvoices; });
                const Target part = mSetting.keptOut(DocKind::DeliveryChallan)
                                        ? Target::DeliveryChallan
                                        : Target::OutwardGatePass;
                const std::optional<qint64> invoice = newInvoice(std::nullopt, part);
                if (!invoice)
                    return;
                deliverAgain(*invoice, part, true);
                deleteAndBillDeliveries(*invoice);
            });
        // A document of a challan's chain cancelled, the challan converted anew, and the first
        // one un-cancelled beside the new one.
        reach(
            "an un-cancel refused", [this] { return mUncancelRefused > 0; },
            [this] {
                std::vector<size_t> rivalled;
                for (size_t i = 0; i < mConverted.size(); ++i)
                    if ((isDelivery(mConverted[i].first) || isBill(mConverted[i].first))
                        && !standing(mConverted[i].second) && onFile(mConverted[i].second)
                        && rivalOf(mConverted[i].second))
                        rivalled.push_back(i);
                if (!rivalled.empty()) {
                    const auto [kind, tranNo] = mConverted[pick(rivalled)];
                    toggleCancel(kind, tranNo);
                    return;
                }
                auto made = standingDeliveries([this](qint64 tranNo) {
                    return !standingFrom(tranNo).isEmpty() && !billedBy(tranNo);
                });
                if (made.empty())
                    return challanConverted();
                const auto [kind, tranNo] = pick(made);
                for (const qint64 target : standingFrom(tranNo))
                    drop(target, false);
                convertDelivery(kind, tranNo, false);
            });
        reach(
            "a document of a chain edited", [this] { return mChainedEdited > 0; },
            [this] { editChained(); });
        // A new invoice, its goods not out yet, delivered under a challan or a gate pass.
        reach(
            "an invoice delivered again", [this] { return mDeliveredAgain > 0; },
            [this] {
                if (const std::optional<qint64> invoice = newInvoice(std::nullopt, std::nullopt))
                    deliverAgain(*invoice);
            });
        // An invoice delivered under a challan or a gate pass where that kind takes goods out
        // (the setting moved there where it is not), then delivered again under another of the
        // kind.
        reach(
            "the goods gone out refused", [this] { return mGoodsOutRefused > 0; },
            [this] {
                steerSetting([](const StockMovementFlags &setting) {
                    return !setting.moves(DocKind::SalesTaxInvoice);
                });
                const Target goesOut = mSetting.moves(DocKind::DeliveryChallan)
                                           ? Target::DeliveryChallan
                                           : Target::OutwardGatePass;
                if (const std::optional<qint64> invoice = newInvoice(std::nullopt, goesOut))
                    deliverAgain(*invoice, goesOut);
            });
        // Where goods go out at invoices or challans (the setting moved there where they go out
        // at gate passes): a quotation or an order converted into the kind that takes them out
        // waits for its batches, which are chosen then.
        reach(
            "batches chosen", [this] { return mBatchesChosen > 0; },
            [this] {
                std::vector<size_t> waiting = waitingForBatches(false);
                if (!waiting.empty()) {
                    chooseSaleBatches(pick(waiting));
                    return;
                }
                steerSetting([](const StockMovementFlags &setting) {
                    return !setting.moves(DocKind::OutwardGatePass);
                });
                offer(false, Asked{.source = below(2),
                                   .target = mSetting.moves(DocKind::SalesTaxInvoice)
                                                 ? Target::SalesTaxInvoice
                                                 : Target::DeliveryChallan});
            });
        // Where goods come in at bills or at inward gate passes (the setting moved to each): a
        // purchase order converted into each kind that brings them in waits for its batches, as
        // does a bill made from a gate pass typed without batches where passes move none; each
        // kind is then posted by the save that types its batch, one of them after it was saved
        // cancelled.
        const auto waitingOf = [this](const std::function<bool(int, qint64)> &test) {
            std::vector<size_t> found;
            for (const size_t i : waitingForBatches(true))
                if (test(mAwaiting[i].first, mAwaiting[i].second))
                    found.push_back(i);
            return found;
        };
        for (const int kind : DocKind::PurchaseGoodsIn) {
            const auto moves = [kind](const StockMovementFlags &setting) {
                return setting.moves(kind);
            };
            reach(
                qPrintable(
                    QStringLiteral("a purchase order converted into kind %1 waits").arg(kind)),
                [this, kind] {
                    return mIntakesWaiting[{PurchaseOrder::Kind, kind}] > 0;
                },
                [this, kind, moves] {
                    steerSetting(moves);
                    purchaseOrder(kind);
                });
            reach(
                qPrintable(QStringLiteral("batches typed of kind %1").arg(kind)),
                [this, kind] { return mIntakesFinished[kind] > 0; },
                [this, kind, moves, waitingOf] {
                    std::vector<size_t> waiting =
                        waitingOf([kind](int its, qint64) { return its == kind; });
                    if (!waiting.empty()) {
                        typeBatches(pick(waiting), false);
                        return;
                    }
                    steerSetting(moves);
                    purchaseOrder(kind);
                });
        }
        reach(
            "a gate pass typed without batches converted into a bill that waits",
            [this] { return typedPassesWaiting() > 0; },
            [this] {
                steerSetting([](const StockMovementFlags &setting) {
                    return setting.keptOut(GatePassIn::Kind);
                });
                offer(false,
                      Asked{.source = 2, .target = Target::SalesTaxInvoice, .batchless = true});
            });
        reach(
            "batches typed after a cancelled save", [this] { return mFinishedAfterCancel > 0; },
            [this, waitingOf] {
                std::vector<size_t> cancelled =
                    waitingOf([this](int, qint64 tranNo) { return !standing(tranNo); });
                std::vector<size_t> waiting = waitingOf([](int, qint64) { return true; });
                if (!cancelled.empty())
                    typeBatches(pick(cancelled), false);
                else if (!waiting.empty())
                    typeBatches(pick(waiting), true);
                else
                    purchaseOrder(mSetting.moves(GatePassIn::Kind) ? GatePassIn::Kind
                                                                   : DocKind::PurchaseTaxBill);
            });
        // On both sides, a document of a chain saved under a setting moved since edited,
        // converted, cancelled and un-cancelled, each keeping its mark; an offer whose supplies
        // one group counts converted into another, written kept out; and a document counting an
        // offer's goods refused to stand again beside another group's.
        for (const bool purchase : {false, true}) {
            for (const Action action : {Edited, Converted, Cancelled, Uncancelled})
                reach(
                    qPrintable(
                        QStringLiteral("action %1 after a move, %2")
                            .arg(action)
                            .arg(purchase ? QStringLiteral("purchases") : QStringLiteral("sales"))),
                    [this, purchase, action] {
                        return mAfterMove[{purchase, action}] > 0;
                    },
                    [this, purchase, action] { actAfterAMove(purchase, action); });
            reach(
                purchase ? "an order's supply kept out" : "a quotation's supply kept out",
                [this, purchase] { return mOfferKeptOut[purchase] > 0; },
                [this, purchase] { offerAfterAMove(purchase); });
        }
        reach(
            "an un-cancel asked beside another group's supply", [this] { return mOfferAsked > 0; },
            [this] { offerRivalled(); });
        // Settlements that stand at the end, of both sides.
        reach(
            "a receipt or sale return settling an invoice",
            [this] {
                return settled(QStringLiteral("AgingDr"), {35, 38, 39});
            },
            [this] {
                newInvoice();
                newVoucher(true);
            });
        reach(
            "a payment or purchase return settling a bill",
            [this] {
                return settled(QStringLiteral("AgingCr"), {25, 28, 29});
            },
            [this] {
                newBill();
                newVoucher(false);
            });
        // Returns of documents saved under another setting: goods taken back by the rule of the
        // returned document's first save, of both sides, a bill's after its post answered since;
        // and goods kept out where the setting moved on the outward side alone.
        for (const auto &[side, answered] :
             {std::pair{TradeSide::Sale, false}, std::pair{TradeSide::Purchase, false},
              std::pair{TradeSide::Purchase, true}})
            reach(
                "a return taking its goods back by its document's first save",
                [this, side, answered] {
                    return mReturnsTakenBack[{side, answered}] > 0;
                },
                [this, side, answered] { returnAcrossAMove(side, true, answered); });
        reach(
            "a return keeping its goods out where the outward side moved",
            [this] { return mReturnsKeptOut[TradeSide::Sale] > 0; },
            [this] { returnAcrossAMove(TradeSide::Sale, false, false); });
        // The cases where the setting moved between a sale's documents, each carried out by a
        // plan of its own (the one open advanced, else one opened).
        for (int c = 0; c < Cases; ++c)
            reach(
                qPrintable(QStringLiteral("case %1").arg(c)), [this, c] { return mCases[c] > 0; },
                [this, c] {
                    for (const auto &[id, plan] : mPlans)
                        if (plan.goal == c)
                            return advance(id);
                    openCase(Case(c));
                    advance(mPlans.rbegin()->first);
                },
                120);
        // Every kind moving goods: an invoice delivered under a challan saved there.
        reach(
            "the every-kind setting", [this] { return mUnderEveryKind > 0; },
            [this] {
                steerSetting(everyKind);
                newInvoice(std::nullopt, SaleConversion::Target::DeliveryChallan);
            });
        // A document a conversion made posted by hand, un-posted (posted in error) and posted
        // again.
        reach(
            "a converted document posted and un-posted",
            [this] { return mConvertedPosted[false] > 0 && mConvertedPosted[true] > 0; },
            [this] {
                steerSetting([](const StockMovementFlags &setting) { return !everyKind(setting); });
                std::vector<qint64> converted;
                for (const auto &[kind, tranNo] : mConverted)
                    if (isBill(kind) && standing(tranNo) && !reserved(tranNo)
                        && !awaitingAt(tranNo))
                        converted.push_back(tranNo);
                if (converted.empty())
                    return challanConverted();
                const qint64 tranNo = pick(converted);
                setPosted(tranNo, !live(tranNo), Drop::Undone);
            });
        reach(
            "documents of an older file", [this] { return mOlderFile > 0; },
            [this] {
                newInvoice(std::nullopt, SaleConversion::Target::DeliveryChallan);
                olderFile();
            });
        // The questions answered Cancel now and then, a check's and a conversion's: nothing
        // written, asked again at the next try.
        for (const bool conversion : {false, true})
            reach(
                conversion ? "a conversion's question answered Cancel"
                           : "a check's question answered Cancel",
                [this, conversion] { return mCancelled[conversion] > 0; },
                [this, conversion] {
                    mForceCancel = conversion;
                    const Case c = conversion ? FurtherThenBack : UncancelledAcross;
                    for (const auto &[id, plan] : mPlans)
                        if (plan.goal == c)
                            return advance(id);
                    openCase(c);
                    advance(mPlans.rbegin()->first);
                },
                120);
        mForceCancel.reset();
        // Every plan carried out: the truth weighed over every lot.
        reach(
            "every plan carried out", [this] { return mPlans.empty(); }, [this] { advanceAny(); },
            600);
    }
    // The bills a conversion wrote waiting for their batches from a gate pass typed without
    // them.
    int typedPassesWaiting()
    {
        return mIntakesWaiting[{GatePassIn::Kind, DocKind::PurchaseTaxBill}]
               + mIntakesWaiting[{GatePassIn::Kind, DocKind::PurchaseBill}];
    }
    bool settled(const QString &table, const QList<int> &kinds) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ") + table
                         + QStringLiteral(" WHERE TranType IN (?, ?, ?)"),
                     {kinds[0], kinds[1], kinds[2]})
               > 0;
    }

    // ---- the invariants ----
    QStringList rowsOf(const QString &sql) const
    {
        QStringList rows;
        QSqlQuery query = mDb.query(sql, {});
        EXPECT_TRUE(query.isActive()) << sql.toStdString();
        const int columns = query.record().count();
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < columns; ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The run's random steps, each checked: an operation drawn at random and the invariants
    // weighed after it.
    void runSteps(int steps)
    {
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            const int op = below(170);
            mStep = QStringLiteral("seed %1, step %2, operation %3").arg(mSeed).arg(step).arg(op);
            beginStep();
            // Now and then the next step of one of the operator's plans.
            if (!mPlans.empty() && chance(30))
                advanceAny();
            else if (op < 12)
                newInvoice();
            else if (op < 20)
                editInvoice();
            else if (op < 30)
                newBill();
            else if (op < 36)
                editBill();
            else if (op < 50)
                newVoucher(op < 43);
            else if (op < 57)
                editVoucher();
            else if (op < 64)
                newReturn(op < 60 ? TradeSide::Sale : TradeSide::Purchase);
            else if (op < 68)
                editReturn();
            else if (op < 75)
                journal();
            else if (op < 80)
                openingItems();
            else if (op < 88)
                stock();
            else if (op < 94)
                offer();
            else if (op < 108)
                convertAgain();
            else if (op < 116)
                cancelConverted();
            else if (op < 120)
                breakChain();
            else if (op < 124)
                removeConverted();
            else if (op < 128)
                editChained();
            else if (op < 134)
                chooseBatches();
            else if (op < 137)
                returnAcrossTheYearsTurn();
            else if (op < 143)
                deliverAgain();
            else if (op < 145)
                importAtZero();
            else if (op < 153)
                purchaseOrder();
            else if (op < 157)
                offerAgain();
            else if (op < 163)
                openSomeCase();
            else if (op < 166)
                moveSetting();
            else
                olderFile();
            checkInvariants();
            // Now and then the bank account is given the cash main type for a few steps, and back:
            // its lines' kept totals move with it.
            if (step % 50 == 20 || step % 50 == 25) {
                mStep += QStringLiteral(", bank account's main type changed");
                QString error;
                ASSERT_TRUE(mDb.exec(
                    QStringLiteral("UPDATE AccLevel3 SET Level1ID = CASE Level1ID "
                                   "WHEN ? THEN ? ELSE ? END WHERE AccCode = ?"),
                    {AccountType::Bank, AccountType::Cash, AccountType::Bank, Bank}, &error))
                    << error.toStdString();
                checkInvariants();
            }
        }
    }

    void checkInvariants()
    {
        // MERIDEX_RANDOM_TRACE set: every step told as it is weighed.
        if (mTrace)
            std::cout << mStep.toStdString() << "\n";
        // Every running total equals its refill from the lines, however it was kept (by the
        // triggers or by the document writer's pass), and no writer's mark outlives its save.
        for (const RunningTotals::Derived &derived : RunningTotals::derivedTables()) {
            if (derived.table == u"CostingState")
                continue;
            QString error;
            const QStringList recomputed = recomputedRows(mDb, derived, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            if (derived.table == u"StaleRunningQuantities") {
                // Marks are never taken away here: every item with lines is marked.
                const QStringList marked = keptRows(mDb, derived.table);
                for (const QString &row : recomputed)
                    EXPECT_TRUE(marked.contains(row))
                        << mStep.toStdString() << ": " << row.toStdString() << " not marked stale";
                continue;
            }
            EXPECT_EQ(keptRows(mDb, derived.table), recomputed)
                << mStep.toStdString() << ": " << derived.table.toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + RunningTotals::WriterMark), 0)
            << mStep.toStdString();
        // The running totals are the sums of the counted lines.
        EXPECT_EQ(rowsOf(QStringLiteral(
                      "SELECT CompanyID, FYID, AccCode, Month, ROUND(Debit, 2), ROUND(Credit, 2) "
                      "FROM AccountMonthTotals WHERE ROUND(Debit, 2) <> 0 OR ROUND(Credit, 2) <> 0 "
                      "ORDER BY 1, 2, 3, 4")),
                  rowsOf(QStringLiteral(
                      "SELECT * FROM (SELECT T.CompanyID, T.FYID, S.AccCode, "
                      "substr(T.TranDate, 1, 7) AS M, ROUND(TOTAL(S.Debit), 2) AS D, "
                      "ROUND(TOTAL(S.Credit), 2) AS C FROM Transactions AS T "
                      "INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                      "WHERE T.Posted = 1 AND T.Cancel = 0 "
                      "GROUP BY T.CompanyID, T.FYID, S.AccCode, M) WHERE D <> 0 OR C <> 0 "
                      "ORDER BY 1, 2, 3, 4")))
            << mStep.toStdString() << ": account month totals";
        EXPECT_EQ(
            rowsOf(QStringLiteral("SELECT CompanyID, FYID, ItemCode, ROUND(Quantity, 4), Lines "
                                  "FROM ItemStockTotals WHERE Lines <> 0 ORDER BY 1, 2, 3")),
            rowsOf(QStringLiteral(
                "SELECT T.CompanyID, T.FYID, S.ItemCode, "
                "ROUND(TOTAL(S.StockIn) - TOTAL(S.StockOut), 4), COUNT(*) "
                "FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
                "GROUP BY T.CompanyID, T.FYID, S.ItemCode ORDER BY 1, 2, 3")))
            << mStep.toStdString() << ": item stock totals";
        EXPECT_EQ(rowsOf(QStringLiteral(
                      "SELECT CompanyID, FYID, ItemCode, BatchNo, Expiry, LocationID, Month, "
                      "ROUND(StockIn, 4), ROUND(StockOut, 4), Lines FROM BatchStockTotals "
                      "WHERE Lines <> 0 ORDER BY 1, 2, 3, 4, 5, 6, 7")),
                  rowsOf(QStringLiteral(
                      "SELECT T.CompanyID, T.FYID, S.ItemCode, IFNULL(S.BatchNo, ''), "
                      "IFNULL(S.Expiry, ''), IFNULL(S.LocationID, 0), substr(T.TranDate, 1, 7), "
                      "ROUND(TOTAL(S.StockIn), 4), ROUND(TOTAL(S.StockOut), 4), COUNT(*) "
                      "FROM Transactions AS T INNER JOIN StockFlow AS S ON S.TranNo = T.TranNo "
                      "WHERE T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 "
                      "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7")))
            << mStep.toStdString() << ": stock totals by batch";
        EXPECT_EQ(rowsOf(QStringLiteral(
                      "SELECT CompanyID, FYID, AccCode, Month, Lines, ROUND(DraftDebit, 2), "
                      "ROUND(DraftCredit, 2), DraftLines FROM AccountMonthTotals "
                      "WHERE Lines <> 0 OR DraftLines <> 0 ORDER BY 1, 2, 3, 4")),
                  rowsOf(QStringLiteral(
                      "SELECT T.CompanyID, T.FYID, S.AccCode, substr(T.TranDate, 1, 7) AS M, "
                      "TOTAL(T.Posted = 1), ROUND(TOTAL(CASE WHEN T.Posted = 0 THEN S.Debit END), "
                      "2), ROUND(TOTAL(CASE WHEN T.Posted = 0 THEN S.Credit END), 2), "
                      "TOTAL(T.Posted = 0) FROM Transactions AS T "
                      "INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                      "WHERE T.Cancel = 0 GROUP BY T.CompanyID, T.FYID, S.AccCode, M "
                      "ORDER BY 1, 2, 3, 4")))
            << mStep.toStdString() << ": account lines counted and unposted";
        // No batch that a typo made, and none left out: the counted lines carry the run's
        // batches, which its items only came in, and those typed for a purchase's goods (a
        // document converted from a quotation or an order counts once its batches are chosen or
        // typed); the opening stock's lines of 0 without a batch move nothing.
        QStringList strayBatches = rowsOf(
            QStringLiteral("SELECT ItemCode, BatchNo FROM BatchStockTotals "
                           "WHERE Lines > 0 AND BatchNo NOT IN ('B0', 'B1', 'B2') "
                           "GROUP BY ItemCode, BatchNo HAVING "
                           "ROUND(TOTAL(StockIn), 4) <> 0 OR ROUND(TOTAL(StockOut), 4) <> 0"));
        strayBatches.removeIf([this](const QString &row) {
            return mTypedBatches.contains(row.section(QLatin1Char('|'), 1));
        });
        EXPECT_EQ(strayBatches, QStringList()) << mStep.toStdString()
                                               << ": batches no document "
                                                  "brought in";
        // No standing purchase document a conversion made counts its goods or its vendor's
        // credit while a line brings its item in without a batch, and no blank batch is one the
        // items have had (a sale of them typed without one is refused).
        EXPECT_EQ(rowsOf(QStringLiteral(
                      "SELECT T.TranNo FROM Transactions AS T WHERE T.TranType IN (20, 21, 22) "
                      "AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0 AND EXISTS (SELECT "
                      "1 FROM ConvertedDocuments AS C WHERE C.TargetTranNo = T.TranNo) AND "
                      "EXISTS (SELECT 1 FROM StockFlow AS S WHERE S.TranNo = T.TranNo AND "
                      "IFNULL(S.BatchNo, '') = '' AND IFNULL(S.StockIn, 0) <> 0)")),
                  QStringList())
            << mStep.toStdString() << ": goods counted in no batch";
        {
            KnownBatches known(mDb, scope());
            for (const char *code : {"MED010001", "MED010002"})
                EXPECT_EQ(known.has(QString::fromLatin1(code), QString()), std::optional(false))
                    << mStep.toStdString() << ": " << code << " has had no batch";
        }
        // Every voucher balances to the cent (the opening balances are typed over many
        // sittings and are not held to it).
        EXPECT_EQ(rowsOf(QStringLiteral(
                      "SELECT T.TranNo, T.TranType, ROUND(TOTAL(S.Debit), 2), "
                      "ROUND(TOTAL(S.Credit), 2) FROM Transactions AS T "
                      "INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                      "WHERE T.TranType <> 11 GROUP BY T.TranNo "
                      "HAVING ROUND(TOTAL(S.Debit) * 100) <> ROUND(TOTAL(S.Credit) * 100)")),
                  QStringList())
            << mStep.toStdString() << ": unbalanced vouchers";
        // A delivery's goods move once and its party is billed once, through any chain of
        // conversions whatever link is cancelled or deleted: what was made from it, and from
        // that, and stands lies on one chain (of any two, one was made from the other, or both
        // from an invoice or bill) and carries its quantity; with the invoice or bill it was made
        // from, no two invoices or bills of them that stand bill the same goods (two parts of an
        // invoice are billed each once), each holding one open item at most.
        const auto quantity = [this](qint64 tranNo) {
            return mDb
                .scalar(QStringLiteral("SELECT ROUND(TOTAL(IFNULL(StockIn, 0) + "
                                       "IFNULL(StockOut, 0)), 4) FROM StockFlow WHERE TranNo = ?"),
                        {tranNo})
                .toDouble();
        };
        const auto openItems = [this](qint64 tranNo) {
            return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?) + "
                                        "(SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?)"),
                         {tranNo, tranNo});
        };
        for (const auto &[kind, delivery] : mConverted) {
            if (!isDelivery(kind))
                continue;
            const QList<qint64> standingBelow = standingOf(madeThrough(delivery));
            for (const qint64 made : standingBelow) {
                EXPECT_DOUBLE_EQ(quantity(made), quantity(delivery))
                    << mStep.toStdString() << ": document " << made << " made from " << delivery;
                for (const qint64 other : standingBelow) {
                    EXPECT_TRUE(other == made || madeFromChain(other).contains(made)
                                || madeFromChain(made).contains(other)
                                || branchAtABill(made, other))
                        << mStep.toStdString() << ": documents " << made << " and " << other
                        << " made from " << delivery << " stand side by side";
                }
            }
            QList<qint64> family = standingBelow;
            if (const std::optional<qint64> bill = billedBy(delivery); bill && standing(*bill))
                family << *bill;
            QList<qint64> bills;
            for (const qint64 document : family) {
                if (isBill(kindOf(document)))
                    bills << document;
                EXPECT_LE(openItems(document), isBill(kindOf(document)) ? 1 : 0)
                    << mStep.toStdString() << ": document " << document << " made from "
                    << delivery;
            }
            for (qsizetype i = 0; i < bills.size(); ++i)
                for (qsizetype j = i + 1; j < bills.size(); ++j)
                    EXPECT_FALSE(sameGoods(bills[i], bills[j]))
                        << mStep.toStdString() << ": document " << delivery << " stands billed by "
                        << bills[i] << " and " << bills[j];
        }
        // Of a chain, whatever link between is deleted, no two standing invoices or bills bill
        // the same goods (two parts of an invoice are billed each once); the links the program
        // keeps are the run's own record (a deleted link's conversions passed to its source).
        {
            std::map<qint64, std::vector<qint64>> billed;
            for (const auto &[tranNo, kind] : mKindOf)
                if (isBill(kind) && standing(tranNo))
                    billed[chainOf(tranNo)].push_back(tranNo);
            for (const auto &[chain, bills] : billed)
                for (size_t i = 0; i < bills.size(); ++i)
                    for (size_t j = i + 1; j < bills.size(); ++j)
                        EXPECT_FALSE(sameGoods(bills[i], bills[j]))
                            << mStep.toStdString() << ": documents " << bills[i] << " and "
                            << bills[j] << " of the chain of document " << chain
                            << " bill the same goods";
            QStringList links;
            for (const auto &[tranNo, source] : mMadeFrom)
                if (onFile(tranNo))
                    links << QStringLiteral("%1|%2").arg(tranNo).arg(sourceOnFile(tranNo));
            EXPECT_EQ(rowsOf(QStringLiteral(
                          "SELECT C.TargetTranNo, IFNULL(C.SourceTranNo, 0) FROM "
                          "ConvertedDocuments AS C JOIN Transactions AS T ON T.TranNo = "
                          "C.TargetTranNo ORDER BY C.TargetTranNo")),
                      links)
                << mStep.toStdString() << ": the conversions kept";
        }
        // No mark changed but by an answer; the goods are where the truth says.
        marksKept();
        truthKept();
        // The open items read from the kept balances are the open groups of the rows, with
        // every figure, for the year and for each party.
        for (const auto side : {CountingRules::Side::Receivables, CountingRules::Side::Payables}) {
            EXPECT_EQ(keptOpenItems(mDb, scope(), side), groupedOpenItems(mDb, scope(), side))
                << mStep.toStdString() << ": open items";
            for (const qint64 party :
                 {Customer, OtherCustomer, SaleInvoice::WalkInCustomer, Vendor, OtherVendor})
                EXPECT_EQ(keptOpenItems(mDb, scope(), side, party),
                          groupedOpenItems(mDb, scope(), side, party))
                    << mStep.toStdString() << ": open items of " << party;
        }
        // No open item is settled beyond its amount.
        for (const auto side : {CountingRules::Side::Receivables, CountingRules::Side::Payables}) {
            QSqlQuery groups = mDb.query(
                QStringLiteral("SELECT * FROM (") + CountingRules::openBalancesSql(side)
                    + QStringLiteral(") WHERE ROUND(Payments * 100) > ROUND(TrAmounts * 100)"),
                CountingRules::scopeParams(scope()));
            ASSERT_TRUE(groups.isActive());
            while (groups.next())
                ADD_FAILURE() << mStep.toStdString() << ": item " << groups.value(0).toLongLong()
                              << " of " << groups.value(2).toLongLong() << " dated "
                              << groups.value(1).toString().toStdString() << " holds "
                              << groups.value(QStringLiteral("TrAmounts")).toDouble()
                              << " and is settled "
                              << groups.value(QStringLiteral("Payments")).toDouble();
        }
    }

    // A step's start: nothing asked, answered or meant yet.
    void beginStep()
    {
        mNotice.clear();
        mGiven.clear();
        mRemembered.clear();
        mIntent = {};
        mGoodsMove.reset();
        mCheckAsked.reset();
    }
    // The document on file tranNo was made from: the nearest on file of those it was made from,
    // directly or not (a deleted document's conversions pass to the one it was made from); 0:
    // none.
    qint64 sourceOnFile(qint64 tranNo) const
    {
        for (const qint64 above : madeFromChain(tranNo))
            if (onFile(above))
                return above;
        return 0;
    }
    // The stock each lot's documents count, by item, batch and location: what the program says
    // went out (came in) of it.
    std::map<int, GoodsTruth::Stock> countedByLot()
    {
        std::map<int, GoodsTruth::Stock> counted;
        QSqlQuery rows = mDb.query(
            QStringLiteral(
                "SELECT S.TranNo, S.ItemCode, IFNULL(S.BatchNo, ''), IFNULL(S.LocationID, 0), "
                "TOTAL(IFNULL(S.StockIn, 0)) - TOTAL(IFNULL(S.StockOut, 0)) FROM StockFlow AS S "
                "JOIN Transactions AS T ON T.TranNo = S.TranNo WHERE T.Posted = 1 AND "
                "T.Cancel = 0 AND T.InvLedger = 0 AND T.FYID = ? AND T.CompanyID = ? "
                "GROUP BY 1, 2, 3, 4"),
            {Year, Company});
        while (rows.next()) {
            const qint64 tranNo = rows.value(0).toLongLong();
            const double quantity = GoodsTruth::rounded(rows.value(4).toDouble());
            if (quantity == 0)
                continue;
            const GoodsTruth::Place place{rows.value(1).toString(), rows.value(2).toString(),
                                          rows.value(3).toInt()};
            const std::vector<int> lots = lotsOf(tranNo);
            EXPECT_FALSE(lots.empty()) << mStep.toStdString() << ": document " << tranNo
                                       << " counts goods the run knows nothing of";
            // An invoice of parts: each part's share where it lies, what is left to the first.
            double left = quantity;
            for (size_t i = 1; i < lots.size(); ++i) {
                const GoodsTruth::Stock &goods = mLots.at(lots[i]).goods;
                const auto share = goods.find(place);
                if (share == goods.end() || share->second * left <= 0)
                    continue;
                const double taken =
                    std::abs(share->second) < std::abs(left) ? share->second : left;
                GoodsTruth::add(counted[lots[i]], {{place, taken}});
                left = GoodsTruth::rounded(left - taken);
            }
            if (left != 0)
                GoodsTruth::add(counted[lots.empty() ? 0 : lots.front()], {{place, left}});
        }
        return counted;
    }
    // What of a lot is out (in) by the truth.
    static GoodsTruth::Stock expectedOf(const GoodsTruth::Lot &lot)
    {
        return lot.out ? lot.goods : GoodsTruth::Stock();
    }
    bool countedRight(int lotId) { return countedByLot()[lotId] == expectedOf(mLots.at(lotId)); }
    // Whether found counts no more of any place than went out (in) there, in its direction: the
    // goods counted by none, or in part.
    static bool withinTheTruth(const GoodsTruth::Stock &found, const GoodsTruth::Stock &expected)
    {
        return std::ranges::all_of(found, [&](const auto &counted) {
            const auto out = expected.find(counted.first);
            return out != expected.end() && counted.second * out->second > 0
                   && std::abs(counted.second) <= std::abs(out->second);
        });
    }
    // The goods where the truth says, after every step: each lot counted once where it went out
    // (came in), by item, batch and location, and never where it did not. Counted by none, or in
    // part, only while the operator holds it out (he stopped the document that counted it, and
    // his plan brings it back) or the program told of it (a notice named a document that carries
    // it, and the operator follows what it said); a lot counted twice, or where nothing moved,
    // fails at once. With every lot counted as it went and no plan open, every item's and every
    // batch's stock the running totals keep is the opening stock and all that moved.
    void truthKept()
    {
        std::map<int, GoodsTruth::Stock> counted = countedByLot();
        const std::set<int> open = openLots();
        bool asItWent = true;
        GoodsTruth::Stock truth;
        for (auto &[id, lot] : mLots) {
            const GoodsTruth::Stock expected = expectedOf(lot);
            const GoodsTruth::Stock &found = counted[id];
            GoodsTruth::add(truth, expected);
            if (found == expected) {
                if (!lot.heldOut)
                    mToldOf.erase(id);
                continue;
            }
            asItWent = false;
            const bool within = withinTheTruth(found, expected);
            const bool told = mToldOf.contains(id);
            if (within && (lot.heldOut || told)) {
                // Told of goods the operator did not hold out himself: he follows what the
                // notice said.
                if (!lot.heldOut && !open.contains(id))
                    followTold(id);
                continue;
            }
            ADD_FAILURE() << mStep.toStdString() << ": counted " << GoodsTruth::describe(found)
                          << ", out " << GoodsTruth::describe(expected) << ": "
                          << (!within         ? "counted twice, or where nothing moved"
                              : found.empty() ? "goods that moved counted by none, and the step "
                                                "told nothing"
                                              : "goods that moved counted in part, and the step "
                                                "told nothing")
                          << ": " << story(lot);
        }
        if (!open.empty() || !asItWent)
            return;
        GoodsTruth::Stock items;
        QSqlQuery kept = mDb.query(QStringLiteral("SELECT ItemCode, Quantity FROM ItemStockTotals "
                                                  "WHERE CompanyID = ? AND FYID = ?"),
                                   {Company, Year});
        while (kept.next())
            GoodsTruth::add(items, {{{kept.value(0).toString(), QString(), 0},
                                     GoodsTruth::rounded(kept.value(1).toDouble())}});
        EXPECT_EQ(GoodsTruth::describe(items),
                  GoodsTruth::describe(GoodsTruth::byItem(truth, false)))
            << mStep.toStdString() << ": every item's stock";
        GoodsTruth::Stock batches;
        QSqlQuery byBatch =
            mDb.query(QStringLiteral("SELECT ItemCode, IFNULL(BatchNo, ''), IFNULL(LocationID, 0), "
                                     "TOTAL(StockIn) - TOTAL(StockOut) FROM BatchStockTotals WHERE "
                                     "CompanyID = ? AND FYID = ? GROUP BY 1, 2, 3"),
                      {Company, Year});
        while (byBatch.next())
            GoodsTruth::add(batches, {{{byBatch.value(0).toString(), byBatch.value(1).toString(),
                                        byBatch.value(2).toInt()},
                                       GoodsTruth::rounded(byBatch.value(3).toDouble())}});
        EXPECT_EQ(GoodsTruth::describe(batches), GoodsTruth::describe(truth))
            << mStep.toStdString() << ": every batch's stock";
    }

    quint32 mSeed = 0;
    const bool mTrace = qEnvironmentVariableIsSet("MERIDEX_RANDOM_TRACE");
    QRandomGenerator mRandom;
    QRandomGenerator mTypos;
    QRandomGenerator mAnswers; // the operator's answers to the questions about the goods
    qint64 mOpening = 0;
};

TEST_F(RandomRun, EveryKindKeepsTheInvariantsAfterEveryStep)
{
    constexpr int Steps = 600;
    QElapsedTimer timer;
    timer.start();
    runSteps(Steps);
    if (!HasFailure())
        closingPhase();
    int total = 0;
    for (const auto &[kind, saved] : mSaved)
        total += saved;
    EXPECT_GE(total, 300) << "documents saved new";
    for (const int kind :
         {31, 32, 21, 22, 35, 25, 38, 39, 28, 29, 41, 11, 45, 47, 43, 91, 93, 94, 30, 20, 92})
        EXPECT_GT(mSaved[kind], 0) << "kind " << kind << " never saved, seed " << mSeed;
    EXPECT_GT(mTyposRefused, 0) << "seed " << mSeed;
    // Documents kept out of stock were saved with a mistyped batch and converted into a kind
    // that takes goods out, which waited for its batches.
    EXPECT_GT(mTyposAwaited, 0) << "seed " << mSeed;
    EXPECT_GT(mReturnedAcrossTheTurn, 0) << "seed " << mSeed;
    // Deliveries were converted again both while their target stood and after it was gone.
    EXPECT_GT(mRefusedAgain, 0) << "seed " << mSeed;
    EXPECT_GT(mConvertedAgain, 0) << "seed " << mSeed;
    // Chains were made and broken: a delivery refused while only a document further down its
    // chain stood, one made from an invoice refused conversion into another, and a document of
    // a chain refused to stand again beside a newer one.
    EXPECT_GT(mRefusedThroughChain, 0) << "seed " << mSeed;
    EXPECT_GT(mRefusedAsBilled, 0) << "seed " << mSeed;
    EXPECT_GT(mRefusedAsChainBilled, 0) << "seed " << mSeed;
    EXPECT_GT(mPartsBilled, 0) << "seed " << mSeed;
    EXPECT_GT(mUncancelRefused, 0) << "seed " << mSeed;
    EXPECT_GT(mChainedEdited, 0) << "seed " << mSeed;
    // Invoices were delivered again; where goods go out at challans or gate passes, deliveries
    // and un-cancels that would have taken a sale's goods out twice were refused.
    EXPECT_GT(mDeliveredAgain, 0) << "seed " << mSeed;
    EXPECT_GT(mImportedAtZero, 0) << "seed " << mSeed;
    EXPECT_GT(mGoodsOutRefused, 0) << "seed " << mSeed;
    // Quotations and orders of goods kept in batches were converted, and their batches chosen,
    // where goods go out at invoices or challans (what offers become).
    EXPECT_GT(mAwaitingWritten, 0) << "seed " << mSeed;
    EXPECT_GT(mBatchesChosen, 0) << "seed " << mSeed;
    // Purchase orders of goods kept in batches were converted into each kind that brings goods
    // in, as did gate passes typed without batches where passes move none, and each kind was
    // posted by the save that typed its batch, once after a save that cancelled it.
    for (const int kind : DocKind::PurchaseGoodsIn) {
        EXPECT_GT((mIntakesWaiting[{PurchaseOrder::Kind, kind}]), 0)
            << "no order converted into kind " << kind << " waited, seed " << mSeed;
        EXPECT_GT(mIntakesFinished[kind], 0)
            << "no batch typed of kind " << kind << ", seed " << mSeed;
    }
    EXPECT_GT(typedPassesWaiting(), 0) << "seed " << mSeed;
    // The setting moved under standing documents, which kept their marks through every save.
    EXPECT_GT(mMoves, 0) << "seed " << mSeed;
    for (const bool purchase : {false, true}) {
        for (const Action action : {Edited, Converted, Cancelled, Uncancelled})
            EXPECT_GT((mAfterMove[{purchase, action}]), 0)
                << "action " << action << " after a move, purchase " << purchase << ", seed "
                << mSeed;
        EXPECT_GT(mOfferKeptOut[purchase], 0) << "purchase " << purchase << ", seed " << mSeed;
    }
    // Once the setting moved, the questions about the goods were asked, each kind answered both
    // ways from what happened to the goods, an un-cancel asked the offer's question among them,
    // and now and then answered Cancel, a check's and a conversion's; every case the plans carry
    // out on purpose was reached, and every plan carried out.
    // Returns were saved of documents first saved under another setting, taking their goods back
    // by the rule of that save and keeping them out where only the outward side moved.
    for (const auto &[side, answered] :
         {std::pair{TradeSide::Sale, false}, std::pair{TradeSide::Purchase, false},
          std::pair{TradeSide::Purchase, true}})
        EXPECT_GT((mReturnsTakenBack[{side, answered}]), 0)
            << "no return took its goods back, purchase " << (side == TradeSide::Purchase)
            << ", answered " << answered << ", seed " << mSeed;
    EXPECT_GT(mReturnsKeptOut[TradeSide::Sale], 0) << "seed " << mSeed;
    EXPECT_GT(mOfferAsked, 0) << "seed " << mSeed;
    for (const Question asked : {Question::MovesNow, Question::OfferGoods, Question::MadeToCount}) {
        for (const bool yes : {true, false})
            EXPECT_GT((mAskedOf[{asked, yes}]), 0)
                << GoodsTruth::nameOf(asked) << " never answered " << (yes ? "Yes" : "No")
                << ", seed " << mSeed;
        // No, where the truth says so, is reached by the plans, not by chance.
        EXPECT_GT((mPlanAskedOf[{asked, false}]), 0)
            << GoodsTruth::nameOf(asked) << " never answered No in a plan, seed " << mSeed;
    }
    // Every kind moved goods for a while; documents were left as an older file has them; and
    // documents a conversion made were posted by hand and un-posted.
    EXPECT_GT(mUnderEveryKind, 0) << "seed " << mSeed;
    EXPECT_GT(mOlderFile, 0) << "seed " << mSeed;
    for (const bool posted : {true, false})
        EXPECT_GT(mConvertedPosted[posted], 0)
            << "no document a conversion made " << (posted ? "posted" : "un-posted") << ", seed "
            << mSeed;
    for (const bool conversion : {false, true})
        EXPECT_GT(mCancelled[conversion], 0) << (conversion ? "a conversion's" : "a check's")
                                             << " question never answered Cancel, seed " << mSeed;
    for (int c = 0; c < Cases; ++c)
        EXPECT_GT(mCases[c], 0) << "case " << c << " never reached, seed " << mSeed;
    EXPECT_TRUE(mPlans.empty()) << mPlans.size() << " plans left, seed " << mSeed;
    EXPECT_GT(mFinishedAfterCancel, 0) << "seed " << mSeed;
    // Documents with settlements against them were edited, un-posted, cancelled and deleted
    // above; at the end some still stand.
    EXPECT_TRUE(settled(QStringLiteral("AgingDr"), {35, 38, 39})) << "seed " << mSeed;
    EXPECT_TRUE(settled(QStringLiteral("AgingCr"), {25, 28, 29})) << "seed " << mSeed;
    std::cout << "seed " << mSeed << ": " << total << " documents, " << mRefusedAgain
              << " second conversions refused (" << mRefusedThroughChain << " through a chain, "
              << mRefusedAsBilled << " billed by an invoice, " << mRefusedAsChainBilled
              << " by one of their chain), " << mPartsBilled
              << " billed beside another part of their invoice, " << mConvertedAgain
              << " converted again, " << mUncancelRefused << " un-cancels refused, "
              << mChainedEdited << " documents of a chain edited, " << mDeliveredAgain
              << " invoices delivered again, " << mGoodsOutRefused
              << " refused: the sale's goods went out, " << mTyposRefused
              << " mistyped batches refused, " << mTyposKeptOut << " saved kept out of stock ("
              << mTyposAwaited << " conversions of them waiting), " << mAwaitingWritten
              << " converted awaiting their batches (" << mBatchesChosen << " chosen), "
              << std::accumulate(mIntakesWaiting.begin(), mIntakesWaiting.end(), 0,
                                 [](int sum, const auto &tally) { return sum + tally.second; })
              << " purchases converted awaiting their batches ("
              << std::accumulate(mIntakesFinished.begin(), mIntakesFinished.end(), 0,
                                 [](int sum, const auto &tally) { return sum + tally.second; })
              << " posted once typed, " << mFinishedAfterCancel << " after a cancelled save), "
              << mMoves << " moves of the setting, "
              << std::accumulate(mAfterMove.begin(), mAfterMove.end(), 0,
                                 [](int sum, const auto &tally) { return sum + tally.second; })
              << " documents saved again after one, " << mOfferKeptOut[false] + mOfferKeptOut[true]
              << " offers' supplies kept out for another kind's, " << mOfferRefused
              << " un-cancels refused beside one, " << mOfferAsked << " asked beside one, "
              << mAsked[true] << " questions about the goods answered Yes, " << mAsked[false]
              << " No, " << mCancelled[false] + mCancelled[true] << " Cancel, " << mPlansDone
              << " plans carried out, in " << timer.elapsed() << " ms\n";
}

// The same run where the company's setting never moves: no save or conversion asks anything
// about the goods, no step tells of them, every stock mark stays as first written (marksKept after
// each step), and the goods are where the truth says once every plan is carried out.
TEST_F(RandomRun, NothingIsAskedWhereTheSettingNeverMoves)
{
    mSettingStill = true;
    runSteps(250);
    reach(
        "every plan carried out", [this] { return mPlans.empty(); }, [this] { advanceAny(); }, 600);
    EXPECT_TRUE(mPlans.empty()) << "seed " << mSeed;
    EXPECT_EQ(mMoves, 0);
    EXPECT_EQ(mAsked[true] + mAsked[false], 0) << "seed " << mSeed;
    EXPECT_EQ(mNotices, 0) << "seed " << mSeed;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockMarks WHERE Answered IS NOT NULL")),
              0)
        << "seed " << mSeed;
}

} // namespace
} // namespace meridex

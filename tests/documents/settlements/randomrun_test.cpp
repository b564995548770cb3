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
#include "base/money.h"
#include "documents/common/lineamounts.h"
#include "goodsmodel.h"
#include "keptrows.h"
#include "platform/db/runningtotals.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace meridex {
namespace {

// A seeded random run of every kind of document through the core entries the windows call:
// documents typed, edited, un-posted, cancelled, deleted and converted in random order (chains
// of conversions too: a challan into a gate pass into an invoice, an invoice into a challan or a
// gate pass and delivered again, any link then edited, cancelled, un-cancelled or deleted), each
// change checked first and saved only when the check passes, as a window does; now and then the
// opening stock is imported at 0 and a return crosses the year's turn. After every step the data
// file must hold its invariants: the running totals equal the sums of the lines, every voucher
// balances, no open item is settled beyond its amount, a delivery's goods move and its party is
// billed once through any chain (a chain, whatever link between is deleted, holds one standing
// invoice or bill at most), goods move once on both sides whatever the company's setting of
// where goods go out (at invoices, challans or gate passes) and come in (at bills or inward gate
// passes), which the seed picks and the run moves at random moments (no save changes a stored
// document's stock mark; of a chain, the documents of one side linked by conversions, one
// standing document at most counts the goods; the documents counting the goods of one offer's
// supplies, the quotations, orders and purchase orders converted as often as asked, are of one
// group, but for the chains answered further goods of their offer; where the moved setting
// leaves the kinds unable to tell whose goods move, the save or conversion asks, each step
// answering its questions one way drawn at random, and a mark changes only by an answer and as
// it says; the same run with the setting still asks nothing), and no batch a typo made holds
// stock (every save of a document
// that takes goods out or returns them is first tried with a batch mistyped, walked past or
// pasted with a tab, which its check refuses; a sale's document its save keeps out of stock is
// refused only the tab, and is now and then saved with the typo, so that what is made from it
// where goods go out waits for its batches), nor does no batch (an invoice or delivery
// converted from a quotation or an order waits unposted until its batches are chosen, a bill or
// an inward gate pass converted from a purchase order, or a bill from a gate pass typed without
// batches, until its goods' batch is typed; each then counts once from the save that names
// them, a cancelled one from the save that un-cancels it). Each case the
// run counts and asserts it reached is one it steers to: a closing phase sets up and reaches what
// the draw has not. A failure names the seed and the step, so that the run can be repeated
// (MERIDEX_RANDOM_SEED picks another seed).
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
        useSetting(std::array{10, 20}[mSeed / 3 % 2] + std::array{3, 2, 1}[mSeed % 3]);
        ASSERT_FALSE(HasFatalFailure());
        mOpening = openingDocument();
        ASSERT_GT(mOpening, 0);
        // B2, which an edit of a line gives it, came into the year as opening stock too.
        for (const char *code : {"MED010001", "MED010002"})
            addRow("StockFlow",
                   {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
                   {mOpening, 2, code, "B2", "2031-06-30", 1000.0, 1});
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
    qint64 nextNumber(int kind)
    {
        return mDb
            .scalar(QStringLiteral("SELECT IFNULL(MAX(DocNo), 0) + 1 FROM Transactions "
                                   "WHERE TranType = ? AND FYID = ? AND CompanyID = ?"),
                    {kind, Year, Company})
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
    SaleConversion::Request saleRequest(SaleConversion::Target target, bool autoPost) const
    {
        return {target,       mSetting.keptOut(SaleConversion::kindOf(target)),
                std::nullopt, autoPost,
                nullptr,      mGoodsMove};
    }
    // The company's setting saved as the Inventory Movement Settings window saves it, and the
    // session's flags read back from it: every later save is given them as the windows give them.
    void useSetting(int code)
    {
        QString error;
        ASSERT_TRUE(StockMovementSetting::save(mDb, Company, code, &error)) << error.toStdString();
        const std::optional<QVariant> stored = StockMovementSetting::read(mDb, Company, &error);
        ASSERT_TRUE(stored) << error.toStdString();
        mSettingCode = stored->toInt();
        mSetting = StockMovementFlags::fromStored(*stored);
        mStockSetting = mSetting;
    }
    // The setting moved at a random moment, to one for which test holds when given.
    void moveSetting(const std::function<bool(const StockMovementFlags &)> &test = {})
    {
        if (mSettingStill)
            return;
        std::vector<int> codes;
        for (const int in : {10, 20})
            for (const int out : {1, 2, 3})
                if (in + out != mSettingCode
                    && (!test || test(StockMovementFlags::fromStored(in + out))))
                    codes.push_back(in + out);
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
    int mSettingCode = 0;         // as stored: tens where goods come in, units where they go out
    int mMoves = 0;               // moves of the setting
    std::map<qint64, int> mMarks; // every document on file -> its stock mark as first saved
    std::map<qint64, int> mMarkedUnder; // -> the setting it was first saved under
    // Documents of a chain whose stored mark the present setting would not write, first saved
    // under another setting, saved or converted again: by side (purchase) and what was done.
    enum Action { Edited, Converted, Cancelled, Uncancelled };
    std::map<std::pair<bool, int>, int> mAfterMove;
    std::map<bool, int> mOfferKeptOut; // targets made from an offer kept out for another group
    int mOfferRefused = 0;             // un-cancels refused: another group counts the offer's goods
    // The questions about the goods once the setting moved: each step answers them all one way,
    // drawn at the step's start (mGoodsMove), both ways over a run.
    bool mSettingStill = false;           // the setting never moves
    std::map<bool, int> mAsked;           // answer -> documents asked and answered
    int mOfferAsked = 0;                  // un-cancels asked beside another group's supply
    std::map<qint64, int> mAnsweredUnder; // document -> the setting of its last answer, as kept
    std::set<qint64> mFurther;            // documents answered further goods of their offer
    std::set<qint64> mMayAsk;             // asked this step where the run foresaw it
    QString mLastRefusal;                 // the last refusal a check made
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

    // A check that refuses is what a window shows; a save after a passed check must succeed.
    bool passes(const SaveCheck &check)
    {
        EXPECT_FALSE(check.stockQuestion) << mStep.toStdString() << ": asked, though answered";
        mLastRefusal = check.refusal;
        // "No Batch Given" is answered No, its default: the run's goods come in named batches.
        return !check.refused() && !(check.question && check.question->title == u"No Batch Given");
    }
    // A step's start: its answer to any question about the goods drawn, nothing foreseen yet.
    void beginStep()
    {
        mGoodsMove = mAnswers.bounded(2) == 1;
        mMayAsk.clear();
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
        // A stored document its save may ask about (the setting moved since it was first saved,
        // or it is un-cancelled) is weighed by the answer: its batches are weighed by the
        // checks the answer leads to, not here.
        if (v.tranNo && mayBeAsked(*v.tranNo))
            return std::nullopt;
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
        if (result)
            marksKept();
        return bool(result);
    }

    // ---- sale invoices and purchase bills ----
    // A new invoice, of forcedKind when given; deliveredAs: posted and delivered at once under a
    // document of that target. What it saved, if anything.
    std::optional<qint64>
    newInvoice(std::optional<int> forcedKind = std::nullopt,
               std::optional<SaleConversion::Target> deliveredAs = std::nullopt)
    {
        const int kind =
            forcedKind.value_or(chance(50) ? DocKind::SalesTaxInvoice : DocKind::SaleInvoice);
        SaleInvoice::Values v = invoice(kind, nextNumber(kind), customer(), 1, 1);
        v.date = date();
        v.lines = lines();
        v.posted = deliveredAs || chance(90);
        const double net = v.totals().netTotal;
        v.typed.received = chance(30) ? Money::roundCents(net * below(101) / 100.0) : 0;
        // Now and then its goods go out under a challan or a gate pass made from it.
        std::optional<SaleConversion::Request> delivered;
        if (deliveredAs)
            delivered = saleRequest(*deliveredAs, true);
        else if (v.posted && chance(25))
            delivered = saleRequest(chance(50) ? SaleConversion::Target::DeliveryChallan
                                               : SaleConversion::Target::OutwardGatePass,
                                    true);
        return saveInvoice(v, true, 0, delivered);
    }
    std::optional<qint64>
    saveInvoice(SaleInvoice::Values v, bool isNew, size_t index = 0,
                const std::optional<SaleConversion::Request> &delivered = std::nullopt)
    {
        // A stored invoice saved uncancelled may be refused beside another document.
        const bool uncancel = v.tranNo && !v.cancel && onFile(*v.tranNo) && !standing(*v.tranNo);
        const Refusal why = uncancel ? uncancelRefusal(*v.tranNo) : Refusal::None;
        if (why == Refusal::Ask)
            mMayAsk.insert(*v.tranNo);
        if (!passes(saleCheck(v))) {
            if (isRefused(why))
                uncancelled(*v.tranNo, why, false, mLastRefusal);
            return std::nullopt;
        }
        const std::optional<SaleInvoice::Values> typo = mistypedBatch(
            v, [&](SaleInvoice::Values &typed) { return saleCheck(typed); },
            !keptOutBySave(v.kind, v.tranNo));
        if (typo)
            v = *typo;
        QString error;
        const auto result = SaleInvoice::save(mDb, v, contextOf(v.kind), delivered, &error);
        if (uncancel) {
            uncancelled(*v.tranNo, why, bool(result), error);
            if (!result)
                return std::nullopt;
            marksKept();
        } else if (!saved(result, error)) {
            return std::nullopt;
        }
        v.tranNo = result->tranNo;
        if (typo)
            keptTypo(*v.tranNo);
        madeFrom(result->tranNo, result->converted);
        keyLines(v.lines, *v.tranNo);
        if (isNew) {
            ++mSaved[v.kind];
            mInvoices.push_back(v);
        } else {
            mInvoices[index] = v;
        }
        return v.tranNo;
    }
    void editInvoice()
    {
        if (mInvoices.empty()) {
            newInvoice();
            return;
        }
        const size_t index = size_t(below(int(mInvoices.size())));
        SaleInvoice::Values v = mInvoices[index];
        switch (change(12, *v.tranNo)) {
        case 0: v.posted = !v.posted; break;
        case 1: v.cancel = !v.cancel; break;
        case 2: v.docNo = nextNumber(v.kind); break;
        case 3: v.date = date(); break;
        case 4: v.customerCode = v.customerCode == Customer ? OtherCustomer : Customer; break;
        case 5: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        case 6:
            v.typed.received = Money::roundCents(v.totals().netTotal * below(101) / 100.0);
            break;
        case 7: {
            QString refusal;
            QString error;
            if (SaleInvoice::remove(mDb, *v.tranNo, &refusal, &error))
                return forget(mInvoices, index);
            EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        case 8: v.lines = lines(); break; // a new total, higher or lower
        case 9: v.locationId = v.locationId == 1 ? OtherLocation : 1; break;
        default: editLines(v.lines); break;
        }
        v.typed.walkInCustomer = v.customerCode == SaleInvoice::WalkInCustomer;
        saveInvoice(v, false, index);
    }

    void newBill(std::optional<int> forcedKind = std::nullopt)
    {
        const int kind =
            forcedKind.value_or(chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill);
        const qint64 docNo = nextNumber(kind);
        PurchaseBill::Values v =
            bill(kind, docNo, vendor(), QStringLiteral("VI-%1-%2").arg(kind).arg(docNo), 1, 1);
        v.date = date();
        v.lines = lines();
        v.posted = chance(90);
        const double net = v.totals().netTotal;
        v.typed.received = v.vendorCode == PurchaseBill::CashVendor
                               ? net
                               : (chance(30) ? Money::roundCents(net * below(101) / 100.0) : 0);
        saveBill(v, true);
    }
    void saveBill(PurchaseBill::Values v, bool isNew, size_t index = 0)
    {
        if (v.vendorCode == PurchaseBill::CashVendor)
            v.typed.received = v.totals().netTotal;
        if (!passes(billCheck(v)))
            return;
        QString error;
        const auto result = PurchaseBill::save(mDb, v, contextOf(v.kind), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        keyLines(v.lines, *v.tranNo);
        if (isNew) {
            ++mSaved[v.kind];
            mBills.push_back(v);
        } else {
            mBills[index] = v;
        }
    }
    void editBill()
    {
        if (mBills.empty())
            return newBill();
        const size_t index = size_t(below(int(mBills.size())));
        PurchaseBill::Values v = mBills[index];
        switch (change(12, *v.tranNo)) {
        case 0: v.posted = !v.posted; break;
        case 1: v.cancel = !v.cancel; break;
        case 2: v.vendorInvoiceNo = QStringLiteral("VX-%1").arg(below(100000)); break;
        case 3: v.date = date(); break;
        case 4: v.vendorCode = v.vendorCode == Vendor ? OtherVendor : Vendor; break;
        case 5: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        case 6:
            v.typed.received = Money::roundCents(v.totals().netTotal * below(101) / 100.0);
            break;
        case 7: {
            QString refusal;
            QString error;
            if (PurchaseBill::remove(mDb, *v.tranNo, &refusal, &error))
                return forget(mBills, index);
            EXPECT_TRUE(error.isEmpty()) << mStep.toStdString() << ": " << error.toStdString();
            return;
        }
        case 8: v.lines = lines(); break;
        case 9: v.locationId = v.locationId == 1 ? OtherLocation : 1; break;
        default: editLines(v.lines); break;
        }
        saveBill(v, false, index);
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
        const CountingRules::OpenItem &item = (*items)[below(int(items->size()))];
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
        if (!passes(check(v)))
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
    void newReturn(TradeSide side)
    {
        std::vector<size_t> candidates;
        if (side == TradeSide::Sale) {
            for (size_t i = 0; i < mInvoices.size(); ++i)
                if (mInvoices[i].posted && !mInvoices[i].cancel
                    && mInvoices[i].customerCode != SaleInvoice::WalkInCustomer)
                    candidates.push_back(i);
        } else {
            for (size_t i = 0; i < mBills.size(); ++i)
                if (mBills[i].posted && !mBills[i].cancel
                    && mBills[i].vendorCode != PurchaseBill::CashVendor)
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
        if (!passes(ReturnNote::check(mDb, v, in)))
            return;
        mistypedBatch(
            v, [&](const ReturnNote::Values &typed) { return ReturnNote::check(mDb, typed, in); });
        // The return window gives the note the company's setting for purchase bills.
        QString error;
        const auto result = ReturnNote::save(mDb, v, contextOf(DocKind::PurchaseTaxBill), &error);
        if (!saved(result, error))
            return;
        v.tranNo = result->tranNo;
        if (isNew) {
            ++mSaved[v.config().kind];
            mReturns.push_back(v);
        } else {
            mReturns[index] = v;
        }
    }
    void editReturn()
    {
        if (mReturns.empty())
            return newReturn(chance(50) ? TradeSide::Sale : TradeSide::Purchase);
        const size_t index = size_t(below(int(mReturns.size())));
        ReturnNote::Values v = mReturns[index];
        switch (change(4, *v.tranNo)) {
        case 0: v.posted = !v.posted; break;
        case 1: v.cancel = !v.cancel; break;
        case 2: v.remarks = QStringLiteral("edited %1").arg(below(1000)); break;
        default: {
            QString refusal;
            QString error;
            EXPECT_TRUE(ReturnNote::remove(mDb, *v.tranNo, &refusal, &error))
                << mStep.toStdString() << ": " << error.toStdString();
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
        while (Money::toCents(line.amounts.totalInclTax.value_or(0)) > Money::toCents(balance))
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
        if (!passes(JournalVoucher::check(mDb, v, in)))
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
            EXPECT_EQ(error,
                      TradingChecks::settledMessage(bills ? TradeSide::Purchase : TradeSide::Sale))
                << mStep.toStdString();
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
        if (!passes(StockDocument::check(kind, mDb, v, in)))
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
            ++mSaved[kind.kind];
            mStock.emplace_back(&kind, v);
        } else {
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
    // plainChallan: a delivery challan saved without a conversion.
    void offer(bool plainChallan = false, const std::optional<Asked> &asked = std::nullopt)
    {
        using Target = SaleConversion::Target;
        const std::optional<SaleConversion::Request> request =
            asked ? (asked->target ? std::optional(saleRequest(*asked->target, chance(80)))
                                   : std::nullopt)
            : !plainChallan && chance(70) ? std::optional(
                  saleRequest(std::array{Target::SalesTaxInvoice, Target::InvoiceWithoutTax,
                                         Target::DeliveryChallan}[size_t(below(3))],
                              chance(80)))
                                          : std::nullopt;
        QString error;
        const qint64 party = chance(50) ? Customer : OtherCustomer;
        std::optional<CustomerDocument::Saved> result;
        int kind = 0;
        switch (asked ? asked->source : plainChallan ? 3 : below(4)) {
        case 0: {
            Quotation::Values q;
            kind = DocKind::Quotation;
            fillOffer(q, kind, party);
            if (!passes(Quotation::check(mDb, q, inputsFor(std::nullopt, q.docNo))))
                return;
            result = Quotation::save(mDb, q, context(), request, &error);
            break;
        }
        case 1: {
            SaleOrder::Values o;
            kind = DocKind::SaleOrder;
            fillOffer(o, kind, party);
            o.orderRef = QStringLiteral("PO-%1").arg(o.docNo);
            if (!passes(SaleOrder::check(mDb, o, inputsFor(std::nullopt, o.docNo))))
                return;
            result = SaleOrder::save(mDb, o, context(), request, &error);
            break;
        }
        case 2: {
            kind = GatePassIn::Kind;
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
            GatePassIn::Inputs in;
            static_cast<DocumentInputs &>(in) = inputsFor(std::nullopt, p.docNo);
            in.locationValid = true;
            in.movesStock = mSetting.moves(kind);
            const SaveCheck checked = GatePassIn::check(mDb, p, in);
            if (!passes(checked))
                return;
            EXPECT_FALSE(checked.question) << mStep.toStdString();
            result = GatePassIn::save(
                mDb, p, contextOf(kind),
                request ? std::optional(billRequest(request->autoPost)) : std::nullopt, &error);
            break;
        }
        default: {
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
            const Challan::Inputs in = deliveryInputs(kind, std::nullopt, c.docNo);
            if (!passes(Challan::check(challan, mDb, c, in)))
                return;
            const std::optional<Challan::Values> typo = mistypedBatch(
                c, [&](Challan::Values &typed) { return Challan::check(challan, mDb, typed, in); },
                !keptOutBySave(kind, std::nullopt));
            if (typo)
                c = *typo;
            std::optional<SaleConversion::Request> asked = request;
            if (asked && asked->target == Target::DeliveryChallan)
                asked = saleRequest(gatePass ? Target::SalesTaxInvoice : Target::OutwardGatePass,
                                    asked->autoPost);
            result = Challan::save(challan, mDb, c, contextOf(kind), asked, &error);
            if (result && typo)
                keptTypo(result->tranNo);
            break;
        }
        }
        if (!saved(result, error))
            return;
        ++mSaved[kind];
        mConverted.emplace_back(kind, result->tranNo);
        madeFrom(result->tranNo, result->converted);
    }
    // A stored quotation, sale order or purchase order converted again, as its Convert button
    // converts it (through the writer its save ends with, the offer itself unchanged): into a
    // kind its routes make (targetKind where given; a quotation into a sale order too), under the
    // company's setting for it. Offers convert as often as asked, each conversion a supply of its
    // own; the target counts the goods where the setting moves its kind, unless a standing
    // document of another group among the offer's supplies counts them. What it made, if
    // anything.
    std::optional<qint64> offerAgain(std::optional<qint64> from = std::nullopt,
                                     std::optional<int> targetKind = std::nullopt)
    {
        std::vector<qint64> offers;
        for (const auto &[kind, tranNo] : mConverted)
            if (GoodsModel::isOffer(kind) && onFile(tranNo))
                offers.push_back(tranNo);
        if (!from && offers.empty()) {
            chance(50) ? offer(false, Asked{.source = below(2)}) : purchaseOrder();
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
        mStep += QStringLiteral(", offer %1 converted again into kind %2").arg(tranNo).arg(target);
        const bool autoPost = chance(80);
        QString error;
        std::optional<DocumentConversion::Converted> result;
        if (kind == PurchaseOrder::Kind) {
            const DocumentConversion::Request request{
                target, mSetting.keptOut(target), 1, autoPost, nullptr, mGoodsMove};
            result =
                DocumentConversion::convert(mDb, tranNo, target, PurchaseOrderConversion::routes(),
                                            request.contextFrom(context()), &error);
        } else {
            const std::optional<SaleConversion::Target> to = SaleConversion::targetOfKind(target);
            if (!to) {
                ADD_FAILURE() << mStep.toStdString() << ": no sale conversion makes kind "
                              << target;
                return std::nullopt;
            }
            result = SaleConversion::convert(
                mDb, tranNo, *to, saleRequest(*to, autoPost).contextFrom(context()), &error);
        }
        if (!saved(result, error))
            return std::nullopt;
        madeFrom(tranNo, result);
        return result->tranNo;
    }
    // A bill made from an inward gate pass, under the company's setting for bills.
    DocumentConversion::Request billRequest(bool autoPost)
    {
        const int kind = chance(50) ? DocKind::PurchaseTaxBill : DocKind::PurchaseBill;
        return {kind, mSetting.keptOut(kind), std::nullopt, autoPost, nullptr, mGoodsMove};
    }
    // Keeps what a conversion of source made.
    void madeFrom(qint64 source, const std::optional<DocumentConversion::Converted> &converted)
    {
        if (!converted)
            return;
        const qint64 made = converted->tranNo;
        const int madeKind =
            mDb.scalar(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {made})
                .toInt();
        // Weighed before the run's record names its source, the target stands apart: the file as
        // the conversion found it, with its source as saved.
        const GoodsModel::Goods::Target expected = expectedTarget(source, madeKind);
        EXPECT_FALSE(expected.refused)
            << mStep.toStdString() << ": document " << made << " written while document "
            << expected.by << " counts the goods";
        // Kept out for another group's supply saved under another setting, the conversion asked
        // whether its goods are further goods of the offer: the answer is its mark.
        bool keptOut = expected.keptOut;
        if (expected.asks) {
            EXPECT_TRUE(mGoodsMove) << mStep.toStdString();
            keptOut = !mGoodsMove.value_or(false);
            mMayAsk.insert(made);
            if (!keptOut)
                mFurther.insert(made);
        }
        EXPECT_EQ(stored(made, "InvLedger").toInt() != 0, keptOut)
            << mStep.toStdString() << ": the stock mark of document " << made << " made from "
            << source;
        EXPECT_TRUE(!converted->awaitsBatches || !keptOut) << mStep.toStdString();
        if (expected.bySupplies && keptOut)
            ++mOfferKeptOut[GoodsModel::isPurchaseGoods(madeKind)];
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
    int kindOf(qint64 tranNo) const
    {
        return count(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"),
                     {tranNo});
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
    // ---- the goods of the chains and the offers, and the stock marks ----
    // Every document on file with its stock mark, and those of the conversions deleted since,
    // each with the one it was made from by the run's own record of its conversions.
    GoodsModel::Goods goods() const
    {
        GoodsModel::Files files;
        QSqlQuery query = mDb.query(
            QStringLiteral("SELECT TranNo, TranType, Cancel, InvLedger FROM Transactions"), {});
        while (query.next())
            files[query.value(0).toLongLong()] = {query.value(1).toInt(),
                                                  query.value(2).toInt() != 0,
                                                  query.value(3).toInt() != 0,
                                                  std::nullopt,
                                                  false,
                                                  std::nullopt,
                                                  false};
        for (const auto &[tranNo, kind] : mKindOf)
            if (!files.contains(tranNo))
                files[tranNo] = {kind, true, true, std::nullopt, true, std::nullopt, false};
        for (auto &[tranNo, document] : files) {
            if (const auto source = mMadeFrom.find(tranNo); source != mMadeFrom.end())
                document.source = source->second;
            if (const auto under = mMarkedUnder.find(tranNo); under != mMarkedUnder.end())
                document.setting = under->second;
            document.further = mFurther.contains(tranNo);
        }
        return GoodsModel::Goods(std::move(files));
    }
    // The document on file tranNo was made from: the nearest on file of those it was made from,
    // directly or not (a deleted document's conversions pass to the one it was made from).
    std::optional<qint64> sourceOnFile(const GoodsModel::Goods &model, qint64 tranNo) const
    {
        for (const qint64 above : madeFromChain(tranNo))
            if (model.contains(above) && !model.at(above).gone)
                return above;
        return std::nullopt;
    }
    // The nearest offer on file that tranNo was made from, directly or not.
    std::optional<qint64> offerOnFile(const GoodsModel::Goods &model, qint64 tranNo) const
    {
        for (const qint64 above : madeFromChain(tranNo))
            if (model.contains(above) && !model.at(above).gone
                && GoodsModel::isOffer(model.at(above).kind))
                return above;
        return std::nullopt;
    }
    // The stock mark (true: kept out of stock) a save writes onto a document of kind, tranNo
    // when stored: the mark it is stored with, else the company's setting for kind.
    bool keptOutBySave(int kind, std::optional<qint64> tranNo) const
    {
        if (tranNo && onFile(*tranNo))
            return stored(*tranNo, "InvLedger").toInt() != 0;
        return mSetting.keptOut(kind);
    }
    // The target of kind a conversion of the stored source makes under the present setting (an
    // order, which never moves stock, kept out).
    GoodsModel::Goods::Target expectedTarget(qint64 source, int kind) const
    {
        return goods().target(source, kind, GoodsModel::isOffer(kind) || mSetting.keptOut(kind),
                              mSettingCode);
    }
    // The words of a refusal for goods that move once, on tranNo's side.
    QString movesOnce(qint64 tranNo) const
    {
        return GoodsModel::isPurchaseGoods(kindOf(tranNo))
                   ? QStringLiteral("a purchase's goods come in once")
                   : QStringLiteral("a sale's goods go out once");
    }
    // A conversion of source refused: its target would count goods a document of the source's
    // chain of its group counts already.
    void goodsOutRefused(qint64 source, bool written, const QString &error)
    {
        EXPECT_FALSE(written) << mStep.toStdString() << ": the goods move twice";
        EXPECT_TRUE(error.contains(movesOnce(source)))
            << mStep.toStdString() << ": " << error.toStdString();
        ++mGoodsOutRefused;
    }
    // Why saving the stored cancelled tranNo uncancelled is refused, if it is: another document
    // made from its delivery stands off its chain (the delivery is billed once); its stored mark
    // counts its goods while another standing document of its chain counts them, or one of
    // another group among its offer's supplies does.
    // Ask: not refused, but asked whether its goods are further goods of its offer.
    enum class Refusal { None, Billed, Chain, Offer, Ask };
    static bool isRefused(Refusal why) { return why != Refusal::None && why != Refusal::Ask; }
    Refusal uncancelRefusal(qint64 tranNo) const
    {
        if (rivalOf(tranNo)
            || (isBill(kindOf(tranNo)) && !goods().billsOfItsGoods(tranNo, tranNo).empty()))
            return Refusal::Billed;
        switch (goods().uncancelRival(tranNo, mSettingCode, answeredToday(tranNo))) {
        case GoodsModel::Goods::Rival::Chain: return Refusal::Chain;
        case GoodsModel::Goods::Rival::Offer: return Refusal::Offer;
        case GoodsModel::Goods::Rival::Ask: return Refusal::Ask;
        default: return Refusal::None;
        }
    }
    // Whether the operator answered about tranNo's goods under the present setting (its side).
    bool answeredToday(qint64 tranNo) const
    {
        const auto answered = mAnsweredUnder.find(tranNo);
        return answered != mAnsweredUnder.end()
               && sameMask(answered->second, maskOf(mSetting), kindOf(tranNo));
    }
    // A setting as the data file keeps it with a document's mark: a bit for each governed kind
    // that moves stock (inward gate passes 1, bills 2, outward gate passes 4, challans 8,
    // invoices 16).
    static int maskOf(const StockMovementFlags &setting)
    {
        return (setting.inwardGatePasses ? 1 : 0) | (setting.purchaseBills ? 2 : 0)
               | (setting.outwardGatePasses ? 4 : 0) | (setting.deliveryChallans ? 8 : 0)
               | (setting.saleInvoices ? 16 : 0);
    }
    static bool sameMask(int one, int other, int kind)
    {
        const int side = GoodsModel::isPurchaseGoods(kind) ? 3 : 28;
        return (one & side) == (other & side);
    }
    // Whether a save of the stored tranNo may ask about its goods: a goods document first saved
    // under another setting, or stored cancelled (its un-cancel may ask), once the setting moved.
    bool mayBeAsked(qint64 tranNo) const
    {
        if (mMoves == 0 || !onFile(tranNo) || !GoodsModel::isGoods(kindOf(tranNo)))
            return false;
        return !standing(tranNo) || goods().savedUnderAnother(tranNo, mSettingCode);
    }
    // The save that un-cancelled tranNo, written or not, weighed against why it was to be refused.
    void uncancelled(qint64 tranNo, Refusal why, bool written, const QString &error)
    {
        if (why == Refusal::Ask) {
            // Asked whether its goods are further goods of its offer: the answer is its mark.
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
            if (!written)
                return;
            EXPECT_TRUE(mGoodsMove) << mStep.toStdString();
            const bool yes = mGoodsMove.value_or(false);
            EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), yes ? 0 : 1)
                << mStep.toStdString() << ": un-cancelled beside another group's supply";
            mMayAsk.insert(tranNo);
            if (yes)
                mFurther.insert(tranNo);
            ++mOfferAsked;
            marksKept();
            afterMove(tranNo, Uncancelled);
            return;
        }
        if (why == Refusal::None) {
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
            if (written)
                afterMove(tranNo, Uncancelled);
            return;
        }
        EXPECT_FALSE(written) << mStep.toStdString() << ": stands beside another document";
        switch (why) {
        case Refusal::Billed:
            EXPECT_TRUE(error.contains(QStringLiteral("A delivery is billed once")))
                << mStep.toStdString() << ": " << error.toStdString();
            ++mUncancelRefused;
            break;
        case Refusal::Chain:
            EXPECT_TRUE(error.contains(movesOnce(tranNo)))
                << mStep.toStdString() << ": " << error.toStdString();
            ++mGoodsOutRefused;
            break;
        default:
            EXPECT_TRUE(error.contains(
                QStringLiteral("one kind of document counts the goods made from it")))
                << mStep.toStdString() << ": " << error.toStdString();
            ++mOfferRefused;
            break;
        }
    }
    // Whether tranNo is a goods document of a chain (made from another or converted into one)
    // whose stored mark the present setting would not write, first saved under another setting.
    bool markedBeforeAMove(const GoodsModel::Goods &model, qint64 tranNo) const
    {
        if (!model.contains(tranNo) || model.at(tranNo).gone)
            return false;
        const GoodsModel::Filed &document = model.at(tranNo);
        const auto under = mMarkedUnder.find(tranNo);
        if (!GoodsModel::isGoods(document.kind)
            || document.keptOut == mSetting.keptOut(document.kind) || under == mMarkedUnder.end()
            || under->second == mSettingCode)
            return false;
        const qint64 chain = model.chainOf(tranNo);
        return std::ranges::count_if(
                   model.files(),
                   [&](const auto &other) { return model.chainOf(other.first) == chain; })
               > 1;
    }
    void afterMove(qint64 tranNo, Action action)
    {
        if (markedBeforeAMove(goods(), tranNo))
            ++mAfterMove[{GoodsModel::isPurchaseGoods(kindOf(tranNo)), action}];
    }
    // No save changes a stored document's stock mark but by an answer: each document on file
    // keeps the mark its first save wrote (recorded with the setting it was saved under) unless
    // the operator was asked about its goods since, and then it holds the answer (Yes: it moves
    // them). A question comes only once the setting moved, about a document saved under another
    // setting (or one the run foresaw: a target beside another group's supply, an un-cancel
    // beside one), and not twice under one setting; a deleted document drops out.
    void marksKept()
    {
        std::map<qint64, int> marks;
        const GoodsModel::Goods model = goods();
        QSqlQuery query =
            mDb.query(QStringLiteral("SELECT T.TranNo, T.InvLedger, T.TranType, M.Answered "
                                     "FROM Transactions AS T LEFT JOIN StockMarks AS M "
                                     "ON M.TranNo = T.TranNo"),
                      {});
        while (query.next()) {
            const qint64 tranNo = query.value(0).toLongLong();
            const int mark = query.value(1).toInt();
            const int kind = query.value(2).toInt();
            marks[tranNo] = mark;
            const auto first = mMarks.find(tranNo);
            const auto before = mAnsweredUnder.find(tranNo);
            const bool answered =
                !query.value(3).isNull()
                && (before == mAnsweredUnder.end() || before->second != query.value(3).toInt()
                    || (first != mMarks.end() && mark != first->second));
            if (answered) {
                const bool yes = mGoodsMove.value_or(false);
                EXPECT_GT(mMoves, 0) << mStep.toStdString() << ": asked about document " << tranNo
                                     << " where the setting never moved";
                EXPECT_TRUE(mGoodsMove) << mStep.toStdString();
                EXPECT_EQ(mark, yes ? 0 : 1)
                    << mStep.toStdString() << ": document " << tranNo << " answered";
                // A new document asked is a conversion's target, weighed by madeFrom().
                if (first != mMarks.end() && !mMayAsk.contains(tranNo)) {
                    EXPECT_TRUE(model.contains(tranNo)
                                && model.savedUnderAnother(tranNo, mSettingCode))
                        << mStep.toStdString() << ": document " << tranNo << " of kind " << kind
                        << " asked, saved under the present setting";
                }
                mAnsweredUnder[tranNo] = query.value(3).toInt();
                ++mAsked[yes];
            }
            if (first == mMarks.end()) {
                mMarkedUnder[tranNo] = mSettingCode;
            } else if (!answered) {
                EXPECT_EQ(mark, first->second)
                    << mStep.toStdString() << ": the stock mark of document " << tranNo
                    << " of kind " << kind << " changed";
            }
        }
        mMarks = std::move(marks);
    }
    // A standing posted invoice loaded again as its window loads it and delivered again under a
    // challan or a gate pass, as its Convert button saves it: refused while a standing document
    // of its sale takes its goods out and the new one would take them out too; written else.
    // invoice and asked: the invoice and the kind of delivery the run steers to.
    void deliverAgain(std::optional<qint64> invoice = std::nullopt,
                      std::optional<SaleConversion::Target> asked = std::nullopt)
    {
        std::vector<qint64> invoices;
        for (const SaleInvoice::Values &v : mInvoices)
            invoices.push_back(*v.tranNo);
        for (const auto &[kind, tranNo] : mConverted)
            if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice)
                invoices.push_back(tranNo);
        if (!invoice && invoices.empty()) {
            newInvoice();
            return;
        }
        const qint64 tranNo = invoice ? *invoice : pick(invoices);
        QString error;
        std::optional<SaleInvoice::Values> v = TestData::storedInvoice(mDb, tranNo, &error);
        ASSERT_TRUE(v) << mStep.toStdString() << ": " << error.toStdString();
        if (!v->posted || v->cancel || !passes(saleCheck(*v)))
            return;
        using Target = SaleConversion::Target;
        const Target target =
            asked.value_or(chance(50) ? Target::DeliveryChallan : Target::OutwardGatePass);
        mStep += QStringLiteral(", invoice %1 delivered again").arg(tranNo);
        const bool goneOut = expectedTarget(tranNo, SaleConversion::kindOf(target)).refused;
        const auto result =
            SaleInvoice::save(mDb, *v, contextOf(v->kind), saleRequest(target, chance(80)), &error);
        if (goneOut)
            return goodsOutRefused(tranNo, bool(result), error);
        if (!saved(result, error))
            return;
        madeFrom(tranNo, result->converted);
        afterMove(tranNo, Converted);
        ++mDeliveredAgain;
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
        const GoodsModel::Goods model = goods();
        for (const qint64 delivery : above) {
            if (!onFile(delivery) || !isDelivery(kindOf(delivery)))
                continue;
            for (const qint64 made : standingOf(madeThrough(delivery)))
                if (made != document && !above.contains(made) && !below.contains(made)
                    && model.sameGoods(document, made))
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
            if (!isDelivery(kind) || !standing(tranNo))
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
        if (deliveries.empty())
            return offer();
        const auto [kind, tranNo] = pick(deliveries);
        const std::optional<qint64> made = convertDelivery(kind, tranNo, startsChain);
        // A chain started: mostly its gate pass is billed at once.
        if (startsChain && made && chance(70))
            convertDelivery(DocKind::OutwardGatePass, *made, false);
    }
    // The delivery loaded again, its remarks now and then edited, and converted (a challan
    // starting a chain into a gate pass): what it made, if anything.
    std::optional<qint64> convertDelivery(int kind, qint64 tranNo, bool startsChain)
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
        const DeliveryDocument::Inputs in = deliveryInputs(kind, tranNo, v->docNo);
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
        bool billed = billedBy(tranNo).has_value();
        const GoodsModel::Goods model = goods();
        bool chainBilled = !model.billsOfItsGoods(tranNo).empty();
        // A standing invoice or bill of its chain bills another part of the invoice or bill its
        // delivery was made from.
        bool partBilled = std::ranges::any_of(model.files(), [&](const auto &other) {
            return isBill(other.second.kind) && !other.second.gone && !other.second.cancel
                   && model.chainOf(other.first) == model.chainOf(tranNo)
                   && !model.sameGoods(tranNo, other.first);
        });
        bool goneOut = false;
        std::optional<DocumentConversion::SavedWith> result;
        if (kind == GatePassIn::Kind) {
            if (!passes(GatePassIn::check(mDb, *v, in)))
                return std::nullopt;
            const DocumentConversion::Request request = billRequest(chance(80));
            goneOut = expectedTarget(tranNo, request.targetKind).refused;
            result = GatePassIn::save(mDb, *v, contextOf(kind), request, &error);
        } else {
            const Challan::Kind &challan = *Challan::kindOf(kind);
            if (!passes(Challan::check(challan, mDb, *v, in)))
                return std::nullopt;
            using Target = SaleConversion::Target;
            std::vector<Target> targets = {Target::SalesTaxInvoice, Target::InvoiceWithoutTax};
            if (kind == DocKind::DeliveryChallan)
                targets.push_back(Target::OutwardGatePass);
            const Target target = startsChain ? Target::OutwardGatePass : pick(targets);
            billed = billed && target != Target::OutwardGatePass;
            chainBilled = chainBilled && target != Target::OutwardGatePass;
            partBilled = partBilled && target != Target::OutwardGatePass;
            goneOut = expectedTarget(tranNo, SaleConversion::kindOf(target)).refused;
            result = Challan::save(challan, mDb, *v, contextOf(kind),
                                   saleRequest(target, chance(80)), &error);
        }
        // Made from an invoice or a bill on file, billed already whatever stands below it; else,
        // nothing made from it standing, a standing invoice or bill of its chain (made from
        // another of its deliveries, or from one joined to it through a deleted document) bills
        // its goods already.
        if (billed || (chainBilled && !stands)) {
            EXPECT_FALSE(result) << mStep.toStdString() << ": billed twice";
            EXPECT_TRUE(error.contains(QStringLiteral(" and is already billed.")))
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
        if (goneOut) {
            goodsOutRefused(tranNo, bool(result), error);
            EXPECT_EQ(tableRows(), before) << mStep.toStdString();
            return std::nullopt;
        }
        if (!saved(result, error))
            return std::nullopt;
        ++mConvertedAgain;
        if (partBilled)
            ++mPartsBilled;
        madeFrom(tranNo, result->converted);
        afterMove(tranNo, Converted);
        return result->converted ? std::optional(result->converted->tranNo) : std::nullopt;
    }
    // A challan, a gate pass, or an invoice or bill a conversion made, cancelled or un-cancelled
    // (a delivery through its entry, an invoice or a bill as its window saves the mark alone,
    // kept while settlements stand against it): an un-cancel is refused while another document
    // made from its delivery, off its own chain, stands.
    void cancelConverted()
    {
        std::vector<size_t> candidates;
        for (size_t i = 0; i < mConverted.size(); ++i)
            if (isDelivery(mConverted[i].first) || isBill(mConverted[i].first))
                candidates.push_back(i);
        if (candidates.empty())
            return offer();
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
    void toggleCancel(int kind, qint64 tranNo)
    {
        const bool cancel = standing(tranNo);
        // A purchase's document waiting for its batches is un-cancelled by the save that types
        // them, as its window saves it.
        for (size_t i = 0; !cancel && i < mAwaiting.size(); ++i)
            if (mAwaiting[i].second == tranNo && isIntake(kind))
                return typeBatches(i);
        const Refusal why = cancel ? Refusal::None : uncancelRefusal(tranNo);
        if (why == Refusal::Ask)
            mMayAsk.insert(tranNo);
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
                return;
            }
            v->cancel = cancel;
            const std::optional<bool> saved = saveDeliveryAgain(kind, *v, &error);
            // An un-cancel a rule refuses is the check's refusal, as its window shows it.
            if (!saved && !cancel && isRefused(why))
                return uncancelled(tranNo, why, false, mLastRefusal);
            if (!saved)
                return;
            written = *saved;
        } else if (chance(50)) {
            // Through its entry, as its window saves it with the Cancel box changed.
            const std::optional<bool> saved = saveBilledAgain(
                kind, tranNo, [cancel](PartyDocumentValues &v) { v.cancel = cancel; }, &error);
            if (!saved && !cancel && isRefused(why))
                return uncancelled(tranNo, why, false, mLastRefusal);
            if (!saved)
                return;
            written = *saved;
        } else {
            const TradeSide side = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice
                                       ? TradeSide::Sale
                                       : TradeSide::Purchase;
            if (!TradingChecks::deleteRefusal(mDb, tranNo, side).isEmpty())
                return;
            DocumentRows rows;
            rows.tranNo = tranNo;
            rows.header.cancel = cancel;
            rows.keptOnUpdate = DocumentHeader::updateColumns();
            rows.keptOnUpdate.removeAll(QStringLiteral("Cancel"));
            rows.checkBalance = false;
            written = writeDocument(mDb, rows, &error) != 0;
            if (written)
                marksKept();
            // The writer alone asks nothing: beside another group's supply it refuses.
            if (!cancel)
                return uncancelled(tranNo, why == Refusal::Ask ? Refusal::Offer : why, written,
                                   error);
        }
        if (!cancel)
            return uncancelled(tranNo, why, written, error);
        EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
        if (written)
            afterMove(tranNo, Cancelled);
    }
    // A stored challan or gate pass saved again through its entry, without a conversion, as its
    // window saves it: nullopt when its check refuses, else whether it was written.
    std::optional<bool> saveDeliveryAgain(int kind, DeliveryDocument::Values &v, QString *error)
    {
        const DeliveryDocument::Inputs in = deliveryInputs(kind, v.tranNo, v.docNo);
        bool written = false;
        if (kind == GatePassIn::Kind) {
            if (!passes(GatePassIn::check(mDb, v, in)))
                return std::nullopt;
            written = bool(GatePassIn::save(mDb, v, contextOf(kind), std::nullopt, error));
        } else {
            const Challan::Kind &challan = *Challan::kindOf(kind);
            if (!passes(Challan::check(challan, mDb, v, in)))
                return std::nullopt;
            written = bool(Challan::save(challan, mDb, v, contextOf(kind), std::nullopt, error));
        }
        if (written)
            marksKept();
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
            if (!passes(saleCheck(*v)))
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
            if (!passes(billCheck(*v)))
                return std::nullopt;
            written = bool(PurchaseBill::save(mDb, *v, contextOf(kind), error));
        }
        if (written)
            marksKept();
        return written;
    }
    // A standing document of a chain (made from another document, or converted into one): a
    // challan or a gate pass loaded again, its vehicle, driver or remarks edited, or an invoice
    // or a bill, its remarks edited, and saved: an edit bills nothing again, so it is written
    // whatever else of its delivery's chains stands, and keeps the stock mark it was stored with.
    void editChained()
    {
        std::vector<std::pair<int, qint64>> chained;
        for (const auto &[kind, tranNo] : mConverted)
            if ((isDelivery(kind) || isBill(kind)) && standing(tranNo)
                && (mMadeFrom.contains(tranNo) || !madeThrough(tranNo).isEmpty()))
                chained.emplace_back(kind, tranNo);
        if (chained.empty())
            return convertAgain();
        const auto [kind, tranNo] = pick(chained);
        editDocument(kind, tranNo);
    }
    void editDocument(int kind, qint64 tranNo)
    {
        mStep += QStringLiteral(", document %1 edited").arg(tranNo);
        QString error;
        const QString text = QStringLiteral("edited %1").arg(below(1000));
        if (isBill(kind)) {
            const std::optional<bool> written = saveBilledAgain(
                kind, tranNo, [&text](PartyDocumentValues &v) { v.remarks = text; }, &error);
            if (!written)
                return;
            EXPECT_TRUE(*written) << mStep.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(stored(tranNo, "Desc").toString(), text) << mStep.toStdString();
        } else {
            std::optional<DeliveryDocument::Values> v =
                TestData::storedDelivery(mDb, tranNo, &error);
            if (!v) {
                ADD_FAILURE() << mStep.toStdString() << ": " << error.toStdString();
                return;
            }
            switch (change(3, tranNo)) {
            case 0: v->vehicle = text; break;
            case 1: v->driver = text; break;
            default: v->remarks = text; break;
            }
            const std::optional<bool> written = saveDeliveryAgain(kind, *v, &error);
            if (!written)
                return;
            EXPECT_TRUE(*written) << mStep.toStdString() << ": " << error.toStdString();
            const std::optional<DeliveryDocument::Values> stored =
                TestData::storedDelivery(mDb, tranNo, &error);
            ASSERT_TRUE(stored) << mStep.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(QStringList({stored->vehicle, stored->driver, stored->remarks}),
                      QStringList({v->vehicle, v->driver, v->remarks}))
                << mStep.toStdString();
        }
        ++mChainedEdited;
        afterMove(tranNo, Edited);
    }
    // A chain broken on purpose, its links chosen at random: a challan's chain (the challan, the
    // gate pass made from it and the invoice made from that, all standing) found or made; the
    // gate pass cancelled or deleted and the challan converted again, refused while the invoice
    // stands; mostly the invoice then cancelled or deleted too and the challan converted again,
    // and a cancelled invoice standing again, refused beside the new one.
    void breakChain()
    {
        std::vector<std::array<qint64, 3>> chains;
        for (const auto &[invoice, pass] : mMadeFrom) {
            if (!mMadeFrom.contains(pass) || !standing(invoice) || !standing(pass)
                || kindOf(pass) != DocKind::OutwardGatePass)
                continue;
            const qint64 challan = mMadeFrom.at(pass);
            if (standing(challan) && kindOf(challan) == DocKind::DeliveryChallan)
                chains.push_back({challan, pass, invoice});
        }
        if (chains.empty()) {
            // A challan whose sale is billed, or whose goods went out under another document
            // where gate passes take them out, cannot start a chain: its conversion is refused.
            // A new one is offered now and then too, so that a run left with none but
            // challans the check refuses still gets there.
            std::vector<qint64> free;
            for (const auto &[kind, tranNo] : mConverted)
                if (kind == DocKind::DeliveryChallan && standing(tranNo)
                    && standingOf(madeThrough(tranNo)).isEmpty() && !billedBy(tranNo)
                    && !expectedTarget(tranNo, DocKind::OutwardGatePass).refused)
                    free.push_back(tranNo);
            if (free.empty() || chance(30)) {
                free.clear();
                const size_t made = mConverted.size();
                offer(true);
                if (mConverted.size() == made)
                    return;
                free.push_back(mConverted.back().second);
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
    // A document of the conversions cancelled, or deleted through its entry.
    void drop(qint64 tranNo, bool deleted)
    {
        for (size_t i = 0; i < mConverted.size(); ++i) {
            if (mConverted[i].second != tranNo)
                continue;
            if (deleted)
                removeAt(i);
            else
                toggleCancel(mConverted[i].first, tranNo);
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
        if (mConverted.empty())
            return offer();
        std::vector<size_t> candidates(mConverted.size());
        std::iota(candidates.begin(), candidates.end(), size_t(0));
        if (chance(40))
            candidates = preferMiddles(candidates);
        removeAt(pick(candidates));
    }
    void removeAt(size_t index)
    {
        const auto [kind, tranNo] = mConverted[index];
        mStep += QStringLiteral(", document %1 deleted").arg(tranNo);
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
        if (removed)
            forget(mConverted, index);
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
    // side.
    std::vector<size_t> waitingForBatches(bool intake) const
    {
        std::vector<size_t> waiting;
        for (size_t i = 0; i < mAwaiting.size(); ++i)
            if (isIntake(mAwaiting[i].first) == intake
                && count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ? AND "
                                        "Posted = 0"),
                         {mAwaiting[i].second})
                       > 0)
                waiting.push_back(i);
        return waiting;
    }
    void chooseBatches()
    {
        const bool intake = chance(50);
        std::vector<size_t> waiting = waitingForBatches(intake);
        if (waiting.empty())
            return intake ? purchaseOrder() : offer();
        if (intake)
            typeBatches(pick(waiting));
        else
            chooseSaleBatches(pick(waiting));
    }
    // A sale's document opened again and its batches chosen, as its window does: its check
    // refuses it without them (and with one mistyped), then Ctrl+S saves it with them, its Post
    // mark as it was loaded: an invoice is posted there where the company posts automatically
    // (left unposted where posting is manual), a delivery always, and its goods go out once and
    // an invoice bills its customer once, unless it was cancelled since (then nothing is weighed
    // or posted).
    void chooseSaleBatches(size_t index)
    {
        const auto [kind, tranNo] = mAwaiting[index];
        mStep += QStringLiteral(", batches of document %1 chosen").arg(tranNo);
        const auto chosen = [this](QList<TradingLine> lines) {
            for (TradingLine &line : lines) {
                if (line.isBlank())
                    continue;
                const bool first = chance(50);
                line.batchNo = first ? QStringLiteral("B1") : QStringLiteral("B2");
                line.expiry = first ? QStringLiteral("2030-01-31") : QStringLiteral("2031-06-30");
            }
            return lines;
        };
        QString error;
        bool written = false;
        bool cancelled = false;
        const bool invoice = kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice;
        SaveContext saving = contextOf(kind);
        saving.autoPost = chance(75);
        if (invoice) {
            std::optional<SaleInvoice::Values> stored =
                TestData::storedInvoice(mDb, tranNo, &error);
            ASSERT_TRUE(stored) << mStep.toStdString() << ": " << error.toStdString();
            SaleInvoice::Values &v = *stored;
            cancelled = v.cancel;
            const auto checkOf = [this](SaleInvoice::Values invoice) { return saleCheck(invoice); };
            const SaveCheck unchosen = checkOf(v);
            EXPECT_EQ(unchosen.refused(), !cancelled)
                << mStep.toStdString()
                << ": saved without batches: " << unchosen.refusal.toStdString();
            v.lines = chosen(v.lines);
            mistypedBatch(v, checkOf, !keptOutBySave(kind, tranNo));
            if (!passes(checkOf(v)))
                return;
            written = saved(SaleInvoice::save(mDb, v, saving, std::nullopt, &error), error);
        } else {
            std::optional<DeliveryDocument::Values> v =
                TestData::storedDelivery(mDb, tranNo, &error);
            ASSERT_TRUE(v) << mStep.toStdString() << ": " << error.toStdString();
            cancelled = v->cancel;
            const Challan::Kind &challan = *Challan::kindOf(kind);
            const auto checkOf = [this, kind, tranNo, &challan](DeliveryDocument::Values delivery) {
                return Challan::check(challan, mDb, delivery,
                                      deliveryInputs(kind, tranNo, delivery.docNo));
            };
            const SaveCheck unchosen = checkOf(*v);
            EXPECT_EQ(unchosen.refused(), !cancelled)
                << mStep.toStdString()
                << ": saved without batches: " << unchosen.refusal.toStdString();
            v->lines = chosen(v->lines);
            mistypedBatch(*v, checkOf, !keptOutBySave(kind, tranNo));
            if (!passes(checkOf(*v)))
                return;
            written = saved(Challan::save(challan, mDb, *v, saving, std::nullopt, &error), error);
        }
        if (!written)
            return;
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
        forget(mAwaiting, index);
        ++mBatchesChosen;
    }

    // ---- purchase orders converted, and the batches their goods come in typed ----
    // A purchase order of the run's items saved with its conversion, as its Convert buttons save
    // it: into a tax bill, a bill or an inward gate pass (target where given), under the
    // company's setting for the target. An order's lines carry no batch, so a target that brings
    // the goods in waits for its batches (awaitingBatches); one kept out of stock is written as
    // the company posts (a gate pass always posted), counting no goods.
    void purchaseOrder(std::optional<int> target = std::nullopt)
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
        if (!passes(PurchaseOrder::check(mDb, o, inputsFor(std::nullopt, o.docNo))))
            return;
        mStep += QStringLiteral(", a purchase order converted into kind %1").arg(kind);
        const bool autoPost = chance(80);
        const bool movesStock = mSetting.moves(kind);
        QString error;
        const auto result = PurchaseOrder::save(
            mDb, o, context(),
            DocumentConversion::Request{kind, !movesStock, 1, autoPost, nullptr, mGoodsMove},
            &error);
        if (!saved(result, error))
            return;
        ++mSaved[PurchaseOrder::Kind];
        mConverted.emplace_back(PurchaseOrder::Kind, result->tranNo);
        madeFrom(result->tranNo, result->converted);
        ASSERT_TRUE(result->converted) << mStep.toStdString();
        EXPECT_EQ(result->converted->awaitsBatches, movesStock) << mStep.toStdString();
        if (!movesStock) {
            EXPECT_EQ(stored(result->converted->tranNo, "Posted").toInt(),
                      kind == GatePassIn::Kind || autoPost ? 1 : 0)
                << mStep.toStdString();
        }
    }
    // A purchase's document waiting for its batches (mAwaiting[index]) opened again and its
    // goods' batch typed, as its window does: its check refuses it without them, at the first
    // such line's batch cell (one stored cancelled, once its Cancel mark is cleared); then a new
    // batch is typed on each such line with its expiry, and it is saved uncancelled with its Post
    // mark as loaded: posted where the company posts automatically (a gate pass always), its
    // goods in once in that batch and its vendor credited once; left unposted, counting nothing,
    // where posting is manual. Now and then (cancelFirst) it is saved cancelled first, its batch
    // typed or not: it stays unposted, counting nothing, until a later save un-cancels it, which
    // is refused where another document made from its gate pass stands (a gate pass whose batch
    // that save typed is stored as any cancelled delivery: posted, counting nothing, waiting no
    // more).
    void typeBatches(size_t index, std::optional<bool> cancelFirst = std::nullopt)
    {
        const qint64 tranNo = mAwaiting[index].second;
        mStep += QStringLiteral(", batches of document %1 typed").arg(tranNo);
        QString error;
        if (mAwaiting[index].first == GatePassIn::Kind) {
            std::optional<GatePassIn::Values> v = TestData::storedDelivery(mDb, tranNo, &error);
            ASSERT_TRUE(v) << mStep.toStdString() << ": " << error.toStdString();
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
            return typeBatchesOf(index, *v, checkOf, saveOf, cancelFirst);
        }
        std::optional<PurchaseBill::Values> v = TestData::storedBill(mDb, tranNo, &error);
        ASSERT_TRUE(v) << mStep.toStdString() << ": " << error.toStdString();
        // A converted bill comes without the vendor's invoice number, which is typed too.
        v->vendorInvoiceNo = QStringLiteral("INV-%1").arg(tranNo);
        const auto checkOf = [this](const PurchaseBill::Values &bill) { return billCheck(bill); };
        const auto saveOf = [this](const PurchaseBill::Values &bill, const SaveContext &saving,
                                   QString *failure) {
            return bool(PurchaseBill::save(mDb, bill, saving, failure));
        };
        typeBatchesOf(index, *v, checkOf, saveOf, cancelFirst);
    }
    template<typename Values, typename Check, typename Save>
    void typeBatchesOf(size_t index, Values v, const Check &checkOf, const Save &saveOf,
                       std::optional<bool> cancelFirst)
    {
        const int kind = mAwaiting[index].first;
        const qint64 tranNo = mAwaiting[index].second;
        const bool cancelled = v.cancel;
        EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(!cancelled))
            << mStep.toStdString();
        // Without its batches, the check refuses the first line that brings its item in without
        // one; a cancelled save earlier may have typed them all. An un-cancel answered to keep
        // its goods out of stock beside another group's supply weighs no batch.
        const Refusal refusedAs = cancelled ? uncancelRefusal(tranNo) : Refusal::None;
        const bool keptByAnswer = refusedAs == Refusal::Ask && !mGoodsMove.value_or(true);
        // An un-cancel a rule refuses is refused before its batches are weighed.
        if (isRefused(refusedAs)) {
            Values shown = v;
            shown.cancel = false;
            EXPECT_TRUE(checkOf(shown).refused()) << mStep.toStdString();
        } else {
            Values shown = v;
            shown.cancel = false;
            const SaveCheck unchosen = checkOf(shown);
            int row = 0;
            while (
                row < shown.lines.size()
                && (shown.lines[row].isBlank() || !shown.lines[row].batchNo.toString().isEmpty()))
                ++row;
            if (row == shown.lines.size() || keptByAnswer) {
                EXPECT_FALSE(unchosen.refused())
                    << mStep.toStdString() << ": " << unchosen.refusal.toStdString();
            } else {
                EXPECT_EQ(unchosen.refusal, TradingChecks::intakeBatchMessage(
                                                row + 1, shown.lines[row].itemCode.toString(),
                                                shown.lines[row].itemName.toString()))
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
        SaveContext saving = contextOf(kind);
        saving.autoPost = chance(75);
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
            const SaveCheck checked = checkOf(first);
            EXPECT_FALSE(checked.refused())
                << mStep.toStdString() << ": " << checked.refusal.toStdString();
            if (checked.refused())
                return;
            const bool written = saveOf(first, saving, &error);
            EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
            if (!written)
                return;
            mTypedBatches << batch;
            EXPECT_EQ(stored(tranNo, "Cancel").toInt(), 1) << mStep.toStdString();
            // A gate pass whose batch the cancelled save typed waits no more: it is stored as
            // any cancelled delivery, posted and counting nothing, and un-cancelled as one.
            if (kind == GatePassIn::Kind && typedFirst) {
                EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1) << mStep.toStdString();
                EXPECT_DOUBLE_EQ(countedStock(tranNo, "StockIn"), 0) << mStep.toStdString();
                EXPECT_EQ(AwaitingBatches::awaits(mDb, tranNo), std::optional(false))
                    << mStep.toStdString();
                return forget(mAwaiting, index);
            }
            counted("saved cancelled, it waits");
            return;
        }
        v = typed(v);
        v.cancel = false;
        // Un-cancelled, a bill made from a gate pass that another standing document was made from
        // since (the pass is billed once), or a document whose goods another counts now, is
        // refused by its check.
        const Refusal why = cancelled ? uncancelRefusal(tranNo) : Refusal::None;
        if (why == Refusal::Ask)
            mMayAsk.insert(tranNo);
        const SaveCheck checked = checkOf(v);
        if (isRefused(why)) {
            EXPECT_TRUE(checked.refused()) << mStep.toStdString();
            uncancelled(tranNo, why, false, checked.refusal);
            counted("refused, it still waits");
            return forget(mAwaiting, index);
        }
        EXPECT_FALSE(checked.refused())
            << mStep.toStdString() << ": " << checked.refusal.toStdString();
        EXPECT_FALSE(checked.question) << mStep.toStdString();
        EXPECT_FALSE(checked.stockQuestion) << mStep.toStdString();
        if (checked.refused())
            return;
        const bool written = saveOf(v, saving, &error);
        if (why == Refusal::Ask) {
            uncancelled(tranNo, why, written, error);
            if (!written)
                return;
        }
        EXPECT_TRUE(written) << mStep.toStdString() << ": " << error.toStdString();
        if (!written)
            return;
        marksKept();
        if (cancelled && why != Refusal::Ask)
            afterMove(tranNo, Uncancelled);
        mTypedBatches << batch;
        const bool posted = kind == GatePassIn::Kind || saving.autoPost;
        // Its goods come in where its mark counts them: an answer after a move may have kept
        // them out (marksKept weighs the answer).
        const bool in = stored(tranNo, "InvLedger").toInt() == 0;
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
    }

    // ---- the setting moved under standing documents ----
    // The goods documents of the side's chains whose stored mark the present setting would not
    // write, first saved under another setting, standing or cancelled (standingOnes).
    std::vector<std::pair<int, qint64>> markedBeforeAMove(bool purchase, bool standingOnes)
    {
        const GoodsModel::Goods model = goods();
        std::vector<std::pair<int, qint64>> found;
        for (const auto &[kind, tranNo] : mConverted)
            if (GoodsModel::isGoods(kind) && GoodsModel::isPurchaseGoods(kind) == purchase
                && markedBeforeAMove(model, tranNo) && model.at(tranNo).cancel != standingOnes)
                found.emplace_back(kind, tranNo);
        return found;
    }
    // Whether two settings send the side's goods in or out under the same kinds.
    static bool sameOnSide(bool purchase, const StockMovementFlags &one,
                           const StockMovementFlags &other)
    {
        for (const int kind :
             {DocKind::InwardGatePass, DocKind::PurchaseTaxBill, DocKind::OutwardGatePass,
              DocKind::DeliveryChallan, DocKind::SalesTaxInvoice})
            if (GoodsModel::isPurchaseGoods(kind) == purchase
                && one.moves(kind) != other.moves(kind))
                return false;
        return true;
    }
    // A chain of the side made (a gate pass converted into a bill; a challan or a gate pass into
    // an invoice), and the setting moved on that side: a document of it is left marked as no
    // save would mark it now.
    void chainBeforeAMove(bool purchase)
    {
        const size_t made = mConverted.size();
        offer(false, Asked{.source = purchase ? 2 : 3,
                           .gatePass = chance(50),
                           .target = SaleConversion::Target::SalesTaxInvoice});
        if (mConverted.size() == made)
            return;
        checkInvariants();
        const StockMovementFlags now = mSetting;
        moveSetting(
            [&](const StockMovementFlags &setting) { return !sameOnSide(purchase, setting, now); });
    }
    // A document of the side's chains marked before a move edited, converted, cancelled or
    // un-cancelled (action), or what it takes set up.
    void actAfterAMove(bool purchase, Action action)
    {
        std::vector<std::pair<int, qint64>> standingOnes = markedBeforeAMove(purchase, true);
        // A document waiting for its batches is saved by the save that names them, not edited.
        if (action == Edited)
            std::erase_if(standingOnes, [this](const std::pair<int, qint64> &document) {
                return std::ranges::any_of(mAwaiting, [&](const std::pair<int, qint64> &waiting) {
                    return waiting.second == document.second;
                });
            });
        if (action == Edited || action == Cancelled) {
            if (standingOnes.empty())
                return chainBeforeAMove(purchase);
            const auto [kind, tranNo] = pick(standingOnes);
            return action == Edited ? editDocument(kind, tranNo) : toggleCancel(kind, tranNo);
        }
        if (action == Uncancelled) {
            std::vector<std::pair<int, qint64>> free;
            for (const auto &[kind, tranNo] : markedBeforeAMove(purchase, false))
                if (!isRefused(uncancelRefusal(tranNo)))
                    free.emplace_back(kind, tranNo);
            if (!free.empty()) {
                const auto [kind, tranNo] = pick(free);
                return toggleCancel(kind, tranNo);
            }
            if (standingOnes.empty())
                return chainBeforeAMove(purchase);
            const auto [kind, tranNo] = pick(standingOnes);
            return toggleCancel(kind, tranNo);
        }
        // Converted: a delivery nothing made from stands, or a posted invoice delivered again;
        // else what was made from a delivery cancelled, so that it converts next.
        std::vector<std::pair<int, qint64>> sources;
        std::vector<qint64> below;
        for (const auto &[kind, tranNo] : standingOnes) {
            if (isDelivery(kind) && !billedBy(tranNo)) {
                const QList<qint64> made = standingOf(madeThrough(tranNo));
                if (made.isEmpty())
                    sources.emplace_back(kind, tranNo);
                else
                    below.insert(below.end(), made.begin(), made.end());
            } else if (kind == DocKind::SalesTaxInvoice || kind == DocKind::SaleInvoice) {
                if (stored(tranNo, "Posted").toInt() == 1)
                    sources.emplace_back(kind, tranNo);
            }
        }
        if (!sources.empty()) {
            const auto [kind, tranNo] = pick(sources);
            if (isDelivery(kind))
                convertDelivery(kind, tranNo, false);
            else
                deliverAgain(tranNo);
            return;
        }
        if (!below.empty() && chance(70)) {
            const qint64 made = pick(below);
            return toggleCancel(kindOf(made), made);
        }
        chainBeforeAMove(purchase);
    }
    // The side's offers (quotations and sale orders, or purchase orders) on file, with the group
    // that counts the goods of their supplies, if one does.
    std::vector<std::pair<qint64, int>> offersOf(bool purchase) const
    {
        const GoodsModel::Goods model = goods();
        std::map<qint64, int> counted; // top offer -> a group counting its supplies
        for (const auto &[tranNo, document] : model.files())
            if (GoodsModel::counts(document))
                if (const std::optional<qint64> offer = model.offerOf(tranNo))
                    counted[*offer] = GoodsModel::groupOf(document.kind);
        std::vector<std::pair<qint64, int>> found;
        for (const auto &[tranNo, document] : model.files()) {
            if (!GoodsModel::isOffer(document.kind) || document.gone
                || (document.kind == DocKind::PurchaseOrder) != purchase)
                continue;
            const auto group = counted.find(*model.offerOf(tranNo));
            found.emplace_back(tranNo, group == counted.end() ? 0 : group->second);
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
    // An offer whose supplies one group counts converted again after the setting moved to
    // another: its target is written kept out. Or what it takes set up: the setting moved, or an
    // offer converted into a kind that counts its goods.
    void offerAfterAMove(bool purchase)
    {
        std::vector<qint64> counted;
        for (const auto &[offer, group] : offersOf(purchase))
            if (group != 0
                && (!offerTarget(purchase, mSetting)
                    || GoodsModel::groupOf(*offerTarget(purchase, mSetting)) == group))
                counted.push_back(offer);
        for (const auto &[offer, group] : offersOf(purchase)) {
            const std::optional<int> target = offerTarget(purchase, mSetting);
            if (group != 0 && target && GoodsModel::groupOf(*target) != group) {
                offerAgain(offer, *target);
                return;
            }
        }
        if (!counted.empty()) {
            const std::optional<int> target = offerTarget(purchase, mSetting);
            return moveSetting([&](const StockMovementFlags &setting) {
                const std::optional<int> other = offerTarget(purchase, setting);
                return other
                       && (!target || GoodsModel::groupOf(*other) != GoodsModel::groupOf(*target));
            });
        }
        steerSetting([purchase](const StockMovementFlags &setting) {
            return offerTarget(purchase, setting).has_value();
        });
        const int target = *offerTarget(purchase, mSetting);
        if (purchase)
            return purchaseOrder(target);
        offer(false, Asked{.source = below(2), .target = *SaleConversion::targetOfKind(target)});
    }
    // A document counting an offer's goods cancelled, the setting moved to another kind, the
    // offer converted again into it, and the document un-cancelled: refused beside the new one.
    void offerRivalled()
    {
        const bool purchase = chance(50);
        const GoodsModel::Goods model = goods();
        std::vector<std::pair<int, qint64>> cancelled, counting;
        for (const auto &[kind, tranNo] : mConverted) {
            if (!GoodsModel::isGoods(kind) || GoodsModel::isPurchaseGoods(kind) != purchase
                || !model.contains(tranNo) || model.at(tranNo).gone || model.at(tranNo).keptOut
                || !offerOnFile(model, tranNo))
                continue;
            if (model.at(tranNo).cancel) {
                if (const Refusal why = uncancelRefusal(tranNo);
                    why == Refusal::Offer || why == Refusal::Ask)
                    cancelled.emplace_back(kind, tranNo);
            } else {
                counting.emplace_back(kind, tranNo);
            }
        }
        if (!cancelled.empty()) {
            const auto [kind, tranNo] = pick(cancelled);
            return toggleCancel(kind, tranNo);
        }
        if (counting.empty())
            return offerAfterAMove(purchase);
        const auto [kind, tranNo] = pick(counting);
        toggleCancel(kind, tranNo);
        if (standing(tranNo))
            return;
        checkInvariants();
        const int group = GoodsModel::groupOf(kind);
        steerSetting([&](const StockMovementFlags &setting) {
            const std::optional<int> target = offerTarget(purchase, setting);
            return target && GoodsModel::groupOf(*target) != group;
        });
        checkInvariants();
        const std::optional<qint64> offer = offerOnFile(goods(), tranNo);
        if (!offer || !offerAgain(*offer, *offerTarget(purchase, mSetting)))
            return;
        checkInvariants();
        toggleCancel(kind, tranNo);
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
            if (isDelivery(kind) && standing(tranNo) && test(tranNo))
                found.emplace_back(kind, tranNo);
        return found;
    }
    // A plain delivery challan converted into a document of any kind the draw gives.
    void challanConverted()
    {
        const size_t made = mConverted.size();
        offer(true);
        if (mConverted.size() > made)
            convertDelivery(DocKind::DeliveryChallan, mConverted.back().second, false);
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
        reach(
            "300 documents", [&] { return total() >= 300; },
            [this] { chance(50) ? (void)newInvoice() : newBill(); }, 400);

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
                 hasReturnable(TradeSide::Purchase) ? newReturn(TradeSide::Purchase) : newBill();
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
                if (free.empty())
                    return offer(true);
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
                const std::vector<std::pair<int, qint64>> deliveries =
                    standingDeliveries([this, invoice](qint64 tranNo) {
                        const auto from = mMadeFrom.find(tranNo);
                        return from != mMadeFrom.end() && from->second == *invoice;
                    });
                QString refusal;
                QString error;
                if (!SaleInvoice::remove(mDb, *invoice, &refusal, &error)) {
                    EXPECT_TRUE(error.isEmpty())
                        << mStep.toStdString() << ": " << error.toStdString();
                    return;
                }
                std::erase_if(mInvoices, [invoice](const SaleInvoice::Values &v) {
                    return v.tranNo == invoice;
                });
                for (const auto &[kind, tranNo] : deliveries)
                    if (standing(tranNo))
                        convertDelivery(kind, tranNo, false);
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
                deliverAgain(*invoice, part);
                const std::vector<std::pair<int, qint64>> parts =
                    standingDeliveries([this, invoice](qint64 tranNo) {
                        const auto from = mMadeFrom.find(tranNo);
                        return from != mMadeFrom.end() && from->second == *invoice;
                    });
                QString refusal;
                QString error;
                if (!SaleInvoice::remove(mDb, *invoice, &refusal, &error)) {
                    EXPECT_TRUE(error.isEmpty())
                        << mStep.toStdString() << ": " << error.toStdString();
                    return;
                }
                std::erase_if(mInvoices, [invoice](const SaleInvoice::Values &v) {
                    return v.tranNo == invoice;
                });
                for (const auto &[kind, tranNo] : parts)
                    if (standing(tranNo))
                        convertDelivery(kind, tranNo, false);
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
                    return toggleCancel(kind, tranNo);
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
                if (!waiting.empty())
                    return chooseSaleBatches(pick(waiting));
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
                    if (!waiting.empty())
                        return typeBatches(pick(waiting), false);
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
            const int op = below(160);
            mStep = QStringLiteral("seed %1, step %2, operation %3").arg(mSeed).arg(step).arg(op);
            beginStep();
            if (op < 12)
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
            else
                moveSetting();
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
            const GoodsModel::Goods model = goods();
            for (qsizetype i = 0; i < bills.size(); ++i)
                for (qsizetype j = i + 1; j < bills.size(); ++j)
                    EXPECT_FALSE(model.sameGoods(bills[i], bills[j]))
                        << mStep.toStdString() << ": document " << delivery << " stands billed by "
                        << bills[i] << " and " << bills[j];
        }
        // Goods move once, on both sides: of each chain one standing document at most counts its
        // goods, and the documents that count the goods of one offer's supplies are of one
        // group; no save changed a stored document's stock mark. The links the program keeps
        // are the run's own record (a deleted link's conversions passed to its source).
        {
            const GoodsModel::Goods model = goods();
            for (const std::string &broken : model.broken())
                ADD_FAILURE() << mStep.toStdString() << ": " << broken;
            QStringList links;
            for (const auto &[tranNo, document] : model.files())
                if (mMadeFrom.contains(tranNo) && !document.gone)
                    links << QStringLiteral("%1|%2").arg(tranNo).arg(
                        sourceOnFile(model, tranNo).value_or(0));
            EXPECT_EQ(rowsOf(QStringLiteral(
                          "SELECT C.TargetTranNo, IFNULL(C.SourceTranNo, 0) FROM "
                          "ConvertedDocuments AS C JOIN Transactions AS T ON T.TranNo = "
                          "C.TargetTranNo ORDER BY C.TargetTranNo")),
                      links)
                << mStep.toStdString() << ": the conversions kept";
            marksKept();
        }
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

    quint32 mSeed = 0;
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
    // Once the setting moved, the questions about the goods were asked and answered both ways,
    // an un-cancel beside another group's supply among them.
    EXPECT_GT(mOfferAsked, 0) << "seed " << mSeed;
    EXPECT_GT(mAsked[true], 0) << "seed " << mSeed;
    EXPECT_GT(mAsked[false], 0) << "seed " << mSeed;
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
              << " No, in " << timer.elapsed() << " ms\n";
}

// The same run where the company's setting never moves: no save or conversion asks anything
// about the goods, and every stock mark stays as first written (marksKept after each step).
TEST_F(RandomRun, NothingIsAskedWhereTheSettingNeverMoves)
{
    mSettingStill = true;
    runSteps(250);
    EXPECT_EQ(mMoves, 0);
    EXPECT_EQ(mAsked[true] + mAsked[false], 0) << "seed " << mSeed;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockMarks WHERE Answered IS NOT NULL")),
              0)
        << "seed " << mSeed;
}

} // namespace
} // namespace meridex

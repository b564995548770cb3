#pragma once

#include "domain/stockmovement.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace meridex {

class Connection;

// A document's stock mark (Transactions.InvLedger: set, its lines do not move stock) for the
// kinds the company's stock-movement setting governs: inward gate passes, purchase bills, outward
// gate passes, delivery challans, sale invoices and, with the bills, the returns. The mark is
// written once, by the document's first save, and kept by every later one (an edit, the save
// that converts it, a cancel, an un-cancel) whatever the setting says since, so that goods move
// once: a setting moved between two saves never puts a document's goods back nor counts them
// again. The present setting decides only a new document's mark; for a conversion's target it
// is weighed against the documents that carry the same goods (ofTarget).
//
// Documents carry the same goods where conversions link them:
// - A chain: the documents of DocKind::SaleGoodsOut (or DocKind::PurchaseGoodsIn) made one from
//   another (a challan into an invoice, the invoice into a gate pass; a pass into a bill),
//   whatever link between is cancelled or deleted. Of a chain one standing document (stored,
//   not cancelled) at most counts the goods (its mark clear, posted or waiting to be).
// - An offer's supplies: the chains made from one offer (a quotation, a sale order, a purchase
//   order, and the orders made from that quotation) are separate supplies, part deliveries each,
//   but the standing documents that count their goods are all of one group (an invoice and a
//   challan made from one quotation are its bill and its delivery, not two supplies), except
//   the chains the operator answered to be further goods of the offer (below).
// Groups: the invoices (with and without tax), challans, outward gate passes, bills (with and
// without tax), inward gate passes.
//
// Where the documents involved were saved under another setting than the present one and their
// kinds cannot tell whether a document's goods are those counted already, the operator is asked
// (question(), Yes: the document moves its goods; No, the default: it keeps them out of stock),
// and the answer is the mark the save writes. The data file keeps with each document
// (StockMarks) the setting its first save was made under, the setting the operator last answered
// under (so that the same question is not asked of it again while the setting stays), whether its
// chain holds further goods of its offer, and a return's mark as a return. A document stored
// before these were kept is taken to have been saved under the present setting where its mark is
// the one the present setting gives its kind. Where every document involved was saved under the
// present setting, nothing is asked.
namespace StockMark {

// The title of the question: "Inventory Movement".
QString questionTitle();

// What a save, or a conversion's target, writes as a document's mark.
struct Mark
{
    bool keptOut = false;
    // Not empty: refused (a second delivery of goods a standing document of the chain moved
    // already; an un-cancel that would count goods counted under another document). Nothing may
    // be written.
    QString refusal;
    // Not empty: the question the operator answers first (the save or conversion took no
    // answer); nothing may be written until it is answered.
    QString question;

    // What the write keeps with the document (keep()): the setting of its first save (a new
    // document), the setting the operator answered under, and that its chain holds further goods
    // of its offer (answered, or made from such a document).
    std::optional<int> firstSetting;
    std::optional<int> answeredSetting;
    std::optional<int> answeredAbout; // which question that answer was to
    bool furtherGoods = false;
    // The setting of a save that stops the document counting its goods (a cancel or an un-post
    // of a document that counted them): a later save that makes it count again under the same
    // setting restores what it counted without a question.
    std::optional<int> stoppedSetting;
    // Set: whether its last stop's notice said that a document typed for its goods counts them
    // (settle() writes it after the stop; a save that makes it count again clears it).
    std::optional<bool> stoppedTyped;
    // The save changes which document of its chain counts the goods (it stops counting them, or
    // is made to count them): the answers given for those goods end (keep()).
    bool recounted = false;
    StockMovementFlags setting; // the company's setting the mark was weighed under
};

// A save of a document of the governed kinds (but the returns: ofReturn).
struct Saving
{
    qint64 tranNo = 0;   // the stored document; 0: a new one
    bool cancel = false; // saved cancelled
    // Whether the save leaves it counting its goods where its mark counts them: uncancelled,
    // posted and not waiting for its batches; asked only where a question turns on it (nullopt:
    // it could not be read, the error given).
    std::function<std::optional<bool>()> countsIfMoving;
    bool settingKeptOut = false;   // the company's present setting for the document's kind
    StockMovementFlags setting;    // the company's present setting
    std::optional<bool> goodsMove; // the operator's answer to the question; unset: none given
    bool unposts = false;          // saved with its Post box clear
};

// The mark a save writes: a new document takes the setting; a stored one keeps its own, but
// where the chain as it stands decides, or the operator is asked and answers. A document of its
// chain counts the goods (a counter) where the links tell that it carries the same goods (not
// where that cannot be told, BilledOnce::Goods::Untold), it stands (not cancelled), its mark
// counts, and it is posted, waiting for its batches, or unposted but not stopped: one un-posted
// while the present setting keeps its kind out counts nothing until it is posted again.
// - Made to count by this save, having counted nothing (un-cancelled, posted, finished with its
//   batches), whatever setting it or any other was saved under:
//   - beside a counter of its chain of another group it stands kept out of stock, the bill (the
//     delivery) of the goods that one counts, with no question; beside one of its own group, or
//     one whose goods cannot be told apart from its own, it is refused (a second delivery);
//   - an un-cancel beside a document of another group among its offer's supplies that counts the
//     offer's goods is refused, or, where one involved was saved under another setting, asks the
//     offer's question (does it carry other goods of the offer? Yes makes its chain further goods);
//   - where its last stop's notice said that a document typed for its goods counts them
//     (stoppedTyped), the links cannot tell whether one was: do its goods move with it, or did
//     they go under such a document?
//   - where the present setting keeps its kind out, it was saved under another and no document of
//     its chain keeps the goods out for it: do its goods move with it, or under a document of the
//     kind that moves goods now? Not asked where the save that stopped it was made under the
//     present setting (it stands again as it stood).
// - Kept out of stock, its kind moving stock now, saved uncancelled while no counter of its chain
//   counts the goods (nor one of its chain was answered to have them counted by a typed document):
//   where a document of another group among its offer's supplies counts them, the offer's question;
//   else, where it was saved under another setting or kept out for another document: do its goods
//   move with it now?
// Each question is asked until the operator answers it under the present setting for the chain as
// it stands: a step that changes which document counts the goods (Mark::recounted) ends the
// answers its chain was given for them. An un-cancel is refused too where another document made
// from the same delivery stands for the document (uncancelTwinRefusal) and where another invoice
// or bill of its chain bills its goods (billedTwiceRefusal). A save that stops a counting document
// counting keeps the setting it was made under (Mark::stoppedSetting). A save made cancelled asks
// nothing. nullopt when the file cannot be read, with the engine's text in *error.
std::optional<Mark> bySave(const Connection &connection, const Saving &saving,
                           QString *error = nullptr);

// The mark of a new document a conversion makes of sourceTranNo (stored) into targetKind, whose
// setting is settingKeptOut (setting the company's whole setting, goodsMove the operator's answer),
// or the refusal of that conversion. Kept out where the setting keeps the kind out. Otherwise,
// where a counter of the source's chain (bySave; the source itself included, as stored) counts the
// goods already, or one of it was answered to have them counted by a typed document, a target of
// the counter's group is a second delivery and is refused ("The goods of this sale have already
// gone out of stock under Delivery Challan No. 1, ...", with what to do: a new document for what is
// still to go only where the source carries more than the counter moved), a target of another
// group (an invoice for a delivered challan, a bill for a received pass) is kept out. Where a standing
// document of another group among the same offer's supplies counts them (the source's chain not
// further goods, nor that document's), the target is kept out, but that the operator is asked
// whether they are goods of the offer not yet delivered (received) where one of those documents was
// saved under another setting: Yes, the target counts and its chain is further goods of the offer.
// Else it counts. A target made from a document whose chain is further goods is of them too.
// nullopt when the file cannot be read, with the engine's text in *error.
std::optional<Mark> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                             bool settingKeptOut, const StockMovementFlags &setting,
                             std::optional<bool> goodsMove, QString *error = nullptr);

// The refusal an un-cancel of the stored, cancelled tranNo would meet under the company's setting
// (bySave): empty where it would stand. A refusal that advises an un-cancel advises it only where
// it would stand. nullopt when the file cannot be read, with the engine's text in *error.
std::optional<QString> uncancelWeighed(const Connection &connection, qint64 tranNo,
                                       const StockMovementFlags &setting, QString *error = nullptr);

// Whether mark leaves nothing to write: a refusal, or a question the operator has not answered;
// *error then says which.
bool stops(const Mark &mark, QString *error);

// Keeps with the document tranNo what mark says (its first save's setting, the setting of an
// answer, further goods: then for its whole chain), in the caller's transaction; where the save
// changes which document counts the goods (Mark::recounted), the answers given for them by the
// other documents of its chain end: each asks again at its next save where it asks at all. A
// stored document's is kept before its rows are written, so that their write weighs it; a new
// document's once it (and, for a conversion's target, the conversion made it) is written. False
// with *error when it cannot be written.
bool keep(Connection &connection, qint64 tranNo, const Mark &mark, QString *error = nullptr);

// Before the stored tranNo is deleted, in the delete's transaction: where it counts its goods, the
// answers the other documents of its chain were given for them end, as keep() ends them. False
// with *error when it cannot be read or written.
bool beforeDelete(Connection &connection, qint64 tranNo, QString *error = nullptr);

// After the rows of a save that stopped tranNo counting its goods (Mark::stoppedSetting) are
// written, in its transaction: whether its notice tells that a document of the kind that moves
// goods now, made from what carries them or typed for them, counts them (leftNotice), which makes
// its next save that makes it count again ask whether one was typed. False with *error when it
// cannot be read or written.
bool settle(Connection &connection, qint64 tranNo, const Mark &mark, QString *error = nullptr);

// The refusal of saving tranNo uncancelled, its stored mark counting its goods, while another
// standing document of its chain counts them, or one of another group among its offer's
// supplies does (neither chain further goods of the offer), with what to do: keep it cancelled,
// or cancel or delete that one. Empty when it may stand; nullopt when the file cannot be read,
// with the engine's text in *error.
std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo,
                                       QString *error = nullptr);

// A step on a goods document (a cancel, an un-post, a delete; an un-cancel, a post; a save whose
// answer changed a mark) tells the operator of every document of its chain, or of its offer, that
// carries goods kept out of stock for another document which no document counts now, each named
// once, with what counts them now. carriersOf reads, before the step, the standing goods documents
// kept out of stock that carry tranNo's goods: of its chain those that carry the same goods
// (BilledOnce: not another part of the same invoice), of its offer's other supplies those the
// operator answered to carry them. leftNotice, after it, names those among them that carry goods
// none counts (kept out of stock for another document, not by the setting they were saved under
// alone: none of their chain counts them nor was answered to have them counted otherwise, nor were
// they answered under the present setting that their goods did not move), past four three and how
// many more, in words such as "Sales Tax Invoice No. 1 is cancelled: its goods are back in stock.
// Delivery Challan No. 1 still carries them, kept out of stock; saving it asks whether they went
// out with it." (where the step stopped it counting; else "... is un-cancelled: Delivery Challan
// No. 2 still carries its goods, kept out of stock, and no document counts them; ..."); with several,
// "saving each of them asks"; those whose next save asks nothing (their kind moves no goods now)
// with what counts the goods now: "...; the company takes goods out at outward gate passes now: an
// outward gate pass made from it, or typed for them, takes them out.". Empty where there is nothing
// to tell (so in ordinary work, the setting never moved). nullopt when the file cannot be read,
// with the engine's text in *error.
struct Carriers
{
    int kind = 0;
    qint64 docNo = 0;
    QList<qint64> tranNos;
    bool stopped = false;   // unposted before the step
    bool cancelled = false; // cancelled before the step
    bool counting = false;  // counted its goods before the step (or until its un-post)
};
enum class Stop { Cancel, Unpost, Delete, Uncancel, Post, Save };
std::optional<Carriers> carriersOf(const Connection &connection, qint64 tranNo,
                                   QString *error = nullptr);
// The step a save of the stored tranNo made, weighed against before (its carriersOf, read before
// the save): nullopt where it changed neither its cancel nor its post mark and answered nothing
// (an edit, which tells nothing), or where it cannot be read (*error set, with the engine's text).
std::optional<Stop> stepOf(const Connection &connection, qint64 tranNo, const Carriers &before,
                           bool answered, QString *error = nullptr);
std::optional<QString> leftNotice(const Connection &connection, const Carriers &carriers, Stop stop,
                                  const StockMovementFlags &setting, QString *error = nullptr);

// A return note's mark: a rate adjustment moves no goods; a return keeps the mark its first save
// as a return wrote, through any rate adjustment between, and a new one (or a note first saved as
// a rate adjustment, made a return) moves its goods where returns move stock now (settingKeptOut
// clear), or where they did when the document it returns was first saved and that document counts
// its goods (setting: the company's whole setting): the invoice or bill returnedTranNo (0: none on
// file), its mark counting, posted and not cancelled, first saved while bills moved stock (one
// stored before that was kept tells by its mark of its own side alone: a bill, where the present
// setting keeps bills out; an invoice, where the present setting moves returns); otherwise it
// keeps them out. storedAsReturn: the stored note is a return now. nullopt when the file cannot be
// read.
struct ReturnMark
{
    bool keptOut = false;
    std::optional<bool> asReturn; // the mark the note keeps as a return (keepReturn())
    bool kept = false;            // asReturn is the one an earlier save as a return wrote
};
std::optional<ReturnMark> ofReturn(const Connection &connection, qint64 tranNo, bool isReturn,
                                   bool storedAsReturn, bool settingKeptOut, qint64 returnedTranNo,
                                   const StockMovementFlags &setting, QString *error = nullptr);
bool keepReturn(Connection &connection, qint64 tranNo, const ReturnMark &mark,
                QString *error = nullptr);
// A stored document as a refusal names it.
struct Document
{
    int kind = 0;
    qint64 docNo = 0;
    qint64 tranNo = 0;
};

// The standing invoices and bills (DocKind::Bills: stored, not cancelled) of tranNo's chain, as
// above: through its conversions and what a delete joined, whatever link between is cancelled
// or deleted; but except, the latest first. Which of them bill the goods a document of the chain
// carries is weighed by BilledOnce (domain/billedonce.h): parts of one invoice are billed each
// once. nullopt when the file cannot be read, with the engine's text in *error.
std::optional<QList<Document>> standingBills(const Connection &connection, qint64 tranNo,
                                             qint64 except, QString *error = nullptr);

} // namespace StockMark
} // namespace meridex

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
// where the operator is asked and answers, weighed over the standing documents of its chain and
// of its offer's supplies (a document whose mark counts is named as counting only once posted):
// - a document kept out of stock whose kind moves stock now, saved uncancelled (an edit, the save
//   that converts it, an un-cancel), while no standing document of its chain counts the goods:
//   - where a document of another group among its offer's supplies counts them (its chain not
//     further goods), does it carry other goods of the offer than that one's? Yes makes its chain
//     further goods of the offer;
//   - else, nothing made from it or converted into it counting them: do its goods move with it
//     now? Asked too of a document saved under the present setting that was kept out for another
//     document, which counted under another and no longer does (cancelled, deleted);
// - a document counting its goods whose un-cancel only the offer's rule refuses (a document of
//   another group among its offer's supplies counts): the offer's question, as above;
// - a document whose mark counts and whose kind the present setting keeps out, made to count by
//   this save having counted nothing (posted, un-cancelled, finished with its batches): do its
//   goods move with it, or do they go under a document of the kind that moves goods now? Not
//   asked where a document of its chain, or of another group among its offer's supplies, keeps
//   the goods out of stock for it (it counts them), nor where the save that stopped it counting
//   (a cancel, an un-post) was made under the present setting (it stands again as it stood).
// Each only where the document (or, for the offer's rule, one of those involved) was saved under
// another setting and the operator has not answered the same question under the present one. A
// document of its chain counts the goods for these questions only where the links tell that it
// carries the same goods (not where that cannot be told, BilledOnce::Goods::Untold) and it is not
// un-posted after a move (its goods are back in stock until it is posted again). The un-cancel of
// an invoice or a bill, or its post once un-posted, where a standing delivery of its chain counts
// its goods since it stopped (by the operator's answer, or by its first save under the present
// setting where the invoice's was made under another) stands again kept out of stock, the bill of
// those goods, with no question. An un-cancel is refused where another document made from the same
// delivery stands for the document (uncancelTwinRefusal), where another invoice or bill of its
// chain bills its goods (billedTwiceRefusal), where another standing document of its chain counts
// the goods its mark counts, and where the offer's rule refuses it and every document involved was
// saved under the present setting. A save that stops a counting document counting keeps the setting
// it was made under (Mark::stoppedSetting). A save made cancelled asks nothing. nullopt when the
// file cannot be read, with the engine's text in *error.
std::optional<Mark> bySave(const Connection &connection, const Saving &saving,
                           QString *error = nullptr);

// The mark of a new document a conversion makes of sourceTranNo (stored) into targetKind, whose
// setting is settingKeptOut (setting the company's whole setting, goodsMove the operator's answer),
// or the refusal of that conversion. Kept out where the setting keeps the kind out. Otherwise,
// where a standing document of the source's chain (the source itself included, as stored; not one
// un-posted after a move, which counts nothing now) counts the goods already, a target of that
// document's group is a second delivery and is refused ("The goods of this sale have already gone
// out of stock under Delivery Challan No. 1, ...", with what to do), a target of another group (an
// invoice for a delivered challan, a bill for a received pass) is kept out. Where a standing
// document of another group among the same offer's supplies counts them (the source's chain not
// further goods, nor that document's), the target is kept out, but that the operator is asked
// whether they are goods of the offer not yet delivered (received) where one of those documents was
// saved under another setting: Yes, the target counts and its chain is further goods of the offer.
// Else it counts. A target made from a document whose chain is further goods is of them too.
// nullopt when the file cannot be read, with the engine's text in *error.
std::optional<Mark> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                             bool settingKeptOut, const StockMovementFlags &setting,
                             std::optional<bool> goodsMove, QString *error = nullptr);

// Whether mark leaves nothing to write: a refusal, or a question the operator has not answered;
// *error then says which.
bool stops(const Mark &mark, QString *error);

// Keeps with the document tranNo what mark says (its first save's setting, the setting of an
// answer, further goods: then for its whole chain), in the caller's transaction. A stored
// document's is kept before its rows are written, so that their write weighs it; a new
// document's once it (and, for a conversion's target, the conversion made it) is written. False
// with *error when it cannot be written.
bool keep(Connection &connection, qint64 tranNo, const Mark &mark, QString *error = nullptr);

// The refusal of saving tranNo uncancelled, its stored mark counting its goods, while another
// standing document of its chain counts them, or one of another group among its offer's
// supplies does (neither chain further goods of the offer), with what to do: keep it cancelled,
// or cancel or delete that one. Empty when it may stand; nullopt when the file cannot be read,
// with the engine's text in *error.
std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo,
                                       QString *error = nullptr);

// A step that stops a counting document counting its goods (a cancel, an un-post, a delete) while
// documents of its chain or of its offer keep the same goods out of stock for it tells the
// operator so. carriersOf reads, before the step, the standing goods documents kept out of stock
// that carry tranNo's goods where tranNo counts them now, or did until its un-post (none where it
// does not): of its chain those that carry the same goods (BilledOnce: not another part of the
// same invoice), of its offer's other supplies those the operator answered to carry them.
// leftNotice, after it, names those whose next save asks (bySave, under setting; past four, three
// and how many more) in words such as
// "Sales Tax Invoice No. 1 is cancelled: its goods are back in stock. Delivery Challan No. 1 still
// carries them, kept out of stock; saving it asks whether they went out with it."; where none
// asks and the setting moves goods at neither their kind nor the stopped document's (a move to a
// third kind), it names them and what counts the goods now: "...; the company takes goods out at
// outward gate passes now: an outward gate pass made from it, or typed for them, takes them out.".
// An un-posted document's delete tells so too, its cancel and its saves do not (its un-post
// did). Empty where there is nothing to tell. nullopt when the file cannot be read, with the
// engine's text in *error.
struct Carriers
{
    int kind = 0;
    qint64 docNo = 0;
    QList<qint64> tranNos;
    bool stopped = false; // un-posted before the step
};
enum class Stop { Cancel, Unpost, Delete };
std::optional<Carriers> carriersOf(const Connection &connection, qint64 tranNo,
                                   QString *error = nullptr);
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

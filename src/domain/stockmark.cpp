#include "domain/stockmark.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "domain/billedonce.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QList>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace meridex::StockMark {

namespace {

using DocKind::groupOf;
using Formats::listed;

bool purchaseSide(int kind)
{
    return DocKind::isOneOf(kind, DocKind::PurchaseGoodsIn);
}

// A document of a sale's or a purchase's goods: what goodsKinds() lists.
bool goodsKind(int kind)
{
    return DocKind::isOneOf(kind, DocKind::SaleGoodsOut) || purchaseSide(kind);
}

QString goodsKinds()
{
    return codeList(DocKind::SaleGoodsOut) + QStringLiteral(", ")
           + codeList(DocKind::PurchaseGoodsIn);
}

// The common tables of a document's goods, the document's key their one placeholder:
// Chain (TranNo), the goods documents linked to it by conversions, up to what each was made from
// and down to what was made from each, and those joined to them through a deleted goods document
// (JoinedDocuments), itself among them (an offer's chain is itself alone); Offers (TranNo), the
// offers its chain was made from, the offer itself, and the offers those were made from;
// Supplies (TranNo), everything made from those offers or from the chain, directly or not, and
// what is joined to any of it through a deleted document.
QString goodsSql(bool chainOnly = false)
{
    const QString goods = goodsKinds();
    const QString offers = codeList(DocKind::Offers);
    const QString chain =
        QStringLiteral("WITH RECURSIVE Chain (TranNo) AS (SELECT ? "
                       "UNION SELECT C.SourceTranNo FROM Chain AS F "
                       "JOIN ConvertedDocuments AS C ON C.TargetTranNo = F.TranNo "
                       "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo AND S.TranType IN (")
        + goods
        + QStringLiteral(") UNION SELECT C.TargetTranNo FROM Chain AS F "
                         "JOIN Transactions AS S ON S.TranNo = F.TranNo AND S.TranType IN (")
        + goods
        + QStringLiteral(") JOIN ConvertedDocuments AS C ON C.SourceTranNo = F.TranNo "
                         "UNION SELECT J.JoinedTranNo FROM Chain AS F JOIN JoinedDocuments AS J "
                         "ON J.TranNo = F.TranNo AND J.Supplies = 0 "
                         "UNION SELECT J.TranNo FROM Chain AS F JOIN JoinedDocuments AS J "
                         "ON J.JoinedTranNo = F.TranNo AND J.Supplies = 0)");
    if (chainOnly)
        return chain + u' ';
    return chain
           + QStringLiteral(", Offers (TranNo) AS (SELECT F.TranNo FROM Chain AS F "
                            "JOIN Transactions AS S ON S.TranNo = F.TranNo AND S.TranType IN (")
           + offers
           + QStringLiteral(") UNION SELECT C.SourceTranNo FROM Chain AS F "
                            "JOIN ConvertedDocuments AS C ON C.TargetTranNo = F.TranNo "
                            "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo "
                            "AND S.TranType IN (")
           + offers
           + QStringLiteral(") UNION SELECT C.SourceTranNo FROM Offers AS F "
                            "JOIN ConvertedDocuments AS C ON C.TargetTranNo = F.TranNo "
                            "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo "
                            "AND S.TranType IN (")
           + offers
           + QStringLiteral(")), Supplies (TranNo) AS (SELECT TranNo FROM Offers "
                            "UNION SELECT TranNo FROM Chain "
                            "UNION SELECT C.TargetTranNo FROM Supplies AS F "
                            "JOIN ConvertedDocuments AS C ON C.SourceTranNo = F.TranNo "
                            "UNION SELECT J.JoinedTranNo FROM Supplies AS F "
                            "JOIN JoinedDocuments AS J ON J.TranNo = F.TranNo "
                            "UNION SELECT J.TranNo FROM Supplies AS F "
                            "JOIN JoinedDocuments AS J ON J.JoinedTranNo = F.TranNo) ");
}

// A setting as the data file keeps it with a document: a bit for each governed kind that moves
// stock.
constexpr int InwardPasses = 1, Bills = 2, OutwardPasses = 4, Challans = 8, Invoices = 16;

int maskOf(const StockMovementFlags &setting)
{
    return (setting.inwardGatePasses ? InwardPasses : 0) | (setting.purchaseBills ? Bills : 0)
           | (setting.outwardGatePasses ? OutwardPasses : 0)
           | (setting.deliveryChallans ? Challans : 0) | (setting.saleInvoices ? Invoices : 0);
}

// The bits of the kind's side: a sale's documents are weighed by where goods go out, a
// purchase's by where they come in.
int sideOf(int kind)
{
    return purchaseSide(kind) ? InwardPasses | Bills : OutwardPasses | Challans | Invoices;
}

// The bit of the kind itself.
int bitOf(int kind)
{
    switch (groupOf(kind)) {
    case DocKind::InwardGatePass: return InwardPasses;
    case DocKind::PurchaseTaxBill: return Bills;
    case DocKind::OutwardGatePass: return OutwardPasses;
    case DocKind::DeliveryChallan: return Challans;
    default: return Invoices;
    }
}

bool sameSide(int one, int other, int kind)
{
    return (one & sideOf(kind)) == (other & sideOf(kind));
}

// Where a setting moves a side's goods, as a message says it: "at delivery challans".
QString whereOf(int setting, int kind)
{
    const int side = setting & sideOf(kind);
    switch (side) {
    case InwardPasses: return QStringLiteral("at inward gate passes");
    case Bills: return QStringLiteral("at purchase bills");
    case OutwardPasses: return QStringLiteral("at outward gate passes");
    case Challans: return QStringLiteral("at delivery challans");
    case Invoices: return QStringLiteral("at sale invoices");
    default:
        return purchaseSide(kind) ? QStringLiteral("at purchase bills and inward gate passes alike")
                                  : QStringLiteral("at sale invoices, delivery challans and "
                                                   "outward gate passes alike");
    }
}

// The kind a setting moves a side's goods under, where it names one: "delivery challan".
QString movingKindOf(int setting, int kind)
{
    switch (setting & sideOf(kind)) {
    case InwardPasses: return QStringLiteral("an inward gate pass");
    case Bills: return QStringLiteral("a purchase bill");
    case OutwardPasses: return QStringLiteral("an outward gate pass");
    case Challans: return QStringLiteral("a delivery challan");
    case Invoices: return QStringLiteral("a sale invoice");
    default: return QStringLiteral("another document");
    }
}

// Which question an answer was to, as StockMarks.AnsweredAbout keeps it.
enum Question : int {
    MovesNow = 1,    // a document kept out of stock whose goods nothing counts: do they move now?
    OfferGoods = 2,  // are these other goods of the offer than those another kind counts?
    MadeToCount = 3, // a document made to count whose kind the setting keeps out now
    Typed = 4,       // a stopped document made to count again after its stop's notice said that
                     // a document typed for its goods counts them
};

// A stored document as its mark is weighed.
struct Stored
{
    int kind = 0;
    qint64 docNo = 0;
    bool keptOut = false;
    bool cancel = false;
    bool posted = false;
    std::optional<int> setting;       // of its first save; unset: saved before it was kept
    std::optional<int> answered;      // the setting the operator last answered under
    std::optional<int> answeredAbout; // the question of that answer; unset: kept before it was
    std::optional<int> stoppedUnder;  // the setting of the save that last stopped it counting
    // That stop's notice said a document of another kind, made from what carries its goods or
    // typed for them, counts them: made to count again, it asks (Typed).
    bool stoppedTyped = false;
    bool furtherGoods = false;
};

std::optional<int> optionalInt(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toInt());
}

// The stored document tranNo; unset where it is no longer stored, nullopt with *error when the
// file cannot be read.
std::optional<std::optional<Stored>> storedOf(const Connection &connection, qint64 tranNo,
                                              QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        QStringLiteral("SELECT T.TranType, T.DocNo, T.InvLedger, T.Cancel, T.Posted, M.Setting, "
                       "M.Answered, M.FurtherGoods, M.AnsweredAbout, M.StoppedUnder, "
                       "IFNULL(M.StoppedTyped, 0) FROM Transactions AS T "
                       "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo WHERE T.TranNo = ?"),
        {tranNo}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!found.next())
        return std::optional<Stored>();
    Stored stored;
    stored.kind = found.value(0).toInt();
    stored.docNo = found.value(1).toLongLong();
    stored.keptOut = found.value(2).toInt() != 0;
    stored.cancel = found.value(3).toInt() != 0;
    stored.posted = found.value(4).toInt() != 0;
    stored.setting = optionalInt(found.value(5));
    stored.answered = optionalInt(found.value(6));
    stored.furtherGoods = found.value(7).toInt() != 0;
    stored.answeredAbout = optionalInt(found.value(8));
    stored.stoppedUnder = optionalInt(found.value(9));
    stored.stoppedTyped = found.value(10).toInt() != 0;
    return std::optional<Stored>(stored);
}

// Whether a document's mark was written under the present setting (today) as far as its side
// goes: its first save's setting; for a document stored before that was kept, whether its mark
// is the one the present setting gives its kind.
bool underToday(int kind, bool keptOut, std::optional<int> setting, int today)
{
    if (setting)
        return sameSide(*setting, today, kind);
    const bool todayKeptOut = !(today & bitOf(kind));
    return keptOut == todayKeptOut;
}

bool savedUnderAnother(const Stored &stored, int today)
{
    return !underToday(stored.kind, stored.keptOut, stored.setting, today);
}

// Whether the operator answered question about stored under the present setting (an answer kept
// before its question was kept answers any).
bool answeredToday(const Stored &stored, Question question, int today)
{
    return stored.answered && sameSide(*stored.answered, today, stored.kind)
           && (!stored.answeredAbout || *stored.answeredAbout == question);
}

// Whether stored keeps its goods out of stock for another document rather than by the setting:
// its first save was made under a setting that moved goods at its kind, and at that kind alone of
// its side (one moving them at every kind of a side tells nothing). That document counted them,
// which took a setting of another kind: the setting moved in between. So does one that counted
// them once (a stop of it while it counted them is kept) and keeps them out since: made to count
// again beside another document that counts them, or answered that they went under another,
// whatever setting it was first saved under (none kept, of a file of an older version).
bool keptForAnother(const Stored &stored)
{
    if (!stored.keptOut)
        return false;
    if (stored.stoppedUnder)
        return true;
    return stored.setting && (*stored.setting & sideOf(stored.kind)) == bitOf(stored.kind);
}

// How a message names the setting a document was saved under: "saved when the company took
// goods out at sale invoices".
QString savedUnder(std::optional<int> setting, int kind)
{
    if (!setting)
        return QStringLiteral("saved under another Inventory Movement Setting");
    return (purchaseSide(kind) ? QStringLiteral("saved when the company brought goods in ")
                               : QStringLiteral("saved when the company took goods out "))
           + whereOf(*setting, kind);
}

QString movesNow(int today, int kind)
{
    return (purchaseSide(kind) ? QStringLiteral("the company brings goods in ")
                               : QStringLiteral("the company takes goods out "))
           + whereOf(today, kind) + QStringLiteral(" now");
}

QString takesThem(int kind)
{
    return purchaseSide(kind) ? QStringLiteral("brings them into stock")
                              : QStringLiteral("takes them out of stock");
}

QString moveWith(int kind)
{
    return purchaseSide(kind) ? QStringLiteral("come into stock with it")
                              : QStringLiteral("go out of stock with it");
}

// A standing goods document (stored, not cancelled) that carries the same goods as the one
// weighed: of its chain, or of its offer's other supplies.
struct Member
{
    int kind = 0;
    qint64 docNo = 0;
    qint64 tranNo = 0;
    bool inChain = false; // else one of the offer's other supplies
    bool keptOut = false;
    bool posted = false;
    bool waiting = false; // written waiting for its batches by its conversion, not finished
    std::optional<int> setting;
    std::optional<int> answered;      // the setting the operator last answered under
    std::optional<int> answeredAbout; // the question of that answer
    std::optional<int> stoppedUnder;  // the setting of the save that last stopped it counting
    bool furtherGoods = false;
    // Of its chain, but whether it carries the same goods as the document weighed cannot be told
    // (BilledOnce::Goods::Untold): it neither counts those goods nor keeps them out for it as far
    // as a question goes.
    bool untold = false;
};

struct Goods
{
    QList<Member> counting; // mark clear: counting the goods, or to count them once posted
    QList<Member> keptOut;  // kept out of stock
    int offerKind = 0;      // the first offer the goods were made from; 0: none
    qint64 offerNo = 0;
};

// The standing goods documents of tranNo's chain and of its offer's supplies (chainOnly: of its
// chain alone), but except, the oldest first, less the parts of the chain that carry other goods
// than tranNo's (BilledOnce: another challan of the same invoice, say, a delete between); nullopt
// with *error when the file cannot be read.
std::optional<Goods> goodsOf(const Connection &connection, qint64 tranNo, qint64 except,
                             QString *error, bool chainOnly = false)
{
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql(chainOnly)
            + (chainOnly ? QStringLiteral("SELECT T.TranType, T.DocNo, 1, NULL, NULL, ")
                         : QStringLiteral("SELECT T.TranType, T.DocNo, T.TranNo IN (SELECT TranNo "
                                          "FROM Chain), O.TranType, O.DocNo, "))
            + QStringLiteral("M.Setting, M.FurtherGoods, T.InvLedger, "
                             "T.Posted, EXISTS (SELECT 1 FROM WaitingDocuments AS W "
                             "WHERE W.TranNo = T.TranNo), T.TranNo, M.Answered, M.StoppedUnder, "
                             "M.AnsweredAbout FROM Transactions AS T ")
            + (chainOnly ? QStringLiteral("LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo "
                                          "WHERE T.TranNo IN (SELECT TranNo FROM Chain) ")
                         : QStringLiteral("LEFT JOIN Transactions AS O ON O.TranNo = "
                                          "(SELECT MIN(TranNo) FROM Offers) "
                                          "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo "
                                          "WHERE T.TranNo IN (SELECT TranNo FROM Chain UNION "
                                          "SELECT TranNo FROM Supplies) "))
            + QStringLiteral("AND T.Cancel = 0 AND T.TranType IN (") + goodsKinds()
            + QStringLiteral(") AND T.TranNo <> ? ORDER BY T.TranNo"),
        {tranNo, except}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    Goods goods;
    while (found.next()) {
        Member member;
        member.kind = found.value(0).toInt();
        member.docNo = found.value(1).toLongLong();
        member.inChain = found.value(2).toBool();
        member.setting = optionalInt(found.value(5));
        member.furtherGoods = found.value(6).toInt() != 0;
        member.keptOut = found.value(7).toInt() != 0;
        member.posted = found.value(8).toInt() != 0;
        member.waiting = found.value(9).toBool();
        member.answered = optionalInt(found.value(11));
        member.stoppedUnder = optionalInt(found.value(12));
        member.answeredAbout = optionalInt(found.value(13));
        member.tranNo = found.value(10).toLongLong();
        goods.offerKind = found.value(3).toInt();
        goods.offerNo = found.value(4).toLongLong();
        // A part of the same invoice or bill (two challans of it, a delete between) carries
        // other goods: it neither counts these nor keeps them out.
        if (member.inChain) {
            const std::optional<BilledOnce::Goods> weighed =
                BilledOnce::weigh(connection, tranNo, found.value(10).toLongLong(), error);
            if (!weighed)
                return std::nullopt;
            if (*weighed == BilledOnce::Goods::Apart)
                continue;
            member.untold = *weighed == BilledOnce::Goods::Untold;
        }
        (member.keptOut ? goods.keptOut : goods.counting) << member;
    }
    return goods;
}

// Why a document whose mark counts has not moved its goods yet, and when it will.
QString notYetBecause(const Member &member)
{
    return member.waiting ? QStringLiteral("it waits for its batches")
                          : QStringLiteral("it is not posted");
}
QString once(const Member &member)
{
    return member.waiting ? QStringLiteral("once its batches are chosen")
                          : QStringLiteral("once it is posted");
}

QString goneAlready(const Member &taker)
{
    const QString named = documentName(taker.kind, taker.docNo);
    const bool purchase = purchaseSide(taker.kind);
    if (!taker.posted)
        return (purchase ? QStringLiteral("The goods of this purchase come into stock under ")
                         : QStringLiteral("The goods of this sale go out of stock under "))
               + named + u' ' + once(taker) + QStringLiteral(" (") + notYetBecause(taker)
               + (purchase ? QStringLiteral("), and a purchase's goods come in once")
                           : QStringLiteral("), and a sale's goods go out once"));
    if (purchase)
        return QStringLiteral("The goods of this purchase have already come into stock under ")
               + named + QStringLiteral(", and a purchase's goods come in once");
    return QStringLiteral("The goods of this sale have already gone out of stock under ") + named
           + QStringLiteral(", and a sale's goods go out once");
}

// The document to type for goods still to move: a new one of kind, where the company moves goods
// at that kind (today unset: not known here); else one of the kind that moves them now, as one of
// kind would move nothing.
QString newDocumentFor(int kind, std::optional<int> today)
{
    if (!today || (*today & bitOf(kind)))
        return QStringLiteral("a new ") + documentKindName(kind);
    const QString moving = movingKindOf(*today, kind);
    return moving == u"another document"
               ? (purchaseSide(kind)
                      ? QStringLiteral("a document of a kind that brings goods in now")
                      : QStringLiteral("a document of a kind that takes goods out now"))
               : moving;
}

// The way that works for goods still to move: a conversion carries all the lines again, and
// changing the quantities of the document that moved them misstates what it carried.
QString restToMove(int kind, std::optional<int> today)
{
    const QString what = purchaseSide(kind) ? QStringLiteral("To bring in what is still to come")
                                            : QStringLiteral("To send what is still to go");
    return what + QStringLiteral(", type ") + newDocumentFor(kind, today)
           + QStringLiteral(" for it (not converted)");
}

// "send all of them" (a sale), "bring all of them in" (a purchase).
QString sendAll(int kind)
{
    return purchaseSide(kind) ? QStringLiteral("bring all of them in")
                              : QStringLiteral("send all of them");
}

// A typed document for the rest is kept out of stock once the setting no longer moves goods at
// its kind: then the document the rest belongs to takes all of them, once the part is cancelled.
QString restAfterAMove(const Member &taker, const QString &source)
{
    const QString named = documentName(taker.kind, taker.docNo);
    const QString kinds = whereOf(bitOf(taker.kind), taker.kind);
    if (purchaseSide(taker.kind))
        return QStringLiteral(" Should the company bring goods in elsewhere than ") + kinds
               + QStringLiteral(" before the rest comes, cancel ") + named
               + QStringLiteral(" and save ") + source
               + QStringLiteral(" again: asked whether its goods come in with it, Yes brings all "
                                "of them in, once.");
    return QStringLiteral(" Should the company take goods out elsewhere than ") + kinds
           + QStringLiteral(" before the rest goes, cancel ") + named + QStringLiteral(" and save ")
           + source
           + QStringLiteral(" again: asked whether its goods go out with it, Yes takes all of them "
                            "out, once.");
}

// The documents of another group than kind among the offer's supplies, off the chain, whose mark
// counts the goods as the offer's; withFurther: those of chains answered further goods too (a
// new part of the offer is weighed against every kind that counts its goods).
QList<Member> offerRivals(const Goods &goods, int kind, bool withFurther)
{
    QList<Member> rivals;
    for (const Member &member : goods.counting) {
        if (!member.inChain && (withFurther || !member.furtherGoods)
            && groupOf(member.kind) != groupOf(kind))
            rivals << member;
    }
    return rivals;
}

// Whether member, whose mark counts, was posted and is no longer (un-posted) while the present
// setting keeps its kind out of stock: its goods are back in stock, and until it is posted again
// it counts them for none of its chain, as a cancelled one would not (what a document made from
// its chain counts since, it does not count again: madeToCount). One un-posted where its kind
// moves stock still stands for its goods, posted again as it stood.
bool stopped(const Member &member, int today)
{
    return !member.keptOut && !member.posted && !member.waiting && member.stoppedUnder
           && !(today & bitOf(member.kind));
}

// Whether member, kept out of stock, was answered under the present setting that its goods went
// under a document typed for them (which the links do not tell): the goods it carries are
// counted, though none of its chain counts them.
bool countedElsewhere(const Member &member, int today)
{
    return member.keptOut && member.answered && sameSide(*member.answered, today, member.kind)
           && member.answeredAbout == Typed;
}

// The standing document of the chain that counts the goods, as the links tell (not one whose
// goods cannot be told apart from them, nor one stopped: stopped()); nullptr: none.
const Member *chainCounter(const Goods &goods, int today)
{
    for (const Member &m : goods.counting)
        if (m.inChain && !m.untold && !stopped(m, today))
            return &m;
    return nullptr;
}

bool countedInChain(const Goods &goods, int today)
{
    return chainCounter(goods, today)
           || std::ranges::any_of(goods.keptOut, [today](const Member &m) {
                  return m.inChain && !m.untold && countedElsewhere(m, today);
              });
}

// Whether a document of own's chain, or one of another group among its offer's supplies (not
// further goods), keeps the goods out of stock for it: the links tell that own's goods are those.
bool keptOutFor(const Goods &goods, int ownKind)
{
    return std::ranges::any_of(goods.keptOut, [ownKind](const Member &m) {
        return m.inChain ? !m.untold : !m.furtherGoods && groupOf(m.kind) != groupOf(ownKind);
    });
}

QString offerName(const Goods &goods)
{
    return goods.offerKind ? documentName(goods.offerKind, goods.offerNo)
                           : QStringLiteral("its offer");
}

// Documents as a message lists them, each once, and past four the first three and how many
// more, "A, B, C and 27 more", so that the message reads whole in a box whatever the number.
QString namedFew(const QStringList &names)
{
    constexpr qsizetype Named = 3;
    if (names.size() <= Named + 1)
        return listed(names);
    return listed(names.first(Named)
                  << QString::number(names.size() - Named) + QStringLiteral(" more"));
}

// The offer's question: does subject (a document's name, or the new document a conversion
// makes) carry other goods of the offer than those of rivals, whose marks count them? What the
// rivals did is told by how many did it, with the settings they were saved under, and each is
// named once, in the question (a few, and how many more): the goods may be those of any of them.
// subjectSaved, where given, follows the question: when the subject itself was saved. The Yes
// line calls the subject yes.
QString offerQuestion(const Goods &goods, const QList<Member> &rivals, const QString &subject,
                      const QString &yes, int kind, int today, const QString &subjectSaved = {})
{
    const bool purchase = purchaseSide(kind);
    QStringList names;
    QStringList saved;
    int moved = 0;
    int unposted = 0;
    int waiting = 0;
    for (const Member &rival : rivals) {
        names << documentName(rival.kind, rival.docNo);
        if (const QString under = savedUnder(rival.setting, rival.kind); !saved.contains(under))
            saved << under;
        ++(rival.posted ? moved : rival.waiting ? waiting : unposted);
    }
    const bool one = rivals.size() == 1;
    // "it took them out of stock", "2 took them out of stock", "1 carries them but ..."
    const auto did = [one](int count, const QString &single, const QString &plural) -> QString {
        return (one ? QStringLiteral("it") : QString::number(count)) + u' '
               + (count == 1 ? single : plural);
    };
    const QString movedThem = purchase ? QStringLiteral("brought them into stock")
                                       : QStringLiteral("took them out of stock");
    QStringList done;
    if (moved)
        done << did(moved, movedThem, movedThem);
    const QString notYet = purchase ? QStringLiteral(" not brought them in yet: ")
                                    : QStringLiteral(" not taken them out yet: ");
    if (unposted)
        done << did(unposted, QStringLiteral("carries them but has") + notYet + u"it is not posted",
                    QStringLiteral("carry them but have") + notYet + u"they are not posted");
    if (waiting)
        done << did(
            waiting, QStringLiteral("carries them but has") + notYet + u"it waits for its batches",
            QStringLiteral("carry them but have") + notYet + u"they wait for their batches");
    QString theirs;
    if (!one)
        theirs = QStringLiteral("they are goods of one of those documents.");
    else if (const Member &rival = rivals.first(); rival.posted)
        theirs = purchase ? QStringLiteral("they are the goods that document brought in.")
                          : QStringLiteral("they are the goods that document took out.");
    else
        theirs =
            (purchase
                 ? QStringLiteral("they are the goods of that document, which brings them in ")
                 : QStringLiteral("they are the goods of that document, which takes them out "))
            + once(rival) + u'.';
    return (one ? QStringLiteral("Another document of the same offer, of another kind, carries its "
                                 "goods: ")
                : QString::number(rivals.size())
                      + QStringLiteral(" other documents of the same offer, of other kinds, carry "
                                       "its goods: "))
           + listed(done) + QStringLiteral(" (")
           + (one ? QStringLiteral("it was ") : QStringLiteral("they were "))
           + saved.join(QStringLiteral(", or ")) + QStringLiteral("); ") + movesNow(today, kind)
           + QStringLiteral(". Does ") + subject + QStringLiteral(" carry other goods of ")
           + offerName(goods) + QStringLiteral(" than those of ") + namedFew(names) + u'?'
           + (subjectSaved.isEmpty() ? QString() : u' ' + subjectSaved)
           + QStringLiteral("\n\nYes: ") + yes + u' ' + takesThem(kind)
           + QStringLiteral(", a supply of its own.\nNo: it keeps them out of stock; ") + theirs;
}

// Whether the document tranNo carries goods that counter, which moved the same goods already,
// did not move: of an item, more than counter's lines hold. nullopt when the file cannot be read,
// with the engine's text in *error.
std::optional<bool> stillToGo(const Connection &connection, qint64 tranNo, qint64 counter,
                              QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        QStringLiteral("SELECT 1 FROM (SELECT ItemCode, ROUND(TOTAL(CASE WHEN TranNo = ? "
                       "THEN 1 ELSE -1 END * (IFNULL(StockIn, 0) + IFNULL(StockOut, 0))), 4) "
                       "AS Rest FROM StockFlow WHERE TranNo IN (?, ?) AND ItemCode IS NOT NULL "
                       "GROUP BY ItemCode) WHERE Rest > 0 LIMIT 1"),
        {tranNo, tranNo, counter}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    return found.next();
}

// What a refusal of making a document count its goods says to do: keep it as it is (cancelled,
// where the refused step is an un-cancel; unposted), or free the goods of the one that counts them.
QString keepAsItIs(bool uncancel)
{
    return uncancel ? QStringLiteral(": keep this document cancelled, or cancel or delete that one "
                                     "first.")
                    : QStringLiteral(": keep this document unposted, or cancel or delete that "
                                     "one first.");
}

// The refusal of making own (stored as ownTranNo, its mark counting its goods) count its goods
// beside a standing document of its chain that counts the same goods (not one stopped, where
// today is known), or one whose goods cannot be told apart from them; besideOthers: only one of
// own's group (a second delivery, or a second bill), own standing kept out of stock beside one of
// another group (bySave). The advice offers a new document for what is still to go only where own
// carries more than that one moved. nullopt when the file cannot be read.
std::optional<QString> chainRefusal(const Connection &connection, qint64 ownTranNo,
                                    const Stored &own, const Goods &goods, std::optional<int> today,
                                    bool besideOthers, bool uncancel, QString *error)
{
    for (const Member &counting : goods.counting) {
        if (!counting.inChain
            || (today ? stopped(counting, *today)
                      : !counting.posted && !counting.waiting && counting.stoppedUnder)
            || (besideOthers && !counting.untold && groupOf(counting.kind) != groupOf(own.kind)))
            continue;
        const std::optional<bool> rest = stillToGo(connection, ownTranNo, counting.tranNo, error);
        if (!rest)
            return std::nullopt;
        return goneAlready(counting) + keepAsItIs(uncancel)
               + (*rest ? u' ' + restToMove(own.kind, today) + u'.' : QString());
    }
    return QString();
}

// The refusal of un-cancelling own beside one of another group among its offer's supplies that
// counts the offer's goods (neither chain further goods of the offer); empty where none does.
QString offerRefusal(const Stored &own, const Goods &goods)
{
    if (own.furtherGoods)
        return QString();
    const QList<Member> rivals = offerRivals(goods, own.kind, false);
    if (rivals.isEmpty())
        return QString();
    const Member &counting = rivals.first();
    return (goods.offerKind ? QStringLiteral("The goods of ") + offerName(goods)
                            : QStringLiteral("The goods this document carries"))
           + (counting.posted ? QStringLiteral(" are counted in stock under ")
                              : QStringLiteral(" are carried by "))
           + documentName(counting.kind, counting.docNo)
           + QStringLiteral(", and one kind of document counts the goods made from it")
           + keepAsItIs(true);
}

// Whether one of rivals counts the offer's goods otherwise than today's setting would: saved
// under another setting, or counting by an answer where its kind moves nothing today. Where every
// one counts as today's setting does, the kinds tell whose goods a new part's are.
bool countedOtherwise(const QList<Member> &rivals, int today)
{
    return std::ranges::any_of(rivals, [today](const Member &rival) {
        return !underToday(rival.kind, false, rival.setting, today) || !(today & bitOf(rival.kind));
    });
}

// Takes the operator's answer to question (about) into mark: Yes, its goods move; unset, the
// question stays to be asked.
Mark answered(Mark mark, const QString &question, std::optional<bool> goodsMove, int today,
              Question about, bool furtherGoods)
{
    if (!goodsMove) {
        mark.question = question;
        return mark;
    }
    mark.keptOut = !*goodsMove;
    mark.answeredSetting = today;
    mark.answeredAbout = about;
    mark.furtherGoods = mark.furtherGoods || (furtherGoods && *goodsMove);
    return mark;
}

// The question about a document kept out of stock whose goods nothing made from it or converted
// into it counts, whose kind moves stock now.
QString movesNowQuestion(const Stored &stored, const QString &name, int today)
{
    const bool purchase = purchaseSide(stored.kind);
    return name + QStringLiteral(" keeps its goods out of stock: it was ")
           + (savedUnderAnother(stored, today)
                  ? savedUnder(stored.setting, stored.kind)
                  : QStringLiteral("saved while another document counted them, which no longer "
                                   "does"))
           + (purchase ? QStringLiteral(", and no document made from it or converted into it "
                                        "brings them in now; ")
                       : QStringLiteral(", and no document made from it or converted into it "
                                        "takes them out now; "))
           + movesNow(today, stored.kind) + QStringLiteral(". Do its goods ")
           + moveWith(stored.kind) + QStringLiteral(" now?\n\nYes: it ") + takesThem(stored.kind)
           + QStringLiteral(".\nNo: it keeps them out of stock.");
}

// The question about a document made to count by its save whose kind the setting keeps out now.
QString madeToCountQuestion(const Stored &stored, const QString &name, int today)
{
    const bool purchase = purchaseSide(stored.kind);
    const QString moving = movingKindOf(today, stored.kind);
    return name + QStringLiteral(" was ") + savedUnder(stored.setting, stored.kind)
           + QStringLiteral("; ") + movesNow(today, stored.kind)
           + QStringLiteral(", and no document made from it or converted into it keeps its goods "
                            "out of stock for it. Do its goods ")
           + moveWith(stored.kind)
           + (purchase ? QStringLiteral(", or did (will) they come in under ")
                       : QStringLiteral(", or did (will) they go out under "))
           + moving + QStringLiteral(" made from it or typed for them?\n\nYes: it ")
           + takesThem(stored.kind) + QStringLiteral(".\nNo: it keeps them out of stock; ") + moving
           + (purchase ? QStringLiteral(" made from it, or typed for them, brings them in.")
                       : QStringLiteral(" made from it, or typed for them, takes them out."));
}

// The question about a document stopped (cancelled, un-posted) while documents of its chain carried
// its goods kept out of stock, its stop's notice saying that a document of the kind that moved
// goods then, made from them or typed for them, counts them, now made to count again: did they
// go with it, or under such a document the links do not tie to it?
QString typedQuestion(const Stored &stored, const QString &name)
{
    const bool purchase = purchaseSide(stored.kind);
    const int then = stored.stoppedUnder.value_or(0);
    const QString moving = movingKindOf(then, stored.kind);
    return name
           + (stored.cancel ? QStringLiteral(" was cancelled while ")
                            : QStringLiteral(" was no longer posted while "))
           + QStringLiteral("documents made from it or converted into it carried its goods, kept "
                            "out of stock, and none counted them; ")
           + (purchase ? QStringLiteral("the company brought goods in ")
                       : QStringLiteral("the company took goods out "))
           + whereOf(then, stored.kind) + QStringLiteral(" then, and ") + moving
           + (purchase ? QStringLiteral(" typed for them brings them in. Do its goods ")
                       : QStringLiteral(" typed for them takes them out. Do its goods "))
           + moveWith(stored.kind)
           + (purchase ? QStringLiteral(", or did (will) they come in under ")
                       : QStringLiteral(", or did (will) they go out under "))
           + moving + QStringLiteral(" typed for them?\n\nYes: it ") + takesThem(stored.kind)
           + QStringLiteral(".\nNo: it keeps them out of stock; ") + moving
           + (purchase ? QStringLiteral(" typed for them brings them in.")
                       : QStringLiteral(" typed for them takes them out."));
}

} // namespace

QString questionTitle()
{
    return QStringLiteral("Inventory Movement");
}

std::optional<Mark> bySave(const Connection &connection, const Saving &saving, QString *error)
{
    const int today = maskOf(saving.setting);
    Mark mark;
    mark.setting = saving.setting;
    mark.keptOut = saving.settingKeptOut;
    if (saving.tranNo == 0) {
        mark.firstSetting = today;
        return mark;
    }
    const std::optional<std::optional<Stored>> read = storedOf(connection, saving.tranNo, error);
    if (!read)
        return std::nullopt;
    // A document no longer stored is refused by the save's own write.
    if (!*read)
        return mark;
    const Stored &stored = **read;
    mark.keptOut = stored.keptOut;
    // The save that stops it counting its goods (a cancel, an un-post) keeps the setting it was
    // made under: under the same setting the save that makes it count again restores what it
    // counted, with no question. Which document of its chain counts changes: the answers given
    // for those goods end.
    const bool countedBefore = !stored.keptOut && stored.posted && !stored.cancel;
    if (countedBefore && (saving.cancel || saving.unposts)) {
        mark.stoppedSetting = today;
        mark.recounted = true;
    }
    if (saving.cancel)
        return mark;
    // An un-cancel of a document billed or carried again since under another made from the same
    // delivery, or billed by another of its chain, is refused whatever its mark.
    if (stored.cancel) {
        for (const auto &refusal : {uncancelTwinRefusal, billedTwiceRefusal}) {
            const std::optional<QString> refused = refusal(connection, saving.tranNo, error);
            if (!refused)
                return std::nullopt;
            if (!refused->isEmpty()) {
                mark.refusal = *refused;
                return mark;
            }
        }
    }
    const bool moved = savedUnderAnother(stored, today);
    const QString name = documentName(stored.kind, stored.docNo);
    // Answered that its goods move with it, the document counts them now.
    const auto movesIf = [](Mark made) {
        made.recounted = !made.keptOut && made.question.isEmpty();
        return made;
    };
    if (stored.keptOut) {
        if (saving.settingKeptOut)
            return mark;
        const std::optional<Goods> goods = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        if (!goods)
            return std::nullopt;
        // A standing document of its chain counts them, or was answered to have them counted by
        // another: the links tell.
        if (countedInChain(*goods, today))
            return mark;
        // A part of an offer kept out as another kind counts the offer's goods.
        if (const QList<Member> rivals = offerRivals(*goods, stored.kind, true);
            !stored.furtherGoods && !rivals.isEmpty()) {
            if ((!moved && !countedOtherwise(rivals, today))
                || answeredToday(stored, OfferGoods, today))
                return mark;
            return movesIf(answered(
                mark, offerQuestion(*goods, rivals, name, QStringLiteral("it"), stored.kind, today),
                saving.goodsMove, today, OfferGoods, true));
        }
        // Asked only where its mark was written under another setting (or kept out for a
        // document that counted under another), and not answered under this one for the chain as
        // it stands.
        if (answeredToday(stored, MovesNow, today) || !(moved || keptForAnother(stored)))
            return mark;
        return movesIf(answered(mark, movesNowQuestion(stored, name, today), saving.goodsMove,
                                today, MovesNow, false));
    }
    // Its mark counts. Made to count by this save, having counted nothing (un-cancelled, posted,
    // finished with its batches), it is weighed over the documents that carry the same goods as
    // they stand now, whatever setting each was saved under.
    if (!stored.cancel) {
        if (stored.posted)
            return mark;
        const std::optional<bool> counts =
            saving.countsIfMoving ? saving.countsIfMoving() : std::optional(false);
        if (!counts)
            return std::nullopt;
        if (!*counts)
            return mark;
    }
    const std::optional<Goods> goods =
        goodsOf(connection, saving.tranNo, saving.tranNo, error, true);
    if (!goods)
        return std::nullopt;
    // Its offer's supplies too, read where a rule weighs them.
    std::optional<Goods> supplies;
    const auto readSupplies = [&]() -> bool {
        if (!supplies)
            supplies = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        return supplies.has_value();
    };
    // Another document of its chain counts them: of another group it stands beside that one,
    // kept out of stock, their bill (delivery); of its own, it is refused. Where the company moves
    // goods at every kind of the side, the first that counts them keeps them: the others are
    // refused, as they always were.
    const bool everyKind = (today & sideOf(stored.kind)) == sideOf(stored.kind);
    if (const Member *counter = chainCounter(*goods, today);
        counter && !everyKind && groupOf(counter->kind) != groupOf(stored.kind)) {
        mark.keptOut = true;
        mark.stoppedTyped = false;
        return mark;
    }
    const std::optional<QString> refused = chainRefusal(connection, saving.tranNo, stored, *goods,
                                                        today, !everyKind, stored.cancel, error);
    if (!refused)
        return std::nullopt;
    if (!refused->isEmpty()) {
        mark.refusal = *refused;
        return mark;
    }
    // Of an offer's supplies one kind counts the goods; where the setting moved, the un-cancel
    // asks whether it carries other goods of the offer than those that kind counts.
    QString offerAsks;
    if (stored.cancel && !stored.furtherGoods) {
        if (!readSupplies())
            return std::nullopt;
        if (const QList<Member> rivals = offerRivals(*supplies, stored.kind, false);
            !rivals.isEmpty()) {
            if ((!moved || answeredToday(stored, OfferGoods, today))
                && !countedOtherwise(rivals, today)) {
                mark.refusal = offerRefusal(stored, *supplies);
                return mark;
            }
            offerAsks = offerQuestion(
                *supplies, rivals, name, QStringLiteral("it"), stored.kind, today,
                QStringLiteral("It was ") + savedUnder(stored.setting, stored.kind) + u'.');
        }
    }
    const auto counting = [&mark](Mark made) {
        made.recounted = !made.keptOut;
        made.stoppedTyped = false;
        return made;
    };
    if (!offerAsks.isEmpty())
        return counting(answered(mark, offerAsks, saving.goodsMove, today, OfferGoods, true));
    // Its stop's notice said a document typed for its goods counts them: the links cannot tell
    // whether one was.
    if (stored.stoppedTyped)
        return counting(
            answered(mark, typedQuestion(stored, name), saving.goodsMove, today, Typed, false));
    if (!saving.settingKeptOut)
        return counting(mark);
    // Made to count again under the setting that stopped it: it stands as it stood.
    if (stored.stoppedUnder && sameSide(*stored.stoppedUnder, today, stored.kind))
        return counting(mark);
    if (!moved || answeredToday(stored, MadeToCount, today))
        return counting(mark);
    const std::optional<bool> counts =
        saving.countsIfMoving ? saving.countsIfMoving() : std::optional(false);
    if (!counts)
        return std::nullopt;
    if (!*counts)
        return counting(mark);
    if (!readSupplies())
        return std::nullopt;
    if (keptOutFor(*supplies, stored.kind))
        return counting(mark);
    return counting(answered(mark, madeToCountQuestion(stored, name, today), saving.goodsMove,
                             today, MadeToCount, false));
}

std::optional<Mark> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                             bool settingKeptOut, const StockMovementFlags &setting,
                             std::optional<bool> goodsMove, QString *error)
{
    const int today = maskOf(setting);
    Mark mark;
    mark.setting = setting;
    mark.firstSetting = today;
    const std::optional<std::optional<Stored>> source = storedOf(connection, sourceTranNo, error);
    if (!source)
        return std::nullopt;
    // What is made from further goods of an offer is of them too.
    mark.furtherGoods = *source && (*source)->furtherGoods;
    if (settingKeptOut) {
        mark.keptOut = true;
        return mark;
    }
    const std::optional<Goods> goods = goodsOf(connection, sourceTranNo, 0, error);
    if (!goods)
        return std::nullopt;
    const int group = groupOf(targetKind);
    for (const Member &counting : goods->counting) {
        // Un-posted where its kind moves nothing now, it counts nothing: posted again, it is
        // weighed then against what counts its goods since (bySave).
        if (!counting.inChain || stopped(counting, today))
            continue;
        mark.keptOut = true;
        if (groupOf(counting.kind) != group)
            continue;
        const std::optional<bool> rest =
            stillToGo(connection, sourceTranNo, counting.tranNo, error);
        if (!rest)
            return std::nullopt;
        mark.refusal = goneAlready(counting) + QStringLiteral(". ");
        if (!*rest) {
            mark.refusal += QStringLiteral("To ") + sendAll(targetKind)
                            + QStringLiteral(" under another document, cancel or delete that one "
                                             "first.");
            return mark;
        }
        mark.refusal += restToMove(targetKind, today) + QStringLiteral("; to ")
                        + sendAll(targetKind)
                        + QStringLiteral(" under another document, cancel or delete that one "
                                         "first.");
        if (*source)
            mark.refusal +=
                restAfterAMove(counting, documentName((*source)->kind, (*source)->docNo));
        return mark;
    }
    // Answered to have gone under a document typed for them: counted, though the links do not
    // tell by which.
    if (std::ranges::any_of(goods->keptOut, [today](const Member &m) {
            return m.inChain && !m.untold && countedElsewhere(m, today);
        }))
        mark.keptOut = true;
    if (mark.keptOut || mark.furtherGoods) {
        mark.recounted = !mark.keptOut;
        return mark;
    }
    const QList<Member> rivals = offerRivals(*goods, targetKind, true);
    if (rivals.isEmpty()) {
        mark.recounted = true;
        return mark;
    }
    mark.keptOut = true;
    if (!countedOtherwise(rivals, today))
        return mark;
    const QString kindName = documentKindName(targetKind);
    const bool fromOffer = *source && DocKind::isOneOf((*source)->kind, DocKind::Offers);
    const QString subject =
        QStringLiteral("the new ") + kindName
        + (fromOffer || !*source ? QString()
                                 : QStringLiteral(", made from ")
                                       + documentName((*source)->kind, (*source)->docNo) + u',');
    Mark asked = answered(mark,
                          offerQuestion(*goods, rivals, subject, QStringLiteral("The ") + kindName,
                                        targetKind, today),
                          goodsMove, today, OfferGoods, true);
    asked.recounted = !asked.keptOut && asked.question.isEmpty();
    return asked;
}

std::optional<QString> uncancelWeighed(const Connection &connection, qint64 tranNo,
                                       const StockMovementFlags &setting, QString *error)
{
    QString failure;
    const QVariant kind = connection.scalar(
        QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo}, &failure);
    if (!failure.isEmpty()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!kind.isValid())
        return QString();
    Saving saving;
    saving.tranNo = tranNo;
    saving.settingKeptOut = setting.keptOut(kind.toInt());
    saving.setting = setting;
    const std::optional<Mark> mark = bySave(connection, saving, error);
    if (!mark)
        return std::nullopt;
    return mark->refusal;
}

bool stops(const Mark &mark, QString *error)
{
    if (!mark.refusal.isEmpty())
        return !setDocumentError(error, mark.refusal);
    if (!mark.question.isEmpty())
        return !setDocumentError(error, QStringLiteral("Nothing was saved: the save asks first "
                                                       "whether the goods move.\n")
                                            + mark.question);
    return false;
}

namespace {

// Ends the answers given for the goods of tranNo's chain (those of the same goods, but tranNo's
// own) to whether they moved with a document: which document counts them changed.
bool endAnswers(Connection &connection, qint64 tranNo, QString *error)
{
    // Where no document was ever answered (the setting never moved), there is nothing to end.
    QString failure;
    const QVariant any = connection.scalar(
        QStringLiteral("SELECT 1 FROM StockMarks WHERE Answered IS NOT NULL LIMIT 1"), {},
        &failure);
    if (!failure.isEmpty())
        return setDocumentError(error, failure);
    if (!any.isValid())
        return true;
    const std::optional<Goods> goods = goodsOf(connection, tranNo, tranNo, error, true);
    if (!goods)
        return false;
    QVariantList answered;
    for (const QList<Member> *members : {&goods->counting, &goods->keptOut})
        for (const Member &member : *members)
            if (member.inChain && member.answered
                && member.answeredAbout.value_or(MovesNow) != OfferGoods)
                answered << member.tranNo;
    for (const QVariant &member : std::as_const(answered))
        if (!connection.exec(QStringLiteral("UPDATE StockMarks SET Answered = NULL, "
                                            "AnsweredAbout = NULL WHERE TranNo = ?"),
                             {member}, error))
            return false;
    return true;
}

} // namespace

bool keep(Connection &connection, qint64 tranNo, const Mark &mark, QString *error)
{
    if (mark.recounted && !endAnswers(connection, tranNo, error))
        return false;
    if (!mark.firstSetting && !mark.answeredSetting && !mark.furtherGoods && !mark.stoppedSetting
        && !mark.stoppedTyped)
        return true;
    const auto value = [](std::optional<int> setting) {
        return setting ? QVariant(*setting) : QVariant();
    };
    if (!connection.exec(
            QStringLiteral(
                "INSERT INTO StockMarks (TranNo, Setting, Answered, AnsweredAbout, StoppedUnder, "
                "StoppedTyped) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (TranNo) DO UPDATE SET "
                "Setting = COALESCE(Setting, excluded.Setting), "
                "Answered = COALESCE(excluded.Answered, Answered), "
                "AnsweredAbout = CASE WHEN excluded.Answered IS NULL THEN AnsweredAbout "
                "ELSE excluded.AnsweredAbout END, "
                "StoppedUnder = COALESCE(excluded.StoppedUnder, StoppedUnder), "
                "StoppedTyped = COALESCE(excluded.StoppedTyped, StoppedTyped)"),
            {tranNo, value(mark.firstSetting), value(mark.answeredSetting),
             value(mark.answeredAbout), value(mark.stoppedSetting),
             mark.stoppedTyped ? QVariant(*mark.stoppedTyped ? 1 : 0) : QVariant()},
            error))
        return false;
    if (!mark.furtherGoods)
        return true;
    // Further goods are a chain's: every document of it, as the conversions link them now.
    return connection.exec(goodsSql()
                               + QStringLiteral("INSERT INTO StockMarks (TranNo, FurtherGoods) "
                                                "SELECT C.TranNo, 1 FROM Chain AS C "
                                                "JOIN Transactions AS T ON T.TranNo = C.TranNo "
                                                "AND T.TranType IN (")
                               + goodsKinds()
                               + QStringLiteral(") WHERE true ON CONFLICT (TranNo) DO UPDATE SET "
                                                "FurtherGoods = 1"),
                           {tranNo}, error);
}

bool beforeDelete(Connection &connection, qint64 tranNo, QString *error)
{
    const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
    if (!read)
        return false;
    if (!*read || (*read)->keptOut || (*read)->cancel || !goodsKind((*read)->kind))
        return true;
    return endAnswers(connection, tranNo, error);
}

std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo, QString *error)
{
    const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
    if (!read)
        return std::nullopt;
    if (!*read || (*read)->keptOut)
        return QString();
    const std::optional<Goods> goods = goodsOf(connection, tranNo, tranNo, error);
    if (!goods)
        return std::nullopt;
    const std::optional<QString> chain =
        chainRefusal(connection, tranNo, **read, *goods, std::nullopt, false, true, error);
    if (!chain || !chain->isEmpty())
        return chain;
    return offerRefusal(**read, *goods);
}

std::optional<Carriers> carriersOf(const Connection &connection, qint64 tranNo, QString *error)
{
    const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
    if (!read)
        return std::nullopt;
    Carriers carriers;
    if (!*read)
        return carriers;
    const Stored &stored = **read;
    carriers.kind = stored.kind;
    carriers.docNo = stored.docNo;
    carriers.stopped = !stored.posted;
    carriers.cancelled = stored.cancel;
    // Its goods are out of stock under it (in, for a purchase), or were until its un-post.
    carriers.counting = !stored.keptOut && !stored.cancel && (stored.posted || stored.stoppedUnder);
    if (!goodsKind(stored.kind))
        return carriers;
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql()
            + QStringLiteral("SELECT T.TranNo, T.TranNo IN (SELECT TranNo FROM Chain), "
                             "M.Answered IS NOT NULL AND IFNULL(M.AnsweredAbout, ?) = ?, "
                             "T.TranType FROM Transactions AS T "
                             "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo WHERE T.TranNo IN "
                             "(SELECT TranNo FROM Chain UNION SELECT TranNo FROM Supplies) "
                             "AND T.Cancel = 0 AND T.InvLedger <> 0 AND T.TranType IN (")
            + goodsKinds() + QStringLiteral(") AND T.TranNo <> ? ORDER BY T.TranNo"),
        {tranNo, int(OfferGoods), int(OfferGoods), tranNo}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    while (found.next()) {
        const qint64 carrier = found.value(0).toLongLong();
        // Of its chain, one that carries the same goods (not another part of the same invoice);
        // of its offer's other supplies, one the operator answered to carry the goods this one
        // counts (kept out by the offer's rule alone, it carries a part of its own). The offer's
        // question names only documents of other kinds than the one it asks about: a supply of
        // this one's kind answered so carries another kind's goods, not these.
        if (found.value(1).toBool()) {
            const std::optional<BilledOnce::Goods> weighed =
                BilledOnce::weigh(connection, tranNo, carrier, error);
            if (!weighed)
                return std::nullopt;
            if (*weighed == BilledOnce::Goods::Apart)
                continue;
        } else if (!found.value(2).toBool()
                   || groupOf(found.value(3).toInt()) == groupOf(stored.kind)) {
            continue;
        }
        carriers.tranNos << carrier;
    }
    return carriers;
}

namespace {

// A document that carries goods kept out of stock which no document counts, as a notice names it,
// with whether its next save asks whether they moved with it (else a document of the kind that
// moves goods now, made from it or typed for them, counts them).
struct Left
{
    QString name;
    bool asks = false;
};

// Of the stored goods documents candidates, those that carry goods kept out of stock for another
// document (not kept out by the setting they were saved under alone) which no document counts
// now: none of their chain counts them, nor was answered to have them counted by a document typed
// for them, nor counts them as the offer's other kind; they were not answered under the present
// setting that their goods did not move. forStep: the document of the step counted their goods
// until it though the present setting keeps its kind out, so that the setting moved since they
// were kept out of stock beside it: for it. nullopt when the file cannot be read.
std::optional<QList<Left>> leftOf(const Connection &connection, const QList<qint64> &candidates,
                                  const StockMovementFlags &setting, bool forStep, QString *error)
{
    const int today = maskOf(setting);
    QList<Left> left;
    for (const qint64 tranNo : candidates) {
        const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
        if (!read)
            return std::nullopt;
        if (!*read || (*read)->cancel || !(*read)->keptOut)
            continue;
        const Stored &stored = **read;
        const QString name = documentName(stored.kind, stored.docNo);
        Saving saving;
        saving.tranNo = tranNo;
        saving.settingKeptOut = setting.keptOut(stored.kind);
        saving.setting = setting;
        const std::optional<Mark> mark = bySave(connection, saving, error);
        if (!mark)
            return std::nullopt;
        if (!mark->question.isEmpty()) {
            left << Left{name, true};
            continue;
        }
        // Its kind moves goods now: its save asks nothing because they are counted, or answered.
        // Kept out by the setting it was saved under alone, it carries nothing for another. One
        // of a file of an older version keeps no setting: kept out beside the document of the
        // step, which counted its goods under another setting, it was kept out for that one.
        if (!saving.settingKeptOut
            || (!savedUnderAnother(stored, today) && !keptForAnother(stored)
                && (stored.setting || !forStep)))
            continue;
        if (stored.answered && sameSide(*stored.answered, today, stored.kind)
            && stored.answeredAbout.value_or(MovesNow) != OfferGoods)
            continue;
        const std::optional<Goods> goods = goodsOf(connection, tranNo, tranNo, error);
        if (!goods)
            return std::nullopt;
        if (countedInChain(*goods, today)
            || (!stored.furtherGoods && !offerRivals(*goods, stored.kind, true).isEmpty()))
            continue;
        left << Left{name, false};
    }
    return left;
}

} // namespace

std::optional<QString> leftNotice(const Connection &connection, const Carriers &carriers, Stop stop,
                                  const StockMovementFlags &setting, QString *error)
{
    const std::optional<QList<Left>> left =
        leftOf(connection, carriers.tranNos, setting,
               carriers.counting && !(maskOf(setting) & bitOf(carriers.kind)), error);
    if (!left)
        return std::nullopt;
    if (left->isEmpty())
        return QString();
    const bool purchase = purchaseSide(carriers.kind);
    QString step = documentName(carriers.kind, carriers.docNo);
    switch (stop) {
    case Stop::Cancel: step += QStringLiteral(" is cancelled"); break;
    case Stop::Unpost: step += QStringLiteral(" is no longer posted"); break;
    case Stop::Delete: step += QStringLiteral(" is deleted"); break;
    case Stop::Uncancel: step += QStringLiteral(" is un-cancelled"); break;
    case Stop::Post: step += QStringLiteral(" is posted"); break;
    case Stop::Save: step += QStringLiteral(" is saved"); break;
    }
    // The goods it counted are back (out again, for a purchase): those it leaves carry them.
    const bool back =
        carriers.counting && (stop == Stop::Cancel || stop == Stop::Unpost || stop == Stop::Delete);
    QString told = step
                   + (!back      ? QStringLiteral(":")
                      : purchase ? QStringLiteral(": its goods are out of stock again.")
                                 : QStringLiteral(": its goods are back in stock."));
    const int today = maskOf(setting);
    for (const bool asking : {true, false}) {
        QStringList named;
        for (const Left &each : *left)
            if (each.asks == asking)
                named << each.name;
        if (named.isEmpty())
            continue;
        const bool one = named.size() == 1;
        told += u' ' + namedFew(named)
                + (back  ? (one ? QStringLiteral(" still carries them, kept out of stock; ")
                                : QStringLiteral(" still carry them, kept out of stock; "))
                   : one ? QStringLiteral(" still carries its goods, kept out of stock, and no "
                                          "document counts them; ")
                         : QStringLiteral(" still carry its goods, kept out of stock, and no "
                                          "document counts them; "));
        if (asking) {
            told += (one ? QStringLiteral("saving it asks ")
                         : QStringLiteral("saving each of them asks "))
                    + (purchase ? QStringLiteral("whether they came in with it.")
                                : QStringLiteral("whether they went out with it."));
        } else {
            told += movesNow(today, carriers.kind) + QStringLiteral(": ")
                    + movingKindOf(today, carriers.kind)
                    + (one ? QStringLiteral(" made from it, or typed for them, ")
                           : QStringLiteral(" made from each of them, or typed for their goods, "))
                    + (purchase ? QStringLiteral("brings them in.")
                                : QStringLiteral("takes them out."));
        }
    }
    return told;
}

std::optional<Stop> stepOf(const Connection &connection, qint64 tranNo, const Carriers &before,
                           bool answered, QString *error)
{
    const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
    if (!read || !*read)
        return std::nullopt;
    const Stored &now = **read;
    if (now.cancel != before.cancelled)
        return now.cancel ? Stop::Cancel : Stop::Uncancel;
    if (now.posted == before.stopped)
        return now.posted ? Stop::Post : Stop::Unpost;
    if (answered)
        return Stop::Save;
    return std::nullopt;
}

bool settle(Connection &connection, qint64 tranNo, const Mark &mark, QString *error)
{
    if (!mark.stoppedSetting)
        return true;
    // Its stop leaves goods its chain carries kept out of stock that a document of the kind that
    // moves goods now, made from them or typed for them, is to count: made to count again, it
    // asks whether one was typed.
    const std::optional<Carriers> carriers = carriersOf(connection, tranNo, error);
    if (!carriers)
        return false;
    const std::optional<QList<Left>> left =
        leftOf(connection, carriers->tranNos, mark.setting,
               !(maskOf(mark.setting) & bitOf(carriers->kind)), error);
    if (!left)
        return false;
    const bool typed = std::ranges::any_of(*left, [](const Left &each) { return !each.asks; });
    return connection.exec(
        QStringLiteral("UPDATE StockMarks SET StoppedTyped = ? WHERE TranNo = ?"),
        {typed ? 1 : 0, tranNo}, error);
}

namespace {

// Whether returns moved goods (bills did) when stored, a document that counts its goods, was first
// saved. One stored before its setting was kept tells only by its mark, and only of its own side:
// a bill that counts where the present setting keeps bills out was saved while they moved; an
// invoice tells nothing of where goods came in, taken to have been saved under the present
// setting there.
bool returnsMovedAtFirstSave(const Stored &stored, int today)
{
    if (stored.setting)
        return (*stored.setting & Bills) != 0;
    if (bitOf(stored.kind) == Bills)
        return !(today & Bills);
    return (today & Bills) != 0;
}

} // namespace

std::optional<ReturnMark> ofReturn(const Connection &connection, qint64 tranNo, bool isReturn,
                                   bool storedAsReturn, bool settingKeptOut, qint64 returnedTranNo,
                                   const StockMovementFlags &setting, QString *error)
{
    std::optional<bool> asReturn;
    if (tranNo != 0) {
        QString failure;
        QSqlQuery stored = connection.query(
            QStringLiteral("SELECT T.InvLedger, M.ReturnKeptOut FROM Transactions AS T "
                           "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo WHERE T.TranNo = ?"),
            {tranNo}, &failure);
        if (!stored.isActive()) {
            setDocumentError(error, failure);
            return std::nullopt;
        }
        if (stored.next()) {
            if (!stored.value(1).isNull())
                asReturn = stored.value(1).toInt() != 0;
            else if (storedAsReturn)
                asReturn = stored.value(0).toInt() != 0;
        }
    }
    if (!isReturn)
        return ReturnMark{true, asReturn};
    if (asReturn || !settingKeptOut || returnedTranNo == 0) {
        const bool kept = asReturn.has_value();
        asReturn = asReturn.value_or(settingKeptOut);
        return ReturnMark{*asReturn, asReturn, kept};
    }
    // The setting keeps a new return out: but where returns moved goods when the returned document
    // was first saved, and that document counts its goods, the return takes them back.
    const std::optional<std::optional<Stored>> returned =
        storedOf(connection, returnedTranNo, error);
    if (!returned)
        return std::nullopt;
    bool takesBack = false;
    if (*returned) {
        const Stored &document = **returned;
        takesBack = !document.keptOut && !document.cancel && document.posted
                    && returnsMovedAtFirstSave(document, maskOf(setting));
    }
    asReturn = !takesBack;
    return ReturnMark{*asReturn, asReturn};
}

bool keepReturn(Connection &connection, qint64 tranNo, const ReturnMark &mark, QString *error)
{
    if (!mark.asReturn)
        return true;
    return connection.exec(
        QStringLiteral("INSERT INTO StockMarks (TranNo, ReturnKeptOut) VALUES (?, ?) "
                       "ON CONFLICT (TranNo) DO UPDATE SET ReturnKeptOut = excluded.ReturnKeptOut"),
        {tranNo, *mark.asReturn ? 1 : 0}, error);
}

std::optional<QList<Document>> standingBills(const Connection &connection, qint64 tranNo,
                                             qint64 except, QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql()
            + QStringLiteral("SELECT T.TranType, T.DocNo, T.TranNo FROM Transactions AS T "
                             "WHERE T.TranNo IN (SELECT TranNo FROM Chain) AND T.Cancel = 0 "
                             "AND T.TranType IN (")
            + codeList(DocKind::Bills)
            + QStringLiteral(") AND T.TranNo <> ? ORDER BY T.TranNo DESC"),
        {tranNo, except}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    QList<Document> bills;
    while (found.next())
        bills << Document{found.value(0).toInt(), found.value(1).toLongLong(),
                          found.value(2).toLongLong()};
    return bills;
}

} // namespace meridex::StockMark

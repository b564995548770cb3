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
QString goodsSql()
{
    const QString goods = goodsKinds();
    const QString offers = codeList(DocKind::Offers);
    return QStringLiteral("WITH RECURSIVE Chain (TranNo) AS (SELECT ? "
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
                            "ON J.JoinedTranNo = F.TranNo AND J.Supplies = 0), "
                            "Offers (TranNo) AS (SELECT F.TranNo FROM Chain AS F "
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
                       "M.Answered, M.FurtherGoods, M.AnsweredAbout, M.StoppedUnder "
                       "FROM Transactions AS T "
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
// which took a setting of another kind: the setting moved in between.
bool keptForAnother(const Stored &stored)
{
    if (!stored.keptOut || !stored.setting)
        return false;
    return (*stored.setting & sideOf(stored.kind)) == bitOf(stored.kind);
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
    bool inChain = false; // else one of the offer's other supplies
    bool keptOut = false;
    bool posted = false;
    bool waiting = false; // written waiting for its batches by its conversion, not finished
    std::optional<int> setting;
    std::optional<int> answered;     // the setting the operator last answered under
    std::optional<int> stoppedUnder; // the setting of the save that last stopped it counting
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

// The standing goods documents of tranNo's chain and of its offer's supplies, but except, the
// oldest first, less the parts of the chain that carry other goods than tranNo's (BilledOnce:
// another challan of the same invoice, say, a delete between); nullopt with *error when the file
// cannot be read.
std::optional<Goods> goodsOf(const Connection &connection, qint64 tranNo, qint64 except,
                             QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql()
            + QStringLiteral("SELECT T.TranType, T.DocNo, T.TranNo IN (SELECT TranNo FROM Chain), "
                             "O.TranType, O.DocNo, M.Setting, M.FurtherGoods, T.InvLedger, "
                             "T.Posted, EXISTS (SELECT 1 FROM WaitingDocuments AS W "
                             "WHERE W.TranNo = T.TranNo), T.TranNo, M.Answered, M.StoppedUnder "
                             "FROM Transactions AS T "
                             "LEFT JOIN Transactions AS O ON O.TranNo = "
                             "(SELECT MIN(TranNo) FROM Offers) "
                             "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo "
                             "WHERE T.TranNo IN (SELECT TranNo FROM Chain UNION "
                             "SELECT TranNo FROM Supplies) AND T.Cancel = 0 "
                             "AND T.TranType IN (")
            + goodsKinds() + QStringLiteral(") AND T.TranNo <> ? ORDER BY T.TranNo"),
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

QString allUnderAnother(int kind)
{
    return (purchaseSide(kind) ? QStringLiteral("; to bring all of them in")
                               : QStringLiteral("; to send all of them"))
           + QStringLiteral(" under another document, cancel or delete that one first.");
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

bool inChain(const Goods &goods)
{
    return std::ranges::any_of(goods.counting, [](const Member &m) { return m.inChain; });
}

// Whether member, whose mark counts, was posted and is no longer (un-posted), its first save made
// under another setting than today's: its goods are back in stock, and until it is posted again
// it counts them for none of its chain, as a cancelled one would not.
bool stoppedAfterAMove(const Member &member, int today)
{
    return !member.keptOut && !member.posted && !member.waiting && member.stoppedUnder
           && !underToday(member.kind, false, member.setting, today);
}

// Whether a standing document of the chain counts the goods, as the links tell: one whose goods
// cannot be told apart from them, or one stopped after a move, does not.
bool countedInChain(const Goods &goods, int today)
{
    return std::ranges::any_of(goods.counting, [today](const Member &m) {
        return m.inChain && !m.untold && !stoppedAfterAMove(m, today);
    });
}

// The standing delivery of the chain of own, an invoice or a bill, that counts own's goods since
// own stopped counting them after a move: by the operator's answer, or by its first save under
// the present setting where own's was made under another. Own made to count again (an
// un-cancel, a post) stands beside it as the bill of those goods, kept out of stock, with no
// question: the links tell. nullptr: none (own is not an invoice or a bill).
const Member *countingSince(const Goods &goods, const Stored &own, int today)
{
    if (!DocKind::isOneOf(own.kind, DocKind::Bills))
        return nullptr;
    for (const Member &m : goods.counting) {
        if (!m.inChain || m.untold || stoppedAfterAMove(m, today)
            || groupOf(m.kind) == groupOf(own.kind))
            continue;
        if (m.answered
            || (m.setting && sameSide(*m.setting, today, m.kind) && savedUnderAnother(own, today)))
            return &m;
    }
    return nullptr;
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

// The refusal of saving own (stored, its mark counting its goods) uncancelled, goods being what
// counts them besides it: uncancelRefusal. today: the present setting, where known.
QString refusalOf(const Stored &own, const Goods &goods, std::optional<int> today)
{
    if (!DocKind::isOneOf(own.kind, DocKind::SaleGoodsOut)
        && !DocKind::isOneOf(own.kind, DocKind::PurchaseGoodsIn))
        return QString();
    const QString keep =
        QStringLiteral(": keep this document cancelled, or cancel or delete that one first.");
    for (const Member &counting : goods.counting) {
        if (counting.inChain)
            return goneAlready(counting) + keep + u' ' + restToMove(own.kind, today) + u'.';
    }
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
           + QStringLiteral(", and one kind of document counts the goods made from it") + keep;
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

} // namespace

QString questionTitle()
{
    return QStringLiteral("Inventory Movement");
}

std::optional<Mark> bySave(const Connection &connection, const Saving &saving, QString *error)
{
    const int today = maskOf(saving.setting);
    Mark mark;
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
    // counted, with no question.
    const bool countedBefore = !stored.keptOut && stored.posted && !stored.cancel;
    if (countedBefore && (saving.cancel || saving.unposts))
        mark.stoppedSetting = today;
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
    // Asked only where its mark was written under another setting (or kept out for a document
    // that counted under another), and not answered the same question under this one.
    const bool moved = savedUnderAnother(stored, today);
    const QString name = documentName(stored.kind, stored.docNo);
    if (stored.keptOut) {
        if (saving.settingKeptOut)
            return mark;
        const std::optional<Goods> goods = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        if (!goods)
            return std::nullopt;
        // A standing document of its chain counts them: the links tell.
        if (countedInChain(*goods, today))
            return mark;
        // A part of an offer kept out as another kind counts the offer's goods.
        if (const QList<Member> rivals = offerRivals(*goods, stored.kind, true);
            !stored.furtherGoods && !rivals.isEmpty()) {
            if ((!moved && !countedOtherwise(rivals, today))
                || answeredToday(stored, OfferGoods, today))
                return mark;
            return answered(
                mark, offerQuestion(*goods, rivals, name, QStringLiteral("it"), stored.kind, today),
                saving.goodsMove, today, OfferGoods, true);
        }
        if (answeredToday(stored, MovesNow, today) || !(moved || keptForAnother(stored)))
            return mark;
        return answered(mark, movesNowQuestion(stored, name, today), saving.goodsMove, today,
                        MovesNow, false);
    }
    // Its mark counts: an un-cancel is weighed against the documents counting the same goods.
    QString offerAsks;
    // Made to count again (an un-cancel; the post of one un-posted) where another document of its
    // chain counts its goods since it stopped: it stands again as their bill (delivery), kept out.
    std::optional<Goods> restarting;
    if (stored.cancel || (!stored.posted && stored.stoppedUnder && !saving.unposts)) {
        restarting = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        if (!restarting)
            return std::nullopt;
        if (countingSince(*restarting, stored, today)) {
            mark.keptOut = true;
            return mark;
        }
    }
    if (stored.cancel) {
        if (inChain(*restarting) || stored.furtherGoods) {
            mark.refusal = refusalOf(stored, *restarting, today);
            if (!mark.refusal.isEmpty())
                return mark;
        } else if (const QList<Member> rivals = offerRivals(*restarting, stored.kind, false);
                   !rivals.isEmpty()) {
            if ((!moved || answeredToday(stored, OfferGoods, today))
                && !countedOtherwise(rivals, today)) {
                mark.refusal = refusalOf(stored, *restarting, today);
                return mark;
            }
            offerAsks = offerQuestion(
                *restarting, rivals, name, QStringLiteral("it"), stored.kind, today,
                QStringLiteral("It was ") + savedUnder(stored.setting, stored.kind) + u'.');
        }
    }
    if (!offerAsks.isEmpty())
        return answered(mark, offerAsks, saving.goodsMove, today, OfferGoods, true);
    if (!saving.settingKeptOut || countedBefore)
        return mark;
    // Made to count again under the setting that stopped it: it stands as it stood.
    if (stored.stoppedUnder && sameSide(*stored.stoppedUnder, today, stored.kind))
        return mark;
    if (!moved || answeredToday(stored, MadeToCount, today))
        return mark;
    const std::optional<bool> counts =
        saving.countsIfMoving ? saving.countsIfMoving() : std::optional(false);
    if (!counts)
        return std::nullopt;
    if (!*counts)
        return mark;
    const std::optional<Goods> goods = goodsOf(connection, saving.tranNo, saving.tranNo, error);
    if (!goods)
        return std::nullopt;
    if (keptOutFor(*goods, stored.kind))
        return mark;
    return answered(mark, madeToCountQuestion(stored, name, today), saving.goodsMove, today,
                    MadeToCount, false);
}

std::optional<Mark> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                             bool settingKeptOut, const StockMovementFlags &setting,
                             std::optional<bool> goodsMove, QString *error)
{
    const int today = maskOf(setting);
    Mark mark;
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
        // Un-posted after a move, it counts nothing now: posted again, it is weighed then
        // against what counts its goods since (bySave).
        if (stoppedAfterAMove(counting, today))
            continue;
        if (counting.inChain && groupOf(counting.kind) == group) {
            mark.keptOut = true;
            mark.refusal = goneAlready(counting) + QStringLiteral(". ")
                           + restToMove(targetKind, today) + allUnderAnother(targetKind);
            if (*source)
                mark.refusal +=
                    restAfterAMove(counting, documentName((*source)->kind, (*source)->docNo));
            return mark;
        }
        if (counting.inChain)
            mark.keptOut = true;
    }
    if (mark.keptOut || mark.furtherGoods)
        return mark;
    const QList<Member> rivals = offerRivals(*goods, targetKind, true);
    if (rivals.isEmpty())
        return mark;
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
    return answered(mark,
                    offerQuestion(*goods, rivals, subject, QStringLiteral("The ") + kindName,
                                  targetKind, today),
                    goodsMove, today, OfferGoods, true);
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

bool keep(Connection &connection, qint64 tranNo, const Mark &mark, QString *error)
{
    if (!mark.firstSetting && !mark.answeredSetting && !mark.furtherGoods && !mark.stoppedSetting)
        return true;
    const auto value = [](std::optional<int> setting) {
        return setting ? QVariant(*setting) : QVariant();
    };
    if (!connection.exec(
            QStringLiteral(
                "INSERT INTO StockMarks (TranNo, Setting, Answered, AnsweredAbout, StoppedUnder) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (TranNo) DO UPDATE SET "
                "Setting = COALESCE(Setting, excluded.Setting), "
                "Answered = COALESCE(excluded.Answered, Answered), "
                "AnsweredAbout = CASE WHEN excluded.Answered IS NULL THEN AnsweredAbout "
                "ELSE excluded.AnsweredAbout END, "
                "StoppedUnder = COALESCE(excluded.StoppedUnder, StoppedUnder)"),
            {tranNo, value(mark.firstSetting), value(mark.answeredSetting),
             value(mark.answeredAbout), value(mark.stoppedSetting)},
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
    return refusalOf(**read, *goods, std::nullopt);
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
    // An un-posted one counts nothing since its un-post, which told of its goods; its delete
    // tells again.
    carriers.stopped = !stored.posted;
    if (stored.keptOut || stored.cancel || (!stored.posted && !stored.stoppedUnder)
        || (!DocKind::isOneOf(stored.kind, DocKind::SaleGoodsOut)
            && !DocKind::isOneOf(stored.kind, DocKind::PurchaseGoodsIn)))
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

std::optional<QString> leftNotice(const Connection &connection, const Carriers &carriers, Stop stop,
                                  const StockMovementFlags &setting, QString *error)
{
    if (carriers.stopped && stop != Stop::Delete)
        return QString();
    // Those whose next save asks whether the goods moved with them; else, where the present
    // setting moves goods at neither their kind nor the stopped one's (a move to a third kind),
    // those a document of the kind that moves goods now, made from them, takes out (brings in).
    QStringList asking;
    QStringList keeping;
    for (const qint64 tranNo : carriers.tranNos) {
        const std::optional<std::optional<Stored>> read = storedOf(connection, tranNo, error);
        if (!read)
            return std::nullopt;
        if (!*read || (*read)->cancel || !(*read)->keptOut)
            continue;
        Saving saving;
        saving.tranNo = tranNo;
        saving.settingKeptOut = setting.keptOut((*read)->kind);
        saving.setting = setting;
        const std::optional<Mark> mark = bySave(connection, saving, error);
        if (!mark)
            return std::nullopt;
        const QString named = documentName((*read)->kind, (*read)->docNo);
        if (!mark->question.isEmpty())
            asking << named;
        else if (saving.settingKeptOut && setting.keptOut(carriers.kind))
            keeping << named;
    }
    if (asking.isEmpty() && keeping.isEmpty())
        return QString();
    const bool purchase = purchaseSide(carriers.kind);
    QString step = documentName(carriers.kind, carriers.docNo);
    switch (stop) {
    case Stop::Cancel: step += QStringLiteral(" is cancelled"); break;
    case Stop::Unpost: step += QStringLiteral(" is no longer posted"); break;
    case Stop::Delete: step += QStringLiteral(" is deleted"); break;
    }
    const QStringList &named = asking.isEmpty() ? keeping : asking;
    const bool one = named.size() == 1;
    QString counts;
    if (!asking.isEmpty()) {
        counts =
            (one ? QStringLiteral("saving it asks ") : QStringLiteral("saving one of them asks "))
            + (purchase ? QStringLiteral("whether they came in with it.")
                        : QStringLiteral("whether they went out with it."));
    } else {
        const int today = maskOf(setting);
        counts =
            movesNow(today, carriers.kind) + QStringLiteral(": ")
            + movingKindOf(today, carriers.kind)
            + (one ? QStringLiteral(" made from it, or typed for them, ")
                   : QStringLiteral(" made from one of them, or typed for them, "))
            + (purchase ? QStringLiteral("brings them in.") : QStringLiteral("takes them out."));
    }
    return step
           + (purchase ? QStringLiteral(": its goods are out of stock again. ")
                       : QStringLiteral(": its goods are back in stock. "))
           + namedFew(named)
           + (one ? QStringLiteral(" still carries them, kept out of stock; ")
                  : QStringLiteral(" still carry them, kept out of stock; "))
           + counts;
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

#include "domain/stockmark.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QList>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace meridex::StockMark {

namespace {

// The group whose documents carry a chain's goods alike: both invoice kinds are one, both bill
// kinds another; every other kind is a group of its own.
int groupOf(int kind)
{
    if (kind == DocKind::SaleInvoice)
        return DocKind::SalesTaxInvoice;
    if (kind == DocKind::PurchaseBill)
        return DocKind::PurchaseTaxBill;
    return kind;
}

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

// A stored document as its mark is weighed.
struct Stored
{
    int kind = 0;
    qint64 docNo = 0;
    bool keptOut = false;
    bool cancel = false;
    bool posted = false;
    std::optional<int> setting;  // of its first save; unset: saved before it was kept
    std::optional<int> answered; // the setting the operator last answered under
    bool furtherGoods = false;
};

// The stored document tranNo; unset where it is no longer stored, nullopt with *error when the
// file cannot be read.
std::optional<std::optional<Stored>> storedOf(const Connection &connection, qint64 tranNo,
                                              QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        QStringLiteral("SELECT T.TranType, T.DocNo, T.InvLedger, T.Cancel, T.Posted, M.Setting, "
                       "M.Answered, M.FurtherGoods FROM Transactions AS T "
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
    if (!found.value(5).isNull())
        stored.setting = found.value(5).toInt();
    if (!found.value(6).isNull())
        stored.answered = found.value(6).toInt();
    stored.furtherGoods = found.value(7).toInt() != 0;
    return std::optional<Stored>(stored);
}

// Whether a document's mark was written under the present setting (today) as far as its side
// goes: its first save's setting; for a document stored before that was kept, whether its mark
// is the one the present setting gives its kind. withAnswer: an answer given under the present
// setting counts too.
bool underToday(int kind, bool keptOut, std::optional<int> setting, std::optional<int> answered,
                int today, bool withAnswer)
{
    if (withAnswer && answered && sameSide(*answered, today, kind))
        return true;
    if (setting)
        return sameSide(*setting, today, kind);
    const bool todayKeptOut = !(today & bitOf(kind));
    return keptOut == todayKeptOut;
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

// A standing document that counts the goods (stored, not cancelled, its mark clear).
struct Counting
{
    int kind = 0;
    qint64 docNo = 0;
    bool inChain = false; // else one of the offer's other supplies
    std::optional<int> setting;
    bool furtherGoods = false;
};

struct Goods
{
    QList<Counting> counting; // the oldest first
    int offerKind = 0;        // the first offer the goods were made from; 0: none
    qint64 offerNo = 0;
};

// The standing documents that count the goods of tranNo's chain and of its offer's supplies,
// but except; nullopt with *error when the file cannot be read.
std::optional<Goods> goodsOf(const Connection &connection, qint64 tranNo, qint64 except,
                             QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql()
            + QStringLiteral("SELECT T.TranType, T.DocNo, T.TranNo IN (SELECT TranNo FROM Chain), "
                             "O.TranType, O.DocNo, M.Setting, M.FurtherGoods "
                             "FROM Transactions AS T "
                             "LEFT JOIN Transactions AS O ON O.TranNo = "
                             "(SELECT MIN(TranNo) FROM Offers) "
                             "LEFT JOIN StockMarks AS M ON M.TranNo = T.TranNo "
                             "WHERE T.TranNo IN (SELECT TranNo FROM Chain UNION "
                             "SELECT TranNo FROM Supplies) AND T.Cancel = 0 AND T.InvLedger = 0 "
                             "AND T.TranType IN (")
            + goodsKinds() + QStringLiteral(") AND T.TranNo <> ? ORDER BY T.TranNo"),
        {tranNo, except}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    Goods goods;
    while (found.next()) {
        Counting counting{found.value(0).toInt(), found.value(1).toLongLong(),
                          found.value(2).toBool(), std::nullopt, found.value(6).toInt() != 0};
        if (!found.value(5).isNull())
            counting.setting = found.value(5).toInt();
        goods.counting << counting;
        goods.offerKind = found.value(3).toInt();
        goods.offerNo = found.value(4).toLongLong();
    }
    return goods;
}

QString goneAlready(const Counting &taker)
{
    const QString named = documentName(taker.kind, taker.docNo);
    if (purchaseSide(taker.kind))
        return QStringLiteral("The goods of this purchase have already come into stock under ")
               + named + QStringLiteral(", and a purchase's goods come in once");
    return QStringLiteral("The goods of this sale have already gone out of stock under ") + named
           + QStringLiteral(", and a sale's goods go out once");
}

// The way that works for goods still to move: a conversion carries all the lines again, and
// changing the quantities of the document that moved them misstates what it carried.
QString restToMove(int kind)
{
    const QString what = purchaseSide(kind) ? QStringLiteral("To bring in what is still to come")
                                            : QStringLiteral("To send what is still to go");
    return what + QStringLiteral(", type a new ") + documentKindName(kind)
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
QString restAfterAMove(const Counting &taker, const QString &source)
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

// The documents of another group among the offer's supplies, off the chain, that count the
// goods as the offer's (not further goods).
QList<Counting> offerRivals(const Goods &goods, int kind)
{
    QList<Counting> rivals;
    for (const Counting &counting : goods.counting) {
        if (!counting.inChain && !counting.furtherGoods && groupOf(counting.kind) != groupOf(kind))
            rivals << counting;
    }
    return rivals;
}

bool inChain(const Goods &goods)
{
    return std::ranges::any_of(goods.counting, [](const Counting &c) { return c.inChain; });
}

QString offerName(const Goods &goods)
{
    return goods.offerKind ? documentName(goods.offerKind, goods.offerNo)
                           : QStringLiteral("its offer");
}

QString notYet(int kind)
{
    return purchaseSide(kind) ? QStringLiteral(" not yet received?")
                              : QStringLiteral(" not yet delivered?");
}

QString goneUnder(int kind)
{
    return purchaseSide(kind) ? QStringLiteral(" brought in") : QStringLiteral(" took out");
}

// The offer's question: are the goods of subject (a document's name) goods of the offer not yet
// delivered? rival counts the offer's goods, named with the setting it was saved under.
QString offerQuestion(const Goods &goods, const Counting &rival, const QString &subject,
                      const QString &subjectKindName, int kind, int today)
{
    return QStringLiteral("The goods of ") + offerName(goods)
           + QStringLiteral(" are counted in stock under ") + documentName(rival.kind, rival.docNo)
           + QStringLiteral(", ") + savedUnder(rival.setting, rival.kind) + QStringLiteral("; ")
           + movesNow(today, kind) + QStringLiteral(". Are the goods of ") + subject
           + QStringLiteral(" goods of ") + offerName(goods) + notYet(kind)
           + QStringLiteral("\n\nYes: ") + subjectKindName + QStringLiteral(" ") + takesThem(kind)
           + QStringLiteral(", a supply of its own.\nNo: it keeps them out of stock; they are the "
                            "goods ")
           + documentName(rival.kind, rival.docNo) + goneUnder(kind) + QStringLiteral(".");
}

// The refusal of saving own (stored, its mark counting its goods) uncancelled, goods being what
// counts them besides it: uncancelRefusal.
QString refusalOf(const Stored &own, const Goods &goods)
{
    if (!DocKind::isOneOf(own.kind, DocKind::SaleGoodsOut)
        && !DocKind::isOneOf(own.kind, DocKind::PurchaseGoodsIn))
        return QString();
    const QString keep =
        QStringLiteral(": keep this document cancelled, or cancel or delete that one first.");
    for (const Counting &counting : goods.counting) {
        if (counting.inChain)
            return goneAlready(counting) + keep + QStringLiteral(" ") + restToMove(own.kind)
                   + QStringLiteral(".");
    }
    if (own.furtherGoods)
        return QString();
    const QList<Counting> rivals = offerRivals(goods, own.kind);
    if (rivals.isEmpty())
        return QString();
    const Counting &counting = rivals.first();
    return (goods.offerKind ? QStringLiteral("The goods of ") + offerName(goods)
                            : QStringLiteral("The goods this document carries"))
           + QStringLiteral(" are counted in stock under ")
           + documentName(counting.kind, counting.docNo)
           + QStringLiteral(", and one kind of document counts the goods made from it") + keep;
}

// The first of rivals saved under another setting than today's; none where every one was saved
// under it.
const Counting *savedUnderAnother(const QList<Counting> &rivals, int today)
{
    const auto another = std::ranges::find_if(rivals, [today](const Counting &rival) {
        return !underToday(rival.kind, false, rival.setting, std::nullopt, today, false);
    });
    return another != rivals.end() ? &*another : nullptr;
}

// Takes the operator's answer to question into mark: Yes, its goods move; unset, the question
// stays to be asked.
Mark answered(Mark mark, const QString &question, std::optional<bool> goodsMove, int today,
              bool furtherGoods)
{
    if (!goodsMove) {
        mark.question = question;
        return mark;
    }
    mark.keptOut = !*goodsMove;
    mark.answeredSetting = today;
    mark.furtherGoods = mark.furtherGoods || (furtherGoods && *goodsMove);
    return mark;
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
    // Asked only where its mark was written under another setting, and not answered under this.
    const bool mayAsk =
        !underToday(stored.kind, stored.keptOut, stored.setting, stored.answered, today, true);
    const QString name = documentName(stored.kind, stored.docNo);
    if (stored.keptOut) {
        if (saving.settingKeptOut || !mayAsk)
            return mark;
        const std::optional<Goods> goods = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        if (!goods)
            return std::nullopt;
        if (inChain(*goods)
            || (!stored.furtherGoods && !offerRivals(*goods, stored.kind).isEmpty()))
            return mark;
        const QString question =
            name + QStringLiteral(" keeps its goods out of stock: it was ")
            + savedUnder(stored.setting, stored.kind)
            + (purchaseSide(stored.kind) ? QStringLiteral(", and no document of its purchase "
                                                          "brings them in now; ")
                                         : QStringLiteral(", and no document of its sale takes "
                                                          "them out now; "))
            + movesNow(today, stored.kind) + QStringLiteral(". Do its goods ")
            + moveWith(stored.kind) + QStringLiteral(" now?\n\nYes: ") + name + QStringLiteral(" ")
            + takesThem(stored.kind) + QStringLiteral(".\nNo: it keeps them out of stock.");
        return answered(mark, question, saving.goodsMove, today, false);
    }
    // Its mark counts: an un-cancel is weighed against the documents counting the same goods.
    QString offerAsks;
    if (stored.cancel) {
        const std::optional<Goods> goods = goodsOf(connection, saving.tranNo, saving.tranNo, error);
        if (!goods)
            return std::nullopt;
        if (inChain(*goods) || stored.furtherGoods) {
            mark.refusal = refusalOf(stored, *goods);
            if (!mark.refusal.isEmpty())
                return mark;
        } else if (const QList<Counting> rivals = offerRivals(*goods, stored.kind);
                   !rivals.isEmpty()) {
            const Counting *another = savedUnderAnother(rivals, today);
            if (!mayAsk && !another) {
                mark.refusal = refusalOf(stored, *goods);
                return mark;
            }
            const Counting &rival = another ? *another : rivals.first();
            offerAsks = name + QStringLiteral(" was ") + savedUnder(stored.setting, stored.kind)
                        + QStringLiteral(". ")
                        + offerQuestion(*goods, rival, name, name, stored.kind, today);
        }
    }
    if (!offerAsks.isEmpty())
        return answered(mark, offerAsks, saving.goodsMove, today, true);
    const bool countedBefore = stored.posted && !stored.cancel;
    if (!saving.settingKeptOut || !mayAsk || countedBefore)
        return mark;
    const std::optional<bool> counts =
        saving.countsIfMoving ? saving.countsIfMoving() : std::optional(false);
    if (!counts)
        return std::nullopt;
    if (!*counts)
        return mark;
    const QString question =
        name + QStringLiteral(" was ") + savedUnder(stored.setting, stored.kind)
        + QStringLiteral("; ") + movesNow(today, stored.kind) + QStringLiteral(". Do its goods ")
        + moveWith(stored.kind)
        + (purchaseSide(stored.kind) ? QStringLiteral(", or did (will) they come in under ")
                                     : QStringLiteral(", or did (will) they go out under "))
        + movingKindOf(today, stored.kind) + QStringLiteral("?\n\nYes: ") + name
        + QStringLiteral(" ") + takesThem(stored.kind)
        + QStringLiteral(".\nNo: it keeps them out of stock; they move under ")
        + movingKindOf(today, stored.kind) + QStringLiteral(".");
    return answered(mark, question, saving.goodsMove, today, false);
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
    for (const Counting &counting : goods->counting) {
        if (counting.inChain && groupOf(counting.kind) == group) {
            mark.keptOut = true;
            mark.refusal = goneAlready(counting) + QStringLiteral(". ") + restToMove(targetKind)
                           + allUnderAnother(targetKind);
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
    const QList<Counting> rivals = offerRivals(*goods, targetKind);
    if (rivals.isEmpty())
        return mark;
    mark.keptOut = true;
    const Counting *another = savedUnderAnother(rivals, today);
    if (!another)
        return mark;
    const QString kindName = documentKindName(targetKind);
    const bool fromOffer = *source && DocKind::isOneOf((*source)->kind, DocKind::Offers);
    const QString subject =
        QStringLiteral("the new ") + kindName
        + (fromOffer || !*source
               ? QString()
               : QStringLiteral(", made from ") + documentName((*source)->kind, (*source)->docNo));
    return answered(mark,
                    offerQuestion(*goods, *another, subject, QStringLiteral("The ") + kindName,
                                  targetKind, today),
                    goodsMove, today, true);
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
    if (!mark.firstSetting && !mark.answeredSetting && !mark.furtherGoods)
        return true;
    if (!connection.exec(
            QStringLiteral("INSERT INTO StockMarks (TranNo, Setting, Answered) VALUES (?, ?, ?) "
                           "ON CONFLICT (TranNo) DO UPDATE SET "
                           "Setting = COALESCE(Setting, excluded.Setting), "
                           "Answered = COALESCE(excluded.Answered, Answered)"),
            {tranNo, mark.firstSetting ? QVariant(*mark.firstSetting) : QVariant(),
             mark.answeredSetting ? QVariant(*mark.answeredSetting) : QVariant()},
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
    return refusalOf(**read, *goods);
}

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
        asReturn = asReturn.value_or(settingKeptOut);
        return ReturnMark{*asReturn, asReturn};
    }
    // The setting keeps a new return out: but where the returned document counted its goods and
    // the setting moved since its mark was written, the return takes them back.
    const std::optional<std::optional<Stored>> returned =
        storedOf(connection, returnedTranNo, error);
    if (!returned)
        return std::nullopt;
    bool takesBack = false;
    if (*returned) {
        const Stored &document = **returned;
        const int today = maskOf(setting);
        // Its mark written under the present setting: its first save's, or an answer's; one saved
        // before that was kept, where its mark is the one the present setting gives its kind.
        const bool underToday =
            (document.answered && *document.answered == today)
            || (document.setting ? *document.setting == today
                                 : !(today & bitOf(document.kind)) == document.keptOut);
        takesBack = !document.keptOut && !document.cancel && document.posted && !underToday;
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

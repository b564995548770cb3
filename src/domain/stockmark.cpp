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

bool among(int kind, const auto &kinds)
{
    return std::ranges::find(kinds, kind) != std::end(kinds);
}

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
    return among(kind, DocKind::PurchaseGoodsIn);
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

// A standing document that counts the goods (stored, not cancelled, its mark clear).
struct Counting
{
    int kind = 0;
    qint64 docNo = 0;
    bool inChain = false; // else one of the offer's other supplies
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
                             "O.TranType, O.DocNo FROM Transactions AS T "
                             "LEFT JOIN Transactions AS O ON O.TranNo = "
                             "(SELECT MIN(TranNo) FROM Offers) "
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
        goods.counting << Counting{found.value(0).toInt(), found.value(1).toLongLong(),
                                   found.value(2).toBool()};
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

} // namespace

std::optional<bool> bySave(const Connection &connection, qint64 tranNo, bool settingKeptOut,
                           QString *error)
{
    if (tranNo == 0)
        return settingKeptOut;
    QString failure;
    QSqlQuery stored = connection.query(
        QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"), {tranNo}, &failure);
    if (!stored.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    // A document no longer stored is refused by the save's own write.
    return stored.next() ? stored.value(0).toInt() != 0 : settingKeptOut;
}

std::optional<Target> ofTarget(const Connection &connection, qint64 sourceTranNo, int targetKind,
                               bool settingKeptOut, QString *error)
{
    if (settingKeptOut)
        return Target{true, {}};
    const std::optional<Goods> goods = goodsOf(connection, sourceTranNo, 0, error);
    if (!goods)
        return std::nullopt;
    const int group = groupOf(targetKind);
    bool keptOut = false;
    for (const Counting &counting : goods->counting) {
        if (counting.inChain && groupOf(counting.kind) == group)
            return Target{true, goneAlready(counting) + QStringLiteral(". ")
                                    + restToMove(targetKind) + allUnderAnother(targetKind)};
        if (counting.inChain || groupOf(counting.kind) != group)
            keptOut = true;
    }
    return Target{keptOut, {}};
}

std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo, QString *error)
{
    QString failure;
    QSqlQuery own = connection.query(
        QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ? AND InvLedger = 0 "
                       "AND TranType IN (")
            + goodsKinds() + QStringLiteral(")"),
        {tranNo}, &failure);
    if (!own.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!own.next())
        return QString();
    const int ownKind = own.value(0).toInt();
    const std::optional<Goods> goods = goodsOf(connection, tranNo, tranNo, error);
    if (!goods)
        return std::nullopt;
    const QString keep =
        QStringLiteral(": keep this document cancelled, or cancel or delete that one first.");
    for (const Counting &counting : goods->counting) {
        if (counting.inChain)
            return goneAlready(counting) + keep + QStringLiteral(" ") + restToMove(ownKind)
                   + QStringLiteral(".");
    }
    for (const Counting &counting : goods->counting) {
        if (groupOf(counting.kind) != groupOf(ownKind))
            return (goods->offerKind ? QStringLiteral("The goods of ")
                                           + documentName(goods->offerKind, goods->offerNo)
                                     : QStringLiteral("The goods this document carries"))
                   + QStringLiteral(" are counted in stock under ")
                   + documentName(counting.kind, counting.docNo)
                   + QStringLiteral(", and one kind of document counts the goods made from it")
                   + keep;
    }
    return QString();
}

std::optional<QList<Document>> standingBills(const Connection &connection, qint64 tranNo,
                                             qint64 except, QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        goodsSql()
            + QStringLiteral("SELECT T.TranType, T.DocNo FROM Transactions AS T "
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
        bills << Document{found.value(0).toInt(), found.value(1).toLongLong()};
    return bills;
}

} // namespace meridex::StockMark

#include "domain/goodsout.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::GoodsOut {

namespace {

// The sale of a document as the common table Sale (TranNo), the document's key its one
// placeholder: the documents of DocKind::SaleGoodsOut linked to it by conversions, up to what
// each was made from and down to what was made from each, itself among them. Neither way leads
// through an offer: what a quotation or an order makes is a sale of its own.
QString saleSql()
{
    const QString kinds = codeList(DocKind::SaleGoodsOut);
    return QStringLiteral("WITH RECURSIVE Sale (TranNo) AS (SELECT ? "
                          "UNION SELECT C.SourceTranNo FROM Sale AS F "
                          "JOIN ConvertedDocuments AS C ON C.TargetTranNo = F.TranNo "
                          "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo AND S.TranType IN (")
           + kinds
           + QStringLiteral(") UNION SELECT C.TargetTranNo FROM Sale AS F "
                            "JOIN Transactions AS S ON S.TranNo = F.TranNo AND S.TranType IN (")
           + kinds
           + QStringLiteral(") JOIN ConvertedDocuments AS C ON C.SourceTranNo = F.TranNo) ");
}

// Of a document's sale, the standing document other than the one excepted that keeps its lines
// in stock, the oldest first. The document's own kind comes beside the taker's. One document of
// the sale may be weighed otherwise than stored: placeholders that document and whether it
// takes the goods out (NULL: as stored).
QString takerSql(bool selfMustTakeGoodsOut)
{
    const QString kinds = codeList(DocKind::SaleGoodsOut);
    QString sql = saleSql()
                  + QStringLiteral("SELECT T.TranType, T.DocNo, "
                                   "(SELECT O.TranType FROM Transactions AS O WHERE O.TranNo = ?) "
                                   "FROM Sale AS F "
                                   "JOIN Transactions AS T ON T.TranNo = F.TranNo "
                                   "WHERE IFNULL(CASE WHEN T.TranNo = ? THEN ? END, "
                                   "T.Cancel = 0 AND T.InvLedger = 0) AND T.TranType IN (")
                  + kinds + QStringLiteral(") AND T.TranNo <> ?");
    if (selfMustTakeGoodsOut)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Transactions AS O WHERE O.TranNo = ? "
                              "AND O.InvLedger = 0 AND O.TranType IN (")
               + kinds + QStringLiteral("))");
    return sql + QStringLiteral(" ORDER BY T.TranNo LIMIT 1");
}

// The standing taker of tranNo's sale, and tranNo's own kind.
struct Taker
{
    QString name; // empty: none
    int ownKind = 0;
};

// nullopt when the file cannot be read. weighed: whether tranNo takes the goods out as it will be
// saved; unset: as stored.
std::optional<Taker> takerOf(const Connection &connection, qint64 tranNo, qint64 except,
                             bool selfMustTakeGoodsOut, std::optional<bool> weighed, QString *error)
{
    QString failure;
    QVariantList params{tranNo, tranNo, tranNo, weighed ? QVariant(int(*weighed)) : QVariant(),
                        except};
    if (selfMustTakeGoodsOut)
        params << tranNo;
    QSqlQuery taker = connection.query(takerSql(selfMustTakeGoodsOut), params, &failure);
    if (!taker.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!taker.next())
        return Taker{};
    return Taker{documentName(taker.value(0).toInt(), taker.value(1).toLongLong()),
                 taker.value(2).toInt()};
}

QString goneOut(const QString &taker)
{
    return QStringLiteral("The goods of this sale have already gone out of stock under ") + taker
           + QStringLiteral(", and a sale's goods go out once");
}

// The way that works for goods of the sale still to go: a conversion carries all the sale's
// lines again, and changing the quantities of the document that took them out misstates what
// it carried.
QString restToGo(int kind)
{
    return QStringLiteral("To send what is still to go, type a new ") + documentKindName(kind)
           + QStringLiteral(" for it (not converted)");
}

} // namespace

std::optional<QString> conversionRefusal(const Connection &connection, qint64 sourceTranNo,
                                         int targetKind, std::optional<bool> sourceKeptOut,
                                         QString *error)
{
    std::optional<bool> weighed;
    if (sourceKeptOut)
        weighed = !*sourceKeptOut;
    const std::optional<Taker> taker = takerOf(connection, sourceTranNo, 0, false, weighed, error);
    if (!taker)
        return std::nullopt;
    if (taker->name.isEmpty())
        return QString();
    return goneOut(taker->name) + QStringLiteral(". ") + restToGo(targetKind)
           + QStringLiteral("; to send all of them under another document, cancel or delete that "
                            "one first.");
}

std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo, QString *error)
{
    const std::optional<Taker> taker =
        takerOf(connection, tranNo, tranNo, true, std::nullopt, error);
    if (!taker)
        return std::nullopt;
    if (taker->name.isEmpty())
        return QString();
    return goneOut(taker->name)
           + QStringLiteral(": keep this document cancelled, or cancel or delete that one first. ")
           + restToGo(taker->ownKind) + QStringLiteral(".");
}

std::optional<bool> keptOutBySave(const Connection &connection, qint64 tranNo, bool keptOut,
                                  bool converting, QString *error)
{
    if (tranNo == 0 || converting)
        return keptOut;
    const QString kinds = codeList(DocKind::SaleGoodsOut);
    QString failure;
    QSqlQuery stored = connection.query(
        saleSql()
            + QStringLiteral("SELECT D.InvLedger FROM Transactions AS D WHERE D.TranNo = ? "
                             "AND D.Cancel = 0 AND D.TranType IN (")
            + kinds
            + QStringLiteral(") AND EXISTS (SELECT 1 FROM Sale AS F JOIN Transactions AS T "
                             "ON T.TranNo = F.TranNo WHERE F.TranNo <> D.TranNo "
                             "AND T.TranType IN (")
            + kinds + QStringLiteral("))"),
        {tranNo, tranNo}, &failure);
    if (!stored.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    return stored.next() ? stored.value(0).toInt() != 0 : keptOut;
}

} // namespace meridex::GoodsOut

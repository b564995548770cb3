#include "domain/goodsout.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::GoodsOut {

namespace {

// The sale of a document (the documents of DocKind::SaleGoodsOut linked to it by conversions,
// up to what each was made from and down to what was made from each), and of it the standing
// document other than the one excepted that keeps its lines in stock, the oldest first. Neither
// way leads through an offer: what a quotation or an order makes is a sale of its own.
QString takerSql(bool selfMustTakeGoodsOut)
{
    const QString kinds = codeList(DocKind::SaleGoodsOut);
    QString sql =
        QStringLiteral("WITH RECURSIVE Sale (TranNo) AS (SELECT ? "
                       "UNION SELECT C.SourceTranNo FROM Sale AS F "
                       "JOIN ConvertedDocuments AS C ON C.TargetTranNo = F.TranNo "
                       "JOIN Transactions AS S ON S.TranNo = C.SourceTranNo AND S.TranType IN (")
        + kinds
        + QStringLiteral(") UNION SELECT C.TargetTranNo FROM Sale AS F "
                         "JOIN Transactions AS S ON S.TranNo = F.TranNo AND S.TranType IN (")
        + kinds
        + QStringLiteral(") JOIN ConvertedDocuments AS C ON C.SourceTranNo = F.TranNo) "
                         "SELECT T.TranType, T.DocNo FROM Sale AS F "
                         "JOIN Transactions AS T ON T.TranNo = F.TranNo "
                         "WHERE T.Cancel = 0 AND T.InvLedger = 0 AND T.TranType IN (")
        + kinds + QStringLiteral(") AND T.TranNo <> ?");
    if (selfMustTakeGoodsOut)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Transactions AS O WHERE O.TranNo = ? "
                              "AND O.InvLedger = 0 AND O.TranType IN (")
               + kinds + QStringLiteral("))");
    return sql + QStringLiteral(" ORDER BY T.TranNo LIMIT 1");
}

// The standing taker's name, empty when there is none; nullopt when the file cannot be read.
std::optional<QString> takerOf(const Connection &connection, qint64 tranNo, qint64 except,
                               bool selfMustTakeGoodsOut, QString *error)
{
    QString failure;
    QVariantList params{tranNo, except};
    if (selfMustTakeGoodsOut)
        params << tranNo;
    QSqlQuery taker = connection.query(takerSql(selfMustTakeGoodsOut), params, &failure);
    if (!taker.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!taker.next())
        return QString();
    return documentName(taker.value(0).toInt(), taker.value(1).toLongLong());
}

QString goneOut(const QString &taker)
{
    return QStringLiteral("The goods of this sale have already gone out of stock under ") + taker
           + QStringLiteral(", and a sale's goods go out once");
}

} // namespace

std::optional<QString> conversionRefusal(const Connection &connection, qint64 sourceTranNo,
                                         QString *error)
{
    const std::optional<QString> taker = takerOf(connection, sourceTranNo, 0, false, error);
    if (!taker || taker->isEmpty())
        return taker;
    return goneOut(*taker)
           + QStringLiteral(". To send more of them, change that document's quantities; to send "
                            "them under another document, cancel or delete that one first.");
}

std::optional<QString> uncancelRefusal(const Connection &connection, qint64 tranNo, QString *error)
{
    const std::optional<QString> taker = takerOf(connection, tranNo, tranNo, true, error);
    if (!taker || taker->isEmpty())
        return taker;
    return goneOut(*taker)
           + QStringLiteral(": keep this document cancelled, or cancel or delete that one first.");
}

} // namespace meridex::GoodsOut

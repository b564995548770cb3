#include "domain/billedonce.h"

#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "domain/stockmark.h"
#include "platform/db/connection.h"

#include <QList>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace meridex::BilledOnce {

namespace {

// A document on the way up from one to the first document of its tree, as it was made.
struct Made
{
    qint64 tranNo = 0;
    int kind = 0;        // its kind, where a conversion made it (0: typed, or not known)
    int sourceKind = 0;  // the kind of the document it was made from
    bool untold = false; // made by a conversion whose origin is not known: the way stops here
};

// tranNo, what it was made from, and so on up, the nearest first. A conversion's origin names a
// document made before its target, so that the way ends. nullopt with *error when the file cannot
// be read.
std::optional<QList<Made>> wayUp(const Connection &connection, qint64 tranNo, QString *error)
{
    QString failure;
    QSqlQuery found = connection.query(
        QStringLiteral("WITH RECURSIVE Up (TranNo, Depth) AS (SELECT ?, 0 "
                       "UNION ALL SELECT O.SourceTranNo, U.Depth + 1 FROM Up AS U "
                       "JOIN ConversionOrigins AS O ON O.TargetTranNo = U.TranNo "
                       "AND O.SourceTranNo < O.TargetTranNo) "
                       "SELECT U.TranNo, O.TargetType, O.SourceType, O.TargetTranNo IS NULL "
                       "AND EXISTS (SELECT 1 FROM ConvertedDocuments AS C "
                       "WHERE C.TargetTranNo = U.TranNo) FROM Up AS U "
                       "LEFT JOIN ConversionOrigins AS O ON O.TargetTranNo = U.TranNo "
                       "AND O.SourceTranNo < O.TargetTranNo ORDER BY U.Depth"),
        {tranNo}, &failure);
    if (!found.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    QList<Made> way;
    while (found.next())
        way << Made{found.value(0).toLongLong(), found.value(1).toInt(), found.value(2).toInt(),
                    found.value(3).toBool()};
    return way;
}

} // namespace

std::optional<Goods> weigh(const Connection &connection, qint64 one, qint64 other, QString *error)
{
    const std::optional<QList<Made>> up = wayUp(connection, one, error);
    if (!up)
        return std::nullopt;
    const std::optional<QList<Made>> otherUp = wayUp(connection, other, error);
    if (!otherUp)
        return std::nullopt;
    for (qsizetype i = 0; i < up->size(); ++i) {
        const qsizetype j = std::distance(
            otherUp->begin(), std::ranges::find(*otherUp, up->at(i).tranNo, &Made::tranNo));
        if (j == otherUp->size())
            continue;
        // One made from the other.
        if (i == 0 || j == 0)
            return Goods::Same;
        // The nearest both were made from, and the two it made that lead to them.
        const Made &branch = up->at(i - 1);
        const Made &otherBranch = otherUp->at(j - 1);
        if (DocKind::isOneOf(branch.sourceKind, DocKind::Deliveries))
            return Goods::Same;
        if (!DocKind::isOneOf(branch.sourceKind, DocKind::Bills))
            return Goods::Apart;
        return DocKind::groupOf(branch.kind) == DocKind::groupOf(otherBranch.kind) ? Goods::Apart
                                                                                   : Goods::Same;
    }
    // No document both were made from is known: a way stops at a conversion whose origin is not
    // known.
    return Goods::Untold;
}

bool keepOrigin(Connection &connection, qint64 target, qint64 source, QString *error)
{
    return connection.exec(
        QStringLiteral(
            "INSERT INTO ConversionOrigins (TargetTranNo, TargetType, SourceTranNo, "
            "SourceType) VALUES (?, (SELECT TranType FROM Transactions "
            "WHERE TranNo = ?), ?, (SELECT TranType FROM Transactions WHERE TranNo = ?))"),
        {target, target, source, source}, error);
}

std::optional<std::optional<Billing>> billingOf(const Connection &connection, qint64 tranNo,
                                                qint64 except, QString *error)
{
    const std::optional<QList<StockMark::Document>> bills =
        StockMark::standingBills(connection, tranNo, except, error);
    if (!bills)
        return std::nullopt;
    std::optional<Billing> untold;
    for (const StockMark::Document &bill : *bills) {
        const std::optional<Goods> goods = weigh(connection, tranNo, bill.tranNo, error);
        if (!goods)
            return std::nullopt;
        if (*goods == Goods::Same)
            return std::optional(Billing{bill.kind, bill.docNo, true});
        if (*goods == Goods::Untold && !untold)
            untold = Billing{bill.kind, bill.docNo, false};
    }
    return untold;
}

QString whyUntold()
{
    return QStringLiteral("documents between them were deleted before this version of the program "
                          "kept what each conversion was made from");
}

QString untoldUncancel(const QString &other, int kind)
{
    return QStringLiteral("Whether this document and ") + other
           + QStringLiteral(" carry the same goods cannot be told: ") + whyUntold()
           + QStringLiteral(". Compare the two: where they do, keep this document cancelled, or "
                            "cancel or delete that one first; where they do not, type a new ")
           + documentKindName(kind) + QStringLiteral(" for its goods (not converted).");
}

} // namespace meridex::BilledOnce

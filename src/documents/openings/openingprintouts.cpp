#include "documents/openings/openingprintouts.h"

#include "domain/documentkinds.h"

namespace meridex::OpeningPrintOuts {

namespace {

// The sums of a group of opening lines, with the side its balance stands on.
const QString GroupSums = QStringLiteral(
    "TOTAL(S.Debit) AS Drs, TOTAL(S.Credit) AS Crs, TOTAL(S.Debit) - TOTAL(S.Credit) AS Diff, "
    "ABS(TOTAL(S.Debit) - TOTAL(S.Credit)) AS Bal, "
    "CASE WHEN TOTAL(S.Debit) - TOTAL(S.Credit) < 0 THEN 'Credit' ELSE 'Debit' END AS Status, "
    "SUM(S.Debit) AS Debits, SUM(S.Credit) AS Credits");

// The opening lines of the year and company (placeholders: kind, FYID, CompanyID).
const QString OpeningLines = QStringLiteral(
    "FROM Transactions AS T INNER JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
    "INNER JOIN AccLevel3 AS L3 ON L3.AccCode = S.AccCode ");
const QString OfTheYear =
    QStringLiteral("WHERE T.TranType = ? AND T.FYID = ? AND T.CompanyID = ? ");

} // namespace

ShapedQuery accountsData(const CountingRules::Scope &scope, qint64 tranNo)
{
    const QVariantList year = {DocKind::OpeningBalance, scope.fyid, scope.companyId};
    ShapedQuery lines{QStringLiteral("SELECT L3.AccCode AS AccCode, L3.AccName AS AccName, "
                                     "S.Debit AS Debit, S.Credit AS Credit, L3.Level2ID AS Level2ID "
                                     "FROM AccLevel3 AS L3 INNER JOIN SubTransactions AS S "
                                     "ON S.AccCode = L3.AccCode WHERE S.TranNo = ? "
                                     "ORDER BY L3.AccCode"),
                      {tranNo},
                      {}};
    ShapedQuery subTypes{QStringLiteral("SELECT L3.Level2ID AS Level2ID, L3.Level1ID AS Level1ID, "
                                        "L2.L2AccName AS L2AccName, ")
                             + GroupSums + u' ' + OpeningLines
                             + QStringLiteral("INNER JOIN AccLevel2 AS L2 ON L2.Level2ID = L3.Level2ID ")
                             + OfTheYear
                             + QStringLiteral("GROUP BY L3.Level2ID, L3.Level1ID, L2.L2AccName "
                                              "ORDER BY L3.Level2ID"),
                         year,
                         {{QStringLiteral("level3"), QStringLiteral("Level2ID"),
                           QStringLiteral("Level2ID"), lines}}};
    return {QStringLiteral("SELECT L3.Level1ID AS Level1ID, L1.Type AS Type, ") + GroupSums + u' '
                + OpeningLines
                + QStringLiteral("INNER JOIN AccLevel1 AS L1 ON L1.TypeID = L3.Level1ID ")
                + OfTheYear
                + QStringLiteral("GROUP BY L3.Level1ID, L1.Type ORDER BY L3.Level1ID"),
            year,
            {{QStringLiteral("level2"), QStringLiteral("Level1ID"), QStringLiteral("Level1ID"),
              subTypes}}};
}

ShapedQuery stockData(const CountingRules::Scope &scope, qint64 tranNo, int locationId)
{
    ShapedQuery lines{QStringLiteral("SELECT F.ItemCode AS ItemCode, F.ItemName AS ItemName, "
                                     "F.StockIn AS StockIn, F.Unit AS Unit, F.Rate AS Rate, "
                                     "F.ItemValue AS ItemValue, I.CatID AS CatID "
                                     "FROM StockLevel3 AS I INNER JOIN StockFlow AS F "
                                     "ON F.ItemCode = I.ItemCode WHERE F.TranNo = ? AND "
                                     "F.LocationID = ? ORDER BY F.ItemCode"),
                      {tranNo, locationId},
                      {}};
    return {QStringLiteral("SELECT I.CatID AS CatID, C.CatName AS CatName "
                           "FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                           "INNER JOIN StockLevel3 AS I ON I.ItemCode = F.ItemCode "
                           "INNER JOIN StockLevel1 AS C ON C.CatID = I.CatID "
                           "WHERE T.FYID = ? AND T.CompanyID = ? AND T.TranType = ? AND "
                           "F.LocationID = ? GROUP BY I.CatID, C.CatName ORDER BY I.CatID"),
            {scope.fyid, scope.companyId, DocKind::OpeningBalance, locationId},
            {{QStringLiteral("level3"), QStringLiteral("CatID"), QStringLiteral("CatID"), lines}}};
}

} // namespace meridex::OpeningPrintOuts

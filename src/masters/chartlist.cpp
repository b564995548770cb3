/*
 * Builds the SQL, parameters and filter for the account browser, and the nested query for the
 * account list print-out. Browser callers must pass the same caType to browserSql and
 * browserParams, so that placeholders and values match.
 */
#include "masters/chartlist.h"

#include "base/accounttypes.h"
#include "platform/db/recordset.h"

namespace meridex::ChartList {

namespace {

// Both browser functions ask this one test, which keeps the single placeholder and the single
// parameter together. Other values list every account.
bool isMainTypeList(int caType)
{
    return caType == AccountType::Bank || caType == AccountType::Customers
           || caType == AccountType::Suppliers;
}

} // namespace

QString browserSql(int caType)
{
    // The closing space matters, since WHERE or ORDER BY is appended directly.
    static const QString all = QStringLiteral(
        "SELECT AccLevel3.AccCode, AccLevel3.AccCode || '  ' || AccLevel3.AccName AS AccL3, "
        "AccLevel1.TypeID, AccLevel1.TypeID || '  ' || AccLevel1.Type AS AccL1, "
        "AccLevel2.Level2ID, AccLevel2.Level2ID || '  ' || AccLevel2.L2AccName AS AccL2 "
        "FROM (AccLevel1 INNER JOIN AccLevel2 ON AccLevel1.TypeID = AccLevel2.TypeID) "
        "INNER JOIN AccLevel3 ON AccLevel2.Level2ID = AccLevel3.Level2ID ");
    static const QString order = QStringLiteral("ORDER BY AccLevel3.AccCode");
    if (isMainTypeList(caType))
        return all + QStringLiteral("WHERE AccLevel1.TypeID = ? ") + order;
    return all + order;
}

QVariantList browserParams(int caType)
{
    if (isMainTypeList(caType))
        return {caType};
    return {};
}

Criteria browserFilter(const QString &text)
{
    return Criteria::contains(QStringLiteral("AccL3"), text)
           || Criteria::contains(QStringLiteral("AccL2"), text)
           || Criteria::contains(QStringLiteral("AccL1"), text);
}

// Built from the innermost level outwards, as each level is put into its parent's chapters. The
// accounts are not narrowed here; the Level2ID link files them under their sub type. The two
// arguments act separately: typeId 0 with level2Id 5 keeps all main types but only sub type 5.
ShapedQuery accListQuery(int typeId, qint64 level2Id)
{
    ShapedQuery accounts;
    accounts.sql = QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode");

    ShapedQuery subTypes;
    if (level2Id != 0) {
        subTypes.sql = QStringLiteral("SELECT * FROM AccLevel2 WHERE Level2ID = ?");
        subTypes.params = {level2Id};
    } else {
        subTypes.sql = QStringLiteral("SELECT * FROM AccLevel2 ORDER BY Level2ID");
    }
    subTypes.chapters.append({QStringLiteral("level3"), QStringLiteral("Level2ID"),
                              QStringLiteral("Level2ID"), accounts});

    ShapedQuery mainTypes;
    if (typeId != 0) {
        mainTypes.sql = QStringLiteral("SELECT * FROM AccLevel1 WHERE TypeID = ?");
        mainTypes.params = {typeId};
    } else {
        mainTypes.sql = QStringLiteral("SELECT * FROM AccLevel1 ORDER BY TypeID");
    }
    mainTypes.chapters.append(
        {QStringLiteral("level2"), QStringLiteral("TypeID"), QStringLiteral("TypeID"), subTypes});
    return mainTypes;
}

} // namespace meridex::ChartList

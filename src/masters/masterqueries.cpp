/*
 * Hands out the SQL behind the master editors' lists as BoundQuery values: the statement and the
 * values for its ? marks, in order. The caller opens them, as ModifyAccounts does for its panels;
 * only mainTypeExists reads the database itself, for a check before saving.
 */
#include "masters/masterqueries.h"

#include "platform/db/connection.h"

namespace meridex::MasterQueries {

BoundQuery natures()
{
    return {QStringLiteral("SELECT * FROM FSNature ORDER BY NatureID"), {}};
}

BoundQuery mainTypes()
{
    return {QStringLiteral("SELECT TypeID, Type, NatureID FROM AccLevel1 ORDER BY TypeID"), {}};
}

BoundQuery subTypesOf(const QVariant &typeId)
{
    return {QStringLiteral("SELECT * FROM AccLevel2 WHERE TypeID = ? ORDER BY Level2ID"), {typeId}};
}

BoundQuery accountsOf(const QVariant &level2Id)
{
    return {QStringLiteral("SELECT * FROM AccLevel3 WHERE Level2ID = ? ORDER BY AccCode"),
            {level2Id}};
}

std::optional<bool> mainTypeExists(const Connection &connection, int typeId, QString *error)
{
    QString failure;
    const QVariant found = connection.scalar(
        QStringLiteral("SELECT 1 FROM AccLevel1 WHERE TypeID = ?"), {typeId}, &failure);
    // The error text is tested before the value, because a failed read must not pass for "no such
    // main type". Without an error, a valid value means the row was found.
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return found.isValid();
}

BoundQuery regions()
{
    return {QStringLiteral("SELECT * FROM Regions1 ORDER BY Region1Name"), {}};
}

BoundQuery employeeNames()
{
    return {QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName"), {}};
}

BoundQuery sectors()
{
    return {QStringLiteral("SELECT * FROM bizsectors ORDER BY SectorName"), {}};
}

BoundQuery subRegionsOf(const QVariant &region1Id)
{
    return {QStringLiteral("SELECT * FROM Regions2 WHERE Region1ID = ? ORDER BY Region2Name"),
            {region1Id}};
}

BoundQuery editableRegions()
{
    return {QStringLiteral("SELECT * FROM Regions1 WHERE Region1ID > 1 ORDER BY Region1Name"), {}};
}

BoundQuery employees()
{
    return {QStringLiteral("SELECT * FROM Employees ORDER BY EmpName"), {}};
}

BoundQuery departments()
{
    // GROUP BY folds employees of one department into a single row and HAVING drops the null
    // group. An empty text is not null, so it would still be listed.
    return {QStringLiteral("SELECT Department FROM Employees GROUP BY Department "
                           "HAVING Department IS NOT NULL ORDER BY Department"),
            {}};
}

} // namespace meridex::MasterQueries

/*
 * Decides whether a region, sub region or business sector may be saved or deleted, and words the
 * refusal when it may not. A check returns an empty result to let the action go on, or a
 * CheckRefusal that carries a title, a text and in some cases the name of a box. Tests run in
 * order and the first that fails decides. The save checks and the region delete judge only the
 * values handed in, while the sub region and sector deletes also query AccLevel3 through one
 * shared helper.
 */
#include "masters/regionrules.h"

#include "platform/db/connection.h"

namespace meridex::RegionRules {

namespace {

const QString kCannotSave = QStringLiteral("Cannot Save");
const QString kCannotDelete = QStringLiteral("Cannot Delete");

// Whether any account names the id in column; an engine failure comes back as the refusal.
CheckResult refuseWhenUsed(const Connection &connection, const QString &sql, qint64 id,
                           const QString &text)
{
    QString error;
    const QVariant used = connection.scalar(sql, {id}, &error);
    // scalar() gives an invalid value both when no row matches and when the query fails, so the
    // error is tested first. Otherwise a failed query would pass for an unused id and the delete
    // would go on.
    if (!error.isEmpty())
        return CheckRefusal{kCannotDelete, error, {}};
    if (used.isValid())
        return CheckRefusal{kCannotDelete, text, {}};
    return std::nullopt;
}

} // namespace

CheckResult checkRegionSave(bool hasRows, bool adding, const QString &name)
{
    const QString focus = QStringLiteral("CatCodeTxt");
    // With an empty list and no add under way there is no row to save into; either one is enough
    // to go on.
    if (!hasRows && !adding)
        return CheckRefusal{kCannotSave,
                            QStringLiteral("Click on Add Button before adding record."), focus};
    if (name.isEmpty())
        return CheckRefusal{kCannotSave, QStringLiteral("Enter region name to save."), focus};
    return std::nullopt;
}

CheckResult checkRegionDelete(bool hasRows, bool hasSubRegions)
{
    if (!hasRows)
        return CheckRefusal{
            QStringLiteral("No Region"), QStringLiteral("There is no region to be deleted."), {}};
    if (hasSubRegions)
        return CheckRefusal{
            kCannotDelete,
            QStringLiteral("There have been sub regions present in this region. Delete them before "
                           "deleting it."),
            {}};
    return std::nullopt;
}

CheckResult checkSubRegionSave(bool hasRows, bool adding, const QString &name)
{
    const QString focus = QStringLiteral("SubCatCodeTxt");
    if (!hasRows && !adding)
        return CheckRefusal{kCannotSave,
                            QStringLiteral("Click on Add Button before adding record."), focus};
    if (name.isEmpty())
        return CheckRefusal{kCannotSave, QStringLiteral("Enter sub region name to save."), focus};
    return std::nullopt;
}

CheckResult checkSubRegionDelete(const Connection &connection, bool hasRows, qint64 region2Id,
                                 const QString &storedName)
{
    // Tested before the query, since without a row region2Id names nothing.
    if (!hasRows)
        return CheckRefusal{QStringLiteral("No Sub Region Found"),
                            QStringLiteral("There is no sub region to be deleted."),
                            {}};
    return refuseWhenUsed(
        connection, QStringLiteral("SELECT 1 FROM AccLevel3 WHERE Region2ID = ? LIMIT 1"),
        region2Id,
        QStringLiteral("There have been customers recorded in this sub region, %1.")
            .arg(storedName));
}

CheckResult checkSectorSave(const QString &name, const QString &sectorId)
{
    if (name.isEmpty())
        return CheckRefusal{kCannotSave, QStringLiteral("Give sector name to save."),
                            QStringLiteral("LocName")};
    // An empty id is not refused here, so a sector without an id yet can be saved.
    if (sectorId.trimmed() == QLatin1String("1"))
        return CheckRefusal{kCannotSave, QStringLiteral("You cannot modify this sector."), {}};
    return std::nullopt;
}

CheckResult checkSectorDelete(const Connection &connection, const QString &sectorId)
{
    bool ok = false;
    // Text that is not a number converts to 0 with ok false: the reserved test is passed over and
    // the query looks for SectorID 0.
    const qint64 id = sectorId.trimmed().toLongLong(&ok);
    if (ok && id == 1)
        return CheckRefusal{kCannotDelete, QStringLiteral("You cannot delete this sector."),
                            QStringLiteral("LocName")};
    return refuseWhenUsed(
        connection, QStringLiteral("SELECT 1 FROM AccLevel3 WHERE SectorID = ? LIMIT 1"), id,
        QStringLiteral("There have been customers recorded for the selected sector."));
}

} // namespace meridex::RegionRules

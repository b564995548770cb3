/*
 * Holds the checks and SQL statements for stock locations and brands. The two tables get their
 * keys differently: a location's id is worked out here and inserted by the caller, while a brand's
 * id is read back after the insert. In both save functions a null storedId selects the insert and
 * any other value the update. Values are bound as parameters.
 */
#include "masters/locationsandbrands.h"

#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::LocationsAndBrands {

namespace {

CheckResult refuseEmpty(const QString &name, const QString &text)
{
    if (name.isEmpty())
        return CheckRefusal{QStringLiteral("Cannot Save"), text, QStringLiteral("LocName")};
    return std::nullopt;
}

} // namespace

std::optional<qint64> nextLocationId(Connection &db, QString *error)
{
    QString failure;
    // MAX over an empty table is NULL, which IFNULL turns into 0, so the first id is 1. With ids 3
    // and 7 the result is 8; gaps are not filled.
    const QVariant id = db.scalar(
        QStringLiteral("SELECT IFNULL(MAX(LocationID), 0) + 1 FROM StockLocation"), {}, &failure);
    // The local failure text decides the outcome because the caller may pass no error pointer.
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return id.toLongLong();
}

CheckResult checkLocationName(const QString &name)
{
    return refuseEmpty(name, QStringLiteral("Give location name to save."));
}

CheckResult checkBrandName(const QString &name)
{
    return refuseEmpty(name, QStringLiteral("Give brand name to save."));
}

bool saveLocation(Connection &db, const QVariant &storedId, qint64 id, const QString &name,
                  const QString &description, QString *error)
{
    if (storedId.isNull())
        return db.exec(
            QStringLiteral("INSERT INTO StockLocation (LocationID, LocationName, Description) "
                           "VALUES (?, ?, ?)"),
            {id, name, description}, error);
    // The update finds its row by storedId and does not use id, so a differing id cannot renumber
    // a location.
    return db.exec(
        QStringLiteral(
            "UPDATE StockLocation SET LocationName = ?, Description = ? WHERE LocationID = ?"),
        {name, description, storedId}, error);
}

bool saveBrand(Connection &db, const QVariant &storedId, const QString &name, qint64 *newId,
               QString *error)
{
    // An update returns here and leaves *newId untouched, so callers should read it just after an
    // insert.
    if (!storedId.isNull())
        return db.exec(QStringLiteral("UPDATE Brands SET BrandName = ? WHERE BrandID = ?"),
                       {name, storedId}, error);
    QSqlQuery q =
        db.query(QStringLiteral("INSERT INTO Brands (BrandName) VALUES (?)"), {name}, error);
    if (!q.isActive())
        return false;
    if (newId)
        *newId = q.lastInsertId().toLongLong();
    return true;
}

CheckResult checkPriceListBrand(const QVariant &storedBrandId)
{
    // The test looks at the stored id alone, so a new brand is refused even when its name has
    // already been typed.
    if (storedBrandId.isNull())
        return CheckRefusal{
            QStringLiteral("Cannot Print"),
            QStringLiteral(
                "There is no saved brand selected. Save the brand before printing its price list."),
            {}};
    return std::nullopt;
}

} // namespace meridex::LocationsAndBrands

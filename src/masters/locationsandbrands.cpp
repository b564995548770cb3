#include "masters/locationsandbrands.h"

#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex::LocationsAndBrands {

qint64 nextLocationId(Connection &db)
{
    return db.scalar(QStringLiteral("SELECT IFNULL(MAX(LocationID), 0) + 1 FROM StockLocation")).toLongLong();
}

std::optional<QString> checkLocationName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Give location name to save.");
    return std::nullopt;
}

std::optional<QString> checkBrandName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Give brand name to save.");
    return std::nullopt;
}

bool saveLocation(Connection &db, const QVariant &storedId, qint64 id, const QString &name,
                  const QString &description, QString *error)
{
    if (storedId.isNull())
        return db.exec(QStringLiteral("INSERT INTO StockLocation (LocationID, LocationName, Description) "
                                      "VALUES (?, ?, ?)"),
                       {id, name, description}, error);
    return db.exec(QStringLiteral("UPDATE StockLocation SET LocationName = ?, Description = ? WHERE LocationID = ?"),
                   {name, description, storedId}, error);
}

bool saveBrand(Connection &db, const QVariant &storedId, const QString &name, qint64 *newId, QString *error)
{
    if (!storedId.isNull())
        return db.exec(QStringLiteral("UPDATE Brands SET BrandName = ? WHERE BrandID = ?"), {name, storedId}, error);
    QSqlQuery q = db.query(QStringLiteral("INSERT INTO Brands (BrandName) VALUES (?)"), {name}, error);
    if (!q.isActive())
        return false;
    if (newId)
        *newId = q.lastInsertId().toLongLong();
    return true;
}

std::optional<QString> checkPriceListBrand(const QVariant &storedBrandId)
{
    if (storedBrandId.isNull())
        return QStringLiteral("There is no saved brand selected. Save the brand before printing its price list.");
    return std::nullopt;
}

} // namespace meridex::LocationsAndBrands

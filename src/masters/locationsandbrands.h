#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// Rows of the locations and brands windows (InvLocations, InvBrands). Neither ever deletes a
// row; a name may be changed, an id never.
namespace LocationsAndBrands {

// The id a new location gets: the highest stored id plus 1 (1 for the first).
qint64 nextLocationId(Connection &db);

// The refusal of an empty name, or nothing.
std::optional<QString> checkLocationName(const QString &name); // "Give location name to save."
std::optional<QString> checkBrandName(const QString &name);    // "Give brand name to save."

// Writes a new row (storedId empty) or the stored row; false and *error on failure.
bool saveLocation(Connection &db, const QVariant &storedId, qint64 id, const QString &name,
                  const QString &description, QString *error);
// A new brand's id is assigned by the database and returned through *newId.
bool saveBrand(Connection &db, const QVariant &storedId, const QString &name, qint64 *newId,
               QString *error);

// "Price Lists" needs a saved brand: the refusal when none is current, or nothing.
std::optional<QString> checkPriceListBrand(const QVariant &storedBrandId);

} // namespace LocationsAndBrands

} // namespace meridex

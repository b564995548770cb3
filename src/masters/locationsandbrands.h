#pragma once

#include "masters/checkrefusal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// Rows of the locations and brands windows (InvLocations, InvBrands). Neither ever deletes a
// row; a name may be changed, an id never.
namespace LocationsAndBrands {

// The id a new location gets: the highest stored id plus 1 (1 for the first). Nothing, with the
// engine's text in *error, when the ids cannot be read: no id is ever guessed.
std::optional<qint64> nextLocationId(Connection &db, QString *error = nullptr);

// The refusal of an empty name ("Cannot Save", focus on the name box), or nothing.
CheckResult checkLocationName(const QString &name); // "Give location name to save."
CheckResult checkBrandName(const QString &name);    // "Give brand name to save."

// Writes a new row (storedId empty) or the stored row; false and *error on failure.
bool saveLocation(Connection &db, const QVariant &storedId, qint64 id, const QString &name,
                  const QString &description, QString *error);
// A new brand's id is assigned by the database and returned through *newId.
bool saveBrand(Connection &db, const QVariant &storedId, const QString &name, qint64 *newId,
               QString *error);

// "Price Lists" needs a saved brand: the refusal ("Cannot Print") when none is current, or
// nothing.
CheckResult checkPriceListBrand(const QVariant &storedBrandId);

} // namespace LocationsAndBrands

} // namespace meridex

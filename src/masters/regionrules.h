#pragma once

#include "masters/checkrefusal.h"

#include <QString>

namespace meridex {

class Connection;

// The checks of the regions and business sectors editors, in the order they run.
namespace RegionRules {

CheckResult checkRegionSave(bool hasRows, bool adding, const QString &name);
CheckResult checkRegionDelete(bool hasRows, bool hasSubRegions);
CheckResult checkSubRegionSave(bool hasRows, bool adding, const QString &name);
// Reads the accounts: a sub region that any account names stays.
CheckResult checkSubRegionDelete(const Connection &connection, bool hasRows, qint64 region2Id,
                                 const QString &storedName);

// Sector 1 is reserved: listed, but neither changed nor deleted.
CheckResult checkSectorSave(const QString &name, const QString &sectorId);
CheckResult checkSectorDelete(const Connection &connection, const QString &sectorId);

} // namespace RegionRules
} // namespace meridex

#pragma once

#include "platform/db/boundquery.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Connection;

// The rows the master editors of accounts, employees, regions and sectors list, each query with
// its bound values in order. The catalogue's are in cataloguequeries.h.
namespace MasterQueries {

// Accounts: the financial statement natures, the main types by code, a main type's sub types
// by code, a sub type's accounts by code.
BoundQuery natures();
BoundQuery mainTypes();
BoundQuery subTypesOf(const QVariant &typeId);
BoundQuery accountsOf(const QVariant &level2Id);
// Whether a main type with the code is stored; nullopt with *error when that cannot be read.
std::optional<bool> mainTypeExists(const Connection &connection, int typeId,
                                   QString *error = nullptr);

// The party look-ups of the account editor: every region, every employee (key and name), every
// sector, each by name; a region's sub-regions by name.
BoundQuery regions();
BoundQuery employeeNames();
BoundQuery sectors();
BoundQuery subRegionsOf(const QVariant &region1Id);
// The regions the region editor lists: all but the reserved region 1, by name.
BoundQuery editableRegions();

// Employees by name, and the departments named on them.
BoundQuery employees();
BoundQuery departments();

} // namespace MasterQueries

} // namespace meridex

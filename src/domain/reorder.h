#pragma once

#include "domain/countingrules.h"

#include <optional>

namespace meridex {
class Connection;
}

// Items at or below their reorder level: the one query behind the welcome window's count and
// the list of items below their reorder level (window and print-out), so that both agree.
namespace meridex::Reorder {

// Active items (Status No) outside the category 'Service' whose stock in hand in the year and
// company is at most their ReorderLevel. Stock in hand is counted by the shared counting rules
// (counted stock lines, in less out, all locations and batches); an item without a counted
// line has stock 0. withZeroLevels false leaves out items whose ReorderLevel is 0 or less.
// Columns ItemCode, TBal, ReorderLevel, Unit, ItemName, CatID; in item-code order.
// Two placeholders: bind CountingRules::scopeParams(scope).
QString itemsBelowReorderSql(bool withZeroLevels = true);

// The number of rows itemsBelowReorderSql(true) gives. nullopt on a database error (*error says
// why).
std::optional<int> itemsBelowReorderCount(const Connection &connection,
                                          const CountingRules::Scope &scope,
                                          QString *error = nullptr);

} // namespace meridex::Reorder

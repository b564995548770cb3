#pragma once

#include "platform/db/pickquery.h"

namespace meridex {

// Which items an item pick list offers.
enum class ItemPickRows {
    ActiveItems,     // the item grids of the documents: every item not marked inactive
    NonServiceItems, // the stock reports: every item outside the category 'Service'
    Services,        // the service analysis: the items of the category 'Service'
    // The production notes: the active items that have their sub-category, its category and
    // their brand, each entry naming the brand.
    ActiveBrandedItems,
};

// The item pick list's rows: ItemCode, ItemName and InvItem (the code, two blanks and the name
// in parentheses), in code order; typed text narrows them to the entries whose InvItem contains
// it. The item grids and the stock reports' code boxes all use it. ActiveBrandedItems shows the
// code, two blanks, the name, two blanks and the brand in parentheses (without the brand for the
// brand "None"), and narrows by that text always carrying the brand.
PickQuery itemPickSource(ItemPickRows rows);

} // namespace meridex

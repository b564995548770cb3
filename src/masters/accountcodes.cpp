/*
 * Proposes new codes by adding one to the highest code in use, and proposes nothing when that
 * would spill into the next block of numbers. Main types are compared within their group, sub
 * types and accounts within the list the caller passes.
 */
#include "masters/accountcodes.h"

#include "base/accounttypes.h"

#include <algorithm>

namespace meridex::AccountCodes {

QList<int> numberingGroup(int natureId)
{
    static const QList<QList<int>> groups = {{10, 11}, {20, 21}, {30},        {40},
                                             {50},     {60},     {61, 62, 65}};
    for (const QList<int> &group : groups) {
        if (group.contains(natureId))
            return group;
    }
    return {};
}

std::optional<int> proposeMainType(const QList<MainType> &types, int natureId)
{
    const QList<int> group = numberingGroup(natureId);
    std::optional<int> highest;
    for (const MainType &type : types) {
        // An empty group skips no type, so the highest code is then sought among all of them.
        if (!group.isEmpty() && !group.contains(type.natureId))
            continue;
        if (!highest || type.typeId > *highest)
            highest = type.typeId;
    }
    // A highest code of 1003 gives 1004, while 1099 gives nothing because 1100 starts another
    // hundred.
    if (!highest || *highest % 100 == 99)
        return std::nullopt;
    return *highest + 1;
}

namespace {

std::optional<qint64> proposeNext(const QList<qint64> &existing, qint64 first, qint64 width)
{
    if (existing.isEmpty())
        return first;
    const qint64 highest = *std::max_element(existing.begin(), existing.end());
    if (highest % width == width - 1)
        return std::nullopt;
    return highest + 1;
}

} // namespace

std::optional<qint64> proposeSubType(const QList<qint64> &existingSubTypes, int mainType)
{
    // Main type 12 without sub types gives 12 * 100 + 1 = 1201.
    return proposeNext(existingSubTypes, qint64(mainType) * 100 + 1, 100);
}

std::optional<qint64> proposeAccount(const QList<qint64> &existingAccounts, qint64 subType)
{
    // Sub type 1201 starts at 1201001 and is full at 1201999.
    return proposeNext(existingAccounts, subType * 1000 + 1, 1000);
}

bool isFixedMainType(int typeId)
{
    return std::find(std::begin(AccountType::Fixed), std::end(AccountType::Fixed), typeId)
           != std::end(AccountType::Fixed);
}

} // namespace meridex::AccountCodes

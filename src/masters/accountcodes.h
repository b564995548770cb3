#pragma once

#include <QList>
#include <optional>

namespace meridex::AccountCodes {

// A main type as the numbering sees it.
struct MainType
{
    int typeId = 0;
    int natureId = 0;
};

// The statement components that number their main types together ({10, 11}, {20, 21}, {30},
// {40}, {50}, {60}, {61, 62, 65}); any other component numbers over all main types (empty list).
QList<int> numberingGroup(int natureId);

// The code a new main type of component natureId gets: the highest code of its group plus one.
// Nothing when that code ends in 99 (the group's hundred is full) or the group has no main type
// yet. The proposal may repeat a code another group already uses; the save refuses that.
std::optional<int> proposeMainType(const QList<MainType> &types, int natureId);

// The code of a new sub type: the highest of existingSubTypes plus one, or the main type
// followed by 01 when there is none; nothing when the highest ends in 99. Freed lower codes are
// never reused.
std::optional<qint64> proposeSubType(const QList<qint64> &existingSubTypes, int mainType);

// The code of a new account: the highest of existingAccounts plus one, or the sub type followed
// by 001 when there is none; nothing when the highest ends in 999.
std::optional<qint64> proposeAccount(const QList<qint64> &existingAccounts, qint64 subType);

// Main types the system relies on; they can never be deleted.
bool isFixedMainType(int typeId);

} // namespace meridex::AccountCodes

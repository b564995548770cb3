#pragma once

#include "masters/checkrefusal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace meridex {

class Connection;
struct AccountGroup;

// The checks of the chart of accounts and party editors, in the order the editors run them.
// Each returns the refusal to show, or nothing when the action may go on. Texts compare
// exactly: a name of blanks is a name.
namespace AccountRules {

// Save of a main type. codeTaken: a new main type's proposed code is already a main type (the
// groups {60} and {61, 62, 65} can propose each other's codes).
CheckResult checkMainTypeSave(bool hasRows, bool adding, const QString &mainCode,
                              const QString &name, bool codeTaken = false);
CheckResult checkMainTypeDelete(bool hasRows, int typeId, bool hasSubTypes);

CheckResult checkSubTypeSave(const AccountGroup &group, bool hasRows, bool adding,
                             const QString &subCode, const QString &name);
CheckResult checkSubTypeDelete(const AccountGroup &group, bool hasRows, bool hasAccounts);

// What the account panel holds when Save is pressed.
struct AccountEntry
{
    bool hasRows = false;
    bool adding = false;
    QString accCode;
    QString accName;
    bool isDefault = false;
    // Customers only: whether each look-up list's text is one of its rows, and the credit limit.
    bool regionMatched = true;
    bool subRegionMatched = true;
    bool sectorMatched = true;
    bool managerMatched = true;
    QString creditLimit;
};
CheckResult checkAccountSave(const AccountGroup &group, const AccountEntry &entry);

// The delete guards of an account, the last of which reads the data file: an account that any
// document names (account lines, document headers as party, open items) is kept.
CheckResult checkAccountDelete(const AccountGroup &group, const Connection &connection,
                               bool hasRows, bool isDefault, qint64 accCode,
                               const QString &storedName);

// The values an account save writes.
struct AccountRecord
{
    QString accCode;
    QString accName;
    int level1Id = 0;
    QString level2Id;
    QStringList boxes; // AccBox 0 to 14: Contact ... Remarks as accountColumns() lists them
    bool isDefault = false;
    // Employee, sector, region, sub region: the chart editor passes the texts of its hidden
    // boxes, the customer editor the look-up lists' values; the other editors write fixed ones.
    QVariant empId;
    QVariant sectorId;
    QVariant region1Id;
    QVariant region2Id;
};
// The 24 values in accountColumns() order. A credit limit or id that is not a number takes its
// default (credit limit and employee 0, sector, region and sub region 1).
QVariantList accountRowValues(const AccountGroup &group, const AccountRecord &record);

// The name of a bank account: the bank, then " (Acc No. ", the number and ")"; the bank alone
// while the number is empty. Neither part is trimmed.
QString bankAccountName(const QString &bankName, const QString &accountNo);

} // namespace AccountRules
} // namespace meridex

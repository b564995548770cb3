#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <memory>

namespace meridex::test {

// A fresh data file in the test's working folder, with a small chart of accounts: main types
// 110, 120, 210 and 600, sub types 11001, 12001, 12002, 21001, accounts 11001001, 12001001,
// 12001002 and 21001001 (12001001 a default account), employees 1 and 2, regions and sector 1.
std::unique_ptr<Connection> openMastersData();

// Adds a document header naming party (PartyCode) and employee, and returns its TranNo.
qint64 addDocument(Connection &connection, const QVariant &partyCode,
                   const QVariant &partyCode2 = {}, const QVariant &empId = {});

} // namespace meridex::test

#pragma once

#include <QString>

namespace meridex {
class Connection;
}

namespace meridex::TestData {

// Adds a journal-style header row and returns its TranNo.
qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date = QStringLiteral("2024-01-15"));

} // namespace meridex::TestData

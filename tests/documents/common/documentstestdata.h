#pragma once

#include <QString>

namespace meridex {
class Connection;
}

namespace meridex::TestData {

// Opens a fresh data file in the test's working folder, created from the schema and the starter
// rows. Returns false with a gtest failure message on error.
bool openDataFile(Connection &connection, const QString &fileName);

// Adds a journal-style header row and returns its TranNo.
qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date = QStringLiteral("2024-01-15"));

} // namespace meridex::TestData

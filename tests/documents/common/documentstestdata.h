#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace meridex {
class Connection;
}

namespace meridex::TestData {

// Adds a journal-style header row and returns its TranNo.
qint64 addDocument(Connection &connection, int tranType, qint64 docNo, int companyId, int fyId,
                   const QString &date = QStringLiteral("2024-01-15"));

// The rows of a query, each as its columns joined by "|".
QStringList rowsOf(const Connection &connection, const QString &sql,
                   const QVariantList &params = {});

} // namespace meridex::TestData

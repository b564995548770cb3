#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>

namespace meridex {

// The one fresh data file of the tests: every test gets a working folder of its own (the
// current folder while it runs) with a data file created from the schema and the starter rows
// where the program keeps it (Connection::defaultDataFilePath()), open on `mDb`.
// It links the core only, so core tests and window tests (SignedInFixture) start from it alike.
class DataFileFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &db() { return mDb; }
    // A path inside the test's working folder.
    QString folderPath(const QString &name) const { return mFolder.filePath(name); }

    // The first column of the first row of sql (0 / "" when there is no row).
    int scalarInt(const QString &sql, const QVariantList &params = {}) const;
    QString scalarText(const QString &sql, const QVariantList &params = {}) const;
    // Every row of the tables as text, one line a row: what a failed write must leave unchanged.
    QString rowsOf(const QStringList &tables) const;
    // SQLite's plan of sql, a step a line; a query that cannot be planned fails the test (and
    // gives an empty text).
    QString queryPlan(const QString &sql, const QVariantList &params = {}) const;

    Connection mDb;
    QString mError;

private:
    QTemporaryDir mFolder;
    QString mPreviousFolder;
};

} // namespace meridex

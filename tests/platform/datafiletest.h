#pragma once

#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace meridex {

// A fresh data file (schema and starter rows) in a folder of its own for every test.
class DataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDb.open(mFolder.filePath(QStringLiteral("data.db")), &mError))
            << mError.toStdString();
    }
    int scalarInt(const QString &sql, const QVariantList &params = {}) const
    {
        return mDb.scalar(sql, params).toInt();
    }
    QString scalarText(const QString &sql, const QVariantList &params = {}) const
    {
        return mDb.scalar(sql, params).toString();
    }

    QTemporaryDir mFolder;
    Connection mDb;
    QString mError;
};

} // namespace meridex

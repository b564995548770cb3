#pragma once

#include "datafilefixture.h"
#include "documents/common/documentmakers.h"
#include "base/clock.h"
#include "platform/db/starterrows.h"

#include <gtest/gtest.h>

namespace meridex {

// A fresh data file with the makers' masters, and documents of any kind made through their core
// entries (DocumentMakers) in the first year and company, dated ten days into the year.
class MadeDocumentsFixture : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QString error;
        ASSERT_TRUE(DocumentMakers::addMasters(mDb, &error)) << error.toStdString();
        mWhere.fyId = 1;
        mWhere.companyId = 1;
        mWhere.fyStart = financialYearStartFor(Clock::today());
        mWhere.fyEnd = mWhere.fyStart.addYears(1).addDays(-1);
        mWhere.date = mWhere.fyStart.addDays(10);
    }

    // A new document of kind, saved as its window saves it; its TranNo (the test fails on 0).
    qint64 make(int kind)
    {
        QString error;
        const qint64 tranNo =
            DocumentMakers::make(mDb, kind, mWhere, QStringLiteral("made"), &error);
        EXPECT_NE(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    DocumentMakers::Where mWhere;
};

} // namespace meridex

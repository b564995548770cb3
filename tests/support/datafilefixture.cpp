#include "datafilefixture.h"

#include <QDir>

namespace meridex {

void DataFileFixture::SetUp()
{
    ASSERT_TRUE(mFolder.isValid());
    mPreviousFolder = QDir::currentPath();
    QDir::setCurrent(mFolder.path());
    ASSERT_TRUE(mDb.open(Connection::defaultDataFilePath(), &mError)) << mError.toStdString();
}

void DataFileFixture::TearDown()
{
    mDb.close();
    if (!mPreviousFolder.isEmpty())
        QDir::setCurrent(mPreviousFolder);
}

int DataFileFixture::scalarInt(const QString &sql, const QVariantList &params) const
{
    return mDb.scalar(sql, params).toInt();
}

QString DataFileFixture::scalarText(const QString &sql, const QVariantList &params) const
{
    return mDb.scalar(sql, params).toString();
}

} // namespace meridex

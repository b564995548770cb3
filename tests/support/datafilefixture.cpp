/*
 * Gives each test a new data file in a temporary folder, and helpers that read it as numbers or
 * text. SetUp() makes that folder current and opens the file; TearDown() closes it and returns to
 * the previous folder. The helpers read through mDb, the connection the test itself writes with.
 */
#include "datafilefixture.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

void DataFileFixture::SetUp()
{
    ASSERT_TRUE(mFolder.isValid());
    mPreviousFolder = QDir::currentPath();
    QDir::setCurrent(mFolder.path());
    // The folder must be current by now, since the file is created at the program's default place.
    ASSERT_TRUE(mDb.open(Connection::defaultDataFilePath(), &mError)) << mError.toStdString();
}

void DataFileFixture::TearDown()
{
    mDb.close();
    // Empty when SetUp() stopped before noting the folder; then there is nothing to return to.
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

QString DataFileFixture::queryPlan(const QString &sql, const QVariantList &params) const
{
    QString error;
    QSqlQuery plan = mDb.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, &error);
    EXPECT_TRUE(plan.isActive()) << error.toStdString();
    QStringList steps;
    // Column 3 of SQLite's plan rows is the readable step.
    while (plan.next())
        steps << plan.value(3).toString();
    return steps.join(u'\n');
}

QString DataFileFixture::rowsOf(const QStringList &tables) const
{
    QString text;
    for (const QString &table : tables) {
        QSqlQuery query = mDb.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            text += table + u':' + row.join(u'|') + u'\n';
        }
    }
    return text;
}

} // namespace meridex

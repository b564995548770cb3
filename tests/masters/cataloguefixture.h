#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace meridex::test {

// A fresh data file with a small catalogue helper API: categories, sub-categories, items,
// brands and documents with stock lines.
class CatalogueFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    void addCategory(const QString &code, const QString &name);
    void addSubCategory(const QString &code, const QString &name, const QString &catId);
    // An item with the editors' defaults and the given fields.
    void addItem(const QString &code, const QString &name, const QString &subCatId, qint64 brandId = 1,
                 double reorderLevel = 0, bool inactive = false, double sellingPrice = 0);
    qint64 addBrand(const QString &name);
    struct Doc
    {
        int fyId = 1;
        int companyId = 1;
        bool posted = true;
        bool cancel = false;
        bool invLedger = false;
        int tranType = 31;
        QString docNo; // empty: the next number
        QDate date = QDate(2024, 7, 1);
        QString party;
    };
    qint64 addDocument(const Doc &doc);
    void addLine(qint64 tranNo, const QString &itemCode, double in, double out, const QString &serials = {});

    int mLastDocNo = 1000;
    QTemporaryDir mFolder;
    Connection mDb;
};

} // namespace meridex::test

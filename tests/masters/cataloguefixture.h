#pragma once

#include "datafilefixture.h"
#include "signedinfixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace meridex::test {

// Adds catalogue rows and documents with stock lines to a data file.
class CatalogueData
{
public:
    explicit CatalogueData(Connection &db) : mData(db) {}

    void addCategory(const QString &code, const QString &name);
    void addSubCategory(const QString &code, const QString &name, const QString &catId);
    // An item with the editors' defaults and the given fields.
    void addItem(const QString &code, const QString &name, const QString &subCatId,
                 qint64 brandId = 1, double reorderLevel = 0, bool inactive = false,
                 double sellingPrice = 0);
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
    void addLine(qint64 tranNo, const QString &itemCode, double in, double out,
                 const QString &serials = {});

private:
    Connection &mData;
    int mLastDocNo = 1000;
};

// A fresh data file (schema and starter rows) with the catalogue helpers.
class CatalogueFixture : public DataFileFixture, public CatalogueData
{
protected:
    CatalogueFixture() : CatalogueData(mDb) {}
    void SetUp() override;
};

// Signed in to a fresh data file, with the catalogue helpers on the fixture's own connection.
class CatalogueWindowFixture : public SignedInFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The first column of the first row of a query, as text.
    QString value(const QString &sql, const QVariantList &params = {});
    int count(const QString &tableAndCondition);

    std::unique_ptr<CatalogueData> data;
};

} // namespace meridex::test

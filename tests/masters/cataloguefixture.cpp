/*
 * Fills a test data file with catalogue rows and documents that have stock lines. Most rows go in
 * by plain SQL, but items pass through saveItem, starting from the editor's defaults. The order of
 * calls matters: a sub-category comes before its items, because addItem looks up the category
 * through it, and addDocument returns the number that addLine needs.
 */
#include "cataloguefixture.h"

#include "masters/inventorycatalogue.h"

#include <QSqlQuery>

namespace meridex::test {

void CatalogueFixture::SetUp()
{
    DataFileFixture::SetUp();
    // An ASSERT that fails in the base SetUp only leaves that function, so the failure is checked
    // here before mDb is used.
    ASSERT_FALSE(HasFatalFailure());
    // A fresh file comes with the schema, brand 1 "None", the services' category, location 1
    // and the document kinds.
    ASSERT_TRUE(mDb.scalar(QStringLiteral("SELECT 1 FROM Brands WHERE BrandID = 1")).isValid());
}

void CatalogueData::addCategory(const QString &code, const QString &name)
{
    if (code == QLatin1String("Service"))
        return; // every data file has it

    ASSERT_TRUE(mData.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)"),
                           {code, name}));
}

void CatalogueData::addSubCategory(const QString &code, const QString &name, const QString &catId)
{
    ASSERT_TRUE(mData.exec(
        QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)"),
        {code, name, catId}));
}

void CatalogueData::addItem(const QString &code, const QString &name, const QString &subCatId,
                            qint64 brandId, double reorderLevel, bool inactive, double sellingPrice)
{
    using namespace InventoryCatalogue;
    ItemEdit edit = ItemEdit::newItem(code);
    edit.name = name;
    edit.brandId = brandId;
    // Six significant digits are kept: 1234.5 gives "1234.5", but 1234567 would give
    // "1.23457e+06".
    edit.reorderLevel = QString::number(reorderLevel);
    edit.sellingPrice = QString::number(sellingPrice);
    edit.inactive = inactive;
    const QString catId =
        mData.scalar(QStringLiteral("SELECT CatID FROM StockLevel2 WHERE SubCatID = ?"), {subCatId})
            .toString();
    QString error;
    // A failure marks the test as failed but returns only from this helper; the caller goes on
    // with its next line.
    ASSERT_TRUE(saveItem(mData, itemValues(edit, catId, subCatId), true, {}, &error))
        << error.toStdString();
}

qint64 CatalogueData::addBrand(const QString &name)
{
    QSqlQuery q = mData.query(QStringLiteral("INSERT INTO Brands (BrandName) VALUES (?)"), {name});
    return q.lastInsertId().toLongLong();
}

qint64 CatalogueData::addDocument(const Doc &doc)
{
    // An empty docNo takes the next number, 1001 for the first such document; a given one leaves
    // the counter alone.
    QSqlQuery q =
        mData.query(QStringLiteral("INSERT INTO Transactions (DocNo, TranDate, TranType, Text1, "
                                   "FYID, CompanyID, Posted, Cancel, "
                                   "InvLedger) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {doc.docNo.isEmpty() ? QVariant(++mLastDocNo) : QVariant(doc.docNo),
                     doc.date.toString(Qt::ISODate), doc.tranType, doc.party, doc.fyId,
                     doc.companyId, doc.posted ? 1 : 0, doc.cancel ? 1 : 0, doc.invLedger ? 1 : 0});
    // ASSERT returns without a value, so it can't be used in a function that returns an id.
    EXPECT_TRUE(q.isActive());
    return q.lastInsertId().toLongLong();
}

void CatalogueData::addLine(qint64 tranNo, const QString &itemCode, double in, double out,
                            const QString &serials)
{
    // Zero quantities and null serials are stored as NULL: 8 in and 0 out gives StockIn 8 and
    // StockOut NULL.
    ASSERT_TRUE(mData.exec(
        QStringLiteral(
            "INSERT INTO StockFlow (TranNo, ItemCode, ItemName, ProductSerials, StockIn, "
            "StockOut) VALUES (?, ?, ?, ?, ?, ?)"),
        {tranNo, itemCode, itemCode, serials.isNull() ? QVariant() : QVariant(serials),
         in == 0 ? QVariant() : QVariant(in), out == 0 ? QVariant() : QVariant(out)}));
}

void CatalogueWindowFixture::SetUp()
{
    SignedInFixture::SetUp();
    // Made after the base SetUp, since it keeps a reference to the connection.
    data = std::make_unique<CatalogueData>(db());
}

void CatalogueWindowFixture::TearDown()
{
    data.reset();
    SignedInFixture::TearDown();
}

QString CatalogueWindowFixture::value(const QString &sql, const QVariantList &params)
{
    return db().scalar(sql, params).toString();
}

int CatalogueWindowFixture::count(const QString &tableAndCondition)
{
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndCondition).toInt();
}

} // namespace meridex::test

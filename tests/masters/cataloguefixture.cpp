#include "cataloguefixture.h"

#include "masters/inventorycatalogue.h"

#include <QSqlQuery>

namespace meridex::test {

void CatalogueFixture::SetUp()
{
    QString error;
    ASSERT_TRUE(mDb.open(mFolder.filePath(QStringLiteral("Uninstall/Uninstall.MDB")), &error)) << error.toStdString();
    // Until the shared schema is in place the tests make the tables they use.
    const char *tables[] = {
        "CREATE TABLE IF NOT EXISTS StockLevel1 (CatID TEXT COLLATE NOCASE PRIMARY KEY, CatName TEXT COLLATE NOCASE)",
        "CREATE TABLE IF NOT EXISTS StockLevel2 (SubCatID TEXT COLLATE NOCASE PRIMARY KEY, SubCatName TEXT COLLATE NOCASE, CatID TEXT COLLATE NOCASE)",
        "CREATE TABLE IF NOT EXISTS Brands (BrandID INTEGER PRIMARY KEY AUTOINCREMENT, BrandName TEXT COLLATE NOCASE)",
        "CREATE TABLE IF NOT EXISTS StockLocation (LocationID INTEGER PRIMARY KEY, LocationName TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE)",
        "CREATE TABLE IF NOT EXISTS StockLevel3 (ItemCode TEXT COLLATE NOCASE PRIMARY KEY, ItemName TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE, BrandID INTEGER, Rack TEXT COLLATE NOCASE, PurchasePrice REAL, SellingPrice REAL, sellingprice2 REAL, sellingprice3 REAL, PackPcs REAL, Unit TEXT COLLATE NOCASE, ReorderLevel REAL, Tax1RateType INTEGER, Tax1Rate REAL, Tax2RateType INTEGER, Tax2Rate REAL, ValuationCost1 REAL, ValuationCost2 REAL, ValuationType INTEGER, Status INTEGER, CatID TEXT COLLATE NOCASE, SubCatID TEXT COLLATE NOCASE)",
        "CREATE TABLE IF NOT EXISTS TranType (TranType INTEGER PRIMARY KEY, Name TEXT, short TEXT)",
        "CREATE TABLE IF NOT EXISTS Transactions (TranNo INTEGER PRIMARY KEY AUTOINCREMENT, DocNo TEXT, TranDate TEXT, TranType INTEGER, Text1 TEXT, Text2 TEXT, Text3 TEXT, FYID INTEGER, CompanyID INTEGER, Posted INTEGER, Cancel INTEGER, InvLedger INTEGER)",
        "CREATE TABLE IF NOT EXISTS StockFlow (Serial INTEGER PRIMARY KEY AUTOINCREMENT, TranNo INTEGER REFERENCES Transactions(TranNo) ON DELETE CASCADE, ItemCode TEXT COLLATE NOCASE, ItemName TEXT, ProductSerials TEXT, StockIn REAL, StockOut REAL)",
    };
    for (const char *sql : tables)
        ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql), {}, &error)) << error.toStdString();
    if (!mDb.scalar(QStringLiteral("SELECT 1 FROM Brands WHERE BrandID = 1")).isValid())
        mDb.exec(QStringLiteral("INSERT INTO Brands (BrandID, BrandName) VALUES (1, 'None')"));
    if (!mDb.scalar(QStringLiteral("SELECT 1 FROM TranType WHERE TranType = 31")).isValid()) {
        mDb.exec(QStringLiteral("INSERT INTO TranType VALUES (31, 'Sale Invoice', 'SI'), (11, 'Opening', 'OB'), "
                                "(21, 'Purchase Bill', 'PB'), (90, 'Quotation', 'QT'), (98, 'Material Issue', 'MIN')"));
    }
}

void CatalogueFixture::addCategory(const QString &code, const QString &name)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)"), {code, name}));
}

void CatalogueFixture::addSubCategory(const QString &code, const QString &name, const QString &catId)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)"),
                         {code, name, catId}));
}

void CatalogueFixture::addItem(const QString &code, const QString &name, const QString &subCatId, qint64 brandId,
                               double reorderLevel, bool inactive, double sellingPrice)
{
    using namespace InventoryCatalogue;
    ItemEdit edit = ItemEdit::newItem(code);
    edit.name = name;
    edit.brandId = brandId;
    edit.reorderLevel = QString::number(reorderLevel);
    edit.sellingPrice = QString::number(sellingPrice);
    edit.inactive = inactive;
    const QString catId = mDb.scalar(QStringLiteral("SELECT CatID FROM StockLevel2 WHERE SubCatID = ?"), {subCatId})
                              .toString();
    QString error;
    ASSERT_TRUE(saveItem(mDb, itemValues(edit, catId, subCatId), true, {}, &error)) << error.toStdString();
}

qint64 CatalogueFixture::addBrand(const QString &name)
{
    QSqlQuery q = mDb.query(QStringLiteral("INSERT INTO Brands (BrandName) VALUES (?)"), {name});
    return q.lastInsertId().toLongLong();
}

qint64 CatalogueFixture::addDocument(const Doc &doc)
{
    QSqlQuery q = mDb.query(
        QStringLiteral("INSERT INTO Transactions (DocNo, TranDate, TranType, Text1, FYID, CompanyID, Posted, Cancel, "
                       "InvLedger) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {doc.docNo, doc.date.toString(Qt::ISODate), doc.tranType, doc.party, doc.fyId, doc.companyId,
         doc.posted ? 1 : 0, doc.cancel ? 1 : 0, doc.invLedger ? 1 : 0});
    EXPECT_TRUE(q.isActive());
    return q.lastInsertId().toLongLong();
}

void CatalogueFixture::addLine(qint64 tranNo, const QString &itemCode, double in, double out, const QString &serials)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, ItemName, ProductSerials, StockIn, "
                                        "StockOut) VALUES (?, ?, ?, ?, ?, ?)"),
                         {tranNo, itemCode, itemCode, serials.isNull() ? QVariant() : QVariant(serials),
                          in == 0 ? QVariant() : QVariant(in), out == 0 ? QVariant() : QVariant(out)}));
}

} // namespace meridex::test

/*
 * Seeds the accounts, categories and items the opening-balance tests share and gives them short
 * ways to add documents and lines. SetUp runs on top of the base fixture's own and stops if that
 * one failed. The helpers report a failed write as a test failure with the text left in mError,
 * and those that create or look up a document then hand back 0 as its number.
 */
#include "openingsdata.h"

#include "documents/openings/openingaccounts.h"
#include "platform/db/insertrow.h"

#include <QSqlQuery>

namespace meridex {

void OpeningsData::SetUp()
{
    DataFileFixture::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be looked for
    // here before anything is inserted.
    if (HasFatalFailure())
        return;
    add(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Customer, QStringLiteral("Northern Traders"), 120, 12001});
    add(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Supplier, QStringLiteral("Eastern Mills"), 210, 21001});
    add(QStringLiteral("StockLevel1"), {"CatID", "CatName"},
        {QStringLiteral("1"), QStringLiteral("Goods")});
    add(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
        {QStringLiteral("101"), QStringLiteral("Paints"), QStringLiteral("1")});
    // The labour item hangs from a category named Service, which has no StockLevel1 row of its
    // own, unlike category 1.
    add(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"},
        {QStringLiteral("S01"), QStringLiteral("Labour"), QStringLiteral("Service")});
    const QStringList item = {"ItemCode",     "ItemName",       "Unit",     "PurchasePrice",
                              "SellingPrice", "Tax1RateType",   "Tax1Rate", "Tax2RateType",
                              "Tax2Rate",     "ValuationCost2", "Status",   "CatID",
                              "SubCatID"};
    add(QStringLiteral("StockLevel3"), item,
        {QStringLiteral("101001"), QStringLiteral("White Paint"), QStringLiteral("Tin"), 12.5, 15.0,
         1, 17.0, 0, 1.5, 5.0, 0, QStringLiteral("1"), QStringLiteral("101")});
    // Blue Paint has a null ValuationCost2 where White Paint has 5, so both a known and an empty
    // cost are on hand.
    add(QStringLiteral("StockLevel3"), item,
        {QStringLiteral("101002"), QStringLiteral("Blue Paint"), QStringLiteral("Tin"), 20.0, 25.0,
         1, 17.0, 1, 0.0, QVariant(), 0, QStringLiteral("1"), QStringLiteral("101")});
    add(QStringLiteral("StockLevel3"), item,
        {QStringLiteral("S01001"), QStringLiteral("Painting Labour"), QStringLiteral("Hour"), 0.0,
         100.0, 1, 0.0, 1, 0.0, 0.0, 0, QStringLiteral("Service"), QStringLiteral("S01")});
    add(QStringLiteral("StockLocation"), {"LocationID", "LocationName"},
        {SecondStore, QStringLiteral("Second Store")});
}

void OpeningsData::add(const QString &table, const QStringList &columns, const QVariantList &values)
{
    // The assertion leaves only this function: a caller carries on after a refused insert, with
    // the test already marked as failed.
    ASSERT_TRUE(insertRow(mDb.database(), table, columns, values, &mError)) << mError.toStdString();
}

qint64 OpeningsData::document(int kind, int fyid, int company, bool posted, bool invLedger,
                              const QString &date)
{
    // Stays 0 when the insert fails. Every document made here has number 1, so tell them apart by
    // the returned TranNo.
    qint64 tranNo = 0;
    EXPECT_TRUE(insertRow(mDb.database(), QStringLiteral("Transactions"),
                          {"DocNo", "DocNo2", "TranType", "TranDate", "Posted", "Cancel",
                           "InvLedger", "FYID", "CompanyID"},
                          {1, 1, kind, date, posted, 0, invLedger, fyid, company}, &mError,
                          &tranNo))
        << mError.toStdString();
    return tranNo;
}

void OpeningsData::accountLine(qint64 tranNo, qint64 code, const QVariant &debit,
                               const QVariant &credit)
{
    add(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
        {tranNo, code, QStringLiteral("line"), debit, credit});
}

qint64 OpeningsData::opening()
{
    // Looks up the document by way of the code under test, so an error there fails the test that
    // asked.
    const auto tranNo = OpeningAccounts::openingDocument(mDb, {Year, Company}, &mError);
    EXPECT_TRUE(tranNo.has_value()) << mError.toStdString();
    return tranNo.value_or(0);
}

int OpeningsData::count(const QString &sql, const QVariantList &params)
{
    return mDb.scalar(sql, params).toInt();
}

QString OpeningsData::snapshot()
{
    // Taken before and after an action, two equal texts show that these tables were left alone.
    return rowsOf({"FinancialYear", "Transactions", "SubTransactions", "StockFlow", "AgingDr",
                   "AgingCr", "AccLevel3"});
}

} // namespace meridex

/*
 * Fills a test database with a fixed set of accounts and vouchers and supplies constant values for
 * printed documents. SetUp writes the stock year, then the accounts, then the vouchers that post
 * to them, and keeps what each voucher helper returns in a member for the tests. heading,
 * savedLines and fill do not read the database; fill joins the other two with document totals that
 * have to agree with the saved lines.
 */
#include "goldenfixture.h"

#include "accountstestdata.h"
#include "documents/common/tradingprintparts.h"
#include "platform/report/reportdata.h"

namespace meridex {

using namespace AccountsTestData;

void GoldenFixture::SetUp()
{
    DataFileFixture::SetUp();
    // Held in a member so that the fixed time lasts for the whole test, until TearDown.
    mClock = std::make_unique<Clock::Fixed>(QDateTime(QDate(2023, 7, 31), QTime(10, 0)));
    QString error;
    ASSERT_TRUE(test::writeStockYear(mDb, year, &error)) << error.toStdString();
    // The level columns repeat the leading digits of the code: 12001002 goes under 120 and 12001.
    // "Default" is quoted because it is an SQL keyword.
    const QString account = QStringLiteral(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, \"Default\", "
        "EmpID, SectorID, Region1ID, Region2ID) VALUES (?, ?, ?, ?, 0, 0, 1, 1, 1, 1)");
    ASSERT_TRUE(mDb.exec(account, {Customer, QStringLiteral("Customer C"), 120, 12001}, &error))
        << error.toStdString();
    ASSERT_TRUE(mDb.exec(account, {Supplier, QStringLiteral("Supplier S"), 210, 21001}, &error))
        << error.toStdString();

    // Debits equal credits in each voucher: here 300,000 + 1,000,000 = 1,300,000.
    openingBalances =
        addOpening(mDb, {dr(Cash, 300000), dr(Customer, 1000000), cr(Capital, 1300000)});
    walkInSale = add(mDb, {32, day(20), {dr(WalkIn, 300000), cr(Sales, 300000)}});
    receipt = add(mDb, {39, day(22), {dr(Cash, 1000000), cr(Customer, 1000000)}});
    // Covers the smallest amount: 0.01 + 99.99 = 100.
    journal = add(mDb, {41, day(24), {dr(Customer, 0.01), dr(Supplier, 99.99), cr(Cash, 100)}});
    // The stock row carries the same 123.45 as the ledger lines, for 12.345 units.
    purchase = add(mDb, {.kind = 21,
                         .date = day(25),
                         .lines = {dr(50001002, 123.45), cr(Supplier, 123.45)},
                         .stock = {{test::StockYear::ItemA, 12.345, 0, 123.45}}});
}

void GoldenFixture::TearDown()
{
    // Undoes SetUp in reverse: the clock goes before the base fixture is torn down.
    mClock.reset();
    DataFileFixture::TearDown();
}

PrintHeading GoldenFixture::heading() const
{
    PrintHeading heading;
    heading.company.name = QStringLiteral("Meridex Golden Traders");
    heading.company.address = QStringLiteral("14 Mall Road, Lahore");
    heading.company.telephone = QStringLiteral("Tel: 042-1234567");
    heading.company.email = QStringLiteral("E-mail: accounts@golden.example");
    heading.company.gst = QStringLiteral("G.S.T. No. 03-00-1234-567-89");
    heading.company.ntn = QStringLiteral("N.T.N. 1234567-8");
    heading.currencySymbol = QStringLiteral("Rs");
    heading.userName = QStringLiteral("Administrator");
    return heading;
}

QSharedPointer<ReportData> GoldenFixture::savedLines() const
{
    // Values match these 19 names by position, so a new column needs a value at the same place in
    // each row.
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"Serial", "ItemCode", "ItemName", "BatchNo", "Expiry", "Packs", "PackPcs",
                    "Unit", "StockIn", "StockOut", "Rate", "GrossAmt", "DiscRate", "DiscAmt",
                    "ItemValue", "Tax1Rate", "Tax1RateType", "Tax1Amt", "TotalInclTax"});
    // Rate type 1 is a percentage: 17 % of 300,000 is 51,000, giving 351,000.
    rows->addRow({1, "MEDA01", "Aspirin", "B1", "2024-01-31", 1000.0, 0.0, "Pcs", 1000.0, 1000.0,
                  300.0, 300000.0, 0.0, 0.0, 300000.0, 17.0, 1, 51000.0, 351000.0});
    // Rate type 0 is an amount per unit: 2.5 units at 2.00 is 5.00.
    rows->addRow({2, "MEDA02", "Bandage", "12345", "2025-06-30", 2.5, 0.0, "Box", 2.5, 2.5,
                  400000.0, 1000000.0, 0.0, 0.0, 1000000.0, 2.0, 0, 5.0, 1000005.0});
    // Discount is 2.5 % of 123.45, rounded to 3.09, which leaves 120.36. Batch, expiry and tax are
    // null to cover blank fields.
    rows->addRow({3, "MEDA01", "Aspirin", QVariant(), QVariant(), 12.345, 2.0, "Pcs", 12.345,
                  12.345, 10.0, 123.45, 2.5, 3.09, 120.36, QVariant(), QVariant(), QVariant(),
                  120.36});
    return rows;
}

void GoldenFixture::fill(TradingPrintParts::Document &document) const
{
    document.docNo = QStringLiteral("1001");
    document.date = QDate(2023, 7, 20);
    document.terms = QStringLiteral("Cash");
    document.partyName = QStringLiteral("Walk-in (Cash) Customer");
    document.address = QStringLiteral("Counter sale");
    document.telephone = QStringLiteral("-");
    document.gstNo = QString();
    document.d1 = QStringLiteral("PO-77");
    document.d1Date = QStringLiteral("18-07-2023");
    document.d2 = QStringLiteral("DC-12");
    document.d2Date = QStringLiteral("19-07-2023");
    // The sum of the lines' totals: 351,000 + 1,000,005 + 120.36 = 1,351,125.36. Keep it in step
    // with savedLines().
    document.amountInWords =
        QStringLiteral("Rupees One Million Three Hundred Fifty-One Thousand One Hundred "
                       "Twenty-Five and 36/100 only.");
    document.addTaxRate = QStringLiteral("1");
    // 1 % of 1,351,125.36, rounded. With the negative carriage the net total is 1,351,125.36 +
    // 13,511.25 - 300,000 = 1,064,636.61.
    document.addTax = 13511.25;
    document.carriage = -300000;
    document.netTotal = 1064636.61;
    document.heading = heading();
    document.lines = savedLines();
}

} // namespace meridex

#include "openingsdata.h"

#include "admin/yearoperations.h"
#include "documents/openings/carryforward.h"
#include "base/clock.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The year before the starter year, numbered 2, with its documents.
class CarryForwardTest : public OpeningsData
{
protected:
    static constexpr int Earlier = 2;

    void SetUp() override
    {
        OpeningsData::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(YearOperations::addYear(mDb, {Earlier, QDate(2025, 7, 1), QDate(2026, 6, 30)},
                                            1, Clock::now(), &mError))
            << mError.toStdString();
        mTarget = {opening(), {Year, Company}};
    }

    // An invoice (AgingDr) or bill (AgingCr) row of document tranNo.
    void openItem(const char *table, qint64 tranNo, int kind, qint64 docNo, const char *date,
                  qint64 party, double amount, double paid, const QString &vendorInvNo = {})
    {
        QStringList columns = {"TranNo",     "DocNo",     "DocNo2",   "TranDate",
                               "TranDate2",  "PartyCode", "TranType", "TrAmount",
                               "TotPayment", "FYID",      "CompanyID"};
        QVariantList values = {tranNo,
                               docNo,
                               docNo,
                               QString::fromLatin1(date),
                               QString::fromLatin1(date),
                               party,
                               kind,
                               amount,
                               paid,
                               Earlier,
                               Company};
        if (!vendorInvNo.isEmpty()) {
            columns << QStringLiteral("VendorInvNo");
            values << vendorInvNo;
        }
        add(QString::fromLatin1(table), columns, values);
    }

    struct Line
    {
        qint64 code;
        QString name;
        QVariant debit;
        QVariant credit;
    };
    QList<Line> carriedLines()
    {
        QList<Line> lines;
        QSqlQuery query =
            mDb.query(QStringLiteral("SELECT AccCode, AccName, Debit, Credit FROM "
                                     "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                      {mTarget.tranNo});
        while (query.next())
            lines.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2),
                          query.value(3)});
        return lines;
    }

    CarryForward::Target mTarget;
};

TEST_F(CarryForwardTest, AccountsCarryBalanceSheetNetsTheProfitAndOpenItems)
{
    const qint64 journal = document(41, Earlier);
    accountLine(journal, 10001001, 5000.0, {});
    accountLine(journal, Customer, 1500.0, {});
    accountLine(journal, Supplier, {}, 1200.0);
    accountLine(journal, Supplier, 200.0, {});
    accountLine(journal, 40001001, {}, 6000.0); // income
    accountLine(journal, 50001002, 300.0, {});  // expense
    accountLine(journal, 22001002, 100.0, {});
    accountLine(journal, 22001002, {}, 100.0); // nets to zero: still carried, as a debit of 0
    // The closing-stock document's inventory line is carried as the opening inventory.
    const qint64 closing =
        scalarInt(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? "
                                 "AND TranType = 51"),
                  {Earlier});
    ASSERT_TRUE(mDb.exec(
        QStringLiteral(
            "UPDATE SubTransactions SET Debit = 700 WHERE TranNo = ? AND AccCode = 13001001"),
        {closing}));
    ASSERT_TRUE(mDb.exec(
        QStringLiteral(
            "UPDATE SubTransactions SET Credit = 700 WHERE TranNo = ? AND AccCode = 50001006"),
        {closing}));
    // Neither an unposted document nor another company's counts.
    accountLine(document(41, Earlier, Company, false), 10001001, 999.0, {});
    accountLine(document(41, Earlier, 2), 10001001, 888.0, {});

    // Invoices: one part-paid, one paid in full; a bill unpaid.
    const qint64 invoice = document(31, Earlier);
    openItem("AgingDr", invoice, 31, 501, "2026-03-01", Customer, 10000.0, 0.0);
    openItem("AgingDr", invoice, 31, 502, "2026-03-05", Customer, 2000.0, 0.0);
    const qint64 receipt = document(18, Earlier);
    openItem("AgingDr", receipt, 18, 501, "2026-03-01", Customer, 0.0, 4000.0);
    openItem("AgingDr", receipt, 18, 502, "2026-03-05", Customer, 0.0, 2000.0);
    const qint64 bill = document(21, Earlier);
    openItem("AgingCr", bill, 21, 9, "2026-02-10", Supplier, 3000.0, 0.0, QStringLiteral("EM/12"));

    QString error;
    const auto carried = CarryForward::accounts(mDb, Earlier, mTarget, &error);
    ASSERT_TRUE(carried.has_value()) << error.toStdString();
    EXPECT_EQ(carried->lines, 6);
    EXPECT_EQ(carried->invoices, 1);
    EXPECT_EQ(carried->bills, 1);

    const QList<Line> lines = carriedLines();
    ASSERT_EQ(lines.size(), 6);
    const struct
    {
        qint64 code;
        QVariant debit;
        QVariant credit;
    } expected[] = {
        {10001001, 5000.0, {}}, {Customer, 1500.0, {}}, {50001001, 700.0, {}},
        {Supplier, {}, 1000.0}, {22001002, 0.0, {}},    {32001001, {}, 6400.0},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i].code, expected[i].code) << i;
        EXPECT_EQ(lines[i].debit.isNull(), expected[i].debit.isNull()) << i;
        EXPECT_EQ(lines[i].credit.isNull(), expected[i].credit.isNull()) << i;
        EXPECT_DOUBLE_EQ(lines[i].debit.toDouble(), expected[i].debit.toDouble()) << i;
        EXPECT_DOUBLE_EQ(lines[i].credit.toDouble(), expected[i].credit.toDouble()) << i;
    }
    EXPECT_EQ(lines[2].name, QStringLiteral("Opening Inventory"));
    EXPECT_EQ(lines[5].name, QStringLiteral("Accumulated Profit & Loss"));

    // The part-paid invoice carries its remainder, numbered and dated as it; the paid one is not
    // carried.
    QSqlQuery dr =
        mDb.query(QStringLiteral("SELECT DocNo, DocNo2, TranDate, TranDate2, TrAmount, "
                                 "TrAmountExTax, TotPayment, TranType, FYID FROM AgingDr "
                                 "WHERE TranNo = ?"),
                  {mTarget.tranNo});
    ASSERT_TRUE(dr.next());
    EXPECT_EQ(dr.value(0).toInt(), 501);
    EXPECT_EQ(dr.value(1).toInt(), 501);
    EXPECT_EQ(dr.value(2).toString(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(dr.value(3).toString(), QStringLiteral("2026-03-01"));
    EXPECT_DOUBLE_EQ(dr.value(4).toDouble(), 6000.0);
    EXPECT_DOUBLE_EQ(dr.value(5).toDouble(), 6000.0);
    EXPECT_DOUBLE_EQ(dr.value(6).toDouble(), 0.0);
    EXPECT_EQ(dr.value(7).toInt(), 11);
    EXPECT_EQ(dr.value(8).toInt(), Year);
    EXPECT_FALSE(dr.next());
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AgingCr WHERE TranNo = ? AND VendorInvNo = 'EM/12' "
                        "AND TrAmount = 3000 AND DocNo = 9"),
                    {mTarget.tranNo}),
              1);

    // In the year in use the carried invoice is pending for its remainder.
    const auto pending =
        CountingRules::openItems(mDb, {Year, Company}, CountingRules::Side::Receivables);
    ASSERT_TRUE(pending && pending->size() == 1);
    EXPECT_DOUBLE_EQ(pending->first().balance, 6000.0);
}

TEST_F(CarryForwardTest, AnInvoiceSharingItsKeyWithAnotherIsCarriedOnce)
{
    // A tax and a non-tax invoice with one number, date and customer form one open item.
    const qint64 taxInvoice = document(31, Earlier);
    openItem("AgingDr", taxInvoice, 31, 700, "2026-04-01", Customer, 1000.0, 0.0);
    const qint64 plainInvoice = document(32, Earlier);
    openItem("AgingDr", plainInvoice, 32, 700, "2026-04-01", Customer, 500.0, 0.0);
    const auto carried = CarryForward::accounts(mDb, Earlier, mTarget);
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(carried->invoices, 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT TrAmount FROM AgingDr WHERE TranNo = ?"), {mTarget.tranNo}),
        1500);
}

TEST_F(CarryForwardTest, AYearWithoutIncomeLinesGivesAnEmptyProfitAndALossIsANegativeCredit)
{
    // Without even the closing-stock document's two lines.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("DELETE FROM Transactions WHERE FYID = ? AND TranType = 51"), {Earlier}));
    QString error;
    ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error)) << error.toStdString();
    QList<Line> lines = carriedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].code, 32001001);
    EXPECT_TRUE(lines[0].credit.isNull());
    EXPECT_TRUE(lines[0].debit.isNull());

    // Carried twice: everything is added again, nothing replaced.
    accountLine(document(41, Earlier), 50001002, 250.0, {});
    ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error));
    lines = carriedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(lines[1].credit.toDouble(), -250.0);
}

TEST_F(CarryForwardTest, TheYearInUseIsRefusedAndNothingIsWritten)
{
    const QString before = snapshot();
    QString error;
    EXPECT_FALSE(CarryForward::accounts(mDb, Year, mTarget, &error).has_value());
    EXPECT_EQ(error,
              QStringLiteral("Opening balances cannot be imported to the same financial year."));
    error.clear();
    EXPECT_FALSE(CarryForward::stock(mDb, Year, mTarget, &error).has_value());
    EXPECT_EQ(error,
              QStringLiteral("Opening balances cannot be imported to the same financial year."));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CarryForwardTest, AFailingWriteCarriesNothing)
{
    accountLine(document(41, Earlier), 10001001, 50.0, {});
    const qint64 invoice = document(31, Earlier);
    openItem("AgingDr", invoice, 31, 1, "2026-03-01", Customer, 100.0, 0.0);
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingDr BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END")));
    const QString before = snapshot();
    EXPECT_FALSE(CarryForward::accounts(mDb, Earlier, mTarget).has_value());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CarryForwardTest, TheProfitAccountIsAddedOnlyWhenMissing)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = 32001001")));
    ASSERT_TRUE(CarryForward::ensureProfitAccount(mDb, &mError)) << mError.toStdString();
    ASSERT_TRUE(CarryForward::ensureProfitAccount(mDb, &mError)) << mError.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = 32001001 AND "
                                   "AccName = 'Accumulated Profit & Loss' AND Level1ID = 320 AND "
                                   "Level2ID = 32001 AND \"Default\" = 1")),
              1);
}

TEST_F(CarryForwardTest, StockCarriesBalancesPerItemLocationBatchAndExpiryAtThePresentCost)
{
    auto stock = [this](qint64 tranNo, const char *item, int location, const char *batch,
                        const char *expiry, double in, double out) {
        add(QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "LocationID", "BatchNo", "Expiry", "StockIn", "StockOut"},
            {tranNo, QString::fromLatin1(item), location, QString::fromLatin1(batch),
             expiry ? QVariant(QString::fromLatin1(expiry)) : QVariant(),
             in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant()});
    };
    const qint64 bill = document(21, Earlier);
    stock(bill, "101001", MainStore, "B1", "2027-01-31", 10, 0);
    stock(bill, "101001", MainStore, "B1", "2027-06-30", 4, 0);
    stock(bill, "101001", SecondStore, "B1", "2027-01-31", 2, 0);
    stock(bill, "101002", MainStore, "", nullptr, 5, 0); // no cost
    stock(bill, "S01001", MainStore, "", nullptr, 8, 0); // a service: never carried
    const qint64 sale = document(31, Earlier);
    stock(sale, "101001", MainStore, "B1", "2027-01-31", 0, 3);
    stock(sale, "101001", SecondStore, "B1", "2027-01-31", 0, 2); // nets to zero: still carried
    // Neither lines that do not move stock nor another company's count.
    stock(document(31, Earlier, Company, true, true), "101001", MainStore, "B1", "2027-01-31", 0,
          9);
    stock(document(21, Earlier, 2), "101001", MainStore, "B1", "2027-01-31", 50, 0);

    QString error;
    const auto lines = CarryForward::stock(mDb, Earlier, mTarget, &error);
    ASSERT_TRUE(lines.has_value()) << error.toStdString();
    EXPECT_EQ(*lines, 4);
    QSqlQuery query = mDb.query(
        QStringLiteral("SELECT ItemCode, LocationID, Expiry, StockIn, Packs, Rate, ItemValue, "
                       "TotalInclTax, Serial, ItemName, Unit, Tax1RateType, Tax2RateType, Tax1Amt "
                       "FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
        {mTarget.tranNo});
    QStringList rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < 14; ++i)
            row << query.value(i).toString();
        rows << row.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("101001|1|2027-01-31|7|7|5|35|35|0|White Paint|Tin|1|0|0"),
                        QStringLiteral("101001|1|2027-06-30|4|4|5|20|20|0|White Paint|Tin|1|0|0"),
                        QStringLiteral("101001|2|2027-01-31|0|0|5|0|0|0|White Paint|Tin|1|0|0"),
                        QStringLiteral("101002|1||5|5||||0|Blue Paint|Tin|1|1|0"),
                    }));
}

} // namespace

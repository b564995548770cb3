#include "openingsdata.h"

#include "admin/yearoperations.h"
#include "documents/openings/carryforward.h"
#include "documents/openings/openingaccounts.h"
#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/money.h"
#include "domain/closingstock.h"
#include "domain/costing.h"

#include <QSqlQuery>
#include <functional>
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

    // 101001 at its weighted average, 101002 at a manual cost of 37.13.
    void costItems()
    {
        ASSERT_TRUE(
            mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1 WHERE ItemCode = ?"),
                     {QStringLiteral("101001")}));
        ASSERT_TRUE(mDb.exec(
            QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 37.13 WHERE ItemCode = ?"),
            {QStringLiteral("101002")}));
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
    // The closing-stock document's inventory line is carried as the opening inventory, valued as
    // the carry runs: the year holds no stock, so what an earlier report left there (700.00) is
    // not carried, into the inventory or the profit.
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
        {10001001, 5000.0, {}}, {Customer, 1500.0, {}}, {50001001, 0.0, {}},
        {Supplier, {}, 1000.0}, {22001002, 0.0, {}},    {32001001, {}, 5700.0},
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

// A year closed as a bookkeeper closes it, after the stock reports and the ageing, with no
// balance report since its last purchases and sales: the closing stock carried is the stock as
// the year's documents stand when the carry runs, valued as the balance reports value it at the
// year's end (a weighted-average and a manual cost), whatever an earlier report left in the
// year's closing-stock document and whichever company's books it last counted in. The carried
// lines are the books' figures and balance to the cent, and the document holds the value.
TEST_F(CarryForwardTest, TheClosingStockCarriedIsTheStockAsTheYearStandsAtTheCarry)
{
    costItems();
    if (HasFatalFailure())
        return;
    const auto stock = [this](qint64 tranNo, const char *item, double in, double out,
                              double value) {
        add(QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue"},
            {tranNo, QString::fromLatin1(item), MainStore, in, out, value});
    };
    // A purchase bill or a sale invoice of the year with its voucher.
    const auto traded = [this](int kind, const char *date, double amount) {
        const qint64 tranNo =
            document(kind, Earlier, Company, true, false, QString::fromLatin1(date));
        const bool bill = kind == 21;
        accountLine(tranNo, bill ? 50001002 : Customer, amount, {});
        accountLine(tranNo, bill ? Supplier : 40001001, {}, amount);
        return tranNo;
    };
    const qint64 firstBill = traded(21, "2025-08-14", 27712.20);
    stock(firstBill, "101001", 120, 0, 25484.40); // at 212.37
    stock(firstBill, "101002", 60, 0, 2227.80);
    const qint64 firstSale = traded(31, "2025-09-03", 14327.65);
    stock(firstSale, "101001", 0, 45, 0);
    stock(firstSale, "101002", 0, 12, 0);
    const qint64 lastBill = traded(21, "2026-03-17", 18610.80);
    stock(lastBill, "101001", 80.5, 0, 18610.80); // the average now 44,095.20 / 200.5
    const qint64 lastSale = traded(31, "2026-05-26", 15111.09);
    stock(lastSale, "101001", 0, 37.25, 0);
    stock(lastSale, "101002", 0, 20, 0);
    // The books: 118.25 tins at the average and 28 at 37.13 on hand; sales of 29,438.74 less
    // purchases of 46,323.00 and plus the closing stock.
    constexpr double ClosingValue = 27045.91;
    const qint64 closing =
        scalarInt(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? "
                                 "AND TranType = 51"),
                  {Earlier});

    struct Case
    {
        const char *name;
        std::function<bool(QString *)> left; // what an earlier report left in the document
    };
    const Case cases[] = {
        {"a trial balance as on 30-09-2025, before the last purchases and sales (17,709.99)",
         [this](QString *error) {
             return ClosingStock::revalue(mDb, {Earlier, Company}, QDate(2025, 7, 1),
                                          QDate(2025, 9, 30), error);
         }},
        {"another company's report, none of this company's",
         [this](QString *error) {
             return ClosingStock::write(mDb, {Earlier, 2}, QDate(2026, 6, 30), 0, error);
         }},
        {"the income statement's change in stock since October",
         [this](QString *error) {
             return ClosingStock::writeChange(mDb, {Earlier, Company}, QDate(2025, 10, 1),
                                              QDate(2026, 6, 30), error);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"),
                             {mTarget.tranNo}));
        QString error;
        ASSERT_TRUE(c.left(&error)) << error.toStdString();
        ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error)) << error.toStdString();

        // Each line as "code name debit|credit", the amounts to the cent.
        const auto cents = [](const QVariant &amount) {
            return amount.isNull() ? QString() : QString::number(amount.toDouble(), 'f', 2);
        };
        QStringList carried;
        qint64 balance = 0; // debits less credits, in cents
        for (const Line &line : carriedLines()) {
            carried << QString::number(line.code) + u' ' + line.name + u' ' + cents(line.debit)
                           + u'|' + cents(line.credit);
            balance += Money::toCents(line.debit.toDouble()).value()
                       - Money::toCents(line.credit.toDouble()).value();
        }
        EXPECT_EQ(carried, (QStringList{
                               QStringLiteral("12001002 Northern Traders 29438.74|"),
                               QStringLiteral("50001001 Opening Inventory 27045.91|"),
                               QStringLiteral("21001002 Eastern Mills |46323.00"),
                               QStringLiteral("32001001 Accumulated Profit & Loss |10161.65"),
                           }));
        EXPECT_EQ(balance, 0);
        QSqlQuery valued = mDb.query(
            QStringLiteral("SELECT T.TranDate, T.CompanyID, S.Debit, S.Credit FROM Transactions "
                           "AS T JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
                           "WHERE T.TranNo = ? ORDER BY S.AccCode"),
            {closing});
        for (const bool debit : {true, false}) {
            ASSERT_TRUE(valued.next());
            EXPECT_EQ(valued.value(0).toString(), QStringLiteral("2026-06-30"));
            EXPECT_EQ(valued.value(1).toInt(), Company);
            EXPECT_EQ(Money::toCents(valued.value(debit ? 2 : 3).toDouble()),
                      Money::toCents(ClosingValue));
        }
    }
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

TEST_F(CarryForwardTest, ALossIsANegativeCreditAndAYearWithoutItsClosingStockIsRefused)
{
    // Nothing but the closing-stock document, of no stock: an opening inventory and a profit of
    // 0.00.
    QString error;
    ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error)) << error.toStdString();
    QList<Line> lines = carriedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].code, 50001001);
    EXPECT_DOUBLE_EQ(lines[0].debit.toDouble(), 0.0);
    EXPECT_EQ(lines[1].code, 32001001);
    EXPECT_TRUE(lines[1].debit.isNull());
    EXPECT_DOUBLE_EQ(lines[1].credit.toDouble(), 0.0);

    // Carried twice: everything is added again, nothing replaced.
    accountLine(document(41, Earlier), 50001002, 250.0, {});
    ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error));
    lines = carriedLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_DOUBLE_EQ(lines[3].credit.toDouble(), -250.0);

    // A year without its closing-stock document cannot carry its closing stock: refused, and
    // nothing is written.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("DELETE FROM Transactions WHERE FYID = ? AND TranType = 51"), {Earlier}));
    const QString before = snapshot();
    error.clear();
    EXPECT_FALSE(CarryForward::accounts(mDb, Earlier, mTarget, &error));
    EXPECT_EQ(error, QStringLiteral("The financial year has no closing-stock document, so the "
                                    "closing stock cannot be valued."));
    EXPECT_EQ(snapshot(), before);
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

// A batch is one whatever its letters, and is carried in those it first came in with that year:
// the year's opening stock's, else the first document's that brought it in, by date, then
// number, then line (a sale that took it out before, a later bill, one of the same day numbered
// after it, a later line of the same bill typed it otherwise; the documents written in another
// order than their dates and numbers). A batch typed one way keeps its letters.
TEST_F(CarryForwardTest, ABatchIsCarriedInTheLettersItFirstCameInWith)
{
    const auto stock = [this](qint64 tranNo, const char *item, int location, const char *batch,
                              double in, double out) {
        add(QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "LocationID", "BatchNo", "StockIn", "StockOut"},
            {tranNo, QString::fromLatin1(item), location, QString::fromLatin1(batch),
             in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant()});
    };
    const auto dated = [this](int kind, const char *date, qint64 docNo) {
        const qint64 tranNo =
            document(kind, Earlier, Company, true, false, QString::fromLatin1(date));
        EXPECT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?"),
                             {docNo, tranNo}));
        return tranNo;
    };
    stock(dated(31, "2025-07-10", 1), "101001", MainStore, "amx-a1", 0, 1);
    stock(dated(21, "2025-09-01", 4), "101001", MainStore, "Amx-A1", 5, 0);
    stock(dated(21, "2025-08-01", 3), "101001", MainStore, "amX-a1", 1, 0);
    const qint64 first = dated(21, "2025-08-01", 2);
    stock(first, "101001", SecondStore, "AMX-A1", 10, 0);
    stock(first, "101001", MainStore, "aMx-A1", 2, 0);

    const qint64 bill = dated(21, "2025-07-05", 1);
    stock(bill, "101002", MainStore, "ZX-9", 3, 0);
    const auto earlierOpening = OpeningAccounts::openingDocument(mDb, {Earlier, Company}, &mError);
    ASSERT_TRUE(earlierOpening) << mError.toStdString();
    stock(*earlierOpening, "101002", MainStore, "zx-9", 4, 0);
    stock(bill, "101002", SecondStore, "ke-1", 6, 0);
    stock(dated(31, "2025-07-06", 1), "101002", SecondStore, "ke-1", 0, 1);

    QString error;
    ASSERT_TRUE(CarryForward::stock(mDb, Earlier, mTarget, &error)) << error.toStdString();
    QSqlQuery query = mDb.query(QStringLiteral("SELECT ItemCode, LocationID, BatchNo, StockIn FROM "
                                               "StockFlow WHERE TranNo = ? ORDER BY FlowId"),
                                {mTarget.tranNo});
    QStringList rows;
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                            query.value(2).toString(), query.value(3).toString()}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("101001|1|AMX-A1|7"), QStringLiteral("101001|2|AMX-A1|10"),
                        QStringLiteral("101002|1|zx-9|7"), QStringLiteral("101002|2|ke-1|5")}));
}

// The stock carried is valued as the accounts carry values the closing stock: at the costs of the
// old year as its documents stand when the carry runs, whatever costs an earlier run left in the
// catalogue (a report over part of the year, before its last purchase at another rate; the costs
// of the year in use, as its windows leave them).
TEST_F(CarryForwardTest, TheStockCarriedIsValuedAtTheYearsCostsAsTheyStandAtTheCarry)
{
    costItems();
    if (HasFatalFailure())
        return;
    const auto stock = [this](qint64 tranNo, const char *item, int location, const char *batch,
                              double in, double out, double value) {
        add(QStringLiteral("StockFlow"),
            {"TranNo", "ItemCode", "LocationID", "BatchNo", "StockIn", "StockOut", "ItemValue"},
            {tranNo, QString::fromLatin1(item), location, QString::fromLatin1(batch), in, out,
             value});
    };
    const auto dated = [this](int kind, const char *date) {
        return document(kind, Earlier, Company, true, false, QString::fromLatin1(date));
    };
    const qint64 firstBill = dated(21, "2025-08-14");
    stock(firstBill, "101001", MainStore, "B1", 70, 0, 14865.90); // at 212.37
    stock(firstBill, "101001", SecondStore, "B2", 50, 0, 10618.50);
    stock(firstBill, "101002", MainStore, "", 60, 0, 2227.80);
    const qint64 firstSale = dated(31, "2025-09-03");
    stock(firstSale, "101001", MainStore, "B1", 0, 45, 0);
    stock(firstSale, "101002", MainStore, "", 0, 12, 0);
    const qint64 lastBill = dated(21, "2026-03-17");
    stock(lastBill, "101001", MainStore, "B3", 80.5, 0, 18610.80); // the average 44,095.20 / 200.5
    const qint64 lastSale = dated(31, "2026-05-26");
    stock(lastSale, "101001", MainStore, "B1", 0, 27, 0); // below zero: still carried
    stock(lastSale, "101001", SecondStore, "B2", 0, 37.25, 0);
    stock(lastSale, "101002", MainStore, "", 0, 20, 0);

    struct Case
    {
        const char *name;
        std::function<bool(QString *)> left; // what an earlier run left in the catalogue's costs
    };
    const Case cases[] = {
        {"a trial balance as on 30-09-2025, before the last purchase (212.37)",
         [this](QString *error) {
             return ClosingStock::revalue(mDb, {Earlier, Company}, QDate(2025, 7, 1),
                                          QDate(2025, 9, 30), error);
         }},
        {"the costs of the year in use, which has no receipts (0.00)",
         [this](QString *error) {
             return refreshAverageCosts(mDb, Year, Company, QDate(2026, 7, 1), QDate(2027, 6, 30),
                                        error);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            mDb.exec(QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ?"), {mTarget.tranNo}));
        ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"),
                             {mTarget.tranNo}));
        QString error;
        ASSERT_TRUE(c.left(&error)) << error.toStdString();
        const auto lines = CarryForward::stock(mDb, Earlier, mTarget, &error);
        ASSERT_TRUE(lines.has_value()) << error.toStdString();
        EXPECT_EQ(*lines, 4);

        QSqlQuery query = mDb.query(
            QStringLiteral("SELECT ItemCode, LocationID, BatchNo, StockIn, Rate, ItemValue, "
                           "TotalInclTax FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
            {mTarget.tranNo});
        QStringList rows;
        double stockValue = 0;
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < 7; ++i)
                row << query.value(i).toString();
            rows << row.join(u'|');
            stockValue += query.value(5).toDouble();
        }
        EXPECT_EQ(rows.join(u'\n').toStdString(),
                  "101001|1|B1|-2|219.9262|-439.8524|-439.8524\n"
                  "101001|1|B3|80.5|219.9262|17704.0579|17704.0579\n"
                  "101001|2|B2|12.75|219.9262|2804.0589|2804.0589\n"
                  "101002|1||28|37.13|1039.64|1039.64");

        // The accounts carried from the same year bring the same value: the lines' values are
        // stored to four places, so their total rounds to the inventory's cent.
        ASSERT_TRUE(CarryForward::accounts(mDb, Earlier, mTarget, &error)) << error.toStdString();
        qint64 inventoryCents = -1;
        for (const Line &line : carriedLines()) {
            if (line.code == SystemAccount::OpeningInventory)
                inventoryCents = Money::toCents(line.debit.toDouble()).value();
        }
        EXPECT_EQ(inventoryCents, Money::toCents(21107.90));
        EXPECT_EQ(Money::toCents(stockValue), inventoryCents);
    }
}

} // namespace

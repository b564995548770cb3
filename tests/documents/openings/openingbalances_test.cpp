/*
 * Checks how the opening-balance document of a year and company is stored: its account lines, the
 * open invoices and bills behind a party's line, and its opening stock. Tests start from the
 * number that opening() returns, save through the module under test, then read the tables back
 * with SQL, because the return value alone would not show stray or lost rows. Lines carry their
 * row key between saves: a null key asks for a new row, a known key for an update in place. Some
 * results are also read through CountingRules, so that what is stored here is seen to count as
 * pending items and stock on hand.
 */
#include "openingsdata.h"

#include "documents/common/tradinglines.h"
#include "documents/openings/openingaccounts.h"
#include "documents/openings/openingitems.h"
#include "documents/openings/openingstock.h"
#include "domain/countingrules.h"

#include <gtest/gtest.h>

using namespace meridex;

namespace {

class OpeningBalancesTest : public OpeningsData
{
protected:
    // The key comes last here, although it is the first member of the aggregate, so that most
    // calls can leave it out. line({}, {}) is a row with no account, while line(Customer, {}) has
    // an account but no amounts; the two are treated differently on saving.
    OpeningAccounts::Line line(const QVariant &code, const QVariant &debit,
                               const QVariant &credit = {}, const QVariant &serial = {})
    {
        return {serial, code, QStringLiteral("name"), debit, credit};
    }

    // Makes the next insert into table fail, as a full disk or a locked file would.
    void failInserts(const QString &table)
    {
        // ABORT undoes the refused statement but leaves an open transaction and its earlier
        // changes standing, so an unchanged file afterwards shows that the code under test rolled
        // back itself. Updates and deletes still go through. The trigger's name is fixed, so a
        // second call on the same database would fail.
        ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN "
                                            "SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(table),
                             {}, &mError))
            << mError.toStdString();
    }
};

TEST_F(OpeningBalancesTest, OpeningDocumentIsTheLowestNumberOfTheYearAndCompany)
{
    const qint64 starter = opening();
    ASSERT_GT(starter, 0);
    EXPECT_EQ(
        scalarInt(QStringLiteral("SELECT CompanyID FROM Transactions WHERE TranNo = ?"), {starter}),
        1);
    // The fallback of -1 matches no document, so a failed lookup cannot pass for a found one.
    EXPECT_EQ(OpeningAccounts::openingDocument(mDb, {Year, 2}).value_or(-1),
              scalarInt(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND "
                                       "CompanyID = 2 AND FYID = 1")));
    // A year without an opening document is no failure: the result holds 0, whereas an error would
    // show here as -1.
    EXPECT_EQ(OpeningAccounts::openingDocument(mDb, {99, Company}).value_or(-1), 0);
}

TEST_F(OpeningBalancesTest, SaveKeepsAccountLinesNarratedAndNeverChecksTheBalance)
{
    const qint64 tranNo = opening();
    QString error;
    // Debits 1,000 and credits 850: opening balances are typed over many sittings.
    ASSERT_TRUE(
        OpeningAccounts::save(mDb, tranNo,
                              {line(10001001, 1000.0), line({}, {}), line(Supplier, {}, 850.0),
                               line(Customer, {}), line(Customer, 5.0)},
                              &error))
        << error.toStdString();
    // Five lines went in and four are stored: the one without an account code is dropped.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND "
                                   "\"Desc\" = 'Balance Brought Forward'"),
                    {tranNo}),
              4);
    // An account chosen without an amount is kept with both sides null, not 0. The customer's
    // other line, with its debit of 5, does not match, hence a count of 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND "
                                   "AccCode = ? AND Debit IS NULL AND Credit IS NULL"),
                    {tranNo, Customer}),
              1);
    // 1,000 + 5 - 850 = 155. TOTAL counts null amounts as 0, so the line without amounts does not
    // disturb the sum.
    EXPECT_DOUBLE_EQ(mDb.scalar(QStringLiteral("SELECT TOTAL(Debit) - TOTAL(Credit) FROM "
                                               "SubTransactions WHERE TranNo = ?"),
                                {tranNo})
                         .toDouble(),
                     155.0);

    // Saved again: kept lines keep their keys, a line taken out of the grid goes.
    const qint64 cash =
        scalarInt(QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ? "
                                 "AND AccCode = 10001001"),
                  {tranNo});
    // The list passed is the whole document: the three stored lines whose keys it does not name
    // are deleted, and the cash line is updated through its key.
    ASSERT_TRUE(OpeningAccounts::save(mDb, tranNo, {line(10001001, 1200.0, {}, cash)}, &error))
        << error.toStdString();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {tranNo}),
        1);
    // Looking the row up by its old key shows that it was updated, not deleted and inserted anew
    // with another key.
    EXPECT_EQ(count(QStringLiteral("SELECT Debit FROM SubTransactions WHERE Serial = ?"), {cash}),
              1200);
}

TEST_F(OpeningBalancesTest, DeleteSparesTheHeaderAndTheStockLines)
{
    const qint64 tranNo = opening();
    accountLine(tranNo, Customer, 500.0, {});
    // Open items and stock share the document's number with the account lines, so the delete has
    // to choose by table and not merely by TranNo.
    add(QStringLiteral("AgingDr"), {"TranNo", "DocNo", "PartyCode", "TrAmount"},
        {tranNo, 7, Customer, 500.0});
    add(QStringLiteral("AgingCr"), {"TranNo", "DocNo", "PartyCode", "TrAmount"},
        {tranNo, 1, Supplier, 80.0});
    add(QStringLiteral("StockFlow"), {"TranNo", "ItemCode", "StockIn", "LocationID"},
        {tranNo, QStringLiteral("101001"), 4.0, MainStore});

    QString error;
    ASSERT_TRUE(OpeningAccounts::remove(mDb, tranNo, &error)) << error.toStdString();
    for (const char *table : {"SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?")
                            .arg(QLatin1String(table)),
                        {tranNo}),
                  0)
            << table;
    // The stock lines belong to the same document but are saved and deleted separately, by
    // location, through OpeningStock.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              1);
    // The header must outlive its lines, since the stock lines left behind still refer to its
    // number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo}),
              1);
}

TEST_F(OpeningBalancesTest, AFailingWriteLeavesTheFileUnchanged)
{
    const qint64 tranNo = opening();
    accountLine(tranNo, Customer, 500.0, {});
    // The highest key is that of the customer's line just added.
    const qint64 serial = scalarInt(QStringLiteral("SELECT MAX(Serial) FROM SubTransactions"));
    // The trigger comes after the line above is in place, as it would refuse that insert too, and
    // before the snapshot, so that both snapshots are taken with it present.
    failInserts(QStringLiteral("SubTransactions"));
    const QString before = snapshot();
    QString error;
    // The first line has a key and can be updated to 900; the second has none and needs an insert,
    // which is refused. The update must be undone along with it, or half of the save would remain.
    EXPECT_FALSE(OpeningAccounts::save(
        mDb, tranNo, {line(Customer, 900.0, {}, serial), line(10001001, 5.0)}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    // With a null key the customer's account line has to be inserted and is refused, so the
    // invoice must not stay in AgingDr without it.
    EXPECT_FALSE(OpeningItems::save(mDb, OpeningItems::Side::Receivables,
                                    {tranNo, Customer, QStringLiteral("Northern Traders"), {}},
                                    {{1, QStringLiteral("2026-05-01"), 10.0, 10.0}},
                                    {Year, Company}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(OpeningBalancesTest, OpenInvoicesAreStoredWithTheCustomersLineAndArePendingInReceipts)
{
    const qint64 tranNo = opening();
    // The customer's line was typed with a credit: the invoices' total replaces it on the debit.
    accountLine(tranNo, Customer, {}, 40.0);
    const qint64 serial = scalarInt(QStringLiteral("SELECT MAX(Serial) FROM SubTransactions"));
    QString error;
    const auto saved =
        OpeningItems::save(mDb, OpeningItems::Side::Receivables,
                           {tranNo, Customer, QStringLiteral("Northern Traders"), serial},
                           {{1001, QStringLiteral("2026-05-10"), 10000.0, 8547.0},
                            {1002, QStringLiteral("2026-06-02"), 2500.5, {}},
                            {1003, {}, 75.0, 75.0}, // no date: not stored
                            {}},
                           {Year, Company}, &error);
    ASSERT_TRUE(saved.has_value()) << error.toStdString();
    EXPECT_EQ(saved->lineSerial, serial);
    // 10,000 + 2,500.50. The undated invoice of 75 is left out of the total as well as the table,
    // so the account line always agrees with the stored items.
    EXPECT_DOUBLE_EQ(saved->total, 12500.5);
    EXPECT_EQ(OpeningItems::totalText(saved->total), QStringLiteral("12500.50"));

    // The number and date are each stored twice, and the payments start at 0 instead of null. The
    // count of 2 also shows that neither the undated nor the empty row was written.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ? AND TranType = 11 "
                             "AND DocNo2 = DocNo AND TranDate2 = TranDate AND PartyCode = ? "
                             "AND TotPayment = 0 AND Payment = 0 AND FYID = ? AND CompanyID = ?"),
              {tranNo, Customer, Year, Company}),
        2);
    // Invoice 1002 was given no amount excluding tax; the column reads as 0 and does not take over
    // the 2,500.50.
    EXPECT_EQ(count(QStringLiteral("SELECT TrAmountExTax FROM AgingDr WHERE DocNo = 1002")), 0);
    QSqlQuery party = mDb.query(
        QStringLiteral("SELECT Debit, Credit, \"Desc\" FROM SubTransactions WHERE Serial = ?"),
        {serial});
    ASSERT_TRUE(party.next());
    EXPECT_DOUBLE_EQ(party.value(0).toDouble(), 12500.5);
    // The credit of 40 typed earlier is cleared to null; left in place, it would reduce the
    // customer's balance below the invoices' total.
    EXPECT_TRUE(party.value(1).isNull());
    EXPECT_EQ(party.value(2).toString(), QStringLiteral("Balance Brought Forward"));

    // What a receipt lists as the customer's pending invoices.
    const auto pending =
        CountingRules::openItems(mDb, {Year, Company}, CountingRules::Side::Receivables, Customer);
    ASSERT_TRUE(pending.has_value());
    ASSERT_EQ(pending->size(), 2);
    EXPECT_EQ(pending->at(0).docNo, 1001);
    // The balance due is the amount with tax, 10,000, not the 8,547 without it.
    EXPECT_DOUBLE_EQ(pending->at(0).balance, 10000.0);
    EXPECT_DOUBLE_EQ(pending->at(1).balance, 2500.5);
}

TEST_F(OpeningBalancesTest, SavingAgainReplacesOnlyThatPartysOpenItems)
{
    const qint64 tranNo = opening();
    const qint64 other = 12001003;
    // Another party's invoice in the same document: a save that cleared the open items by TranNo
    // alone would take it away.
    add(QStringLiteral("AgingDr"),
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount"},
        {tranNo, 5, QStringLiteral("2026-01-01"), other, 11, 300.0});
    // The null key means that the party has no account line yet; the first save inserts one and
    // hands back its key in lineSerial.
    const OpeningItems::Party party{tranNo, Customer, QStringLiteral("Northern Traders"), {}};
    auto first =
        OpeningItems::save(mDb, OpeningItems::Side::Receivables, party,
                           {{1, QStringLiteral("2026-05-01"), 100.0, 100.0}}, {Year, Company});
    ASSERT_TRUE(first.has_value());
    // The line was stored by the dialog: the next save updates it instead of adding another.
    auto second = OpeningItems::save(
        mDb, OpeningItems::Side::Receivables,
        {tranNo, Customer, QStringLiteral("Northern Traders"), first->lineSerial}, {},
        {Year, Company});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->lineSerial, first->lineSerial);
    // An empty list is a valid save: it removes the party's items and brings the total to 0.
    EXPECT_EQ(OpeningItems::totalText(second->total), QStringLiteral("0.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE PartyCode = ?"), {Customer}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE PartyCode = ?"), {other}),
              1);
    // The account line stays with a debit of 0 instead of being deleted, and the count of 1 shows
    // that the second save added no other.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND "
                                   "AccCode = ? AND Debit = 0"),
                    {tranNo, Customer}),
              1);
}

TEST_F(OpeningBalancesTest, OpenBillsAreNumberedOneAndTotalOnTheCredit)
{
    const qint64 tranNo = opening();
    accountLine(tranNo, Supplier, 9.0, {});
    const qint64 serial = scalarInt(QStringLiteral("SELECT MAX(Serial) FROM SubTransactions"));
    const auto saved = OpeningItems::save(
        mDb, OpeningItems::Side::Payables,
        {tranNo, Supplier, QStringLiteral("Eastern Mills"), serial},
        {{QStringLiteral("EM/77"), QStringLiteral("2026-04-30"), -123.45, {}}}, {Year, Company});
    ASSERT_TRUE(saved.has_value());
    // A negative total is shown in brackets with a leading space, without a minus sign.
    EXPECT_EQ(OpeningItems::totalText(saved->total), QStringLiteral(" (123.45)"));
    // The supplier's own number is text and goes to VendorInvNo; DocNo and DocNo2 are set to 1 for
    // a bill.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ? AND DocNo = 1 AND "
                             "DocNo2 = 1 AND VendorInvNo = 'EM/77' AND TranType = 11"),
              {tranNo}),
        1);
    // A negative total stays on the credit side as -123.45 and is not turned into a debit; the
    // debit of 9 typed before is cleared.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE Serial = ? AND "
                                   "Debit IS NULL AND Credit = -123.45"),
                    {serial}),
              1);
}

TEST_F(OpeningBalancesTest, OpenItemCellsTakeWhatTheirColumnAllows)
{
    using OpeningItems::Side;
    struct Case
    {
        Side side;
        int column;
        const char *text;
        bool taken;
    };
    // An invoice number must be a whole number of at most 99,999,999, while a bill number is free
    // text and may be empty. Amounts have the same upper limit but may be negative. Dates are
    // typed day first and must exist, so 31-02-2026 is refused.
    const Case cases[] = {
        {Side::Receivables, OpeningItems::NumberColumn, "1001", true},
        {Side::Receivables, OpeningItems::NumberColumn, "99999999", true},
        {Side::Receivables, OpeningItems::NumberColumn, "100000000", false},
        {Side::Receivables, OpeningItems::NumberColumn, "12.5", false},
        {Side::Receivables, OpeningItems::NumberColumn, "A-12", false},
        {Side::Receivables, OpeningItems::NumberColumn, "", false},
        {Side::Payables, OpeningItems::NumberColumn, "A-12", true},
        {Side::Payables, OpeningItems::NumberColumn, "", true},
        {Side::Receivables, OpeningItems::DateColumn, "15-05-2026", true},
        {Side::Receivables, OpeningItems::DateColumn, "31-02-2026", false},
        {Side::Receivables, OpeningItems::AmountColumn, "-50", true},
        {Side::Receivables, OpeningItems::AmountColumn, "99999999", true},
        {Side::Receivables, OpeningItems::AmountExTaxColumn, "100000000", false},
        {Side::Receivables, OpeningItems::AmountExTaxColumn, "", false},
    };
    for (const Case &c : cases) {
        QVariant value;
        EXPECT_EQ(OpeningItems::accept(c.side, c.column, QString::fromLatin1(c.text), &value),
                  c.taken)
            << c.column << " '" << c.text << "'";
    }
    // Starts with a value so that the check below can tell a cell that was cleared to null from
    // one left untouched.
    QVariant bill = QStringLiteral("EM/1");
    ASSERT_TRUE(OpeningItems::accept(Side::Payables, OpeningItems::NumberColumn, QString(), &bill));
    EXPECT_TRUE(bill.isNull());
    // Emptying a bill's number is allowed in the cell, but the row is then not kept, even with a
    // date and an amount.
    EXPECT_FALSE((OpeningItems::Row{bill, QStringLiteral("2026-05-01"), 5.0, {}}.kept()));
    // A bill number may have up to 250 characters; 251 are refused, not cut short.
    ASSERT_TRUE(OpeningItems::accept(Side::Payables, OpeningItems::NumberColumn, QString(250, u'x'),
                                     &bill));
    EXPECT_FALSE(OpeningItems::accept(Side::Payables, OpeningItems::NumberColumn,
                                      QString(251, u'x'), &bill));

    // The cells are filled in the order number, date, amount. An empty row gives one message for
    // each earlier cell still to be filled: two for the amount, one for the date and none for the
    // number.
    EXPECT_EQ(OpeningItems::editRefusals(OpeningItems::AmountColumn, {}),
              (QStringList{
                  QStringLiteral("Select invoice no. before entering invoice balance amount."),
                  QStringLiteral("Select invoice date before entering invoice balance amount.")}));
    EXPECT_EQ(OpeningItems::editRefusals(OpeningItems::DateColumn, {}),
              QStringList{QStringLiteral("Select invoice no. before entering invoice date.")});
    EXPECT_TRUE(OpeningItems::editRefusals(OpeningItems::NumberColumn, {}).isEmpty());
}

TEST_F(OpeningBalancesTest, OpeningStockIsKeptPerLocationAndCountsAtOnce)
{
    const qint64 tranNo = opening();
    // A null flowId makes a new stock row. The value is the quantity times 5, without the bonus.
    auto stockLine = [](const char *code, double quantity, double bonus,
                        const QVariant &flowId = {}) {
        TradingLine line;
        line.flowId = flowId;
        line.itemCode = QString::fromLatin1(code);
        line.itemName = QStringLiteral("item");
        line.batchNo = QStringLiteral("B1");
        line.amounts.quantity = quantity;
        line.amounts.bonus = bonus;
        line.amounts.itemValue = quantity * 5;
        return line;
    };
    QString error;
    ASSERT_TRUE(OpeningStock::save(
        mDb, tranNo, MainStore,
        {stockLine("101001", 10, 2), TradingLine{}, stockLine("101002", 4, 0)}, &error))
        << error.toStdString();
    ASSERT_TRUE(OpeningStock::save(mDb, tranNo, SecondStore, {stockLine("101001", 3, 0)}, &error))
        << error.toStdString();
    // The stock taken in is quantity plus bonus, 10 + 2 = 12. The empty line between the two items
    // is skipped without using up a serial, so they are numbered 1 and 2.
    EXPECT_EQ(
        scalarText(QStringLiteral("SELECT GROUP_CONCAT(Serial || ':' || StockIn) FROM "
                                  "(SELECT * FROM StockFlow WHERE TranNo = ? AND LocationID = ? "
                                  "ORDER BY Serial)"),
                   {tranNo, MainStore}),
        QStringLiteral("1:12.0,2:4.0"));
    const CountingRules::Scope scope{Year, Company};
    // 12 in the main store and 3 in the second: stock on hand adds up the locations, with no
    // further step after saving.
    EXPECT_DOUBLE_EQ(CountingRules::stockOnHand(mDb, scope, QStringLiteral("101001")).value_or(-1),
                     15.0);

    // Saving the main store again with one line leaves the second store alone.
    const QVariant flowId =
        mDb.scalar(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? AND "
                                  "LocationID = ? AND Serial = 2"),
                   {tranNo, MainStore});
    ASSERT_TRUE(
        OpeningStock::save(mDb, tranNo, MainStore, {stockLine("101002", 6, 0, flowId)}, &error));
    // The line was second and is now the sole one of its store, yet it keeps its row key. The row
    // of 101001 in that store is gone, as it was not in the list.
    EXPECT_EQ(mDb.scalar(QStringLiteral(
                             "SELECT FlowId FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
                         {tranNo, MainStore}),
              flowId);
    EXPECT_DOUBLE_EQ(CountingRules::stockOnHand(mDb, scope, QStringLiteral("101001")).value_or(-1),
                     3.0);

    // Delete takes only the location's lines.
    ASSERT_TRUE(OpeningStock::remove(mDb, tranNo, MainStore, &error));
    // The row left is the second store's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {tranNo}),
              1);
}

TEST_F(OpeningBalancesTest, ImportItemsOffersEveryItemOutsideTheServices)
{
    const auto lines = OpeningStock::catalogueLines(mDb);
    ASSERT_TRUE(lines.has_value());
    // Two lines from a catalogue of three items: the service is not offered, though itemCount
    // below includes it.
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0).value(QStringLiteral("ItemCode")).toString(), QStringLiteral("101001"));
    EXPECT_DOUBLE_EQ(lines->at(0).value(QStringLiteral("Rate")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(lines->at(0).value(QStringLiteral("Tax1Rate")).toDouble(), 0.0);
    EXPECT_EQ(lines->at(1).value(QStringLiteral("ItemCode")).toString(), QStringLiteral("101002"));
    EXPECT_EQ(OpeningStock::itemCount(mDb).value_or(-1), 3);
    EXPECT_TRUE(OpeningStock::locationExists(mDb, SecondStore).value_or(false));
    // The fallback is the opposite of the expected answer here and in the line above, so a failed
    // lookup fails the test in both cases.
    EXPECT_FALSE(OpeningStock::locationExists(mDb, 9).value_or(true));
}

// An item whose stored purchase price no Rate cell takes is offered with its rate left at 0, and
// the operator is to be told which item's price to change.
TEST_F(OpeningBalancesTest, ImportItemsLeavesOutAPriceNoRateCellTakes)
{
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 1e14 WHERE ItemCode = '101002'"), {},
        &mError))
        << mError.toStdString();
    // Collects a message for each price that could not be taken. These are separate from the error
    // text, because the call itself still succeeds.
    QStringList refusals;
    const auto lines = OpeningStock::catalogueLines(mDb, &mError, &refusals);
    ASSERT_TRUE(lines.has_value()) << mError.toStdString();
    // The item is still offered; it is only its rate that is left at 0, and the other item keeps
    // its own rate of 12.50.
    ASSERT_EQ(lines->size(), 2);
    EXPECT_DOUBLE_EQ(lines->at(0).value(QStringLiteral("Rate")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(lines->at(1).value(QStringLiteral("Rate")).toDouble(), 0.0);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("The Purchase Price of item 101002 (")))
        << refusals[0].toStdString();
    // The message writes 1e14 out in full with separators, so the operator can recognise the
    // stored price.
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("is 100,000,000,000,000.00, more than")));
}

} // namespace

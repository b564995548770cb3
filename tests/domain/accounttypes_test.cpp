/*
 * Checks that the named account, main type and document kind codes agree with the rows of a fresh
 * data file. A table pairs system accounts with the main type they belong under; the first test
 * walks the named accounts, finds each pair and compares it with the stored chart and with the
 * type worked out from the code. The second test compares the main types as whole sets, and the
 * third checks how codes are written into SQL text. The tests only read the fixture's database, so
 * they do not depend on one another.
 */
#include "datafilefixture.h"
#include "base/accounttypes.h"
#include "base/documentkinds.h"

#include <QSet>
#include <QSqlQuery>

using namespace meridex;

namespace {

using NamedCodesTest = DataFileFixture;

// The main type each system account must stand under in a fresh data file.
struct Placed
{
    int account;
    int mainType;
};

// Rows are found by account, so their order is free. A new entry in SystemAccount::All needs a row
// here, or the size check below stops the test.
constexpr Placed Placements[] = {
    {SystemAccount::CashInHand, AccountType::Cash},
    {SystemAccount::WalkInCustomer, AccountType::Customers},
    {SystemAccount::ClosingInventory, AccountType::StockInTrade},
    {SystemAccount::AdvanceIncomeTax, AccountType::AdvanceTax},
    {SystemAccount::CashVendor, AccountType::Suppliers},
    {SystemAccount::IncomeTaxDeducted, AccountType::DutiesAndTaxes},
    {SystemAccount::SalesTaxPayable, AccountType::DutiesAndTaxes},
    {SystemAccount::ExciseDutyPayable, AccountType::DutiesAndTaxes},
    {SystemAccount::FloodTaxPayable, AccountType::DutiesAndTaxes},
    {SystemAccount::AccumulatedProfitLoss, AccountType::CapitalAndProfitLoss},
    {SystemAccount::Sales, AccountType::Income},
    {SystemAccount::SalesReturns, AccountType::Income},
    {SystemAccount::DiscountEarned, AccountType::Income},
    {SystemAccount::OpeningInventory, AccountType::PurchasesAndExpenses},
    {SystemAccount::Purchases, AccountType::PurchasesAndExpenses},
    {SystemAccount::PurchaseReturns, AccountType::PurchasesAndExpenses},
    {SystemAccount::CarriageInwards, AccountType::PurchasesAndExpenses},
    {SystemAccount::InventoryAdjusted, AccountType::PurchasesAndExpenses},
    {SystemAccount::ClosingInventoryCredit, AccountType::PurchasesAndExpenses},
    {SystemAccount::FinishedGoodsProduced, AccountType::PurchasesAndExpenses},
    {SystemAccount::GoodsManufactured, AccountType::PurchasesAndExpenses},
    {SystemAccount::LabourWages, AccountType::PurchasesAndExpenses},
    {SystemAccount::FactoryOverhead, AccountType::PurchasesAndExpenses},
    {SystemAccount::CarriageOutwards, AccountType::SellingExpenses},
    {SystemAccount::DiscountGiven, AccountType::SellingExpenses},
};

TEST_F(NamedCodesTest, EveryNamedSystemAccountIsStoredUnderItsNamedMainType)
{
    // With the lookup below finding every account, equal sizes also mean that no row here is left
    // over, as long as All names no account twice.
    ASSERT_EQ(std::size(Placements), std::size(SystemAccount::All));
    for (const int account : SystemAccount::All) {
        const auto placed = std::find_if(std::begin(Placements), std::end(Placements),
                                         [&](const Placed &p) { return p.account == account; });
        // This must stop the test, because placed is dereferenced further down and the end
        // iterator may not be.
        ASSERT_NE(placed, std::end(Placements)) << account;
        // The main type is reachable by two routes, the account's own Level1ID and its Level2
        // parent's TypeID, and both are compared. The inner joins drop an account whose parent row
        // is absent, so a broken link shows up as a missing account.
        QSqlQuery row =
            mDb.query(QStringLiteral("SELECT A.Level1ID, S.TypeID, M.TypeID FROM AccLevel3 A "
                                     "JOIN AccLevel2 S ON S.Level2ID = A.Level2ID "
                                     "JOIN AccLevel1 M ON M.TypeID = A.Level1ID "
                                     "WHERE A.AccCode = ?"),
                      {account});
        ASSERT_TRUE(row.next()) << "system account " << account
                                << " is missing from the starter chart";
        EXPECT_EQ(row.value(0).toInt(), placed->mainType) << account;
        EXPECT_EQ(row.value(1).toInt(), placed->mainType) << account;
        // ofAccount gets only the code, so it must reach the stored type without reading the row.
        EXPECT_EQ(AccountType::ofAccount(account), placed->mainType) << account;
    }
}

TEST_F(NamedCodesTest, TheNamedMainTypesAreExactlyTheStarterMainTypes)
{
    QSet<int> stored;
    QSqlQuery types = mDb.query(QStringLiteral("SELECT TypeID FROM AccLevel1"));
    while (types.next())
        stored.insert(types.value(0).toInt());
    const QSet<int> named(std::begin(AccountType::Fixed), std::end(AccountType::Fixed));
    // Set equality fails both for a stored type without a name and for a named type that is not
    // stored.
    EXPECT_EQ(stored, named);
    // The party editors' types are among them under the names they use.
    for (const int partyType : {AccountType::Bank, AccountType::Customers, AccountType::Suppliers})
        EXPECT_TRUE(named.contains(partyType)) << partyType;
}

TEST_F(NamedCodesTest, NamedCodesArePlacedIntoSqlAsTheStoredDigits)
{
    EXPECT_EQ(codeText(SystemAccount::WalkInCustomer), QStringLiteral("12001001"));
    EXPECT_EQ(codeList({DocKind::OpeningBalance, DocKind::SalesTaxInvoice, DocKind::SaleInvoice}),
              QStringLiteral("11, 31, 32"));
    // A placed list selects what the same list bound one by one selects.
    const QString placed = QStringLiteral("SELECT COUNT(*) FROM TranType WHERE TranType IN (%1)")
                               .arg(codeList({DocKind::OpeningBalance, DocKind::ClosingStock}));
    // With one row per kind, 2 means that both codes in the list were read as separate numbers.
    EXPECT_EQ(scalarInt(placed), 2);
}

} // namespace

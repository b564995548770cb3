#pragma once

// The chart of accounts' main types (AccLevel1.TypeID, AccLevel3.Level1ID) and the system
// accounts the documents post to (AccLevel3.AccCode), named once. The starter rows write these
// rows; code and SQL use the names (bound, or placed through codeText), never the digits.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace meridex {

namespace AccountType {

inline constexpr int Cash = 100;
inline constexpr int Bank = 110;
inline constexpr int Customers = 120;
inline constexpr int StockInTrade = 130;
inline constexpr int AdvanceTax = 140;
inline constexpr int Suppliers = 210;
inline constexpr int DutiesAndTaxes = 220;
inline constexpr int CapitalAndProfitLoss = 320;
inline constexpr int Income = 400;
inline constexpr int PurchasesAndExpenses = 500;
inline constexpr int SellingExpenses = 600;

// The main types a data file starts with; none of them can be deleted.
inline constexpr int Fixed[] = {Cash,           Bank,
                                Customers,      StockInTrade,
                                AdvanceTax,     Suppliers,
                                DutiesAndTaxes, CapitalAndProfitLoss,
                                Income,         PurchasesAndExpenses,
                                SellingExpenses};

// The main type of an account code (3 + 2 + 3 digits) and of a sub type code (3 + 2).
inline constexpr int ofAccount(int accountCode)
{
    return accountCode / 100000;
}
inline constexpr int ofSubType(int subTypeCode)
{
    return subTypeCode / 100;
}
// The sub type (main type and 2 digits) of an account code.
inline constexpr int subTypeOf(int accountCode)
{
    return accountCode / 1000;
}

} // namespace AccountType

namespace SystemAccount {

inline constexpr int CashInHand = 10001001;
inline constexpr int WalkInCustomer = 12001001;
inline constexpr int ClosingInventory = 13001001;
inline constexpr int AdvanceIncomeTax = 14001001;
inline constexpr int CashVendor = 21001001;
inline constexpr int IncomeTaxDeducted = 22001001;
inline constexpr int SalesTaxPayable = 22001002;
inline constexpr int ExciseDutyPayable = 22001003;
inline constexpr int FloodTaxPayable = 22001004;
inline constexpr int AccumulatedProfitLoss = 32001001;
inline constexpr int Sales = 40001001;
inline constexpr int SalesReturns = 40001002;
inline constexpr int DiscountEarned = 40001003;
inline constexpr int OpeningInventory = 50001001;
inline constexpr int Purchases = 50001002;
inline constexpr int PurchaseReturns = 50001003;
inline constexpr int CarriageInwards = 50001004;
inline constexpr int InventoryAdjusted = 50001005;
inline constexpr int ClosingInventoryCredit = 50001006;
inline constexpr int FinishedGoodsProduced = 50001007;
inline constexpr int GoodsManufactured = 50001008;
inline constexpr int LabourWages = 50002001;
inline constexpr int FactoryOverhead = 50003001;
inline constexpr int CarriageOutwards = 60001001;
inline constexpr int DiscountGiven = 60001002;

// Every system account; the starter rows hold each of them.
inline constexpr int All[] = {CashInHand,
                              WalkInCustomer,
                              ClosingInventory,
                              AdvanceIncomeTax,
                              CashVendor,
                              IncomeTaxDeducted,
                              SalesTaxPayable,
                              ExciseDutyPayable,
                              FloodTaxPayable,
                              AccumulatedProfitLoss,
                              Sales,
                              SalesReturns,
                              DiscountEarned,
                              OpeningInventory,
                              Purchases,
                              PurchaseReturns,
                              CarriageInwards,
                              InventoryAdjusted,
                              ClosingInventoryCredit,
                              FinishedGoodsProduced,
                              GoodsManufactured,
                              LabourWages,
                              FactoryOverhead,
                              CarriageOutwards,
                              DiscountGiven};

} // namespace SystemAccount

// The stored text of a main type, account or document kind code, for a comparison with a text
// cell or for placing the named code into a SQL text.
inline QString codeText(int code)
{
    return QString::number(code);
}

// "11, 21, 22": named codes placed into a SQL list, e.g. "TranType IN (" + codeList(...) + ")",
// or codeList(DocKind::CostedReceipts) for a named list.
inline QString codeList(std::span<const int> codes)
{
    QStringList texts;
    for (const int code : codes)
        texts << codeText(code);
    return texts.join(QStringLiteral(", "));
}

inline QString codeList(std::initializer_list<int> codes)
{
    return codeList(std::span<const int>(codes.begin(), codes.size()));
}

} // namespace meridex

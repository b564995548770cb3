/*
 * Fixes an integer for each access right as a compile-time constant, then pairs every constant
 * with its display name in the table All. Checks are made with the constants, while All supplies
 * the rows a new data file is seeded with, so the two sides agree on a number only through these
 * definitions. The numbers have gaps and serve as keys, not positions. Each constant has exactly
 * one row in All, in ascending order; the compiler checks neither that pairing nor that two
 * constants differ, so a new right needs an unused number and a row of its own.
 */
#pragma once

// Every right number the system checks, under the name the rights table shows for it ("You do
// not have access to " + the name). Parent::isAllowed() and Parent::checkRight() take these.

namespace meridex::Rights {

// These numbers end up in the rights table of a data file, so changing one here leaves files
// already created with rows under the old number. Give a new right a free number instead of
// shifting its neighbours.
inline constexpr int WelcomeScreen = 2;
inline constexpr int ChartOfAccounts = 12;
inline constexpr int AccountsOpeningBalances = 14;
inline constexpr int ChartOfInventory = 22;
inline constexpr int InventoryOpeningBalances = 24;
inline constexpr int InventoryBrands = 25;
inline constexpr int InventoryLocations = 26;
inline constexpr int ItemsPriceSettings = 28;
inline constexpr int ItemsSalesTaxRates = 30;
inline constexpr int ItemsReorderLevels = 32;
inline constexpr int ItemsCostValuationMethod = 34;
inline constexpr int VoucherPostingPreferences = 36;
inline constexpr int InventoryMovementSettings = 38;
inline constexpr int CustomerRegions = 41;
inline constexpr int BusinessSectors = 42;
inline constexpr int Employees = 43;
// From here on most documents have a Browse constant two higher: 48 and 50, 52 and 54. Nothing
// enforces that distance and some pairs below break it, so name the Browse constant instead of
// adding 2.
inline constexpr int PurchaseRequisitions = 48;
inline constexpr int BrowsePurchaseRequisitions = 50;
inline constexpr int PurchaseOrders = 52;
inline constexpr int BrowsePurchaseOrders = 54;
// The tax and non-tax variants interleave: 56 pairs with 58, and 57 with 59. The number after 56
// is therefore the other variant, not the Browse right.
inline constexpr int PurchasesTax = 56;
inline constexpr int PurchasesNonTax = 57;
inline constexpr int BrowsePurchasesTax = 58;
inline constexpr int BrowsePurchasesNonTax = 59;
inline constexpr int PurchaseReturnsDebitNotes = 60;
inline constexpr int BrowsePurchaseReturnsDebitNotes = 62;
inline constexpr int BankPayments = 64;
inline constexpr int BrowseBankPayments = 66;
inline constexpr int CashPayments = 68;
inline constexpr int BrowseCashPayments = 70;
// Here the Browse number comes first, 74 against 80 for CustomerFollowUp. All keeps number order,
// so its row also stands before the CustomerFollowUp row.
inline constexpr int BrowseCustomerFollowUp = 74;
inline constexpr int CustomerFollowUp = 80;
inline constexpr int SearchCustomerFollowUp = 81;
inline constexpr int Quotations = 82;
inline constexpr int BrowseQuotations = 84;
inline constexpr int SaleOrders = 86;
inline constexpr int BrowseSaleOrders = 88;
inline constexpr int DeliveryChallans = 90;
inline constexpr int BrowseDeliveryChallans = 92;
// Interleaved like the purchases: 94 pairs with 96, and 95 with 97.
inline constexpr int SalesTaxInvoices = 94;
inline constexpr int SaleInvoicesNonTax = 95;
inline constexpr int BrowseSalesTaxInvoices = 96;
inline constexpr int BrowseSaleInvoicesNonTax = 97;
inline constexpr int SaleReturnsCreditNotes = 98;
inline constexpr int BrowseSaleReturnsCreditNotes = 100;
inline constexpr int BankReceipts = 102;
inline constexpr int BrowseBankReceipts = 104;
inline constexpr int CashReceipts = 106;
inline constexpr int BrowseCashReceipts = 108;
inline constexpr int GeneralJournalVouchers = 122;
inline constexpr int BrowseGeneralJournalVouchers = 124;
inline constexpr int InventoryTransfers = 126;
inline constexpr int BrowseInventoryTransfers = 128;
inline constexpr int BillOfMaterials = 129;
// The Browse right is only one higher here, 131. Adding 2 to 130 would give 132, which is the
// right for production.
inline constexpr int MaterialIssueNotes = 130;
inline constexpr int BrowseMaterialIssueNotes = 131;
inline constexpr int ProductionAndProductionNotes = 132;
inline constexpr int BrowseProductionAndProductionNotes = 134;
inline constexpr int InventoryAdjustments = 142;
inline constexpr int BrowseInventoryAdjustments = 144;
// Gate passes have Browse constants but no Post constant, as is also the case for requisitions,
// orders, quotations and delivery challans.
inline constexpr int InwardsGatePasses = 152;
inline constexpr int BrowseInwardsGatePasses = 154;
inline constexpr int OutwardsGatePasses = 156;
inline constexpr int BrowseOutwardsGatePasses = 158;
// The Post rights run without a gap from 161 to 175. Their distance from the document's own number
// varies, 161 - 56 = 105 for tax purchases but 164 - 64 = 100 for bank payments, so a Post right
// cannot be calculated from the document right.
inline constexpr int PostPurchasesTax = 161;
inline constexpr int PostPurchasesNonTax = 162;
inline constexpr int PostPurchaseReturnsDebitNotes = 163;
inline constexpr int PostBankPayments = 164;
inline constexpr int PostCashPayments = 165;
inline constexpr int PostSalesTaxInvoices = 166;
inline constexpr int PostSaleInvoicesNonTax = 167;
inline constexpr int PostSaleReturnsCreditNotes = 168;
inline constexpr int PostBankReceipts = 169;
inline constexpr int PostCashReceipts = 170;
inline constexpr int PostGeneralJournalVouchers = 171;
inline constexpr int PostInventoryTransfers = 172;
inline constexpr int PostProductionAndProductionNotes = 173;
inline constexpr int PostInventoryAdjustments = 174;
// Stands last in the Post run although its document number, 130, is below those of production
// (132) and adjustments (142). The Post run does not fully follow document order, so do not match
// the two by position.
inline constexpr int PostMaterialIssueNotes = 175;
// From here to the end each right stands alone, with no Browse or Post partner.
inline constexpr int JournalReport = 180;
inline constexpr int PrintVouchers = 184;
inline constexpr int ProductSerialsTracking = 186;
inline constexpr int ItemsBelowReorderLevel = 188;
inline constexpr int PurchaseOrdersTracking = 190;
inline constexpr int SaleOrdersTracking = 191;
inline constexpr int PurchaseReports = 192;
inline constexpr int PaymentsReport = 193;
inline constexpr int ItemsPurchaseAnalysis = 196;
// The two groupings of this report have separate numbers, 198 and 199, whereas SaleActivityReports
// covers its reports with the single number 214.
inline constexpr int PurchaseActivityReportInvoiceWise = 198;
inline constexpr int PurchaseActivityReportPartyWise = 199;
inline constexpr int AccountsPayableAging = 200;
inline constexpr int MaterialConsumptionReport = 206;
inline constexpr int ProductionReport = 208;
inline constexpr int SaleReports = 212;
inline constexpr int RecoveryReceiptsReport = 213;
inline constexpr int SaleActivityReports = 214;
inline constexpr int ItemsSaleAndServicesAnalysis = 216;
inline constexpr int AccountsReceivableAging = 220;
inline constexpr int ProfitabilityReports = 224;
inline constexpr int InventoryLedgers = 232;
inline constexpr int InventoryBalances = 236;
inline constexpr int AccountsLedgers = 240;
inline constexpr int CashAndBankBalances = 242;
inline constexpr int CustomersBalances = 244;
inline constexpr int VendorsBalances = 246;
inline constexpr int TrialBalances = 248;
inline constexpr int IncomeStatement = 252;
// The highest number in use. An array indexed directly by right number would need 255 slots for
// the 108 rights defined here. The row of a right above 254 belongs at the end of All, to keep the
// table ascending.
inline constexpr int BalanceSheet = 254;

// An aggregate without a constructor, so All can be built at compile time and its braces fill the
// fields by position: {BankPayments, "Bank Payments"} gives id 64. A new field should go last, so
// that the existing rows keep their meaning.
struct Entry
{
    // The key to match on, never an index into All: All[0] holds 2, All[1] holds 12 and All[2]
    // holds 14. Finding the name for a number means comparing ids; a binary search would depend on
    // the rows staying in ascending order.
    int id;
    // Points to a string literal, which lives as long as the program and must not be freed. The
    // wording can differ from the constant: PurchasesTax reads "Purchases (Sales Tax)".
    // "Customers' Balances" holds an apostrophe, so bind the name as a parameter instead of
    // pasting it between SQL quotes, and the "&" in "Cash & Bank Balances" has to be doubled where
    // a Qt menu or button would read it as a shortcut mark.
    const char *name;
};

// The rights table a new data file starts with, in number order.
inline constexpr Entry All[] = {
    {WelcomeScreen, "Welcome Screen"},
    {ChartOfAccounts, "Chart of Accounts"},
    {AccountsOpeningBalances, "Accounts Opening Balances"},
    {ChartOfInventory, "Chart of Inventory"},
    {InventoryOpeningBalances, "Inventory Opening Balances"},
    {InventoryBrands, "Inventory Brands"},
    {InventoryLocations, "Inventory Locations"},
    {ItemsPriceSettings, "Items Price Settings"},
    {ItemsSalesTaxRates, "Items Sales Tax Rates"},
    {ItemsReorderLevels, "Items Re-Order Levels"},
    {ItemsCostValuationMethod, "Items Cost Valuation Method"},
    {VoucherPostingPreferences, "Voucher Posting Preferences"},
    {InventoryMovementSettings, "Inventory Movement Settings"},
    {CustomerRegions, "Customer Regions"},
    {BusinessSectors, "Business Sectors"},
    {Employees, "Employees"},
    {PurchaseRequisitions, "Purchase Requisitions"},
    {BrowsePurchaseRequisitions, "Browse Purchase Requisitions"},
    {PurchaseOrders, "Purchase Orders"},
    {BrowsePurchaseOrders, "Browse Purchase Orders"},
    {PurchasesTax, "Purchases (Sales Tax)"},
    {PurchasesNonTax, "Purchases (Non Tax)"},
    {BrowsePurchasesTax, "Browse Purchases (Sales Tax)"},
    {BrowsePurchasesNonTax, "Browse Purchases (Non Tax)"},
    {PurchaseReturnsDebitNotes, "Purchase Returns / Debit Notes"},
    {BrowsePurchaseReturnsDebitNotes, "Browse Purchase Returns / Debit Notes"},
    {BankPayments, "Bank Payments"},
    {BrowseBankPayments, "Browse Bank Payments"},
    {CashPayments, "Cash Payments"},
    {BrowseCashPayments, "Browse Cash Payments"},
    {BrowseCustomerFollowUp, "Browse Customer Follow Up"},
    {CustomerFollowUp, "Customer Follow Up"},
    {SearchCustomerFollowUp, "Search Customer Follow Up"},
    {Quotations, "Quotations"},
    {BrowseQuotations, "Browse Quotations"},
    {SaleOrders, "Sale Orders"},
    {BrowseSaleOrders, "Browse Sale Orders"},
    {DeliveryChallans, "Delivery Challans"},
    {BrowseDeliveryChallans, "Browse Delivery Challans"},
    {SalesTaxInvoices, "Sales Tax Invoices"},
    {SaleInvoicesNonTax, "Sale Invoices (Non Tax)"},
    {BrowseSalesTaxInvoices, "Browse Sales Tax Invoices"},
    {BrowseSaleInvoicesNonTax, "Browse Sale Invoices (Non Tax)"},
    {SaleReturnsCreditNotes, "Sale Returns / Credit Notes"},
    {BrowseSaleReturnsCreditNotes, "Browse Sale Returns / Credit Notes"},
    {BankReceipts, "Bank Receipts"},
    {BrowseBankReceipts, "Browse Bank Receipts"},
    {CashReceipts, "Cash Receipts"},
    {BrowseCashReceipts, "Browse Cash Receipts"},
    {GeneralJournalVouchers, "General Journal Vouchers"},
    {BrowseGeneralJournalVouchers, "Browse General Journal Vouchers"},
    {InventoryTransfers, "Inventory Transfers"},
    {BrowseInventoryTransfers, "Browse Inventory Transfers"},
    {BillOfMaterials, "Bill of Materials"},
    {MaterialIssueNotes, "Material Issue Notes"},
    {BrowseMaterialIssueNotes, "Browse Material Issue Notes"},
    {ProductionAndProductionNotes, "Production and Production Notes"},
    {BrowseProductionAndProductionNotes, "Browse Production and Production Notes"},
    {InventoryAdjustments, "Inventory Adjustments"},
    {BrowseInventoryAdjustments, "Browse Inventory Adjustments"},
    {InwardsGatePasses, "Inwards Gate Passes"},
    {BrowseInwardsGatePasses, "Browse Inwards Gate Passes"},
    {OutwardsGatePasses, "Outwards Gate Passes"},
    {BrowseOutwardsGatePasses, "Browse Outwards Gate Passes"},
    {PostPurchasesTax, "Post Purchases (Sales Tax)"},
    {PostPurchasesNonTax, "Post Purchases (Non Tax)"},
    {PostPurchaseReturnsDebitNotes, "Post Purchase Returns / Debit Notes"},
    {PostBankPayments, "Post Bank Payments"},
    {PostCashPayments, "Post Cash Payments"},
    {PostSalesTaxInvoices, "Post Sales Tax Invoices"},
    {PostSaleInvoicesNonTax, "Post Sale Invoices (Non Tax)"},
    {PostSaleReturnsCreditNotes, "Post Sale Returns / Credit Notes"},
    {PostBankReceipts, "Post Bank Receipts"},
    {PostCashReceipts, "Post Cash Receipts"},
    {PostGeneralJournalVouchers, "Post General Journal Vouchers"},
    {PostInventoryTransfers, "Post Inventory Transfers"},
    {PostProductionAndProductionNotes, "Post Production and Production Notes"},
    {PostInventoryAdjustments, "Post Inventory Adjustments"},
    {PostMaterialIssueNotes, "Post Material Issue Notes"},
    {JournalReport, "Journal Report"},
    {PrintVouchers, "Print Vouchers"},
    {ProductSerialsTracking, "Product Serials Tracking"},
    {ItemsBelowReorderLevel, "Items Below Re-Order Level"},
    {PurchaseOrdersTracking, "Purchase Orders Tracking"},
    {SaleOrdersTracking, "Sale Orders Tracking"},
    {PurchaseReports, "Purchase Reports"},
    {PaymentsReport, "Payments Report"},
    {ItemsPurchaseAnalysis, "Items Purchase Analysis"},
    {PurchaseActivityReportInvoiceWise, "Purchase Activity Report - Invoice Wise"},
    {PurchaseActivityReportPartyWise, "Purchase Activity Report - Party Wise"},
    {AccountsPayableAging, "Accounts Payable Aging"},
    {MaterialConsumptionReport, "Material Consumption Report"},
    {ProductionReport, "Production Report"},
    {SaleReports, "Sale Reports"},
    {RecoveryReceiptsReport, "Recovery / Receipts Report"},
    {SaleActivityReports, "Sale Activity Reports"},
    {ItemsSaleAndServicesAnalysis, "Items Sale and Services Analysis"},
    {AccountsReceivableAging, "Accounts Receivable Aging"},
    {ProfitabilityReports, "Profitability Reports"},
    {InventoryLedgers, "Inventory Ledgers"},
    {InventoryBalances, "Inventory Balances"},
    {AccountsLedgers, "Accounts Ledgers"},
    {CashAndBankBalances, "Cash & Bank Balances"},
    {CustomersBalances, "Customers' Balances"},
    {VendorsBalances, "Vendors' Balances"},
    {TrialBalances, "Trial Balances"},
    {IncomeStatement, "Income Statement"},
    {BalanceSheet, "Balance Sheet"},
};

} // namespace meridex::Rights

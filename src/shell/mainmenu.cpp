/*
 * Builds the main window's menus as one table of data. Small maker functions each turn a line of
 * arguments into a MenuEntry, buildMenus() groups those entries into named arrays, and mainMenus()
 * runs it on the first call and hands out the same list from then on. The makers leave every field
 * they do not set at its default from MenuEntry, so an entry's meaning is the sum of its maker and
 * those defaults. Nothing is opened or checked here: rights, refusals and window names are carried
 * along as values for the code that reads the table.
 */
#include "shell/mainmenu.h"

namespace meridex {

namespace {

using Action = MenuEntry::Action;

// The general maker for entries that open a window. It leaves action at its default, OpenWindow,
// and adminRefusal empty, so the numbered right decides who may open the window. For example,
// open(10, "&Quotations", 82, "Quotations") gives a child window guarded by right 82.
MenuEntry open(int index, const char *caption, int right, const char *window,
               WindowKind kind = WindowKind::Child)
{
    MenuEntry e;
    e.index = index;
    // Captions are display text and decoded as UTF-8. A single ampersand marks the access key and
    // a doubled one shows as a plain ampersand, which is why "Cash && Bank Balances" is written
    // so.
    e.caption = QString::fromUtf8(caption);
    e.right = right;
    // The window name is a lookup key, not display text. It has to match the name the window is
    // registered under letter for letter, and the compiler cannot check that.
    e.window = QString::fromLatin1(window);
    e.kind = kind;
    return e;
}

// Same as open() but with the Modal kind. A right of 0, as for "&Passwords" and "&About Meridex",
// leaves the entry without a numbered right.
MenuEntry modal(int index, const char *caption, int right, const char *window)
{
    return open(index, caption, right, window, WindowKind::Modal);
}

// Builds a modal entry with right 0 and puts the whole restriction into the refusal text. The text
// must not be empty: an empty adminRefusal means "not administrator only", and with right 0 the
// entry would then be open to everybody.
MenuEntry adminOnly(int index, const char *caption, const char *refusal, const char *window)
{
    MenuEntry e = modal(index, caption, 0, window);
    e.adminRefusal = QString::fromUtf8(refusal);
    return e;
}

// A separator takes an index like any other entry, because entries are told apart by index within
// their array. The hidden flag is for a line that belongs to a hidden entry and has to vanish with
// it.
MenuEntry separator(int index, bool hidden = false)
{
    MenuEntry e;
    e.index = index;
    e.caption = QStringLiteral("-");
    e.action = Action::Separator;
    e.hidden = hidden;
    return e;
}

// For entries whose action says everything: window stays empty and right stays 0, so whoever
// handles the action must not expect a window name here. submenu() starts from this maker and adds
// the one field it needs.
MenuEntry special(int index, const char *caption, Action action)
{
    MenuEntry e;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.action = action;
    return e;
}

// Links an entry to another array by that array's name. The entry with index 60 in "Reports"
// carries "PurReports", and the array of that name holds its entries; renaming one side alone
// breaks the link without a compile error.
MenuEntry submenu(int index, const char *caption, const char *array)
{
    MenuEntry e = special(index, caption, Action::Submenu);
    e.submenu = QString::fromLatin1(array);
    return e;
}

// Wraps a list of entries as one menu. topLevel defaults to true, so an array meant as a submenu
// has to pass false after its entries, or it would count as a menu of the bar as well.
MenuArray array(const char *name, const char *caption, QList<MenuEntry> entries,
                bool topLevel = true)
{
    // The values are matched to MenuArray's members by position: name, caption, topLevel, entries.
    // Reordering the members of that struct means reordering this line. The list was taken by
    // value, so it can be moved in without another copy.
    return MenuArray{QString::fromLatin1(name), QString::fromUtf8(caption), topLevel,
                     std::move(entries)};
}

// Entries stand in display order with rising indexes, and the gaps leave room for later insertions
// without renumbering. An index has to be unique within its own array but recurs across arrays;
// 10, for example, occurs in "Gen" and in "Maintain". Rights may be shared too: right 12 guards
// the accounts, customers, suppliers and bank accounts windows alike.
QList<MenuArray> buildMenus()
{
    // Made outside the table because open() has no parameter for hidden. The entry keeps its index
    // 10 in "AdjMod", and the separator with index 15 after it is hidden as well; otherwise the
    // menu would start with a line above "&Inwards Gate Passes".
    MenuEntry requisitions = open(10, "Purchase Requisitions", 48, "PurchaseRequisitions");
    requisitions.hidden = true;
    // Also made apart, because its action differs from the one open() leaves. Right 129 and the
    // window name stay filled in: once the extra condition of this action is met, the entry is
    // opened like an ordinary window and needs both.
    MenuEntry billOfMaterials = open(26, "&Bill of Materials", 129, "BillofMaterial");
    billOfMaterials.action = Action::BillOfMaterials;

    return {
        array("Gen", "&Administration",
              {
                  special(10, "&Welcome Screen", Action::WelcomeScreen),
                  adminOnly(20, "&My Company", "You do not have access to edit business details.",
                            "CompanyInfo"),
                  adminOnly(25, "My L&ogo", "You do not have access to edit logo.", "LogoSetting"),
                  adminOnly(30, "&List of Companies",
                            "You do not have access to edit list of companies.", "Companies"),
                  separator(40),
                  adminOnly(50, "&User Logins", "You do not have access to edit user logins.",
                            "UserLogins"),
                  adminOnly(60, "User Ri&ghts", "You do not have access to edit user rights.",
                            "UserRights"),
                  modal(70, "&Passwords", 0, "Password"),
                  separator(80),
                  adminOnly(90, "&Financial Years",
                            "You do not have access to edit financial years.", "FinancialYears"),
                  adminOnly(95, "Clear &Transactions",
                            "You do not have access to clear transactions.", "ClearTransactions"),
                  adminOnly(100, "&Currency", "You do not have access to edit currency settings.",
                            "CurrencySettings"),
                  separator(110),
                  special(120, "&Back-Up Utility", Action::BackUp),
                  separator(130),
                  special(140, "E&xit", Action::Exit),
              }),
        array("Maintain", "&Maintain",
              {
                  modal(10, "&Chart of Accounts", 12, "ModifyAccounts"),
                  modal(12, "Customers", 12, "ModifyCustomers"),
                  modal(14, "Vendors / Suppliers", 12, "ModifySuppliers"),
                  modal(16, "Bank Accounts", 12, "ModifyBanks"),
                  open(20, "&Accounts Opening Balances", 14, "OpeningBalancesAcc"),
                  separator(30),
                  modal(40, "Chart of &Inventory", 22, "ModifyInventory"),
                  open(50, "Inventory &Opening Balances", 24, "OpeningBalancesInv"),
                  modal(55, "Inventory Brands", 25, "InvBrands"),
                  modal(60, "Inventory &Locations", 26, "InvLocations"),
                  modal(70, "Items &Price Settings", 28, "InvPrices"),
                  modal(75, "Items Sales Ta&x Rates", 30, "InvTaxes"),
                  modal(80, "Items &Re-Order Levels", 32, "InvReorderSettings"),
                  modal(90, "Items Cost &Valuation Method", 34, "InvValuation"),
                  separator(94),
                  modal(96, "Chart of Services", 22, "ModifyServices"),
                  separator(100),
                  modal(102, "Voucher Posting Preferences", 36, "PostingOption"),
                  modal(104, "Inventory Movement Settings", 38, "InventorySettings"),
                  separator(110),
                  modal(120, "Customer Regions", 41, "Regions"),
                  modal(130, "Business Sectors", 42, "Sectors"),
                  modal(140, "&Employees", 43, "Employees"),
              }),
        array("PurchMod", "&Purchases",
              {
                  open(10, "Purchase &Orders", 52, "PurchaseOrders"),
                  separator(20),
                  open(30, "&Purchases (Sales Tax)", 56, "PurchaseBills"),
                  open(35, "Purchases (&Non Tax)", 57, "PurchaseBillsSimple"),
                  open(40, "Purchase &Returns / Debit Notes", 60, "PurchaseReturns"),
                  separator(50),
                  open(60, "Ca&sh Payments", 68, "CashPayments"),
                  open(70, "&Bank Payments", 64, "BankPayments"),
              }),
        array("SalMod", "&Sales",
              {
                  open(4, "Customer Follow Up", 80, "Events"),
                  separator(6),
                  open(10, "&Quotations", 82, "Quotations"),
                  open(20, "Sale &Orders", 86, "SaleOrders"),
                  separator(30),
                  open(40, "Delivery &Challans", 90, "DeliveryChallans"),
                  open(50, "Sales Tax &Invoices", 94, "SaleInvoices"),
                  open(55, "S&ale Invoices (Non Tax)", 95, "SaleInvoicesSimple"),
                  open(60, "Sale &Returns / Credit Notes", 98, "SaleReturns"),
                  separator(70),
                  open(80, "Ca&sh Receipts", 106, "CashReceipts"),
                  open(90, "&Bank Receipts", 102, "BankReceipts"),
              }),
        array("AdjMod", "S&tore",
              {
                  requisitions,
                  separator(15, true),
                  open(20, "&Inwards Gate Passes", 152, "GatePassesIn"),
                  open(22, "&Outwards Gate Passes", 156, "GatePassesOut"),
                  separator(24),
                  billOfMaterials,
                  separator(28),
                  open(30, "&Material Issue Notes", 130, "MaterialIssues"),
                  open(40, "Production &Notes", 132, "ProductionNotes"),
                  open(50, "&Production and Assembly", 132, "Production"),
                  separator(60),
                  open(70, "Inventory &Transfers", 126, "InventoryTransfers"),
                  separator(80),
                  open(90, "&Add Inventory Adjustments", 142, "AddInventory"),
                  open(100, "&Reduce Inventory Adjustments", 142, "ReduceInventory"),
              }),
        array("AccAdj", "Adjustments",
              {
                  open(10, "General &Journal Voucher", 122, "GeneralJournal"),
              }),
        array("Reports", "&Reports",
              {
                  open(10, "&Journal Report", 180, "DailyJournal"),
                  modal(20, "Prin&t Vouchers", 184, "PrintVouchers"),
                  separator(30),
                  open(35, "Product Serials Tracking", 186, "ProductSerial"),
                  open(40, "I&tems Below Re-Order Level", 188, "InvBelowReorder"),
                  separator(45),
                  open(50, "Purchase Orders Tracking", 190, "PurchaseOrdersTracking"),
                  open(52, "Sale Orders Tracking", 191, "SaleOrdersTracking"),
                  separator(55),
                  submenu(60, "&Purchase Reports", "PurReports"),
                  separator(90),
                  open(94, "Material Consumption Report", 206, "ConsumptionReport"),
                  open(96, "Production Report", 208, "ProductionReport"),
                  separator(98),
                  submenu(100, "Sale Reports", "SalReports"),
                  separator(110),
                  submenu(120, "Profitablity Reports", "ProfitRep"),
                  separator(140),
                  open(150, "&View Inventory &Ledgers", 232, "InventoryLedgers"),
                  modal(160, "Print Inventory &Ledgers", 232, "PrintBins"),
                  open(167, "Items Expiry Report", 236, "InventoryBalancesExpiry"),
                  open(170, "Inventory &Balances", 236, "InventoryBalances"),
                  separator(178),
                  open(190, "View Accounts Le&dgers", 240, "AccLedgers"),
                  modal(200, "Pr&int Accounts Ledger", 240, "PrintLedgers"),
                  open(210, "Cash && Bank Balances", 242, "CashBalances"),
                  open(220, "Customers' Balances", 244, "CustomerBalances"),
                  open(230, "Vendors' Balances", 246, "VendorBalances"),
                  open(240, "Trial Balan&ce 2 Columns", 248, "AccBalances"),
                  open(245, "Trial Balan&ce 6 Columns", 248, "AccBalances2"),
                  separator(250),
                  modal(260, "Inco&me Statement", 252, "IncomeStatement"),
                  modal(270, "Balance Sh&eet", 254, "BalanceSheet"),
              }),
        array("Hlp", "A&bout",
              {
                  modal(10, "&About Meridex", 0, "About"),
              }),
        array("PurReports", "&Purchase Reports",
              {
                  open(10, "Purchase Summary", 192, "PurchaseReport"),
                  open(20, "Purchase Register", 192, "PurchaseReportRegister"),
                  open(30, "Party Purchase Summary", 192, "PurchaseReportParty"),
                  open(40, "Payments Report", 193, "PaymentReport"),
                  open(50, "Purchase Activity Report - Invoice Wise", 198,
                       "PurchaseActivityReportInvoice"),
                  open(60, "Purchase Activity Report - Party Wise", 199,
                       "PurchaseActivityReportParty"),
                  open(70, "Items Purchase Summary", 192, "PurchaseReportItem"),
                  open(80, "Items Purc&hase Analysis", 196, "InventoryPurchAnalysis"),
                  open(90, "Accounts Payable A&ging", 200, "AgingCreditors"),
              },
              false),
        array("SalReports", "Sale Reports",
              {
                  open(10, "Sale Summary", 212, "SaleReport"),
                  open(20, "Sale Register", 212, "SaleReportRegister"),
                  open(30, "Party Sale Summary", 212, "SaleReportParty"),
                  open(40, "Recovery / Receipts Report", 213, "ReceiptReport"),
                  open(50, "Sale Activity Report - Invoice Wise", 214, "SaleActivityReportInvoice"),
                  open(60, "Sale Activity Report - Party Wise", 214, "SaleActivityReportParty"),
                  open(70, "Items Sale Summary", 212, "SaleReportItem"),
                  open(80, "Items Sale Anal&ysis", 216, "InventorySaleAnalysis"),
                  open(90, "Services Analysis", 216, "ServicesAnalysis"),
                  open(100, "Accounts Recei&vable Aging", 220, "AgingDebtors"),
              },
              false),
        array("ProfitRep", "Profitablity Reports",
              {
                  open(10, "Invoice-&Wise Profit / (Loss)", 224, "InvoiceProfit"),
                  open(20, "Item-&Wise Profit / (Loss)", 224, "ItemSaleProfit"),
                  open(30, "Party-&Wise Profit / (Loss)", 224, "PartyProfit"),
              },
              false),
    };
}

} // namespace

// The returned reference stays valid until the program's static objects are destroyed, and the
// list is const, so callers may keep pointers to its arrays and entries. Changing state such as
// what is currently enabled has to be kept elsewhere.
const QList<MenuArray> &mainMenus()
{
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even if several threads arrive together. It also avoids depending on the
    // initialisation order of other source files.
    static const QList<MenuArray> menus = buildMenus();
    return menus;
}

} // namespace meridex

/*
 * Fills a newly created data file with the rows it starts from: companies, the current financial
 * year, the first user, rights and document kinds, the chart of accounts, master lists and help
 * topics. insertStarterRows() passes one Writer through five functions, which turn the constant
 * arrays below into inserts. The Writer remembers the first failure and skips every later write,
 * so the functions need no error checks of their own. Rows refer to each other by fixed ids held
 * in shared constants and arrays, so an id changed in one place must also change wherever another
 * row names it.
 */
#include "platform/db/starterrows.h"
#include "base/clock.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/passwords.h"
#include "base/rights.h"
#include "platform/db/insertrow.h"
#include "platform/db/schema.h"
#include "base/sqltext.h"
#include "platform/db/yeardocuments.h"

#include <QDate>
#include <QDateTime>

namespace meridex {

namespace {

// FYID of the year written by writeYear(); the businessinfo row and the year's documents name the
// same id.
constexpr int FirstYear = 1;
// UserID of the first user. writeYear() already passes it on with the year's documents, before
// writeUsers() adds the user's row.
constexpr int Administrator = 1;
// LocationID of the store added by writeMasters(); every company row names it as its stock
// location.
constexpr int MainStore = 1;

// A top heading of the financial statements, one row of FS.
struct StatementSide
{
    // Stored as FSID; Component::side must hold one of these ids.
    int id;
    const char *heading;
};

// Root of the chart of accounts: Sides are split into Components, Components into MainTypes, and
// these into SubTypes and Accounts.
constexpr StatementSide Sides[] = {
    {1, "ASSETS"},
    {2, "CAPITAL AND LIABILITIES"},
    {3, "INCOME"},
    {4, "EXPENSES"},
};

// A group under one statement side, one row of FSNature.
struct Component
{
    // Stored as NatureID; MainType::natureId refers to it, so renumbering a component means
    // changing its main types too.
    int natureId;
    // The id of a StatementSide, not an index into Sides: 1 is ASSETS, although that entry sits at
    // index 0.
    int side;
    const char *caption;
};

// Not every component has a main type below it: 11, 21, 61, 62 and 65 start without one and are
// only there to be chosen from.
constexpr Component Components[] = {
    {10, 1, "Current Assets"},
    {11, 1, "Fixed Assets"},
    {20, 2, "Current Liabilities"},
    {21, 2, "Long Term Liabilities"},
    {30, 2, "Capital and Reserves"},
    {40, 3, "Revenue"},
    {50, 4, "Cost of Sales"},
    {60, 4, "Selling Expenses"},
    {61, 4, "Administrative Expenses"},
    {62, 4, "Financial Charges"},
    {65, 4, "Taxation"},
};

// An account type, one row of AccLevel1 and the parent of sub types and accounts.
struct MainType
{
    // Taken from AccountType, whose functions also work out the type of a sub type or account, so
    // both sides agree on the number.
    int typeId;
    const char *name;
    // The Component this type is shown under. Cash has 10, which leads to Current Assets, and that
    // component's side 1 leads to ASSETS.
    int natureId;
};

// The main types that can never be deleted.
constexpr MainType MainTypes[] = {
    {AccountType::Cash, "Cash", 10},
    {AccountType::Bank, "Bank", 10},
    {AccountType::Customers, "Customers", 10},
    {AccountType::StockInTrade, "Stock in Trade", 10},
    {AccountType::AdvanceTax, "Advance Tax", 10},
    {AccountType::Suppliers, "Suppliers", 20},
    {AccountType::DutiesAndTaxes, "Duties & Taxes", 20},
    {AccountType::CapitalAndProfitLoss, "Capital & Profit / Loss", 30},
    {AccountType::Income, "Income", 40},
    {AccountType::PurchasesAndExpenses, "Purchases & Expenses", 50},
    {AccountType::SellingExpenses, "Selling Expenses", 60},
};

// The second level of the chart, one row of AccLevel2. It holds no parent type, because that is
// worked out from the id.
struct SubType
{
    // Must be a number from which AccountType::ofSubType() gives a typeId listed in MainTypes, or
    // the row would point to a main type that is not there.
    int level2Id;
    const char *name;
};

// AccountType::subTypeOf() places each entry of Accounts under a sub type, so a system account
// with a new sub type needs an entry here as well.
constexpr SubType SubTypes[] = {
    {10001, "Cash in Hand"},
    {11001, "Bank Accounts"},
    {12001, "Trade Debtors"},
    {13001, "Inventory"},
    {14001, "Advance Income Tax"},
    {21001, "Trade Creditors"},
    {22001, "Taxes Payable"},
    {32001, "Profit & Loss"},
    {40001, "Sales"},
    {50001, "Cost of Goods Sold"},
    {50002, "Labour"},
    {50003, "Factory Overhead"},
    {60001, "Selling & Distribution"},
};

// A single ledger account, one row of AccLevel3, with both parent levels worked out from its code.
struct Account
{
    // A SystemAccount constant. It decides the account's main type and sub type, so changing the
    // code also moves the account within the chart.
    int code;
    const char *name;
};

// The system accounts the documents post to, under the names they write on the lines.
constexpr Account Accounts[] = {
    {SystemAccount::CashInHand, "Cash in Hand"},
    {SystemAccount::WalkInCustomer, "Walk-in (Cash) Customer"},
    {SystemAccount::ClosingInventory, "Closing Inventory"},
    {SystemAccount::AdvanceIncomeTax, "Advance Income Tax Deducted"},
    {SystemAccount::CashVendor, "Retail / Cash Purchase"},
    {SystemAccount::IncomeTaxDeducted, "Income Tax Deducted of Other Parties"},
    {SystemAccount::SalesTaxPayable, "Sales Tax Payable"},
    {SystemAccount::ExciseDutyPayable, "Excise Duty Payable"},
    {SystemAccount::FloodTaxPayable, "Flood Tax Payable"},
    {SystemAccount::AccumulatedProfitLoss, "Accumulated Profit & Loss"},
    {SystemAccount::Sales, "Sales"},
    {SystemAccount::SalesReturns, "Sales Returns"},
    {SystemAccount::DiscountEarned, "Discount Earned"},
    {SystemAccount::OpeningInventory, "Opening Inventory"},
    {SystemAccount::Purchases, "Purchases"},
    {SystemAccount::PurchaseReturns, "Purchase Returns"},
    {SystemAccount::CarriageInwards, "Carriage & Freight Inwards"},
    {SystemAccount::InventoryAdjusted, "Cost of Inventory Adjusted"},
    {SystemAccount::ClosingInventoryCredit, "Closing Inventory"},
    {SystemAccount::FinishedGoodsProduced, "Finished Goods Produced"},
    {SystemAccount::GoodsManufactured, "Goods Manufactured"},
    {SystemAccount::LabourWages, "Labour Wages"},
    {SystemAccount::FactoryOverhead, "Factory Overhead"},
    {SystemAccount::CarriageOutwards, "Carriage & Freight Outwards"},
    {SystemAccount::DiscountGiven, "Discount Given to Parties"},
};

// One row of Currencies. It has no id field: the serial comes from the entry's place in the array.
struct Currency
{
    const char *country;
    const char *symbol; // at most 3 characters
    const char *name;
};

// In country order; the row number is the position.
constexpr Currency Currencies[] = {
    {"Australia", "A$", "Dollars"},
    {"Bangladesh", "Tk", "Taka"},
    {"Canada", "C$", "Dollars"},
    {"China", "Y", "Yuan"},
    {"Germany", "EUR", "Euros"},
    {"India", "Rs.", "Rupees"},
    {"Japan", "Yen", "Yen"},
    {"Malaysia", "RM", "Ringgit"},
    {"Pakistan", "Rs.", "Rupees"},
    {"Saudi Arabia", "SR", "Riyals"},
    {"Sri Lanka", "Rs.", "Rupees"},
    {"United Arab Emirates", "Dhs", "Dirhams"},
    {"United Kingdom", "GBP", "Pounds"},
    {"United States", "$", "Dollars"},
};
// Counts from 1, like the Serial column, so the array index is one less: 9 is Currencies[8].
// Adding or removing an entry ahead of Pakistan shifts this number.
constexpr int HomeCurrency = 9; // Pakistan

// A help page, one row of HelpIndex.
struct HelpTopic
{
    // Stored as it stands, not taken from the position, so entries can be reordered without
    // changing which topic an id opens.
    int id;
    const char *heading;
    const char *matter; // rich text
};

// One topic per troubleshooting link of the welcome window.
constexpr HelpTopic HelpTopics[] = {
    {1, "How can I change the date format being displayed in the software?",
     "<p>The windows show dates in the <b>short date format</b> of your computer's regional "
     "settings.</p>"
     "<ol><li>Close Meridex.</li>"
     "<li>Open the regional (language and region) settings of your computer.</li>"
     "<li>Choose the short date format you want, for example <i>dd-MM-yyyy</i>, and apply "
     "it.</li>"
     "<li>Start Meridex again.</li></ol>"
     "<p>Printed documents always show dates as <i>dd-mm-yyyy</i>, and report periods as the "
     "month's name, the day and the year, whatever the regional settings say.</p>"},
    {2, "What are the steps to be followed to start working in this software?",
     "<p>Sign in as <b>Administrator</b> (the first password is <i>admin</i>) and set the "
     "software up in this order:</p>"
     "<ol><li><b>Administration &gt; Passwords</b>: change the administrator's password.</li>"
     "<li><b>Administration &gt; My Company</b>: enter your business name, address, telephone "
     "and tax numbers; they head every print-out.</li>"
     "<li><b>Administration &gt; Financial Years</b>: check that the current year is listed, "
     "and add it when it is not.</li>"
     "<li><b>Maintain &gt; Chart of Accounts</b>, <b>Customers</b>, <b>Vendors / "
     "Suppliers</b> and <b>Bank Accounts</b>: add your accounts and parties.</li>"
     "<li><b>Maintain &gt; Chart of Inventory</b> and <b>Inventory Locations</b>: add your "
     "items and stores.</li>"
     "<li><b>Maintain &gt; Accounts Opening Balances</b> and <b>Inventory Opening "
     "Balances</b>: enter what you owned and owed on the first day.</li>"
     "<li><b>Administration &gt; User Logins</b> and <b>User Rights</b>: add the other users "
     "and choose what each one may do.</li></ol>"
     "<p>You can then record purchases, sales, receipts and payments from the menus or from "
     "the links of the welcome screen.</p>"},
    {3, "How to move focus within controls of a form?",
     "<ul><li><b>Tab</b> moves to the next box and <b>Shift+Tab</b> to the previous one.</li>"
     "<li>In a grid, <b>Enter</b> moves to the next cell.</li>"
     "<li>In an item grid, <b>Esc</b> recomputes the totals, and the <b>up</b> and "
     "<b>down</b> arrows move into an open pick list.</li>"
     "<li><b>F4</b> in the settlement grid of a receipt or payment lists the pending invoices "
     "or bills.</li>"
     "<li><b>Ctrl+S</b> saves the document or entry you are working on.</li></ul>"},
    {4,
     "When I try to print some report, it displays the message \"Report width is larger "
     "than the paper width.\" What should I do to correct this issue?",
     "<p>The report is wider than the paper your printer is set to.</p>"
     "<ol><li>Open the printer's settings from the print dialog.</li>"
     "<li>Choose a larger paper (for example A4 instead of Letter) or turn the page to "
     "<b>landscape</b>.</li>"
     "<li>If the printer allows it, make its left and right margins smaller.</li>"
     "<li>Print the report again.</li></ol>"},
    {5,
     "When I try to save a transaction, it displays the message \"Transaction date cannot be "
     "before starting date of financial year.\" or \"Transaction date cannot be after ending "
     "date of financial year.\"",
     "<p>Every document belongs to the financial year you signed in to, and its date must lie "
     "within that year. The status bar shows the year's first and last day.</p>"
     "<ul><li>Correct the document's date, or</li>"
     "<li>sign in again and choose the financial year that holds the date, or</li>"
     "<li>when that year does not exist yet, ask the administrator to add it under "
     "<b>Administration &gt; Financial Years</b>.</li></ul>"},
    {6, "How and when should I take back-up of my data?",
     "<p>Take a back-up at least at the end of every working day, and always before clearing "
     "transactions or adding a financial year.</p>"
     "<ul><li>When you close the software it asks <i>Do you want to save back-up of your "
     "data?</i>: answer <b>Yes</b> to start the Back-Up Utility.</li>"
     "<li><b>Administration &gt; Back-Up Utility</b> starts it at any time.</li>"
     "<li>The <b>About</b> window saves a dated copy of your data to a file of your "
     "choice.</li></ul>"
     "<p>Keep copies on another disk or computer, so that one failure cannot take both.</p>"},
};

// Chains inserts and remembers whether one has failed. After the first failure nothing more is
// attempted, so *error keeps the message of the step that failed first.
class Writer
{
public:
    // Copying a QSqlDatabase gives another handle to the same connection, so the writes take part
    // in whatever transaction the caller has open on it.
    Writer(QSqlDatabase db, QString *error) : mDb(db), mError(error) {}

    // Columns and values are paired by position, so the two lists must have the same length and
    // order. Returns the Writer whether or not the insert worked; only ok() tells the outcome.
    Writer &row(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        if (mOk)
            mOk = insertRow(mDb, table, columns, values, mError);
        return *this;
    }
    // Runs a step of its own while the writing has not failed; the step sets *error itself.
    template<typename Step>
    Writer &then(Step step)
    {
        // The step is called here, before then() returns, and is not kept. That is why callers may
        // pass lambdas that capture their local variables by reference.
        if (mOk)
            mOk = step(mDb, mError);
        return *this;
    }
    // True as long as no write has failed, which includes a Writer that has not written anything
    // yet.
    bool ok() const { return mOk; }

private:
    QSqlDatabase mDb;
    // Belongs to the caller and must outlive the Writer.
    QString *mError;
    // Once false it stays false, since row() and then() assign it only while it is true.
    bool mOk = true;
};

// Decodes the arrays' plain C strings as UTF-8, so a name with letters beyond ASCII can be added
// to them without being garbled.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Writes five companies, ids 1 to 5, of which only the first starts in use. The others differ from
// it just in id, name and the Active flag.
void writeCompanies(Writer &w)
{
    // The names match the values in the loop below by position alone. A column added or removed
    // here needs the same change at the same place there, or every later value lands in the wrong
    // column.
    const QStringList columns{"CompanyID",
                              "name",
                              "address",
                              "telephones",
                              "fax",
                              "website",
                              "email",
                              "ntn",
                              "SalesTaxReg",
                              "description",
                              "Active",
                              "Status",
                              "StockMovement",
                              "stocklocationid",
                              "country",
                              "currencyname",
                              "ccode",
                              "cserial",
                              "QF",
                              "QTM",
                              "POF",
                              "POTM",
                              "DCF",
                              "DCTM",
                              "SIF",
                              "SITM",
                              "SIFtax",
                              "SITMtax",
                              "termsinvoice",
                              "termspo",
                              "termsquote",
                              "invoicefooter"};
    // The country, currency name and symbol are copied into each company row beside the serial, so
    // all four come from this one entry.
    const Currency &home = Currencies[HomeCurrency - 1];
    const QString empty = QLatin1String("");
    constexpr int Margin = 1440;
    for (int id = 1; id <= 5; ++id) {
        w.row(QStringLiteral("Companies"), columns,
              {id,
               QStringLiteral("Company %1").arg(id),
               empty,
               empty,
               empty,
               empty,
               empty,
               empty,
               empty,
               empty,
               id == 1 ? 0 : 1, // Active: Yes means inactive
               1,               // Status: new documents start posted
               23,              // StockMovement: stock moves at purchase bills and sale invoices
               MainStore,
               text(home.country),
               text(home.name),
               text(home.symbol),
               HomeCurrency,
               1,
               Margin,
               1,
               Margin,
               1,
               Margin,
               1,
               Margin,
               3,
               Margin,
               empty,
               empty,
               empty,
               empty});
    }
}

// Adds the financial year that holds today's date, then the documents belonging to it.
void writeYear(Writer &w)
{
    const QDate today = Clock::today();
    const QDate start = financialYearStartFor(today);
    // The last day is the day before the next year starts. A start of 1 July 2024 gives 1 July
    // 2025 and, less one day, 30 June 2025.
    const QDate end = start.addYears(1).addDays(-1);
    w.row(QStringLiteral("FinancialYear"),
          {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
          {FirstYear, sqlDate(start), sqlDate(end), financialYearAbbreviation(start, end)});
    // Runs through then() so that the documents are not attempted when the year's row could not be
    // inserted, and so that their failure stops the later writes as well.
    w.then([&](QSqlDatabase db, QString *error) {
        return insertYearDocuments(db, FirstYear, start, end, Administrator, Clock::now(), error);
    });
}

// Writes the administrator, the row that joins company, user and year, and the lists of rights and
// document kinds.
void writeUsers(Writer &w)
{
    // Must stay the password that help topic 2 tells the user to sign in with.
    const QString adminHash = Passwords::hash(QStringLiteral("admin"));
    w.then([&](QSqlDatabase, QString *error) {
        // An empty stored password would let anyone in: refuse to create the file instead.
        if (adminHash.isEmpty() && error)
            *error = QStringLiteral("The administrator's password could not be hashed.");
        // Fails even when the caller passed no error pointer; only the message depends on having
        // one.
        return !adminHash.isEmpty();
    });
    w.row(QStringLiteral("businessinfo"), {"companyid", "userid", "fyid"},
          {1, Administrator, FirstYear});
    w.row(QStringLiteral("Users"), {"UserID", "UserName", "Password", "Notes"},
          {Administrator, QStringLiteral("Administrator"), adminHash, QLatin1String("")});

    // Rights and document kinds come straight from their tables in base, so an entry added there
    // reaches new data files without a change here.
    for (const Rights::Entry &right : Rights::All)
        w.row(QStringLiteral("UserRights"), {"RightID", "RightType"}, {right.id, text(right.name)});
    for (const DocKind::Entry &kind : DocKind::All)
        w.row(QStringLiteral("TranType"), {"TranType", "Name", "short"},
              {kind.code, text(kind.name), text(kind.prefix)});
}

// Writes the chart from the top down, each level after the one it refers to: sides, components,
// main types, sub types, accounts.
void writeChartOfAccounts(Writer &w)
{
    for (const StatementSide &side : Sides)
        w.row(QStringLiteral("FS"), {"FSID", "FSType"}, {side.id, text(side.heading)});
    for (const Component &component : Components)
        w.row(QStringLiteral("FSNature"), {"NatureID", "FSID", "AccNatureTop"},
              {component.natureId, component.side, text(component.caption)});
    for (const MainType &type : MainTypes)
        w.row(QStringLiteral("AccLevel1"), {"TypeID", "Type", "NatureID"},
              {type.typeId, text(type.name), type.natureId});
    for (const SubType &sub : SubTypes)
        w.row(QStringLiteral("AccLevel2"), {"Level2ID", "L2AccName", "TypeID"},
              {sub.level2Id, text(sub.name), AccountType::ofSubType(sub.level2Id)});
    // The sector and both region ids are 1, which are the General rows that writeMasters() adds
    // later. Changing those ids there would leave these accounts pointing to nothing.
    for (const Account &account : Accounts)
        w.row(QStringLiteral("AccLevel3"),
              {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit", "Default", "EmpID",
               "SectorID", "Region1ID", "Region2ID"},
              {account.code, text(account.name), AccountType::ofAccount(account.code),
               AccountType::subTypeOf(account.code), 0.0, 1, 0, 1, 1, 1});
}

// Adds one first entry to each master list, then the currencies and help topics. Other starter
// rows already name some of these ids, such as MainStore in the companies.
void writeMasters(Writer &w)
{
    w.row(QStringLiteral("Brands"), {"BrandID", "BrandName"}, {1, QStringLiteral("None")});
    w.row(QStringLiteral("Regions1"), {"Region1ID", "Region1Name"}, {1, QStringLiteral("General")});
    w.row(QStringLiteral("Regions2"), {"Region2ID", "Region2Name", "Region1ID"},
          {1, QStringLiteral("General"), 1});
    w.row(QStringLiteral("bizsectors"), {"SectorID", "SectorName"}, {1, QStringLiteral("General")});
    w.row(QStringLiteral("Employees"), {"EmpID", "EmpName", "Department", "Designation", "Status"},
          {1, QStringLiteral("Office"), QStringLiteral("Administration"), QStringLiteral("Office"),
           0});
    w.row(QStringLiteral("StockLocation"), {"LocationID", "LocationName", "Description"},
          {MainStore, QStringLiteral("Main Store"), QStringLiteral("The main store")});
    w.row(QStringLiteral("StockLevel1"), {"CatID", "CatName"},
          {QStringLiteral("Service"), QStringLiteral("Services")});

    // Incremented before use, so Australia gets 1 and Pakistan 9, the number HomeCurrency holds
    // and the companies store as cserial.
    int serial = 0;
    // The symbol and name columns are asked from Schema because their names end in no-break
    // spaces, which are easily lost when typed by hand.
    for (const Currency &currency : Currencies)
        w.row(QStringLiteral("Currencies"),
              {"Serial", "Country", Schema::currencySymbolColumn(), Schema::currencyNameColumn()},
              {++serial, text(currency.country), text(currency.symbol), text(currency.name)});
    for (const HelpTopic &topic : HelpTopics)
        w.row(QStringLiteral("HelpIndex"), {"ID", "Heading", "Matter"},
              {topic.id, text(topic.heading), text(topic.matter)});
}

} // namespace

// Financial years run from 1 July to 30 June, so a day before July belongs to the year that began
// the previous July: 30 June 2025 gives 1 July 2024, while 1 July 2025 gives itself. The day must
// be a valid date, as that is not checked here.
QDate financialYearStartFor(const QDate &day)
{
    const int year = day.month() >= 7 ? day.year() : day.year() - 1;
    return QDate(year, 7, 1);
}

// Returns false with *error set by the first write that failed. Rows written before the failure
// are not removed here, so the caller should run this inside a transaction and roll it back. Meant
// for empty tables: the ids are fixed and existing rows are not looked for.
bool insertStarterRows(QSqlDatabase db, QString *error)
{
    Writer w(db, error);
    // All five functions are called even after a failure; the Writer then turns their remaining
    // writes into no-ops.
    writeCompanies(w);
    writeYear(w);
    writeUsers(w);
    writeChartOfAccounts(w);
    writeMasters(w);
    return w.ok();
}

} // namespace meridex

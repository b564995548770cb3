/*
 * Builds a reproducible accounting database for the benchmarks and keeps it as a file that later
 * runs reuse. prepareDataset() looks for the cached file and otherwise has the program create an
 * empty one, strips its indexes and running totals, and fills it in one transaction. The filling
 * writes accounts and items first, then for each company and year an opening document and a
 * day-by-day mix of documents, and last some very large ones. Open invoices, batches and the
 * current document number live in memory and tie the documents together. An upgrade then restores
 * indexes and totals, and describe() finds the large documents again by their size.
 */
#include "generator.h"

#include "base/accounttypes.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "base/money.h"
#include "platform/db/connection.h"
#include "platform/db/runningtotals.h"
#include "platform/db/schema.h"
#include "base/sqltext.h"
#include "platform/db/yeardocuments.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace meridex::Bench {

namespace {

using namespace DocKind;

// Also the threshold in describe(), which finds the large documents by having at least 500 stock
// and voucher rows. A journal of this size has exactly 500 rows, so lowering this number without
// the query there makes the lookup fail.
constexpr int BigLines = 500;

// Account codes of the starter chart.
constexpr qint64 CashInHand = SystemAccount::CashInHand;
// The generated customers take the codes that follow this one, so this account itself is not among
// them.
constexpr qint64 WalkInCustomer = SystemAccount::WalkInCustomer;
constexpr qint64 ClosingInventory = SystemAccount::ClosingInventory;
// Base of the vendor codes in the same way: the first generated vendor is this code plus one.
constexpr qint64 RetailPurchase = SystemAccount::CashVendor;
constexpr qint64 SalesTaxPayable = SystemAccount::SalesTaxPayable;
constexpr qint64 Sales = SystemAccount::Sales;
constexpr qint64 SalesReturns = SystemAccount::SalesReturns;
constexpr qint64 OpeningInventory = SystemAccount::OpeningInventory;
constexpr qint64 Purchases = SystemAccount::Purchases;
constexpr qint64 PurchaseReturns = SystemAccount::PurchaseReturns;
constexpr qint64 InventoryAdjusted = SystemAccount::InventoryAdjusted;
// popular() favours the first customer: it holds the most invoices, and the most open ones.
constexpr qint64 BusyCustomer = WalkInCustomer + 1;
constexpr int BusyReceiptItems = 20;

// A year of one company and the share of the documents it gets.
struct Scope
{
    int companyId;
    int fyid;
    QDate start;
    QDate end;
    // A fraction of the requested document count: 0.7 of 100,000 gives 70,000. With 0 the scope
    // still gets its opening rows but no daily documents.
    double share;
};

// How often each kind occurs among 1000 documents of a year.
struct KindWeight
{
    int kind;
    int weight;
};

// The weights add up to 1010, and writeScope() sums them itself, so one can be changed without
// adjusting the others. A sales tax invoice comes up 230 times in 1010, about 23 percent.
constexpr KindWeight Weights[] = {
    {SalesTaxInvoice, 230},   {SaleInvoice, 100},      {SaleReturn, 20},
    {PurchaseTaxBill, 80},    {PurchaseBill, 40},      {PurchaseReturn, 10},
    {BankReceipt, 60},        {CashReceipt, 80},       {BankPayment, 40},
    {CashPayment, 50},        {JournalVoucher, 80},    {InventoryAddition, 10},
    {InventoryReduction, 10}, {InventoryTransfer, 20}, {Quotation, 40},
    {SaleOrder, 40},          {DeliveryChallan, 50},   {OutwardGatePass, 30},
    {MaterialIssueNote, 10},  {ProductionNote, 10},
};

// Goods and services share this type. A service gets no batch or expiry on its lines and no
// opening stock, and it is not bought.
struct Item
{
    QString code;
    QString name;
    QString unit;
    double price;
    double cost;
    bool service;
};

struct Party
{
    qint64 code;
    QString name;
};

// What memory keeps of an unpaid document so that later returns and payments can name it. The
// balance falls as it is settled, and vendorInvNo stays empty for invoices to customers.
struct OpenInvoice
{
    qint64 docNo;
    QDate date;
    double balance;
    QString vendorInvNo;
};

// A prepared INSERT bound row by row.
class Inserter
{
public:
    // The statement is prepared once and reused for all rows of the table, which is where the
    // speed comes from. SQLite compiles it against the table, so the table must already exist.
    Inserter(QSqlDatabase db, const QString &table, const QStringList &columns) : mQuery(db)
    {
        mQuery.prepare(insertStatement(table, columns));
        mWidth = int(columns.size());
    }
    // Values go in by position. A list that is too short leaves nulls in the last columns and
    // surplus values are ignored, in both cases without a message, so the caller's list must match
    // the column list in length and order.
    bool row(const QVariantList &values, QString *error)
    {
        for (int i = 0; i < mWidth; ++i)
            mQuery.bindValue(i, values.value(i));
        if (mQuery.exec())
            return true;
        if (error)
            *error = mQuery.lastError().text();
        return false;
    }

private:
    QSqlQuery mQuery;
    int mWidth = 0;
};

// The order is that of the values in stockLine(), 25 on both sides. A column added or moved here
// must be added or moved there too.
const QStringList StockColumns{
    "TranNo",  "Serial",       "ItemCode",     "ItemName",  "BatchNo", "Expiry",       "Packs",
    "PackPcs", "StockIn",      "StockOut",     "Unit",      "Rate",    "GrossAmt",     "DiscRate",
    "DiscAmt", "ItemValue",    "Tax1RateType", "Tax1Rate",  "Tax1Amt", "Tax2RateType", "Tax2Rate",
    "Tax2Amt", "TotalInclTax", "Packing",      "LocationID"};
const QStringList AccountColumns{"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"};
// Matches the 22 values of agingValues(). AgingCr has VendorInvNo as one more column at the end,
// which callers append for payables.
const QStringList AgingColumns{"TranNo",    "DocNo",    "DocNo2",   "TranDate",      "TranDate2",
                               "PartyCode", "TranType", "TrAmount", "TrAmountExTax", "Return",
                               "Payment",   "WHTaxRt",  "WHTax",    "FloodTaxRt",    "FloodTax",
                               "STRt",      "STax",     "Discount", "AdvAdj",        "TotPayment",
                               "FYID",      "CompanyID"};

// Meant for a single run on a freshly made file. The methods share mTranNo and mCancelled for the
// document at hand, and the lists of open invoices and batches for the company and year at hand,
// so documents are written one after another and in date order.
class Generator
{
public:
    // The fixed seed makes repeated runs draw the same sequence, so the same settings give the
    // same data. An extra draw anywhere shifts all that come after it, and GeneratorVersion then
    // has to change for cached files to be made again.
    Generator(QSqlDatabase db, int documents)
        : mDb(db), mDocuments(documents), mRandom(20261120),
          mHeaders(db, QStringLiteral("Transactions"),
                   QStringList{QStringLiteral("TranNo")} + DocumentHeader::insertColumns()),
          mStock(db, QStringLiteral("StockFlow"), StockColumns),
          mAccounts(db, QStringLiteral("SubTransactions"), AccountColumns),
          mAgingDr(db, QStringLiteral("AgingDr"), AgingColumns),
          mAgingCr(db, QStringLiteral("AgingCr"), AgingColumns + QStringList{"VendorInvNo"})
    {
    }

    // Reads the year and the dense flag from dataset and writes the numbers of the large documents
    // into it. On failure error is written without a null check, so it must point to a string.
    bool run(Dataset &dataset, QString *error);

private:
    bool exec(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery query(mDb);
        query.prepare(sql);
        for (const QVariant &value : params)
            query.addBindValue(value);
        if (query.exec())
            return true;
        // Keeps the first 60 characters of the statement beside the database's message, enough to
        // tell which one failed.
        mError = query.lastError().text() + QStringLiteral(" (") + sql.left(60) + u')';
        return false;
    }
    // A failed query and an empty result look the same, a null value, and mError is left alone.
    // Callers turn the null into 0 and have to decide what that means.
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery query(mDb);
        query.prepare(sql);
        for (const QVariant &value : params)
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0) : QVariant();
    }

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(mRandom); }
    // Both ends are included: between(0, 3) gives one of four numbers, so testing it for 0 holds
    // one time in four.
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(mRandom);
    }
    // Low indexes are picked far more often: a few customers and items make most of the trade.
    int popular(int count) { return std::min(count - 1, int(count * std::pow(uniform(), 2.2))); }
    // 1 to 50 lines, most documents short: about 9 on average.
    int lineCount() { return 1 + int(49 * std::pow(uniform(), 4.5)); }

    bool writeMasters();
    bool addYear(int fyid, const QDate &start, const QDate &end);
    bool writeScope(const Scope &scope);
    bool writeOpening(const Scope &scope);
    bool writeDocument(const Scope &scope, int kind, const QDate &day, int lines = 0);

    // Numbers run separately per company, year and kind. A missing map entry starts at 0, so the
    // first document gets 1, and cancelled or unposted documents use up a number like the others.
    qint64 nextDocNo(const Scope &scope, int kind)
    {
        return ++mDocNos[{scope.companyId, scope.fyid, kind}];
    }
    QString batchOf(const Item &item, const QDate &day) const;
    QDate expiryOf(const QDate &day) const;

    // One line before it is written. value is quantity times rate without tax, and bonus is goods
    // given on top: they move stock but are not charged.
    struct Line
    {
        // Points into mItems, so that list must not grow after writeMasters(), or the pointers of
        // lines in use would dangle.
        const Item *item;
        double quantity;
        double bonus;
        double rate;
        double value;
        double tax;
        QString batch;
        QDate expiry;
    };
    // newBatches: the lines bring this period's batch in; else each line's batch is one its item
    // has had in the scope (mBatchesIn).
    std::vector<Line> tradeLines(int count, const QDate &day, bool taxed, bool buying,
                                 bool newBatches);
    bool header(const DocumentHeader &h);
    bool stockLine(const Line &line, int serial, bool in, int location);
    bool account(qint64 code, const QString &desc, double debit, double credit);
    bool aging(bool payables, const QVariantList &values);
    QVariantList agingValues(const Scope &scope, int kind, qint64 docNo, const QDate &invoiceDate,
                             const QDate &day, qint64 party, double amount, double exTax,
                             double returned, double payment);
    DocumentHeader baseHeader(const Scope &scope, int kind, const QDate &day);

    bool trade(const Scope &scope, int kind, const QDate &day, int lines);
    // A receipt or payment; party and settle (both given) make it the busy customer's,
    // settling half of each of the first settle invoices it lets stand open, which stay open.
    bool settlement(const Scope &scope, int kind, const QDate &day, qint64 party = 0,
                    int settle = 0);
    bool journal(const Scope &scope, const QDate &day, int lines);
    bool stockDocument(const Scope &scope, int kind, const QDate &day, int lines);
    bool note(const Scope &scope, int kind, const QDate &day, int lines);

    QSqlDatabase mDb;
    int mDocuments;
    std::mt19937_64 mRandom;
    Inserter mHeaders;
    Inserter mStock;
    Inserter mAccounts;
    Inserter mAgingDr;
    Inserter mAgingCr;
    QString mError;

    std::vector<Item> mItems; // goods first, then services
    int mGoods = 0;
    std::vector<Party> mCustomers;
    std::vector<Party> mVendors;
    std::vector<qint64> mBanks;
    std::vector<qint64> mExpenses;
    QHash<qint64, QString> mAccountNames;
    int mLocations = 5;
    int mEmployees = 20;

    // The number of the document being written. header() raises it, and the stock, voucher and
    // aging rows that follow pick it up from here.
    qint64 mTranNo = 0;
    std::map<std::tuple<int, int, int>, qint64> mDocNos;
    // Open invoices and bills per party of the scope being written.
    std::map<qint64, std::vector<OpenInvoice>> mReceivable;
    std::map<qint64, std::vector<OpenInvoice>> mPayable;
    // The busy customer's invoices that no receipt settles in full.
    std::vector<OpenInvoice> mStandingOpen;
    // Kind of the current document and whether it counts.
    bool mCancelled = false;
    // The batches counted lines of the scope being written brought in, by item code.
    QHash<QString, std::vector<std::pair<QString, QDate>>> mBatchesIn;
};

// The last four digits of an item code are the item's running number, which keeps batches of
// different goods apart. For MED010001 on 15 July 2026 the parts are year 26, third 2 and 0001,
// giving B262-0001.
QString Generator::batchOf(const Item &item, const QDate &day) const
{
    // Three batches of every item a year, one per four months.
    return QStringLiteral("B%1%2-%3")
        .arg(day.year() % 100, 2, 10, QChar(u'0'))
        .arg((day.month() - 1) / 4 + 1)
        .arg(item.code.right(4));
}

// Depends on the four-month period and not on the day, so all lines of a batch agree on the
// expiry. 15 July 2026 lies in the period that starts in May, so the date is the day before 1 May
// 2028, that is 30 April 2028.
QDate Generator::expiryOf(const QDate &day) const
{
    return QDate(day.year() + 2, ((day.month() - 1) / 4) * 4 + 1, 1).addDays(-1);
}

bool Generator::writeMasters()
{
    // The parties and items grow with the data but stay within bounds. For 100,000 documents this
    // gives 2,000 customers, 400 vendors and 3,333 goods, and from 250,000 documents on the
    // customers stay at 5,000.
    const int customers = std::clamp(mDocuments / 50, 200, 5000);
    const int vendors = std::max(50, customers / 5);
    const int goods = std::clamp(mDocuments / 30, 300, 5000);
    const int services = 40;

    Inserter accounts(mDb, QStringLiteral("AccLevel3"),
                      {"AccCode", "AccName", "Level1ID", "Level2ID", "Address", "Phone",
                       "SalesTaxRegnNo", "NTN", "CreditLimit", "Default", "EmpID", "SectorID",
                       "Region1ID", "Region2ID"});
    // Account levels are read off the code by cutting digits: 11001001 belongs to level 1 number
    // 110 and level 2 number 11001. The name is also kept in mAccountNames, because voucher rows
    // repeat it.
    auto addAccount = [&](qint64 code, const QString &name) {
        mAccountNames.insert(code, name);
        return accounts.row({code, name, int(code / 100000), int(code / 1000),
                             QStringLiteral("Street %1, Trade Town").arg(code % 1000),
                             QStringLiteral("042-%1").arg(code % 10000000, 7, 10, QChar(u'0')),
                             QStringLiteral("STR-%1").arg(code), QStringLiteral("NTN-%1").arg(code),
                             code / 100000 == AccountType::Customers ? 500000.0 : 0.0, 0,
                             between(1, mEmployees), 1, 1, 1},
                            &mError);
    };
    // Codes rise with the index, so customer 0 is BusyCustomer, the one popular() picks most.
    // Shuffling this list would separate the two.
    for (int i = 0; i < customers; ++i) {
        const qint64 code = WalkInCustomer + 1 + i;
        mCustomers.push_back({code, QStringLiteral("Customer %1 Traders").arg(i + 1)});
        if (!addAccount(code, mCustomers.back().name))
            return false;
    }
    for (int i = 0; i < vendors; ++i) {
        const qint64 code = RetailPurchase + 1 + i;
        mVendors.push_back({code, QStringLiteral("Supplier %1 Industries").arg(i + 1)});
        if (!addAccount(code, mVendors.back().name))
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        mBanks.push_back(11001001 + i);
        if (!addAccount(mBanks.back(), QStringLiteral("Bank Account %1").arg(i + 1)))
            return false;
    }
    for (int i = 0; i < 20; ++i) {
        mExpenses.push_back(60001003 + i);
        if (!addAccount(mExpenses.back(), QStringLiteral("Expense Head %1").arg(i + 1)))
            return false;
    }
    // The accounts that came with the file, such as cash and sales, did not pass through
    // addAccount(). Reading all names back lets account() find theirs too.
    QSqlQuery names(mDb);
    names.exec(QStringLiteral("SELECT AccCode, AccName FROM AccLevel3"));
    while (names.next())
        mAccountNames.insert(names.value(0).toLongLong(), names.value(1).toString());

    Inserter employees(mDb, QStringLiteral("Employees"), {"EmpID", "EmpName", "Status"});
    // Starts at 2 because number 1 is expected in the file already; documents draw employees from
    // 1 upward. The locations below follow the same rule.
    for (int i = 2; i <= mEmployees; ++i)
        if (!employees.row({i, QStringLiteral("Salesman %1").arg(i), 0}, &mError))
            return false;
    Inserter locations(mDb, QStringLiteral("StockLocation"), {"LocationID", "LocationName"});
    for (int i = 2; i <= mLocations; ++i)
        if (!locations.row({i, QStringLiteral("Store %1").arg(i)}, &mError))
            return false;

    const QStringList categories{"MED", "COS", "FOD", "HAR", "ELE", "STA", "TOY", "CHM"};
    Inserter level1(mDb, QStringLiteral("StockLevel1"), {"CatID", "CatName"});
    Inserter level2(mDb, QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"});
    for (const QString &category : categories) {
        if (!level1.row({category, QString(category + QStringLiteral(" goods"))}, &mError))
            return false;
        for (int sub = 1; sub <= 3; ++sub)
            if (!level2.row({QString(category + QStringLiteral("0%1").arg(sub)),
                             QString(category + QStringLiteral(" line %1").arg(sub)), category},
                            &mError))
                return false;
    }
    // No category called Service is inserted above, so this row leans on one that the new file
    // already contains.
    if (!level2.row(
            {QStringLiteral("Service01"), QStringLiteral("Services"), QStringLiteral("Service")},
            &mError))
        return false;

    Inserter items(mDb, QStringLiteral("StockLevel3"),
                   {"ItemCode",       "ItemName",       "Description",   "BrandID",
                    "Rack",           "PurchasePrice",  "SellingPrice",  "sellingprice2",
                    "sellingprice3",  "PackPcs",        "Unit",          "ReorderLevel",
                    "Tax1RateType",   "Tax1Rate",       "Tax2RateType",  "Tax2Rate",
                    "ValuationCost1", "ValuationCost2", "ValuationType", "Status",
                    "CatID",          "SubCatID"});
    const QStringList units{"Pcs", "Box", "Kg", "Ltr", "Pack"};
    // Goods come first and services after them, without mixing. tradeLines() relies on this when
    // it treats indexes below mGoods as goods and the rest as services.
    for (int i = 0; i < goods + services; ++i) {
        const bool service = i >= goods;
        Item item;
        item.service = service;
        const QString category =
            service ? QStringLiteral("Service") : categories[i % categories.size()];
        // The category changes with each item and the subcategory after each round of eight. Item
        // 0 becomes MED01 plus 0001, which is MED010001, and item 9 becomes COS02 plus 0010.
        // describe() names the first of these codes, so the scheme cannot change alone.
        const QString sub = service ? QStringLiteral("Service01")
                                    : category + QStringLiteral("0%1").arg(i / 8 % 3 + 1);
        item.code = service ? QStringLiteral("SRV%1").arg(i - goods + 1, 4, 10, QChar(u'0'))
                            : sub + QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0'));
        item.name = (service ? QStringLiteral("Service ") : QStringLiteral("Article "))
                    + QString::number(i + 1);
        item.unit = service ? QStringLiteral("Job") : units[i % units.size()];
        // Squaring the draw makes cheap items more common: a draw of 0.5 gives 5 + 995 * 0.25 =
        // 253.75 instead of the middle of the range. The price below adds 10 to 40 percent, so a
        // sale stays above cost.
        item.cost = Money::roundCents(5 + 995 * std::pow(uniform(), 2));
        item.price = Money::roundCents(item.cost * (1.1 + 0.3 * uniform()));
        mItems.push_back(item);
        // Values follow the column list of the inserter above. Status is 1 for items 0, 37, 74 and
        // so on, and 0 for the others.
        if (!items.row({item.code,
                        item.name,
                        QString(item.name + QStringLiteral(" in standard packing")),
                        1,
                        QStringLiteral("R%1").arg(i % 40),
                        item.cost,
                        item.price,
                        item.price,
                        item.price,
                        1.0,
                        item.unit,
                        double(between(0, 60)),
                        1,
                        17.0,
                        1,
                        0.0,
                        item.cost,
                        item.cost,
                        1,
                        i % 37 == 0 ? 1 : 0,
                        category,
                        sub},
                       &mError))
            return false;
    }
    mGoods = goods;
    return true;
}

// The year row goes in before its documents. insertYearDocuments() then creates, among others, the
// opening document that writeOpening() looks up later, so a year must be added before its scope is
// written.
bool Generator::addYear(int fyid, const QDate &start, const QDate &end)
{
    if (!exec(
            QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, "
                           "Abbreviation) VALUES (?, ?, ?, ?)"),
            {fyid, sqlDate(start), sqlDate(end), financialYearAbbreviation(start, end)}))
        return false;
    return insertYearDocuments(mDb, fyid, start, end, 1, benchNow(), &mError);
}

// Fills the fields that all kinds share and uses up a document number, but writes nothing: callers
// complete the header and pass it to header(). It also sets mCancelled for the document, which the
// rows written later depend on.
DocumentHeader Generator::baseHeader(const Scope &scope, int kind, const QDate &day)
{
    DocumentHeader h;
    h.docNo = nextDocNo(scope, kind);
    h.tranDate = day;
    h.tranType = kind;
    // One document in four has no employee, written as 0.
    h.empId = between(0, 3) == 0 ? 0 : between(1, mEmployees);
    h.desc = QStringLiteral("Generated document");
    // Both locations start out equal. A transfer changes the receiving one afterwards.
    h.locationFrom = h.locationTo = std::min(mLocations, 1 + popular(mLocations));
    const QDateTime at(day, QTime(9, 0).addSecs(between(0, 9 * 3600)));
    h.stamp(scope.fyid, scope.companyId, 1, at);
    // A single draw decides both flags, so a document is never unposted and cancelled at once.
    // Below 0.015 it is unposted, from there to 0.03 it is cancelled, and so about 3 in 100 do not
    // count.
    const double roll = uniform();
    h.posted = roll >= 0.015;
    h.cancel = roll >= 0.015 && roll < 0.03;
    mCancelled = !h.posted || h.cancel;
    return h;
}

// Must come before the rows of the document: it moves mTranNo on, and anything written earlier
// would be attached to the previous document.
bool Generator::header(const DocumentHeader &h)
{
    ++mTranNo;
    return mHeaders.row(QVariantList{mTranNo} + h.insertValues(), &mError);
}

bool Generator::stockLine(const Line &line, int serial, bool in, int location)
{
    // Remembers a batch the first time goods of it come in, in order of arrival, so the last entry
    // is the latest. Cancelled and unposted documents are left out, since their goods are not in
    // stock and must not be sold later.
    if (in && !mCancelled && !line.batch.isEmpty()) {
        auto &had = mBatchesIn[line.item->code];
        if (std::none_of(had.begin(), had.end(),
                         [&](const auto &batch) { return batch.first == line.batch; }))
            had.emplace_back(line.batch, line.expiry);
    }
    // Bonus pieces move with the charged ones: 10 bought with 1 free puts 11 into stock, while the
    // line's value covers 10.
    const QVariant quantity = line.quantity + line.bonus;
    // Exactly one of StockIn and StockOut gets the quantity and the other stays null, which is how
    // the direction of a line is told. The tax rate is worked back from the rounded amounts, and a
    // line without value gets 0 so that nothing is divided by zero.
    return mStock.row({mTranNo,
                       serial,
                       line.item->code,
                       line.item->name,
                       line.batch.isEmpty() ? QVariant() : QVariant(line.batch),
                       line.expiry.isValid() ? sqlDate(line.expiry) : QVariant(),
                       line.quantity,
                       line.bonus,
                       in ? quantity : QVariant(),
                       in ? QVariant() : quantity,
                       line.item->unit,
                       line.rate,
                       line.value,
                       0.0,
                       0.0,
                       line.value,
                       1,
                       line.value > 0 ? Money::roundStored(line.tax / line.value * 100) : 0.0,
                       line.tax,
                       1,
                       0.0,
                       0.0,
                       Money::roundCents(line.value + line.tax),
                       QString(),
                       location},
                      &mError);
}

// A side that is 0 is stored as null, not as 0, so a row shows an amount on the side it belongs
// to. A code without a known name gets an empty one.
bool Generator::account(qint64 code, const QString &desc, double debit, double credit)
{
    return mAccounts.row({mTranNo, code, mAccountNames.value(code), desc,
                          debit != 0 ? QVariant(Money::roundCents(debit)) : QVariant(),
                          credit != 0 ? QVariant(Money::roundCents(credit)) : QVariant()},
                         &mError);
}

// Rows for AgingCr need the vendor's invoice number as a 23rd value, which the caller has to
// append first. Without it the column would be null.
bool Generator::aging(bool payables, const QVariantList &values)
{
    return (payables ? mAgingCr : mAgingDr).row(values, &mError);
}

// Used for new invoices and for what settles them. A new invoice passes its amount; a return or
// payment passes 0 as amount, with the number and date of the invoice it settles. It reads
// mTranNo, so header() must have run before.
QVariantList Generator::agingValues(const Scope &scope, int kind, qint64 docNo,
                                    const QDate &invoiceDate, const QDate &day, qint64 party,
                                    double amount, double exTax, double returned, double payment)
{
    // The sum of what this row takes off the invoice, by return and by payment. It fills
    // TotPayment near the end of the list.
    const double total = Money::roundCents(returned + payment);
    return {mTranNo,
            docNo,
            docNo,
            sqlDate(invoiceDate),
            sqlDate(day),
            party,
            kind,
            Money::roundCents(amount),
            Money::roundCents(exTax),
            Money::roundCents(returned),
            Money::roundCents(payment),
            0.0,
            0.0,
            0.0,
            0.0,
            0.0,
            0.0,
            0.0,
            0.0,
            total,
            scope.fyid,
            scope.companyId};
}

std::vector<Generator::Line> Generator::tradeLines(int count, const QDate &day, bool taxed,
                                                   bool buying, bool newBatches)
{
    std::vector<Line> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        // About one selling line in 41 is a service; buying lines are always goods. The test of
        // buying comes first, so no random number is drawn for a purchase.
        const bool service = !buying && between(0, 40) == 0;
        // Services are drawn evenly, goods through popular(), so the first goods collect most of
        // the lines.
        const Item &item = service ? mItems[mGoods + between(0, int(mItems.size()) - mGoods - 1)]
                                   : mItems[popular(mGoods)];
        Line line{&item,
                  double(between(1, 24)),
                  between(0, 9) == 0 ? 1.0 : 0.0,
                  buying ? item.cost : item.price,
                  0,
                  0,
                  {},
                  {}};
        // Bonus pieces are left out of the value. With 12 pieces at 317.19 the value is 3,806.28,
        // and the 17 percent tax rounds to 647.07.
        line.value = Money::roundCents(line.quantity * line.rate);
        line.tax = taxed ? Money::roundCents(line.value * 0.17) : 0.0;
        if (!service) {
            // Sales take the batch bought before; purchases bring this period's batch.
            const QDate batchDay = buying ? day : day.addDays(-between(0, 200));
            line.batch = batchOf(item, batchDay);
            line.expiry = expiryOf(batchDay);
            // Goods going out or coming back are of a batch the item has had this year: the
            // period's when it came in, else the latest that did.
            const auto &had = mBatchesIn[item.code];
            // A batch worked out from a date up to 200 days back may never have come into this
            // company and year. Such a line takes the latest batch that did, together with its
            // expiry so the two stay a pair. If the item has had none at all, the computed batch
            // stays.
            if (!newBatches && !had.empty()
                && std::none_of(had.begin(), had.end(),
                                [&](const auto &batch) { return batch.first == line.batch; })) {
                line.batch = had.back().first;
                line.expiry = had.back().second;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Writes invoices, bills, their returns, and the quotation, order, challan and gate pass kinds,
// which differ just by the flags set at the top. The steps are header, stock lines, voucher, then
// the aging row and the open balance, and the simpler kinds leave early.
bool Generator::trade(const Scope &scope, int kind, const QDate &day, int lineTotal)
{
    const bool buying = kind == PurchaseTaxBill || kind == PurchaseBill || kind == PurchaseReturn;
    const bool returning = kind == SaleReturn || kind == PurchaseReturn;
    const bool taxed = kind == SalesTaxInvoice || kind == PurchaseTaxBill || returning;
    // These kinds get a header and outgoing stock lines but no voucher and no aging row, so they
    // change no account.
    const bool quoting = kind == Quotation || kind == SaleOrder || kind == DeliveryChallan
                         || kind == OutwardGatePass;
    const std::vector<Party> &parties = buying ? mVendors : mCustomers;
    // The draw is raised to the power 2.2 before it is scaled: with 200 customers a draw of 0.5
    // gives 0.218 and so index 43, not 100.
    const Party &party = parties[popular(int(parties.size()))];
    DocumentHeader h = baseHeader(scope, kind, day);
    // Purchases bring new batches in. A purchase return counts as buying for its prices but must
    // take a batch that came in earlier, hence the extra condition.
    const std::vector<Line> lines =
        tradeLines(lineTotal ? lineTotal : lineCount(), day, taxed, buying, buying && !returning);
    double value = 0, tax = 0;
    for (const Line &line : lines) {
        value += line.value;
        tax += line.tax;
    }
    // The sums are rounded before they are added up, so header, voucher and aging row carry the
    // same figures and the voucher balances to the cent.
    value = Money::roundCents(value);
    tax = Money::roundCents(tax);
    const double total = Money::roundCents(value + tax);
    // Three in ten invoices and bills are paid at once. Returns and quoting kinds never are.
    const bool cash = !returning && !quoting && between(0, 9) < 3;
    h.nature = cash ? QStringLiteral("Cash") : QStringLiteral("Credit 30 days");
    // partyCode holds the account the value is booked to and partyCode2 the customer or vendor.
    // The voucher below takes its value account from the first.
    h.partyCode =
        buying ? (returning ? PurchaseReturns : Purchases) : (returning ? SalesReturns : Sales);
    h.partyCode2 = party.code;
    h.text[0] = party.name;
    h.text[1] = QStringLiteral("Street %1, Trade Town").arg(party.code % 1000);
    h.text[3] = QStringLiteral("STR-%1").arg(party.code);
    h.text[4] = QStringLiteral("NTN-%1").arg(party.code);
    h.text[11] = QStringLiteral("Sale Invoice");
    h.d1 = QStringLiteral("PO-%1").arg(between(1000, 99999));
    h.tax1 = tax;
    h.trAmount = total;
    h.received = cash ? total : 0.0;
    h.balance = total - h.received;
    h.wordsAmt = QStringLiteral("Generated amount only.");
    h.posted = quoting ? true : h.posted;
    h.invLedger = quoting;
    // Repeated because the line above may have posted a document that baseHeader() left unposted.
    // Without this its goods and balance would still be treated as not counting.
    mCancelled = !h.posted || h.cancel;
    // Kept in one variable because the bill's header, its aging row and the open bill in memory
    // must all carry the same number.
    const QString vendorInvNo =
        buying ? QStringLiteral("V-%1").arg(h.docNo * 7 + party.code % 97) : QString();
    if (buying)
        h.d2 = vendorInvNo;
    if (!header(h))
        return false;

    // Purchases and sale returns bring goods in; sales and purchase returns take them out. The
    // unequal test covers the four cases at once.
    const bool stockIn = buying != returning;
    int serial = 0;
    for (const Line &line : lines)
        if (!stockLine(line, ++serial, stockIn, h.locationFrom))
            return false;
    if (quoting)
        return true;

    // The voucher: party against the value and the tax, then the cash settled at once.
    const QString narration = QStringLiteral("Doc No. %1").arg(h.docNo);
    const bool partyDebit = !buying != returning; // sale invoices and purchase returns
    const qint64 valueAccount = h.partyCode;
    // One side gets the total and the other the value and the tax. For a sale of 1,000 with 170
    // tax the customer is debited 1,170, sales credited 1,000 and the tax account 170. The tax row
    // is left out when there is no tax.
    if (!account(party.code, narration, partyDebit ? total : 0, partyDebit ? 0 : total)
        || !account(valueAccount, narration, partyDebit ? 0 : value, partyDebit ? value : 0)
        || (tax != 0
            && !account(SalesTaxPayable, narration, partyDebit ? 0 : tax, partyDebit ? tax : 0)))
        return false;
    // Two more rows move the total from the party to cash, so the party ends at zero while both
    // the trade and the payment stay visible on its account.
    if (cash
        && (!account(CashInHand, narration, partyDebit ? total : 0, partyDebit ? 0 : total)
            || !account(party.code, narration, partyDebit ? 0 : total, partyDebit ? total : 0)))
        return false;
    // A cancelled document keeps its voucher but gets no aging row. An unposted one goes on and
    // gets the row, and mCancelled then keeps it from changing the balances in memory.
    if (h.cancel)
        return true;

    auto &open = buying ? mPayable : mReceivable;
    if (returning) {
        // Settles part of an open invoice of the party as a return.
        auto found = open.find(party.code);
        // A party without open invoices has nothing to set the return against, so the return ends
        // here with its voucher alone.
        if (found == open.end() || found->second.empty())
            return true;
        OpenInvoice &invoice = found->second.front();
        // The return goes against the first invoice in the party's list, the oldest, and for no
        // more than is still owed. A return of 500 against a balance of 300 takes 300 and leaves
        // 0.
        const double returned = std::min(invoice.balance, total);
        QVariantList values = agingValues(scope, kind, invoice.docNo, invoice.date, day, party.code,
                                          0, 0, returned, 0);
        if (buying)
            values << invoice.vendorInvNo;
        if (!aging(buying, values))
            return false;
        if (!mCancelled)
            invoice.balance = Money::roundCents(invoice.balance - returned);
        return true;
    }
    QVariantList values = agingValues(scope, kind, h.docNo, day, day, party.code, total,
                                      taxed ? tax : value, 0, h.received);
    if (buying)
        values << vendorInvNo;
    if (!aging(buying, values))
        return false;
    // The busy customer lets three in eight of its credit invoices stand open all year: over
    // 1,500 open invoices in a dense year of 1M documents, as a busy account holds.
    const bool standsOpen = !buying && party.code == BusyCustomer && between(0, 7) < 3;
    // Invoices that stand open go into a list of their own, so ordinary receipts and returns,
    // which search the party's list, do not find them. A cash invoice goes into neither, as
    // nothing is left to pay.
    if (!mCancelled && !cash)
        (standsOpen ? mStandingOpen : open[party.code])
            .push_back({h.docNo, day, total, vendorInvNo});
    return true;
}

bool Generator::settlement(const Scope &scope, int kind, const QDate &day, qint64 party, int settle)
{
    const bool payables = kind == BankPayment || kind == CashPayment;
    const bool bank = kind == BankPayment || kind == BankReceipt;
    auto &open = payables ? mPayable : mReceivable;
    const std::vector<Party> &parties = payables ? mVendors : mCustomers;
    // A party with open items, else any party paying on account.
    qint64 partyCode = party > 0 ? party : parties[popular(int(parties.size()))].code;
    // Draws again up to five times in search of a party that owes something. If the last one owes
    // nothing either, the document becomes a payment on account. A party named by the caller is
    // not replaced.
    for (int tries = 0; tries < 5 && party <= 0; ++tries) {
        const auto found = open.find(partyCode);
        if (found != open.end() && !found->second.empty())
            break;
        partyCode = parties[popular(int(parties.size()))].code;
    }
    std::vector<OpenInvoice> &items = settle > 0 ? mStandingOpen : open[partyCode];
    DocumentHeader h = baseHeader(scope, kind, day);
    const qint64 cashAccount = bank ? mBanks[between(0, int(mBanks.size()) - 1)] : CashInHand;
    h.nature = payables ? QStringLiteral("Vendor Payment") : QStringLiteral("Customer Receipt");
    h.partyCode = partyCode;
    h.partyCode2 = cashAccount;
    h.text[0] = mAccountNames.value(partyCode);
    if (bank)
        h.d1 = QStringLiteral("CHQ-%1").arg(between(100000, 999999));

    // Holds pointers into the list of open invoices. They stay valid because nothing is added to
    // or taken from the list until the last step of the function.
    struct Settled
    {
        OpenInvoice *invoice;
        double amount;
    };
    std::vector<Settled> settled;
    double amount = 0;
    // Takes the first entries, the oldest, and never more than there are. An empty list gives 0,
    // which leads to the payment on account below.
    const int count = std::min<int>(int(items.size()), settle > 0 ? settle : between(1, 3));
    for (int i = 0; i < count; ++i) {
        OpenInvoice &invoice = items[i];
        // One time in five, and always for the busy customer's receipt, half the balance is paid,
        // so an invoice of 800 stays open with 400. Otherwise it is paid in full.
        const double part = settle > 0 || between(0, 4) == 0
                                ? Money::roundCents(invoice.balance * 0.5)
                                : invoice.balance;
        settled.push_back({&invoice, part});
        amount += part;
    }
    if (settled.empty())
        amount = Money::roundCents(500 + 50000 * uniform()); // on account
    amount = Money::roundCents(amount);
    h.trAmount = amount;
    h.received = amount;
    h.wordsAmt = QStringLiteral("Generated amount only.");
    if (!header(h))
        return false;
    const QString narration = QStringLiteral("Voucher No. %1").arg(h.docNo);
    // A receipt debits cash or bank and credits the customer; a payment debits the vendor and
    // credits cash or bank.
    if (!account(payables ? partyCode : cashAccount, narration, amount, 0)
        || !account(payables ? cashAccount : partyCode, narration, 0, amount))
        return false;
    // Each settled invoice gets its own aging row with its original number and date, which is what
    // links the payment to it. The balance in memory falls only when the document counts.
    for (const Settled &s : settled) {
        QVariantList values = agingValues(scope, kind, s.invoice->docNo, s.invoice->date, day,
                                          partyCode, 0, 0, 0, s.amount);
        if (payables)
            values << s.invoice->vendorInvNo;
        if (!aging(payables, values))
            return false;
        if (!mCancelled)
            s.invoice->balance = Money::roundCents(s.invoice->balance - s.amount);
    }
    // Drops what is paid off. Half a cent serves as the limit because balances are doubles and
    // need not reach exactly 0. This has to stay behind the loop above, whose pointers it would
    // break.
    std::erase_if(items, [](const OpenInvoice &invoice) { return invoice.balance <= 0.005; });
    return true;
}

bool Generator::journal(const Scope &scope, const QDate &day, int lines)
{
    DocumentHeader h = baseHeader(scope, JournalVoucher, day);
    h.desc = QStringLiteral("Journal entry");
    // A line count is turned into pairs, so 500 lines become 250 debits and 250 credits. A count
    // of 1 would give no pair, hence the minimum.
    const int pairs = std::max(1, lines ? lines / 2 : between(1, 3));
    double total = 0;
    // Amounts are signed: positive for a debit, negative for a credit. The entries are collected
    // first because the header needs their total and must be written before them.
    std::vector<std::pair<qint64, double>> entries;
    for (int i = 0; i < pairs; ++i) {
        const double amount = Money::roundCents(100 + 20000 * uniform());
        // One draw decides both sides: 0 is a customer against cash, 1 an expense against a
        // vendor, 2 an expense against a bank and 3 an expense against cash.
        const int pick = between(0, 3);
        const qint64 debit = pick == 0 ? mCustomers[popular(int(mCustomers.size()))].code
                                       : mExpenses[between(0, int(mExpenses.size()) - 1)];
        const qint64 credit =
            pick == 1 ? mVendors[popular(int(mVendors.size()))].code
                      : (pick == 2 ? mBanks[between(0, int(mBanks.size()) - 1)] : CashInHand);
        entries.push_back({debit, amount});
        entries.push_back({credit, -amount});
        total += amount;
    }
    h.trAmount = Money::roundCents(total);
    if (!header(h))
        return false;
    for (const auto &[code, amount] : entries)
        if (!account(code, QStringLiteral("Journal entry"), amount > 0 ? amount : 0,
                     amount < 0 ? -amount : 0))
            return false;
    return true;
}

bool Generator::stockDocument(const Scope &scope, int kind, const QDate &day, int lines)
{
    DocumentHeader h = baseHeader(scope, kind, day);
    const bool transfer = kind == InventoryTransfer;
    // Takes the next location and wraps around, 2 to 3 and 5 to 1, so the goods never go to the
    // store they come from.
    if (transfer)
        h.locationTo = h.locationFrom % mLocations + 1;
    // Additions bring new batches in. Reductions and transfers go through the selling path of
    // tradeLines(), which yields goods the item has had but also selling prices, so the lines are
    // valued again below.
    const std::vector<Line> items =
        tradeLines(lines ? lines : lineCount(), day, false, kind == InventoryAddition,
                   kind == InventoryAddition);
    double value = 0;
    for (const Line &line : items)
        value += line.quantity * line.item->cost;
    value = Money::roundCents(value);
    h.trAmount = value;
    if (!header(h))
        return false;
    int serial = 0;
    for (const Line &line : items) {
        // Stock movements are valued at cost, not at the price from tradeLines(). Line values and
        // the header's total then come from the same cost.
        Line costed = line;
        costed.rate = line.item->cost;
        costed.value = Money::roundCents(line.quantity * line.item->cost);
        costed.tax = 0;
        // A transfer writes two rows for each item, out of one store and into the other with the
        // next serial, so 10 lines become 20 rows with serials 1 to 20.
        if (transfer) {
            if (!stockLine(costed, ++serial, false, h.locationFrom)
                || !stockLine(costed, ++serial, true, h.locationTo))
                return false;
        } else if (!stockLine(costed, ++serial, kind == InventoryAddition, h.locationFrom)) {
            return false;
        }
    }
    // No voucher: the goods change store, and the value of the company's stock stays the same.
    if (transfer)
        return true;
    const bool adding = kind == InventoryAddition;
    const QString narration = QStringLiteral("Adjustment No. %1").arg(h.docNo);
    // An addition debits the inventory account and credits the adjustment account; a reduction
    // does the opposite with the same value.
    return account(ClosingInventory, narration, adding ? value : 0, adding ? 0 : value)
           && account(InventoryAdjusted, narration, adding ? 0 : value, adding ? value : 0);
}

// A material issue note (stock out) or a production note (stock in) at one location, its lines
// at the items' costs, and its voucher: the debit account PartyCode and the credit account
// PartyCode2 with the note's total.
bool Generator::note(const Scope &scope, int kind, const QDate &day, int lines)
{
    const bool in = kind == ProductionNote;
    DocumentHeader h = baseHeader(scope, kind, day);
    h.partyCode = in ? ClosingInventory : InventoryAdjusted;
    h.partyCode2 = in ? InventoryAdjusted : ClosingInventory;
    std::vector<Line> items = tradeLines(lines ? lines : lineCount(), day, false, in, in);
    double total = 0;
    // Lines are priced again at cost before the header is written, so the header's total is the
    // sum of the values the rows will show.
    for (Line &line : items) {
        line.rate = line.item->cost;
        line.value = Money::roundCents(line.quantity * line.rate);
        total += line.value;
    }
    h.trAmount = Money::roundCents(total);
    if (!header(h))
        return false;
    int serial = 0;
    for (const Line &line : items) {
        if (!stockLine(line, ++serial, in, h.locationFrom))
            return false;
    }
    const QString narration = QStringLiteral("Note No. %1").arg(h.docNo);
    return account(h.partyCode, narration, h.trAmount, 0)
           && account(h.partyCode2, narration, 0, h.trAmount);
}

// lines of 0 leaves the length to chance. Settlements take no line count, since their length
// follows from the open invoices. A kind without a case falls to trade(), so a new kind of another
// sort needs a case here.
bool Generator::writeDocument(const Scope &scope, int kind, const QDate &day, int lines)
{
    switch (kind) {
    case BankReceipt:
    case CashReceipt:
    case BankPayment:
    case CashPayment: return settlement(scope, kind, day);
    case JournalVoucher: return journal(scope, day, lines);
    case InventoryAddition:
    case InventoryReduction:
    case InventoryTransfer: return stockDocument(scope, kind, day, lines);
    case MaterialIssueNote:
    case ProductionNote: return note(scope, kind, day, lines);
    default: return trade(scope, kind, day, lines);
    }
}

// The opening document of the year (kind 11, written with the year): opening stock of every
// good, opening balances of the banks and open invoices and bills carried in.
bool Generator::writeOpening(const Scope &scope)
{
    // The document was written together with the year, so its number is looked up instead of
    // calling header(). A lookup that finds nothing gives 0 and stops the run.
    const qint64 tranNo =
        scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? "
                              "AND FYID = ? AND CompanyID = ?"),
               {OpeningBalance, scope.fyid, scope.companyId})
            .toLongLong();
    if (tranNo <= 0) {
        mError = QStringLiteral("The year has no opening document.");
        return false;
    }
    // mTranNo is borrowed so that the row writers attach to the opening document, and is put back
    // at the end. Otherwise the next header() would count on from the opening number and run into
    // numbers already in use.
    const qint64 saved = mTranNo;
    mTranNo = tranNo;
    mCancelled = false; // the opening stock counts
    // Carried-in items are dated one day before the year, so they are older than anything written
    // in it.
    const QDate day = scope.start.addDays(-1);
    double stockValue = 0;
    // Each good gets a line, and with it a batch in mBatchesIn. That gives the year's sales a
    // batch to fall back on before the first purchase of an item.
    for (int i = 0; i < mGoods; ++i) {
        const Item &item = mItems[i];
        const double quantity = double(40 + popular(400));
        Line line{&item,
                  quantity,
                  0,
                  item.cost,
                  Money::roundCents(quantity * item.cost),
                  0,
                  batchOf(item, day),
                  expiryOf(day)};
        stockValue += line.value;
        if (!stockLine(line, i + 1, true, 1 + i % mLocations))
            return false;
    }
    const QString narration = QStringLiteral("Opening Balance");
    double debits = stockValue;
    if (!account(OpeningInventory, narration, stockValue, 0))
        return false;
    for (qint64 bank : mBanks) {
        const double amount = Money::roundCents(100000 + 900000 * uniform());
        debits += amount;
        if (!account(bank, narration, amount, 0))
            return false;
    }
    // A tenth of the parties carry an open item in.
    for (std::size_t i = 0; i < mCustomers.size(); i += 10) {
        const double amount = Money::roundCents(1000 + 50000 * uniform());
        debits += amount;
        // Numbers from 900000 on keep carried-in invoices well away from the ones nextDocNo()
        // counts from 1.
        const qint64 docNo = 900000 + qint64(i);
        if (!account(mCustomers[i].code, narration, amount, 0)
            || !aging(false, agingValues(scope, OpeningBalance, docNo, day, day, mCustomers[i].code,
                                         amount, amount, 0, 0)))
            return false;
        // Also remembered as open, so receipts and returns in the year can settle it like an
        // invoice of the year.
        mReceivable[mCustomers[i].code].push_back({docNo, day, amount, {}});
    }
    double credits = 0;
    for (std::size_t i = 0; i < mVendors.size(); i += 10) {
        const double amount = Money::roundCents(1000 + 80000 * uniform());
        credits += amount;
        const qint64 docNo = 900000 + qint64(i);
        const QString vendorInvNo = QStringLiteral("OB-%1").arg(i);
        if (!account(mVendors[i].code, narration, 0, amount)
            || !aging(true, agingValues(scope, OpeningBalance, docNo, day, day, mVendors[i].code,
                                        amount, amount, 0, 0)
                                << vendorInvNo))
            return false;
        mPayable[mVendors[i].code].push_back({docNo, day, amount, vendorInvNo});
    }
    // The accumulated profit takes the difference, so the opening voucher balances: debits of 10
    // million and vendor credits of 2 million leave 8 million to credit here.
    const bool ok = account(SystemAccount::AccumulatedProfitLoss, narration, 0,
                            Money::roundCents(debits - credits));
    mTranNo = saved;
    return ok;
}

bool Generator::writeScope(const Scope &scope)
{
    // Open invoices and batches belong to one company and year. Left over, they would let a
    // receipt settle an invoice of another company. Document numbers need no reset, since their
    // key holds company and year.
    mReceivable.clear();
    mPayable.clear();
    mStandingOpen.clear();
    mBatchesIn.clear();
    if (!writeOpening(scope))
        return false;
    int totalWeight = 0;
    for (const KindWeight &w : Weights)
        totalWeight += w.weight;
    // A small share still gives at least one document, while a share of exactly 0 gives none.
    const int documents = scope.share > 0 ? std::max(1, int(mDocuments * scope.share)) : 0;
    const int days = int(scope.start.daysTo(scope.end)) + 1;
    int written = 0;
    for (int d = 0; d < days; ++d) {
        const QDate day = scope.start.addDays(d);
        // Works from the running total and not from a daily number, so rounding does not add up
        // and the last day reaches the full count. With 100 documents in 365 days the first falls
        // on day 4, as 400 / 365 is 1. The 64-bit product keeps large counts from overflowing.
        const int upTo = int(qint64(documents) * (d + 1) / days);
        for (; written < upTo; ++written) {
            // Walks through the weights and takes each off the draw until the rest fits. A draw of
            // 235 passes the 230 of sales tax invoices, leaves 5 and lands on the sale invoice.
            int pick = between(0, totalWeight - 1);
            int kind = Weights[0].kind;
            for (const KindWeight &w : Weights) {
                if (pick < w.weight) {
                    kind = w.kind;
                    break;
                }
                pick -= w.weight;
            }
            if (!writeDocument(scope, kind, day))
                return false;
        }
    }
    return true;
}

bool Generator::run(Dataset &dataset, QString *error)
{
    const QDate start = dataset.yearStart;
    const QDate previous = start.addYears(-1);
    // The steps stop at the first failure, and mError then holds its message. The previous year
    // ends the day before the current one starts, so the two meet without a gap.
    const bool ok = exec(QStringLiteral("UPDATE Companies SET Active = 0 WHERE CompanyID = 2"))
                    && addYear(2, previous, start.addDays(-1)) && writeMasters();
    if (!ok) {
        *error = mError;
        return false;
    }
    // Read after the years were added, because those documents have numbers as well. The generator
    // hands out its numbers from here on by itself.
    mTranNo = scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    // The signed-in company's current year holds most documents; its previous year and a
    // second company share the rest.
    // A dense file puts them all in the signed-in company's current year.
    const QList<Scope> scopes{{1, 2, previous, start.addDays(-1), dataset.dense ? 0 : 0.2},
                              {2, 1, start, dataset.yearEnd, dataset.dense ? 0 : 0.1},
                              {1, 1, start, dataset.yearEnd, dataset.dense ? 1 : 0.7}};
    // The signed-in company's current year comes last on purpose: open invoices and batches are
    // cleared at each scope, so what is in memory after the loop belongs to it, and the large
    // documents below build on that.
    for (const Scope &scope : scopes) {
        if (!writeScope(scope)) {
            *error = mError;
            return false;
        }
    }
    // The stored 500-line documents the window cases open and save.
    const Scope &main = scopes.last();
    const QDate middle = start.addDays(180);
    // Marks the document as posted and not cancelled afterwards, since baseHeader() may have drawn
    // otherwise. A trade document or journal raises mTranNo just once, so it still holds the
    // number here.
    auto big = [&](int kind, qint64 *tranNo) {
        if (!writeDocument(main, kind, middle, BigLines))
            return false;
        *tranNo = mTranNo;
        return exec(
            QStringLiteral("UPDATE Transactions SET Posted = 1, Cancel = 0 WHERE TranNo = ?"),
            {mTranNo});
    };
    // A return names the invoice or bill it returns by number, as its window requires. Its
    // whole net total is paid back in cash, so that it settles nothing against that document:
    // a note may settle no more than the document's open balance.
    auto bigReturn = [&](int kind, qint64 *tranNo) {
        // The order matters: big() stores the number that the update then uses.
        return big(kind, tranNo)
               && exec(
                   kind == SaleReturn
                       ? QStringLiteral("UPDATE Transactions SET D1 = '1', Received = TrAmount, "
                                        "Balance = 0 WHERE TranNo = ?")
                       : QStringLiteral("UPDATE Transactions SET D1 = 'V-1', D2 = '1', "
                                        "Received = TrAmount, Balance = 0 WHERE TranNo = ?"),
                   {*tranNo});
    };
    // A busy customer's bank receipt settling part of 20 of its open invoices, on the year's
    // last day: the stored receipt whose load lists the customer's open items.
    const auto busyReceipt = [&] {
        // Settles from mStandingOpen, which the daily receipts do not touch. If fewer than 20
        // invoices stand open, it takes what there is.
        return settlement(main, BankReceipt, dataset.yearEnd, BusyCustomer, BusyReceiptItems)
               && exec(QStringLiteral(
                           "UPDATE Transactions SET Posted = 1, Cancel = 0 WHERE TranNo = ?"),
                       {mTranNo});
    };
    // Written after all daily documents, so these have the highest numbers of their kinds.
    // describe() counts on that when it takes the latest match.
    if (!busyReceipt() || !big(SalesTaxInvoice, &dataset.bigInvoice)
        || !big(PurchaseTaxBill, &dataset.bigBill) || !big(JournalVoucher, &dataset.bigVoucher)
        || !bigReturn(SaleReturn, &dataset.bigSaleReturn)
        || !bigReturn(PurchaseReturn, &dataset.bigPurchaseReturn)) {
        *error = mError;
        return false;
    }
    return true;
}

QString cacheName(int documents, bool dense)
{
    // The schema's statements are part of the key: a file made for other tables is made again.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Goes by table and column names in their order. A change that leaves these alone, such as
    // another column type or other generated values, gives the same file name, so GeneratorVersion
    // has to go up for it.
    for (const Schema::Table &table : Schema::tables()) {
        hash.addData(table.name.toUtf8());
        for (const Schema::Column &column : table.columns)
            hash.addData(column.name.toUtf8());
    }
    // The name carries all that decides the content: document count, dense or not, generator
    // version and the first eight hex digits of the hash. Different settings therefore get files
    // side by side.
    return QStringLiteral("meridex-bench-%1%2-g%3-s%4.mdb")
        .arg(documents)
        .arg(dense ? QStringLiteral("-dense") : QString())
        .arg(GeneratorVersion)
        .arg(QString::fromLatin1(hash.result().toHex().left(8)));
}

// The figures of a dataset that the cases read back from a cached file.
bool describe(const QString &path, Dataset &dataset, QString *error)
{
    Connection connection;
    if (!connection.open(path, error))
        return false;
    // Counts stock and voucher rows together, so one query serves journals, which have no stock
    // lines, as well as invoices. Ordinary documents have at most 50 lines and stay far below 500.
    // Without a match the result is 0.
    auto big = [&](int kind) {
        return connection
            .scalar(QStringLiteral("SELECT T.TranNo FROM Transactions AS T WHERE T.TranType = ? "
                                   "AND T.CompanyID = 1 AND T.FYID = 1 AND (SELECT COUNT(*) FROM "
                                   "StockFlow AS S WHERE S.TranNo = T.TranNo) + (SELECT COUNT(*) "
                                   "FROM SubTransactions AS A WHERE A.TranNo = T.TranNo) >= 500 "
                                   "ORDER BY T.TranNo DESC LIMIT 1"),
                    {kind})
            .toLongLong();
    };
    dataset.bigInvoice = big(SalesTaxInvoice);
    dataset.bigBill = big(PurchaseTaxBill);
    dataset.bigVoucher = big(JournalVoucher);
    dataset.bigSaleReturn = big(SaleReturn);
    dataset.bigPurchaseReturn = big(PurchaseReturn);
    dataset.busyCustomer = BusyCustomer;
    // The code that writeMasters() gives its first item, the one popular() picks most often. It is
    // written out here because a cached file is read without generating anything.
    dataset.busyItem = QStringLiteral("MED010001");
    // Without one of the large documents the cases could not run, so the file is refused. It is
    // not made again by itself: it stays in place and is refused at the next start too.
    if (!dataset.bigInvoice || !dataset.bigBill || !dataset.bigVoucher || !dataset.bigSaleReturn
        || !dataset.bigPurchaseReturn || !dataset.busyCustomer) {
        *error = QStringLiteral("The data file %1 lacks the benchmark's documents.").arg(path);
        return false;
    }
    return true;
}

} // namespace

// A fixed moment, so stamps do not depend on the day the file is made. It falls on the last day of
// the year that prepareDataset() sets, and the two have to be changed together.
QDateTime benchNow()
{
    return QDateTime(QDate(2027, 6, 30), QTime(16, 0));
}

// On failure an empty dataset comes back and the reason is in error, which must not be null. The
// time spent generating is filled in just when the file was made in this call.
Dataset prepareDataset(const QString &folder, int documents, bool dense, QString *error)
{
    Dataset dataset;
    dataset.documents = documents;
    dataset.dense = dense;
    dataset.yearStart = QDate(2026, 7, 1);
    dataset.yearEnd = QDate(2027, 6, 30);
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(cacheName(documents, dense));
    if (!QFile::exists(path)) {
        QElapsedTimer timer;
        timer.start();
        // The file grows under another name and gets its real one when complete. An interrupted
        // run therefore leaves no file that the existence check above would accept, and its
        // remains are removed here.
        const QString partial = path + QStringLiteral(".part");
        QFile::remove(partial);
        {
            // Made by the program: its schema, starter rows and mark.
            Connection made;
            // The braces matter: this connection is closed at the end of the block, before the
            // generator opens the same file.
            if (!made.open(partial, error))
                return {};
        }
        // Filled as a tool fills it, on a connection of its own that no mark counts: the file's
        // mark stays as made, and the program's openings count on from there.
        const QString name = QStringLiteral("bench: the generator");
        // The work sits in a function of its own so that the database handle and all queries are
        // gone when removeDatabase() is called. Qt requires that no copy of the connection is in
        // use by then.
        const bool generated = [&] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(partial);
            if (!db.open()) {
                *error = db.lastError().text();
                return false;
            }
            // Success is returned but the calls below do not look at it, so a setting or DROP that
            // fails does not stop the generation.
            const auto exec = [&db](const QString &sql) {
                QSqlQuery query(db);
                return query.exec(sql);
            };
            // For the generation only: no journal, no syncing, a large page cache. The indexes
            // are built once after the rows are in.
            for (const char *pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = OFF",
                                       "PRAGMA synchronous = OFF", "PRAGMA cache_size = -400000",
                                       "PRAGMA temp_store = MEMORY"})
                exec(QString::fromLatin1(pragma));
            // The program's indexes, running totals and their triggers are made again after the
            // rows are in, as an older file gets them when it is opened: every kept table is
            // dropped, so that the upgrade fills each from the lines (one left in place would
            // stay empty, its triggers dropped while the rows went in).
            QStringList places;
            // SQL needs one placeholder for each value of an IN list, so there are as many marks
            // as derived tables, bound further down in the same order.
            for (qsizetype i = 0; i < RunningTotals::derivedTables().size(); ++i)
                places << QStringLiteral("?");
            QStringList drops;
            {
                // The inner block ends the query before the first DROP, as SQLite refuses to drop
                // a table while a SELECT is still being read. Indexes without sql text are the
                // ones SQLite made itself for keys and unique columns; they cannot be dropped and
                // are skipped.
                QSqlQuery list(db);
                list.prepare(QStringLiteral("SELECT type, name FROM sqlite_master WHERE (type IN "
                                            "('index', 'trigger') AND sql IS NOT NULL) OR (type = "
                                            "'table' AND name IN (")
                             + places.join(QStringLiteral(", ")) + QStringLiteral("))"));
                for (const RunningTotals::Derived &derived : RunningTotals::derivedTables())
                    list.addBindValue(derived.table);
                list.exec();
                while (list.next())
                    drops << QStringLiteral("DROP ") + list.value(0).toString().toUpper() + u' '
                                 + quoteIdentifier(list.value(1).toString());
            }
            // A trigger disappears together with its table, so a later DROP may find its object
            // already gone. That does no harm, as the results are not checked here.
            for (const QString &drop : std::as_const(drops))
                exec(drop);
            // One transaction for all rows, as a commit per row would take far longer. It starts
            // after the settings because SQLite ignores a change of foreign_keys inside a
            // transaction.
            if (!db.transaction()) {
                *error = db.lastError().text();
                return false;
            }
            Generator generator(db, documents);
            // The upgrade runs after the rows are in and inside the same transaction, so a file is
            // never committed with rows but without its indexes and running totals.
            if (!generator.run(dataset, error) || !Schema::upgrade(db, error)) {
                db.rollback();
                return false;
            }
            if (!db.commit()) {
                *error = db.lastError().text();
                return false;
            }
            db.close();
            return true;
        }();
        QSqlDatabase::removeDatabase(name);
        if (!generated)
            return {};
        // Just a finished file reaches this step, and with the new name it becomes the cached one.
        if (!QFile::rename(partial, path)) {
            *error = QStringLiteral("Cannot move %1 into place.").arg(partial);
            return {};
        }
        dataset.generationSeconds = timer.elapsed() / 1000.0;
    }
    dataset.filePath = path;
    // Runs for new and cached files alike, so the figures come from the file in both cases and
    // replace the ones run() filled in.
    if (!describe(path, dataset, error))
        return {};
    return dataset;
}

} // namespace meridex::Bench

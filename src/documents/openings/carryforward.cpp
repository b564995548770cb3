/*
 * Carries the closing position of one financial year into an opening document of another.
 * `accounts()` writes the account balances, the year's profit and the open invoices and bills;
 * `stock()` writes the stock balances. Both go through `carry()`, which refuses bad targets, opens
 * one transaction and commits only if each step succeeded. In both, the costing step of
 * `ClosingStock` has to run before the balances are read. The source year comes from the caller,
 * but the company is the target's throughout, and `ensureProfitAccount()` is a separate call that
 * neither of them makes.
 */
#include "documents/openings/carryforward.h"

#include "documents/common/tradinglines.h"
#include "documents/openings/openingaccounts.h"
#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "domain/documentwriter.h"
#include "base/money.h"
#include "domain/closingstock.h"
#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "platform/db/preparedstatement.h"
#include "base/sqltext.h"

#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace meridex::CarryForward {

namespace {

constexpr qint64 ClosingInventory = SystemAccount::ClosingInventory;
constexpr qint64 OpeningInventory = SystemAccount::OpeningInventory;
constexpr qint64 AccumulatedProfit = SystemAccount::AccumulatedProfitLoss;

// The values in `addAccountLines` are bound by position, so a change to this column list must be
// made in both of its `insert.run` calls too.
const QString AccountLineSql =
    insertStatement(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "AccName", "Desc",
                                                        "Debit", "Credit", "Balance", "Status"});

// Balance-sheet accounts (statement sides 1 and 2) with counted lines in the year: net debits
// less credits. Placeholders: FYID, CompanyID.
QString balancesSql()
{
    // TOTAL gives 0.0 where SUM would give NULL, so an account with lines on one side only still
    // gets a figure. An account whose debits equal its credits is not filtered out: it returns a
    // row with Diff 0.
    return QStringLiteral(
               "SELECT L3.AccCode AS AccCode, L3.AccName AS AccName, "
               "ROUND(TOTAL(S.Debit) - TOTAL(S.Credit), 2) AS Diff "
               "FROM SubTransactions AS S INNER JOIN Transactions AS T ON T.TranNo = S.TranNo "
               "INNER JOIN AccLevel3 AS L3 ON L3.AccCode = S.AccCode "
               "INNER JOIN AccLevel1 AS L1 ON L1.TypeID = L3.Level1ID "
               "INNER JOIN FSNature AS N ON N.NatureID = L1.NatureID "
               "INNER JOIN FS ON FS.FSID = N.FSID WHERE ")
           + CountingRules::documentCounts(QStringLiteral("T"))
           + QStringLiteral(" AND L3.Level1ID > 0 AND FS.FSID IN (1, 2) "
                            "GROUP BY L3.AccCode, L3.AccName ORDER BY L3.AccCode");
}

// The year's profit over the income-statement heads (FSID 3 and above): credits less debits,
// and how many lines there were. Placeholders: FYID, CompanyID.
QString profitSql()
{
    // Without a GROUP BY this returns one row even when no line matches. The count is therefore
    // what tells a year without income or expense lines (0 lines) from one whose profit came to
    // exactly 0.
    return QStringLiteral(
               "SELECT COUNT(*), ROUND(TOTAL(S.Credit) - TOTAL(S.Debit), 2) "
               "FROM SubTransactions AS S INNER JOIN Transactions AS T ON T.TranNo = S.TranNo "
               "INNER JOIN AccLevel3 AS L3 ON L3.AccCode = S.AccCode "
               "INNER JOIN AccLevel1 AS L1 ON L1.TypeID = L3.Level1ID "
               "INNER JOIN FSNature AS N ON N.NatureID = L1.NatureID "
               "INNER JOIN FS ON FS.FSID = N.FSID WHERE ")
           + CountingRules::documentCounts(QStringLiteral("T"))
           + QStringLiteral(" AND FS.FSID >= 3");
}

// Stock balances per item, location, batch and expiry of the year's counted stock lines, with
// the item's stored cost (made the year's by ClosingStock::refreshYearCosts before the query
// runs). A batch is one whatever its letters (the file compares it without their case), and is
// written as it first came in that year: the letters of its first counted line that brought it
// in (stock in above 0, or the year's opening stock naming it), by date, document number, then
// document and line as written; its first line of any kind where none brought it in. The lines
// are read once: only a batch typed in more than one way (its lowest and highest texts, compared
// by their bytes, differ) looks for that line, among its own lines (the item and batch index).
// Placeholders: FYID, CompanyID (the first line's look-up), FYID, CompanyID (the balances).
QString stockSql()
{
    // The inner query B sums per item, location, batch and expiry; the window then compares batch
    // texts across all rows of one item and batch, whatever the location or expiry. Lines typed
    // "ab1" and "AB1" give a low of "AB1" and a high of "ab1", so the look-up picks one spelling
    // for them. IS, unlike =, also holds when both are NULL, so stock without a batch skips the
    // look-up. In its ORDER BY the bracketed test is 1 or 0, and DESC puts the lines that brought
    // the batch in first.
    return QStringLiteral(
               "SELECT W.ItemCode AS ItemCode, I.ItemName AS ItemName, W.LocationID AS LocationID, "
               "CASE WHEN W.BatchLow IS W.BatchHigh THEN W.BatchNo ELSE (SELECT F.BatchNo "
               "FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
               "WHERE F.ItemCode = W.ItemCode AND F.BatchNo = W.BatchNo AND ")
           + CountingRules::stockLinesCount(QStringLiteral("T"))
           + QStringLiteral(" ORDER BY (ROUND(IFNULL(F.StockIn, 0), 4) > 0 OR T.TranType = ")
           + codeText(DocKind::OpeningBalance)
           + QStringLiteral(
               ") DESC, T.TranDate, T.DocNo, T.TranNo, F.FlowId LIMIT 1) END AS BatchNo, "
               "W.Expiry AS Expiry, W.Bal AS Bal, I.Unit AS Unit, "
               "I.ValuationCost2 AS Cost, W.Bal * I.ValuationCost2 AS StockValue, "
               "I.Tax1RateType AS Tax1RateType, I.Tax2RateType AS Tax2RateType "
               "FROM (SELECT B.*, MIN(B.Low) OVER Batch AS BatchLow, "
               "MAX(B.High) OVER Batch AS BatchHigh "
               "FROM (SELECT S.ItemCode AS ItemCode, S.LocationID AS LocationID, "
               "S.BatchNo AS BatchNo, S.Expiry AS Expiry, ROUND(TOTAL(")
           + CountingRules::stockQuantity(QStringLiteral("S"))
           + QStringLiteral("), 4) AS Bal, MIN(S.BatchNo COLLATE BINARY) AS Low, "
                            "MAX(S.BatchNo COLLATE BINARY) AS High "
                            "FROM StockFlow AS S INNER JOIN Transactions AS T "
                            "ON T.TranNo = S.TranNo WHERE ")
           + CountingRules::stockLinesCount(QStringLiteral("T"))
           + QStringLiteral(" GROUP BY S.ItemCode, S.LocationID, S.BatchNo, S.Expiry) AS B "
                            "WINDOW Batch AS (PARTITION BY B.ItemCode COLLATE NOCASE, "
                            "B.BatchNo COLLATE NOCASE)) AS W "
                            "INNER JOIN StockLevel3 AS I ON I.ItemCode = W.ItemCode WHERE ")
           + ServiceCategory::outsideServices(QStringLiteral("I.CatID"))
           + QStringLiteral(" ORDER BY W.ItemCode, W.LocationID, W.BatchNo, W.Expiry");
}

// Both carry-forwards pass through here before anything is written. The year is tested first, so
// its message is the one shown when both conditions fail.
bool refuseSameYear(int fromYear, const Target &target, QString *error)
{
    // Within one year the balances read would include the opening document that is being filled.
    if (fromYear == target.scope.fyid)
        return setDocumentError(error, sameYearMessage());
    // Every line written takes this number as its TranNo, so the target document must have been
    // saved and numbered beforehand.
    if (target.tranNo <= 0)
        return setDocumentError(error, OpeningAccounts::missingDocumentMessage());
    return true;
}

// Writes one line per balance-sheet account and then one for the year's profit, raising `count`
// after each insert that succeeds. It stops at the first failure and leaves the lines already
// inserted for `carry()` to undo.
bool addAccountLines(Connection &connection, int fromYear, const Target &target, int *count,
                     QString *error)
{
    // The balances are read from the old year but for the target's company, so nothing crosses
    // from one company to another.
    const CountingRules::Scope from{fromYear, target.scope.companyId};
    QString failure;
    QSqlQuery balances =
        connection.query(balancesSql(), CountingRules::scopeParams(from), &failure);
    if (!balances.isActive())
        return setDocumentError(error, failure);
    const QString empty = QLatin1String("");
    PreparedStatement insert(connection, AccountLineSql);
    while (balances.next()) {
        qint64 code = balances.value(0).toLongLong();
        QVariant name = balances.value(1);
        // One year's closing inventory is the next year's opening inventory, so the balance moves
        // to that account under a fixed name. Every other account keeps its code and name.
        if (code == ClosingInventory) {
            code = OpeningInventory;
            name = QStringLiteral("Opening Inventory");
        }
        // The sign chooses the side, and the other side stays NULL: a Diff of 250 becomes a debit
        // of 250, and -250 a credit of 250. A Diff of 0 counts as a debit.
        const double diff = balances.value(2).toDouble();
        const QVariant debit = diff >= 0 ? storedAmount(diff) : QVariant();
        const QVariant credit = diff < 0 ? storedAmount(-diff) : QVariant();
        if (!insert.run({target.tranNo, code, name, empty, debit, credit, 0.0, empty}, error))
            return false;
        ++*count;
    }
    // Income and expense accounts are not carried one by one, as `balancesSql` leaves them out;
    // their net result goes over as a single line.
    QSqlQuery profit = connection.query(profitSql(), CountingRules::scopeParams(from), &failure);
    if (!profit.isActive() || !profit.next())
        return setDocumentError(error, failure);
    // Credits less debits, so a profit is positive. A loss of 300 is handed on as -300 in the
    // Credit column, not moved to Debit as the balances above are. With no lines in the year the
    // credit is NULL.
    const QVariant pl =
        profit.value(0).toInt() > 0 ? storedAmount(profit.value(1).toDouble()) : QVariant();
    // Written even when the year had no income or expense lines, so a successful run always adds
    // at least this line. It comes on top of any balance line the same account got in the loop.
    if (!insert.run({target.tranNo, AccumulatedProfit, QStringLiteral("Accumulated Profit & Loss"),
                     empty, QVariant(), pl, 0.0, empty},
                    error))
        return false;
    ++*count;
    return true;
}

// One kind-11 open item per invoice or bill of the year still open, for its balance.
bool addOpenItems(Connection &connection, CountingRules::Side side, int fromYear,
                  const Target &target, int *count, QString *error)
{
    // Payables go to AgingCr and carry the vendor's invoice number; receivables go to AgingDr
    // without it. The rest of the row is the same for both.
    const bool payables = side == CountingRules::Side::Payables;
    auto items = CountingRules::openItems(connection, {fromYear, target.scope.companyId}, side,
                                          std::nullopt, error);
    // An empty list is no failure: the loop below then writes nothing and the function returns
    // true.
    if (!items)
        return false;
    // Bills are entered by date, then by vendor invoice number. The sort is stable, so bills equal
    // in both keep the order `openItems` gave them, and receivables keep that order altogether.
    if (payables) {
        std::stable_sort(items->begin(), items->end(), [](const auto &a, const auto &b) {
            return a.tranDate != b.tranDate ? a.tranDate < b.tranDate
                                            : a.vendorInvNo < b.vendorInvNo;
        });
    }
    // The columns and the values appended in the loop run in parallel; VendorInvNo must be added
    // to both at the same place or all later values shift by one.
    QStringList columns = {"TranNo", "DocNo", "DocNo2"};
    if (payables)
        columns << QStringLiteral("VendorInvNo");
    columns << QStringList{"TranDate",      "TranDate2",  "PartyCode", "TranType", "TrAmount",
                           "TrAmountExTax", "Return",     "Payment",   "WHTaxRt",  "WHTax",
                           "FloodTaxRt",    "FloodTax",   "STRt",      "STax",     "AdvAdj",
                           "Discount",      "TotPayment", "FYID",      "CompanyID"};
    PreparedStatement insert(
        connection,
        insertStatement(payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns));
    for (const CountingRules::OpenItem &item : *items) {
        // Each item belongs to the opening document through TranNo but keeps its own document
        // number, in both DocNo and DocNo2.
        QVariantList values = {target.tranNo, item.docNo, item.docNo};
        if (payables)
            values << item.vendorInvNo;
        // Only what is still open goes over, with and without tax alike. If the balance of an
        // invoice for 1000 is 600, the new row has 600 in both TrAmount and TrAmountExTax.
        values << sqlDate(item.tranDate) << sqlDate(item.tranDate) << item.partyCode
               << DocKind::OpeningBalance << storedAmount(item.balance)
               << storedAmount(item.balance);
        // One zero for each of the eleven columns from Return to TotPayment: the new item starts
        // with nothing returned, withheld or paid. Adding a column to that stretch means raising
        // this count.
        for (int i = 0; i < 11; ++i)
            values << 0.0;
        values << target.scope.fyid << target.scope.companyId;
        if (!insert.run(values, error))
            return false;
        ++*count;
    }
    return true;
}

// One stock-in line per balance of the year's stock.
bool addStockLines(Connection &connection, int fromYear, const Target &target, int *count,
                   QString *error)
{
    QString failure;
    // The scope is bound twice because `stockSql` has two pairs of placeholders, the batch
    // look-up's first in the text and then the balances'. Both pairs must name the same year and
    // company, or a batch could take its spelling from other documents.
    QSqlQuery balances =
        connection.query(stockSql(),
                         CountingRules::scopeParams({fromYear, target.scope.companyId})
                             + CountingRules::scopeParams({fromYear, target.scope.companyId}),
                         &failure);
    if (!balances.isActive())
        return setDocumentError(error, failure);
    PreparedStatement insert(
        connection,
        insertStatement(QStringLiteral("StockFlow"),
                        {"TranNo",       "Serial",       "ItemCode",  "ItemName",     "Packs",
                         "PackPcs",      "BatchNo",      "Expiry",    "StockIn",      "Unit",
                         "Rate",         "GrossAmt",     "DiscRate",  "DiscAmt",      "ItemValue",
                         "Tax1RateType", "Tax1Rate",     "Tax1Amt",   "Tax2RateType", "Tax2Rate",
                         "Tax2Amt",      "TotalInclTax", "LocationID"}));
    // Keeps NULL as NULL, so an item without a stored cost gets an empty rate and value instead of
    // 0.
    auto amount = [](const QVariant &value) {
        return value.isNull() ? QVariant() : storedAmount(value.toDouble());
    };
    while (balances.next()) {
        // Read by name, so the order of the select list in `stockSql` may change, but its aliases
        // may not.
        auto field = [&balances](const char *name) {
            return balances.value(QString::fromLatin1(name));
        };
        const QVariant bal = amount(field("Bal"));
        const QVariant value = amount(field("StockValue"));
        // The values follow the column list above one for one. The balance fills both Packs and
        // StockIn, with PackPcs 0. As discount and tax are 0, the gross, item and total amounts
        // are one figure: 12 units at a cost of 2.50 give 30 in all three. The tax rate types are
        // carried over although their rates are 0.
        if (!insert.run({target.tranNo,
                         0,
                         field("ItemCode"),
                         field("ItemName"),
                         bal,
                         0.0,
                         field("BatchNo"),
                         field("Expiry"),
                         bal,
                         field("Unit"),
                         amount(field("Cost")),
                         value,
                         0.0,
                         0.0,
                         value,
                         field("Tax1RateType"),
                         0.0,
                         0.0,
                         field("Tax2RateType"),
                         0.0,
                         0.0,
                         value,
                         field("LocationID")},
                        error))
            return false;
        ++*count;
    }
    return true;
}

// A carry-forward: the refusals, then write in one transaction; nullopt when nothing was
// written.
template<typename Result>
std::optional<Result> carry(Connection &connection, int fromYear, const Target &target,
                            QString *error, const std::function<bool(Result *)> &write)
{
    // Refused before the transaction is opened, so a wrong target costs no database work.
    if (!refuseSameYear(fromYear, target, error))
        return std::nullopt;
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        setDocumentError(error, transactionNotStarted());
        return std::nullopt;
    }
    Result result{};
    // The && order matters: commit is reached only when `write` returned true. Otherwise the
    // function leaves with the transaction uncommitted, and the lines inserted so far are not
    // kept.
    if (!write(&result) || !transaction.commit(error))
        return std::nullopt;
    return result;
}

} // namespace

QString yearTitle()
{
    return QStringLiteral("Financial Year");
}

QString unknownYearMessage()
{
    return QStringLiteral("Select correct financial year.");
}

QString sameYearMessage()
{
    return QStringLiteral("Opening balances cannot be imported to the same financial year.");
}

QString yearsSql()
{
    return QStringLiteral("SELECT FYID, Abbreviation FROM FinancialYear ORDER BY Abbreviation");
}

// The list is ordered by the years' abbreviations, not by their ids.
std::optional<QList<ListEntry>> years(const Connection &connection, QString *error)
{
    return listEntries(connection, yearsSql(), {}, error);
}

// The insert selects its own values only where the account code is not yet in the chart, so
// repeated calls are harmless and an existing account keeps its name and details. The code is
// therefore bound twice, first as the new AccCode and last for the NOT EXISTS test.
bool ensureProfitAccount(Connection &connection, QString *error)
{
    const QString empty = QLatin1String("");
    return connection.exec(
        QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, "
                       "Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, "
                       "Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "
                       "\"Default\") SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "0, ?, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM AccLevel3 WHERE AccCode = ?)"),
        {AccumulatedProfit, QStringLiteral("Accumulated Profit & Loss"),
         AccountType::ofAccount(SystemAccount::AccumulatedProfitLoss),
         AccountType::subTypeOf(SystemAccount::AccumulatedProfitLoss), empty, empty, empty, empty,
         empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, AccumulatedProfit},
        error);
}

// Carries the ledger side, with separate counts for account lines, invoices and bills.
std::optional<AccountsCarried> accounts(Connection &connection, int fromYear, const Target &target,
                                        QString *error)
{
    return carry<AccountsCarried>(
        connection, fromYear, target, error, [&](AccountsCarried *carried) {
            // The year is revalued first, so that the balances and the profit are read after it.
            // The chain stops at the first step that returns false, and since all steps share one
            // transaction, a failure among the bills also drops the account lines and invoices.
            return ClosingStock::revalueYear(connection, {fromYear, target.scope.companyId}, error)
                   && addAccountLines(connection, fromYear, target, &carried->lines, error)
                   && addOpenItems(connection, CountingRules::Side::Receivables, fromYear, target,
                                   &carried->invoices, error)
                   && addOpenItems(connection, CountingRules::Side::Payables, fromYear, target,
                                   &carried->bills, error);
        });
}

// Carries the stock side and returns the number of stock lines written; 0 is a success, nullopt a
// failure.
std::optional<int> stock(Connection &connection, int fromYear, const Target &target, QString *error)
{
    return carry<int>(connection, fromYear, target, error, [&](int *lines) {
        // `stockSql` multiplies each balance by the cost stored on the item, which must be that of
        // the year being closed, so the costs are refreshed before the lines are read.
        return ClosingStock::refreshYearCosts(connection, {fromYear, target.scope.companyId}, error)
               && addStockLines(connection, fromYear, target, lines, error);
    });
}

} // namespace meridex::CarryForward

#pragma once

#include "platform/db/boundquery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace meridex {
class Connection;
}

// Which documents count, stock on hand and the open balances of invoices and bills: the one
// place every ledger, balance, stock figure, open-item list and report takes these rules from.
//
// The SQL fragments take their values as "?" placeholders; bind them in the order stated. Table
// aliases are names chosen in code (never typed text).
namespace meridex::CountingRules {

// The signed-in year and company that every query on documents is restricted to.
struct Scope
{
    int fyid = 0;
    int companyId = 0;
};

// The scope as bound values, in the order the fragments below expect: FYID, CompanyID.
QVariantList scopeParams(const Scope &scope);

// A document (the Transactions row under alias) counts: posted, not cancelled, of the year and
// company. Two placeholders: FYID, CompanyID.
QString documentCounts(const QString &alias = QStringLiteral("Transactions"));

// A row (under alias, of a table whose TranNo names its document) belongs to a posted,
// uncancelled document: what a join with Transactions on TranNo under "Posted = 1 AND Cancel =
// 0" keeps, as every row names an existing document (the foreign key). No placeholders, and no
// seek into Transactions for each row: the file's few unposted or cancelled documents are read
// once, from an index, before the first row. For a pass over a year's rows; one party's or one
// document's few rows are better joined with their documents.
QString rowDocumentPosted(const QString &alias);

// A document's stock lines count: as documentCounts and its lines move stock (InvLedger No).
// Two placeholders: FYID, CompanyID.
QString stockLinesCount(const QString &alias = QStringLiteral("Transactions"));

// The quantity a StockFlow line (under alias) adds to stock: StockIn less StockOut, an empty
// value counting as 0.
QString stockQuantity(const QString &alias = QStringLiteral("StockFlow"));

// Optional limits of a stock figure.
struct StockFilter
{
    std::optional<int> locationId = std::nullopt;
    std::optional<QString> batchNo = std::nullopt; // exact batch number (letter case ignored)
    QDate upTo = {};                               // documents dated on or before; invalid: none
};

// Stock on hand of one item (exact code, letter case ignored): the counted lines' quantity in
// less quantity out, rounded to 4 places; 0 when nothing counts. nullopt on a database error
// (*error says why).
std::optional<double> stockOnHand(const Connection &connection, const Scope &scope,
                                  const QString &itemCode, const StockFilter &filter = {},
                                  QString *error = nullptr);

// The first day of each month that one of dates splits, once each: a date splits its month
// unless it is the month's last day. These months are read from their lines, the others from
// the kept month totals.
QList<QDate> splitMonths(const QList<QDate> &dates);

// The counted account lines of the year and company as rows with the columns AccCode, Day,
// Debit, Credit and Lines, read from the kept month totals (AccountMonthTotals) wherever the
// month lies wholly on one side of every date in splits (a month ending on its date is not
// split), and from the lines themselves in a month that one of those dates splits. Day is a date
// such that "Day <= d", for every d in splits, holds exactly for the lines dated on or before d
// (a kept month's first day; a line's TranDate). Sum the rows grouped as needed; a group whose
// Lines add up to 0 has no counted line. Use it as a subquery.
BoundQuery keptAccountRows(const Scope &scope, const QList<QDate> &splits);

// Where keptStockRows reads from: the whole year, or one item, one location.
struct KeptStockFilter
{
    std::optional<QString> itemCode = std::nullopt; // exact code (letter case ignored)
    std::optional<int> locationId = std::nullopt;
};

// The counted stock lines of the year and company as rows with the columns ItemCode, BatchNo
// (no batch: ''), Expiry (none: ''), LocationID (none: 0), Day, StockIn, StockOut and Lines, read
// from the kept totals by batch and month (platform/db/runningtotals.h) wherever the month lies
// wholly on one side of every date in onOrBefore, and from the lines themselves in a month that
// one of those dates splits. Day is a date such that "Day <= d", for every d in onOrBefore, holds
// exactly for the lines dated on or before d (a kept month's first day; a line's TranDate).
// Sum the rows grouped as needed; a group whose Lines add up to 0 has no counted line. Use it as
// a subquery.
BoundQuery keptStockRows(const Scope &scope, const KeptStockFilter &filter,
                         const QList<QDate> &onOrBefore = {});

enum class Side {
    Receivables, // AgingDr: customers' invoices, kinds 11, 31 and 32
    Payables,    // AgingCr: suppliers' bills, kinds 11, 21 and 22
};

// One invoice or bill with its open balance. The rows of counted documents that share
// DocNo, TranDate and PartyCode (payables: and VendorInvNo) in the year and company form one
// item, whatever their kinds: a tax and a non-tax invoice with the same number, date and
// customer are one item.
struct OpenItem
{
    qint64 tranNo = 0; // the document that wrote the invoice's own row (the lowest such TranNo)
    int tranType = 0;  // that row's kind
    qint64 docNo = 0;
    QDate tranDate;
    qint64 partyCode = 0;
    QString vendorInvNo;  // payables only
    double amount = 0;    // sum of TrAmount
    double baseExTax = 0; // largest TrAmountExTax: the base of sales tax withheld
    double settled = 0;   // sum of TotPayment
    double balance = 0;   // amount - settled, rounded to the cent
    // What settled it so far: sums of Return, Payment (the money part), WHTax, FloodTax, STax,
    // AdvAdj and Discount over its rows.
    double returns = 0;
    double netPayments = 0;
    double whTaxes = 0;
    double floodTaxes = 0;
    double salesTaxes = 0;
    double advancesAdjusted = 0;
    double discounts = 0;
};

// SQL of every group (counted or settled, open or not) with the columns DocNo, TranDate,
// PartyCode, VendorInvNo (payables only), TranNo, TranType (of the invoice's own row; NULL when
// the group has none), TrAmounts, TrAmountsExTax, Payments (sum of TotPayment), BalAmt (rounded
// to the cent), and the settlement sums Returns, NetPayments (sum of Payment), WHTaxs,
// FloodTaxs, GSTaxs, AdvAdjs, Discounts. Use it as a subquery or CTE. Placeholders: FYID,
// CompanyID, and with forOneParty also PartyCode (the groups of one party only).
QString openBalancesSql(Side side, bool forOneParty = false);

// SQL of the open items: the groups that have an invoice or bill row of the side's kinds and a
// balance above 0, by TranDate, DocNo and PartyCode (payables: TranDate, VendorInvNo, DocNo
// and PartyCode); same columns as openBalancesSql, read from the kept balances
// (platform/db/openitembalances.h), which hold the same figures. Placeholders: FYID,
// CompanyID, and with forOneParty also PartyCode.
QString openItemsSql(Side side, bool forOneParty);

// Every invoice or bill of one party with its balance over its counted rows (open or not, with
// or without an invoice row of its own), leaving out the rows that document excludeTranNo
// keeps (a voucher being edited leaves out its own stored settlements). nullopt on a database
// error (*error says why).
std::optional<QList<OpenItem>> partyBalances(const Connection &connection, const Scope &scope,
                                             Side side, qint64 partyCode, qint64 excludeTranNo,
                                             QString *error = nullptr);

// One row of openBalancesSql or openItemsSql, read through value (a column's value by name).
OpenItem openItemOf(const std::function<QVariant(const QString &)> &value, Side side);

// The open items of the year and company, of one party when partyCode is given. nullopt on a
// database error (*error says why).
std::optional<QList<OpenItem>> openItems(const Connection &connection, const Scope &scope,
                                         Side side, std::optional<qint64> partyCode = {},
                                         QString *error = nullptr);

} // namespace meridex::CountingRules
